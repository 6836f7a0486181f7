#include "ZR_FireCrackerManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13102};

}  // namespace

ZR_FireCrackerManager* ZR_FireCrackerManager::s_pInstance = nullptr;

ZR_FireCrackerManager* ZR_FireCrackerManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_FireCrackerManager();
    return s_pInstance;
}

void ZR_FireCrackerManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_FireCrackerManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_FireCrackerManager::ZR_FireCrackerManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_FireCrackerManager::onServerMsgRecv), this);
}

ZR_FireCrackerManager::~ZR_FireCrackerManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_FireCrackerManager::cs_onLoading_scene()
{
    cs_firecracker_open();
}

void ZR_FireCrackerManager::cs_firecracker_open()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13101);
    data->WriteEnd();
    request->setTag(13102);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_FireCrackerManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
