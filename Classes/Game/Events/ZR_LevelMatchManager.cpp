#include "ZR_LevelMatchManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11960};

}  // namespace

ZR_LevelMatchManager* ZR_LevelMatchManager::s_pInstance = nullptr;

ZR_LevelMatchManager* ZR_LevelMatchManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_LevelMatchManager();
    return s_pInstance;
}

void ZR_LevelMatchManager::destroy()
{
    if (s_pInstance)
    {
        ZR_LevelMatchManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_LevelMatchManager::ZR_LevelMatchManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LevelMatchManager::onServerMsgRecv), this);
}

ZR_LevelMatchManager::~ZR_LevelMatchManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_LevelMatchManager::cs_activity_levelRank_open()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11959);
    data->WriteEnd();
    request->setTag(11960);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_LevelMatchManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
