/*
 * Keeps the client's copy of the player's guild and exchanges it with the server. Requests are
 * written as numbered messages that name the reply they expect; replies enter through one
 * dispatcher, which picks a handler by id and then asks for the lists that the reply may have made
 * stale. Guild blocks are read into locals and checked for a cut buffer before any stored field
 * changes. The records live in reference-counted arrays that a later reply empties, so a pointer
 * taken from them must not be kept. Energy gift replies carry no name or role, so they are matched
 * to requests in sending order.
 */
#include "ZR_GuildDataManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCCommon.h"

#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids and the destructor unregisters them. A new reply needs an
// entry here as well as a case in onServerMsgRecv; with the case alone it would not be delivered
// to this object.
const unsigned short kReplies[] = {13208, 13206, 13222, 13218, 13224, 13228, 13214, 13220, 13229, 13210,
                                   13212, 13245, 13247, 13249, 13240, 13251, 13242, 13216, 13226, 13231,
                                   13237, 13238, 13233, 13253, 13243, 13255, 13265, 13267};

// The guild's mility item; a building option's MilityGet is its count.
const unsigned short kMilityItem = 21153;

ZR_Message* dialogs() { return ZR_Message::sharedZR_Message(); }

// A message without text, shown for the given seconds while a request is out. The reply handlers
// take it down with removeALLMessage, so the time is the longest wait if no reply comes.
void waitBox(float seconds) { dialogs()->showMessage("", seconds); }

void lite(const char* text) { dialogs()->showMessage(text); }

void box(const char* text) { dialogs()->showMessage("", text, "确定"); }

unsigned int serverTime() { return SocketClient::getInstance()->getServerTime(); }

// Minutes left of a protection period ending at `end` (server seconds), at least 1.
int protectionMinutes(unsigned int end)
{
    // The subtraction is done in signed 64 bits because two unsigned values would wrap once the
    // end has passed. With 150 seconds left the result is 2; with the end 30 seconds ago the
    // division gives 0 and the minimum of 1 is returned.
    long long minutes = ((long long)end - (long long)serverTime()) / 60;
    return minutes < 1 ? 1 : (int)minutes;
}

void protectionBox(unsigned int end)
{
    char text[128];
    snprintf(text, sizeof(text), "还在保护时间%d分钟，请稍后再试", protectionMinutes(end));
    dialogs()->showMessage("温馨提示", text, "确定");
}

// "year|month|day" of a time in the local time zone.
std::string localDateText(long long seconds)
{
    time_t t = (time_t)seconds;
    struct tm day;
    // A time that cannot be converted gives an empty text.
    if (!localtime_r(&t, &day))
        return std::string();
    char text[32];
    // Month and day are not padded, so a date reads like 1970|1|12. The texts are compared for
    // equality with each other, so both sides must come from this function.
    snprintf(text, sizeof(text), "%d|%d|%d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

// A counted string; empty when its count is 0.
std::string readText(SerBuffer* buffer)
{
    std::string text;
    buffer->ReadString(text);
    return text;
}

// Reads the rows of a two-column table into `take(key, value)`; a row whose
// element is not `element` or that lacks the key is passed over.
template <typename F>
void readTable(const char* file, const char* element, const char* key, const char* value, F take)
{
    std::vector<ZR_XmlRow> rows;
    // An unreadable file is passed over without a message; `take` is never called and the caller's
    // table stays as it was.
    if (!ZR_XmlReader::readRows(file, rows))
        return;
    const char* const columns[] = {key, value};
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != element)
            continue;
        bool haveKey = false;
        int k = 0;
        // A row that has the key but no value reaches `take` with an empty string, which the
        // callers using atoi turn into 0.
        std::string v;
        row.readColumns(columns, 2, [&](int column, const std::string& text) {
            if (column == 0)
            {
                haveKey = true;
                k = atoi(text.c_str());
            }
            else
                v = text;
        });
        // Called after the columns of the row are read, so key and value may stand in either order
        // in the file.
        if (haveKey)
            take(k, v);
    }
}

// Selection order over an array: the record held at each position is
// exchanged with every later one for which `swap(held, later)` holds.
template <typename T, typename F>
void selectionOrder(CCArray* array, F swap)
{
    // Exchanges keep the number of records, so the count can be taken once.
    unsigned int n = array->count();
    if (n < 2)
        return;
    for (unsigned int a = 0; a < n; ++a)
    {
        for (unsigned int i = a + 1; i < n; ++i)
        {
            // The held record is fetched again on each inner step, since an exchange may just have
            // replaced it. Times 3, 1, 2 sorted upward go 1, 3, 2 in the first outer pass and 1,
            // 2, 3 in the second.
            T* held = static_cast<T*>(array->objectAtIndex(a));
            T* later = static_cast<T*>(array->objectAtIndex(i));
            if (swap(held, later))
                array->exchangeObjectAtIndex(a, i);
        }
    }
}

// Appends a new record of one reference to `array`, which becomes its owner.
template <typename T>
T* appendNew(CCArray* array)
{
    // The new record starts with one reference, addObject makes it two and release brings it back
    // to one, held by the array. The returned pointer is borrowed and is good only while the
    // record stays in the array.
    T* record = new T();
    array->addObject(record);
    record->release();
    return record;
}

ZR_SceneMain* mainHub()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Null when no scene runs, when the scene has no child with this tag, or when that child is of
    // another type. Callers have to test for it.
    return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Records.

ZR_GuildTemplete::ZR_GuildTemplete()
    : m_GuildID(0), m_GuildLevel(0), m_GuildOwerRoleID(0), m_GuildMemberNumber(0), m_GuildRank(0),
      m_GuildWorldRank(0), m_GuildIsRequest(0)
{
}

ZR_GuildMemberTemplete::ZR_GuildMemberTemplete()
    : m_MemberRoleID(0), m_MemberContribution(0), m_MemberContributionLeft(0), m_MemberUseGoldTime(0),
      m_MemberTitle(0), m_MemberGender(0), m_MemberIsOnline(0), m_MemberLevel(0), m_MemberPower(0),
      m_MemberOfficalPosition(0), m_GuildJoinTime(0), m_GuildContributionWeekly(0)
{
}

ZR_GuildRequestTemplete::ZR_GuildRequestTemplete()
    : m_GuildRoleID(0), m_GuildRoleLevel(0), m_GuildRolePower(0), m_GuildRequestTime(0), m_GuildRequestID(0)
{
}

ZR_GuildLogTemplete::ZR_GuildLogTemplete() : m_GuildLogTime(0) {}

ZR_ItemView::ZR_ItemView() : m_ItemTypeID(0), m_ItemLevel(0), m_ItemRank(0), m_ItemNum(0) {}

ZR_GerView::ZR_GerView() : m_GerQuality(0), m_GerLevel(0), m_GerTypeID(0) {}

// The two arrays are made with new, not create, so this object owns one reference to each and
// gives it back in the destructor.
ZR_RewardInfo::ZR_RewardInfo()
    : m_CoinValeu(0), m_RoleExp(0), m_GerExp(0), m_GoldValue(0), m_ReputationValue(0),
      m_pItemViewArray(new CCArray()), m_pGerViewArray(new CCArray())
{
}

ZR_RewardInfo::~ZR_RewardInfo()
{
    CC_SAFE_RELEASE(m_pItemViewArray);
    CC_SAFE_RELEASE(m_pGerViewArray);
}

ZR_GuildContributionTemplete::ZR_GuildContributionTemplete()
    : m_TypeID(0), m_NeedType(0), m_NeedValue(0), m_ReputationGet(0), m_ContributionGet(0), m_RiceGet(0),
      m_MilityGet(0), m_pRewardInfo(nullptr)
{
}

ZR_GuildContributionTemplete::~ZR_GuildContributionTemplete() { CC_SAFE_RELEASE(m_pRewardInfo); }

// Retains the new reward before releasing the old one, so setting the reward that is already held
// cannot destroy it in between. The caller keeps its own reference and has to release it
// separately.
void ZR_GuildContributionTemplete::setRewardInfo(ZR_RewardInfo* reward)
{
    CC_SAFE_RETAIN(reward);
    CC_SAFE_RELEASE(m_pRewardInfo);
    m_pRewardInfo = reward;
}

ZR_GuildContributionLogTemplete::ZR_GuildContributionLogTemplete() : m_TypeID(0), m_ContributionValue(0) {}

ZR_GuildOfficalPositionTemplete::ZR_GuildOfficalPositionTemplete() : m_OfficalPositionID(0) {}

// ---------------------------------------------------------------------------
// Lifecycle.

const float ZR_GuildDataManager::kReceiveAllSpacing = 0.031f;

ZR_GuildDataManager* ZR_GuildDataManager::s_pInstance = nullptr;

ZR_GuildDataManager* ZR_GuildDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_GuildDataManager();
    return s_pInstance;
}

void ZR_GuildDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_GuildDataManager* data = s_pInstance;
        // The pointer is cleared before the release, so a getInstance call made during destruction
        // cannot hand out the object that is going away.
        s_pInstance = nullptr;
        // The scheduler holds a receive-all run's reference.
        CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(data);
        data->release();
    }
}

