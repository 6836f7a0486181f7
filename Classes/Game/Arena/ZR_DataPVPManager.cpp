#include "ZR_DataPVPManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10802};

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
}

void ZR_DataPVPManager::cs_pvp_get_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10801);
    data->WriteEnd();
    request->setTag(10802);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_DataPVPManager::cs_pvp_fight(unsigned int roleId, unsigned short rank)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10804);
    data->WriteUINT32(roleId);
    data->WriteUINT16(rank);
    data->WriteEnd();
    request->setTag(10805);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_DataPVPManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
