/*
 * Runs the online reward window, from countdown through claim to the confirmation that lists what
 * was granted. TimeTick() switches the labels between waiting and ready, and onBackClick() either
 * sends the claim or closes the window by the same limit. The reply arrives in onServerMsgRecv(),
 * which on success puts a ZR_LayerOnlineRewardConfirm on the running scene, then asks for new
 * reward data and closes the window. Both windows show their entries through ZR_OnlineRewardSlots,
 * which reads the bundle from the shared ZR_OnlineRewardData at the moment fill() is called.
 */
#include "ZR_LayerOnlineReward.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>
#include <cstring>

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_online.ccbi";
const char* const kConfirmLayout = "ccbfiles/gui_reward_online.ccbi";
const unsigned short kDrawReply = 14104;
const size_t kTextBytes = 127;

// Accepts null, because a layout need not contain each of the nodes that the callers switch.
void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// A pop-up's layout, its own controls raised.
CCNode* readRaised(const char* layout, ZR_LayerWindow* window)
{
    // Reading the layout also binds its nodes to the window's members, so a window may use them as
    // soon as this function has returned.
    CCNode* root = zr_window::readLayout(layout, window);
    if (!root)
        return nullptr;
    // A lower number is served first in cocos2d-x: menus default to -128, so these controls get
    // -129 and receive a touch before the menus underneath.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    window->addChild(root);
    return root;
}

void completeTutorialStep()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // Called once when a claim succeeds and again when the confirmation is closed, so an open
    // tutorial is moved on at both points.
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

}  // namespace

// ---- slots ------------------------------------------------------------------------

ZR_OnlineRewardSlots::ZR_OnlineRewardSlots(const char* node, const char* icon, const char* name, int first)
    : m_node(node)
    , m_icon(icon)
    , m_name(name)
    , m_first(first)
{
    // Null marks a slot that the layout has not bound; bind() fills these in and the destructor
    // releases them.
    for (int i = 0; i < kSlots; ++i)
    {
        m_pNodes[i] = nullptr;
        m_pIcons[i] = nullptr;
        m_pNames[i] = nullptr;
    }
}

ZR_OnlineRewardSlots::~ZR_OnlineRewardSlots()
{
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pNodes[i]);
        CC_SAFE_RELEASE(m_pIcons[i]);
        CC_SAFE_RELEASE(m_pNames[i]);
    }
}

bool ZR_OnlineRewardSlots::bind(const char* memberName, CCNode* node)
{
    for (int i = 0; i < kSlots; ++i)
    {
        // Slot i carries the number m_first + i. The window counts from 0, giving "m_pIcon0" to
        // "m_pIcon3", and the confirmation counts from 1, giving "icon1" to "icon4".
        const std::string number = std::to_string(m_first + i);
        if (zr_window::bind(memberName, (m_node + number).c_str(), node, m_pNodes[i]) ||
            zr_window::bind(memberName, (m_icon + number).c_str(), node, m_pIcons[i]) ||
            zr_window::bind(memberName, (m_name + number).c_str(), node, m_pNames[i]))
            return true;
    }
    return false;
}

