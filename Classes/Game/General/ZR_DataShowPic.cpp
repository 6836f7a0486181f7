#include "ZR_DataShowPic.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11602};

}  // namespace

ZR_DataShowPic* ZR_DataShowPic::s_pInstance = nullptr;

ZR_DataShowPic* ZR_DataShowPic::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_DataShowPic();
    return s_pInstance;
}

void ZR_DataShowPic::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_DataShowPic* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_DataShowPic::ZR_DataShowPic()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_DataShowPic::onServerMsgRecv), this);
}

ZR_DataShowPic::~ZR_DataShowPic()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_DataShowPic::cs_gather_get_list(unsigned char kind)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11601);
    data->WriteUINT8(kind);
    data->WriteEnd();
    request->setTag(11602);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_DataShowPic::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
