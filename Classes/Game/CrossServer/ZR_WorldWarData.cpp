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
    : m_RegisterState(0)
    , m_WarState(0)
    , m_WorldWarCountDown(0)
    , m_GroupID(0)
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
    SocketRequest::sendEmpty(14601, 14602);
}

void ZR_WorldWarData::cs_alien_guess_info()
{
    SocketRequest::sendEmpty(14613, 14614);
}

void ZR_WorldWarData::cs_alien_first_five(unsigned short groupID)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14604);
    data->WriteUINT16(groupID);
    data->WriteEnd();
    request->setTag(14605);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_kill_num_rank(unsigned char start, unsigned char count)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14607);
    data->WriteUINT8(start);
    data->WriteUINT8(count);
    data->WriteEnd();
    request->setTag(14608);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_self_record(unsigned char start, unsigned char count)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14623);
    data->WriteUINT8(start);
    data->WriteUINT8(count);
    data->WriteEnd();
    request->setTag(14624);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_record(unsigned char start, unsigned char count)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14625);
    data->WriteUINT8(start);
    data->WriteUINT8(count);
    data->WriteEnd();
    request->setTag(14626);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}

void ZR_WorldWarData::cs_alien_self_fight_replay(unsigned long long id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14630);
    data->WriteUINT64(id);
    data->WriteEnd();
    request->setTag(14631);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_fight_replay(unsigned long long id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14632);
    data->WriteUINT64(id);
    data->WriteEnd();
    request->setTag(14633);
    SocketClient::getInstance()->Send(request);
    request->release();
}
