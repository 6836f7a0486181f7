/*
 * Lists challenge results in a scroll view and reveals them one by one on a timer. init builds all
 * the rows hidden, and each gets an action that waits, shows it and calls showOver. showOver
 * scrolls the new row into view and, at the last one, calls showEnd, which enables the menu and
 * shows the closing nodes. The row's tag, its index in the records, ties these steps together, and
 * m_rowSize is the unit for all positions and offsets.
 */
#include "ZR_LayerChallengeGodSweep.h"

#include <cstring>

#include "CCDirector.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_GodDataManager.h"
#include "ZR_NodeChallengeGodSweepUint.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
const char* const kLayout = "ccbfiles/gui_main_sweep2.ccbi";
// Seconds between two rows.
const float kRowDelay = 2.0f;
}  // namespace

ZR_LayerChallengeGodSweep::ZR_LayerChallengeGodSweep()
    : m_pScoller(nullptr), m_pEnergyLow(nullptr), m_pOver(nullptr), m_pNodeMenu(nullptr), m_pNodeEnd(nullptr),
      m_nCount(0), m_bOver(false)
{
}

ZR_LayerChallengeGodSweep::~ZR_LayerChallengeGodSweep()
{
    // The scroll view may outlive this layer, so it must not keep it as its delegate.
    if (m_pScoller)
        m_pScoller->setDelegate(nullptr);
    CC_SAFE_RELEASE(m_pScoller);
    CC_SAFE_RELEASE(m_pEnergyLow);
    CC_SAFE_RELEASE(m_pOver);
    CC_SAFE_RELEASE(m_pNodeMenu);
    CC_SAFE_RELEASE(m_pNodeEnd);
}

ZR_LayerChallengeGodSweep* ZR_LayerChallengeGodSweep::create(p_challenge_result* records, unsigned short count)
{
    ZR_LayerChallengeGodSweep* list = new ZR_LayerChallengeGodSweep();
    if (list->init(records, count))
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}

bool ZR_LayerChallengeGodSweep::init(p_challenge_result* records, unsigned short count)
{
    if (!CCLayer::init())
        return false;
    // Null records count as no rows, so the loop below never reads through the null pointer.
    m_nCount = records ? count : 0;
    if (ZR_MessageBox3* shade = ZR_MessageBox3::create())
    {
        shade->removeAllChildrenWithCleanup(true);
        shade->setTouchPriority(0);
        shade->setTouchEnabled(true);
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        shade->setPosition(CCPoint(win.width / 2, win.height / 2));
        addChild(shade);
    }
    // This node is made just to learn the size of a row; it is not added to the list.
    if (ZR_NodeSweepUnit* measure = ZR_NodeSweepUnit::create(nullptr, 0))
        m_rowSize = measure->getUnitSize();
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    if (m_pScoller)
    {
        m_pScoller->setDelegate(this);
        m_pScoller->setTouchPriority(kCCMenuHandlerPriority - 1);
        const float h = m_rowSize.height;
        CCLayer* container = CCLayer::create();
        // The container reserves a full row height per record, although the rows are placed closer
        // together than that.
        container->setContentSize(CCSize(m_rowSize.width, h * m_nCount));
        m_pScoller->setContainer(container);
        m_pScoller->setContentSize(container->getContentSize());
        for (unsigned int i = 0; i < m_nCount; ++i)
        {
            ZR_NodeChallengeGodSweepUint* row = ZR_NodeChallengeGodSweepUint::create(&records[i].reward, (int)i);
            if (!row)
                continue;
            row->setResultType(records[i].result == 1);
            // Rows run from the top down, 0.8 of a height apart. With h = 100 and 10 rows, row 0
            // lies at y = 950, row 1 at 870 and row 9 at 230.
            row->setPosition(CCPoint(m_rowSize.width / 2, h * ((m_nCount - 1) - 0.8f * i + 0.5f)));
            row->setVisible(false);
            // showOver reads the index back from the tag.
            row->setTag((int)i);
            container->addChild(row);
            // Row 0 appears at once, row 1 after 2 seconds and row 9 after 18. The call comes
            // after CCShow, so the row is already visible when the list scrolls to it.
            row->runAction(CCSequence::create(
                CCDelayTime::create(kRowDelay * i), CCShow::create(),
                CCCallFuncN::create(this, callfuncN_selector(ZR_LayerChallengeGodSweep::showOver)), nullptr));
        }
        // Starts with the top of the container at the top of the view: 10 rows of 100 in a view of
        // 400 give an offset of -600.
        m_pScoller->setContentOffset(CCPoint(0, m_pScoller->getViewSize().height - m_nCount * h), false);
    }
    if (m_pOver)
        m_pOver->setVisible(false);
    if (m_pEnergyLow)
        m_pEnergyLow->setVisible(false);
    if (m_pNodeEnd)
        m_pNodeEnd->setVisible(false);
    if (m_pNodeMenu)
        m_pNodeMenu->setEnabled(false);
    // No row to wait for: the list can be closed at once.
    if (m_nCount == 0 || !m_pScoller)
        showEnd();
    return true;
}

