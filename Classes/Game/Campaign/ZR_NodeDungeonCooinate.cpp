/*
 * Shows one marker on a map and reacts to a tap on it. The marker stands for a chapter of a
 * campaign tier, an explore encounter, or an explore slot that is empty or for sale, and
 * m_nChapterType picks both the layout and the branch a tap takes. Taps that need the server
 * register this node for the reply, and onServerMsgRecv passes the reply to code that opens a
 * window or redraws the adventure map. The bits in m_nAwaited keep the node alive while explore
 * replies are due. Encounters with a deadline also count down once a second against server time.
 */
#include "ZR_NodeDungeonCooinate.h"

#include <cstdio>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Explore/ZR_NodeFastCollect.h"
#include "Game/Explore/ZR_NodeGerShop.h"
#include "Game/Explore/ZR_NodeItemShop.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_CampaignUi.h"
#include "ZR_ChapterData.h"
#include "ZR_ChapterManager.h"
#include "ZR_DungeonData.h"
#include "ZR_LayerNodeDownInfoAdvance.h"
#include "ZR_LayerNodeDownInfoHard.h"
#include "ZR_NodeDowninfo.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Replies this node listens for. 10204 follows cs_battle_info, 10505 and 10515 follow the requests
// 10504 and 10514 sent below, and 10531 follows cs_explore_free.
const unsigned short kInfoReply = 10204;
const unsigned short kEncounterListReply = 10505;
const unsigned short kCollectReply = 10515;
const unsigned short kSlotReply = 10531;
// These kinds share m_nChapterType with the campaign tiers, so a new kind must not reuse the value
// of a tier.
const int kEncounterKind = 1;
const int kSlotToBuy = 8;
const int kEmptySlot = 9;

// Types 4 and 5 are encounters collected once their time is up: 4 pays silver, 5 shows a reward
// window. Null gives false, so a failed lookup can be passed straight in.
bool isCollect(ZR_ExplorerData* e)
{
    return e && (e->getType() == 4 || e->getType() == 5);
}

// The body is a zero byte, the request id and one 16-bit value, in that order between WriteBegin
// and WriteEnd. The request is tagged with the id of the reply it expects, not with its own.
void sendIdRequest(unsigned short id, unsigned short reply, unsigned short value)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteUINT16(value);
    data->WriteEnd();
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// The campaign container of the hub: tag 101 in the running scene, its child 102.
ZR_LayerMainCampaign* campaignOnScreen()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* hub = scene ? scene->getChildByTag(101) : nullptr;
    return hub ? dynamic_cast<ZR_LayerMainCampaign*>(hub->getChildByTag(102)) : nullptr;
}

// The adventure map a marker belongs to: its ancestor, or, for a marker a redraw of the
// map has taken off it, the map the campaign container shows.
ZR_LayerAdventure* adventureOf(CCNode* marker)
{
    if (ZR_LayerAdventure* adventure = zr_campaign::findAncestor<ZR_LayerAdventure>(marker->getParent()))
        return adventure;
    ZR_LayerMainCampaign* container = campaignOnScreen();
    return container ? dynamic_cast<ZR_LayerAdventure*>(container->getSubLayer()) : nullptr;
}

// Gives each reply that holds the node alive its own bit, so waiting for the encounter list and
// the slot together makes 1 | 4 = 5. Other ids, kInfoReply among them, give 0 and hold nothing.
unsigned int awaitedBit(unsigned short id)
{
    return id == kEncounterListReply ? 1u : id == kCollectReply ? 2u : id == kSlotReply ? 4u : 0u;
}

// Tells the campaign tiers, whose ids are looked up as chapters, from the explore kinds, whose ids
// belong to ZR_ExplorerManager.
bool isChapterKind(int type)
{
    return type == kCampaignTierNormal || type == kCampaignTierAdvance || type == kCampaignTierHard;
}

