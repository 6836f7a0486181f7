/*
 * Shows one encounter in a pop-up: it plays an opening animation, fills the card from the
 * encounter's data and handles entering, giving up and closing. The window keeps the encounter's
 * id and not its pointer, so the button handlers look the data up again and can tell when it has
 * been removed. Entering a type 1 encounter or giving one up sends a request, and the reply
 * returns through onServerMsgRecv(). Closing runs through onOKClick(), either from the button or,
 * in automatic mode, one action after the animation ends, and leads to a level-up window or an
 * update of the map.
 */
#include "ZR_NodeAdventureDetail.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "menu_nodes/CCMenu.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "actions/CCActionInstant.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Explore/ZR_NodeGerShop.h"
#include "Game/Explore/ZR_NodeItemShop.h"
#include "Game/Explore/ZR_NodeQuickSearch.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_LayerRoleLevelUp.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "ZR_Format.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_adventure_3.ccbi";
const unsigned short kListReply = 10505;
const unsigned short kGiveUpReply = 10511;
const unsigned char kEncounterMode = 1;
const int kPopupZ = 4;

// Takes the last entry of the active array. The count is tested first because it is unsigned, and
// count() - 1 would wrap around on an empty array.
ZR_ExplorerData* newestActive()
{
    CCArray* active = ZR_ExplorerManager::getInstance()->getExplorerArray();
    return active->count() ? static_cast<ZR_ExplorerData*>(active->objectAtIndex(active->count() - 1)) : nullptr;
}

// The campaign window on the running scene (child 101, its child 102), or null.
ZR_LayerWindow* campaignOnScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* hub = scene ? scene->getChildByTag(101) : nullptr;
    // The cast also gives null when child 102 is of another type, so callers need just one test.
    return hub ? dynamic_cast<ZR_LayerWindow*>(hub->getChildByTag(102)) : nullptr;
}

// Writes a zero byte, the message id and one 16-bit value between the begin and end marks, and
// tags the request with the id of the reply it expects.
void sendId(unsigned short id, unsigned short reply, unsigned short value)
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
    // Gives up the reference that new created, once the request has been handed to Send().
    request->release();
}

// The window's own buttons go before its blocker.
void raiseControls(CCNode* node)
{
    if (!node)
        return;
    // In cocos2d-x a lower value gets the touch first. kCCMenuHandlerPriority is -128, so the
    // buttons get -129 and come before the blocker, which init() sets to -128.
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        control->setTouchPriority(kCCMenuHandlerPriority - 1);
    // Buttons can sit at any depth, so the whole subtree is walked. getChildren() may be null for
    // a node without children, hence the test in the loop condition.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raiseControls(static_cast<CCNode*>(children->objectAtIndex(i)));
}

}  // namespace

ZR_NodeAdventureDetail::ZR_NodeAdventureDetail()
    : m_PreLevel(0), m_PreDis(0), m_PreEnergy(0), m_pChapterCard(nullptr), m_pChapterName(nullptr),
      m_pDescribe(nullptr), m_pNodeGoing(nullptr), m_pAnimationManager(nullptr), m_nEncounterId(0), m_nListId(0),
      m_nGiveUpId(0)
{
    for (CCSprite*& star : m_pStars)
        star = nullptr;
}

ZR_NodeAdventureDetail::~ZR_NodeAdventureDetail()
{
    // The manager may live on after the release below, so its link back to this node is cut first.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pChapterCard);
    for (CCSprite*& star : m_pStars)
        CC_SAFE_RELEASE(star);
    CC_SAFE_RELEASE(m_pChapterName);
    CC_SAFE_RELEASE(m_pDescribe);
    CC_SAFE_RELEASE(m_pNodeGoing);
    // Covers a window that goes away while a reply is still outstanding.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kGiveUpReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kListReply, this);
    }
}

// With no active encounter this passes null, and init() still builds a window, only without
// encounter details.
ZR_NodeAdventureDetail* ZR_NodeAdventureDetail::create()
{
    return create(newestActive());
}

