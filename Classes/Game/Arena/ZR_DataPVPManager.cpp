#include "ZR_DataPVPManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "cocoa/CCArray.h"
#include "ZR_DataPVPRank.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10802, 10805};

}  // namespace

ZR_DataPVPManager* ZR_DataPVPManager::s_pInstance = nullptr;

ZR_DataPVPManager* ZR_DataPVPManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_DataPVPManager();
    return s_pInstance;
}

void ZR_DataPVPManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_DataPVPManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_DataPVPManager::ZR_DataPVPManager()
    : m_RoleRank(0)
    , m_pRankArray(new CCArray())
    , m_pTarget(new ZR_DataPVPRank())
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_DataPVPManager::onServerMsgRecv), this);
}

ZR_DataPVPManager::~ZR_DataPVPManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_pTarget->release();
    m_pRankArray->release();
}

bool ZR_DataPVPManager::cs_pvp_get_list()
{
    return SocketRequest::sendEmpty(10801, 10802);
}

bool ZR_DataPVPManager::cs_pvp_fight(unsigned int roleId, unsigned short rank)
{
    SocketRequest* request = SocketRequest::begin(10804);
    request->getRequestData()->WriteUINT32(roleId);
    request->getRequestData()->WriteUINT16(rank);
    return SocketRequest::send(request, 10805);
}

void ZR_DataPVPManager::setTarget(ZR_DataPVPRank*) {}

bool ZR_DataPVPManager::canFight(unsigned short, unsigned short) { return false; }

void ZR_DataPVPManager::showBuyTimesPrompt() {}

void ZR_DataPVPManager::onServerMsgRecv(CCNode*, void*) {}

void ZR_DataPVPManager::sc_pvp_get_list(SerBuffer*) {}

void ZR_DataPVPManager::sc_pvp_fight(SerBuffer*) {}
