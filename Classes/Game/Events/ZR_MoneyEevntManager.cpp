#include "ZR_MoneyEevntManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_MoneyEventEnergy.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {11902, 11944, 11946};

}  // namespace

ZR_MoneyEevntManager* ZR_MoneyEevntManager::s_pInstance = nullptr;

ZR_MoneyEevntManager* ZR_MoneyEevntManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_MoneyEevntManager();
    return s_pInstance;
}

void ZR_MoneyEevntManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_MoneyEevntManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_MoneyEevntManager::ZR_MoneyEevntManager()
{
    for (ZR_MoneyEventEnergy*& energy : m_pEventEnergy)
        energy = new ZR_MoneyEventEnergy();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MoneyEevntManager::onServerMsgRecv), this);
}

ZR_MoneyEevntManager::~ZR_MoneyEevntManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (ZR_MoneyEventEnergy* energy : m_pEventEnergy)
        energy->release();
}

ZR_MoneyEventEnergy* ZR_MoneyEevntManager::getEventEnergyByIndex(int index)
{
    if (index < 0 || index >= 3) return nullptr;
    return m_pEventEnergy[index];
}

void ZR_MoneyEevntManager::cs_activity_get_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11901);
    data->WriteEnd();
    request->setTag(11902);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_MoneyEevntManager::cs_activity_energy()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11943);
    data->WriteEnd();
    request->setTag(11944);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_MoneyEevntManager::cs_activity_sign_emperor_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11945);
    data->WriteEnd();
    request->setTag(11946);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_MoneyEevntManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
