/*
 * Keeps the client's copy of the prayer event and talks to the server about it. The cs_ methods
 * send requests without arguments; the answers come back through onServerMsgRecv(), which picks
 * the sc_ method by reply id, and that method reads the body into the singleton. Windows take the
 * state from the getters, so they must be ready for old or empty data until a reply is in. Rewards
 * from prays collect in a queue that showRewardFromArray() empties one by one.
 */
#include "ZR_LimitTimeGodData.h"

#include <climits>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers and the destructor unregisters exactly these ids. A reply added here
// also needs a case in onServerMsgRecv(), or it's dropped there.
const unsigned short kReplies[] = {14402, 14404, 14406, 14408, 14412, 14414};

// Builds a body of one zero byte and the request id between WriteBegin() and WriteEnd(). The tag
// is the id of the reply that answers it. The release() gives up the reference from new.
void sendRequest(unsigned short id, unsigned short tag)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteEnd();
    request->setTag(tag);
    SocketClient::getInstance()->Send(request);
    request->release();
}

int serverTime()
{
    return (int)SocketClient::getInstance()->getServerTime();
}

// Read a u8, u16 or u32 into an int field; false (field unchanged) when the buffer ends.
bool readU8(SerBuffer* buffer, int& field)
{
    unsigned char value = 0;
    if (!buffer->ReadUINT8(&value))
        return false;
    field = value;
    return true;
}

bool readU16(SerBuffer* buffer, int& field)
{
    unsigned short value = 0;
    if (!buffer->ReadUINT16(&value))
        return false;
    field = value;
    return true;
}

bool readU32(SerBuffer* buffer, int& field)
{
    unsigned int value = 0;
    if (!buffer->ReadUINT32(&value))
        return false;
    // Values above INT_MAX turn negative in the int field: 0xFFFFFFFF becomes -1.
    field = (int)value;
    return true;
}

// The currency item of reward kinds 1 to 5.
const unsigned short kCurrencyItems[] = {21100, 21101, 21102, 21103, 21104};

}  // namespace

ZR_LimitTimeGodData* ZR_LimitTimeGodData::s_pInstance = nullptr;

ZR_LimitTimeGodData* ZR_LimitTimeGodData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_LimitTimeGodData();
    return s_pInstance;
}

void ZR_LimitTimeGodData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_LimitTimeGodData* data = s_pInstance;
        // Cleared before the release, so that getInstance() can't hand out the object while its
        // destructor runs.
        s_pInstance = nullptr;
        data->release();
    }
}

// With zero times the event counts as inactive and stopped until the first 14402 reply: a server
// time of 1000 is already past an end of 0.
ZR_LimitTimeGodData::ZR_LimitTimeGodData()
    : m_StartTime(0)
    , m_StopTime(0)
    , m_EndTime(0)
    , m_PrayedTimes(0)
    , m_OneTimeCost(0)
    , m_FreeTimes(0)
    , m_PayGold(0)
    , m_TotalPrayTimes(0)
    , m_Rank(0)
    , m_ShowID(0)
    , m_ShowType(0)
    , m_Deduct(0)
    , m_NeedLevel(0)
    , m_NeedVip(0)
    , m_IsGetReward(0)
    , m_GoldPrayTimes(0)
    , m_pRewardArray(CCArray::create())
{
    // CCArray::create() returns an autoreleased array; without this reference it would be gone
    // once the pool drains.
    m_pRewardArray->retain();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LimitTimeGodData::onServerMsgRecv), this);
}

