/*
 * Keeps the online reward's state for the whole game and exchanges its messages with the server.
 * cs_onlineRwd_info asks for the state, and the 14102 reply is decoded into a pending flag, a
 * deadline on the server clock, a reward id and a bundle. The claim sends back the stored id, so
 * an info reply has to come first. Displays read the remaining time through secondsLeft, which
 * compares the deadline with the current server time.
 */
#include "ZR_OnlineRewardData.h"

#include <string>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "support/CCNotificationCenter.h"

USING_NS_CC;
USING_NS_CC_EXT;

const char* const kOnlineRewardMessage = "onlineRwd_msg_main";

namespace {

const unsigned short kInfoRequest = 14101;
const unsigned short kInfoReply = 14102;
const unsigned short kDrawRequest = 14103;
const unsigned short kDrawReply = 14104;
// The constructor and destructor both walk this list, so a reply id added here is registered and
// unregistered together.
const unsigned short kReplies[] = {kInfoReply, kDrawReply};

}  // namespace

ZR_OnlineRewardData* ZR_OnlineRewardData::s_pInstance = nullptr;

ZR_OnlineRewardData* ZR_OnlineRewardData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_OnlineRewardData();
    return s_pInstance;
}

void ZR_OnlineRewardData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_OnlineRewardData* data = s_pInstance;
        // Cleared before the release, so the static never points at an object being destroyed.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_OnlineRewardData::ZR_OnlineRewardData()
    : m_nRewardID(0)
    , m_bFirstNotice(true)
    , m_HasReward(false)
    , m_TimeLeft(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_OnlineRewardData::onServerMsgRecv), this);
}

ZR_OnlineRewardData::~ZR_OnlineRewardData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_reward.cleanUp();
}

long long ZR_OnlineRewardData::secondsLeft()
{
    // Both sides are widened before subtracting, so the difference cannot overflow an int.
    return (long long)m_TimeLeft - (long long)SocketClient::getInstance()->getServerTime();
}

std::string ZR_OnlineRewardData::countdownText(long long seconds)
{
    if (seconds < 0)
        seconds = 0;
    // 3725 seconds give "01:02:05"; 360000 give "100:00:00", since two digits are only the minimum
    // width.
    return ZR_Format::fill("%02d:%02d:%02d",
                           {seconds / 3600, (seconds % 3600) / 60, (seconds % 3600) % 60});
}

bool ZR_OnlineRewardData::cs_onlineRwd_info()
{
    SocketRequest::sendEmpty(kInfoRequest, kInfoReply);
    return true;
}

bool ZR_OnlineRewardData::cs_onlineRwd_draw()
{
    if (SocketRequest* request = SocketRequest::begin(kDrawRequest))
    {
        request->getRequestData()->WriteUINT16(m_nRewardID);
        SocketRequest::send(request, kDrawReply);
    }
    // True is returned even when no request could be begun, so it does not tell the caller that
    // the claim was sent.
    return true;
}

void ZR_OnlineRewardData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kInfoReply)
    {
        // Decoded before the notification goes out, so observers already read the new values.
        sc_onlineRwd_info(buffer);
        if (m_bFirstNotice)
        {
            m_bFirstNotice = false;
            CCNotificationCenter::sharedNotificationCenter()->postNotification(kOnlineRewardMessage);
        }
    }
    else if (id == kDrawReply)
        sc_onlineRwd_draw(buffer);
}

void ZR_OnlineRewardData::sc_onlineRwd_info(SerBuffer* buffer)
{
    unsigned char pending = 0;
    buffer->ReadUINT8(&pending);
    // Any value but 1 means nothing is pending. The deadline, id and bundle keep their earlier
    // values, so m_HasReward has to be checked before they are used.
    if (pending != 1)
    {
        m_HasReward = false;
        return;
    }
    m_HasReward = true;
    unsigned int seconds = 0;
    if (!buffer->ReadUINT32(&seconds))
    {
        zr_logCutReply(kInfoReply);
        return;
    }
    const long long deadline = (long long)SocketClient::getInstance()->getServerTime() + seconds;
    // The reply gives a duration, stored as an absolute time: server time 1000 plus 600 seconds
    // gives 1600. The sum is made in 64 bits and capped at the largest int, so a huge duration
    // cannot wrap to a negative deadline.
    m_TimeLeft = deadline > 0x7FFFFFFF ? 0x7FFFFFFF : (int)deadline;
    // The reads must follow the order of the message: flag, seconds, id, bundle. A reply cut short
    // is logged, and the fields read before the cut stay stored.
    if (!buffer->ReadUINT16(&m_nRewardID))
    {
        zr_logCutReply(kInfoReply);
        return;
    }
    if (!m_reward.reset(buffer))
        zr_logCutReply(kInfoReply);
}

void ZR_OnlineRewardData::sc_onlineRwd_draw(SerBuffer* buffer)
{
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
}
