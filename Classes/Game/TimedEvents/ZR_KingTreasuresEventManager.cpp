#include "ZR_KingTreasuresEventManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13005};

}  // namespace

ZR_KingTreasuresEventManager* ZR_KingTreasuresEventManager::s_pInstance = nullptr;

ZR_KingTreasuresEventManager* ZR_KingTreasuresEventManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_KingTreasuresEventManager();
    return s_pInstance;
}

void ZR_KingTreasuresEventManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_KingTreasuresEventManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_KingTreasuresEventManager::ZR_KingTreasuresEventManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_KingTreasuresEventManager::onServerMsgRecv), this);
}

ZR_KingTreasuresEventManager::~ZR_KingTreasuresEventManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_KingTreasuresEventManager::cs_onLoading_Scene()
{
    cs_treaHouse_is_open();
}

void ZR_KingTreasuresEventManager::cs_treaHouse_is_open()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13004);
    data->WriteEnd();
    request->setTag(13005);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_KingTreasuresEventManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