ZR_NodeAdventureDetail* ZR_NodeAdventureDetail::create(ZR_ExplorerData* encounter)
{
    ZR_NodeAdventureDetail* node = new ZR_NodeAdventureDetail();
    if (node->init(encounter))
    {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Fails only when CCLayer::init() does. A missing blocker, layout or encounter just leaves the
// window with less in it, and without an encounter m_nEncounterId stays 0.
bool ZR_NodeAdventureDetail::init(ZR_ExplorerData* e)
{
    if (!CCLayer::init())
        return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (ZR_MessageBox3* blocker = ZR_MessageBox3::create())
    {
        // Above the menus of the map beneath, which would otherwise take the touches.
        blocker->setTouchPriority(kCCMenuHandlerPriority);
        // The box is used for its touch handling, so its own contents are removed.
        blocker->removeAllChildrenWithCleanup(true);
        blocker->setTouchEnabled(true);
        blocker->setPosition(CCPoint(win.width / 2, win.height / 2));
        addChild(blocker);
    }
    if (CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager))
    {
        if (m_pAnimationManager)
        {
            m_pAnimationManager->runAnimationsForSequenceNamed("find");
            m_pAnimationManager->setAnimationCompletedCallback(
                this, callfunc_selector(ZR_NodeAdventureDetail::animationOver));
        }
        // Added after the blocker at the same z-order, so it is drawn on top of it.
        addChild(root);
        raiseControls(root);
    }
    if (!e)
        return true;
    m_nEncounterId = e->getID();
    if (m_pChapterName)
        m_pChapterName->setString(e->getName());
    if (m_pDescribe)
        m_pDescribe->setString(e->getDescription());
    // Hides the stars from the rate upwards: a rate of 3 hides indexes 3 and 4 and leaves three
    // showing. A rate of 5 or more hides none.
    for (int i = 0; i < 5; ++i)
        if (m_pStars[i] && i >= e->getChapterrate())
            m_pStars[i]->setVisible(false);
    // The sheets have to be in the cache before the card is looked up by name. An unknown name
    // leaves the picture from the layout in place.
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("pic_chapter_1.plist");
    cache->addSpriteFramesWithFile("pic_chapter_2.plist");
    if (CCSpriteFrame* frame = cache->spriteFrameByName(e->getChapterCard()))
        if (m_pChapterCard)
            m_pChapterCard->setDisplayFrame(frame);
    // onChapterClick() has no case for these two types, so they offer nothing to enter.
    if ((e->getType() == 4 || e->getType() == 5) && m_pNodeGoing)
        m_pNodeGoing->setVisible(false);
    return true;
}

// An id of 0 stands for no encounter. Callers must test for null even with a valid id, since the
// encounter may have been removed meanwhile.
ZR_ExplorerData* ZR_NodeAdventureDetail::getExplorerData()
{
    return m_nEncounterId ? ZR_ExplorerManager::getInstance()->getExplorerDataByID(m_nEncounterId) : nullptr;
}

// Opens the list at once as a layer of this window. The route through onChapterClick() asks the
// server first and pushes the list onto the campaign window.
bool ZR_NodeAdventureDetail::openDungeonList()
{
    ZR_ExplorerData* e = getExplorerData();
    if (!e)
        return false;
    ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(e, kEncounterMode);
    if (!list)
        return false;
    pushLayer(list, false);
    return true;
}

void ZR_NodeAdventureDetail::animationOver()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    if (ZR_LayerAdventure::isAutoOn())
        closeSoon();
}

// Closing removes this node, so it is put off to an action instead of happening while the
// animation manager is still inside its callback.
void ZR_NodeAdventureDetail::closeSoon()
{
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_NodeAdventureDetail::closeNow)));
}

// CCCallFunc passes no arguments, so this supplies the two that onOKClick() takes and ignores.
void ZR_NodeAdventureDetail::closeNow()
{
    onOKClick(nullptr, 0);
}