ZR_LimitTimeGodData::~ZR_LimitTimeGodData()
{
    m_pRewardArray->release();
    // getInstance() would make a new client if the old one is gone, so the ids are unregistered
    // only while it lives.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_LimitTimeGodData::cs_pray_info() { sendRequest(14401, 14402); }
void ZR_LimitTimeGodData::cs_pray_one() { sendRequest(14403, 14404); }
void ZR_LimitTimeGodData::cs_pray_ten() { sendRequest(14405, 14406); }
void ZR_LimitTimeGodData::cs_pray_show_rank() { sendRequest(14407, 14408); }
void ZR_LimitTimeGodData::cs_pray_rank_list() { sendRequest(14411, 14412); }
void ZR_LimitTimeGodData::cs_pray_get_reward() { sendRequest(14413, 14414); }

// Differs from IsStoped() between stop and end: with start 100, stop 150 and end 200, a server
// time of 160 can still be active although praying is stopped; at 200 the event is no longer
// active.
bool ZR_LimitTimeGodData::getIsActive() const
{
    const int now = serverTime();
    if (now < m_StartTime || now >= m_EndTime)
        return false;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if ((int)role->getVipLevel() < m_NeedVip)
        return false;
    return (int)role->getLevel() >= m_NeedLevel;
}

bool ZR_LimitTimeGodData::IsStoped() const
{
    const int now = serverTime();
    return now < m_StartTime || now >= m_StopTime;
}

void ZR_LimitTimeGodData::setIsActive(bool active)
{
    if (active)
    {
        // The int limits open both time checks. A later 14402 reply overwrites these values.
        m_StartTime = INT_MIN;
        m_StopTime = INT_MAX;
        m_EndTime = INT_MAX;
        m_NeedLevel = 0;
        m_NeedVip = 0;
    }
    else
    {
        // Enough on its own: any time is at or past INT_MIN, so getIsActive() fails its first
        // check.
        m_EndTime = INT_MIN;
    }
}

RewardTempleteValue* ZR_LimitTimeGodData::showRewardFromArray()
{
    if (m_pRewardArray->count() == 0)
        return nullptr;
    RewardTempleteValue* first = static_cast<RewardTempleteValue*>(m_pRewardArray->objectAtIndex(0));
    // The array holds a reference that removal gives up; without the extra one the reward could be
    // destroyed before the caller gets it.
    first->retain();
    first->autorelease();
    m_pRewardArray->removeObjectAtIndex(0);
    return first;
}

void ZR_LimitTimeGodData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 14402: sc_pray_info(buffer); break;
    case 14404: sc_pray_one(buffer); break;
    case 14406: sc_pray_ten(buffer); break;
    case 14408: sc_pray_show_rank(buffer); break;
    case 14412: sc_pray_rank_list(buffer); break;
    case 14414: sc_pray_get_reward(buffer); break;
    default: break;
    }
}

void ZR_LimitTimeGodData::sc_pray_info(SerBuffer* buffer)
{
    int stepCount = 0;
    // The reads follow the order of the fields in the reply and stop at the first that fails. A
    // cut reply leaves earlier fields new, and later ones and the discount steps as they were.
    if (!readU32(buffer, m_StartTime) || !readU32(buffer, m_StopTime) ||
        !readU32(buffer, m_EndTime) || !readU32(buffer, m_PrayedTimes) ||
        !readU16(buffer, m_OneTimeCost) || !readU16(buffer, m_FreeTimes) ||
        !readU32(buffer, m_PayGold) || !readU32(buffer, m_TotalPrayTimes) ||
        !readU32(buffer, m_Rank) || !readU16(buffer, m_ShowID) ||
        !readU8(buffer, m_ShowType) || !readU8(buffer, m_Deduct) ||
        !readU16(buffer, m_NeedLevel) || !readU8(buffer, m_NeedVip) ||
        !readU8(buffer, m_IsGetReward) || !readU16(buffer, stepCount))
        return zr_logCutReply(14402);
    m_discounts.clear();
    for (int i = 0; i < stepCount; ++i)
    {
        p_discount step;
        if (!step.readFromBuff(buffer))
            return zr_logCutReply(14402);
        m_discounts.push_back(step);
    }
    // Comes after the steps in the reply, so it can't be read with the fields above.
    if (!readU32(buffer, m_GoldPrayTimes))
        zr_logCutReply(14402);
}

void ZR_LimitTimeGodData::sc_pray_one(SerBuffer* buffer)
{
    helper_pray_one_ten(false, buffer);
}

