/*
 * Keeps the client's state of the raid events and turns server replies into changes of that state.
 * The constructor builds the event list and the Changban stage table, then registers one callback
 * for a fixed set of reply ids. A reply goes from onServerMsgRecv to dispatchBoss, which folds the
 * two world bosses into one set of handlers, and otherwise to a switch for the remaining ids.
 * Handlers with several fields read them into locals before storing them, so a body cut short
 * doesn't leave a half-updated record. The cs_ methods only send; their results arrive later
 * through the same callback.
 */
#include "ZR_EventManager.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_CBDungeonData.h"
#include "ZR_EventData.h"
#include "ZR_EventData2.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "Game/Window/ZR_Message.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kRaidOnLinePush = 12501;

// HuLao's ids; NanMan's are these plus kRaidNanManIdOffset.
enum
{
    kBossOpen = 11202,
    kBossInitState = 11203,
    kBossClose = 11204,
    kBossBuff = 11206,
    kBossLastIgnore = 11212,
    kBossLastWin = 11213,
    kBossLastFail = 11214,
    kBossCurIgnore = 11217,
    kBossCurInfo = 11218,
    kBossHpSync = 11220,
    kBossHarmBroadcast = 11221,
    kBossBuffSync = 11224,
    kBossRankSync = 11227,
    kBossReborn = 11242,
    kBossOfflinePlay = 11244,
    kBossOpenTimeAsk = 11250,
    kBossOpenTime = 11251
};

// An id needs an entry here to be registered and a case in dispatchBoss to be handled. An id
// missing from this list never reaches the callback through this class's registration, whatever
// the switch contains.
const unsigned short kBossReplies[] = {kBossOpen,     kBossInitState, kBossBuff,      kBossLastIgnore, kBossLastWin,
                                       kBossLastFail, kBossCurInfo,   kBossCurIgnore, kBossHpSync,     kBossHarmBroadcast,
                                       kBossRankSync, kBossOpenTime,  kBossReborn,    kBossOfflinePlay, kBossBuffSync};

const unsigned short kHronWait = 11302;
const unsigned short kHronStop = 11303;
const unsigned short kHronOn = 11305;
const unsigned short kHronLastRank = 11312;
const unsigned short kHronCurRank = 11314;
const unsigned short kHronBuy = 11322;
const unsigned short kHronStopped = 11341;
const unsigned short kHronOpenTime = 11361;
const unsigned short kHronSuccReward = 11371;
const unsigned short kCbpoInfo = 13404;
const unsigned short kCbpoBuyBuff = 13408;

// The counterpart of kBossReplies for ids that exist once, without a NanMan twin; their cases are
// in onServerMsgRecv.
const unsigned short kOtherReplies[] = {kHronWait,    kHronStop,       kHronOn,        kHronLastRank, kHronCurRank,
                                        kHronBuy,     kHronStopped,    kHronOpenTime,  kRaidOnLinePush, kHronSuccReward,
                                        kCbpoInfo,    kCbpoBuyBuff};

// Indexed by the reply's result code minus 2, so the order is part of the protocol: result 3 shows
// entry 1. The buy texts below follow the same scheme.
const char* const kOfflineFailTexts[] = {"设置以后将不能关闭", "vip等级不足", "元宝不足", "未知错误"};
const char* const kHronBuyFailTexts[] = {"士气不足", "活动已经结束", "你已经结束挑战", "未知原因"};

// Calls `fn` for every registered id, in the order of registration.
template <typename F>
void forEachReply(F fn)
{
    for (unsigned short id : kBossReplies)
        fn(id);
    for (unsigned short id : kBossReplies)
        fn((unsigned short)(id + kRaidNanManIdOffset));
    for (unsigned short id : kOtherReplies)
        fn(id);
}

// A text field: a u16 byte count and the bytes; a count of 0 is an empty text.
bool readText(SerBuffer* buffer, std::string& text)
{
    // A false from ReadString alone is not an error, since an empty text gives it too;
    // ReadCutShort tells the two apart.
    return buffer->ReadString(text) || !buffer->ReadCutShort();
}

// A u16 count of {text name, u32 damage} rows into new ZR_EventHarm records.
bool readHarmRows(SerBuffer* buffer, CCArray* rows)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned short i = 0; i < count; ++i)
    {
        std::string name;
        unsigned int harm = 0;
        if (!readText(buffer, name) || !buffer->ReadUINT32(&harm))
            return false;
        ZR_EventHarm* row = new ZR_EventHarm();
        row->setName(name.c_str());
        row->setHarm((int)harm);
        rows->addObject(row);
        // The array holds its own reference from addObject, so this gives up the one from new.
        row->release();
    }
    return true;
}

