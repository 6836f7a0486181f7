/*
 * Plays back the results of a sweep, one row per fight record, and then unlocks the buttons. init
 * builds the rows hidden and gives each a delayed action that shows it and calls showOver.
 * showOver scrolls down as rows appear and calls showEnd at the last one; with no records or no
 * scroll view, init calls showEnd itself. Both click handlers lead to close, which runs the
 * callback from setCallBack and then removes the window, so the callback has to be set before
 * that.
 */
#include "ZR_LayerSweep.h"

#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_CampaignUi.h"
#include "ZR_NodeSweepUnit.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// A full sweep.
const int kSweepFights = 10;
// Seconds between two rows.
const float kRowDelay = 2.0f;
}  // namespace

ZR_LayerSweep::ZR_LayerSweep()
    : m_pScoller(nullptr), m_pEnergyLow(nullptr), m_pOver(nullptr), m_pRecords(nullptr), m_nCount(0),
      m_pNodeMenu(nullptr), m_pNodeEnd(nullptr), m_pTarget(nullptr), m_pCallback(nullptr), m_bOver(false)
{
}

// The array and the nodes of both linked lists are given back with free, so whoever builds them
// must allocate them with malloc or its kin, not with new.
ZR_LayerSweep::~ZR_LayerSweep()
{
    if (m_pRecords)
    {
        for (unsigned int i = 0; i < m_nCount; ++i)
        {
            for (p_ger_exp* e = m_pRecords[i].gerExpList; e;)
            {
                p_ger_exp* next = e->next;
                free(e);
                e = next;
            }
            for (p_drop* d = m_pRecords[i].dropList; d;)
            {
                p_drop* next = d->next;
                free(d);
                d = next;
            }
        }
        free(m_pRecords);
    }
    // The scroll view keeps a plain pointer to its delegate, so it is cleared in case something
    // else still holds the view.
    if (m_pScoller)
        m_pScoller->setDelegate(nullptr);
    CC_SAFE_RELEASE(m_pScoller);
    CC_SAFE_RELEASE(m_pEnergyLow);
    CC_SAFE_RELEASE(m_pOver);
    CC_SAFE_RELEASE(m_pNodeMenu);
    CC_SAFE_RELEASE(m_pNodeEnd);
    CC_SAFE_RELEASE(m_pTarget);
}

