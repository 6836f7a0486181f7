/*
 * Fills the recharge tab from the role's data and passes a chosen offer on to the channel
 * platform. init() reads the tab layout, which binds the fixed nodes through
 * onAssignCCBMemberVariable, and initContianer() then reads the line layout once per offer through
 * that same callback. While a line is being filled, gold, bonus, price, firstPay and buyButton
 * point into it, so they are shared scratch state and are cleared between lines. A click finds its
 * offer by the button's tag, and reply 10131 rebuilds the whole list.
 */
#include "ZR_ShopPay.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCScrollView/CCScrollView.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Role/ZR_LayerVipInfo.h"
#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_shop_pay.ccbi";
const char* const kLineLayout = "ccbfiles/obj_pay_unit.ccbi";
const char* const kBannerLayout = "ccbfiles/obj_pay_bonus.ccbi";
const unsigned short kFirstPayFlags = 10131;
const int kTopVipLevel = 20;
const unsigned int kFlagCount = 32;

// Casts without taking a reference. The result is null for a null node or one of another type, so
// the code that fills a line tests each member first.
template <class T>
T* plain(CCNode* node)
{
    return dynamic_cast<T*>(node);
}

}  // namespace

ZR_ShopPay::ZR_ShopPay()
    : m_pVipInfo(nullptr)
    , m_pContainer(nullptr)
    , cellSize(0, 0)
    , ScrollView(nullptr)
    , gold(nullptr)
    , bonus(nullptr)
    , price(nullptr)
    , firstPay(nullptr)
    , buyButton(nullptr)
{
    // Both registrations hand out this object's pointer, so the destructor has to undo them. A tab
    // whose init() failed is deleted in create() and so goes through the same cleanup.
    SocketClient::getInstance()->registerResponseObject(
        kFirstPayFlags, callfuncND_selector(ZR_ShopPay::onServerMsgRecv), this);
    ZR_SDKFactory::getInstance()->getSDKPlatform()->registDelegate(this);
}

ZR_ShopPay::~ZR_ShopPay()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kFirstPayFlags, this);
    CC_SAFE_RELEASE(m_pVipInfo);
    CC_SAFE_RELEASE(m_pContainer);
    ZR_SDKFactory::getInstance()->getSDKPlatform()->unregistDelegate(this);
}

ZR_ShopPay* ZR_ShopPay::create()
{
    ZR_ShopPay* tab = new ZR_ShopPay();
    if (tab->init())
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool ZR_ShopPay::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    showVipInfo();
    // initContianer() takes the view size from the container's content size, so any adjustment of
    // the container has to come before it.
    DeviceHelper::convertScollerViewSuitable(m_pContainer);
    initContianer();
    return true;
}

bool ZR_ShopPay::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    if (zr_window::bind(name, "m_pVipInfo", pNode, m_pVipInfo) ||
        zr_window::bind(name, "m_pContainer", pNode, m_pContainer))
        return true;
    // The line size is the node's size after scaling: 600 x 100 at scale 0.8 gives 480 x 80.
    // Without the node the earlier size stays.
    if (std::strcmp(name, "cellSize") == 0)
    {
        if (pNode)
            cellSize = CCSize(pNode->getContentSize().width * pNode->getScaleX(),
                              pNode->getContentSize().height * pNode->getScaleY());
        return true;
    }
    // The line members point into the line being filled; they are not kept.
    if (std::strcmp(name, "gold") == 0)
        gold = plain<CCLabelTTF>(pNode);
    else if (std::strcmp(name, "bonus") == 0)
        bonus = plain<CCLabelTTF>(pNode);
    else if (std::strcmp(name, "price") == 0)
        price = plain<CCLabelTTF>(pNode);
    else if (std::strcmp(name, "firstPay") == 0)
        firstPay = pNode;
    else if (std::strcmp(name, "buyButton") == 0)
        buyButton = plain<CCMenuItem>(pNode);
    else if (std::strcmp(name, "rmb") == 0)
    {
        const char* currency = ZR_SDKFactory::getInstance()->getSDKPlatform()->getRMBName();
        CCLabelTTF* label = plain<CCLabelTTF>(pNode);
        if (label && currency && *currency)
            label->setString(currency);
    }
    else if (std::strcmp(name, "scrollmenu") == 0)
    {
        // With swallowing off, a touch that begins on a button still reaches the scroll view, so
        // the list can be dragged from there.
        if (CCMenu* menu = plain<CCMenu>(pNode))
            menu->setSwallowsTouches(false);
    }
    else
        return false;
    return true;
}

SEL_MenuHandler ZR_ShopPay::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onVipClicked", ZR_ShopPay::onVipClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBuyClicked", ZR_ShopPay::onBuyClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_ShopPay::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_ShopPay::onResetWnd() {}

int ZR_ShopPay::get_int32_pos_bit(int value, int pos)
{
    const unsigned int bits = (unsigned int)value;
    if (pos < 1 || pos > 32)
        return (int)(bits & 1u);
    // Positions count from the top bit: pos 1 shifts by 31 and pos 32 by 0. The unsigned copy
    // keeps the shift well defined for negative values.
    return (int)((bits >> (32 - pos)) & 1u);
}

bool ZR_ShopPay::firstBonusUsed(unsigned int flags, unsigned int index)
{
    if (index >= kFlagCount)
        return true;
    // The two reversals cancel out, so index 0 becomes pos 32 and reads bit 0, index 3 becomes pos
    // 29 and reads bit 3, and index 31 becomes pos 1 and reads bit 31.
    return get_int32_pos_bit((int)flags, (int)(kFlagCount - index)) == 1;
}