void ZR_OnlineRewardSlots::fill()
{
    CCArray* entries = CCArray::create();
    ZR_OnlineRewardData::getInstance()->GetRewardData()->convert2TemplateValueArray(entries);
    // Hidden first, so that slots beyond the last entry, or whose entry is skipped below, do not
    // keep showing an earlier reward.
    for (int i = 0; i < kSlots; ++i)
        setShown(m_pNodes[i], false);
    // Entry i belongs to slot i. A skipped entry therefore leaves a gap and the later ones do not
    // move up; entries after the fourth are not shown.
    for (unsigned int i = 0; i < entries->count() && i < (unsigned int)kSlots; ++i)
    {
        RewardTempleteValue* entry = dynamic_cast<RewardTempleteValue*>(entries->objectAtIndex(i));
        if (!entry)
            continue;
        // Both stay null for a reward type other than item or general. The icon decides whether
        // the slot appears at all, while a missing template costs just the name.
        CCNode* icon = nullptr;
        const char* name = nullptr;
        if (entry->getType() == kRewardTypeItem)
        {
            icon = ZR_NodeItem::create(entry->getValueID());
            if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(entry->getValueID()))
                name = item->getItemName();
        }
        else if (entry->getType() == kRewardTypeGeneral)
        {
            icon = ZR_NodeGer::create(entry->getValueID(), 0, 0);
            if (GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(entry->getValueID()))
                name = ger->getGerName();
        }
        if (!icon)
            continue;
        setShown(m_pNodes[i], true);
        if (m_pIcons[i])
        {
            // The holder may still contain the icon of an earlier fill, and the new one would be
            // drawn on top of it.
            m_pIcons[i]->removeAllChildrenWithCleanup(true);
            m_pIcons[i]->addChild(icon);
            m_pIcons[i]->setVisible(true);
        }
        if (name && m_pNames[i])
        {
            // Name and amount are joined by a star, so 3 pieces of "Potion" read "Potion*3".
            m_pNames[i]->setString(ZR_Format::fill("%s*%u", {name, entry->getNumber()}, kTextBytes).c_str());
            m_pNames[i]->setVisible(true);
        }
    }
}

// ---- window -----------------------------------------------------------------------

ZR_LayerOnlineReward::ZR_LayerOnlineReward()
    : m_pLabelTime(nullptr)
    , m_slots("m_pNodeItem", "m_pIcon", "m_pMoney", 0)
    , m_pButtonBack(nullptr)
    , m_pLabelGet(nullptr)
    , m_pLabelBack(nullptr)
    , m_pLabelTitleNext(nullptr)
    , m_pLabelTitleTake(nullptr)
{
    // Registered before init() runs; if init() fails, create() deletes the window and the
    // destructor takes the registration back.
    SocketClient::getInstance()->registerResponseObject(
        kDrawReply, callfuncND_selector(ZR_LayerOnlineReward::onServerMsgRecv), this);
}

ZR_LayerOnlineReward::~ZR_LayerOnlineReward()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
    CC_SAFE_RELEASE(m_pLabelTime);
    CC_SAFE_RELEASE(m_pButtonBack);
    CC_SAFE_RELEASE(m_pLabelGet);
    CC_SAFE_RELEASE(m_pLabelBack);
    CC_SAFE_RELEASE(m_pLabelTitleNext);
    CC_SAFE_RELEASE(m_pLabelTitleTake);
}

ZR_LayerOnlineReward* ZR_LayerOnlineReward::create()
{
    ZR_LayerOnlineReward* window = new ZR_LayerOnlineReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerOnlineReward::init()
{
    if (!CCLayer::init())
        return false;
    // Unlike a missing label, a missing layout makes the window fail, since there would be no
    // button to close it with.
    if (!readRaised(kLayout, this))
        return false;
    // The timer is set before the direct call below, so that this first TimeTick() can already
    // cancel it when the time has run out. The direct call is needed because the first scheduled
    // one comes a second later and the labels would be wrong until then.
    schedule(schedule_selector(ZR_LayerOnlineReward::TimeTick), 1.0f);
    TimeTick(0);
    m_slots.fill();
    return true;
}

bool ZR_LayerOnlineReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Names meant for another target are refused, so that a nested owner's nodes do not end up in
    // this window's members.
    if (pTarget != this || !name)
        return false;
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    using zr_window::bind;
    // Either name binds the countdown; the one bound last is used.
    return bind(name, "m_pLabelTime", pNode, m_pLabelTime) || bind(name, "m_pCancollect", pNode, m_pLabelTime) ||
           bind(name, "m_pButtonBack", pNode, m_pButtonBack) || bind(name, "m_pLabelGet", pNode, m_pLabelGet) ||
           bind(name, "m_pLabelBack", pNode, m_pLabelBack) ||
           bind(name, "m_pLabelTitleNext", pNode, m_pLabelTitleNext) ||
           bind(name, "m_pLabelTitleTake", pNode, m_pLabelTitleTake) || m_slots.bind(name, pNode);
}

SEL_MenuHandler ZR_LayerOnlineReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The window's button is a menu item, which is why the control resolver below returns null;
    // the confirmation has it the other way round.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBackClick", ZR_LayerOnlineReward::onBackClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerOnlineReward::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerOnlineReward::onResetWnd() {}

