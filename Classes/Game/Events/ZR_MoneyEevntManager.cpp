#include "ZR_MoneyEevntManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_MoneyEventEnergy.h"
#include "ZR_MoneySignEmperor.h"
#include "DeviceClock.h"
#include "ZR_ReplyHead.h"
#include "platform/CCCommon.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kEnergyReply = 11944;
const unsigned short kReplies[] = {11902, kEnergyReply, 11946};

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
    : m_pSignEmperor(new ZR_MoneySignEmperor())
{
    for (int i = 0; i < kEnergyWindows; ++i)
        m_pEnergy[i] = new ZR_MoneyEventEnergy();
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
    for (int i = 0; i < kEnergyWindows; ++i)
        m_pEnergy[i]->release();
    m_pSignEmperor->release();
}

ZR_MoneyEventEnergy* ZR_MoneyEevntManager::getEventEnergyByIndex(int index)
{
    return index >= 0 && index < kEnergyWindows ? m_pEnergy[index] : nullptr;
}

void ZR_MoneyEevntManager::cs_activity_get_list()
{
    SocketRequest::sendEmpty(11901, 11902);
}

void ZR_MoneyEevntManager::cs_activity_energy()
{
    SocketRequest::sendEmpty(11943, 11944);
}

void ZR_MoneyEevntManager::cs_activity_sign_emperor_info()
{
    SocketRequest::sendEmpty(11945, 11946);
    m_pSignEmperor->setLastRequestTime((int)DeviceClock::now());
    m_pSignEmperor->setLastRequestServerTime(SocketClient::getInstance()->getServerTime());
}

void ZR_MoneyEevntManager::sc_activity_energy(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer || !buffer->ReadUINT16(&count))
        return;
    for (int i = 0; i < (int)count && i < kEnergyWindows; ++i)
    {
        unsigned char id = 0, energy = 0, isGet = 0, multiple = 0;
        unsigned int start = 0, end = 0;
        // A window that ends early is dropped whole, and so are the ones after it.
        if (!buffer->ReadUINT8(&id) || !buffer->ReadUINT32(&start) || !buffer->ReadUINT32(&end)
            || !buffer->ReadUINT8(&energy) || !buffer->ReadUINT8(&isGet) || !buffer->ReadUINT8(&multiple))
        {
            cocos2d::CCLog("ZR_MoneyEevntManager: energy window %d ends early, dropped", i);
            return;
        }
        ZR_MoneyEventEnergy* window = m_pEnergy[i];
        window->setID(id);
        window->setStartTime((int)start);
        window->setEnTime((int)end);
        window->setEnergy(energy);
        window->setIsGet(isGet);
        window->setMultiple(multiple);
    }
}

void ZR_MoneyEevntManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // The activity list and the audience state are not decoded yet.
    if (id == kEnergyReply)
        sc_activity_energy(buffer);
}
