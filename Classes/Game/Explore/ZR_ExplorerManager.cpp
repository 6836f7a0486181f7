#include "ZR_ExplorerManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10513, 10711, 10519};

}  // namespace

ZR_ExplorerManager* ZR_ExplorerManager::s_pInstance = nullptr;

ZR_ExplorerManager* ZR_ExplorerManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ExplorerManager();
    return s_pInstance;
}

void ZR_ExplorerManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ExplorerManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_ExplorerManager::ZR_ExplorerManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ExplorerManager::onServerMsgRecv), this);
}

ZR_ExplorerManager::~ZR_ExplorerManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_ExplorerManager::cs_explore_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10512);
    data->WriteEnd();
    request->setTag(10513);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ExplorerManager::cs_shop_encounter()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10710);
    data->WriteEnd();
    request->setTag(10711);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ExplorerManager::cs_explore_auto_explore_check()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10518);
    data->WriteEnd();
    request->setTag(10519);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ExplorerManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