// Besides the tiers, 9 is the empty slot and 8 the slot for sale; the default is what an encounter
// gets.
const char* layoutOf(int type)
{
    switch (type)
    {
    case kCampaignTierNormal: return "ccbfiles/obj_dungeon_coordinate_x.ccbi";
    case kCampaignTierAdvance: return "ccbfiles/obj_dungeon_coordinate_x2.ccbi";
    case kCampaignTierHard: return "ccbfiles/obj_dungeon_coordinate_x3.ccbi";
    case 9: return "ccbfiles/obj_dungeon_coordinate_1.ccbi";
    case 8: return "ccbfiles/obj_dungeon_coordinate_2.ccbi";
    default: return "ccbfiles/obj_dungeon_coordinate.ccbi";
    }
}

}  // namespace

ZR_NodeDungeonCooinate::ZR_NodeDungeonCooinate(int chapterType)
    : m_pName(nullptr), m_pPicture(nullptr), m_pCloseTime(nullptr), m_nNodeId(0), m_bUnlocked(true),
      m_pAnimationManager(nullptr), m_nChapterType(chapterType), m_pSize(nullptr), m_pNodeBattleWarn(nullptr),
      m_pTimeBar(nullptr), m_pTimeBar1(nullptr), m_pCloseTime1(nullptr), m_nTimeTarget(-1), m_pNodeEndTime(nullptr),
      m_pNodeCloseTime(nullptr), m_pSpriteBox(nullptr), m_nAwaited(0)
{
    for (CCSprite*& s : m_pStars)
        s = nullptr;
}

ZR_NodeDungeonCooinate::~ZR_NodeDungeonCooinate()
{
    // The animation manager is an object of its own that others may still hold, so its callback is
    // cleared before the node goes.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    if (SocketClient::isAlive())
    {
        // All four ids are dropped, whichever were registered, so that no reply reaches a
        // destroyed node. The isAlive test keeps a late destruction from using a socket client
        // that is already gone.
        const unsigned short ids[] = {kInfoReply, kEncounterListReply, kCollectReply, kSlotReply};
        for (unsigned short id : ids)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pTimeBar);
    CC_SAFE_RELEASE(m_pTimeBar1);
    CC_SAFE_RELEASE(m_pCloseTime1);
    CC_SAFE_RELEASE(m_pNodeEndTime);
    CC_SAFE_RELEASE(m_pNodeCloseTime);
    CC_SAFE_RELEASE(m_pSpriteBox);
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(m_pPicture);
    CC_SAFE_RELEASE(m_pCloseTime);
    CC_SAFE_RELEASE(m_pAnimationManager);
    for (CCSprite* s : m_pStars)
        CC_SAFE_RELEASE(s);
    CC_SAFE_RELEASE(m_pSize);
    CC_SAFE_RELEASE(m_pNodeBattleWarn);
}