// The dungeon table's columns, then the number of generals that may fight.
const std::vector<const char*>& cbDungeonColumns()
{
    static const std::vector<const char*> columns = [] {
        std::vector<const char*> all(ZR_DungeonData::kTableColumns,
                                     ZR_DungeonData::kTableColumns + ZR_DungeonData::kTableColumnCount);
        all.push_back("canupnum");
        return all;
    }();
    return columns;
}

void fillCBDungeon(ZR_CBDungeonData* d, int column, const std::string& v)
{
    // Indexes below the shared column count belong to the base table; the one index beyond them is
    // "canupnum".
    if (column < ZR_DungeonData::kTableColumnCount)
        d->setTableColumn(column, v);
    else
        d->setCanUpNum((unsigned char)strtol(v.c_str(), nullptr, 10));
    if (column == ZR_DungeonData::kTableColumnCount - 1)
        CCLog("doungeonLevel %s", v.c_str());
}

}  // namespace

ZR_EventManager* ZR_EventManager::s_pInstance = nullptr;

// Creates the manager on first use, which also reads the saved rank files and registers the
// callbacks. The reference from new is held by s_pInstance until destroyInstance gives it up.
ZR_EventManager* ZR_EventManager::getInstence()
{
    if (!s_pInstance)
        s_pInstance = new ZR_EventManager();
    return s_pInstance;
}

void ZR_EventManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_EventManager* data = s_pInstance;
        // Cleared before the release so that s_pInstance never points at a manager being
        // destroyed. A later getInstence() builds a fresh one.
        s_pInstance = nullptr;
        data->release();
    }
}

// The order of the three events is significant, because getBossEvent and getHuaRongEvent find them
// by their position in the list. Each event is still used after its release() because the list
// keeps it alive.
ZR_EventManager::ZR_EventManager()
    : m_pEventList(new CCArray())
    , m_bIsHulaoOnLine(false)
    , m_bIsNanMOnLine(false)
    , m_HRClickIndex(0)
    , m_pCBDungeonList(nullptr)
    , m_CBGetPassReward(0)
    , m_CBTimes(0)
    , m_Is_Buff(0)
    , m_CBDungeonID(0)
    , m_CBBuffGold(0)
    , m_CBRank(0)
{
    m_pEventList->init();
    ZR_EventData* hulao = new ZR_EventData();
    m_pEventList->addObject(hulao);
    hulao->release();
    hulao->setEventID(1);
    hulao->setEventName("虎牢关");
    // Must come after setEventID, because the event id is part of the rank file's name; loading
    // earlier would look for a file under a different id.
    hulao->loadRank();

    ZR_EventData2* huarong = new ZR_EventData2();
    m_pEventList->addObject(huarong);
    huarong->release();
    huarong->setEventName("华容道");

    ZR_EventData* nanman = new ZR_EventData();
    m_pEventList->addObject(nanman);
    nanman->release();
    nanman->setEventID(2);
    nanman->setEventName("战南蛮");
    nanman->loadRank();

    m_pCBDungeonList = new CCArray();
    m_pCBDungeonList->init();
    // A missing stage table is only logged: the list stays empty and getCBDDungeonByID then
    // returns null for every id.
    if (!initCBDungeon())
        CCLog("init CBDungeon fail");

    // Done last, when the lists that the handlers write to already exist.
    SocketClient* client = SocketClient::getInstance();
    forEachReply([this, client](unsigned short id) {
        client->registerResponseObject(id, callfuncND_selector(ZR_EventManager::onServerMsgRecv), this);
    });
}

ZR_EventManager::~ZR_EventManager()
{
    // Unregistering makes sense only while the socket client exists, so the step is skipped once
    // it is gone, for instance during shutdown.
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        forEachReply([this, client](unsigned short id) { client->unregisterResponseObject(id, this); });
    }
    CC_SAFE_RELEASE(m_pEventList);
    if (m_pCBDungeonList)
    {
        m_pCBDungeonList->removeAllObjects();
        m_pCBDungeonList->release();
    }
}

// Returns null for an index past the end and also for the HuaRong entry, which shares the list but
// is of another type, so callers have to check the result.
ZR_EventData* ZR_EventManager::getBossEvent(unsigned int index)
{
    if (index >= m_pEventList->count())
        return nullptr;
    return dynamic_cast<ZR_EventData*>(m_pEventList->objectAtIndex(index));
}

// The cast succeeds because the constructor puts the HuaRong event at this position. The HuaRong
// handlers rely on that and use the result without a check.
ZR_EventData2* ZR_EventManager::getHuaRongEvent()
{
    return dynamic_cast<ZR_EventData2*>(m_pEventList->objectAtIndex(kRaidEventHuaRong));
}

