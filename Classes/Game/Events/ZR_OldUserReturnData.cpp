/*
 * Keeps the returning-player event's state and exchanges it with the server. The constructor
 * registers for the replies, onServerMsgRecv picks the decoder, and the decoders store the values
 * that the getters, IsOpen and IsCanGetMore read. Only a completely read 14002 replaces the day
 * rows and claimed ids; 14006 and 14007 change a few fields and then make a follow-up call for the
 * data that depends on them.
 */
#include "ZR_OldUserReturnData.h"

#include "Game/Shop/ZR_ShopManager.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "support/CCNotificationCenter.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kInfoReply = 14002;
const unsigned short kClaimReply = 14005;
const unsigned short kInfoUpdate = 14006;
const unsigned short kDayChange = 14007;
// Registering and unregistering both walk this list; a new reply needs an entry here and a case in
// onServerMsgRecv.
const unsigned short kReplies[] = {kInfoReply, kClaimReply, kInfoUpdate, kDayChange};
const char* const kFirstInfoMessage = "iback_msg_main";
// Rows and claimed ids kept from one reply; larger counts are read no further.
const unsigned short kMaxRows = 64;

}  // namespace

ZR_OldUserReturnData* ZR_OldUserReturnData::s_pInstance = nullptr;

ZR_OldUserReturnData* ZR_OldUserReturnData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_OldUserReturnData();
    return s_pInstance;
}

void ZR_OldUserReturnData::destroyInstance()
{
    if (s_pInstance)
    {
        // The static pointer is cleared before the release, so a getInstance call made during
        // destruction cannot return the dying object.
        ZR_OldUserReturnData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_OldUserReturnData::ZR_OldUserReturnData()
    : m_BackVipLevel(0)
    , m_StopTime(0)
    , m_EndTime(0)
    , m_DungeonMulti(0)
    , m_GerCutoff(0)
    , m_BackDayCnt(0)
    , m_IsIback(0)
    , m_PayAmount(0)
    , m_bFirstInfo(true)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_OldUserReturnData::onServerMsgRecv), this);
}

ZR_OldUserReturnData::~ZR_OldUserReturnData()
{
    // At shutdown the client may already be gone, and then there is nothing to unregister from.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

bool ZR_OldUserReturnData::cs_iback_info()
{
    SocketRequest::sendEmpty(14001, kInfoReply);
    return true;
}

bool ZR_OldUserReturnData::cs_iback_get_reward(unsigned char id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14004);
    data->WriteUINT8(id);
    data->WriteEnd();
    request->setTag(kClaimReply);
    SocketClient::getInstance()->Send(request);
    // Gives up the reference that came from new; the request must not be touched here afterwards.
    request->release();
    return true;
}

bool ZR_OldUserReturnData::IsOpen()
{
    // An end time of 0, the value before any info arrives, counts as closed, and so does the end
    // second itself.
    return m_EndTime > 0 && (int)SocketClient::getInstance()->getServerTime() < m_EndTime;
}

bool ZR_OldUserReturnData::IsCanGetMore()
{
    // Compares counts, not ids: five rows reached with three claimed give true, five with five
    // give false.
    return (unsigned int)m_BackDayCnt > m_claimed.size();
}

// The pointer leads into m_rewards, so it must not be kept past the next 14002, which replaces the
// rows.
const ZR_OldUserReturnRewardData* ZR_OldUserReturnData::GetRewardData(unsigned char id)
{
    for (const ZR_OldUserReturnRewardData& row : m_rewards)
        if (row.m_id == id)
            return &row;
    return nullptr;
}

