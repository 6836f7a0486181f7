#include "ZR_MiningDataManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13702, 13704, 13721};

}  // namespace

ZR_MiningDataManager* ZR_MiningDataManager::s_pInstance = nullptr;

ZR_MiningDataManager* ZR_MiningDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_MiningDataManager();
    return s_pInstance;
}

void ZR_MiningDataManager::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_MiningDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_MiningDataManager::ZR_MiningDataManager()
    : m_nDigTimes(0)
    , m_LastHistID(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MiningDataManager::onServerMsgRecv), this);
}

ZR_MiningDataManager::~ZR_MiningDataManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_MiningDataManager::cs_mine_info()
{
    SocketRequest::sendEmpty(13701, 13702);
}

void ZR_MiningDataManager::cs_mine_explore()
{
    SocketRequest::sendEmpty(13703, 13704);
}

void ZR_MiningDataManager::cs_mine_partner_invite_list()
{
    SocketRequest::sendEmpty(13720, 13721);
}

void ZR_MiningDataManager::cs_mine_unread_hist_num()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13740);
    data->WriteUINT64(m_LastHistID);
    data->WriteEnd();
    request->setTag(13741);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_MiningDataManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}

void ZR_MiningDataManager::cs_mine_replay(unsigned long long id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13735);
    data->WriteUINT64(id);
    data->WriteEnd();
    request->setTag(13736);
    SocketClient::getInstance()->Send(request);
    request->release();
}
