#include "ZR_OldUserReturnData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {14002};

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
        ZR_OldUserReturnData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_OldUserReturnData::ZR_OldUserReturnData()
    : m_IsIback(0)
    , m_StopTime(0)
    , m_CanGetMore(false)
    , m_Open(false)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_OldUserReturnData::onServerMsgRecv), this);
}

ZR_OldUserReturnData::~ZR_OldUserReturnData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_OldUserReturnData::cs_iback_info()
{
    SocketRequest::sendEmpty(14001, 14002);
}

void ZR_OldUserReturnData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
