/*
 * Holds the player's lineup and lieutenant slots as one shared object, sends the requests that
 * change them and applies the server's replies. A reply enters at onServerMsgRecv(), which hands
 * it to the matching sc_ method. Places are numbered 1 to 6 on the wire and 0 to 5 in the arrays
 * here. Replies that carry lists are read to the end before state changes, so a short one leaves
 * the old state. Generals and items are looked up by uid in ZR_GerManager and ItemManager, which
 * must hold them before a position list is applied.
 */
#include "ZR_TeamData.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_DestinyData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "LiBoxTemlete.h"
#include "LieutenantData.h"
#include "SerBuffer.h"
#include "ZR_ReplyHead.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_DataTeamCompare.h"
#include "ZR_FightDataCover.h"
#include "ZR_SceneTeamCompare.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "p_ger_lieu_info.h"
#include "CCDirector.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers and the destructor unregisters exactly these ids, and
// onServerMsgRecv() has a case for each. A new reply must be added both here and in that switch.
const unsigned short kTeamReplies[] = {10412, 10451, 10460, 10470, 10408, 10410, 10420, 10440, 10443,
                                       10457, 10453, 10462, 10464, 10466, 10468, 10473, 10475, 10477};

const int kPlaces = 6;
// Size of a member's item array. Equipping stores into the first six slots; items for slots 7 to
// 11 are accepted without being stored.
const int kItemSlots = 11;

// The value of a row's attribute, or null.
const std::string* attributeOf(const ZR_XmlRow& row, const char* name)
{
    for (size_t i = 0; i < row.attributes.size(); ++i)
    {
        if (row.attributes[i].first == name)
            return &row.attributes[i].second;
    }
    return nullptr;
}

// A missing attribute and one that isn't a number both read as 0, so a caller for whom 0 is a
// valid value has to test for the attribute itself, as initLiAssistantLock() does with "pos".
int intOf(const ZR_XmlRow& row, const char* name)
{
    const std::string* value = attributeOf(row, name);
    return value ? atoi(value->c_str()) : 0;
}

// One attribute record of the lieutenant replies.
struct LieuRecord
{
    // Place from 1 to 6, followed by three columns, each a box id and its lock flag: special,
    // attack and hit points. The fields take 10 bytes on the wire and are read one at a time, so
    // struct padding doesn't matter.
    unsigned char pos;
    unsigned short specialId;
    unsigned char lock1;
    unsigned short atkId;
    unsigned char lock2;
    unsigned short hpId;
    unsigned char lock3;
};

bool readLieuRecord(SerBuffer* b, LieuRecord& r)
{
    // The chain stops at the first failed read and leaves the remaining fields unset, so the
    // record must be dropped on false.
    return b->ReadUINT8(&r.pos) && b->ReadUINT16(&r.specialId) && b->ReadUINT8(&r.lock1) &&
           b->ReadUINT16(&r.atkId) && b->ReadUINT8(&r.lock2) && b->ReadUINT16(&r.hpId) && b->ReadUINT8(&r.lock3);
}

// A count of records followed by the records; false when any read fails.
bool readLieuRecords(SerBuffer* b, std::vector<LieuRecord>& out)
{
    // On false, the output may already hold the records read before the failure; callers throw the
    // whole vector away.
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return false;
    for (unsigned short i = 0; i < n; ++i)
    {
        LieuRecord r;
        if (!readLieuRecord(b, r))
            return false;
        out.push_back(r);
    }
    return true;
}

void applyLieuRecord(LieutenantData* slot, const LieuRecord& r)
{
    slot->setSpecialID(r.specialId);
    slot->setAtkID(r.atkId);
    slot->setHP(r.hpId);
    slot->setLock1(r.lock1);
    slot->setLock2(r.lock2);
    slot->setLock3(r.lock3);
}

// Makes one candidate of a batch refresh. The place is stored zero-based, so place 3 on the wire
// becomes 2, which is what getRefreshGerIndex() returns. Callers check validPlace() first, because
// place 0 would wrap to 255, and release the result after adding it to the array.
p_ger_lieu_info* newBatchResult(const LieuRecord& r)
{
    p_ger_lieu_info* info = new p_ger_lieu_info();
    info->setSpecialID(r.specialId);
    info->setAtkID(r.atkId);
    info->setHP(r.hpId);
    info->setLock1(r.lock1);
    info->setLock2(r.lock2);
    info->setLock3(r.lock3);
    info->setPos((unsigned char)(r.pos - 1));
    return info;
}

// Takes the one-based place of the wire: 0 and 7 are refused. Call it before any use of pos - 1 as
// an index.
bool validPlace(unsigned char pos)
{
    return pos >= 1 && pos <= kPlaces;
}

// One general or lieutenant entry of the position lists 10412 and 10451.
struct PlaceEntry
{
    unsigned long long gerId;
    unsigned char pos;
    std::vector<unsigned long long> items;
};

// The whole list; false, with nothing to apply, when the reply is cut short.
bool readPlaceEntries(SerBuffer* b, std::vector<PlaceEntry>& out)
{
    // An entry is a 64-bit general uid, a place byte, a 16-bit item count and that many 64-bit
    // item uids; with two items it takes 8 + 1 + 2 + 16 = 27 bytes.
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return false;
    for (unsigned short i = 0; i < n; ++i)
    {
        PlaceEntry entry;
        unsigned short m = 0;
        if (!b->ReadUINT64(&entry.gerId) || !b->ReadUINT8(&entry.pos) || !b->ReadUINT16(&m))
            return false;
        for (unsigned short k = 0; k < m; ++k)
        {
            unsigned long long uid = 0;
            if (!b->ReadUINT64(&uid))
                return false;
            entry.items.push_back(uid);
        }
        out.push_back(entry);
    }
    return true;
}