// ---- requests

void ZR_EventManager::cs_hula_open_time()
{
    // The first id is the request and the second is the reply it expects. The reply is handled by
    // sc_boss_open_time.
    SocketRequest::sendEmpty(kBossOpenTimeAsk, kBossOpenTime);
}

void ZR_EventManager::cs_nanm_open_time()
{
    SocketRequest::sendEmpty(kBossOpenTimeAsk + kRaidNanManIdOffset, kBossOpenTime + kRaidNanManIdOffset);
}

// The same id serves as request and reply. It is not in kBossReplies, so the manager registers no
// handler for it and keeps no state from the answer.
void ZR_EventManager::cs_hula_close()
{
    SocketRequest::sendEmpty(kBossClose, kBossClose);
}

void ZR_EventManager::cs_nanm_close()
{
    SocketRequest::sendEmpty(kBossClose + kRaidNanManIdOffset, kBossClose + kRaidNanManIdOffset);
}

void ZR_EventManager::cs_hron_open_time()
{
    SocketRequest::sendEmpty(11360, kHronOpenTime);
}

// The reply repeats the star tier, so sc_hron_rank_list stores the tier from the body rather than
// remembering what was asked here.
void ZR_EventManager::cs_hron_last_rank_list(unsigned char star)
{
    SocketRequest* request = SocketRequest::begin(11311);
    request->getRequestData()->WriteUINT8(star);
    SocketRequest::send(request, kHronLastRank);
}

void ZR_EventManager::cs_hron_cur_rank_list(unsigned char star)
{
    SocketRequest* request = SocketRequest::begin(11313);
    request->getRequestData()->WriteUINT8(star);
    SocketRequest::send(request, kHronCurRank);
}

// A successful reply carries the new morale and bonuses, so nothing is deducted here when the
// request goes out.
void ZR_EventManager::cs_hron_buy(unsigned char buff)
{
    SocketRequest* request = SocketRequest::begin(11321);
    request->getRequestData()->WriteUINT8(buff);
    SocketRequest::send(request, kHronBuy);
}

void ZR_EventManager::cs_hron_succ_reward()
{
    SocketRequest::sendEmpty(11370, kHronSuccReward);
}

void ZR_EventManager::cs_cbpo_info()
{
    SocketRequest::sendEmpty(13403, kCbpoInfo);
}

void ZR_EventManager::cs_cbpo_buybuff()
{
    SocketRequest::sendEmpty(13407, kCbpoBuyBuff);
}

// Reply 13410 is not among the ids registered by this class, so m_CBGetPassReward changes only
// with the next sc_cbpo_info.
void ZR_EventManager::cs_get_pass_reward()
{
    SocketRequest::sendEmpty(13409, 13410);
}

// ---- saved files and tables

void ZR_EventManager::saveEvent()
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pEventList, object)
    {
        // The cast picks out the world bosses; the HuaRong entry has no rank file and is passed
        // over.
        if (ZR_EventData* event = dynamic_cast<ZR_EventData*>(object))
            event->saveRank();
    }
}

// A linear search that returns the first match, or null when the id is unknown or the table was
// not loaded.
ZR_CBDungeonData* ZR_EventManager::getCBDDungeonByID(unsigned short id)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pCBDungeonList, object)
    {
        ZR_CBDungeonData* dungeon = static_cast<ZR_CBDungeonData*>(object);
        if (dungeon->getID() == id)
            return dungeon;
    }
    return nullptr;
}

// False means only that the file could not be read. A file without usable "Dungeon" rows still
// gives true and an empty list.
bool ZR_EventManager::initCBDungeon()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows("xml/changbanpo_dungeon.xml", rows))
        return false;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "Dungeon" || row.attributes.empty())
            continue;
        ZR_CBDungeonData* dungeon = new ZR_CBDungeonData();
        const std::vector<const char*>& columns = cbDungeonColumns();
        row.readColumns(columns.data(), (int)columns.size(),
                        [dungeon](int column, const std::string& value) { fillCBDungeon(dungeon, column, value); });
        // Has to follow readColumns, since it copies the maximum just read from the row. Until the
        // server says otherwise, a stage starts with all its tries left and no score.
        dungeon->setLeftTime(dungeon->getMaxTimes());
        dungeon->setBestScore(0);
        m_pCBDungeonList->addObject(dungeon);
        dungeon->release();
    }
    return true;
}

// ---- dispatch