ZR_NodeDungeonCooinate* ZR_NodeDungeonCooinate::create(int chapterType)
{
    ZR_NodeDungeonCooinate* node = new ZR_NodeDungeonCooinate(chapterType);
    if (node->init())
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Reading the layout binds the labels, stars and bars to this node and hands back the animation
// manager, so setNodeId, setLabel and setCloseTime have something to work on only afterwards.
bool ZR_NodeDungeonCooinate::init()
{
    if (!CCNode::init())
        return false;
    if (CCNode* root = zr_campaign::readLayout(layoutOf(m_nChapterType), this, &m_pAnimationManager))
        addChild(root);
    // Chapter markers take their size from the layout's size node; the explore kinds keep the
    // default size.
    if (isChapterKind(m_nChapterType) && m_pSize)
        setContentSize(m_pSize->getContentSize());
    m_bUnlocked = true;
    m_nTimeTarget = -1;
    // Slots start their animation here, while chapters get theirs in setNodeId, where it depends
    // on whether they are open.
    if ((m_nChapterType == 8 || m_nChapterType == 9) && m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("active");
    return true;
}

void ZR_NodeDungeonCooinate::setLabel(const char* text)
{
    zr_campaign::setText(m_pName, text);
}

// Stores the id and dresses the marker for it. For an encounter this sets only the stars; for a
// chapter it decides whether it is open and fills in stars, progress text and battle warning.
// Stars are hidden but not shown again, so the method expects a freshly created marker.
void ZR_NodeDungeonCooinate::setNodeId(int id)
{
    m_nNodeId = id;
    if (!isChapterKind(m_nChapterType))
    {
        ZR_ExplorerData* encounter = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)id);
        if (!encounter)
            return;
        // A rate of 3 hides entries 3 and 4, which leaves three of the five stars.
        for (int i = 0; i < 5; ++i)
            if (m_pStars[i] && encounter->getChapterrate() <= i)
                m_pStars[i]->setVisible(false);
        return;
    }
    ZR_ChapterData* chapter = zr_campaign::chapterOf(m_nChapterType, (unsigned short)id);
    // Hidden for a start; only a chapter still being played shows it again further down.
    if (m_pNodeBattleWarn)
        m_pNodeBattleWarn->setVisible(false);
    if (!chapter)
        return;
    // Both the level and the progress must suffice. The required chapter has to lie below the
    // furthest one: with the furthest at 5, a chapter that needs 4 is open and one that needs 5 is
    // closed.
    const int furthestChapter = zr_campaign::nowChapterOf(m_nChapterType);
    const bool open = chapter->getNeedLevel() <= (int)ZR_RoleData::getInstance()->getLevel()
        && chapter->getNeedPass() < furthestChapter;
    if (!open)
    {
        if (m_pAnimationManager)
        {
            m_pAnimationManager->runAnimationsForSequenceNamed("closed");
            m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
        }
        // The tap handler reads this flag and answers a closed chapter with a message instead of a
        // request.
        m_bUnlocked = false;
        for (int i = 0; i < 3; ++i)
        {
            if (m_pStars[i])
                m_pStars[i]->setVisible(false);
        }
        if (m_pName)
        {
            if (m_nChapterType == kCampaignTierNormal)
                m_pName->setColor(ccc3(230, 136, 13));
            else
                m_pName->setColor(ccc3(0, 0, 0));
        }
        return;
    }
    m_bUnlocked = true;
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("open");
    CCArray* dungeons = zr_campaign::dungeonsOf(m_nChapterType, (unsigned short)id);
    // Without a dungeon list there is no progress to count, so the label keeps its text from the
    // layout.
    if (!dungeons)
        return;
    const int n = (int)dungeons->count();
    char text[64];
    // Three outcomes follow: passed but not nicely leaves two stars and a full count, not yet
    // passed leaves one star and a partial count, and a nice pass leaves all stars and a full
    // count.
    if (!chapter->getIsNicePass() && chapter->getIsPassed() == 1)
    {
        if (m_pStars[2])
            m_pStars[2]->setVisible(false);
        snprintf(text, sizeof(text), "进行中 %d/%d", n, n);
    }
    else if (!chapter->getIsNicePass())
    {
        if (m_pStars[2])
            m_pStars[2]->setVisible(false);
        if (m_pStars[1])
            m_pStars[1]->setVisible(false);
        // Dungeons with an id below the furthest one count as done, which relies on ids rising in
        // the order of play. With ids 11 to 15 and the furthest at 13, k is 2 and the text ends in
        // 2/5.
        const unsigned short furthestDungeon = zr_campaign::nowDungeonOf(m_nChapterType);
        int k = 0;
        CCObject* object = nullptr;
        CCARRAY_FOREACH(dungeons, object)
        {
            if (static_cast<ZR_DungeonData*>(object)->getID() < furthestDungeon)
                ++k;
        }
        snprintf(text, sizeof(text), "进行中 %d/%d", k, n);
        if (m_pNodeBattleWarn)
        {
            // Emptied first, so that a repeated call does not stack one warning on another.
            m_pNodeBattleWarn->removeAllChildrenWithCleanup(true);
            m_pNodeBattleWarn->setVisible(true);
            if (CCNode* warn = zr_campaign::readLayout("ccbfiles/obj_chapter_battlewarn.ccbi", this))
                m_pNodeBattleWarn->addChild(warn);
        }
    }
    else
    {
        snprintf(text, sizeof(text), "进行中 %d/%d", n, n);
    }
    zr_campaign::setText(m_pCloseTime, text);
}

