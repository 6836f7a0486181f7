#include "ZR_EventManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kRaidOnLinePush = 12501;
const unsigned short kReplies[] = {11251, 11361, kRaidOnLinePush, 12451};

}  // namespace

ZR_EventManager* ZR_EventManager::s_pInstance = nullptr;

ZR_EventManager* ZR_EventManager::getInstence()
{
    if (!s_pInstance)
        s_pInstance = new ZR_EventManager();
    return s_pInstance;
}

void ZR_EventManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_EventManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_EventManager::ZR_EventManager()
    : m_bIsHulaoOnLine(false)
    , m_bIsNanMOnLine(false)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_EventManager::onServerMsgRecv), this);
}

ZR_EventManager::~ZR_EventManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_EventManager::cs_hron_open_time()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11360);
    data->WriteEnd();
    request->setTag(11361);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_EventManager::cs_hula_open_time()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11250);
    data->WriteEnd();
    request->setTag(11251);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_EventManager::cs_nanm_open_time()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12450);
    data->WriteEnd();
    request->setTag(12451);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_EventManager::cs_cbpo_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13403);
    data->WriteEnd();
    request->setTag(13404);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_EventManager::saveEvent()
{
    // No raid event records are held yet.
}

void ZR_EventManager::sc_raid_online(SerBuffer* buffer)
{
    unsigned char boss = 0;
    unsigned char running = 0;
    if (!buffer || !buffer->ReadUINT8(&boss))
        return;
    if (boss != kRaidOnLineHulao && boss != kRaidOnLineNanM)
        return;
    if (!buffer->ReadUINT8(&running))
    {
        CCLog("ZR_EventManager: raid on-line push %d without its state", (int)boss);
        return;
    }
    if (boss == kRaidOnLineHulao)
        m_bIsHulaoOnLine = running == 1;
    else
        m_bIsNanMOnLine = running == 1;
}

void ZR_EventManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    SocketResponse* response = (SocketResponse*)data;
    SerBuffer* buffer = response ? response->getResponseData() : nullptr;
    if (!buffer)
        return;
    unsigned short id = 0;
    buffer->Reset();
    buffer->SkipUINT16();
    buffer->SkipUINT8();
    if (!buffer->ReadUINT16(&id))
        return;
    // The open-time replies are not decoded yet.
    if (id == kRaidOnLinePush)
        sc_raid_online(buffer);
}