void ZR_EventManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (dispatchBoss(id, buffer))
        return;
    switch (id)
    {
    case kRaidOnLinePush: sc_raid_online(buffer); break;
    case kHronOpenTime: sc_hron_open_time(buffer); break;
    case kHronWait: sc_hron_info_wait(buffer); break;
    case kHronStop: sc_hron_info_stop(buffer); break;
    case kHronOn: sc_hron_info_on(buffer); break;
    case kHronLastRank: sc_hron_last_rank_list(buffer); break;
    case kHronCurRank: sc_hron_cur_rank_list(buffer); break;
    case kHronBuy: sc_hron_buy(buffer); break;
    case kHronStopped: sc_hron_stop(buffer); break;
    case kHronSuccReward: sc_hron_succ_reward(buffer); break;
    case kCbpoInfo: sc_cbpo_info(buffer); break;
    case kCbpoBuyBuff: sc_cbpo_buybuff(buffer); break;
    default: break;
    }
}

// Returns true when the id belongs to a world boss, even if its handler ignores the body. A NanMan
// id is reduced by the offset so that both bosses share one switch: 11218 + kRaidNanManIdOffset
// becomes base 11218 with the NanMan index.
bool ZR_EventManager::dispatchBoss(unsigned short id, SerBuffer* buffer)
{
    unsigned int index = kRaidEventHulao;
    unsigned short base = id;
    // The NanMan range is tested first; an id in neither range is left to the caller. Both bounds
    // are inclusive, from kBossOpen to kBossOpenTime, so a new boss id outside them would need the
    // bounds widened as well.
    if (id >= kBossOpen + kRaidNanManIdOffset && id <= kBossOpenTime + kRaidNanManIdOffset)
    {
        index = kRaidEventNanMan;
        base = (unsigned short)(id - kRaidNanManIdOffset);
    }
    else if (id < kBossOpen || id > kBossOpenTime)
        return false;
    switch (base)
    {
    case kBossOpenTime: sc_boss_open_time(buffer, index); break;
    case kBossOpen: sc_boss_open(buffer, index); break;
    case kBossInitState: sc_boss_init_state(buffer, index); break;
    case kBossBuff: sc_boss_buff(buffer, index); break;
    case kBossLastWin: sc_boss_last_info_win(buffer, index); break;
    case kBossLastFail: sc_boss_last_info_fail(buffer, index); break;
    case kBossCurInfo: sc_boss_cur_info(buffer, index); break;
    case kBossHpSync: sc_boss_hp_sync(buffer, index); break;
    case kBossBuffSync: sc_boss_buff_sync(buffer, index); break;
    case kBossRankSync: sc_boss_rank_sync(buffer, index); break;
    case kBossReborn: sc_boss_reborn(buffer, index); break;
    case kBossOfflinePlay: sc_boss_offline_play(buffer, index); break;
    // Registered and claimed on purpose without reading anything: the ranking and report shown to
    // the player come from other replies.
    case kBossLastIgnore:
    case kBossCurIgnore:
    case kBossHarmBroadcast:
        break;
    default: return false;
    }
    return true;
}

// ---- world bosses

void ZR_EventManager::sc_boss_open_time(SerBuffer* buffer, unsigned int index)
{
    unsigned int begin = 0;
    if (!buffer->ReadUINT32(&begin))
    {
        // The index is turned back into the real message id so that the log names the reply that
        // arrived, not HuLao's.
        zr_logCutReply(index == kRaidEventHulao ? kBossOpenTime : kBossOpenTime + kRaidNanManIdOffset);
        return;
    }
    if (ZR_EventData* event = getBossEvent(index))
        event->setBeginTime((int)begin);
}

void ZR_EventManager::sc_boss_open(SerBuffer* buffer, unsigned int index)
{
    unsigned char open = 0;
    unsigned int maxHp = 0;
    unsigned short level = 0;
    unsigned char buffed = 0;
    unsigned short buff = 0;
    unsigned char offline = 0;
    unsigned int begin = 0;
    // The chain reads the fields in wire order, 15 bytes in all, and stops at the first failure.
    // Reordering the calls would shift every later field.
    if (!buffer->ReadUINT8(&open) || !buffer->ReadUINT32(&maxHp) || !buffer->ReadUINT16(&level) ||
        !buffer->ReadUINT8(&buffed) || !buffer->ReadUINT16(&buff) || !buffer->ReadUINT8(&offline) ||
        !buffer->ReadUINT32(&begin))
    {
        CCLog("ZR_EventManager: world boss open state cut short");
        return;
    }
    ZR_EventData* event = getBossEvent(index);
    if (!event)
        return;
    event->setIsOpen(open == 1);
    event->setMaxHp((int)maxHp);
    event->setbossLevel(level);
    event->setIsBuffed(buffed == 1);
    event->setBuffNum(buff);
    // Also updates the YuanJun buff, so that value needs no field of its own in the reply.
    event->setIsOfflinePlay(offline == 1);
    event->setBeginTime((int)begin);
}