// The window can leave before the animation ends; clearing the callback keeps animationOver() from
// running after that.
void ZR_NodeAdventureDetail::onExit()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_LayerWindow::onExit();
}

void ZR_NodeAdventureDetail::onOKClick(CCObject*, CCControlEvent)
{
    // The parent may hold the last reference, so this one keeps the object alive until the method
    // is done with it.
    retain();
    // m_PreLevel must hold the earlier level by now: with 11 stored and 12 reached, the level-up
    // window opens. That branch replaces the map update, so an automatic run is not continued from
    // here.
    if (m_PreLevel < (int)ZR_RoleData::getInstance()->getLevel())
    {
        if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene())
            if (ZR_LayerRoleLevelUp* up = ZR_LayerRoleLevelUp::create(m_PreLevel, m_PreDis, m_PreEnergy))
                scene->addChild(up, kPopupZ);
    }
    else if (ZR_LayerAdventure* map = ZR_LayerAdventure::findOnScene())
    {
        // In automatic mode the map is reset and the quick search handler is called as if it had
        // been pressed, which keeps the run going without the player. Otherwise the map is only
        // marked.
        if (ZR_LayerAdventure::isAutoOn())
        {
            map->onResetWnd();
            if (ZR_NodeQuickSearch* quick = map->getQuick())
                quick->onActivityClicked(nullptr);
        }
        else
        {
            map->dirty();
        }
    }
    removeFromParentAndCleanup(true);
    release();
}

void ZR_NodeAdventureDetail::onChapterClick(CCObject*, CCControlEvent)
{
    ZR_ExplorerData* e = getExplorerData();
    if (!e)
    {
        ZR_Message::sharedZR_Message()->showMessage("此奇遇已经删除");
        return;
    }
    // Type 1 needs a server reply before its list can open, while types 2 and 3 open a shop at
    // once. Other types do nothing.
    switch (e->getType())
    {
    case 1:
    {
        // The long time keeps the message up until the matching list reply removes it.
        ZR_Message::sharedZR_Message()->showMessage("读取章节", 600.0f);
        cs_explore_dungeon_list(e->getID());
        ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
        if (tutorial->getIsOpen())
            tutorial->triggerComplete(false);
        break;
    }
    case 2:
        // The shop is pushed onto the campaign window, so it does not depend on this pop-up
        // staying open.
        if (ZR_LayerWindow* campaign = campaignOnScene())
            if (ZR_NodeItemShop* shop = ZR_NodeItemShop::create(dynamic_cast<ZR_ExplorerShop*>(e)))
                campaign->pushLayer(shop, false);
        break;
    case 3:
        if (ZR_LayerWindow* campaign = campaignOnScene())
            if (ZR_NodeGerShop* shop = ZR_NodeGerShop::create(dynamic_cast<ZR_ExplorerShop*>(e)))
                campaign->pushLayer(shop, false);
        break;
    default:
        break;
    }
}

void ZR_NodeAdventureDetail::cs_explore_dungeon_list(unsigned short id)
{
    // Remembered so that onServerMsgRecv() can tell the reply for this chapter from one for
    // another.
    m_nListId = id;
    SocketClient::getInstance()->registerResponseObject(
        kListReply, callfuncND_selector(ZR_NodeAdventureDetail::onServerMsgRecv), this);
    // Runs before the request goes out, so the chapter's dungeons are prepared by the time the
    // reply arrives.
    ZR_ExplorerManager::getInstance()->initDungeonsByChapterID(id);
    sendId(10504, kListReply, id);
}

