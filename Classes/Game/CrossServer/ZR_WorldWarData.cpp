#include "ZR_WorldWarData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {14602, 14614};

}  // namespace

ZR_WorldWarData* ZR_WorldWarData::s_pInstance = nullptr;

ZR_WorldWarData* ZR_WorldWarData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_WorldWarData();
    return s_pInstance;
}

void ZR_WorldWarData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_WorldWarData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_WorldWarData::ZR_WorldWarData()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_WorldWarData::onServerMsgRecv), this);
}

ZR_WorldWarData::~ZR_WorldWarData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_WorldWarData::cs_alien_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14601);
    data->WriteEnd();
    request->setTag(14602);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_guess_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14613);
    data->WriteEnd();
    request->setTag(14614);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
