/*
 * Shows reward cards that fly one after another into a scrolling list, then lets the player close
 * the window. init loads the layout and puts a scroll view into it; setRewardContainer stores the
 * rewards, and onResetWnd builds the cards. showNodeByAnimation starts the flights, and onMoveEnd
 * runs at each landing to scroll the list and, after the last card, to show NodeClickOk. A card's
 * tag links these steps, as both its delay and its place are worked out from it.
 */
#include "ZR_LayerBlessTenTimes.h"

#include <cstring>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_NodeBlessOnce.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/TimedEvents/ZR_TimedModal.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_reward_ten4.ccbi";
// Seconds between the starts of neighbouring flights. A flight takes 0.7, so a card sets off
// before the one ahead has landed, and landings come at 0.7, 1.2, 1.7 and so on.
const float kLandingGap = 0.5f;
const float kFlight = 0.7f;

}  // namespace

ZR_LayerBlessTenTimes::ZR_LayerBlessTenTimes()
    : m_pRewards(nullptr), m_pScrollView(nullptr), node_scrollview(nullptr), NodeClickOk(nullptr), m_pList(nullptr),
      m_nCount(0), m_fOffset(0)
{
}

// m_pList is not released, because this window never retained it; the scroll view holds it as its
// container.
ZR_LayerBlessTenTimes::~ZR_LayerBlessTenTimes()
{
    CC_SAFE_RELEASE(m_pRewards);
    CC_SAFE_RELEASE(m_pScrollView);
    CC_SAFE_RELEASE(node_scrollview);
    CC_SAFE_RELEASE(NodeClickOk);
}

ZR_LayerBlessTenTimes* ZR_LayerBlessTenTimes::create()
{
    ZR_LayerBlessTenTimes* window = new ZR_LayerBlessTenTimes();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerBlessTenTimes::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    zr_timed::raiseControls(root);
    if (root)
        addChild(root);
    else
        CCLog("zr_log_ [ccb load failed]:%s", kLayout);
    // Without this node there is no scroll view, and onResetWnd then goes straight to showing
    // NodeClickOk.
    if (node_scrollview)
    {
        m_pScrollView = CCScrollView::create(node_scrollview->getContentSize(), nullptr);
        if (m_pScrollView)
        {
            m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
            zr_timed::raiseList(m_pScrollView);
            node_scrollview->addChild(m_pScrollView);
            // Matches the release in the destructor, beside the reference the parent node holds.
            m_pScrollView->retain();
        }
    }
    if (NodeClickOk)
        NodeClickOk->setVisible(false);
    return true;
}

void ZR_LayerBlessTenTimes::setRewardContainer(CCArray* rewards)
{
    if (rewards != m_pRewards)
    {
        CC_SAFE_RETAIN(rewards);
        CC_SAFE_RELEASE(m_pRewards);
        m_pRewards = rewards;
    }
    // Runs even when the same array is passed again, so changed contents are shown.
    onResetWnd();
}

void ZR_LayerBlessTenTimes::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    const int n = m_pRewards ? (int)m_pRewards->count() : 0;
    if (n <= 0 || !m_pScrollView)
    {
        // Nothing to land: the window must still close.
        if (NodeClickOk)
            NodeClickOk->setVisible(true);
        return;
    }
    m_nCount = n;
    ZR_NodeBlessOnce* measure = ZR_NodeBlessOnce::create();
    const CCSize card = measure ? measure->getNodeSize() : CCSizeZero;
    CCLayer* list = CCLayer::create();
    list->setContentSize(CCSize(card.width, card.height * n));
    m_pScrollView->setContainer(list);
    m_pList = list;
    for (int k = n; k >= 1; --k)
    {
        ZR_NodeBlessOnce* node = ZR_NodeBlessOnce::create();
        if (!node)
            continue;
        if (ZR_RewardData* reward = dynamic_cast<ZR_RewardData*>(m_pRewards->objectAtIndex(k - 1)))
            node->setRewardData(reward, (unsigned short)k);
        // With 10 rewards, the first gets tag 9 and the tenth tag 0. The animation turns this back
        // into landing order with count - tag - 1.
        node->setTag(n - k);
        list->addChild(node);
    }
    // View height less list height lines up the two top edges: a view of 300 and ten cards of 100
    // give -700.
    m_fOffset = m_pScrollView->getViewSize().height - list->getContentSize().height;
    m_pScrollView->setContentOffset(CCPoint(0, m_fOffset), false);
    showNodeByAnimation();
}

