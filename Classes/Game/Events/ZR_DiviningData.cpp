#include "ZR_DiviningData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13902};

}  // namespace

ZR_DiviningData* ZR_DiviningData::s_pInstance = nullptr;

ZR_DiviningData* ZR_DiviningData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_DiviningData();
    return s_pInstance;
}

void ZR_DiviningData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_DiviningData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_DiviningData::ZR_DiviningData()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_DiviningData::onServerMsgRecv), this);
}

ZR_DiviningData::~ZR_DiviningData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_DiviningData::cs_augur_info(bool flag)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13901);
    data->WriteUINT8(flag ? 1 : 0);
    data->WriteEnd();
    request->setTag(13902);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_DiviningData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