void ZR_LayerChallengeGodSweep::showOver(CCNode* row)
{
    if (!row)
        return;
    const int t = row->getTag();
    const float h = m_rowSize.height;
    // Puts the new row at the lower edge of the view. With h = 100, 10 rows and a view of 400, row
    // 5 is the first to scroll: the offset is (1 - 10 + 4) * 100 = -500, and the row at y = 550
    // ends up 50 above the edge. While the player drags the list it is left where it is.
    if (m_pScoller && !m_pScoller->isTouchMoved() && t * h > m_pScoller->getViewSize().height)
        m_pScoller->setContentOffset(CCPoint(0, (1 - (int)m_nCount + 0.8f * t) * h), false);
    if (t == (int)m_nCount - 1)
        showEnd();
}

// Reached from the last row's action, or straight from init when there is nothing to reveal.
void ZR_LayerChallengeGodSweep::showEnd()
{
    m_bOver = true;
    if (m_pOver)
        m_pOver->setVisible(true);
    if (m_pNodeEnd)
        m_pNodeEnd->setVisible(true);
    if (m_pNodeMenu)
        m_pNodeMenu->setEnabled(true);
}

void ZR_LayerChallengeGodSweep::onCloseClick(CCObject*)
{
    // Cleanup also reaches the children, so the actions of rows not yet revealed stop with the
    // layer.
    removeFromParentAndCleanup(true);
}

void ZR_LayerChallengeGodSweep::onOverClick(CCObject*, unsigned int)
{
    removeFromParentAndCleanup(true);
}

// The scroll view's delegate interface requires both methods; the list has nothing to do on either
// event.
void ZR_LayerChallengeGodSweep::scrollViewDidScroll(CCScrollView*) {}
void ZR_LayerChallengeGodSweep::scrollViewDidZoom(CCScrollView*) {}

bool ZR_LayerChallengeGodSweep::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pScoller", pNode, m_pScoller) || zr_window::bind(name, "m_pEnergyLow", pNode, m_pEnergyLow)
        || zr_window::bind(name, "m_pOver", pNode, m_pOver) || zr_window::bind(name, "m_pNodeMenu", pNode, m_pNodeMenu)
        || zr_window::bind(name, "m_pNodeEnd", pNode, m_pNodeEnd)
        || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerChallengeGodSweep::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The name must be the one written in the layout; any other name gets no handler.
    if (pTarget == this && pSelectorName && strcmp(pSelectorName, "onCloseClick") == 0)
        return menu_selector(ZR_LayerChallengeGodSweep::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChallengeGodSweep::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget == this && pSelectorName && strcmp(pSelectorName, "onOverClick") == 0)
        return cccontrol_selector(ZR_LayerChallengeGodSweep::onOverClick);
    return nullptr;
}