void ZR_LayerBlessTenTimes::showNodeByAnimation()
{
    if (!m_pList || !m_pScrollView || m_nCount <= 0)
        return;
    // Goes back to the top, where the first card lands, and resets the offset that onMoveEnd
    // counts up from.
    m_fOffset = m_pScrollView->getViewSize().height - m_pList->getContentSize().height;
    m_pScrollView->setContentOffset(CCPoint(0, m_fOffset), false);
    const CCSize size = m_pList->getContentSize();
    for (int i = 0; i < m_nCount; ++i)
    {
        ZR_NodeBlessOnce* card = dynamic_cast<ZR_NodeBlessOnce*>(m_pList->getChildByTag(i));
        if (!card)
            continue;
        const float h = card->getNodeSize().height;
        // For ten cards of height 100, tag 9 gives g = 0: no delay and the top place, y = 950. Tag
        // 0 gives g = 9: a delay of 4.5 seconds and the bottom place, y = 50.
        const int g = m_nCount - i - 1;
        card->setPosition(CCPoint(size.width / 2, -2 * h));
        card->setVisible(false);
        card->runAction(CCSequence::create(CCDelayTime::create(g * kLandingGap), CCShow::create(),
                                           CCMoveTo::create(kFlight, CCPoint(size.width / 2, size.height - h * g - h / 2)),
                                           CCCallFuncN::create(this, callfuncN_selector(ZR_LayerBlessTenTimes::onMoveEnd)),
                                           nullptr));
    }
}

void ZR_LayerBlessTenTimes::onMoveEnd(CCNode* node)
{
    ZR_NodeBlessOnce* card = dynamic_cast<ZR_NodeBlessOnce*>(node);
    if (!card)
        return;
    const int j = m_nCount - card->getTag() - 1;
    const float h = card->getNodeSize().height;
    // With a view of 300 and cards of 100, the first three landings fit. The fourth (j = 3) needs
    // 400, so the offset goes from -700 to -600, and the tenth brings it to 0. No step is taken
    // while the player drags the list.
    if (m_pScrollView && !m_pScrollView->isDragging() && (j + 1) * h > m_pScrollView->getViewSize().height)
    {
        m_fOffset += h;
        m_pScrollView->setContentOffset(CCPoint(0, m_fOffset), false);
    }
    // The card with tag 0 starts last and the flights are equally long, so its landing ends the
    // show.
    if (j >= m_nCount - 1 && NodeClickOk)
        NodeClickOk->setVisible(true);
}

void ZR_LayerBlessTenTimes::onOverClicked(CCObject*, unsigned int)
{
    popLayer(false);
}

SEL_MenuHandler ZR_LayerBlessTenTimes::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerBlessTenTimes::onResolveCCBCCControlSelector(CCObject* pTarget, const char* name)
{
    // The layout's name differs from the method's: "onOverClick" leads to onOverClicked.
    if (pTarget == this && name && strcmp(name, "onOverClick") == 0)
        return cccontrol_selector(ZR_LayerBlessTenTimes::onOverClicked);
    return nullptr;
}

bool ZR_LayerBlessTenTimes::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain stops at the first member that accepts the node; names not matched here go to the
    // base class.
    return bind(name, "node_scrollview", pNode, node_scrollview) || bind(name, "NodeClickOk", pNode, NodeClickOk) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
