#include "ZR_OnlineRewardData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {14102};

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
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_OnlineRewardData::ZR_OnlineRewardData()
    : m_HasReward(false)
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
}

void ZR_OnlineRewardData::cs_onlineRwd_info()
{
    SocketRequest::sendEmpty(14101, 14102);
}

void ZR_OnlineRewardData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