// The sheet has to be in the cache before the frame can be found by name; the cache skips a sheet
// it has already loaded. A null or unknown name gives false and leaves the picture as it was,
// while a marker without a picture still returns true for a known name.
bool ZR_NodeDungeonCooinate::setFrame(const char* name)
{
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("pic_chapter_1.plist");
    CCSpriteFrame* frame = name ? cache->spriteFrameByName(name) : nullptr;
    if (!frame)
        return false;
    if (m_pPicture)
        m_pPicture->setDisplayFrame(frame);
    return true;
}

// Starts the countdown to `time`, in seconds of server time; a negative value means no deadline
// and starts nothing. The encounter is looked up by m_nNodeId, so setNodeId must come first.
void ZR_NodeDungeonCooinate::setCloseTime(int time)
{
    m_nTimeTarget = time;
    ZR_ExplorerData* encounter = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nNodeId);
    if (time < 0)
        return;
    const bool collect = isCollect(encounter);
    // A collect counts down in the end-time node, other encounters in the close-time node and only
    // if their give-up flag is set. Which of the two is visible matters later, because
    // tikcCloseTime picks its label and bar by it.
    if (collect)
    {
        if (m_pNodeCloseTime)
            m_pNodeCloseTime->setVisible(false);
        if (m_pNodeEndTime)
            m_pNodeEndTime->setVisible(true);
    }
    else
    {
        if (!encounter || encounter->getChapterisgiveup() == 0)
            return;
        if (m_pNodeCloseTime)
            m_pNodeCloseTime->setVisible(true);
        if (m_pNodeEndTime)
            m_pNodeEndTime->setVisible(false);
    }
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("notactive");
    // The first tick is made by hand, since the scheduler lets a full second pass before its own
    // first call.
    tikcCloseTime(0);
    schedule(schedule_selector(ZR_NodeDungeonCooinate::tikcCloseTime), 1.0f);
}

// Writes the seconds left into one of the two pairs of label and bar: closeNode picks the
// close-time pair, otherwise the end-time pair.
void ZR_NodeDungeonCooinate::showTime(int r, bool closeNode)
{
    char text[48];
    // 3725 seconds become 1:02:05.
    snprintf(text, sizeof(text), "%d:%02d:%02d", r / 3600, (r % 3600) / 60, r % 60);
    // The bar shows the share of a day, cut to whole hundredths: 43200 / 864 = 50 gives 0.5, and
    // 86400 seconds give the full 1.0.
    const float scale = (float)((int)(r / 864.0) / 100.0);
    zr_campaign::setText(closeNode ? m_pCloseTime : m_pCloseTime1, text);
    if (CCSprite* bar = closeNode ? m_pTimeBar : m_pTimeBar1)
        bar->setScaleX(scale);
}

