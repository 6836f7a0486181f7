#include "ZR_ShopManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10702, 12008};

}  // namespace

ZR_ShopManager* ZR_ShopManager::s_pInstance = nullptr;

ZR_ShopManager* ZR_ShopManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ShopManager();
    return s_pInstance;
}

void ZR_ShopManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ShopManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_ShopManager::ZR_ShopManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ShopManager::onServerMsgRecv), this);
}

ZR_ShopManager::~ZR_ShopManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_ShopManager::cs_shop_buy_num()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10701);
    data->WriteEnd();
    request->setTag(10702);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ShopManager::cs_box_shop_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12007);
    data->WriteEnd();
    request->setTag(12008);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ShopManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
