/*
 * Drives one offer card from layout loading to the draw request. create picks a layout by offer
 * id, loads it with the card as owner so that its nodes bind by name, and fills it in through
 * onResetWnd, which chooses between the regular price, a timed discount and the return discount. A
 * running discount schedules a one-second tick that checks server time and ends it. The draw
 * buttons start disabled: onReset enables them, and a click goes through commit, which sends the
 * request and disables them until the next onReset.
 */
#include "ZR_NodeShopBoxUnit.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>

#include "CCBReader/CCBAnimationManager.h"
#include "SocketClient.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Shop/ZR_LayerCireCleChange.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Item ids of the two icons, fixed here, so the pair does not depend on the offer.
const unsigned short kIcon1Item = 21142;
const unsigned short kIcon2Item = 21143;
// Upper bound, itself excluded, on Cost1 for the return discount: 399 qualifies, 400 does not.
const int kReturnDiscountCost = 400;
const float kDrawWaitSeconds = 999.0f;

// Null is accepted here and in setText, so a layout may leave out optional nodes.
void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

std::string number(int value)
{
    // The longest int, -2147483648, needs 11 characters and the terminator.
    char text[16];
    snprintf(text, sizeof(text), "%d", value);
    return text;
}

unsigned int serverNow()
{
    return SocketClient::getInstance()->getServerTime();
}

}  // namespace

ZR_NodeShopBoxUnit::ZR_NodeShopBoxUnit()
    : m_bIsFront(false)
    , m_pIcon1(nullptr)
    , m_pIcon2(nullptr)
    , m_pName(nullptr)
    , m_pMoney1(nullptr)
    , m_pMoney10(nullptr)
    , m_pBuy1(nullptr)
    , m_pBuy2(nullptr)
    , m_pData(nullptr)
    , m_pCutNode(nullptr)
    , m_pScrollMenu1(nullptr)
    , m_pScrollMenu2(nullptr)
    , m_pCutTime(nullptr)
    , m_pNodeCut(nullptr)
    , m_nCutEndTime(0)
    , m_pCutTem(nullptr)
    , m_pCutOne(nullptr)
    , m_pAnimationManager(nullptr)
{
}