ZR_GuildDataManager::ZR_GuildDataManager()
    : m_sendRoleID(0), m_create_need_gold(0), m_create_need_silver(0), m_GuildListStartPos(0),
      m_end_cooldown_time(0), m_GuildID(0), m_GuildLevel(0), m_GuildCreatRoleID(0), m_GuildOwerRoleID(0),
      m_GuildMemberNumber(0), m_GuildContribution(0), m_GuildRank(0), m_GuildCreateTime(0), m_GuildWarScore(0),
      m_GuildProtectTime(0), m_GuildCreateCoin(0), m_GuildCreateGold(0), m_GuildOfficalPosition(0),
      m_GuildWorldRank(0), m_GuildPowerTime(0), m_GuildCanAgreeJoin(false), m_GuildCanKickout(false),
      m_GuildCanTurnOwner(false), m_GuildCanChangePower(false), m_GuildCanWarReport(false),
      m_GuildCanBreakOut(false), m_GuildCanChangeNotice(false), m_GuildCanChangeScience(false),
      m_GuildCanGiveStorage(false), m_GuildCanContribution(false), m_IsUnionBossCanLvUp(false),
      m_IsUnionBossCanSetTime(false), m_GuildLastContributionTime(0), m_BeKickMember(0), m_Rice(0),
      m_pContributionLogArray(new CCArray()), m_pGuildRequestArray(new CCArray()),
      m_pGuildMemberArray(new CCArray()), m_pGuildSummaryArray(new CCArray()), m_pGuildLogArray(new CCArray()),
      m_pGuildGetEnergyArray(new CCArray()), m_bReceivingAll(false)
{
    // The socket client is given a raw `this` for each reply id, which is why the destructor has
    // to unregister the same ids.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_GuildDataManager::onServerMsgRecv), this);
    loadTables();
}