// Writes a zero byte, the 16-bit request id, the given bytes in order and, unless the pointer is
// null, one 64-bit value. cs_ger_standup(3, uid) thus gives 0, 10407, 3, uid. The reply id becomes
// the request's tag.
void sendRequest(unsigned short id, unsigned short reply, const std::vector<unsigned char>& bytes8,
                 const unsigned long long* value64)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    for (size_t i = 0; i < bytes8.size(); ++i)
        data->WriteUINT8(bytes8[i]);
    if (value64)
        data->WriteUINT64(*value64);
    data->WriteEnd();
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// Same frame as sendRequest(), for a 32-bit role id followed by a 16-bit server id, widths that
// sendRequest() has no way to write.
void sendRoleAndServer(unsigned short id, unsigned short reply, unsigned int roleId, unsigned short serverId)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteUINT32(roleId);
    data->WriteUINT16(serverId);
    data->WriteEnd();
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void showLite(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

void resortRoster()
{
    ZR_GerManager::getInstance()->sortGerDataArray();
}

// A column lock/unlock reply: result 1 sets the pending column of the pending slot (null when the
// pending place is not valid) to `lock`; codes 2.. show their text from `errors`, others are logged.
bool columnLockReply(SerBuffer* b, LieutenantData* slot, unsigned char column, unsigned char lock,
                     const char* reply, std::initializer_list<const char*> errors)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return false;
    if (result == 1)
    {
        if (!slot)
            return false;
        slot->setLockOfColumn(column, lock);
        return true;
    }
    // Result 2 selects the first text. With three texts, results 2 to 4 are shown, while 0 and 5
    // fall through to the log.
    if (result >= 2 && result - 2u < errors.size())
        showLite(errors.begin()[result - 2]);
    else
        CCLog("zr_log_ %s errorcode %d", reply, (int)result);
    return false;
}

}  // namespace

ZR_TeamData* ZR_TeamData::s_pInstance = nullptr;

ZR_TeamData* ZR_TeamData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TeamData();
    return s_pInstance;
}

void ZR_TeamData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TeamData* data = s_pInstance;
        // Cleared before the release, so that a getInstance() call made during destruction can't
        // return the dying object.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_TeamData::ZR_TeamData()
    : m_pLiBoxTemletes(new CCArray())
    , m_pLiMember(new CCArray())
    , m_pFightDataCovers(new CCArray())
    , m_pBatRefreshData(new CCArray())
    , m_bPendingPower(false)
    , m_pendingLockPos(0)
    , m_pendingLockColumn(0)
    , m_CurIndex(-1)
    , m_NowGer(0)
    , m_FreeTimes(0)
    , m_LastServerID(0)
{
    m_pLiBoxTemletes->init();
    m_pLiMember->init();
    m_pFightDataCovers->init();
    m_pBatRefreshData->init();
    // The six lieutenant objects made here stay until the destructor, so getLiMemberByIndex()
    // gives a non-null result for 0 to 5, and much of the code uses it without a check. The member
    // pointers must be null before clearMember() first runs, as it releases what it finds.
    for (int i = 0; i < kPlaces; ++i)
    {
        TeamDataStruct& member = m_members[i];
        member.ger = nullptr;
        for (int slot = 0; slot < kItemSlots; ++slot)
            member.item[slot] = nullptr;
        LieutenantData* aid = new LieutenantData();
        m_pLiMember->addObject(aid);
        aid->release();
        m_pendingPower[i] = 0;
    }
    for (int i = 0; i < 3; ++i)
    {
        m_lockCost[i].costNum = 0;
        m_lockCost[i].costItemID = 0;
        m_lockCost[i].gold = 0;
    }
    // The results are ignored: a table that can't be read leaves its defaults, such as an empty
    // list or zero prices. initLiAssistant() writes into the lieutenants made above, so it has to
    // come after them.
    initLiBoxTemlete();
    initLiAssistant();
    initLiAssistantLock();
    initFightPowerToAddMap();

    // Registered last, when the state the handlers write to is complete.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kTeamReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TeamData::onServerMsgRecv), this);
}

ZR_TeamData::~ZR_TeamData()
{
    // Removes the handlers so the client can't call into a destroyed object; a client that is
    // already gone is not asked for.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kTeamReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (int i = 0; i < kPlaces; ++i)
        clearMember(m_members[i]);
    m_pLiBoxTemletes->removeAllObjects();
    m_pLiMember->removeAllObjects();
    m_pFightDataCovers->removeAllObjects();
    m_pBatRefreshData->removeAllObjects();
    CC_SAFE_RELEASE(m_pLiBoxTemletes);
    CC_SAFE_RELEASE(m_pLiMember);
    CC_SAFE_RELEASE(m_pFightDataCovers);
    CC_SAFE_RELEASE(m_pBatRefreshData);
}

// Drops the references and nulls the pointers, so the member can be filled again or cleared twice.
void ZR_TeamData::clearMember(TeamDataStruct& member)
{
    CC_SAFE_RELEASE_NULL(member.ger);
    for (int slot = 0; slot < kItemSlots; ++slot)
        CC_SAFE_RELEASE_NULL(member.item[slot]);
}

// ---------------------------------------------------------------- tables

bool ZR_TeamData::initLiBoxTemlete(const char* path)
{
    // Emptied before the read, so a failed reload leaves an empty table rather than the old one.
    m_pLiBoxTemletes->removeAllObjects();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ZR_XmlRow& row = rows[i];
        if (row.name != "libox" || row.attributes.empty())
            continue;
        LiBoxTemlete* templete = new LiBoxTemlete();
        templete->setID((unsigned short)intOf(row, "liid"));
        templete->setType((unsigned char)intOf(row, "type"));
        const std::string* name = attributeOf(row, "name");
        templete->setName(name ? name->c_str() : "");
        const std::string* icon = attributeOf(row, "icon");
        templete->setIcon(icon ? icon->c_str() : "");
        templete->setStar((unsigned short)intOf(row, "star"));
        templete->setValue((unsigned short)intOf(row, "value"));
        m_pLiBoxTemletes->addObject(templete);
        templete->release();
    }
    return true;
}

// Sets reputation and lock level on lieutenants that already exist; slots without a row keep what
// they had.
bool ZR_TeamData::initLiAssistant(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ZR_XmlRow& row = rows[i];
        if (row.name != "ant" || row.attributes.empty())
            continue;
        // Index 1 to 6 in the table becomes slot 0 to 5. A missing index reads as 0 and is
        // skipped.
        int index = intOf(row, "index");
        if (index < 1 || index > kPlaces)
            continue;
        LieutenantData* aid = getLiMemberByIndex(index - 1);
        aid->setReputation(intOf(row, "reputation"));
        aid->setLockLevel((unsigned char)intOf(row, "level"));
    }
    return true;
}

bool ZR_TeamData::initLiAssistantLock(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ZR_XmlRow& row = rows[i];
        // The attribute is tested for by name, because a missing pos would read as 0 and overwrite
        // the first price.
        if (row.name != "lock" || row.attributes.empty() || !attributeOf(row, "pos"))
            continue;
        int pos = intOf(row, "pos");
        if (pos < 0 || pos > 2)
            continue;
        m_lockCost[pos].costNum = (unsigned char)intOf(row, "costnum");
        m_lockCost[pos].costItemID = (unsigned short)intOf(row, "costtype");
        m_lockCost[pos].gold = (unsigned int)strtoul(attributeOf(row, "gold") ? attributeOf(row, "gold")->c_str() : "0",
                                                     nullptr, 10);
    }
    return true;
}

