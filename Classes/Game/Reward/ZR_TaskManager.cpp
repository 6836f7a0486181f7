#include "ZR_TaskManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13602};

}  // namespace

ZR_TaskManager* ZR_TaskManager::s_pInstance = nullptr;

ZR_TaskManager* ZR_TaskManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TaskManager();
    return s_pInstance;
}

void ZR_TaskManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TaskManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_TaskManager::ZR_TaskManager()
    : m_TaskNum(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TaskManager::onServerMsgRecv), this);
}

ZR_TaskManager::~ZR_TaskManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_TaskManager::cs_task_info()
{
    SocketRequest::sendEmpty(13601, 13602);
}

void ZR_TaskManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}

void ZR_TaskManager::addTime(int)
{
    // No mission records are held yet.
}