// Runs once a second and compares the target with the server's clock, so the device's own clock
// plays no part. Until the difference drops below zero it only refreshes the display.
void ZR_NodeDungeonCooinate::tikcCloseTime(float)
{
    const long long now = (long long)SocketClient::getInstance()->getServerTime();
    const int r = (int)((long long)m_nTimeTarget - now);
    showTime(r, m_pNodeCloseTime && m_pNodeCloseTime->isVisible());
    if (r >= 0)
        return;
    ZR_ExplorerData* encounter = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nNodeId);
    if (isCollect(encounter))
    {
        // A collect has two stages: when the first target has passed, its close time becomes the
        // next target and a layout for its type is laid over the marker to show the new state.
        m_nTimeTarget = encounter->getCloseTime();
        if (m_pNodeCloseTime)
            m_pNodeCloseTime->setVisible(false);
        if (m_pNodeEndTime)
            m_pNodeEndTime->setVisible(false);
        const char* state = encounter->getType() == 4 ? "ccbfiles/obj_chapter_state_1.ccbi"
                                                      : "ccbfiles/obj_chapter_state_2.ccbi";
        if (CCNode* shown = zr_campaign::readLayout(state, this))
            addChild(shown, 0);
        const int r2 = (int)((long long)m_nTimeTarget - now);
        if (r2 > 0)
        {
            // Showing the close-time node also steers the following ticks to its label and bar.
            if (m_pNodeCloseTime)
                m_pNodeCloseTime->setVisible(true);
            if (m_pNodeEndTime)
                m_pNodeEndTime->setVisible(false);
            showTime(r2, true);
            return;
        }
        // A negative close time means the collect does not expire, so the ticking stops and the
        // map need not be redrawn.
        if (m_nTimeTarget < 0)
        {
            unscheduleAllSelectors();
            return;
        }
    }
    // The last deadline is over: the ticking ends and the adventure map is told that it is out of
    // date.
    unscheduleAllSelectors();
    markAdventureDirty();
}

void ZR_NodeDungeonCooinate::markAdventureDirty()
{
    if (ZR_LayerAdventure* adventure = zr_campaign::findAncestor<ZR_LayerAdventure>(getParent()))
        adventure->dirty();
}

// Registers for a reply and keeps the node alive until it comes, because a redraw of the map may
// take the node off in the meantime. Every call must be balanced by replyCame or by the same steps
// done by hand, as in onBuySlot.
void ZR_NodeDungeonCooinate::awaitReply(unsigned short id)
{
    SocketClient::getInstance()->registerResponseObject(
        id, callfuncND_selector(ZR_NodeDungeonCooinate::onServerMsgRecv), this);
    const unsigned int bit = awaitedBit(id);
    // One reference covers all awaited replies: it is taken when the set was empty, so a second
    // wait, or the same one twice, adds none.
    if (!m_nAwaited)
        retain();
    m_nAwaited |= bit;
}

// Ends the wait for one reply and gives the reference back when no other is due. A reply that was
// not awaited changes no count, which keeps the node from being released once too often.
void ZR_NodeDungeonCooinate::replyCame(unsigned short id)
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(id, this);
    const unsigned int bit = awaitedBit(id);
    if (!(m_nAwaited & bit))
        return;
    m_nAwaited &= ~bit;
    // autorelease and not release, because the callers go on using this node after the call.
    if (!m_nAwaited)
        autorelease();
}

// The node is registered and the manager prepared for this chapter before the request leaves, so
// both are ready when the reply comes.
void ZR_NodeDungeonCooinate::cs_explore_dungeon_list(unsigned short id)
{
    awaitReply(kEncounterListReply);
    ZR_ExplorerManager::getInstance()->initDungeonsByChapterID(id);
    sendIdRequest(10504, kEncounterListReply, id);
}

// The cast back to unsigned restores ids above 32767: 40000 arrives as -25536 and is sent as 40000
// again.
void ZR_NodeDungeonCooinate::cs_explore_collect(short id)
{
    awaitReply(kCollectReply);
    sendIdRequest(10514, kCollectReply, (unsigned short)id);
}

// Runs when the player agrees to the unlock dialog. The wait begins before the call, so the node
// is already registered if the request is sent.
void ZR_NodeDungeonCooinate::onBuySlot(CCObject*)
{
    awaitReply(kSlotReply);
    if (ZR_RoleData::getInstance()->cs_explore_free())
        return;
    // Nothing was sent (the role data offers a recharge): no reply to hold on for.
    m_nAwaited &= ~awaitedBit(kSlotReply);
    // Gives the reference back as replyCame does, but leaves the registration in place; the
    // destructor removes it.
    if (!m_nAwaited)
        autorelease();
}