// Rows are kept in file order, and the lookup below needs them sorted by rising fightpower.
bool ZR_TeamData::initFightPowerToAddMap(const char* path)
{
    m_pFightDataCovers->removeAllObjects();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ZR_XmlRow& row = rows[i];
        if (row.name != "battle" || row.attributes.empty())
            continue;
        ZR_FightDataCover* cover = new ZR_FightDataCover();
        cover->setFightPower(intOf(row, "fightpower"));
        cover->setAddPower(intOf(row, "toadd"));
        m_pFightDataCovers->addObject(cover);
        cover->release();
    }
    CCLog("zr_log_ xml init1 over");
    return true;
}

// Returns the addition of the last threshold that the power reaches. With thresholds 100, 200 and
// 300 adding 5, 10 and 15, a power of 250 passes the first two and stops at the third, giving 10;
// a power of 50 stops at once and gives 0.
int ZR_TeamData::getFightPowerToAddByFightPower(unsigned int power)
{
    int result = 0;
    for (unsigned int i = 0; i < m_pFightDataCovers->count(); ++i)
    {
        ZR_FightDataCover* cover = static_cast<ZR_FightDataCover*>(m_pFightDataCovers->objectAtIndex(i));
        if (power < (unsigned int)cover->getFightPower())
            break;
        result = cover->getAddPower();
    }
    return result;
}

// ---------------------------------------------------------------- requests

void ZR_TeamData::cs_ger_pos_list()
{
    SocketRequest::sendEmpty(10411, 10412);
}

// Takes the one-based place. Nothing changes locally until the reply, which carries the place and
// the uid back.
void ZR_TeamData::cs_ger_standup(unsigned char pos, unsigned long long gerId)
{
    sendRequest(10407, 10408, {pos}, &gerId);
}

void ZR_TeamData::cs_ger_move_pos(unsigned char from, unsigned char to)
{
    sendRequest(10409, 10410, {from, to}, nullptr);
}

bool ZR_TeamData::cs_ger_view_other(unsigned int roleId, unsigned short serverId)
{
    ZR_Message::sharedZR_Message()->showMessage("", 10);
    sendRoleAndServer(10419, 10420, roleId, serverId);
    // The compare window reads this id while it is built from the reply, and takes a nonzero one
    // as cross-server.
    setLastServerID(serverId);
    return true;
}

bool ZR_TeamData::cs_ger_view_other_dtl(unsigned int roleId, unsigned short serverId)
{
    ZR_Message::sharedZR_Message()->showMessage("", 30);
    sendRoleAndServer(10442, 10443, roleId, serverId);
    return true;
}

void ZR_TeamData::cs_ger_lieu_pos_list()
{
    SocketRequest::sendEmpty(10450, 10451);
}

void ZR_TeamData::cs_ger_lieu_info_list()
{
    SocketRequest::sendEmpty(10459, 10460);
}

void ZR_TeamData::cs_ger_lieu_tie_info()
{
    SocketRequest::sendEmpty(10469, 10470);
}

void ZR_TeamData::cs_ger_lieu_refresh_freetimes()
{
    SocketRequest::sendEmpty(10472, 10473);
}

void ZR_TeamData::cs_ger_lieu_standup(unsigned char pos, unsigned long long gerId)
{
    sendRequest(10452, 10453, {pos}, &gerId);
}

void ZR_TeamData::cs_ger_lieu_untie(unsigned char pos)
{
    sendRequest(10456, 10457, {pos}, nullptr);
}

// Place 0 is refused before sending, and since no reply will then come to close a waiting message,
// it is closed here.
bool ZR_TeamData::cs_ger_lieu_move_pos(unsigned char from, unsigned char to)
{
    if (from == 0 || to == 0)
    {
        ZR_Message::removeALLMessage();
        return false;
    }
    sendRequest(10461, 10462, {from, to}, nullptr);
    return true;
}

void ZR_TeamData::cs_ger_lieu_lock_clo(unsigned char pos, unsigned char column)
{
    // The reply carries a result code without the place or column, so both are remembered here.
    // Lock and unlock share this one pair, and a later request replaces it.
    m_pendingLockPos = pos;
    m_pendingLockColumn = column;
    sendRequest(10463, 10464, {pos, column}, nullptr);
}

void ZR_TeamData::cs_ger_lieu_unlock_clo(unsigned char pos, unsigned char column)
{
    m_pendingLockPos = pos;
    m_pendingLockColumn = column;
    sendRequest(10465, 10466, {pos, column}, nullptr);
}

// Kind goes first on the wire, the reverse of the parameters. The reply handler applies kind 1 at
// once and keeps kind 2 as a batch to choose from.
void ZR_TeamData::cs_ger_lieu_refresh_clo(unsigned char pos, unsigned char kind)
{
    sendRequest(10467, 10468, {kind, pos}, nullptr);
}

void ZR_TeamData::cs_ger_select_refresh_info(unsigned char index)
{
    sendRequest(10474, 10475, {index}, nullptr);
}

void ZR_TeamData::cs_ger_giveup_refresh_info(unsigned long long)
{
    SocketRequest::sendEmpty(10476, 10477);
}

// ---------------------------------------------------------------- dispatch

void ZR_TeamData::onServerMsgRecv(CCNode*, void* data)
{
    // Unpacks the message into its id and body. The handlers' return values are not used, and ids
    // without a case are dropped.
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    switch (id)
    {
    case 10408: sc_ger_standup(b); break;
    case 10410: sc_ger_move_pos(b); break;
    case 10412: sc_ger_pos_list(b); break;
    case 10420: sc_ger_view_other(b); break;
    case 10440: sc_ger_refresh_power(b); break;
    case 10443: sc_ger_view_other_dtl(b); break;
    case 10451: sc_ger_lieu_pos_list(b); break;
    case 10453: sc_ger_lieu_standup(b); break;
    case 10457: sc_ger_lieu_untie(b); break;
    case 10460: sc_ger_lieu_info_list(b); break;
    case 10462: sc_ger_lieu_move_pos(b); break;
    case 10464: sc_ger_lieu_lock_clo(b); break;
    case 10466: sc_ger_lieu_unlock_clo(b); break;
    case 10468: sc_ger_lieu_refresh_clo(b); break;
    case 10470: sc_ger_lieu_tie_info(b); break;
    case 10473: sc_ger_lieu_refresh_freetimes(b); break;
    case 10475: sc_ger_select_refresh_info(b); break;
    case 10477: sc_ger_giveup_refresh_info(b); break;
    default: break;
    }
    // The data bootstrap's replies say when they end early.
    if ((id == 10412 || id == 10451 || id == 10460 || id == 10470) && b->ReadCutShort())
        zr_logCutReply(id);
}

