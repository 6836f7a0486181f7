#include "ZR_StarGerManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13805};

}  // namespace

ZR_StarGerManager* ZR_StarGerManager::s_pInstance = nullptr;

ZR_StarGerManager* ZR_StarGerManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_StarGerManager();
    return s_pInstance;
}

void ZR_StarGerManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_StarGerManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_StarGerManager::ZR_StarGerManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_StarGerManager::onServerMsgRecv), this);
}

ZR_StarGerManager::~ZR_StarGerManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_StarGerManager::cs_gerstar_openneed()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13804);
    data->WriteEnd();
    request->setTag(13805);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_StarGerManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
