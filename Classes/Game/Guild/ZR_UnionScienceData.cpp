#include "ZR_UnionScienceData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {14202};

}  // namespace

ZR_UnionScienceData* ZR_UnionScienceData::s_pInstance = nullptr;

ZR_UnionScienceData* ZR_UnionScienceData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionScienceData();
    return s_pInstance;
}

void ZR_UnionScienceData::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_UnionScienceData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionScienceData::ZR_UnionScienceData()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_UnionScienceData::onServerMsgRecv), this);
}

ZR_UnionScienceData::~ZR_UnionScienceData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_UnionScienceData::cs_familytek_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14201);
    data->WriteEnd();
    request->setTag(14202);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_UnionScienceData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
