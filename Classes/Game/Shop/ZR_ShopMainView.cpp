/*
 * Runs a tabbed shop window whose content is a separate sub-layer window. A tab click stores the
 * wanted page and calls onResetWnd, which refreshes the labels, moves the highlight and lets
 * swapPage build the content. m_nCurrentPage is the page wanted and m_nShownPage the one in place;
 * when new content cannot be built, swapPage goes back to the shown page. Server pushes redraw the
 * labels from ZR_RoleData, and a buy reply recounts the badge.
 */
#include "ZR_ShopMainView.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Shop/ZR_LayerShopBox.h"
#include "Game/Shop/ZR_ShopIngots.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Shop/ZR_ShopPay.h"
#include "Game/Shop/ZR_ShopPoints.h"
#include "Game/Training/ZR_CallGeneralMainView.h"
#include "Game/Window/ZR_Modal.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_shop_0.ccbi";
const unsigned short kBuyReply = 10705;
const unsigned short kCoinPush = 10109;
const unsigned short kReputationPush = 10110;
const unsigned short kGoldPush = 10111;
const unsigned short kBonusGoldPush = 10112;
const unsigned short kVipPush = 10113;
// The constructor and destructor both walk this list, so registering and unregistering stay
// matched. The switch in onServerMsgRecv drops an id it has no case for.
const unsigned short kRegistered[] = {kBuyReply, kCoinPush, kReputationPush, kGoldPush, kBonusGoldPush, kVipPush};
const unsigned short kPointsShopRow = 2;
const int kMonthCardLayer = 6;
const int kMonthCardSubLayer = 39;
// The index is the page number, so the order must follow the page enum: "shop1" is page 0, the
// general draw, and "shop5" is page 4, the boxes.
const char* const kTabNames[ZR_ShopMainView::kPageCount] = {"shop1", "shop2", "shop3", "shop4", "shop5"};

}  // namespace

// The shown page starts as kPageNone, which equals no real page, so the first swapPage does not
// return early. The tabs are nulled because a layout may leave some unbound and later code tests
// them for null.
ZR_ShopMainView::ZR_ShopMainView()
    : m_SubLayerType(0)
    , m_nCurrentPage(kPageBox)
    , m_nShownPage(kPageNone)
    , m_pNodeNum(nullptr)
    , m_pNum(nullptr)
    , m_pVip(nullptr)
    , m_pCoin(nullptr)
    , m_pGold(nullptr)
    , m_pNodeGer(nullptr)
{
    for (int i = 0; i < kPageCount; ++i)
        m_pTabs[i] = nullptr;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRegistered)
        client->registerResponseObject(id, callfuncND_selector(ZR_ShopMainView::onServerMsgRecv), this);
}

// The client is asked for only while it is alive, so a shutdown that ends it first is harmless
// here. The releases mean that a bound member must hold one reference of its own.
ZR_ShopMainView::~ZR_ShopMainView()
{
    if (SocketClient::isAlive())
        for (unsigned short id : kRegistered)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    CC_SAFE_RELEASE(m_pNodeNum);
    CC_SAFE_RELEASE(m_pNum);
    for (int i = 0; i < kPageCount; ++i)
        CC_SAFE_RELEASE(m_pTabs[i]);
    CC_SAFE_RELEASE(m_pVip);
    CC_SAFE_RELEASE(m_pCoin);
    CC_SAFE_RELEASE(m_pGold);
    CC_SAFE_RELEASE(m_pNodeGer);
}