ZR_GuildDataManager::~ZR_GuildDataManager()
{
    CC_SAFE_RELEASE(m_pContributionLogArray);
    CC_SAFE_RELEASE(m_pGuildRequestArray);
    CC_SAFE_RELEASE(m_pGuildMemberArray);
    CC_SAFE_RELEASE(m_pGuildSummaryArray);
    CC_SAFE_RELEASE(m_pGuildLogArray);
    CC_SAFE_RELEASE(m_pGuildGetEnergyArray);
    clearContributionMap();
    m_SentList.clear();
    // Offices were stored straight from new, so the map holds their one reference and must give it
    // back by hand; clearing the map alone would leak them.
    for (auto& row : m_Offices)
        row.second->release();
    m_Offices.clear();
    // At shutdown the socket client may be gone before this object, and then there is nothing left
    // to unregister from.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

// Fills the level and office tables from their files. In all three the first row of a key wins:
// insert ignores a later one, and the office table tests for the key itself.
void ZR_GuildDataManager::loadTables()
{
    readTable("xml/coalition_Level.xml", "coalition", "level", "personnel", [this](int key, const std::string& v) {
        m_LevelMembers.insert(std::make_pair(key, atoi(v.c_str())));
    });
    readTable("xml/coalition_position.xml", "position", "type", "describe", [this](int key, const std::string& v) {
        // Tested before anything is allocated, because overwriting an entry of raw pointers would
        // lose the reference to the earlier office.
        if (m_Offices.count(key))
            return;
        ZR_GuildOfficalPositionTemplete* row = new ZR_GuildOfficalPositionTemplete();
        row->setOfficalPositionID((unsigned int)key);
        row->setOfficalPositionName(v.c_str());
        m_Offices[key] = row;
    });
    readTable("xml/coalition_level_exp.xml", "level", "value", "exp", [this](int key, const std::string& v) {
        m_LevelExperience.insert(std::make_pair(key, atoi(v.c_str())));
    });
}

// The map holds one reference per option, so the options are released before the entries are
// dropped. Pointers handed out by getContrbutionTempleteByType may be dead afterwards.
void ZR_GuildDataManager::clearContributionMap()
{
    for (auto& option : m_ContributionMap)
        option.second->release();
    m_ContributionMap.clear();
}

// ---------------------------------------------------------------------------
// Lookups and sorts.

int ZR_GuildDataManager::getGuildMembersByLevel(int level)
{
    auto it = m_LevelMembers.find(level);
    return it == m_LevelMembers.end() ? 0 : it->second;
}

// Levels up to 1 give 1 without looking at the table, and a level that the table lacks gives 0.
// experienceAdjust treats that 0 as a missing row, not as a free level.
int ZR_GuildDataManager::getGuildExperienceByLevel(int level)
{
    if (level <= 1)
        return 1;
    auto it = m_LevelExperience.find(level);
    return it == m_LevelExperience.end() ? 0 : it->second;
}

ZR_GuildOfficalPositionTemplete* ZR_GuildDataManager::getOfficalPositionNameByID(int office)
{
    // makeMember stores office 1 from the server as 3, while the table is keyed by the server's
    // number. Stored office 3 therefore has to be looked up as 1.
    if (office == 3)
        office = 1;
    auto it = m_Offices.find(office);
    return it == m_Offices.end() ? nullptr : it->second;
}

// Goes through the member list and returns the first exact match, or null. The pointer is
// borrowed: the next guild block empties the list, so it must not be held across replies.
ZR_GuildMemberTemplete* ZR_GuildDataManager::getMemberInfoByRoleName(const char* name)
{
    if (!name)
        return nullptr;
    for (unsigned int i = 0; i < m_pGuildMemberArray->count(); ++i)
    {
        ZR_GuildMemberTemplete* member = static_cast<ZR_GuildMemberTemplete*>(m_pGuildMemberArray->objectAtIndex(i));
        if (strcmp(member->getMemberRoleName(), name) == 0)
            return member;
    }
    return nullptr;
}

ZR_GuildMemberTemplete* ZR_GuildDataManager::getMemberInfoByRoleID(unsigned long long roleId)
{
    for (unsigned int i = 0; i < m_pGuildMemberArray->count(); ++i)
    {
        ZR_GuildMemberTemplete* member = static_cast<ZR_GuildMemberTemplete*>(m_pGuildMemberArray->objectAtIndex(i));
        if (member->getMemberRoleID() == roleId)
            return member;
    }
    return nullptr;
}

ZR_GuildContributionTemplete* ZR_GuildDataManager::getContrbutionTempleteByType(unsigned short type)
{
    auto it = m_ContributionMap.find(type);
    return it == m_ContributionMap.end() ? nullptr : it->second;
}

// Role ids are unsigned in the messages but stored here as int. The handlers that fill the list
// make the same cast, so a large id still compares equal as long as the caller casts it too.
bool ZR_GuildDataManager::isMemberSendedEnergy(int roleId)
{
    return std::find(m_SentList.begin(), m_SentList.end(), roleId) != m_SentList.end();
}

// Puts the highest office first, then the highest level, then the earliest join time. Office 3 at
// level 10 comes before office 2 at level 50, because level counts only between equal offices.
void ZR_GuildDataManager::reorderGuildMember()
{
    selectionOrder<ZR_GuildMemberTemplete>(m_pGuildMemberArray, [](ZR_GuildMemberTemplete* h,
                                                                   ZR_GuildMemberTemplete* p) {
        if (h->getMemberOfficalPosition() != p->getMemberOfficalPosition())
            return h->getMemberOfficalPosition() < p->getMemberOfficalPosition();
        if (h->getMemberLevel() != p->getMemberLevel())
            return h->getMemberLevel() < p->getMemberLevel();
        // Equal join times also swap, so full ties may end in another order than they arrived. The
        // loop in selectionOrder is bounded and copes with this, but it is not a strict ordering
        // and must not be passed to std::sort.
        return h->getGuildJoinTime() >= p->getGuildJoinTime();
    });
}

// Oldest request first: a later record with a smaller time moves forward, so times 30, 10, 20
// become 10, 20, 30.
void ZR_GuildDataManager::reorderGuildRequestByTimeUp()
{
    selectionOrder<ZR_GuildRequestTemplete>(m_pGuildRequestArray, [](ZR_GuildRequestTemplete* h,
                                                                     ZR_GuildRequestTemplete* p) {
        return p->getGuildRequestTime() < h->getGuildRequestTime();
    });
}

// Newest request first, the reverse of reorderGuildRequestByTimeUp: times 30, 10, 20 become 30,
// 20, 10.
void ZR_GuildDataManager::reorderGuildRequestByTimeDown()
{
    selectionOrder<ZR_GuildRequestTemplete>(m_pGuildRequestArray, [](ZR_GuildRequestTemplete* h,
                                                                     ZR_GuildRequestTemplete* p) {
        return p->getGuildRequestTime() > h->getGuildRequestTime();
    });
}

// ---------------------------------------------------------------------------
// Maintenance.

void ZR_GuildDataManager::checkArray()
{
    // The gifts to drop are collected first and removed in one go afterwards; removing them inside
    // the loop would shift the indexes and skip the gift behind each removed one. The member list
    // must already be the new one, since a gift stays when its giver is found there.
    CCArray* gone = CCArray::create();
    for (unsigned int i = 0; i < m_pGuildGetEnergyArray->count(); ++i)
    {
        ZR_GetActivityTemplete* gift = static_cast<ZR_GetActivityTemplete*>(m_pGuildGetEnergyArray->objectAtIndex(i));
        if (!getMemberInfoByRoleName(gift->getGetActivityName()))
            gone->addObject(gift);
    }
    m_pGuildGetEnergyArray->removeObjectsInArray(gone);
}

// Marks the role as having no guild and empties the guild chat, if there is one. The stored guild
// fields and member list are not touched here; they keep what the last guild block set.
void ZR_GuildDataManager::clean_all_msg()
{
    ZR_RoleData::getInstance()->setClan(0);
    if (CCArray* chat = ZR_ChatDataManager::getInstance()->getGuildArray())
        chat->removeAllObjects();
}

void ZR_GuildDataManager::out_guild(CCObject*)
{
    // Outside the main scene there is no hub, and then nothing happens.
    if (ZR_SceneMain* hub = mainHub())
        hub->enterLayer(1, 0, false);
}

void ZR_GuildDataManager::on_go_new_guild(CCObject*) { cs_family_get_info(); }

// Finds the day number whose UTC midnight falls on the same local date as the server time, so that
// isContributionDay accepts the result. At UTC+8, server time 936000 is in UTC day 10 but already
// 4:00 of the next local day; day 11 begins at 8:00 on that same local date, so 11 is returned.
unsigned int ZR_GuildDataManager::contributionDayOf(unsigned int serverTime)
{
    const std::string today = localDateText(serverTime);
    const long long day = serverTime / 86400;
    // A time zone moves the date by at most one day, so the neighbours of the UTC day are enough.
    // The test for d >= 0 keeps the first day of the epoch from trying a negative number.
    for (long long d = day - 1; d <= day + 1; ++d)
    {
        if (d >= 0 && localDateText(d * 86400) == today)
            return (unsigned int)d;
    }
    // Reached when none of the three dates matched; the plain UTC day is the fallback.
    return (unsigned int)day;
}

// Compares calendar dates in local time instead of day numbers, because the local day does not
// change at UTC midnight. contributionDayOf is its counterpart and goes from a time to a number.
bool ZR_GuildDataManager::isContributionDay(unsigned int dayNumber, unsigned int serverTime)
{
    return localDateText((long long)dayNumber * 86400) == localDateText(serverTime);
}

// ---------------------------------------------------------------------------
// Requests.

void ZR_GuildDataManager::cs_family_get_list(unsigned short start, unsigned short count)
{
    // Remembered on sending, since the handler of 13206 reads no start position from the reply.
    setGuildListStartPos(start);
    // The pattern of the requests with data: begin takes the message id, the fields are written in
    // the order of the message, and send names the reply id to expect. Swapping two writes changes
    // the message without any error on this side.
    SocketRequest* request = SocketRequest::begin(13205);
    request->getRequestData()->WriteUINT16(start);
    request->getRequestData()->WriteUINT16(count);
    SocketRequest::send(request, 13206);
}

void ZR_GuildDataManager::cs_family_create(const char* name, unsigned char currency)
{
    waitBox(60);
    // A null name is sent as an empty one. The size passed below is in bytes, so a Chinese name
    // counts more than its characters.
    const std::string text = name ? name : "";
    SocketRequest* request = SocketRequest::begin(13207);
    request->getRequestData()->Write(text.data(), (unsigned int)text.size());
    request->getRequestData()->WriteUINT8(currency);
    SocketRequest::send(request, 13208);
}

void ZR_GuildDataManager::cs_family_request_join(unsigned int guildId)
{
    SocketRequest* request = SocketRequest::begin(13209);
    request->getRequestData()->WriteUINT32(guildId);
    SocketRequest::send(request, 13210);
}

void ZR_GuildDataManager::cs_family_cancel_join(unsigned int guildId)
{
    SocketRequest* request = SocketRequest::begin(13211);
    request->getRequestData()->WriteUINT32(guildId);
    SocketRequest::send(request, 13212);
}

void ZR_GuildDataManager::cs_family_agree_join(unsigned int roleId)
{
    waitBox(35);
    SocketRequest* request = SocketRequest::begin(13213);
    request->getRequestData()->WriteUINT32(roleId);
    SocketRequest::send(request, 13214);
}

void ZR_GuildDataManager::cs_family_refuse_join(unsigned int roleId)
{
    waitBox(15);
    SocketRequest* request = SocketRequest::begin(13215);
    request->getRequestData()->WriteUINT32(roleId);
    SocketRequest::send(request, 13216);
}

void ZR_GuildDataManager::cs_family_create_consume()
{
    waitBox(5);
    SocketRequest::sendEmpty(13221, 13222);
}

void ZR_GuildDataManager::cs_family_request_list() { SocketRequest::sendEmpty(13227, 13228); }

void ZR_GuildDataManager::cs_family_search_by_family_name(std::string name)
{
    waitBox(45);
    SocketRequest* request = SocketRequest::begin(13239);
    request->getRequestData()->Write(name.data(), (unsigned int)name.size());
    SocketRequest::send(request, 13240);
}

void ZR_GuildDataManager::cs_family_get_info() { SocketRequest::sendEmpty(13217, 13218); }

void ZR_GuildDataManager::cs_family_kick(unsigned int roleId)
{
    waitBox(5);
    SocketRequest* request = SocketRequest::begin(13219);
    request->getRequestData()->WriteUINT32(roleId);
    SocketRequest::send(request, 13220);
}

void ZR_GuildDataManager::cs_family_leave()
{
    waitBox(35);
    SocketRequest::sendEmpty(13223, 13224);
}

void ZR_GuildDataManager::cs_family_change_notice(std::string notice)
{
    waitBox(15);
    SocketRequest* request = SocketRequest::begin(13225);
    request->getRequestData()->Write(notice.data(), (unsigned int)notice.size());
    SocketRequest::send(request, 13226);
}

void ZR_GuildDataManager::cs_family_change_member_power(int roleId, int operation)
{
    waitBox(45);
    SocketRequest* request = SocketRequest::begin(13241);
    request->getRequestData()->WriteUINT32((unsigned int)roleId);
    // The operation travels as 16 bits, so a value above 65535 would lose its upper part.
    request->getRequestData()->WriteUINT16((unsigned short)operation);
    SocketRequest::send(request, 13242);
}

void ZR_GuildDataManager::cs_family_get_member_power() { SocketRequest::sendEmpty(13250, 13251); }

void ZR_GuildDataManager::cs_family_owner_impeach() { SocketRequest::sendEmpty(13264, 13265); }

void ZR_GuildDataManager::cs_family_wallet() { SocketRequest::sendEmpty(13266, 13267); }

void ZR_GuildDataManager::cs_family_get_log_list() { SocketRequest::sendEmpty(13230, 13231); }

void ZR_GuildDataManager::cs_family_get_contribute_info() { SocketRequest::sendEmpty(13232, 13233); }

void ZR_GuildDataManager::cs_family_do_contribute(int type)
{
    waitBox(45);
    SocketRequest* request = SocketRequest::begin(13236);
    request->getRequestData()->WriteUINT16((unsigned short)type);
    SocketRequest::send(request, 13237);
}

// The reply 13245 gives a result but no role, so the role id is queued before sending and
// sc_family_send_role_energy takes the oldest one. This holds as long as replies come in the order
// of the requests. The single stored id is the fallback for an empty queue.
void ZR_GuildDataManager::cs_family_send_role_energy(unsigned int roleId)
{
    setSendRoleID(roleId);
    m_PendingSendRoleIds.push_back(roleId);
    waitBox(15);
    SocketRequest* request = SocketRequest::begin(13244);
    request->getRequestData()->WriteUINT32(roleId);
    SocketRequest::send(request, 13245);
}

void ZR_GuildDataManager::cs_family_get_role_energy(std::string name)
{
    // As with sent energy, the reply carries no name; the queue tells sc_family_get_role_energy
    // which gift was claimed. The push has to stay paired with the send, or later replies would be
    // matched to the wrong gift.
    m_PendingGiftNames.push_back(name);
    waitBox(15);
    SocketRequest* request = SocketRequest::begin(13246);
    request->getRequestData()->Write(name.data(), (unsigned int)name.size());
    SocketRequest::send(request, 13247);
}

// Asks for the roles this player has already sent energy to, which fill m_SentList.
void ZR_GuildDataManager::cs_family_get_role_send_energy_list() { SocketRequest::sendEmpty(13248, 13249); }

// The other direction: asks for the members whose gifts wait to be claimed, which fill
// m_pGuildGetEnergyArray. The two method names are easy to mix up.
void ZR_GuildDataManager::cs_family_get_send_role_energy_list() { SocketRequest::sendEmpty(13252, 13253); }

// Reply 13526 is not in kReplies, so this class does not receive it.
void ZR_GuildDataManager::cs_familyfight_rankerlist() { SocketRequest::sendEmpty(13525, 13526); }

// Fetches what the guild block of a successful creation does not contain: role, storage, log, join
// requests, rights, both energy lists, building options and wallet. The answers arrive separately,
// so the screens can see some of them filled before others.
void ZR_GuildDataManager::sendJoinBurst()
{
    ZR_RoleData::getInstance()->cs_role_info();
    ZR_UnionStorageData::getInstance()->cs_family_storage_info();
    cs_family_get_log_list();
    cs_family_request_list();
    cs_family_get_member_power();
    cs_family_get_role_send_energy_list();
    cs_family_get_send_role_energy_list();
    cs_family_get_contribute_info();
    cs_family_wallet();
}

// ---------------------------------------------------------------------------
// Receive-all.

void ZR_GuildDataManager::receiveAllEnergy()
{
    // A second call during a run is ignored; otherwise it would rebuild the queue and claim gifts
    // twice.
    if (m_bReceivingAll)
        return;
    // The whole run is planned before anything is sent, with names copied, because the replies
    // remove gifts from the array while the run is still going.
    m_ReceiveAll.clear();
    for (unsigned int i = 0; i < m_pGuildGetEnergyArray->count(); ++i)
    {
        ZR_GetActivityTemplete* gift = static_cast<ZR_GetActivityTemplete*>(m_pGuildGetEnergyArray->objectAtIndex(i));
        ReceiveStep step;
        step.name = gift->getGetActivityName();
        ZR_GuildMemberTemplete* giver = getMemberInfoByRoleName(step.name.c_str());
        // Energy is returned only to a giver who is still in the member list. A gift from someone
        // who has left is claimed without a return.
        step.giveBack = giver != nullptr;
        step.roleId = giver ? giver->getMemberRoleID() : 0;
        m_ReceiveAll.push_back(step);
    }
    // With no gifts there is nothing to schedule, but the closing refresh still runs.
    if (m_ReceiveAll.empty())
    {
        finishReceiveAll();
        return;
    }
    m_bReceivingAll = true;
    // The first step goes out at once and the timer sends the others. With three gifts, one is
    // sent now, the first two ticks send the rest, and the third tick finds the queue empty and
    // ends the run.
    sendReceiveStep(m_ReceiveAll.front());
    m_ReceiveAll.pop_front();
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(ZR_GuildDataManager::receiveAllStep), this, kReceiveAllSpacing, false);
}

