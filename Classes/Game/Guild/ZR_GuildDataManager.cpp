#include "ZR_GuildDataManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13218, 13231, 13228, 13251, 13249, 13233, 13253};

}  // namespace

ZR_GuildDataManager* ZR_GuildDataManager::s_pInstance = nullptr;

ZR_GuildDataManager* ZR_GuildDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_GuildDataManager();
    return s_pInstance;
}

void ZR_GuildDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_GuildDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_GuildDataManager::ZR_GuildDataManager()
    : m_GuildCanContribution(false)
    , m_GuildOfficalPosition(0)
    , m_GuildListStartPos(0)
    , m_pGuildRequestArray(new CCArray())
    , m_pGuildGetEnergyArray(new CCArray())
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_GuildDataManager::onServerMsgRecv), this);
}

ZR_GuildDataManager::~ZR_GuildDataManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pGuildRequestArray);
    CC_SAFE_RELEASE(m_pGuildGetEnergyArray);
}

void ZR_GuildDataManager::cs_family_get_list(unsigned short start, unsigned short count)
{
    setGuildListStartPos(start);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13205);
    data->WriteUINT16(start);
    data->WriteUINT16(count);
    data->WriteEnd();
    request->setTag(13206);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_GuildDataManager::cs_family_get_info()
{
    SocketRequest::sendEmpty(13217, 13218);
}

void ZR_GuildDataManager::cs_family_get_log_list()
{
    SocketRequest::sendEmpty(13230, 13231);
}

void ZR_GuildDataManager::cs_family_request_list()
{
    SocketRequest::sendEmpty(13227, 13228);
}

void ZR_GuildDataManager::cs_family_get_member_power()
{
    SocketRequest::sendEmpty(13250, 13251);
}

void ZR_GuildDataManager::cs_family_get_role_send_energy_list()
{
    SocketRequest::sendEmpty(13248, 13249);
}

void ZR_GuildDataManager::cs_family_get_contribute_info()
{
    SocketRequest::sendEmpty(13232, 13233);
}

void ZR_GuildDataManager::cs_family_get_send_role_energy_list()
{
    SocketRequest::sendEmpty(13252, 13253);
}

void ZR_GuildDataManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