void ZR_OldUserReturnData::sc_iback_info(SerBuffer* b)
{
    unsigned char iback = 0;
    if (!b->ReadUINT8(&iback))
        return zr_logCutReply(kInfoReply);
    // Any value but 1 clears only the flag; times, rows and claimed ids keep their last values.
    if (iback != 1)
    {
        setIsIback(0);
        return;
    }
    // Everything is read before anything is kept: a reply cut short changes nothing.
    unsigned char vip = 0, multi = 0, cutoff = 0, days = 0;
    unsigned int stop = 0, end = 0, pay = 0;
    unsigned short n = 0, m = 0;
    if (!b->ReadUINT8(&vip) || !b->ReadUINT32(&stop) || !b->ReadUINT32(&end) || !b->ReadUINT8(&multi) ||
        !b->ReadUINT8(&cutoff) || !b->ReadUINT8(&days) || !b->ReadUINT32(&pay) || !b->ReadUINT16(&n))
        return zr_logCutReply(kInfoReply);
    std::vector<ZR_OldUserReturnRewardData> rows;
    for (unsigned short i = 0; i < n; ++i)
    {
        ZR_OldUserReturnRewardData row;
        if (!b->ReadUINT8(&row.m_id) || !row.m_reward.reset(b))
            return zr_logCutReply(kInfoReply);
        // Rows beyond the limit are still read but dropped, because the claimed ids follow them in
        // the buffer. With n = 70, 64 rows are kept and 6 discarded.
        if (rows.size() < kMaxRows)
            rows.push_back(row);
    }
    std::vector<unsigned char> claimed;
    if (!b->ReadUINT16(&m))
        return zr_logCutReply(kInfoReply);
    for (unsigned short i = 0; i < m; ++i)
    {
        unsigned char id = 0;
        if (!b->ReadUINT8(&id))
            return zr_logCutReply(kInfoReply);
        if (claimed.size() < kMaxRows)
            claimed.push_back(id);
    }
    setIsIback(1);
    setBackVipLevel(vip);
    setStopTime((int)stop);
    setEndTime((int)end);
    setDungeonMulti(multi);
    setGerCutoff(cutoff);
    setBackDayCnt(days);
    setPayAmount((int)pay);
    m_rewards.swap(rows);
    m_claimed.swap(claimed);
}

// Leaves m_claimed as it is; that list changes only when sc_iback_info takes in a new one.
void ZR_OldUserReturnData::sc_iback_get_reward(SerBuffer* b)
{
    // The page acts on the result.
    unsigned char result = 0;
    b->ReadUINT8(&result);
}

void ZR_OldUserReturnData::sc_iback_info_update(SerBuffer* b)
{
    unsigned char vip = 0;
    unsigned int pay = 0;
    if (!b->ReadUINT8(&vip) || !b->ReadUINT32(&pay))
        return zr_logCutReply(kInfoUpdate);
    setBackVipLevel(vip);
    setPayAmount((int)pay);
    // The box offers' prices follow the returning-player state.
    ZR_ShopManager::getInstance()->cs_box_shop_info();
}

void ZR_OldUserReturnData::sc_iback_zero_clock_update(SerBuffer* b)
{
    unsigned char iback = 0, days = 0;
    if (!b->ReadUINT8(&iback) || !b->ReadUINT8(&days))
        return zr_logCutReply(kDayChange);
    // Flag and day count take effect at once; the request below then asks for the rows and claimed
    // ids that go with the new day.
    setIsIback(iback);
    setBackDayCnt(days);
    cs_iback_info();
}

void ZR_OldUserReturnData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kInfoReply:
        sc_iback_info(buffer);
        // Posted once per instance, after the decoder has run so that listeners see what it
        // stored. The flag falls before the post, so a listener that leads back here cannot set
        // off a second one.
        if (m_bFirstInfo)
        {
            m_bFirstInfo = false;
            CCNotificationCenter::sharedNotificationCenter()->postNotification(kFirstInfoMessage);
        }
        break;
    case kClaimReply: sc_iback_get_reward(buffer); break;
    case kInfoUpdate: sc_iback_info_update(buffer); break;
    case kDayChange: sc_iback_zero_clock_update(buffer); break;
    default: break;
    }
}