void ZR_NodeAdventureDetail::onGiveUpCilck(CCObject*, CCControlEvent)
{
    ZR_ExplorerData* e = getExplorerData();
    if (!e)
    {
        ZR_Message::sharedZR_Message()->showMessage("此奇遇已经删除");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("放弃关卡...", 600.0f);
    cs_explore_giveup_encounter(e->getID());
}

void ZR_NodeAdventureDetail::cs_explore_giveup_encounter(unsigned short id)
{
    // Kept because only a result byte is read from the reply, which leaves this as the way to know
    // which encounter to remove.
    m_nGiveUpId = id;
    SocketClient::getInstance()->registerResponseObject(
        kGiveUpReply, callfuncND_selector(ZR_NodeAdventureDetail::onServerMsgRecv), this);
    sendId(10510, kGiveUpReply, id);
}

// A result of 1 removes the encounter and closes the window. 2 and 3 report a failure and leave it
// open, and any other value only clears the waiting message.
void ZR_NodeAdventureDetail::sc_explore_giveup_encounter(SerBuffer* buffer)
{
    unsigned char raw = 0;
    buffer->ReadUINT8(&raw);
    ZR_Message::removeALLMessage();
    switch ((signed char)raw)
    {
    case 1:
    {
        // The encounter this node asked to give up, whatever was activated since.
        ZR_ExplorerManager::getInstance()->removeExplorerByChapterId(m_nGiveUpId);
        ZR_LayerMainCampaign* campaign = nullptr;
        // The campaign is looked for among the parents first; the running scene is the fallback
        // for a window that hangs outside it.
        for (CCNode* node = getParent(); node && !campaign; node = node->getParent())
            campaign = dynamic_cast<ZR_LayerMainCampaign*>(node);
        if (!campaign)
            campaign = dynamic_cast<ZR_LayerMainCampaign*>(campaignOnScene());
        // The reset follows the removal, so the layer is rebuilt from data that no longer holds
        // the encounter.
        if (campaign && campaign->getSubLayer())
            campaign->getSubLayer()->onResetWnd();
        // Tested because the reset may already have detached this window.
        if (getParent())
            removeFromParentAndCleanup(true);
        break;
    }
    case 2: ZR_Message::sharedZR_Message()->showMessage("放弃", "失败", "确定"); break;
    case 3: ZR_Message::sharedZR_Message()->showMessage("放弃", "不能放弃", "确定"); break;
    default: break;
    }
}

void ZR_NodeAdventureDetail::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // The give-up handler can remove this node from its parent, which might otherwise destroy it
    // before this method returns.
    retain();
    if (id == kGiveUpReply)
    {
        // The give-up listener ends with its first reply, whereas the list listener stays until
        // the destructor.
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kGiveUpReply, this);
        sc_explore_giveup_encounter(buffer);
    }
    else if (id == kListReply)
    {
        unsigned short chapter = 0;
        buffer->ReadUINT16(&chapter);
        // A reply for another chapter is ignored and leaves the waiting message up.
        if (chapter == m_nListId)
        {
            ZR_Message::removeALLMessage();
            ZR_ExplorerData* e = ZR_ExplorerManager::getInstance()->getExplorerDataByID(m_nListId);
            ZR_LayerWindow* campaign = campaignOnScene();
            if (e && campaign)
                if (ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(e, kEncounterMode))
                    campaign->pushLayer(list, false);
        }
    }
    release();
}

bool ZR_NodeAdventureDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The names count from 1 and the array from 0, so "star1" fills m_pStars[0] and "star5" fills
    // m_pStars[4].
    for (int i = 0; i < 5; ++i)
        if (zr_window::bind(name, ZR_Format::fill("star%d", {i + 1}).c_str(), pNode, m_pStars[i]))
            return true;
    return zr_window::bind(name, "m_pChapterCard", pNode, m_pChapterCard) ||
           zr_window::bind(name, "m_pChapterName", pNode, m_pChapterName) ||
           zr_window::bind(name, "m_pDescribe", pNode, m_pDescribe) ||
           zr_window::bind(name, "m_pNodeGoing", pNode, m_pNodeGoing) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// The strings must equal the names stored in the layout letter for letter; changing one here alone
// leaves its button without a handler.
SEL_CCControlHandler ZR_NodeAdventureDetail::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                          const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChapterClick", ZR_NodeAdventureDetail::onChapterClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onOKClick", ZR_NodeAdventureDetail::onOKClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGiveUpCilck", ZR_NodeAdventureDetail::onGiveUpCilck);
    return nullptr;
}