// Takes one array of `count` records. On a null return the destructor has already freed it, so the
// caller must not free it in either case.
ZR_LayerSweep* ZR_LayerSweep::create(p_reward* records, unsigned short count)
{
    ZR_LayerSweep* window = new ZR_LayerSweep();
    if (window->init(records, count))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerSweep::init(p_reward* records, unsigned short count)
{
    // The window owns the records from here, even when it fails.
    m_pRecords = records;
    m_nCount = records ? count : 0;
    if (!CCLayer::init())
        return false;
    // Added before the layout, so it is drawn beneath it. Lower priority values get touches first
    // in cocos2d-x, so the scroll view at kCCMenuHandlerPriority - 1 comes before this layer at 0.
    if (ZR_MessageBox3* shade = ZR_MessageBox3::create())
    {
        shade->removeAllChildrenWithCleanup(true);
        shade->setTouchPriority(0);
        shade->setTouchEnabled(true);
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        shade->setPosition(CCPoint(win.width / 2, win.height * 0.5f));
        addChild(shade);
    }
    // A row without a record, made only to learn the row size that the container and the row
    // positions depend on.
    if (ZR_NodeSweepUnit* measure = ZR_NodeSweepUnit::create(nullptr, 0))
        m_rowSize = measure->getUnitSize();
    if (CCNode* root = zr_campaign::readLayout("ccbfiles/gui_main_sweep.ccbi", this))
    {
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    if (m_pOver)
        m_pOver->setVisible(false);
    if (m_pEnergyLow)
        m_pEnergyLow->setVisible(false);
    if (m_pNodeEnd)
        m_pNodeEnd->setVisible(false);
    if (m_pNodeMenu)
        m_pNodeMenu->setEnabled(false);

    if (m_pScoller)
    {
        m_pScoller->setTouchPriority(kCCMenuHandlerPriority - 1);
        m_pScoller->setDelegate(this);
        CCLayer* container = CCLayer::create();
        container->setContentSize(CCSize(m_rowSize.width, m_rowSize.height * m_nCount));
        m_pScoller->setContainer(container);
        m_pScoller->setContentSize(container->getContentSize());
        for (unsigned int i = 0; i < m_nCount; ++i)
        {
            ZR_NodeSweepUnit* row = ZR_NodeSweepUnit::create(&m_pRecords[i], (int)i);
            if (!row)
                continue;
            // Container y grows upwards, so the first record gets the highest place: of ten rows,
            // row 0 is centred at 9.5 row heights and row 9 at 0.5.
            row->setPosition(CCPoint(m_rowSize.width / 2, (m_nCount - 1 - i + 0.5f) * m_rowSize.height));
            row->setVisible(false);
            row->setTag((int)i);
            container->addChild(row);
            // Row 0 appears without delay, row 3 after 6 seconds. The tag set above tells showOver
            // which row has arrived.
            row->runAction(CCSequence::create(CCDelayTime::create(kRowDelay * i), CCShow::create(),
                                              CCCallFuncN::create(this, callfuncN_selector(ZR_LayerSweep::showOver)),
                                              nullptr));
        }
        // Lines the container's top up with the view's top: a view 400 high over ten rows of 100
        // starts at offset -600.
        m_pScoller->setContentOffset(
            CCPoint(0, m_pScoller->getViewSize().height - m_nCount * m_rowSize.height), false);
    }
    // Nothing to show: the end comes at once, so the buttons are never left locked.
    if (m_nCount == 0 || !m_pScoller)
        showEnd();
    return true;
}

void ZR_LayerSweep::showOver(CCNode* row)
{
    if (!row)
        return;
    const int i = row->getTag();
    // Leaves the list alone while the player drags it. The offset puts the row's lower edge at the
    // view's bottom: of ten rows of 100, row 5 starts at height 400 and gets -400, and the last
    // row gets 0.
    if (m_pScoller && !m_pScoller->isTouchMoved() && i * m_rowSize.height > m_pScoller->getViewSize().height)
        m_pScoller->setContentOffset(CCPoint(0, (i - (int)m_nCount + 1) * m_rowSize.height), false);
    if (i == (int)m_nCount - 1)
        showEnd();
}

void ZR_LayerSweep::showEnd()
{
    m_bOver = true;
    if (m_pOver)
        m_pOver->setVisible(true);
    if (m_pNodeEnd)
        m_pNodeEnd->setVisible(true);
    if (m_pNodeMenu)
        m_pNodeMenu->setEnabled(true);
    if (!m_pEnergyLow)
        return;
    // Empty energy comes first and keeps the label's own text. With energy left, a sweep of 6
    // fights gets the text about too few challenges, and a full 10 leaves the label hidden.
    if (ZR_RoleData::getInstance()->getEnergy() == 0)
    {
        m_pEnergyLow->setVisible(true);
    }
    else if (m_nCount < kSweepFights)
    {
        m_pEnergyLow->setString("主公，您的挑战次数不足了！");
        m_pEnergyLow->setVisible(true);
    }
}

void ZR_LayerSweep::setCallBack(CCObject* target, SEL_CallFunc callback)
{
    // The list under the window may go while it is open; hold it until then.
    CC_SAFE_RETAIN(target);
    // Released only after the new target is retained, so setting the same target again cannot
    // destroy it.
    CC_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    m_pCallback = callback;
}

void ZR_LayerSweep::close()
{
    // The callback or the removal may drop the last reference, so the window holds itself until
    // both are done.
    retain();
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)();
    // The cleanup also stops the actions of rows still waiting, so closing early brings no later
    // showOver.
    removeFromParentAndCleanup(true);
    release();
}

void ZR_LayerSweep::onCloseClick(CCObject*)
{
    close();
}

void ZR_LayerSweep::onOverClick(CCObject*, unsigned int)
{
    close();
}

bool ZR_LayerSweep::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pTarget != this)
        return false;
    const char* n = pMemberVariableName;
    // The chain stops at the first bind that returns true. The destructor releases each of these
    // five members.
    return zr_campaign::bind(n, "m_pScoller", pNode, m_pScoller) || zr_campaign::bind(n, "m_pEnergyLow", pNode, m_pEnergyLow)
        || zr_campaign::bind(n, "m_pOver", pNode, m_pOver) || zr_campaign::bind(n, "m_pNodeMenu", pNode, m_pNodeMenu)
        || zr_campaign::bind(n, "m_pNodeEnd", pNode, m_pNodeEnd);
}

SEL_MenuHandler ZR_LayerSweep::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && strcmp(pSelectorName, "onCloseClick") == 0)
        return menu_selector(ZR_LayerSweep::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerSweep::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && strcmp(pSelectorName, "onOverClick") == 0)
        return cccontrol_selector(ZR_LayerSweep::onOverClick);
    return nullptr;
}

// The delegate interface demands both methods; the rows are placed once in init, so scrolling
// needs no work here.
void ZR_LayerSweep::scrollViewDidScroll(CCScrollView*) {}
void ZR_LayerSweep::scrollViewDidZoom(CCScrollView*) {}