// ---------------------------------------------------------------- lineup replies

bool ZR_TeamData::sc_ger_pos_list(SerBuffer* b)
{
    std::vector<PlaceEntry> entries;
    if (!readPlaceEntries(b, entries))
    {
        CCLog("zr_log_ sc_ger_pos_list: reply cut short, lineup kept");
        return false;
    }
    // Past this point the list is complete and replaces the whole lineup: a place that it doesn't
    // mention ends up empty.
    for (int i = 0; i < kPlaces; ++i)
        clearMember(m_members[i]);
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const PlaceEntry& entry = entries[i];
        if (!validPlace(entry.pos))
            continue;
        TeamDataStruct& member = m_members[entry.pos - 1];
        // A second entry for the same place wins; releasing first keeps the count of the earlier
        // general right.
        CC_SAFE_RELEASE_NULL(member.ger);
        member.ger = gers->getGerDataByUID(entry.gerId);
        CC_SAFE_RETAIN(member.ger);
        for (size_t k = 0; k < entry.items.size(); ++k)
            equipUpByItemUID((unsigned char)(entry.pos - 1), entry.items[k]);
    }
    resortRoster();
    return true;
}

bool ZR_TeamData::sc_ger_standup(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return false;
    if (result == 1)
    {
        unsigned char pos = 0;
        unsigned long long gerId = 0;
        if (!b->ReadUINT8(&pos) || !b->ReadUINT64(&gerId) || !validPlace(pos))
            return false;
        // Seat the general first, since the power below belongs to the new occupant.
        gerUpByGerID(pos, gerId);
        TeamDataStruct& member = m_members[pos - 1];
        // A power push that came before this reply was written to the previous occupant, so its
        // value is set again on the general now seated. Clearing the flag makes each push count
        // here once; the stored numbers themselves remain.
        if (m_pendingPower[pos - 1] != 0 && m_bPendingPower)
        {
            if (member.ger)
                member.ger->setGerFightPower(m_pendingPower[pos - 1]);
            m_bPendingPower = false;
        }
        resortRoster();
        return true;
    }
    switch (result)
    {
    case 2: showLite("请求数据错误"); break;
    case 3: showLite("该武将不存在"); break;
    case 4: showLite("不能上阵相同武将"); break;
    default: break;
    }
    return false;
}

bool ZR_TeamData::sc_ger_move_pos(SerBuffer* b)
{
    // A refusal is not shown to the player. Places count from 1; equal ones, as in the reply to
    // the request sent by gerUpByGerID(), change no place but still sort the roster.
    unsigned char result = 0, from = 0, to = 0;
    if (!b->ReadUINT8(&result) || result != 1)
        return false;
    if (!b->ReadUINT8(&from) || !b->ReadUINT8(&to) || !validPlace(from) || !validPlace(to))
        return false;
    exchangeGerPos(from, to);
    resortRoster();
    return true;
}

bool ZR_TeamData::sc_ger_refresh_power(SerBuffer* b)
{
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return false;
    // Collected first, so a push cut short changes no power.
    std::vector<std::pair<unsigned char, unsigned long long> > entries;
    for (unsigned short i = 0; i < n; ++i)
    {
        unsigned char pos = 0;
        unsigned long long power = 0;
        if (!b->ReadUINT8(&pos) || !b->ReadUINT64(&power))
        {
            CCLog("zr_log_ sc_ger_refresh_power: push cut short, powers kept");
            return false;
        }
        entries.push_back(std::make_pair(pos, power));
    }
    for (size_t i = 0; i < entries.size(); ++i)
    {
        unsigned char pos = entries[i].first;
        // An empty place is passed over and its power is not remembered.
        if (!validPlace(pos) || !m_members[pos - 1].ger)
            continue;
        m_members[pos - 1].ger->setGerFightPower(entries[i].second);
        m_pendingPower[pos - 1] = entries[i].second;
    }
    m_bPendingPower = true;
    return true;
}

bool ZR_TeamData::sc_ger_view_other(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    ZR_DataTeamCompare* record = new ZR_DataTeamCompare();
    record->readSummary(b);
    CCScene* scene = ZR_SceneTeamCompare::scene(record);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
    // The window holds its own reference by now. If no scene could be made, this gives up the
    // record.
    record->release();
    return true;
}

// The body is not read; the reply just closes the waiting message.
bool ZR_TeamData::sc_ger_view_other_dtl(SerBuffer*)
{
    ZR_Message::removeALLMessage();
    return true;
}

// ---------------------------------------------------------------- positions

void ZR_TeamData::restoreGerValues(GerData* ger)
{
    // Attack and maximum hit points are computed afresh from the template, level and quality,
    // which drops whatever had been added while the general was in place. Without a template the
    // values stay as they are.
    if (!ger)
        return;
    GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(ger->getGerTypeID());
    if (!templete)
        return;
    ger->setGerAttack((unsigned int)ZR_GerManager::calGerAttack((int)templete->getGerAttack(), ger->getGerLevel(),
                                                                ger->getGerQuallity()));
    ger->setGerHpMax((unsigned int)ZR_GerManager::calGerHP((int)templete->getGerHpMax(), ger->getGerLevel(),
                                                           ger->getGerQuallity()));
}

// Replaces the general at a one-based place while the items stay there and pass to the newcomer.
bool ZR_TeamData::gerUpByGerID(unsigned char pos, unsigned long long gerId)
{
    if (!validPlace(pos))
        return false;
    TeamDataStruct& member = m_members[pos - 1];
    if (member.ger)
    {
        // Done before the release, which may free the old general.
        restoreGerValues(member.ger);
        CC_SAFE_RELEASE_NULL(member.ger);
    }
    member.ger = ZR_GerManager::getInstance()->getGerDataByUID(gerId);
    CC_SAFE_RETAIN(member.ger);
    for (int slot = 0; slot < 6; ++slot)
    {
        if (member.item[slot])
            member.item[slot]->setItemGerID(gerId);
    }
    // Asks the server to move the place onto itself; the reply ends in exchangeGerPos(), which
    // ignores equal places, so the lineup stays as set here.
    cs_ger_move_pos(pos, pos);
    return true;
}

// Swaps the whole struct, so items travel with their general. Each pointer moves along with its
// reference, and no retain or release is needed.
void ZR_TeamData::exchangeGerPos(unsigned char a, unsigned char b)
{
    if (!validPlace(a) || !validPlace(b) || a == b)
        return;
    TeamDataStruct swap = m_members[a - 1];
    m_members[a - 1] = m_members[b - 1];
    m_members[b - 1] = swap;
}

