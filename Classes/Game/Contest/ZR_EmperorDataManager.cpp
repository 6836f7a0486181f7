#include "ZR_EmperorDataManager.h"

#include "SerBuffer.h"
#include "ZR_SendRequest.h"
#include "ZR_EmperorLiveData.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {12802};

}  // namespace

ZR_EmperorDataManager* ZR_EmperorDataManager::s_pInstance = nullptr;

ZR_EmperorDataManager* ZR_EmperorDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_EmperorDataManager();
    return s_pInstance;
}

void ZR_EmperorDataManager::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_EmperorDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_EmperorDataManager::ZR_EmperorDataManager()
    : m_FirstStartTime(0)
    , m_pNowData(nullptr)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_EmperorDataManager::onServerMsgRecv), this);
}

ZR_EmperorDataManager::~ZR_EmperorDataManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pNowData);
}

void ZR_EmperorDataManager::cs_emperor_get_replay(unsigned long long uid)
{
    ZR_SendRequest(12817, 12818, [&](SerBuffer* b) { b->WriteUINT64(uid); });
}

void ZR_EmperorDataManager::setNowData(ZR_EmperorLiveData* data)
{
    if (data)
        data->retain();
    CC_SAFE_RELEASE(m_pNowData);
    m_pNowData = data;
}

void ZR_EmperorDataManager::cs_emperor_get_open_time()
{
    SocketRequest::sendEmpty(12801, 12802);
}

void ZR_EmperorDataManager::cs_emperor_enter()
{
    SocketRequest::sendEmpty(12803, 12804);
}

void ZR_EmperorDataManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
