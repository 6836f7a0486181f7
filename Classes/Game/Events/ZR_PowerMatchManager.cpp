#include "ZR_PowerMatchManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11965};

}  // namespace

ZR_PowerMatchManager* ZR_PowerMatchManager::s_pInstance = nullptr;

ZR_PowerMatchManager* ZR_PowerMatchManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_PowerMatchManager();
    return s_pInstance;
}

void ZR_PowerMatchManager::destroy()
{
    if (s_pInstance)
    {
        ZR_PowerMatchManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_PowerMatchManager::ZR_PowerMatchManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_PowerMatchManager::onServerMsgRecv), this);
}

ZR_PowerMatchManager::~ZR_PowerMatchManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_PowerMatchManager::cs_activity_fightpowerRank_open()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11964);
    data->WriteEnd();
    request->setTag(11965);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_PowerMatchManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