// Claims the gift first and then sends energy back. Each call adds to its own queue of pending
// replies, so the two kinds of answers do not disturb each other.
void ZR_GuildDataManager::sendReceiveStep(const ReceiveStep& step)
{
    cs_family_get_role_energy(step.name);
    if (step.giveBack)
        cs_family_send_role_energy(step.roleId);
}

void ZR_GuildDataManager::receiveAllStep(float)
{
    if (!m_ReceiveAll.empty())
    {
        // Copied before the pop, because a reference to the front element would be dead after it.
        ReceiveStep step = m_ReceiveAll.front();
        m_ReceiveAll.pop_front();
        sendReceiveStep(step);
        return;
    }
    // The timer is stopped and the flag cleared before the closing step, so a new run can start as
    // soon as this one is finished.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(ZR_GuildDataManager::receiveAllStep), this);
    m_bReceivingAll = false;
    finishReceiveAll();
}

// Empties the gift list at once instead of waiting for the claim replies. The list requested here
// leads to a second request in its reply handler, and that answer refills the array with whatever
// the server still holds.
void ZR_GuildDataManager::finishReceiveAll()
{
    ZR_Message::removeALLMessage();
    cs_family_get_role_send_energy_list();
    m_pGuildGetEnergyArray->removeAllObjects();
}

// ---------------------------------------------------------------------------
// Shared blocks.

namespace {

// Plain values of one member, so a block can be read to its end before any counted record is
// created or any stored list is changed.
struct MemberFields
{
    unsigned int roleId = 0, contribution = 0, left = 0, goldTime = 0, joinTime = 0, weekly = 0;
    std::string name;
    unsigned char title = 0, gender = 0, online = 0, office = 0;
    unsigned short level = 0;
    unsigned long long power = 0;
};

// Reads in message order, which differs from the order of the fields in the struct. The results of
// the single reads are ignored; the caller tests ReadCutShort once afterwards and must throw the
// values away if it is set.
void readMember(SerBuffer* b, MemberFields& m)
{
    b->ReadUINT32(&m.roleId);
    m.name = readText(b);
    b->ReadUINT32(&m.contribution);
    b->ReadUINT32(&m.left);
    b->ReadUINT32(&m.goldTime);
    b->ReadUINT8(&m.title);
    b->ReadUINT8(&m.gender);
    b->ReadUINT8(&m.online);
    b->ReadUINT16(&m.level);
    b->ReadUINT64(&m.power);
    b->ReadUINT8(&m.office);
    b->ReadUINT32(&m.joinTime);
    b->ReadUINT32(&m.weekly);
}

// Returns a record with one reference owned by the caller, who releases it after adding it to an
// array.
ZR_GuildMemberTemplete* makeMember(const MemberFields& m)
{
    ZR_GuildMemberTemplete* member = new ZR_GuildMemberTemplete();
    member->setMemberRoleID(m.roleId);
    member->setMemberRoleName(m.name.c_str());
    member->setMemberContribution(m.contribution);
    member->setMemberContributionLeft(m.left);
    member->setMemberUseGoldTime(m.goldTime);
    member->setMemberTitle(m.title);
    member->setMemberGender(m.gender);
    member->setMemberIsOnline(m.online);
    member->setMemberLevel(m.level);
    member->setMemberPower(m.power);
    // Office 1 becomes 3 so that it sorts to the front in reorderGuildMember, where the larger
    // number comes first. getOfficalPositionNameByID turns it back for the name.
    member->setMemberOfficalPosition(m.office == 1 ? 3 : m.office);
    member->setGuildJoinTime(m.joinTime);
    member->setGuildContributionWeekly(m.weekly);
    return member;
}

// The role's UID is narrowed to 32 bits to compare with the ids of the messages, which have that
// width.
bool isOwnRole(unsigned int roleId) { return roleId == (unsigned int)ZR_RoleData::getInstance()->getUID(); }

bool ownRoleAmong(CCArray* members)
{
    for (unsigned int i = 0; i < members->count(); ++i)
    {
        if (isOwnRole(static_cast<ZR_GuildMemberTemplete*>(members->objectAtIndex(i))->getMemberRoleID()))
            return true;
    }
    return false;
}

}  // namespace

bool ZR_GuildDataManager::updateGuildMemberInfo(SerBuffer* buffer)
{
    MemberFields m;
    readMember(buffer, m);
    if (buffer->ReadCutShort())
        return false;
    ZR_GuildMemberTemplete* member = makeMember(m);
    m_pGuildMemberArray->addObject(member);
    member->release();
    if (isOwnRole(m.roleId))
        setGuildOfficalPosition(member->getMemberOfficalPosition());
    return true;
}

// Reads a complete guild block and replaces the stored guild, its members included. Nothing is
// stored until the block is known to be whole, so false leaves the old state as it was. On success
// the buffer stands behind the block, where 13208 goes on reading the protection time.
bool ZR_GuildDataManager::updateGuildInfo(SerBuffer* b)
{
    unsigned int id = 0, creator = 0, owner = 0, experience = 0, rank = 0, created = 0, score = 0, world = 0;
    unsigned short level = 0, memberCount = 0, blocks = 0;
    b->ReadUINT32(&id);
    const std::string name = readText(b);
    b->ReadUINT16(&level);
    b->ReadUINT32(&creator);
    const std::string creatorName = readText(b);
    b->ReadUINT32(&owner);
    const std::string ownerName = readText(b);
    b->ReadUINT16(&memberCount);
    b->ReadUINT32(&experience);
    const std::string notice = readText(b);
    b->ReadUINT16(&blocks);
    std::vector<MemberFields> members;
    // The flag is tested on each turn, so a large count in a cut message ends at the first short
    // member instead of running through up to 65535 empty ones.
    for (unsigned int i = 0; i < blocks && !b->ReadCutShort(); ++i)
    {
        MemberFields m;
        readMember(b, m);
        if (!b->ReadCutShort())
            members.push_back(m);
    }
    b->ReadUINT32(&rank);
    b->ReadUINT32(&created);
    b->ReadUINT32(&score);
    b->ReadUINT32(&world);
    if (b->ReadCutShort())
        return false;

    // An empty text is absent: the stored one of the same guild stays. Another
    // guild's block takes it as it is, so nothing of the last guild shows.
    const bool sameGuild = id == getGuildID();
    // The guild comparison above has to come before setGuildID, which would make the two ids equal
    // in every case. The kept texts are copied to locals before the setters run, for the same
    // reason.
    auto text = [sameGuild](const std::string& sent, const std::string& stored) {
        return sent.empty() && sameGuild ? stored : sent;
    };
    const std::string keptName = text(name, getGuildName());
    const std::string keptCreator = text(creatorName, getGuildCreateRoleName());
    const std::string keptOwner = text(ownerName, getGuildOwnerRoleName());
    const std::string keptNotice = text(notice, getGuildNotice());
    setGuildID(id);
    setGuildName(keptName.c_str());
    // Level 0 is stored as 1, here and in the other places that take a level from a message.
    setGuildLevel(level == 0 ? 1 : level);
    setGuildCreatRoleID(creator);
    setGuildCreateRoleName(keptCreator.c_str());
    setGuildOwerRoleID(owner);
    setGuildOwnerRoleName(keptOwner.c_str());
    setGuildMemberNumber(memberCount);
    setGuildContribution(experience);
    setGuildNotice(keptNotice.c_str());
    // Releases the old member records; pointers from the lookups are no longer good after this.
    // The new list is added in message order and sorted below.
    m_pGuildMemberArray->removeAllObjects();
    for (const MemberFields& m : members)
    {
        ZR_GuildMemberTemplete* member = makeMember(m);
        m_pGuildMemberArray->addObject(member);
        member->release();
        // The player's own office is taken from the member list. If the player is not in it, as
        // after being kicked, the previous office stays.
        if (isOwnRole(m.roleId))
            setGuildOfficalPosition(member->getMemberOfficalPosition());
    }
    reorderGuildMember();
    setGuildRank(rank);
    setGuildCreateTime(created);
    setGuildWarScore(score);
    setGuildWorldRank(world);
    // Has to run after both level and experience are set, and once per value from the server,
    // since it overwrites the total with the remainder.
    experienceAdjust();
    return true;
}