// Replaces the container's current sub layer with the window. A null window is ignored, so callers
// can pass the result of a create call directly.
void ZR_NodeDungeonCooinate::openInPlace(ZR_LayerWindow* window)
{
    ZR_LayerMainCampaign* container = campaignOnScreen();
    ZR_LayerWindow* current = container ? container->getSubLayer() : nullptr;
    if (current && window)
        current->replaceLayer(window, false);
}

// Goes through the running scene and not through this node's ancestors, because the marker may
// have left the map while the reply was on its way. Both the sub layer and the encounter are
// looked up again, as either may be gone by now.
void ZR_NodeDungeonCooinate::openEncounterList()
{
    ZR_LayerMainCampaign* container = campaignOnScreen();
    ZR_ExplorerData* encounter = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nNodeId);
    ZR_LayerWindow* current = container ? container->getSubLayer() : nullptr;
    if (!current || !encounter)
        return;
    if (ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(encounter, kEncounterKind))
        current->replaceLayer(list, false);
}

void ZR_NodeDungeonCooinate::sc_explore_collect(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    // Done before the body is read, so that a reply cut short also ends the wait.
    replyCame(kCollectReply);
    unsigned short id = 0, unused = 0;
    unsigned char result = 0;
    // The third field is read only to check that the reply is complete.
    if (!buffer || !buffer->ReadUINT16(&id) || !buffer->ReadUINT8(&result) || !buffer->ReadUINT16(&unused))
    {
        CCLog("zr_log_ZR_NodeDungeonCooinate: collect reply cut short");
        return;
    }
    const char* failure = nullptr;
    switch (result)
    {
    case 1:
    {
        if (!campaignOnScreen())
            return;
        ZR_ExplorerManager* explorer = ZR_ExplorerManager::getInstance();
        // The row comes from the full data and is fetched before the active entry is removed,
        // since its type and amount are still needed for the reward below.
        ZR_ExplorerData* row = explorer->getExplorerInAllDataByID(id);
        explorer->removeActive(explorer->getExplorerDataByID(id));
        // Looked up before the reset, which may take this marker off the map, and kept for showing
        // the reward window.
        ZR_LayerAdventure* adventure = adventureOf(this);
        if (adventure)
            adventure->onResetWnd();
        if (!row)
            return;
        // Silver is announced with a plain message. Other rewards open a window on the adventure
        // map and so need that map to be found.
        if (row->getType() == 4)
        {
            const std::string text = ZR_Format::fill("恭喜主公，成功征收到银两：%d", {(int)row->getCollectNum()});
            ZR_Message::sharedZR_Message()->showMessage(text.c_str());
        }
        else if (adventure)
        {
            if (ZR_LayerRewardOne* window =
                    ZR_LayerRewardOne::create(row->getCollectType(), row->getCollectValue(), row->getCollectNum()))
            {
                window->setShareType(10004);
                adventure->pushLayer(window, false);
            }
        }
        return;
    }
    case 2: failure = "时间未到"; break;
    case 3: failure = "此奇遇已经关闭"; break;
    case 4: failure = "未知原因"; break;
    case 5: failure = "已领取过"; break;
    // A result code outside 1 to 5 ends without a dialog.
    default: return;
    }
    ZR_Message::sharedZR_Message()->showMessage("失败", failure, "确定");
}

// Result 1 means the slot was unlocked and the map is redrawn to show it; any other result or a
// short reply leaves the map unchanged.
void ZR_NodeDungeonCooinate::sc_explore_free(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    replyCame(kSlotReply);
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result) || result != 1)
        return;
    if (ZR_LayerAdventure* adventure = adventureOf(this))
        adventure->onResetWnd();
}

