#include "ZR_UnionStorageData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {13258};

}  // namespace

ZR_UnionStorageData* ZR_UnionStorageData::s_pInstance = nullptr;

ZR_UnionStorageData* ZR_UnionStorageData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionStorageData();
    return s_pInstance;
}

void ZR_UnionStorageData::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_UnionStorageData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionStorageData::ZR_UnionStorageData()
    : m_StorageMaxLen(0)
    , m_StorageItemLen(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_UnionStorageData::onServerMsgRecv), this);
}

ZR_UnionStorageData::~ZR_UnionStorageData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_UnionStorageData::cs_family_storage_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13257);
    data->WriteEnd();
    request->setTag(13258);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_UnionStorageData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
