#include "ZR_LimitTimeGodData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {14402};

}  // namespace

ZR_LimitTimeGodData* ZR_LimitTimeGodData::s_pInstance = nullptr;

ZR_LimitTimeGodData* ZR_LimitTimeGodData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_LimitTimeGodData();
    return s_pInstance;
}

void ZR_LimitTimeGodData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_LimitTimeGodData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_LimitTimeGodData::ZR_LimitTimeGodData()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LimitTimeGodData::onServerMsgRecv), this);
}

ZR_LimitTimeGodData::~ZR_LimitTimeGodData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_LimitTimeGodData::cs_pray_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14401);
    data->WriteEnd();
    request->setTag(14402);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_LimitTimeGodData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