void ZR_NodeDungeonCooinate::onClickActive(CCObject* sender)
{
    onGetChapterClick(sender);
}

// Sends a tap on its way by kind: an empty slot does nothing, a slot for sale asks first, an
// encounter acts by its type, and a chapter requests its battle info.
void ZR_NodeDungeonCooinate::onGetChapterClick(CCObject*)
{
    if (m_nChapterType == kEmptySlot)
        return;
    if (m_nChapterType == kSlotToBuy)
    {
        const std::string text = ZR_Format::fill("解锁一个新的奇遇空位，需要消耗%d元宝。主公您是否决定要开启这个空位",
                                                 {ZR_RoleData::getInstance()->getExplorFreeNeedMonney()});
        ZR_Message::sharedZR_Message()->showMessage(" ", text.c_str(), "解锁", "取消", this,
                                                    menu_selector(ZR_NodeDungeonCooinate::onBuySlot), nullptr);
        return;
    }
    if (m_nChapterType == kEncounterKind)
    {
        ZR_ExplorerData* encounter =
            ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nNodeId);
        // The encounter may have closed since the marker was drawn.
        if (!encounter)
        {
            ZR_Message::sharedZR_Message()->showMessage("此章节已关闭");
            return;
        }
        if (encounter->getType() == 1)
        {
            // This message stays up while the request is under way; onServerMsgRecv removes it
            // when the reply arrives.
            ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
            cs_explore_dungeon_list((unsigned short)m_nNodeId);
        }
        else if (isCollect(encounter))
        {
            // A ready collect is sent at once; an early one opens the collect dialog.
            if (!campaignOnScreen())
                return;
            const long long left =
                (long long)encounter->getCollectEndTime() - (long long)SocketClient::getInstance()->getServerTime();
            // With the end time at 1000, a server time of 1000 leaves 0 and the collect is sent,
            // while 999 leaves 1 and opens the dialog.
            if (left < 1)
                cs_explore_collect((short)m_nNodeId);
            else
                openInPlace(ZR_NodeFastCollect::create(m_nNodeId));
        }
        else if (encounter->getType() == 2)
        {
            openInPlace(ZR_NodeItemShop::create(dynamic_cast<ZR_ExplorerShop*>(encounter)));
        }
        else if (encounter->getType() == 3)
        {
            openInPlace(ZR_NodeGerShop::create(dynamic_cast<ZR_ExplorerShop*>(encounter)));
        }
        return;
    }
    if (!isChapterKind(m_nChapterType))
        return;
    if (!zr_campaign::chapterOf(m_nChapterType, (unsigned short)m_nNodeId))
        return;
    if (!m_bUnlocked)
    {
        ZR_Message::sharedZR_Message()->showMessage("未解锁", "未达到解锁条件", "确定");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    // Registered directly and not through awaitReply, so this wait does not keep the node alive;
    // if the map goes first, the destructor unregisters it.
    SocketClient::getInstance()->registerResponseObject(
        kInfoReply, callfuncND_selector(ZR_NodeDungeonCooinate::onServerMsgRecv), this);
    ZR_ChapterManager::getInstance()->cs_battle_info((unsigned short)m_nNodeId, (unsigned char)m_nChapterType);
}