// ---------------------------------------------------------------- equipment

bool ZR_TeamData::equipUpByItemUID(unsigned char index, unsigned long long itemUid)
{
    // The index is zero-based, unlike the places on the wire. The item's own position, 1 to 11,
    // decides the slot: position 5 on index 0 goes to item[4].
    if (index >= kPlaces)
        return false;
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(itemUid);
    if (!item)
        return false;
    unsigned char slot = item->getItemPos();
    if (slot < 1 || slot > kItemSlots)
        return false;
    // From position 4 on, the item must be known as a treasure and must not repeat the type of
    // another one worn.
    if (slot >= 4 && !canEquipTreasure(index, slot, itemUid))
        return false;
    // Success without storing anything: equipping fills slots 1 to 6.
    if (slot > 6)
        return true;
    ItemData*& place = m_members[index].item[slot - 1];
    if (place != item)
    {
        item->retain();
        CC_SAFE_RELEASE(place);
        place = item;
    }
    return true;
}

// The item serves to name the slot; that slot is emptied, and slots above 6 are refused because
// nothing is stored in them.
bool ZR_TeamData::equipDownByItemUID(unsigned char index, unsigned long long itemUid)
{
    if (index >= kPlaces)
        return false;
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(itemUid);
    if (!item)
        return false;
    unsigned char slot = item->getItemPos();
    if (slot < 1 || slot > 6)
        return false;
    CC_SAFE_RELEASE_NULL(m_members[index].item[slot - 1]);
    return true;
}

// Allows one treasure of each type among slots 4 to 6. The target slot itself is not compared,
// since its content would be replaced: for slot 5, slots 4 and 6 are checked. A worn item without
// a template doesn't block.
bool ZR_TeamData::canEquipTreasure(unsigned char index, unsigned char slot, unsigned long long itemUid)
{
    if (index >= kPlaces)
        return false;
    ItemManager* items = ItemManager::getInstance();
    ItemData* treasure = items->getTreasureByUID(itemUid);
    if (!treasure)
        return false;
    ItemTemplete* templete = items->getItemTempleteByID(treasure->getItemID());
    if (!templete)
        return false;
    for (int other = 4; other <= 6; ++other)
    {
        ItemData* worn = m_members[index].item[other - 1];
        if (other == slot || !worn)
            continue;
        ItemTemplete* wornTemplete = items->getItemTempleteByID(worn->getItemID());
        if (wornTemplete && wornTemplete->getItemType() == templete->getItemType())
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- lookups

TeamDataStruct* ZR_TeamData::getTeamMemberByIndex(int index)
{
    // The pointer leads into the array, so it stays with the place, not the general: after a swap
    // it shows the new occupant.
    if (index < 0 || index >= kPlaces)
        return nullptr;
    return &m_members[index];
}

// Gives a zero-based index, and 6 when the general is in no place, so test the result before using
// it as an index or adding 1 for the wire.
unsigned char ZR_TeamData::getGerPosByGerID(unsigned long long gerId)
{
    for (int i = 0; i < kPlaces; ++i)
    {
        if (m_members[i].ger && m_members[i].ger->getGerID() == gerId)
            return (unsigned char)i;
    }
    return kPlaces;
}

// Looks through lineup and lieutenants alike, comparing uids, so another object with the same uid
// also counts.
bool ZR_TeamData::checkInTeam(GerData* ger)
{
    if (!ger)
        return false;
    const unsigned long long id = ger->getGerID();
    for (int i = 0; i < kPlaces; ++i)
    {
        if (m_members[i].ger && m_members[i].ger->getGerID() == id)
            return true;
        GerData* aid = getLiMemberByIndex(i)->getGer();
        if (aid && aid->getGerID() == id)
            return true;
    }
    return false;
}

// Has a side effect: when no place is filled it also tells the player that a fight isn't possible.
// Lieutenants don't count.
bool ZR_TeamData::isTeamNone()
{
    ZR_TeamData* team = getInstance();
    for (int i = 0; i < kPlaces; ++i)
    {
        if (team->m_members[i].ger)
            return false;
    }
    ZR_Message::sharedZR_Message()->showMessage("不能战斗", "没有安排队伍", "确定");
    return true;
}

unsigned long long ZR_TeamData::getFightPower()
{
    unsigned long long sum = 0;
    for (int i = 0; i < kPlaces; ++i)
    {
        if (m_members[i].ger)
            sum += m_members[i].ger->getGerFightPower();
    }
    return sum;
}

// ---------------------------------------------------------------- unlocks

int ZR_TeamData::getLimitGerByLevel(int level)
{
    // Levels below 5 give three places, 5 to 14 four, 15 to 24 five and 25 upwards six.
    // getLimitLevelByIndex() states the same steps from the other side, so change both together.
    if (level > 24)
        return 6;
    if (level > 14)
        return 5;
    if (level < 5)
        return 3;
    return 4;
}

int ZR_TeamData::getLimitGer()
{
    return getLimitGerByLevel(ZR_RoleData::getInstance()->getLevel());
}

int ZR_TeamData::getLimitLevelByIndex(int index)
{
    // Index 3 opens at level 5, just where getLimitGerByLevel() goes from 3 to 4. An index outside
    // 0 to 5 gets 99.
    switch (index)
    {
    case 0:
    case 1:
    case 2: return 1;
    case 3: return 5;
    case 4: return 15;
    case 5: return 25;
    default: return 99;
    }
}

// ---------------------------------------------------------------- destinies

namespace {

// The range test comes before the cast: 65537 would otherwise wrap to 1 and find the wrong
// template.
bool hasGerTemplete(int typeId)
{
    return typeId > 0 && typeId <= 0xFFFF && ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)typeId);
}

bool hasItemTemplete(int itemId)
{
    return itemId > 0 && itemId <= 0xFFFF && ItemManager::getInstance()->getItemTempleteByID((unsigned short)itemId);
}

bool holdsGerType(GerData* ger, int typeId)
{
    return ger && ger->getGerTypeID() == typeId;
}

bool holdsItem(ItemData* item, int itemId)
{
    return item && item->getItemID() == itemId;
}

}  // namespace

// An id without a template is a blank entry. As one of several needs it counts as met, in the
// any-of list it counts as not found, hence the opposite of anyMode.
bool ZR_TeamData::IsFindInTeam(int typeId, bool anyMode)
{
    if (!hasGerTemplete(typeId))
        return !anyMode;
    for (int i = 0; i < kPlaces; ++i)
    {
        if (holdsGerType(m_members[i].ger, typeId))
            return true;
    }
    return false;
}