void ZR_LimitTimeGodData::sc_pray_ten(SerBuffer* buffer)
{
    helper_pray_one_ten(true, buffer);
}

void ZR_LimitTimeGodData::helper_pray_one_ten(bool isTen, SerBuffer* buffer)
{
    const unsigned short id = isTen ? 14406 : 14404;
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(id);
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    switch (result)
    {
    // Only result 1 goes on to the rewards; the other results show a message and leave the queue
    // alone.
    case 1: break;
    case 2:
        ZR_Message::removeALLMessage();
        dialogs->showMessage("不在活动时间内!");
        return;
    case 3:
        ZR_Message::removeALLMessage();
        dialogs->showMessage("元宝不足", "主公您的元宝不足，需要马上去充值么？", "充值", "取消", ZR_RoleData::getInstance(),
                             menu_selector(ZR_RoleData::goCharge), nullptr);
        return;
    default:
        ZR_Message::removeALLMessage();
        dialogs->showMessage("开启失败!");
        return;
    }

    unsigned char unused = 0;
    unsigned short count = 0;
    // The ten-pray reply has one more byte ahead of the count; it's read only to get past it.
    if ((isTen && !buffer->ReadUINT8(&unused)) || !buffer->ReadUINT16(&count))
        return zr_logCutReply(id);
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char kind = 0;
        unsigned int value = 0;
        if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
            return zr_logCutReply(id);
        unsigned char type = kRewardTypeItem;
        unsigned short valueID = 0;
        unsigned int number = value;
        if (kind >= 1 && kind <= 5)
        {
            // These kinds carry a plain amount: kind 3 with value 500 queues 500 of item 21102.
            valueID = kCurrencyItems[kind - 1];
        }
        else if (kind == 6 || kind == 7)
        {
            type = kind == 6 ? kRewardTypeItem : kRewardTypeGeneral;
            // Id and number share the value, with the id in the upper 16 bits: 0x00050002 is id 5,
            // number 2.
            valueID = (unsigned short)(value >> 16);
            number = value & 0xFFFFu;
        }
        else
        {
            return;
        }
        m_pRewardArray->addObject(RewardTempleteValue::create(type, valueID, number));
    }
}

void ZR_LimitTimeGodData::sc_pray_show_rank(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return zr_logCutReply(14408);
    m_rankShows.clear();
    for (unsigned int i = 0; i < count; ++i)
    {
        p_pray_rank_show line;
        // An unsuccessful ReadString() alone doesn't reject the line; it counts as cut only if
        // ReadCutShort() confirms it.
        if (!readU8(buffer, line.rank) || !readU32(buffer, line.mark) ||
            (!buffer->ReadString(line.roleName) && buffer->ReadCutShort()))
            return zr_logCutReply(14408);
        m_rankShows.push_back(line);
    }
}

void ZR_LimitTimeGodData::sc_pray_rank_list(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return zr_logCutReply(14412);
    // Elements taken earlier from GetRankerArray() become invalid here, while the vector itself
    // stays the same object.
    m_rankers.clear();
    for (unsigned int i = 0; i < count; ++i)
    {
        p_pray_ranker row;
        if (!readU8(buffer, row.flag) || !readU32(buffer, row.rank) ||
            !readU32(buffer, row.mark) ||
            (!buffer->ReadString(row.roleName) && buffer->ReadCutShort()) || !row.reward.reset(buffer))
            return zr_logCutReply(14412);
        m_rankers.push_back(row);
    }
}

void ZR_LimitTimeGodData::sc_pray_get_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(14414);
    switch (result)
    {
    case 1: break;
    case 2: ZR_Message::sharedZR_Message()->showMessage("领奖时间未到, 不能领奖"); break;
    case 3: ZR_Message::sharedZR_Message()->showMessage("没有奖励可以领取"); break;
    default: ZR_Message::sharedZR_Message()->showMessage("已经领过奖励了"); break;
    }
}