void ZR_EventManager::sc_boss_init_state(SerBuffer* buffer, unsigned int index)
{
    unsigned int hp = 0;
    unsigned int harm = 0;
    unsigned int rank = 0;
    unsigned int reborn = 0;
    if (!buffer->ReadUINT32(&hp) || !buffer->ReadUINT32(&harm) || !buffer->ReadUINT32(&rank) ||
        !buffer->ReadUINT32(&reborn))
    {
        CCLog("ZR_EventManager: world boss state cut short");
        return;
    }
    ZR_EventData* event = getBossEvent(index);
    if (!event)
        return;
    event->setCurHp((int)hp);
    event->setCurHarm((int)harm);
    // The reply sends the rank as 32 bits but the event stores 16, so only the low half is kept:
    // 70000 would become 4464.
    event->setCurRank((unsigned short)(rank & 0xFFFF));
    event->setRebornTime((int)reborn);
}

void ZR_EventManager::sc_boss_buff(SerBuffer* buffer, unsigned int index)
{
    unsigned char tier = 0;
    unsigned char result = 0;
    // The tier is read only to reach the result byte behind it. The buff's percentage is not part
    // of this reply; sc_boss_buff_sync brings it.
    if (!buffer->ReadUINT8(&tier) || !buffer->ReadUINT8(&result))
        return;
    ZR_EventData* event = getBossEvent(index);
    if (event && result == 1)
        event->setIsBuffed(true);
}

// Body: level, duration, maximum HP, the damage rows, then a counted list of lucky names.
// Everything is gathered in temporary arrays first, so a cut body leaves both the old report and
// its file as they were.
void ZR_EventManager::sc_boss_last_info_win(SerBuffer* buffer, unsigned int index)
{
    unsigned short level = 0;
    unsigned int seconds = 0;
    unsigned int maxHp = 0;
    CCArray* harms = CCArray::create();
    CCArray* lucky = CCArray::create();
    bool ok = buffer->ReadUINT16(&level) && buffer->ReadUINT32(&seconds) && buffer->ReadUINT32(&maxHp) &&
              readHarmRows(buffer, harms);
    unsigned short count = 0;
    // Short-circuiting keeps the count from being read after an earlier failure, and ok in the
    // loop condition stops at the first broken name.
    ok = ok && buffer->ReadUINT16(&count);
    for (unsigned short i = 0; ok && i < count; ++i)
    {
        std::string name;
        ok = readText(buffer, name);
        if (ok)
            lucky->addObject(CCString::create(name));
    }
    if (!ok)
    {
        CCLog("ZR_EventManager: world boss last report cut short");
        return;
    }
    ZR_EventData* event = getBossEvent(index);
    if (!event)
        return;
    ZR_EventLastReport* report = event->getEventLastReport();
    report->setBossLevel((short)level);
    report->setInterValSec((int)seconds);
    report->setBossMaxHp((int)maxHp);
    // The report's own arrays are emptied and refilled instead of being swapped, so pointers
    // obtained from its getters stay valid.
    report->getLuckyRoleList()->removeAllObjects();
    report->getHuaInfoList()->removeAllObjects();
    report->getHuaInfoList()->addObjectsFromArray(harms);
    report->getLuckyRoleList()->addObjectsFromArray(lucky);
    // Written at once, after the lists are filled, so that the file holds the complete new report.
    event->saveRank();
}

// The reply for a fight the boss survived has only a level and a duration. Both lists are cleared
// so that rows from an earlier win don't appear beside the new result, and the report is then
// saved.
void ZR_EventManager::sc_boss_last_info_fail(SerBuffer* buffer, unsigned int index)
{
    unsigned short level = 0;
    unsigned int seconds = 0;
    if (!buffer->ReadUINT16(&level) || !buffer->ReadUINT32(&seconds))
    {
        CCLog("ZR_EventManager: world boss last report cut short");
        return;
    }
    ZR_EventData* event = getBossEvent(index);
    if (!event)
        return;
    ZR_EventLastReport* report = event->getEventLastReport();
    report->setBossLevel((short)level);
    report->setInterValSec((int)seconds);
    report->getLuckyRoleList()->removeAllObjects();
    report->getHuaInfoList()->removeAllObjects();
    event->saveRank();
}