ZR_ShopMainView* ZR_ShopMainView::create(kSubLayerType type)
{
    ZR_ShopMainView* window = new ZR_ShopMainView();
    // Until init succeeds the window has just the reference from new, so a failure can delete it
    // directly, and the destructor undoes the registrations.
    if (window->init(type))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

int ZR_ShopMainView::pageOfSubLayer(int type)
{
    switch (type)
    {
    case kSubLayerCallGeneral: return kPageCallGeneral;
    case kSubLayerShopIngots: return kPageIngots;
    case kSubLayerShopPoints: return kPagePoints;
    case kSubLayerShopPay: return kPagePay;
    // Any unlisted number lands here, so the result is always a valid tab index.
    default: return kPageBox;
    }
}

bool ZR_ShopMainView::init(kSubLayerType type)
{
    if (!CCLayer::init())
        return false;
    // The windows pushed on it are its pages.
    zr_modal::setHoldsPages(this);
    setSubLayerType((unsigned char)type);
    // Reading the layout runs onAssignCCBMemberVariable, so the tabs, badge and labels are bound
    // only after this call. The page is chosen next, because changePage and swapPage both read it.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    for (int i = 0; i < kPageCount; ++i)
        if (m_pTabs[i])
            m_pTabs[i]->setIsScale(false);
    m_nCurrentPage = pageOfSubLayer(type);
    changePage();
    swapPage();
    showLabels();
    return true;
}

// The base class gets the first chance at a name, and names meant for another target are refused.
// Each bind call that takes the name ends the search.
bool ZR_ShopMainView::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "payDouble") == 0)
    {
        // The node is hidden once the role has paid gold on record. Returning true consumes the
        // name although no member keeps the node.
        if (pNode && ZR_RoleData::getInstance()->getGoldPay() > 0)
            pNode->setVisible(false);
        return true;
    }
    for (int i = 0; i < kPageCount; ++i)
        if (zr_window::bind(name, kTabNames[i], pNode, m_pTabs[i]))
            return true;
    using zr_window::bind;
    return bind(name, "m_pNodeNum", pNode, m_pNodeNum) || bind(name, "Num", pNode, m_pNum) ||
           bind(name, "m_pVip", pNode, m_pVip) || bind(name, "m_pCoin", pNode, m_pCoin) ||
           bind(name, "m_pGold", pNode, m_pGold) || bind(name, "m_pNodeGer", pNode, m_pNodeGer);
}

SEL_MenuHandler ZR_ShopMainView::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns from the method when target and name match, so nullptr is reached only
    // for an unknown pair. The strings must equal the selector names in the layout.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickcallgeneral", ZR_ShopMainView::onClickCallGeneral);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickingots", ZR_ShopMainView::onClickIngotsShop);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickpoints", ZR_ShopMainView::onClickPointsShop);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickpay", ZR_ShopMainView::onClickPay);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickbox", ZR_ShopMainView::onClickBox);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMonthClick", ZR_ShopMainView::onMonthClick);
    return nullptr;
}

SEL_CCControlHandler ZR_ShopMainView::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

CCMenuItemImage* ZR_ShopMainView::getTab(int page) const
{
    // kPageNone is 5, one past the last tab, and so gives null.
    return page >= 0 && page < kPageCount ? m_pTabs[page] : nullptr;
}

// Also the common path of the tab clicks. Clicking the tab already shown refreshes labels and
// badge, but swapPage returns early and the content is kept.
void ZR_ShopMainView::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    showLabels();
    changePage();
    swapPage();
}

void ZR_ShopMainView::showVip()
{
    if (!m_pVip)
        return;
    char text[32];
    snprintf(text, sizeof(text), "VIP-%d", (int)ZR_RoleData::getInstance()->getVipLevel());
    m_pVip->setString(text);
}

void ZR_ShopMainView::showGold()
{
    if (!m_pGold)
        return;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    char text[32];
    // Both amounts are widened to 64 bits before the addition: 2000000000 and 500000000 show as
    // 2500000000.
    snprintf(text, sizeof(text), "%lld", (long long)role->getGold() + (long long)role->getGoldBoune());
    m_pGold->setString(text);
}

void ZR_ShopMainView::showCoinAndGold()
{
    if (m_pCoin)
        m_pCoin->setString(ZR_RoleData::getInstance()->getNumChangeShow((int)ZR_RoleData::getInstance()->getCoin()));
    showGold();
}

void ZR_ShopMainView::showLabels()
{
    showVip();
    showCoinAndGold();
}

// Counts rows, not purchases left: a row with limit 5 and 2 bought adds 1. A row with limit -1 is
// unlimited and is not counted, though shopGoodsCanBuy accepts it. A missing shop leaves goods
// null and gives 0.
int ZR_ShopMainView::countPointsBuyable()
{
    const std::string shop = ZR_GameInfo::GetConfigValue("shop_setting.xml", kPointsShopRow, "shopid");
    ZR_ShopInfo* info = ZR_ShopManager::getInstance()->getShopInfoByID((unsigned short)atoi(shop.c_str()));
    CCArray* goods = info ? info->getShopGoodsArray() : nullptr;
    const int vip = ZR_RoleData::getInstance()->getVipLevel();
    int count = 0;
    for (unsigned int i = 0; goods && i < goods->count(); ++i)
    {
        ZR_ShopGoodsItem* item = dynamic_cast<ZR_ShopGoodsItem*>(goods->objectAtIndex(i));
        if (item && item->getBuyNum() != -1 && item->getRealBuyNum() < item->getBuyNum() &&
            (int)item->getVipLimit() <= vip)
            ++count;
    }
    return count;
}

