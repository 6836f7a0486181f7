#include "ZR_MailData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11421};

}  // namespace

ZR_MailData* ZR_MailData::s_pInstance = nullptr;

ZR_MailData* ZR_MailData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_MailData();
    return s_pInstance;
}

void ZR_MailData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_MailData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_MailData::ZR_MailData()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MailData::onServerMsgRecv), this);
}

ZR_MailData::~ZR_MailData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_MailData::cs_mail_unread_num()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11420);
    data->WriteEnd();
    request->setTag(11421);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_MailData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}

void ZR_MailData::cs_hist_replay(unsigned char table, unsigned long long id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11520);
    data->WriteUINT64(id);
    data->WriteUINT8(table);
    data->WriteEnd();
    request->setTag(11521);
    SocketClient::getInstance()->Send(request);
    request->release();
}