// Replaces the map by the chapter's dungeon list. The container is searched among the ancestors,
// so a node that is no longer on the map opens nothing.
void ZR_NodeDungeonCooinate::openList()
{
    ZR_LayerMainCampaign* container = zr_campaign::findAncestor<ZR_LayerMainCampaign>(getParent());
    if (!container)
        return;
    ZR_ChapterData* chapter = zr_campaign::chapterOf(m_nChapterType, (unsigned short)m_nNodeId);
    if (!chapter)
        return;
    ZR_LayerWindow* list = nullptr;
    if (m_nChapterType == kCampaignTierNormal)
    {
        list = ZR_NodeDowninfo::create(chapter, kCampaignTierNormal);
    }
    else if (m_nChapterType == kCampaignTierAdvance)
    {
        // The advance and hard lists get a chapter that already carries its tier, so the type is
        // set before create.
        chapter->setType(kCampaignTierAdvance);
        list = ZR_LayerNodeDownInfoAdvance::create(chapter, kCampaignTierAdvance);
    }
    else
    {
        chapter->setType(kCampaignTierHard);
        list = ZR_LayerNodeDownInfoHard::create(chapter, kCampaignTierHard);
    }
    ZR_LayerWindow* current = container->getSubLayer();
    if (list && current)
        current->replaceLayer(list, false);
}

// Entry point for the replies registered above; the id in the reply's head selects the handler,
// and a reply without a body is dropped.
void ZR_NodeDungeonCooinate::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kCollectReply || id == kSlotReply || id == kEncounterListReply)
    {
        // The handler may give back the last reference through replyCame or have the map redrawn,
        // and this pair keeps the node valid until the handler has returned.
        retain();
        autorelease();
        if (id == kCollectReply)
        {
            sc_explore_collect(buffer);
        }
        else if (id == kSlotReply)
        {
            sc_explore_free(buffer);
        }
        else
        {
            ZR_Message::removeALLMessage();
            replyCame(kEncounterListReply);
            openEncounterList();
        }
        return;
    }
    if (id != kInfoReply)
        return;
    // Replacing the map drops the map and this node with it; stay alive to
    // the end of the handler.
    retain();
    autorelease();
    ZR_Message::removeALLMessage();
    openList();
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
}

// Returns true in every case, so a name that matches nothing here also counts as handled.
bool ZR_NodeDungeonCooinate::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    const char* n = pMemberVariableName;
    // Tested before the target, so it holds whoever the target is. A menu that swallowed touches
    // would keep a drag that starts on a marker from reaching the scrolling map.
    if (n && strcmp(n, "scrollmenu") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    if (pTarget != this)
        return true;
    if (zr_campaign::bind(n, "coordinateName", pNode, m_pName) || zr_campaign::bind(n, "coordinateNumber", pNode, m_pPicture)
        || zr_campaign::bind(n, "closeTime", pNode, m_pCloseTime) || zr_campaign::bind(n, "size", pNode, m_pSize)
        || zr_campaign::bind(n, "m_pNodeBattleWarn", pNode, m_pNodeBattleWarn)
        || zr_campaign::bind(n, "timebar", pNode, m_pTimeBar) || zr_campaign::bind(n, "timebar1", pNode, m_pTimeBar1)
        || zr_campaign::bind(n, "closeTime1", pNode, m_pCloseTime1)
        || zr_campaign::bind(n, "m_pNodeEndTime", pNode, m_pNodeEndTime)
        || zr_campaign::bind(n, "m_pNodeCloseTime", pNode, m_pNodeCloseTime)
        || zr_campaign::bind(n, "m_pSpriteBox", pNode, m_pSpriteBox))
        return true;
    // Covers m_pStar1 to m_pStar5. Stars a layout lacks stay null, which is why they are tested
    // before use.
    for (int i = 0; i < 5; ++i)
    {
        char name[16];
        snprintf(name, sizeof(name), "m_pStar%d", i + 1);
        if (zr_campaign::bind(n, name, pNode, m_pStars[i]))
            return true;
    }
    return true;
}

// Both button names lead to the same action, since onClickActive just calls onGetChapterClick.
SEL_MenuHandler ZR_NodeDungeonCooinate::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this)
        return nullptr;
    if (strcmp(pSelectorName, "clickGo") == 0)
        return menu_selector(ZR_NodeDungeonCooinate::onGetChapterClick);
    if (strcmp(pSelectorName, "clickActive") == 0)
        return menu_selector(ZR_NodeDungeonCooinate::onClickActive);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeDungeonCooinate::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
