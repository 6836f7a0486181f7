#include "ZR_GiftMoneyManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11952};

}  // namespace

ZR_GiftMoneyManager* ZR_GiftMoneyManager::s_pInstance = nullptr;

ZR_GiftMoneyManager* ZR_GiftMoneyManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_GiftMoneyManager();
    return s_pInstance;
}

void ZR_GiftMoneyManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_GiftMoneyManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_GiftMoneyManager::ZR_GiftMoneyManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_GiftMoneyManager::onServerMsgRecv), this);
}

ZR_GiftMoneyManager::~ZR_GiftMoneyManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_GiftMoneyManager::cs_onLoading_Scene()
{
    cs_activity_rebate_info();
}

void ZR_GiftMoneyManager::cs_activity_rebate_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11951);
    data->WriteEnd();
    request->setTag(11952);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_GiftMoneyManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
