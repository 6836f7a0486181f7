/*
 * Keeps the client's copy of the gift-money rebate event. Replies from the socket client enter
 * through onServerMsgRecv, which hands an info reply to the parser that refills the head fields
 * and the activity list, and a claim reply to the one that updates a single activity's status. A
 * request changes no event data itself; a claim only stores its id, and the claim reply is later
 * matched to an activity through that id.
 */
#include "ZR_GiftMoneyManager.h"

#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kInfoReply = 11952;
const unsigned short kClaimReply = 11956;
const unsigned short kReplies[] = {kInfoReply, kClaimReply};
// Activities kept from one reply; a larger count is read no further.
const unsigned short kMaxActivities = 64;

// An empty or unreadable string keeps `field`; false only when the buffer ended inside it.
bool readText(SerBuffer* b, std::string& field)
{
    std::string text;
    // ReadString is false both for an empty string and for a buffer that ended; ReadCutShort tells
    // them apart, so an empty text does not stop the fields after it from being read.
    if (!b->ReadString(text))
        return !b->ReadCutShort();
    field = text;
    return true;
}

}  // namespace

ZR_GiftMoneyManager* ZR_GiftMoneyManager::s_pInstance = nullptr;

ZR_GiftMoneyManager* ZR_GiftMoneyManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_GiftMoneyManager();
    return s_pInstance;
}

void ZR_GiftMoneyManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_GiftMoneyManager* data = s_pInstance;
        // Cleared before the release, so code run by the destructor cannot reach the dying object
        // through s_pInstance.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_GiftMoneyManager::ZR_GiftMoneyManager()
    : m_NowRewardID(0), m_Status(0), m_StartTime(0), m_CloseTime(0), m_pRebateList(new CCArray())
{
    m_pRebateList->init();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_GiftMoneyManager::onServerMsgRecv), this);
}

ZR_GiftMoneyManager::~ZR_GiftMoneyManager()
{
    m_Status = 0;
    m_StartTime = m_CloseTime = 0;
    m_pRebateList->release();
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_GiftMoneyManager::cs_onLoading_Scene()
{
    cs_activity_rebate_info();
}

void ZR_GiftMoneyManager::cs_activity_rebate_info()
{
    SocketRequest::sendEmpty(11951, kInfoReply);
}

void ZR_GiftMoneyManager::cs_activity_rebate_get_reward(unsigned char id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11955);
    data->WriteUINT8(id);
    data->WriteEnd();
    // The handler of the claim reply reads only a result byte, so the id has to be kept here for
    // it.
    setNowRewardID(id);
    request->setTag(kClaimReply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

ZR_DataRebateItem* ZR_GiftMoneyManager::getRebateItemByActivityID(unsigned char id)
{
    for (unsigned int i = 0; i < m_pRebateList->count(); ++i)
    {
        ZR_DataRebateItem* item = dynamic_cast<ZR_DataRebateItem*>(m_pRebateList->objectAtIndex(i));
        if (item && item->getRebateID() == id)
            return item;
    }
    return nullptr;
}

long long ZR_GiftMoneyManager::getTimeLeft() const
{
    // Both times are widened to signed 64 bits before the subtraction: a close at 100 with the
    // server at 130 gives -30 instead of wrapping to a huge unsigned number.
    return (long long)m_CloseTime - (long long)SocketClient::getInstance()->getServerTime();
}

void ZR_GiftMoneyManager::exitActivity()
{
    setStatus(0);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (hub)
        hub->enterLayer(kMainLayerAllEvent, kSubLayerEventHall, false);
}

void ZR_GiftMoneyManager::sc_activity_rebate_info(SerBuffer* b)
{
    // The head is applied only when it reads whole; the list then keeps the
    // activities read whole before a cut.
    unsigned char status = 0;
    // The locals start from the current texts because readText leaves its field alone on an empty
    // string.
    std::string name = m_ActivityName, describe = m_Describe, icon = m_ActivityIcon;
    unsigned int start = 0, close = 0;
    unsigned short count = 0;
    if (!b->ReadUINT8(&status) || !readText(b, name) || !readText(b, describe) || !readText(b, icon) ||
        !b->ReadUINT32(&start) || !b->ReadUINT32(&close) || !b->ReadUINT16(&count))
        return zr_logCutReply(kInfoReply);
    m_Status = status;
    m_ActivityName = name;
    m_Describe = describe;
    m_ActivityIcon = icon;
    m_StartTime = start;
    m_CloseTime = close;
    m_pRebateList->removeAllObjects();
    for (unsigned short i = 0; i < count && i < kMaxActivities; ++i)
    {
        ZR_DataRebateItem* item = new ZR_DataRebateItem();
        const bool read = item->readFromSerBuffer(b);
        if (read)
            m_pRebateList->addObject(item);
        // The array holds its own reference after addObject, so this release leaves the item to
        // the list, or destroys it when its read failed.
        item->release();
        if (!read)
            return zr_logCutReply(kInfoReply);
    }
}

void ZR_GiftMoneyManager::sc_activity_rebate_get_reward(SerBuffer* b)
{
    unsigned char result = 0;
    // A reply too short to hold the byte leaves 0, which takes the failure branch.
    b->ReadUINT8(&result);
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("领取失败");
        return;
    }
    // The list may have been refilled since the claim was sent, so the activity can be missing;
    // then nothing is marked.
    if (ZR_DataRebateItem* item = getRebateItemByActivityID(m_NowRewardID))
        item->setStatus(4);
}

void ZR_GiftMoneyManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kInfoReply)
        sc_activity_rebate_info(buffer);
    else if (id == kClaimReply)
        sc_activity_rebate_get_reward(buffer);
}