// Turns the total experience from the server into the part gained within the current level. If the
// table held 500 for level 3, a total of 800 would become 300. Level 1 keeps the total as it is.
void ZR_GuildDataManager::experienceAdjust()
{
    if (getGuildLevel() < 2)
        return;
    const int need = getGuildExperienceByLevel(getGuildLevel());
    CCLog("-------------- exp is %d , contribution is %d", need, (int)getGuildContribution());
    // Signed 64-bit arithmetic lets a total below the threshold show up as negative; unsigned it
    // would wrap to a huge number. That case, and a level without a table row, give 0.
    const long long left = (long long)getGuildContribution() - need;
    setGuildContribution(need == 0 || left < 0 ? 0 : (unsigned int)left);
}

// Appends one guild to the summary list, or nothing and false when the record is cut short. It
// does not clear the list, so callers empty it before their first record.
bool ZR_GuildDataManager::updateGuildSummaryInfo(SerBuffer* b)
{
    unsigned int id = 0, rank = 0, owner = 0, world = 0;
    unsigned short members = 0, level = 0;
    unsigned char requested = 0;
    b->ReadUINT32(&id);
    const std::string name = readText(b);
    const std::string ownerName = readText(b);
    b->ReadUINT16(&members);
    b->ReadUINT16(&level);
    b->ReadUINT32(&rank);
    const std::string notice = readText(b);
    b->ReadUINT8(&requested);
    b->ReadUINT32(&owner);
    b->ReadUINT32(&world);
    if (b->ReadCutShort())
        return false;
    ZR_GuildTemplete* guild = appendNew<ZR_GuildTemplete>(m_pGuildSummaryArray);
    guild->setGuildID(id);
    guild->setGuildName(name.c_str());
    guild->setGuildOwnerRoleName(ownerName.c_str());
    guild->setGuildMemberNumber(members);
    guild->setGuildLevel(level == 0 ? 1 : level);
    guild->setGuildRank(rank);
    guild->setGuildNotice(notice.c_str());
    guild->setGuildIsRequest(requested);
    guild->setGuildOwerRoleID(owner);
    guild->setGuildWorldRank(world);
    return true;
}

// Builds a reward from five amounts, a counted list of items and a counted list of generals. The
// result has one reference owned by the caller; it is null when any part was cut short, because
// the caller could not find the start of the next field.
ZR_RewardInfo* ZR_GuildDataManager::updateRewardInfo(SerBuffer* b)
{
    ZR_RewardInfo* reward = new ZR_RewardInfo();
    unsigned int coin = 0, roleExp = 0, gerExp = 0, gold = 0, reputation = 0;
    unsigned short items = 0, generals = 0;
    b->ReadUINT32(&coin);
    b->ReadUINT32(&roleExp);
    b->ReadUINT32(&gerExp);
    b->ReadUINT32(&gold);
    b->ReadUINT32(&reputation);
    reward->setCoinValeu(coin);
    reward->setRoleExp(roleExp);
    reward->setGerExp(gerExp);
    reward->setGoldValue(gold);
    reward->setReputationValue(reputation);
    b->ReadUINT16(&items);
    for (unsigned int i = 0; i < items && !b->ReadCutShort(); ++i)
    {
        unsigned short type = 0, num = 0;
        unsigned char level = 0, rank = 0;
        b->ReadUINT16(&type);
        b->ReadUINT8(&level);
        b->ReadUINT8(&rank);
        b->ReadUINT16(&num);
        // Tested before the item is added, so a half-read item with zero fields does not get into
        // the list. The break leaves the flag set for the final test below.
        if (b->ReadCutShort())
            break;
        ZR_ItemView* item = appendNew<ZR_ItemView>(reward->getItemViewArray());
        item->setItemTypeID(type);
        item->setItemLevel(level);
        item->setItemRank(rank);
        item->setItemNum(num);
    }
    b->ReadUINT16(&generals);
    for (unsigned int i = 0; i < generals && !b->ReadCutShort(); ++i)
    {
        unsigned short quality = 0, level = 0, type = 0;
        b->ReadUINT16(&quality);
        b->ReadUINT16(&level);
        b->ReadUINT16(&type);
        if (b->ReadCutShort())
            break;
        ZR_GerView* ger = appendNew<ZR_GerView>(reward->getGerViewArray());
        ger->setGerQuality(quality);
        ger->setGerLevel(level);
        ger->setGerTypeID(type);
    }
    if (b->ReadCutShort())
    {
        // Releasing the reward also frees the items and generals already attached, through its
        // arrays.
        reward->release();
        return nullptr;
    }
    return reward;
}

// ---------------------------------------------------------------------------
// Dispatch.

void ZR_GuildDataManager::sendAfter(unsigned short id)
{
    switch (id)
    {
    case 13210:
    case 13212:
    case 13216:
        cs_family_get_log_list();
        cs_family_request_list();
        break;
    case 13218:
    case 13226:
    case 13228:
    case 13229:
    case 13247:
    case 13249:
        cs_family_get_log_list();
        break;
    default:
        break;
    }
}

void ZR_GuildDataManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // No body means that there is nothing to dispatch, and no follow-up is sent either.
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    switch (id)
    {
    case 13206: sc_family_get_list(b); break;
    case 13208: sc_family_create(b); break;
    case 13210: sc_family_request_join(b); break;
    case 13212: sc_family_cancel_join(b); break;
    case 13214: sc_family_agree_join(b); break;
    case 13216: sc_family_refuse_join(b); break;
    case 13218: sc_family_get_info(b); break;
    case 13220: sc_family_kick(b); break;
    case 13222: sc_family_create_consume(b); break;
    case 13224: sc_family_leave(b); break;
    case 13226: sc_family_change_notice(b); break;
    case 13228: sc_family_request_list(b); break;
    case 13229: sc_family_del_request(b); break;
    case 13231: sc_family_get_log_list(b); break;
    case 13233: sc_family_get_contribute_info(b); break;
    case 13237: sc_family_do_contribute(b); break;
    case 13238: sc_family_update_exp(b); break;
    case 13240: sc_family_search_by_family_name(b); break;
    case 13242: sc_family_change_member_power(b); break;
    case 13243: sc_family_update_family_info(b); break;
    case 13245: sc_family_send_role_energy(b); break;
    case 13247: sc_family_get_role_energy(b); break;
    case 13249: sc_family_get_role_send_energy_list(b); break;
    case 13251: sc_family_get_member_power(b); break;
    case 13253: sc_family_get_send_role_energy_list(b); break;
    case 13255: sc_family_update_contribute_log(b); break;
    case 13265: sc_family_owner_impeach(b); break;
    case 13267: sc_family_wallet(b); break;
    // Returns instead of breaking, so an unknown id does not reach sendAfter.
    default: return;
    }
    sendAfter(id);
}

// ---------------------------------------------------------------------------
// List, search, create and joining.

void ZR_GuildDataManager::sc_family_get_list(SerBuffer* b)
{
    // Starts as a failure value, so a reply too short for its result byte does not count as
    // success. The other handlers use 0xFF in the same way.
    unsigned char result = 1;
    b->ReadUINT8(&result);
    if (result == 0)
    {
        unsigned short n = 0;
        b->ReadUINT16(&n);
        // The old list is emptied only once the count is known. If a record is cut later, the
        // guilds read before it stay in the list.
        if (!b->ReadCutShort())
        {
            m_pGuildSummaryArray->removeAllObjects();
            for (unsigned int i = 0; i < n; ++i)
            {
                if (!updateGuildSummaryInfo(b))
                {
                    zr_logCutReply(13206);
                    break;
                }
            }
        }
    }
    reorderGuildRequestByTimeDown();
}