// Blank ids are treated as in IsFindInTeam(). With ignoreActive set, a general in an inactive slot
// counts too.
bool ZR_TeamData::IsFindInLiTeam(int typeId, bool ignoreActive, bool anyMode)
{
    if (!hasGerTemplete(typeId))
        return !anyMode;
    for (int i = 0; i < kPlaces; ++i)
    {
        LieutenantData* aid = getLiMemberByIndex(i);
        if (holdsGerType(aid->getGer(), typeId) && (ignoreActive || aid->isActive()))
            return true;
    }
    return false;
}

// The blank test precedes the null test, so a blank need is met even without a member.
bool ZR_TeamData::IsFindInItem(int itemId, TeamDataStruct* member, bool anyMode)
{
    if (!hasItemTemplete(itemId))
        return !anyMode;
    if (!member)
        return false;
    for (int slot = 0; slot < 6; ++slot)
    {
        if (holdsItem(member->item[slot], itemId))
            return true;
    }
    return false;
}

bool ZR_TeamData::IsFindInItem(int itemId, LieutenantData* aid, bool anyMode)
{
    if (!hasItemTemplete(itemId))
        return !anyMode;
    if (!aid)
        return false;
    // Equipment of a lieutenant is numbered from 1, unlike the zero-based item array of a member.
    for (int slot = 1; slot <= 3; ++slot)
    {
        if (holdsItem(aid->getEquip(slot), itemId))
            return true;
    }
    return false;
}

// where: 0 lineup generals, 1 lieutenant generals, 2 the member's items,
// 3 the lieutenant slot's equipment. The all-of half passes when every need
// is found and at least one need names a template, so a destiny without
// needs is not fulfilled by an empty lineup; the any-of half when one
// need-list id is found.
bool ZR_TeamData::groupPasses(ZR_DestinyData* destiny, int where, TeamDataStruct* member, LieutenantData* aid,
                              bool ignoreActive)
{
    // Take needs 101, 0, 0, 0, with a template for 101: the first need sets the flag, the blanks
    // count as met, and the group passes if 101 is held. With 101, 102, 0, 0 and 102 absent, the
    // second need clears the flag and the any-of list decides.
    const int needs[4] = {destiny->getDestinyNeed1(), destiny->getDestinyNeed2(), destiny->getDestinyNeed3(),
                          destiny->getDestinyNeed4()};
    const int lists[4] = {destiny->getdestinyNeedlist1(), destiny->getdestinyNeedlist2(),
                          destiny->getdestinyNeedlist3(), destiny->getdestinyNeedlist4()};
    const bool general = where < 2;
    auto found = [&](int id, bool anyMode) {
        switch (where)
        {
        case 0: return IsFindInTeam(id, anyMode);
        case 1: return IsFindInLiTeam(id, ignoreActive, anyMode);
        case 2: return IsFindInItem(id, member, anyMode);
        default: return IsFindInItem(id, aid, anyMode);
        }
    };
    bool allOf = false;
    for (int i = 0; i < 4; ++i)
    {
        if (general ? hasGerTemplete(needs[i]) : hasItemTemplete(needs[i]))
            allOf = true;
        if (!found(needs[i], false))
        {
            // An earlier need may have set the flag, so a miss has to clear it before leaving.
            allOf = false;
            break;
        }
    }
    if (allOf)
        return true;
    for (int i = 0; i < 4; ++i)
    {
        if (found(lists[i], true))
            return true;
    }
    return false;
}

// 0 means locked, 1 fulfilled by the lineup or the member's items, 2 by lieutenants. Each group is
// tested alone, so two needs split between lineup and lieutenants don't add up. Here the lineup is
// tried first, and lieutenants count when active.
int ZR_TeamData::IsUnLockDestiny(ZR_DestinyData* destiny, TeamDataStruct* member)
{
    if (!destiny || !member)
        return 0;
    if (destiny->getDestinyType() == 1)
    {
        if (groupPasses(destiny, 0, member, nullptr, false))
            return 1;
        if (groupPasses(destiny, 1, member, nullptr, false))
            return 2;
        return 0;
    }
    return groupPasses(destiny, 2, member, nullptr, false) ? 1 : 0;
}

// Same codes, other order: lieutenants come first and count even when inactive, while the lineup
// is considered just for an active slot. Destinies of other types look at this slot's equipment.
int ZR_TeamData::IsUnLockDestiny(ZR_DestinyData* destiny, LieutenantData* aid)
{
    if (!destiny || !aid)
        return 0;
    if (destiny->getDestinyType() == 1)
    {
        if (groupPasses(destiny, 1, nullptr, aid, true))
            return 2;
        if (aid->isActive() && groupPasses(destiny, 0, nullptr, aid, false))
            return 1;
        return 0;
    }
    return groupPasses(destiny, 3, nullptr, aid, false) ? 1 : 0;
}

// ---------------------------------------------------------------- lieutenants

LieutenantData* ZR_TeamData::getLiMemberByIndex(int index)
{
    if (index < 0 || index >= (int)m_pLiMember->count())
        return nullptr;
    return static_cast<LieutenantData*>(m_pLiMember->objectAtIndex(index));
}

LiBoxTemlete* ZR_TeamData::getLiBoxTemleteByID(unsigned short id)
{
    for (unsigned int i = 0; i < m_pLiBoxTemletes->count(); ++i)
    {
        LiBoxTemlete* templete = static_cast<LiBoxTemlete*>(m_pLiBoxTemletes->objectAtIndex(i));
        if (templete->getID() == id)
            return templete;
    }
    CCLog("zr_log_ not find libox %d", (int)id);
    return nullptr;
}

// Prices are stored under pos 0 to 2 of the lock table; other counts get a price of zero in all
// three parts.
LieuLockCost ZR_TeamData::getCostByLockNum(int lockCount)
{
    if (lockCount < 0 || lockCount > 2)
    {
        LieuLockCost none = {0, 0, 0};
        return none;
    }
    return m_lockCost[lockCount];
}

bool ZR_TeamData::checkBatDataRefresh()
{
    return m_pBatRefreshData->count() > 0;
}

// The batch is tested for first, as getRefreshGerIndex() returns 0 both for no batch and for the
// first slot.
bool ZR_TeamData::checkBatDataRefresh(unsigned char index)
{
    return checkBatDataRefresh() && getRefreshGerIndex() == index;
}

unsigned char ZR_TeamData::getRefreshGerIndex()
{
    if (!checkBatDataRefresh())
        return 0;
    return static_cast<p_ger_lieu_info*>(m_pBatRefreshData->objectAtIndex(0))->getPos();
}

