#include "ZR_ExplorerManager.h"

#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ExplorerData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kRemovedPush = 10509;
const unsigned short kPassRewardReply = 10521;
const unsigned short kReplies[] = {10513, 10711, 10519, kRemovedPush, kPassRewardReply};

ZR_ExplorerData* findIn(CCArray* list, unsigned short id)
{
    if (!list)
        return nullptr;
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_ExplorerData* e = static_cast<ZR_ExplorerData*>(list->objectAtIndex(i));
        if (e && e->getID() == id)
            return e;
    }
    return nullptr;
}

void putIn(CCArray* list, ZR_ExplorerData* encounter)
{
    if (!list || !encounter)
        return;
    ZR_ExplorerData* old = findIn(list, encounter->getID());
    if (old == encounter)
        return;
    if (old)
        list->removeObject(old);
    list->addObject(encounter);
}

}  // namespace

ZR_ExplorerManager* ZR_ExplorerManager::s_pInstance = nullptr;

ZR_ExplorerManager* ZR_ExplorerManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ExplorerManager();
    return s_pInstance;
}

void ZR_ExplorerManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ExplorerManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_ExplorerManager::ZR_ExplorerManager() : m_pActive(new CCArray()), m_pTemplates(new CCArray())
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ExplorerManager::onServerMsgRecv), this);
}

ZR_ExplorerManager::~ZR_ExplorerManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (auto& entry : m_dungeons)
        CC_SAFE_RELEASE(entry.second);
    m_dungeons.clear();
    CC_SAFE_RELEASE(m_pActive);
    CC_SAFE_RELEASE(m_pTemplates);
}

void ZR_ExplorerManager::cs_explore_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10512);
    data->WriteEnd();
    request->setTag(10513);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ExplorerManager::cs_shop_encounter()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10710);
    data->WriteEnd();
    request->setTag(10711);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ExplorerManager::cs_explore_auto_explore_check()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10518);
    data->WriteEnd();
    request->setTag(10519);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ExplorerManager::cs_explore_encounter_pass_reward(unsigned short id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10520);
    data->WriteUINT16(id);
    data->WriteEnd();
    request->setTag(kPassRewardReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

ZR_ExplorerData* ZR_ExplorerManager::getExplorerDataByID(unsigned short id)
{
    return findIn(m_pActive, id);
}

ZR_ExplorerData* ZR_ExplorerManager::getExplorerInAllDataByID(unsigned short id)
{
    return findIn(m_pTemplates, id);
}

CCArray* ZR_ExplorerManager::getDungeonArrayByChapterID(unsigned short id)
{
    auto it = m_dungeons.find(id);
    return it == m_dungeons.end() ? nullptr : it->second;
}

bool ZR_ExplorerManager::initDungeonsByChapterID(unsigned short id)
{
    return getDungeonArrayByChapterID(id) != nullptr;
}

void ZR_ExplorerManager::addExplorerData(ZR_ExplorerData* encounter)
{
    putIn(m_pActive, encounter);
}

void ZR_ExplorerManager::addExplorerTemplate(ZR_ExplorerData* encounter)
{
    putIn(m_pTemplates, encounter);
}

void ZR_ExplorerManager::setDungeonArray(unsigned short id, CCArray* dungeons)
{
    CC_SAFE_RETAIN(dungeons);
    auto it = m_dungeons.find(id);
    if (it != m_dungeons.end())
    {
        CC_SAFE_RELEASE(it->second);
        m_dungeons.erase(it);
    }
    if (dungeons)
        m_dungeons[id] = dungeons;
}

bool ZR_ExplorerManager::sc_explore_encounter_remove(SerBuffer* buffer)
{
    unsigned short id = 0;
    if (!buffer || !buffer->ReadUINT16(&id))
    {
        CCLog("zr_log_ZR_ExplorerManager: encounter removal cut short");
        return false;
    }
    removeExplorerByChapterId(id);
    return true;
}

bool ZR_ExplorerManager::removeExplorerByChapterId(unsigned short id)
{
    // Windows that still show the records hold them; they stay valid there.
    if (ZR_ExplorerData* encounter = findIn(m_pActive, id))
        m_pActive->removeObject(encounter);
    const bool held = getDungeonArrayByChapterID(id) != nullptr;
    setDungeonArray(id, nullptr);
    return held;
}

bool ZR_ExplorerManager::sc_explore_encounter_pass_reward(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (buffer)
        buffer->ReadUINT8(&result);
    if (result == 1)
        return true;
    if (result == 2)
        ZR_Message::sharedZR_Message()->showMessage("失败", "没有这个章节，领取失败！", "确定");
    else
        ZR_Message::sharedZR_Message()->showMessage("失败", "没有全部通过，领取失败！", "确定");
    return false;
}

void ZR_ExplorerManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kRemovedPush: sc_explore_encounter_remove(buffer); break;
    case kPassRewardReply: sc_explore_encounter_pass_reward(buffer); break;
    default: break;  // the other replies are not decoded yet
    }
}

bool ZR_ExplorerManager::isEngouCost(unsigned char type, long long amount)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    long long have = 0;
    switch (type)
    {
    case 1:
        have = (long long)role->getGold() + role->getGoldBoune();
        break;
    case 2:
        have = role->getCoin();
        break;
    case 3:
        have = role->getReputation();
        break;
    case 4:
        have = role->getGoldUsed();
        break;
    case 5:
    case 6:
    case 7:
    case 8:
        have = ItemManager::getInstance()->getItemEntityCount(21153);
        break;
    default:
        return false;
    }
    return have >= amount;
}