void ZR_GuildDataManager::sc_family_create(SerBuffer* b)
{
    unsigned char result = 0xFF;
    bool read = b->ReadUINT8(&result);
    // The waiting box is closed even if the result could not be read; otherwise it would stay for
    // the rest of its time.
    ZR_Message::removeALLMessage();
    if (!read)
        return;
    switch (result)
    {
    case 0:
    // Result 9 carries the same guild block as 0 and is handled as a success, with a notice about
    // the protection period at the end.
    case 9: {
        if (!updateGuildInfo(b))
        {
            zr_logCutReply(13208);
            return;
        }
        unsigned int protect = 0;
        // The protection time is optional: when the message ends after the guild block, the stored
        // value stays and is the one shown for result 9.
        if (b->ReadUINT32(&protect))
            setGuildProtectTime(protect);
        // The guild screens test the clan value as soon as they react.
        ZR_RoleData::getInstance()->setClan(1);
        if (result == 9)
            protectionBox(getGuildProtectTime());
        sendJoinBurst();
        break;
    }
    case 1: box("联盟名字非法"); break;
    case 2: box("联盟名字最多12个字符"); break;
    case 3: box("主公您所取的名字已经被使用，请重新输入新的名字"); break;
    case 4: box("主公，等级不够加油升级"); break;
    case 5:
        // Confirming calls on_go_new_guild, which requests the guild's information again.
        dialogs()->showMessage("", "主公，你已经加入联盟,是否立即进入联盟", "确定", "取消", this,
                               menu_selector(ZR_GuildDataManager::on_go_new_guild), nullptr);
        break;
    case 6:
        dialogs()->showMessage("", "元宝不足，无法创建联盟", "充值", "取消", ZR_RoleData::getInstance(),
                               menu_selector(ZR_RoleData::goCharge), nullptr);
        break;
    case 7: box("银两不足"); break;
    case 8: box("系统错误"); break;
    case 10: box("你已经加入联盟"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_request_join(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0xFF, value = 0;
    b->ReadUINT8(&result);
    // The second byte is not used, but it has to be read to reach the fields behind it.
    b->ReadUINT8(&value);
    if (b->ReadCutShort())
        return;
    switch (result)
    {
    case 0: {
        unsigned int ignored = 0, guildId = 0;
        b->ReadUINT32(&ignored);
        if (!b->ReadUINT32(&guildId))
            return;
        // There is no break after a match, so a guild that is listed twice is marked in both
        // places.
        for (unsigned int i = 0; i < m_pGuildSummaryArray->count(); ++i)
        {
            ZR_GuildTemplete* guild = static_cast<ZR_GuildTemplete*>(m_pGuildSummaryArray->objectAtIndex(i));
            if (guild->getGuildID() == guildId)
                guild->setGuildIsRequest(1);
        }
        break;
    }
    case 1: lite("已有联盟"); break;
    case 2: lite("等级不足"); break;
    case 3: lite("没有此联盟"); break;
    case 4: lite("联盟人数已满"); break;
    case 5: lite("已经请求"); break;
    case 6: lite("你的请求数量超过上限"); break;
    case 7: lite("联盟的请求数量超过上限"); break;
    case 8: {
        unsigned int protect = 0;
        // For this result the field behind the two bytes is the end of the protection period, in
        // the server seconds that protectionBox expects.
        if (b->ReadUINT32(&protect))
            protectionBox(protect);
        break;
    }
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_cancel_join(SerBuffer* b)
{
    unsigned char result = 0xFF, value = 0;
    unsigned int guildId = 0;
    b->ReadUINT8(&result);
    b->ReadUINT8(&value);
    b->ReadUINT32(&guildId);
    ZR_Message::removeALLMessage();
    // A refused or cut reply leaves the mark set by sc_family_request_join, so the guild still
    // shows as requested.
    if (b->ReadCutShort() || result != 0)
        return;
    for (unsigned int i = 0; i < m_pGuildSummaryArray->count(); ++i)
    {
        ZR_GuildTemplete* guild = static_cast<ZR_GuildTemplete*>(m_pGuildSummaryArray->objectAtIndex(i));
        if (guild->getGuildID() == guildId)
            guild->setGuildIsRequest(0);
    }
}

void ZR_GuildDataManager::sc_family_agree_join(SerBuffer* b)
{
    // Every answer ends the officer's wait, a refusal too.
    ZR_Message::removeALLMessage();
    unsigned char result = 0xFF, value = 0;
    b->ReadUINT8(&result);
    b->ReadUINT8(&value);
    if (b->ReadCutShort())
        return;
    switch (result)
    {
    case 0:
        // The success reply brings the whole guild block, so the new member appears without a
        // separate request.
        if (!updateGuildInfo(b))
        {
            zr_logCutReply(13214);
            return;
        }
        // A shorter set than sendJoinBurst. The list of waiting gifts is not named because the
        // handler of 13249 asks for it.
        cs_family_request_list();
        cs_family_get_log_list();
        cs_family_get_member_power();
        cs_family_get_role_send_energy_list();
        cs_family_get_contribute_info();
        cs_family_wallet();
        ZR_UnionStorageData::getInstance()->cs_family_storage_info();
        ZR_RoleData::getInstance()->setClan(1);
        break;
    case 1: lite("你没有联盟"); break;
    // Results 2, 4, 5 and 7 say that the request or the member count shown here no longer matches
    // the server, so the guild information is fetched again along with the message.
    case 2: lite("没有此玩家的请求"); cs_family_get_info(); break;
    case 3: lite("你不是盟主"); break;
    case 4: lite("超过人数上限"); cs_family_get_info(); break;
    case 5: lite("此玩家已经进入你的联盟"); cs_family_get_info(); break;
    case 6: lite("系统错误"); break;
    case 7: lite("此玩家已经进入其他联盟"); cs_family_get_info(); break;
    case 8: lite("在保护时间内"); break;
    case 9: lite("正在处理上一条请求"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_refuse_join(SerBuffer* b)
{
    unsigned char result = 0xFF, value = 0;
    // The reply names no role, so the whole list is emptied; sendAfter asks for the request list
    // after 13216, and that answer fills it with the requests still open.
    if (b->ReadUINT8(&result) && result == 0)
        m_pGuildRequestArray->removeAllObjects();
    b->ReadUINT8(&value);
    ZR_Message::removeALLMessage();
}

void ZR_GuildDataManager::sc_family_create_consume(SerBuffer* b)
{
    unsigned int coin = 0, gold = 0;
    b->ReadUINT32(&coin);
    b->ReadUINT32(&gold);
    ZR_Message::removeALLMessage();
    // Both prices are stored or neither, so a cut reply cannot pair a new coin price with an old
    // gold price.
    if (b->ReadCutShort())
    {
        zr_logCutReply(13222);
        return;
    }
    setGuildCreateCoin(coin);
    setGuildCreateGold(gold);
}

void ZR_GuildDataManager::sc_family_request_list(SerBuffer* b)
{
    unsigned char result = 0xFF;
    unsigned short n = 0;
    b->ReadUINT8(&result);
    // On failure the previous requests stay; the list is emptied only when a new count has been
    // read.
    if (result != 0 || !b->ReadUINT16(&n))
        return;
    m_pGuildRequestArray->removeAllObjects();
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned int roleId = 0, time = 0, requestId = 0;
        unsigned short level = 0;
        unsigned long long power = 0;
        b->ReadUINT32(&roleId);
        const std::string name = readText(b);
        b->ReadUINT16(&level);
        b->ReadUINT64(&power);
        b->ReadUINT32(&time);
        b->ReadUINT32(&requestId);
        // Ends at the first incomplete request. Those read before it are kept and still get sorted
        // below.
        if (b->ReadCutShort())
        {
            zr_logCutReply(13228);
            break;
        }
        ZR_GuildRequestTemplete* request = appendNew<ZR_GuildRequestTemplete>(m_pGuildRequestArray);
        request->setGuildRoleID(roleId);
        request->setGuildRoleName(name.c_str());
        request->setGuildRoleLevel(level);
        request->setGuildRolePower(power);
        request->setGuildRequestTime(time);
        request->setGuildRequestID(requestId);
    }
    reorderGuildRequestByTimeUp();
}

void ZR_GuildDataManager::sc_family_del_request(SerBuffer* b)
{
    unsigned int roleId = 0;
    if (!b->ReadUINT32(&roleId))
        return;
    for (unsigned int i = 0; i < m_pGuildRequestArray->count(); ++i)
    {
        if (static_cast<ZR_GuildRequestTemplete*>(m_pGuildRequestArray->objectAtIndex(i))->getGuildRoleID() == roleId)
        {
            // Removal shifts the later indexes, so the loop must not simply go on after it. One
            // request per role is removed.
            m_pGuildRequestArray->removeObjectAtIndex(i);
            return;
        }
    }
}

void ZR_GuildDataManager::sc_family_search_by_family_name(SerBuffer* b)
{
    unsigned char result = 0xFF;
    b->ReadUINT8(&result);
    ZR_Message::removeALLMessage();
    switch (result)
    {
    // Success is 1 here, while the guild list uses 0. The results go into the same summary array
    // as that list and replace it.
    case 1: {
        unsigned short n = 0;
        if (!b->ReadUINT16(&n))
            return;
        m_pGuildSummaryArray->removeAllObjects();
        for (unsigned int i = 0; i < n; ++i)
        {
            if (!updateGuildSummaryInfo(b))
            {
                zr_logCutReply(13240);
                break;
            }
        }
        lite("查找成功");
        break;
    }
    case 2: lite("主公你所查找的联盟名不存在或名字错误。"); break;
    case 3: lite("主公你所查找的联盟名不存在或名字错误"); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Own guild, members and offices.

void ZR_GuildDataManager::sc_family_get_info(SerBuffer* b)
{
    unsigned char result = 0xFF;
    b->ReadUINT8(&result);
    if (result != 0)
        return;
    if (!updateGuildInfo(b))
    {
        zr_logCutReply(13218);
        return;
    }
    // The guild block has no rice amount; it comes with the wallet reply.
    cs_family_wallet();
}

void ZR_GuildDataManager::sc_family_kick(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The reply to the role's own kick ends the flag, whatever its result.
    const bool ownKick = role->getRoleIsKickGuild();
    role->setRoleIsKickGuild(false);
    unsigned char result = 0xFF, value = 0;
    b->ReadUINT8(&result);
    b->ReadUINT8(&value);
    if (b->ReadCutShort())
        return;
    switch (result)
    {
    case 0:
        if (!updateGuildInfo(b))
        {
            zr_logCutReply(13220);
            return;
        }
        // The block just read is the guild after the kick. If the player is no longer in it, the
        // player was the one removed, and the guild mark and chat are cleared. This test is valid
        // only after updateGuildInfo has replaced the members.
        if (!ownRoleAmong(m_pGuildMemberArray))
        {
            clean_all_msg();
            ItemManager::getInstance()->cs_daily_get_list();
        }
        else if (ownKick)
            checkArray();
        break;
    case 1: lite("你没有联盟"); break;
    case 2: lite("不能踢自己"); break;
    case 3: lite("你不是盟主"); break;
    case 4: lite("没有此成员"); break;
    case 5: lite("正在处理上一条请求"); break;
    case 6: box("已报名联盟战"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_leave(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0xFF;
    if (!b->ReadUINT8(&result))
        return;
    switch (result)
    {
    case 0: {
        unsigned char value = 0;
        b->ReadUINT8(&value);
        if (!updateGuildInfo(b))
        {
            zr_logCutReply(13224);
            return;
        }
        // The same reply is handled for another member leaving and for the player leaving. While
        // the player is still listed, only the gifts of the departed member go; otherwise the
        // guild state is cleared and the main scene changes layer.
        if (ownRoleAmong(m_pGuildMemberArray))
            checkArray();
        else
        {
            clean_all_msg();
            out_guild(nullptr);
            ItemManager::getInstance()->cs_daily_get_list();
        }
        break;
    }
    // No guild block is read for this result; the guild mark and chat are cleared directly.
    case 1: clean_all_msg(); break;
    case 2: dialogs()->showMessage("", "主公你不能抛弃大义，离盟友而去啊", "泪流满面"); break;
    case 4: box("没有此成员"); break;
    case 5: box("玩家不在联盟"); break;
    case 6: box("已报名联盟战"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_change_notice(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0xFF, value = 0;
    b->ReadUINT8(&result);
    b->ReadUINT8(&value);
    if (b->ReadCutShort())
        return;
    switch (result)
    {
    case 0: {
        const std::string notice = readText(b);
        // Nothing is stored from a cut reply, since a shortened text would look like an empty
        // notice and wipe the stored one.
        if (b->ReadCutShort())
        {
            zr_logCutReply(13226);
            return;
        }
        // The notice the server now holds, emptied ones too.
        setGuildNotice(notice.c_str());
        break;
    }
    case 1: lite("超过最大长度"); break;
    case 2: lite("没有联盟"); break;
    case 3: lite("你不是盟主"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_change_member_power(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0xFF;
    b->ReadUINT8(&result);
    switch (result)
    {
    // Success is 1 and the reply brings no new data. The player's own rights are requested again,
    // as the change may have affected them.
    case 1: cs_family_get_member_power(); break;
    case 2: lite("失败,没有联盟"); break;
    case 3: lite("失败,权限不足"); break;
    case 4: lite("失败,不能操作自己"); break;
    case 5: lite("失败,未知错误"); break;
    case 6: lite("失败,被操作对象不在联盟"); break;
    case 7: lite("失败,该类型成员数量已达上线"); break;
    case 8: lite("保护时间内不能修改"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_update_family_info(SerBuffer* b)
{
    // This message has no result byte; the guild block starts at once.
    if (!updateGuildInfo(b))
    {
        zr_logCutReply(13243);
        return;
    }
    cs_family_get_log_list();
}

void ZR_GuildDataManager::sc_family_get_member_power(SerBuffer* b)
{
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return;
    // The message lists the rights that are granted, so those it leaves out must first be set to
    // false. This happens after the count is read, so an unreadable reply changes nothing. The
    // contribution flag is not reset, because it depends on the day given by 13233.
    setGuildCanAgreeJoin(false);
    setGuildCanKickout(false);
    setGuildCanTurnOwner(false);
    setGuildCanChangePower(false);
    setGuildCanWarReport(false);
    setGuildCanBreakOut(false);
    setGuildCanChangeNotice(false);
    setIsUnionBossCanLvUp(false);
    setIsUnionBossCanSetTime(false);
    setGuildCanChangeScience(false);
    setGuildCanGiveStorage(false);
    m_pGuildSummaryArray->removeAllObjects();
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned char code = 0;
        if (!b->ReadUINT8(&code))
        {
            zr_logCutReply(13251);
            break;
        }
        switch (code)
        {
        case 1: setGuildCanAgreeJoin(true); break;
        case 2: setGuildCanKickout(true); break;
        case 3: setGuildCanTurnOwner(true); break;
        case 4: setGuildCanChangePower(true); break;
        case 5: setGuildCanWarReport(true); break;
        case 6: setGuildCanBreakOut(true); break;
        case 7: setGuildCanChangeNotice(true); break;
        case 8: setIsUnionBossCanLvUp(true); break;
        case 9: setIsUnionBossCanSetTime(true); break;
        case 11: setGuildCanChangeScience(true); break;
        case 12: setGuildCanGiveStorage(true); break;
        // Codes without a case, such as 10, are skipped and do not stop the loop.
        default: break;
        }
    }
}

void ZR_GuildDataManager::sc_family_owner_impeach(SerBuffer* b)
{
    unsigned char result = 0xFF;
    if (!b->ReadUINT8(&result))
        return;
    if (result == 1)
    {
        cs_family_get_member_power();
        return;
    }
    ZR_Message::removeALLMessage();
    // The result is appended in decimal to form the text key: 2 gives 50000122. The cast matters,
    // since it makes clear that the byte is a number and not a character.
    const std::string key = "5000012" + std::to_string((unsigned int)result);
    lite(ZR_TextMgr::getText(key).c_str());
}

void ZR_GuildDataManager::sc_family_wallet(SerBuffer* b)
{
    unsigned long long rice = 0;
    if (b->ReadUINT64(&rice))
        setRice(rice);
}

// ---------------------------------------------------------------------------
// Building, energy gifts and logs.

void ZR_GuildDataManager::sc_family_get_log_list(SerBuffer* b)
{
    unsigned char result = 0xFF;
    unsigned short n = 0;
    b->ReadUINT8(&result);
    // The old log stays when the server refuses or the count is missing. With a cut line, the
    // complete lines before it are shown.
    if (result != 0 || !b->ReadUINT16(&n))
        return;
    m_pGuildLogArray->removeAllObjects();
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned int time = 0;
        b->ReadUINT32(&time);
        const std::string text = readText(b);
        if (b->ReadCutShort())
        {
            zr_logCutReply(13231);
            break;
        }
        ZR_GuildLogTemplete* line = appendNew<ZR_GuildLogTemplete>(m_pGuildLogArray);
        line->setGuildLogTime(time);
        line->setLogContent(text.c_str());
    }
}

namespace {

// Contribution log entries, appended to `log` until the buffer runs short.
void readContributionLog(SerBuffer* b, unsigned int n, CCArray* log)
{
    // Does not report a cut itself; the flag stays set in the buffer, and both callers test it
    // after this returns.
    for (unsigned int i = 0; i < n; ++i)
    {
        const std::string name = readText(b);
        unsigned short type = 0;
        b->ReadUINT16(&type);
        if (b->ReadCutShort())
            break;
        ZR_GuildContributionLogTemplete* line = appendNew<ZR_GuildContributionLogTemplete>(log);
        line->setContributionName(name.c_str());
        line->setTypeID(type);
    }
}

}  // namespace

void ZR_GuildDataManager::sc_family_get_contribute_info(SerBuffer* b)
{
    unsigned char result = 0xFF;
    if (!b->ReadUINT8(&result))
        return;
    if (result == 2)
    {
        lite("功能尚未开放");
        return;
    }
    if (result != 0)
        return;
    // Read whole before anything is applied.
    unsigned int day = 0;
    unsigned short n = 0, m = 0;
    b->ReadUINT32(&day);
    b->ReadUINT16(&n);
    // The options are collected here with one reference each, apart from the live map, so the
    // screens keep the old ones until the new set is complete.
    ZR_GuildContributionMap options;
    for (unsigned int i = 0; i < n && !b->ReadCutShort(); ++i)
    {
        unsigned short type = 0;
        unsigned char needType = 0;
        unsigned int needValue = 0, rice = 0, contribution = 0;
        b->ReadUINT16(&type);
        b->ReadUINT8(&needType);
        b->ReadUINT32(&needValue);
        b->ReadUINT32(&rice);
        b->ReadUINT32(&contribution);
        // The reward is parsed only when the fields before it were complete. A null from either
        // side ends the loop, and the flag test further down then discards the whole reply.
        ZR_RewardInfo* reward = b->ReadCutShort() ? nullptr : updateRewardInfo(b);
        if (!reward)
            break;
        ZR_GuildContributionTemplete* option = new ZR_GuildContributionTemplete();
        option->setTypeID(type);
        option->setNeedType(needType);
        option->setNeedValue(needValue);
        option->setRiceGet(rice);
        option->setContributionGet(contribution);
        option->setRewardInfo(reward);
        // The option has retained the reward, so the local reference can go. The reward stays
        // alive through the option, which is why its items can still be read below.
        reward->release();
        CCArray* items = reward->getItemViewArray();
        // Takes the count of the first matching item. Without one, the value stays at the 0 from
        // the constructor.
        for (unsigned int k = 0; k < items->count(); ++k)
        {
            ZR_ItemView* item = static_cast<ZR_ItemView*>(items->objectAtIndex(k));
            if (item->getItemTypeID() == kMilityItem)
            {
                option->setMilityGet(item->getItemNum());
                break;
            }
        }
        // A repeated type keeps the first option; the later one is dropped.
        if (!options.insert(std::make_pair(type, option)).second)
            option->release();
    }
    b->ReadUINT16(&m);
    CCArray* log = CCArray::create();
    if (!b->ReadCutShort())
        readContributionLog(b, m, log);
    if (b->ReadCutShort())
    {
        zr_logCutReply(13233);
        // The collected options are not owned by anything else yet and have to be released here.
        // The log array is autoreleased and needs no care.
        for (auto& option : options)
            option.second->release();
        return;
    }
    setGuildLastContributionTime(day);
    // Building is allowed unless the last contribution falls on today's local date.
    setGuildCanContribution(!isContributionDay(day, serverTime()));
    clearContributionMap();
    // The live map is empty after the clear, so the swap hands over the options with their
    // references and leaves nothing in the local map to release.
    m_ContributionMap.swap(options);
    m_pContributionLogArray->removeAllObjects();
    m_pContributionLogArray->addObjectsFromArray(log);
}

void ZR_GuildDataManager::sc_family_do_contribute(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0xFF;
    b->ReadUINT8(&result);
    switch (result)
    {
    // Results 0 and 4 both mean that the contribution was accepted. The new totals are not in the
    // reply, so guild and building information are requested again.
    case 0:
        lite("建设成功");
        cs_family_get_info();
        cs_family_get_contribute_info();
        break;
    case 1: lite("没有联盟"); break;
    case 2: lite("功能尚未开放"); break;
    case 3: lite("消耗不足"); break;
    case 4:
        lite("成功，建设已满");
        cs_family_get_info();
        cs_family_get_contribute_info();
        break;
    case 5: lite("没有这个配置项"); break;
    case 6:
        lite("今日建设次数已用尽，请明天再进行建设");
        // Today on the basis of 13233's day number, so the local date matches.
        setGuildLastContributionTime(contributionDayOf(serverTime()));
        setGuildCanContribution(false);
        break;
    case 7: lite("加入联盟当天不能够建设该联盟"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_update_exp(SerBuffer* b)
{
    // Sent before the fields are read, so the building options are refreshed even when the rest of
    // the message is cut.
    cs_family_get_contribute_info();
    unsigned int experience = 0;
    unsigned short level = 0;
    b->ReadUINT32(&experience);
    b->ReadUINT16(&level);
    if (b->ReadCutShort())
    {
        zr_logCutReply(13238);
        return;
    }
    // The total and the new level are both stored before the adjustment, which looks up the
    // threshold of the new level. With the old level, a guild that has just risen would show too
    // much progress.
    setGuildContribution(experience);
    setGuildLevel(level == 0 ? 1 : level);
    experienceAdjust();
}

void ZR_GuildDataManager::sc_family_send_role_energy(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned int roleId = getSendRoleID();
    // The id is taken from the queue before the result is examined, for refusals too. Leaving it
    // there after a failure would match the following replies to the wrong roles.
    if (!m_PendingSendRoleIds.empty())
    {
        roleId = m_PendingSendRoleIds.front();
        m_PendingSendRoleIds.pop_front();
    }
    unsigned char result = 0xFF;
    b->ReadUINT8(&result);
    switch (result)
    {
    case 1:
        // The 13249 list may already contain this role, so it is added only when absent.
        if (!isMemberSendedEnergy((int)roleId))
            m_SentList.push_back((int)roleId);
        break;
    case 2: lite("失败，已赠送过该盟友"); break;
    case 3: lite("失败，没有联盟"); break;
    case 4: lite("失败，该盟友不在本联盟"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_get_role_energy(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    std::string name;
    // Taken out whatever the result, so the queue stays in step with the replies. An empty queue
    // leaves an empty name, and gifts without a name are not put in the array.
    if (!m_PendingGiftNames.empty())
    {
        name = m_PendingGiftNames.front();
        m_PendingGiftNames.pop_front();
    }
    unsigned char result = 0xFF;
    b->ReadUINT8(&result);
    switch (result)
    {
    case 1:
        for (unsigned int i = 0; i < m_pGuildGetEnergyArray->count(); ++i)
        {
            ZR_GetActivityTemplete* gift =
                static_cast<ZR_GetActivityTemplete*>(m_pGuildGetEnergyArray->objectAtIndex(i));
            // Removes one gift per reply, so two gifts from the same member need two claims. After
            // finishReceiveAll has emptied the array, late replies find nothing here and do no
            // harm.
            if (name == gift->getGetActivityName())
            {
                m_pGuildGetEnergyArray->removeObjectAtIndex(i);
                break;
            }
        }
        break;
    case 2: lite("失败，不在联盟"); break;
    case 3: lite("失败，没有这个体力项目"); break;
    default: break;
    }
}

void ZR_GuildDataManager::sc_family_get_role_send_energy_list(SerBuffer* b)
{
    unsigned short n = 0;
    if (b->ReadUINT16(&n))
    {
        // The list is replaced as a whole, including roles added locally by
        // sc_family_send_role_energy. A cut reply leaves the ids read up to that point.
        m_SentList.clear();
        for (unsigned int i = 0; i < n; ++i)
        {
            unsigned int roleId = 0;
            if (!b->ReadUINT32(&roleId))
            {
                zr_logCutReply(13249);
                break;
            }
            m_SentList.push_back((int)roleId);
        }
    }
    // Requested even when this reply could not be read, so asking for the sent list refreshes both
    // energy lists.
    cs_family_get_send_role_energy_list();
}

void ZR_GuildDataManager::sc_family_get_send_role_energy_list(SerBuffer* b)
{
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return;
    m_pGuildGetEnergyArray->removeAllObjects();
    for (unsigned int i = 0; i < n; ++i)
    {
        const std::string name = readText(b);
        if (b->ReadCutShort())
        {
            zr_logCutReply(13253);
            break;
        }
        // Gifts are claimed by the giver's name, so an entry without one could not be claimed and
        // is left out.
        if (!name.empty())
            appendNew<ZR_GetActivityTemplete>(m_pGuildGetEnergyArray)->setGetActivityName(name.c_str());
    }
}

void ZR_GuildDataManager::sc_family_update_contribute_log(SerBuffer* b)
{
    unsigned short n = 0;
    if (b->ReadUINT16(&n))
    {
        // Unlike 13233, this log is written straight into the live array. A cut message therefore
        // leaves the complete entries it contained, not the previous log.
        m_pContributionLogArray->removeAllObjects();
        readContributionLog(b, n, m_pContributionLogArray);
        if (b->ReadCutShort())
            zr_logCutReply(13255);
    }
    cs_family_get_log_list();
}