// Returns true when an attack or hit point column that is not locked has a box value of at least
// the given one; the special column isn't looked at. For 1800, an unlocked attack value of 2000
// gives true, while the same value under a lock leaves the decision to hit points.
bool ZR_TeamData::getIsLockedByValue(unsigned char index, unsigned short value)
{
    LieutenantData* aid = getLiMemberByIndex(index);
    if (!aid)
        return false;
    if (!aid->getLock2())
    {
        LiBoxTemlete* atk = getLiBoxTemleteByID(aid->getAtkID());
        if (atk && atk->getValue() >= value)
            return true;
    }
    if (!aid->getLock3())
    {
        LiBoxTemlete* hp = getLiBoxTemleteByID(aid->getHP());
        if (hp && hp->getValue() >= value)
            return true;
    }
    return false;
}

bool ZR_TeamData::getUp4StarIsLocked(unsigned char index)
{
    return getIsLockedByValue(index, 1800);
}

// The general changes while equipment and attributes stay with the slot; the equipment is handed
// to the new uid. Unlike gerUpByGerID(), this sends no request.
bool ZR_TeamData::gerUpLiByGerID(unsigned char pos, unsigned long long gerId)
{
    if (!validPlace(pos))
        return false;
    LieutenantData* aid = getLiMemberByIndex(pos - 1);
    if (aid->getGer())
        restoreGerValues(aid->getGer());
    aid->setGer(ZR_GerManager::getInstance()->getGerDataByUID(gerId));
    for (int slot = 1; slot <= 3; ++slot)
    {
        if (ItemData* item = aid->getEquip(slot))
            item->setItemGerID(gerId);
    }
    return true;
}

// Swaps generals and equipment. Attributes, locks and the unlocked state belong to the slot and
// stay.
void ZR_TeamData::exchangeLiGerPos(unsigned char a, unsigned char b)
{
    if (!validPlace(a) || !validPlace(b) || a == b)
        return;
    LieutenantData* first = getLiMemberByIndex(a - 1);
    LieutenantData* second = getLiMemberByIndex(b - 1);
    GerData* ger = first->getGer();
    // Held during the swap, because setGer() on the first slot may drop the last other reference.
    CC_SAFE_RETAIN(ger);
    first->setGer(second->getGer());
    second->setGer(ger);
    CC_SAFE_RELEASE(ger);
    for (int slot = 1; slot <= 3; ++slot)
    {
        ItemData* item = first->getEquip(slot);
        CC_SAFE_RETAIN(item);
        first->setEquip(slot, second->getEquip(slot));
        second->setEquip(slot, item);
        CC_SAFE_RELEASE(item);
    }
}

// Zero-based index. Lieutenants take positions 1 to 3, so items from position 4 on are refused,
// and what was in the slot is replaced.
bool ZR_TeamData::equipUpLiByItemUID(unsigned char index, unsigned long long itemUid)
{
    if (index >= kPlaces)
        return false;
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(itemUid);
    if (!item)
        return false;
    unsigned char slot = item->getItemPos();
    if (slot < 1 || slot > 3)
        return false;
    getLiMemberByIndex(index)->setEquip(slot, item);
    return true;
}

bool ZR_TeamData::equipDownLiByItemUID(unsigned char index, ItemData* item)
{
    if (!item || index >= kPlaces)
        return false;
    unsigned char slot = item->getItemPos();
    if (slot < 1 || slot > 3)
        return false;
    getLiMemberByIndex(index)->setEquip(slot, nullptr);
    return true;
}

// ---------------------------------------------------------------- lieutenant replies

bool ZR_TeamData::sc_ger_lieu_pos_list(SerBuffer* b)
{
    std::vector<PlaceEntry> entries;
    if (!readPlaceEntries(b, entries))
    {
        CCLog("zr_log_ sc_ger_lieu_pos_list: reply cut short, lieutenants kept");
        return false;
    }
    // Attribute ids are reset here as well, but this reply doesn't carry them, so the attribute
    // list 10460 has to be applied after this one. Locks and the unlocked state are left alone.
    for (int i = 0; i < kPlaces; ++i)
    {
        LieutenantData* aid = getLiMemberByIndex(i);
        aid->setGer(nullptr);
        for (int slot = 1; slot <= 3; ++slot)
            aid->setEquip(slot, nullptr);
        aid->setSpecialID(0);
        aid->setAtkID(0);
        aid->setHP(0);
    }
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const PlaceEntry& entry = entries[i];
        if (!validPlace(entry.pos))
            continue;
        getLiMemberByIndex(entry.pos - 1)->setGer(gers->getGerDataByUID(entry.gerId));
        for (size_t k = 0; k < entry.items.size(); ++k)
            equipUpLiByItemUID((unsigned char)(entry.pos - 1), entry.items[k]);
    }
    resortRoster();
    return true;
}

bool ZR_TeamData::sc_ger_lieu_standup(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return false;
    if (result == 1)
    {
        unsigned char pos = 0;
        unsigned long long gerId = 0;
        if (!b->ReadUINT8(&pos) || !b->ReadUINT64(&gerId) || !validPlace(pos))
            return false;
        gerUpLiByGerID(pos, gerId);
        resortRoster();
        return true;
    }
    switch (result)
    {
    case 2: showLite("请求数据错误"); break;
    case 3: showLite("该武将不存在"); break;
    case 4: showLite("不能上阵相同武将"); break;
    case 5: showLite("副将未解锁"); break;
    default: break;
    }
    return false;
}

// Returns true on each path, so the result says nothing about success.
bool ZR_TeamData::sc_ger_lieu_untie(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return true;
    switch (result)
    {
    case 1:
    {
        std::vector<LieuRecord> records;
        if (!readLieuRecords(b, records))
        {
            CCLog("zr_log_ sc_ger_lieu_untie: reply cut short");
            return true;
        }
        for (size_t i = 0; i < records.size(); ++i)
        {
            if (!validPlace(records[i].pos))
                continue;
            LieutenantData* aid = getLiMemberByIndex(records[i].pos - 1);
            // The slot takes its attributes from the record, is marked unlocked and starts without
            // a general.
            applyLieuRecord(aid, records[i]);
            aid->setIsUlock(1);
            aid->setGer(nullptr);
        }
        break;
    }
    case 2: showLite("等级不足"); break;
    case 3: showLite("消耗品不足"); break;
    case 4: showLite("未知错误"); break;
    default: CCLog("zr_log_ untie error %d", (int)result); break;
    }
    return true;
}