// Each reply replaces the whole running ranking. A count of 0 is valid and empties it.
void ZR_EventManager::sc_boss_cur_info(SerBuffer* buffer, unsigned int index)
{
    CCArray* harms = CCArray::create();
    if (!readHarmRows(buffer, harms))
    {
        CCLog("ZR_EventManager: world boss ranking cut short");
        return;
    }
    ZR_EventData* event = getBossEvent(index);
    if (!event)
        return;
    event->getHarmList()->removeAllObjects();
    event->getHarmList()->addObjectsFromArray(harms);
}

void ZR_EventManager::sc_boss_hp_sync(SerBuffer* buffer, unsigned int index)
{
    unsigned int hp = 0;
    if (!buffer->ReadUINT32(&hp))
        return;
    if (ZR_EventData* event = getBossEvent(index))
        event->setCurHp((int)hp);
}

// Updates only the percentage; whether the buff was bought is tracked separately by sc_boss_buff
// and sc_boss_open.
void ZR_EventManager::sc_boss_buff_sync(SerBuffer* buffer, unsigned int index)
{
    unsigned short buff = 0;
    if (!buffer->ReadUINT16(&buff))
        return;
    if (ZR_EventData* event = getBossEvent(index))
        event->setBuffNum(buff);
}

void ZR_EventManager::sc_boss_rank_sync(SerBuffer* buffer, unsigned int index)
{
    unsigned short rank = 0;
    if (!buffer->ReadUINT16(&rank))
        return;
    if (ZR_EventData* event = getBossEvent(index))
        event->setCurRank(rank);
}

void ZR_EventManager::sc_boss_reborn(SerBuffer* buffer, unsigned int index)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    ZR_EventData* event = getBossEvent(index);
    // A reborn time of 0 means the role may fight now. With any other result the waiting time
    // stays as it was.
    if (event && result == 1)
        event->setRebornTime(0);
}

// A second byte with the new state is read only when the result is 1. Results 2 to 5 show a text
// from kOfflineFailTexts, and other values are ignored.
void ZR_EventManager::sc_boss_offline_play(SerBuffer* buffer, unsigned int index)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    if (result == 1)
    {
        // Closes the open messages before the state is read, so they go away even when that byte
        // is missing.
        ZR_Message::removeALLMessage();
        unsigned char state = 0;
        if (!buffer->ReadUINT8(&state))
        {
            CCLog("ZR_EventManager: offline play state cut short");
            return;
        }
        if (ZR_EventData* event = getBossEvent(index))
            event->setIsOfflinePlay(state == 1);
    }
    else if (result >= 2 && result <= 5)
        ZR_Message::sharedZR_Message()->showMessage("失败", kOfflineFailTexts[result - 2], "确定");
}

