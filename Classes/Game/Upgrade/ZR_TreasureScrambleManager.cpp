#include "ZR_TreasureScrambleManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10902};

}  // namespace

ZR_TreasureScrambleManager* ZR_TreasureScrambleManager::s_pInstance = nullptr;

ZR_TreasureScrambleManager* ZR_TreasureScrambleManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TreasureScrambleManager();
    return s_pInstance;
}

void ZR_TreasureScrambleManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TreasureScrambleManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_TreasureScrambleManager::ZR_TreasureScrambleManager()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TreasureScrambleManager::onServerMsgRecv), this);
}

ZR_TreasureScrambleManager::~ZR_TreasureScrambleManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_TreasureScrambleManager::cs_plunder_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10901);
    data->WriteEnd();
    request->setTag(10902);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_TreasureScrambleManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