ZR_NodeShopBoxUnit::~ZR_NodeShopBoxUnit()
{
    // If something else still holds the manager, it must not call back into a destroyed card.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pIcon1);
    CC_SAFE_RELEASE(m_pIcon2);
    CC_SAFE_RELEASE(m_pName);
    CC_SAFE_RELEASE(m_pMoney1);
    CC_SAFE_RELEASE(m_pMoney10);
    CC_SAFE_RELEASE(m_pBuy1);
    CC_SAFE_RELEASE(m_pBuy2);
    CC_SAFE_RELEASE(m_pData);
    CC_SAFE_RELEASE(m_pCutNode);
    CC_SAFE_RELEASE(m_pScrollMenu1);
    CC_SAFE_RELEASE(m_pScrollMenu2);
    CC_SAFE_RELEASE(m_pCutTime);
    CC_SAFE_RELEASE(m_pNodeCut);
    CC_SAFE_RELEASE(m_pCutTem);
    CC_SAFE_RELEASE(m_pCutOne);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

// An id without a case makes init fail and create return null, so a new offer needs its layout
// added here.
const char* ZR_NodeShopBoxUnit::layoutOf(unsigned short offerID)
{
    switch (offerID)
    {
    case 24001: return "ccbfiles/obj_buyger_unit01.ccbi";
    case 24002: return "ccbfiles/obj_buyger_unit02.ccbi";
    case 24003: return "ccbfiles/obj_buyger_unit03.ccbi";
    case 24004: return "ccbfiles/obj_buyger_unit04.ccbi";
    default: return nullptr;
    }
}

// Negative input is shown as zero. For 90061 seconds, 90061 / 3600 is 25, the remainder 61 gives 1
// minute and 1 second, and the text is "25:01:01".
std::string ZR_NodeShopBoxUnit::countdownText(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[32];
    snprintf(text, sizeof(text), "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

ZR_NodeShopBoxUnit* ZR_NodeShopBoxUnit::create(ZR_ShopBoxTemplete* offer, bool isFront)
{
    ZR_NodeShopBoxUnit* card = new ZR_NodeShopBoxUnit();
    if (card->init(offer, isFront))
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

bool ZR_NodeShopBoxUnit::init(ZR_ShopBoxTemplete* offer, bool isFront)
{
    if (!offer || !CCLayer::init())
        return false;
    const char* layout = layoutOf(offer->getID());
    if (!layout)
        return false;
    // Set before the layout is read, because onAssignCCBMemberVariable checks it during loading.
    m_bIsFront = isFront;
    // Retaining before releasing the old value keeps the offer alive even if both are the same
    // object.
    offer->retain();
    CC_SAFE_RELEASE(m_pData);
    m_pData = offer;
    CCNode* root = zr_window::readLayout(layout, this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    // The menus let touches through so that a swipe starting on a button can still reach the
    // carousel; commit then ignores the click if the touch moved.
    if (m_pScrollMenu1)
    {
        m_pScrollMenu1->setSwallowsTouches(false);
        m_pScrollMenu1->setTouchEnabled(true);
    }
    if (m_pScrollMenu2)
    {
        m_pScrollMenu2->setSwallowsTouches(false);
        m_pScrollMenu2->setTouchEnabled(true);
    }
    setTouchEnable(false);
    m_bDirty = false;
    onResetWnd();
    return true;
}

bool ZR_NodeShopBoxUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // Only the front card offers names to the window base first; a name the base takes is not
    // bound below.
    if (m_bIsFront && ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    // Not kept as a member: the node only lends its size to the card.
    if (std::strcmp(name, "cellSize") == 0)
    {
        if (pNode)
            setContentSize(pNode->getContentSize());
        return true;
    }
    using zr_window::bind;
    // The chain stops at the first match. Note that m_pCutNode and m_pNodeCut are two separate
    // nodes, as are their names in the layout.
    return bind(name, "icon1", pNode, m_pIcon1) || bind(name, "icon2", pNode, m_pIcon2) ||
           bind(name, "name", pNode, m_pName) || bind(name, "money1", pNode, m_pMoney1) ||
           bind(name, "money10", pNode, m_pMoney10) || bind(name, "scrollmenu1", pNode, m_pScrollMenu1) ||
           bind(name, "scrollmenu2", pNode, m_pScrollMenu2) || bind(name, "m_pCutNode", pNode, m_pCutNode) ||
           bind(name, "m_pCutTime", pNode, m_pCutTime) || bind(name, "m_pNodeCut", pNode, m_pNodeCut) ||
           bind(name, "buy1", pNode, m_pBuy1) || bind(name, "buy2", pNode, m_pBuy2) ||
           bind(name, "m_pCutTem", pNode, m_pCutTem) || bind(name, "m_pCutOne", pNode, m_pCutOne);
}

SEL_MenuHandler ZR_NodeShopBoxUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommit1Clicked", ZR_NodeShopBoxUnit::onCommit1Clicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommit10Clicked", ZR_NodeShopBoxUnit::onCommit10Clicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeShopBoxUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeShopBoxUnit::showCut(bool shown)
{
    show(m_pCutNode, shown);
    show(m_pNodeCut, shown);
    show(m_pCutOne, shown);
    show(m_pCutTem, shown);
}

void ZR_NodeShopBoxUnit::setPrices(int one, int ten)
{
    setText(m_pMoney1, number(one));
    setText(m_pMoney10, number(ten));
}

// Can be called repeatedly: it rebuilds the icons and works out prices and discount state afresh
// from the offer and server time.
void ZR_NodeShopBoxUnit::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!m_pData)
        return;
    const unsigned short icons[] = {kIcon1Item, kIcon2Item};
    CCNode* holders[] = {m_pIcon1, m_pIcon2};
    for (int i = 0; i < 2; ++i)
    {
        if (!holders[i])
            continue;
        // Without this, each refresh would stack another icon on the last.
        holders[i]->removeAllChildren();
        if (ZR_NodeItem* icon = ZR_NodeItem::create(icons[i]))
            holders[i]->addChild(icon);
    }
    // Regular prices go in first and a live discount overwrites them below. Ten draws have no
    // regular rebate: an old value of 300 shows 300 and 3000.
    setPrices(m_pData->getOldValue(), m_pData->getOldValue() * 10);
    show(m_pNodeCut, false);

    const unsigned int now = serverNow();
    ZR_OldUserReturnData* back = ZR_OldUserReturnData::getInstance();
    // The return discount needs the flag, a stop time still ahead and a low enough Cost1. It takes
    // precedence over the offer's own end time.
    const bool returning =
        back->getIsIback() == 1 && back->getStopTime() > now && m_pData->getCost1() < kReturnDiscountCost;
    if (m_pData->getEndTime() != 0 || returning)
    {
        show(m_pCutNode, true);
        show(m_pNodeCut, true);
        m_nCutEndTime = m_pData->getEndTime();
        if (returning)
        {
            setPrices(m_pData->getCost1(), m_pData->getCost10());
            show(m_pCutOne, true);
            show(m_pCutTem, true);
            // This discount shows no countdown, so the label is blanked and oldtickTime only waits
            // for the end.
            setText(m_pCutTime, " ");
            schedule(schedule_selector(ZR_NodeShopBoxUnit::oldtickTime), 1.0f);
            return;
        }
        // Widened to signed 64 bits because int minus unsigned would wrap: end 100 at time 160
        // must give -60, not 4294967236.
        const long long remaining = (long long)m_nCutEndTime - (long long)now;
        if (remaining > 0)
        {
            setPrices(m_pData->getCost1(), m_pData->getCost10());
            show(m_pCutOne, true);
            show(m_pCutTem, true);
            setText(m_pCutTime, countdownText((int)remaining));
            // Scheduling a selector that is already scheduled only updates its interval, so
            // repeated refreshes do not add timers.
            schedule(schedule_selector(ZR_NodeShopBoxUnit::tickTime), 1.0f);
        }
        else
        {
            showCut(false);
            setText(m_pCutTime, "00:00:00");
        }
        return;
    }
    show(m_pCutOne, false);
    show(m_pCutTem, false);
    show(m_pCutNode, false);
}

// Recomputes the remainder from server time on each tick instead of counting down, so late or
// skipped ticks cause no drift.
void ZR_NodeShopBoxUnit::tickTime(float)
{
    const long long remaining = (long long)m_nCutEndTime - (long long)serverNow();
    if (remaining > 0)
    {
        setText(m_pCutTime, countdownText((int)remaining));
        return;
    }
    show(m_pCutNode, false);
    show(m_pNodeCut, false);
    setText(m_pCutTime, "00:00:00");
    unschedule(schedule_selector(ZR_NodeShopBoxUnit::tickTime));
    dirty();
}

// The comparison is strict: with a stop time of 1000 nothing happens at 1000, and the card
// refreshes at 1001.
void ZR_NodeShopBoxUnit::oldtickTime(float)
{
    if (ZR_OldUserReturnData::getInstance()->getStopTime() < serverNow())
    {
        // Unscheduled before the refresh, which may start tickTime if the offer has a timed
        // discount of its own.
        unschedule(schedule_selector(ZR_NodeShopBoxUnit::oldtickTime));
        onResetWnd();
    }
}

void ZR_NodeShopBoxUnit::setTouchEnable(bool enable)
{
    if (m_pBuy1)
        m_pBuy1->setEnabled(enable);
    if (m_pBuy2)
        m_pBuy2->setEnabled(enable);
}

// Counterpart of the disabling in init and commit; the buttons are enabled even when there is no
// animation manager.
void ZR_NodeShopBoxUnit::onReset()
{
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamed("starequip");
    setTouchEnable(true);
}

// Makes the callback one-shot, so later timelines such as the one in onReset do not trigger it.
void ZR_NodeShopBoxUnit::onAnimOver()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// Outside a carousel, after a drag or without an offer it returns before sending anything, and the
// buttons stay as they were.
void ZR_NodeShopBoxUnit::commit(unsigned char kind, const char* timeline)
{
    ZR_LayerCireCleChange* carousel = nullptr;
    // The carousel may be several levels up, so the whole parent chain is searched for the nearest
    // one.
    for (CCNode* node = getParent(); node && !carousel; node = node->getParent())
        carousel = dynamic_cast<ZR_LayerCireCleChange*>(node);
    if (!carousel || carousel->getTouchMoved() || !m_pData)
        return;
    if (kind == 2)
        ZR_GerManager::getInstance()->setGerNew(true);
    ZR_Message::sharedZR_Message()->showMessage("", kDrawWaitSeconds);
    ZR_ShopManager::getInstance()->cs_box_shop(kind, m_pData->getID());
    if (m_pAnimationManager)
    {
        m_pAnimationManager->runAnimationsForSequenceNamed(timeline);
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_NodeShopBoxUnit::onAnimOver));
    }
    // Blocks a second request while this one is pending.
    setTouchEnable(false);
}

void ZR_NodeShopBoxUnit::onCommit1Clicked(CCObject*)
{
    commit(1, "danchou");
}

// The 2 is the request's kind code, not a number of draws.
void ZR_NodeShopBoxUnit::onCommit10Clicked(CCObject*)
{
    commit(2, "shichou");
}
