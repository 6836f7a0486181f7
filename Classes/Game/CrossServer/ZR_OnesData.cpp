#include "ZR_OnesData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {12921};

}  // namespace

ZR_OnesData* ZR_OnesData::s_pInstance = nullptr;

ZR_OnesData* ZR_OnesData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_OnesData();
    return s_pInstance;
}

void ZR_OnesData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_OnesData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_OnesData::ZR_OnesData()
    : m_Status(0)
    , m_SessionID(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_OnesData::onServerMsgRecv), this);
}

ZR_OnesData::~ZR_OnesData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_OnesData::cs_cross_info(unsigned char kind)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12920);
    data->WriteUINT8(kind);
    data->WriteEnd();
    request->setTag(12921);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_OnesData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
