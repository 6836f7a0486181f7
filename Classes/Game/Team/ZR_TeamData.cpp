#include "ZR_TeamData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10412, 10451, 10460, 10470, 10473};

}  // namespace

ZR_TeamData* ZR_TeamData::s_pInstance = nullptr;

ZR_TeamData* ZR_TeamData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TeamData();
    return s_pInstance;
}

void ZR_TeamData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TeamData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_TeamData::ZR_TeamData()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TeamData::onServerMsgRecv), this);
}

ZR_TeamData::~ZR_TeamData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_TeamData::cs_ger_pos_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10411);
    data->WriteEnd();
    request->setTag(10412);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_TeamData::cs_ger_lieu_pos_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10450);
    data->WriteEnd();
    request->setTag(10451);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_TeamData::cs_ger_lieu_info_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10459);
    data->WriteEnd();
    request->setTag(10460);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_TeamData::cs_ger_lieu_tie_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10469);
    data->WriteEnd();
    request->setTag(10470);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_TeamData::cs_ger_lieu_refresh_freetimes()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10472);
    data->WriteEnd();
    request->setTag(10473);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_TeamData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
