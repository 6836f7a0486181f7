#include "ZR_StarGerManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13802, 13805, 13807};

}  // namespace

ZR_StarGerManager* ZR_StarGerManager::s_pInstance = nullptr;

ZR_StarGerManager* ZR_StarGerManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_StarGerManager();
    return s_pInstance;
}

void ZR_StarGerManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_StarGerManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_StarGerManager::ZR_StarGerManager() : m_OpenNum(0), m_GerRank(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_StarGerManager::onServerMsgRecv), this);
}

ZR_StarGerManager::~ZR_StarGerManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_StarGerManager::cs_gerstar_openneed()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13804);
    data->WriteEnd();
    request->setTag(13805);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_StarGerManager::send(unsigned short id, unsigned short reply, const unsigned char* slot,
                             unsigned long long gerID)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    if (slot)
        data->WriteUINT8(*slot);
    data->WriteUINT64(gerID);
    data->WriteEnd();
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_StarGerManager::cs_gerstar_info(unsigned long long gerID)
{
    send(13801, 13802, nullptr, gerID);
}

void ZR_StarGerManager::cs_gerstar_openone(unsigned char slot, unsigned long long gerID)
{
    send(13806, 13807, &slot, gerID);
}

void ZR_StarGerManager::cs_gerstar_active(unsigned char slot, unsigned long long gerID)
{
    send(13810, 13811, &slot, gerID);
}

void ZR_StarGerManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // Only the counts the lineup pages ask for are kept so far; the slot records are not decoded.
    unsigned char value = 0, result = 0;
    switch (id)
    {
    case 13802:
        if (buffer->ReadUINT8(&value))
            m_OpenNum = value;
        break;
    case 13805:
        if (buffer->ReadUINT8(&value))
            m_GerRank = value;
        break;
    case 13807:
        if (buffer->ReadUINT8(&result) && result == 1 && buffer->ReadUINT8(&value))
            m_OpenNum = value;
        break;
    default:
        break;
    }
}