// These handlers bind the shared sc_boss_* code to one position in the event list. The ignore and
// harm_broadcast ones leave the buffer unread.
void ZR_EventManager::sc_hula_open_time(SerBuffer* buffer) { sc_boss_open_time(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_open_time(SerBuffer* buffer) { sc_boss_open_time(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_open(SerBuffer* buffer) { sc_boss_open(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_open(SerBuffer* buffer) { sc_boss_open(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_init_state(SerBuffer* buffer) { sc_boss_init_state(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_init_state(SerBuffer* buffer) { sc_boss_init_state(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_buff(SerBuffer* buffer) { sc_boss_buff(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_buff(SerBuffer* buffer) { sc_boss_buff(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_last_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_nanm_last_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_hula_last_info_win(SerBuffer* buffer) { sc_boss_last_info_win(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_last_info_win(SerBuffer* buffer) { sc_boss_last_info_win(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_last_info_fail(SerBuffer* buffer) { sc_boss_last_info_fail(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_last_info_fail(SerBuffer* buffer) { sc_boss_last_info_fail(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_cur_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_nanm_cur_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_hula_cur_info(SerBuffer* buffer) { sc_boss_cur_info(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_cur_info(SerBuffer* buffer) { sc_boss_cur_info(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_hp_sync(SerBuffer* buffer) { sc_boss_hp_sync(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_hp_sync(SerBuffer* buffer) { sc_boss_hp_sync(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_harm_broadcast(SerBuffer*) {}
void ZR_EventManager::sc_nanm_harm_broadcast(SerBuffer*) {}
void ZR_EventManager::sc_hula_buff_sync(SerBuffer* buffer) { sc_boss_buff_sync(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_buff_sync(SerBuffer* buffer) { sc_boss_buff_sync(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_rank_sync(SerBuffer* buffer) { sc_boss_rank_sync(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_rank_sync(SerBuffer* buffer) { sc_boss_rank_sync(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_reborn(SerBuffer* buffer) { sc_boss_reborn(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_reborn(SerBuffer* buffer) { sc_boss_reborn(buffer, kRaidEventNanMan); }
void ZR_EventManager::sc_hula_offline_play(SerBuffer* buffer) { sc_boss_offline_play(buffer, kRaidEventHulao); }
void ZR_EventManager::sc_nanm_offline_play(SerBuffer* buffer) { sc_boss_offline_play(buffer, kRaidEventNanMan); }

void ZR_EventManager::sc_raid_online(SerBuffer* buffer)
{
    unsigned char boss = 0;
    unsigned char running = 0;
    if (!buffer || !buffer->ReadUINT8(&boss))
        return;
    // Pushes for other raids are dropped before their second byte is read, so they neither change
    // a flag nor cause a log entry.
    if (boss != kRaidOnLineHulao && boss != kRaidOnLineNanM)
        return;
    if (!buffer->ReadUINT8(&running))
    {
        CCLog("ZR_EventManager: raid on-line push %d without its state", (int)boss);
        return;
    }
    if (boss == kRaidOnLineHulao)
        m_bIsHulaoOnLine = running == 1;
    else
        m_bIsNanMOnLine = running == 1;
}

// ---- HuaRong

void ZR_EventManager::sc_hron_open_time(SerBuffer* buffer)
{
    unsigned int begin = 0;
    unsigned char star = 0;
    if (!buffer->ReadUINT32(&begin) || !buffer->ReadUINT8(&star))
    {
        zr_logCutReply(kHronOpenTime);
        return;
    }
    ZR_EventData2* huarong = getHuaRongEvent();
    huarong->setBeginTime((int)begin);
    huarong->setStar(star);
}

void ZR_EventManager::sc_hron_info_wait(SerBuffer* buffer)
{
    unsigned char tries = 0;
    unsigned short best = 0;
    unsigned char star = 0;
    if (!buffer->ReadUINT8(&tries) || !buffer->ReadUINT16(&best) || !buffer->ReadUINT8(&star))
    {
        zr_logCutReply(kHronWait);
        return;
    }
    ZR_EventData2* huarong = getHuaRongEvent();
    huarong->setChallengeTimes(tries);
    huarong->setBestScore((short)best);
    huarong->setStar(star);
    // This reply means the trial is open, which the event expresses as an opening time of 0.
    // Without the reset, a time left by sc_hron_info_stop would keep it looking closed.
    huarong->setBeginTime(0);
}

void ZR_EventManager::sc_hron_info_stop(SerBuffer* buffer)
{
    unsigned int begin = 0;
    if (!buffer->ReadUINT32(&begin))
    {
        zr_logCutReply(kHronStop);
        return;
    }
    // Only the opening time changes; the score, star and tries from earlier replies are kept.
    getHuaRongEvent()->setBeginTime((int)begin);
}

// A snapshot of the run in progress: 20 bytes holding the stage, bonuses, morale, three offered
// stage ids, the waiting reward, tries and last result. All the fields are replaced together, so
// the offered stages always match the stage number they came with.
void ZR_EventManager::sc_hron_info_on(SerBuffer* buffer)
{
    unsigned short stage = 0;
    unsigned short attack = 0;
    unsigned short hp = 0;
    unsigned int morale = 0;
    unsigned short offered[3] = {0, 0, 0};
    unsigned short reward = 0;
    unsigned char tries = 0;
    unsigned char result = 0;
    bool ok = buffer->ReadUINT16(&stage) && buffer->ReadUINT16(&attack) && buffer->ReadUINT16(&hp) &&
              buffer->ReadUINT32(&morale) && buffer->ReadUINT16(&offered[0]) && buffer->ReadUINT16(&offered[1]) &&
              buffer->ReadUINT16(&offered[2]) && buffer->ReadUINT16(&reward) && buffer->ReadUINT8(&tries) &&
              buffer->ReadUINT8(&result);
    if (!ok)
    {
        zr_logCutReply(kHronOn);
        return;
    }
    ZR_EventData2* huarong = getHuaRongEvent();
    huarong->setCurDungeonNum(stage);
    huarong->setAttackAdd(attack);
    huarong->setHpAdd(hp);
    huarong->setMorale(morale);
    huarong->setDungeonID1(offered[0]);
    huarong->setDungeonID2(offered[1]);
    huarong->setDungeonID3(offered[2]);
    huarong->setIsHaveSyccReward(reward);
    huarong->setChallengeTimes(tries);
    huarong->setLastFightResult(result);
}

// Today's and yesterday's rankings have the same layout and differ only in the target array, the
// tier field and the id that is logged.
void ZR_EventManager::sc_hron_rank_list(SerBuffer* buffer, bool today)
{
    unsigned char star = 0;
    unsigned short count = 0;
    CCArray* rows = CCArray::create();
    bool ok = buffer->ReadUINT8(&star) && buffer->ReadUINT16(&count);
    for (unsigned short i = 0; ok && i < count; ++i)
    {
        std::string name;
        unsigned short score = 0;
        unsigned int roleId = 0;
        ok = readText(buffer, name) && buffer->ReadUINT16(&score) && buffer->ReadUINT32(&roleId);
        if (!ok)
            break;
        ZR_EventRole* row = new ZR_EventRole();
        row->setUserName(name.c_str());
        row->setSore(score);
        row->setRoleID((int)roleId);
        rows->addObject(row);
        row->release();
    }
    if (!ok)
    {
        zr_logCutReply(today ? kHronCurRank : kHronLastRank);
        return;
    }
    ZR_EventData2* huarong = getHuaRongEvent();
    CCArray* list = today ? huarong->getRankList() : huarong->getLastRankList();
    // The tier is stored together with its rows, and only after the whole body was read, so the
    // star and the list describe the same ranking.
    if (today)
        huarong->setCurStar(star);
    else
        huarong->setLastStar(star);
    list->removeAllObjects();
    list->addObjectsFromArray(rows);
}

void ZR_EventManager::sc_hron_last_rank_list(SerBuffer* buffer)
{
    sc_hron_rank_list(buffer, false);
}

void ZR_EventManager::sc_hron_cur_rank_list(SerBuffer* buffer)
{
    sc_hron_rank_list(buffer, true);
}

// On result 1 the reply goes on with the values after the purchase. Results 2 to 5 pick a text
// from kHronBuyFailTexts, so 2 shows the first one.
void ZR_EventManager::sc_hron_buy(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    if (result == 1)
    {
        ZR_Message::removeALLMessage();
        unsigned char unused = 0;
        unsigned int morale = 0;
        unsigned short attack = 0;
        unsigned short hp = 0;
        // The first byte is read only to step over it to the morale.
        if (!buffer->ReadUINT8(&unused) || !buffer->ReadUINT32(&morale) || !buffer->ReadUINT16(&attack) ||
            !buffer->ReadUINT16(&hp))
        {
            zr_logCutReply(kHronBuy);
            return;
        }
        ZR_EventData2* huarong = getHuaRongEvent();
        // The server sends totals, so they overwrite the stored values instead of being added to
        // them.
        huarong->setMorale(morale);
        huarong->setAttackAdd(attack);
        huarong->setHpAdd(hp);
    }
    else if (result >= 2 && result <= 5)
        ZR_Message::sharedZR_Message()->showMessage("购买失败", kHronBuyFailTexts[result - 2], "确定");
}

void ZR_EventManager::sc_hron_stop(SerBuffer* buffer)
{
    unsigned short best = 0;
    unsigned short rank = 0;
    if (!buffer->ReadUINT16(&best) || !buffer->ReadUINT16(&rank))
    {
        zr_logCutReply(kHronStopped);
        return;
    }
    ZR_EventData2* huarong = getHuaRongEvent();
    huarong->setBestScore((short)best);
    huarong->setRank((short)rank);
}

void ZR_EventManager::sc_hron_succ_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    // Here 0 is the value that clears the waiting reward, unlike the handlers above that test for
    // 1.
    if (result == 0)
        getHuaRongEvent()->setIsHaveSyccReward(0);
}

// ---- Changban

void ZR_EventManager::sc_cbpo_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    // The remaining fields are read only after a result of 1; otherwise the previous Changban
    // state is kept without a log entry.
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    unsigned char times = 0;
    unsigned char buff = 0;
    unsigned char passReward = 0;
    unsigned short dungeon = 0;
    unsigned short gold = 0;
    unsigned char rank = 0;
    // Eight bytes follow the result. They go into locals first because the members are separate
    // fields and should change together or not at all.
    if (!buffer->ReadUINT8(&times) || !buffer->ReadUINT8(&buff) || !buffer->ReadUINT8(&passReward) ||
        !buffer->ReadUINT16(&dungeon) || !buffer->ReadUINT16(&gold) || !buffer->ReadUINT8(&rank))
    {
        zr_logCutReply(kCbpoInfo);
        return;
    }
    m_CBTimes = times;
    m_Is_Buff = buff;
    m_CBGetPassReward = passReward;
    m_CBDungeonID = dungeon;
    m_CBBuffGold = gold;
    m_CBRank = rank;
}

void ZR_EventManager::sc_cbpo_buybuff(SerBuffer* buffer)
{
    unsigned char result = 0;
    // Sets the flag locally, so the purchase shows without another cs_cbpo_info request.
    if (buffer->ReadUINT8(&result) && result == 1)
        m_Is_Buff = 1;
}