void ZR_ShopMainView::countBadge()
{
    // Without the settings row the badge keeps its present state.
    if (!ZR_GameInfo::GetConfigCommon("shop_setting.xml", kPointsShopRow))
        return;
    const int count = countPointsBuyable();
    if (m_pNodeNum)
        m_pNodeNum->setVisible(count > 0);
    if (m_pNum)
    {
        char text[16];
        snprintf(text, sizeof(text), "%d", count);
        m_pNum->setString(text);
    }
}

// CCMenu unselects a pressed item before calling its handler, so the highlight must be set again
// even when the same tab is clicked.
void ZR_ShopMainView::changePage()
{
    for (int i = 0; i < kPageCount; ++i)
        if (m_pTabs[i])
            m_pTabs[i]->unselected();
    if (CCMenuItemImage* tab = getTab(m_nCurrentPage))
        tab->selected();
    countBadge();
}

ZR_LayerWindow* ZR_ShopMainView::createPage(int page)
{
    switch (page)
    {
    case kPageCallGeneral: return ZR_CallGeneralMainView::create();
    case kPageIngots: return ZR_ShopIngots::create();
    case kPagePoints: return ZR_ShopPoints::create();
    case kPagePay: return ZR_ShopPay::create();
    case kPageBox: return ZR_LayerShopBox::create();
    default: return nullptr;
    }
}

void ZR_ShopMainView::swapPage()
{
    if (m_nCurrentPage == m_nShownPage)
        return;
    ZR_LayerWindow* content = createPage(m_nCurrentPage);
    if (!content)
    {
        // The shown content stays, and so does its tab's highlight.
        if (m_nShownPage != kPageNone)
        {
            // With the boxes shown (4) and a failed ingot page (1), the current page returns to 4
            // and its tab is lit again. On first opening there is nothing to return to, so the
            // wanted page stays and the next reset tries it again.
            m_nCurrentPage = m_nShownPage;
            changePage();
        }
        return;
    }
    m_nShownPage = m_nCurrentPage;
    ZR_LayerWindow* present = getSubLayer();
    // Only a sub-layer still attached to a parent can be replaced in place; otherwise the content
    // is pushed as a new one.
    if (!present || !present->getParent())
        pushLayer(content, false);
    else
        present->replaceLayer(content, false);
}

void ZR_ShopMainView::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    switch (id)
    {
    case kCoinPush: showCoinAndGold(); break;
    case kGoldPush:
    // Both pushes redraw one label, since it shows the sum of the two amounts.
    case kBonusGoldPush: showGold(); break;
    case kVipPush:
        showVip();
        // The level decides which rows count as buyable, so the badge changes with it.
        countBadge();
        break;
    case kBuyReply: countBadge(); break;
    default: break;
    }
}

void ZR_ShopMainView::onClickCallGeneral(CCObject*)
{
    m_nCurrentPage = kPageCallGeneral;
    onResetWnd();
}

void ZR_ShopMainView::onClickIngotsShop(CCObject*)
{
    m_nCurrentPage = kPageIngots;
    onResetWnd();
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // Reported after onResetWnd, when the tutorial step's page change has already been carried
    // out.
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

void ZR_ShopMainView::onClickPointsShop(CCObject*)
{
    m_nCurrentPage = kPagePoints;
    onResetWnd();
}

void ZR_ShopMainView::onClickPay(CCObject*)
{
    m_nCurrentPage = kPagePay;
    onResetWnd();
}

void ZR_ShopMainView::onClickBox(CCObject*)
{
    m_nCurrentPage = kPageBox;
    onResetWnd();
}

void ZR_ShopMainView::onMonthClick(CCObject*)
{
    // The month card leads away from the shop, so the button does nothing while a tutorial is
    // open.
    if (ZR_TutorialManager::getInstance()->getIsOpen())
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (hub)
        hub->enterLayer(kMonthCardLayer, kMonthCardSubLayer, false);
}
