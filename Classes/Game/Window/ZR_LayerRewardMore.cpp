/*
 * Builds a pop-up that lists several rewards and reports back when it is confirmed. create runs
 * init, which copies the rewards, picks a layout by their number and reads it with the pop-up as
 * owner, so that onAssignCCBMemberVariable binds the row nodes. onResetWnd then fills those rows
 * from the copy. The confirm button leads to onCommitClicked, which runs the stored callback and
 * closes the pop-up.
 */
#include "ZR_LayerRewardMore.h"

#include "ZR_LayoutReader.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

CCNode* itemIcon(unsigned short id)
{
    return ZR_NodeItem::create(id);
}

CCNode* gerIcon(unsigned short id)
{
    return ZR_NodeGer::create(id, 0, 0);
}

}  // namespace

ZR_LayerRewardMore::ZR_LayerRewardMore()
    : m_rows(kRows, 1, "icon")
    , m_pTarget(nullptr)
    , m_pSelector(nullptr)
    , m_pRewards(nullptr)
    , m_pLayout("")
{
}

ZR_LayerRewardMore::~ZR_LayerRewardMore()
{
    CC_SAFE_RELEASE(m_pRewards);
}

ZR_LayerRewardMore* ZR_LayerRewardMore::create(CCArray* rewards)
{
    ZR_LayerRewardMore* popup = new ZR_LayerRewardMore();
    if (popup->init(rewards))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerRewardMore::init(CCArray* rewards)
{
    if (!CCLayer::init())
        return false;
    m_pRewards = new CCArray();
    m_pRewards->init();
    if (rewards)
        m_pRewards->addObjectsFromArray(rewards);

    // Four rewards still use the smaller layout; a fifth switches to the other one.
    m_pLayout = m_pRewards->count() > 4 ? "ccbfiles/gui_reward_huronmore.ccbi" : "ccbfiles/gui_reward_more.ccbi";
    CCNode* root = zr_window::readLayout(m_pLayout, this);
    if (root)
    {
        // Lower numbers get touches first in cocos2d-x, so one below the menu priority puts these
        // controls ahead of ordinary menus.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    // The rows are bound while the layout is read, so filling them has to come after readLayout.
    onResetWnd();
    return true;
}

void ZR_LayerRewardMore::onResetWnd()
{
    m_rows.fill(m_pRewards, false, itemIcon, gerIcon);
}

void ZR_LayerRewardMore::setCallBack(CCObject* target, SEL_CallFuncO selector)
{
    m_pTarget = target;
    m_pSelector = selector;
}

void ZR_LayerRewardMore::setLabelFontSize(int size)
{
    for (int i = 0; i < m_rows.count(); ++i)
        if (CCLabelTTF* name = m_rows.nameAt(i))
            name->setFontSize((float)size);
}

void ZR_LayerRewardMore::onCommitClicked(CCObject* sender, CCControlEvent)
{
    // The callback or popLayer may drop the last outside reference; this one keeps the object
    // alive until the method is done.
    retain();
    if (ZR_TutorialManager::getInstance()->getIsOpen())
        ZR_TutorialManager::getInstance()->triggerComplete(false);
    // Runs before the pop-up closes, and only when both target and selector were set.
    if (m_pTarget && m_pSelector)
        (m_pTarget->*m_pSelector)(sender);
    popLayer(false);
    release();
}

bool ZR_LayerRewardMore::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    return m_rows.bind(pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerRewardMore::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerRewardMore::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerRewardMore::onCommitClicked);
    return nullptr;
}
