#include "ZR_ChatDataManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "cocoa/CCArray.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {12607};

}  // namespace

ZR_ChatDataManager* ZR_ChatDataManager::s_pInstance = nullptr;

ZR_ChatDataManager* ZR_ChatDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ChatDataManager();
    return s_pInstance;
}

void ZR_ChatDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ChatDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_ChatDataManager::ZR_ChatDataManager() : m_pGuildArray(new cocos2d::CCArray())
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ChatDataManager::onServerMsgRecv), this);
}

ZR_ChatDataManager::~ZR_ChatDataManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pGuildArray);
}

void ZR_ChatDataManager::cs_get_gag_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12606);
    data->WriteEnd();
    request->setTag(12607);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ChatDataManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
