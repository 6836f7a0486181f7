#include "ZR_RoleData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kRoleDataReplies[] = {10102, 11802, 13302, 10125, 10129, 12702};

}  // namespace

ZR_RoleData* ZR_RoleData::s_pInstance = nullptr;

ZR_RoleData* ZR_RoleData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_RoleData();
    return s_pInstance;
}

void ZR_RoleData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_RoleData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_RoleData::ZR_RoleData()
    : m_Level(0)
    , m_bIsBindWeibo(false)
    , m_nLastWeiXinShareSec(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRoleDataReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_RoleData::onServerMsgRecv), this);
}

ZR_RoleData::~ZR_RoleData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kRoleDataReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

unsigned short ZR_RoleData::getLevel()
{
    return m_Level;
}

void ZR_RoleData::setLevel(unsigned short level)
{
    m_Level = level;
}

void ZR_RoleData::cs_role_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10101);
    data->WriteEnd();
    request->setTag(10102);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_invite_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11801);
    data->WriteEnd();
    request->setTag(11802);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_monthVIP_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13301);
    data->WriteEnd();
    request->setTag(13302);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_role_setting()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10124);
    data->WriteEnd();
    request->setTag(10125);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_role_buy_coin_value()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10128);
    data->WriteEnd();
    request->setTag(10129);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_role_challengegod_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12701);
    data->WriteEnd();
    request->setTag(12702);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