bool ZR_TeamData::sc_ger_lieu_info_list(SerBuffer* b)
{
    std::vector<LieuRecord> records;
    std::vector<LieuRecord> batch;
    // Two lists follow each other: current attributes, then the open batch. Both must be read
    // before either is applied.
    if (!readLieuRecords(b, records) || !readLieuRecords(b, batch))
    {
        CCLog("zr_log_ sc_ger_lieu_info_list: reply cut short, attributes kept");
        return false;
    }
    for (size_t i = 0; i < records.size(); ++i)
    {
        if (validPlace(records[i].pos))
            applyLieuRecord(getLiMemberByIndex(records[i].pos - 1), records[i]);
    }
    // Replaced even by an empty list, which closes the batch held here.
    m_pBatRefreshData->removeAllObjects();
    for (size_t i = 0; i < batch.size(); ++i)
    {
        if (!validPlace(batch[i].pos))
            continue;
        p_ger_lieu_info* info = newBatchResult(batch[i]);
        m_pBatRefreshData->addObject(info);
        info->release();
    }
    return true;
}

bool ZR_TeamData::sc_ger_lieu_move_pos(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0, from = 0, to = 0;
    if (!b->ReadUINT8(&result) || result != 1)
        return false;
    if (!b->ReadUINT8(&from) || !b->ReadUINT8(&to) || !validPlace(from) || !validPlace(to))
        return false;
    exchangeLiGerPos(from, to);
    resortRoster();
    return true;
}

bool ZR_TeamData::sc_ger_lieu_lock_clo(SerBuffer* b)
{
    // The slot comes from the pending request; place 0, the value before any request, gives null,
    // and columnLockReply() then returns false even for result 1.
    LieutenantData* slot = validPlace(m_pendingLockPos) ? getLiMemberByIndex(m_pendingLockPos - 1) : nullptr;
    return columnLockReply(b, slot, m_pendingLockColumn, 1, "sc_ger_lieu_lock_clo",
                           {"该格子已锁定", "该格子未解锁", "资源不足,无法锁定", "不能锁定更多的格子"});
}

bool ZR_TeamData::sc_ger_lieu_unlock_clo(SerBuffer* b)
{
    // Mirrors the lock reply with 0 as the new lock state. Its text list is one shorter, so result
    // 5 is logged here but shown there.
    LieutenantData* slot = validPlace(m_pendingLockPos) ? getLiMemberByIndex(m_pendingLockPos - 1) : nullptr;
    return columnLockReply(b, slot, m_pendingLockColumn, 0, "sc_ger_lieu_unlock_clo",
                           {"该格子未锁定", "该格子未解锁", "未知错误"});
}

bool ZR_TeamData::sc_ger_lieu_refresh_clo(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char kind = 0, result = 0;
    if (!b->ReadUINT8(&kind) || !b->ReadUINT8(&result))
        return false;
    if (result != 1)
    {
        switch (result)
        {
        case 2: showLite("未解锁该副将"); break;
        case 3: showLite("消耗品不足"); break;
        case 4: showLite("需VIP等级达到5级"); break;
        default: CCLog("zr_log_ SC_GER_LIEU_REFRESH_CLO erroe code unknow %d", (int)result); break;
        }
        return false;
    }
    std::vector<LieuRecord> records;
    if (!readLieuRecords(b, records))
    {
        CCLog("zr_log_ sc_ger_lieu_refresh_clo: reply cut short, attributes kept");
        return false;
    }
    // Cleared once the new records are complete; a kind 1 refresh leaves an open batch in place.
    if (kind == 2)
        m_pBatRefreshData->removeAllObjects();
    for (size_t i = 0; i < records.size(); ++i)
    {
        if (!validPlace(records[i].pos))
            continue;
        // Kind 1 writes the attributes into the slot; kind 2 stores candidates and leaves the slot
        // unchanged until one is selected.
        if (kind == 1)
        {
            applyLieuRecord(getLiMemberByIndex(records[i].pos - 1), records[i]);
        }
        else if (kind == 2)
        {
            p_ger_lieu_info* info = newBatchResult(records[i]);
            m_pBatRefreshData->addObject(info);
            info->release();
        }
    }
    // The local count stops at 0; the server's own figure arrives with 10473 and replaces it.
    if (m_FreeTimes > 0)
        --m_FreeTimes;
    return true;
}

bool ZR_TeamData::sc_ger_lieu_tie_info(SerBuffer* b)
{
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return false;
    std::vector<unsigned char> positions;
    for (unsigned short i = 0; i < n; ++i)
    {
        unsigned char pos = 0;
        if (!b->ReadUINT8(&pos))
        {
            CCLog("zr_log_ sc_ger_lieu_tie_info: reply cut short");
            return false;
        }
        positions.push_back(pos);
    }
    // Marks the listed slots as unlocked. Slots missing from the list aren't locked again.
    for (size_t i = 0; i < positions.size(); ++i)
    {
        if (validPlace(positions[i]))
            getLiMemberByIndex(positions[i] - 1)->setIsUlock(1);
    }
    return true;
}

bool ZR_TeamData::sc_ger_lieu_refresh_freetimes(SerBuffer* b)
{
    unsigned short times = 0;
    if (!b->ReadUINT16(&times))
        return false;
    m_FreeTimes = times;
    return true;
}

bool ZR_TeamData::sc_ger_select_refresh_info(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
        return false;
    // Success is 0 here, whereas a refresh reply uses 1.
    if (result == 0)
    {
        LieuRecord record;
        if (!readLieuRecord(b, record))
        {
            CCLog("zr_log_ sc_ger_select_refresh_info: reply cut short");
            return false;
        }
        if (validPlace(record.pos))
            applyLieuRecord(getLiMemberByIndex(record.pos - 1), record);
        // The choice is made, so the whole batch is dropped and checkBatDataRefresh() turns false.
        m_pBatRefreshData->removeAllObjects();
        if (m_FreeTimes > 0)
            --m_FreeTimes;
        return true;
    }
    switch (result)
    {
    case 1: showLite("没有批量刷新属性可选"); break;
    case 2: showLite("选择属性索引参数错误"); break;
    case 3: showLite("未解锁该副将"); break;
    default: CCLog("zr_log_ SC_GER_LIEU_REFRESH_CLO erroe code unknow %d", (int)result); break;
    }
    return false;
}

bool ZR_TeamData::sc_ger_giveup_refresh_info(SerBuffer* b)
{
    unsigned char result = 0;
    // 0 is success again. On a failed read or another code the batch stays open and can still be
    // chosen from.
    if (b->ReadUINT8(&result) && result == 0)
        m_pBatRefreshData->removeAllObjects();
    return true;
}
