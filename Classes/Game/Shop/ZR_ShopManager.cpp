#include "ZR_ShopManager.h"

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "platform/CCCommon.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10702, 12008, 12002};

}  // namespace

ZR_ShopManager* ZR_ShopManager::s_pInstance = nullptr;

ZR_ShopManager* ZR_ShopManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ShopManager();
    return s_pInstance;
}

void ZR_ShopManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ShopManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_ShopManager::ZR_ShopManager()
    : m_pRewardQueue(cocos2d::CCArray::create())
{
    m_pRewardQueue->retain();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ShopManager::onServerMsgRecv), this);
}

ZR_ShopManager::~ZR_ShopManager()
{
    CC_SAFE_RELEASE(m_pRewardQueue);
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_ShopManager::cs_shop_buy_num()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10701);
    data->WriteEnd();
    request->setTag(10702);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ShopManager::cs_box_shop_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12007);
    data->WriteEnd();
    request->setTag(12008);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ShopManager::cs_box_item(unsigned short box)
{
    ZR_Message::sharedZR_Message()->showMessage(30.0f);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12001);
    data->WriteUINT16(box);
    data->WriteEnd();
    request->setTag(12002);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ShopManager::cs_box_item_multi(unsigned short box, unsigned short count)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12011);
    data->WriteUINT16(box);
    data->WriteUINT16(count);
    data->WriteEnd();
    request->setTag(12012);
    SocketClient::getInstance()->Send(request);
    request->release();
}

RewardTempleteValue* ZR_ShopManager::showRewardFromArray()
{
    if (m_pRewardQueue->count() == 0)
        return nullptr;
    RewardTempleteValue* reward = static_cast<RewardTempleteValue*>(m_pRewardQueue->objectAtIndex(0));
    reward->retain();
    reward->autorelease();
    m_pRewardQueue->removeObjectAtIndex(0);
    return reward;
}

RewardTempleteValue* ZR_ShopManager::boxReward(unsigned char kind, unsigned int value)
{
    switch (kind)
    {
    case 1: return RewardTempleteValue::create(kRewardTypeItem, kItemCoin, value);
    case 2: return RewardTempleteValue::create(kRewardTypeItem, kItemGold, value);
    case 3: return RewardTempleteValue::create(kRewardTypeItem, kItemReputation, value);
    case 4: return RewardTempleteValue::create(kRewardTypeItem, kItemRoleExp, value);
    case 5: return RewardTempleteValue::create(kRewardTypeItem, kItemGerExp, value);
    case 6: return RewardTempleteValue::create(kRewardTypeItem, (unsigned short)(value >> 16), value & 0xFFFF);
    case 7: return RewardTempleteValue::create(kRewardTypeGeneral, (unsigned short)(value >> 16), value & 0xFFFF);
    default: return nullptr;
    }
}

void ZR_ShopManager::sc_box_item(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage(result == 2 ? "开启失败,道具不足." : "开启失败.!");
        return;
    }
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return;
    // Entries are queued only once the whole reply was read.
    cocos2d::CCArray* entries = cocos2d::CCArray::create();
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char kind = 0;
        unsigned int value = 0;
        if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
            return;
        RewardTempleteValue* entry = boxReward(kind, value);
        if (!entry)
        {
            cocos2d::CCLog("zr_log_ ZR_ShopManager: box reward of unknown kind %d", (int)kind);
            return;
        }
        entries->addObject(entry);
    }
    unsigned short box = 0;
    if (!buffer->ReadUINT16(&box))
        return;
    m_pRewardQueue->addObjectsFromArray(entries);
    ItemManager::getInstance()->removeItemByTypeID(box, 1);
}

void ZR_ShopManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == 12002)
        sc_box_item(buffer);
}