std::string ZR_ShopPay::vipLine(int vipLevel, int goldNeeded)
{
    if (vipLevel >= kTopVipLevel)
        return "vip等级已达到最高.";
    // Ten gold to one unit of money; what is left below ten still takes one.
    const int amount = goldNeeded >= 10 ? goldNeeded / 10 : 1;
    // At VIP level 3 with 250 gold still needed, the line names 25 units of money and vip-4.
    return ZR_Format::fill("再充%d元, 享受vip-%d特权.", {amount, vipLevel + 1});
}

void ZR_ShopPay::showVipInfo()
{
    if (!m_pVipInfo)
        return;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    m_pVipInfo->setString(vipLine(role->getVipLevel(), role->getVipLevelUpPay()).c_str());
}

void ZR_ShopPay::clearLineMembers()
{
    gold = nullptr;
    bonus = nullptr;
    price = nullptr;
    firstPay = nullptr;
    buyButton = nullptr;
}

void ZR_ShopPay::initContianer()
{
    if (!m_pContainer)
        return;
    // The old scroll view goes with the container's children, so ScrollView is nulled at once and
    // stays null if no new one can be created.
    m_pContainer->removeAllChildrenWithCleanup(true);
    ScrollView = nullptr;
    const CCSize view = m_pContainer->getContentSize();
    CCSize content(view.width, 0);
    CCScrollView* scroll = CCScrollView::create(view);
    if (!scroll)
        return;
    scroll->setDirection(kCCScrollViewDirectionVertical);

    // A line read once gives the line size.
    zr_window::readLayout(kLineLayout, this);
    // The measuring line is not added to the list, so the members must not go on pointing into it.
    clearLineMembers();
    const float h = cellSize.height;
    const float w = cellSize.width;

    ZR_RoleData* role = ZR_RoleData::getInstance();
    CCArray* offers = role->getPayArray();
    const unsigned int n = offers ? offers->count() : 0;
    // Lines are placed from the top down, with y growing upwards. With three offers and a line
    // height of 100, top starts at 300 and the lines centre on 250, 150 and 50; a banner centres
    // on 350 and brings the content height to 400.
    float top = n * h;
    if (role->getGoldPay() == 0)
    {
        if (CCNode* banner = zr_window::readLayout(kBannerLayout, this))
        {
            top += h;
            banner->setPosition(w / 2, top - h / 2);
            top -= h;
            scroll->addChild(banner);
            content.height += h;
        }
    }
    const unsigned int flags = role->getPayInfoId();
    for (unsigned int i = 0; i < n; ++i)
    {
        ZR_PayTemplete* offer = dynamic_cast<ZR_PayTemplete*>(offers->objectAtIndex(i));
        // Clearing first means that a name absent from the layout leaves a null member, not one
        // that still points into the line before.
        clearLineMembers();
        CCNode* line = offer ? zr_window::readLayout(kLineLayout, this) : nullptr;
        if (!line)
            continue;
        line->setPosition(w / 2, top - h / 2);
        top -= h;
        scroll->addChild(line);
        content.height += h;
        if (gold)
            gold->setString(ZR_Format::fill("%d元宝", {offer->getGold()}).c_str());
        // The flag is looked up by the offer's position in the pay array, not by its id, so the
        // array order has to match the order of the flag bits.
        const bool firstBonus = !firstBonusUsed(flags, i) && offer->getExtreward() > 0;
        if (firstPay)
            firstPay->setVisible(firstBonus);
        if (bonus)
            bonus->setString(firstBonus ? ZR_Format::fill("额外送%d元宝(仅限1次)", {offer->getExtreward()}).c_str()
                                        : ZR_Format::fill("额外送%d元宝", {offer->getBonus()}).c_str());
        if (price)
        {
            char text[128] = {0};
            ZR_SDKFactory::getInstance()->getSDKPlatform()->setShowStr(text, offer->getPrice());
            text[sizeof(text) - 1] = '\0';
            price->setString(text);
        }
        // The tag carries the offer id to onBuyClicked(), which has no other link to the line.
        if (buyButton)
            buyButton->setTag((int)offer->getID());
    }
    clearLineMembers();
    scroll->setContentSize(content);
    // Shows the top of the list: a view 300 high over 400 of content puts the container at -100.
    scroll->getContainer()->setPosition(CCPoint(0, view.height - content.height));
    m_pContainer->addChild(scroll);
    ScrollView = scroll;
}

// The payload is not read here. The rebuild takes the flags from ZR_RoleData, so new ones show
// only if they are stored there by then.
void ZR_ShopPay::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (zr_replyBody(data, &id) && id == kFirstPayFlags)
        initContianer();
}

void ZR_ShopPay::onBuyClicked(CCObject* sender)
{
    CCNode* node = dynamic_cast<CCNode*>(sender);
    if (!node)
        return;
    const unsigned int id = (unsigned int)node->getTag();
    // The chosen id is recorded in the role data before the platform call, so it is already in
    // place while setPay() runs.
    ZR_RoleData::getInstance()->setCurPayID(id);
    char text[16];
    snprintf(text, sizeof(text), "%d", (int)id);
    ZR_SDKFactory::getInstance()->getSDKPlatform()->setPay(text);
}

void ZR_ShopPay::onVipClicked(CCObject*)
{
    if (ZR_LayerVipInfo* window = ZR_LayerVipInfo::create())
        pushLayer(window, true);
}
