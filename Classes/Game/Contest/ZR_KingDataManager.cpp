#include "ZR_KingDataManager.h"

#include "SerBuffer.h"
#include "ZR_SendRequest.h"
#include "ZR_KingFightUnit.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {12102, 12103};

}  // namespace

ZR_KingDataManager* ZR_KingDataManager::s_pInstance = nullptr;

ZR_KingDataManager* ZR_KingDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_KingDataManager();
    return s_pInstance;
}

void ZR_KingDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_KingDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_KingDataManager::ZR_KingDataManager()
    : m_FirstSignTime(0)
    , m_bIsJoin(false)
    , m_pNowReplayData(nullptr)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_KingDataManager::onServerMsgRecv), this);
}

ZR_KingDataManager::~ZR_KingDataManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pNowReplayData);
}

void ZR_KingDataManager::cs_king_replay(unsigned long long id)
{
    ZR_SendRequest(12140, 12141, [&](SerBuffer* b) { b->WriteUINT64(id); });
}

void ZR_KingDataManager::setNowReplayData(ZR_KingFightUnit* data)
{
    if (data)
        data->retain();
    CC_SAFE_RELEASE(m_pNowReplayData);
    m_pNowReplayData = data;
}

void ZR_KingDataManager::cs_king_enter()
{
    SocketRequest::sendEmpty(12101, 12102);
}

void ZR_KingDataManager::cs_king_quit()
{
    SocketRequest::sendEmpty(12106, 12106);
}

void ZR_KingDataManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