void ZR_LayerOnlineReward::TimeTick(float)
{
    long long left = ZR_OnlineRewardData::getInstance()->secondsLeft();
    // The timer stops on a negative value, not on 0, so it may run once more after the reward is
    // ready. The clamp keeps a negative time out of the countdown text.
    if (left < 0)
    {
        left = 0;
        unschedule(schedule_selector(ZR_LayerOnlineReward::TimeTick));
    }
    if (m_pLabelTime)
    {
        m_pLabelTime->setString(ZR_OnlineRewardData::countdownText(left).c_str());
        // With 5 seconds left the countdown, the back label and the "next" title show; with 0 left
        // they give way to the get label and the "take" title. The tests > 0 and < 1 are exact
        // opposites for whole seconds, so one set is visible at a time.
        m_pLabelTime->setVisible(left > 0);
    }
    setShown(m_pLabelBack, left > 0);
    setShown(m_pLabelTitleNext, left > 0);
    setShown(m_pLabelGet, left < 1);
    setShown(m_pLabelTitleTake, left < 1);
}

void ZR_LayerOnlineReward::onBackClick(CCObject*)
{
    // Disabled before anything is sent, so that a second tap cannot send a second claim. It is not
    // enabled again, because the reply closes the window.
    if (m_pButtonBack)
        m_pButtonBack->setEnabled(false);
    // The time is read afresh, so the action follows the current value even when the labels are up
    // to a second old.
    if (ZR_OnlineRewardData::getInstance()->secondsLeft() < 1)
        ZR_OnlineRewardData::getInstance()->cs_onlineRwd_draw();
    else
        popLayer(true);
}

void ZR_LayerOnlineReward::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kDrawReply)
        return;
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
    // Only a result of 1 counts as granted; any other value shows the message instead of the
    // confirmation.
    if (result != 1)
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText("80000055").c_str());
    else
    {
        completeTutorialStep();
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        // Added to the scene and not to this window, which is closed below and would take the
        // confirmation with it. It fills its slots inside create(), before new data is asked for,
        // so it lists the bundle that was just claimed.
        ZR_LayerOnlineRewardConfirm* confirm = scene ? ZR_LayerOnlineRewardConfirm::create() : nullptr;
        if (confirm)
            scene->addChild(confirm);
    }
    // Done for both outcomes: a refused claim also needs current data for the next time the window
    // opens.
    ZR_OnlineRewardData::getInstance()->cs_onlineRwd_info();
    popLayer(true);
}

// ---- confirmation -----------------------------------------------------------------

ZR_LayerOnlineRewardConfirm::ZR_LayerOnlineRewardConfirm()
    : m_slots("node", "icon", "name", 1)
{
}

ZR_LayerOnlineRewardConfirm::~ZR_LayerOnlineRewardConfirm() {}

ZR_LayerOnlineRewardConfirm* ZR_LayerOnlineRewardConfirm::create()
{
    ZR_LayerOnlineRewardConfirm* window = new ZR_LayerOnlineRewardConfirm();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerOnlineRewardConfirm::init()
{
    if (!CCLayer::init())
        return false;
    if (!readRaised(kConfirmLayout, this))
        return false;
    // The slots can be filled only after the layout has bound them.
    m_slots.fill();
    return true;
}

bool ZR_LayerOnlineRewardConfirm::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    return m_slots.bind(name, pNode);
}

SEL_MenuHandler ZR_LayerOnlineRewardConfirm::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerOnlineRewardConfirm::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                               const char* pSelectorName)
{
    // The confirmation's button is a CCControl, so its handler has the control signature with an
    // event.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerOnlineRewardConfirm::onBackClick);
    return nullptr;
}

void ZR_LayerOnlineRewardConfirm::onResetWnd() {}

void ZR_LayerOnlineRewardConfirm::onBackClick(CCObject*, CCControlEvent)
{
    completeTutorialStep();
    // Kept last: the scene's reference may be the final one, so the window can be destroyed by
    // this call and its members must not be used afterwards.
    removeFromParentAndCleanup(true);
}
