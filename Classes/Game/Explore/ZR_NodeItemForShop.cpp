/*
 * Draws one entry of the item shop and starts its purchase. setShopItemData takes an offer, fills
 * in the icon, name, texts and price from its goods row, and ends in onResetWnd, which can also
 * run alone to update the remaining count, button and price colour. The cell keeps the offer and
 * looks its goods up again by sell id when needed. A purchase is handed to the ZR_NodeItemShop
 * among its parents, so the cell must sit inside that window.
 */
#include "ZR_NodeItemForShop.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_NodeItemShop.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Shop/ZR_ShopGoodsItem.h"
#include "Game/Shop/ZR_ShopGoodsReward.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_item_shopunit_2.ccbi";
const ccColor3B kShortColor = {128, 0, 0};

// Only the first reward is shown and opened. Null covers missing goods, an absent or empty array
// and an object of another type.
ZR_ShopGoodsReward* firstReward(ZR_ShopGoodsItem* goods)
{
    CCArray* rewards = goods ? goods->getRewardArray() : nullptr;
    return rewards && rewards->count() ? dynamic_cast<ZR_ShopGoodsReward*>(rewards->objectAtIndex(0)) : nullptr;
}

// Fits any label class whose setString takes a C string, and skips a label the layout didn't
// supply.
template <class Label>
void setText(Label* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_NodeItemForShop::ZR_NodeItemForShop()
    : m_pItemName(nullptr), m_pNum(nullptr), m_pMoney(nullptr), m_pCanBuyNum(nullptr), m_pMoneyIcon(nullptr),
      m_pPositionSign(nullptr), m_pBuy(nullptr), m_pSize(nullptr), m_pDiscribe(nullptr), m_pOffer(nullptr)
{
    m_priceColor = ccc3(255, 255, 255);
}

ZR_NodeItemForShop::~ZR_NodeItemForShop()
{
    CC_SAFE_RELEASE(m_pItemName);
    CC_SAFE_RELEASE(m_pNum);
    CC_SAFE_RELEASE(m_pMoney);
    CC_SAFE_RELEASE(m_pCanBuyNum);
    CC_SAFE_RELEASE(m_pMoneyIcon);
    CC_SAFE_RELEASE(m_pPositionSign);
    CC_SAFE_RELEASE(m_pBuy);
    CC_SAFE_RELEASE(m_pSize);
    CC_SAFE_RELEASE(m_pDiscribe);
    CC_SAFE_RELEASE(m_pOffer);
}

ZR_NodeItemForShop* ZR_NodeItemForShop::create()
{
    ZR_NodeItemForShop* cell = new ZR_NodeItemForShop();
    if (cell->init())
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool ZR_NodeItemForShop::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // Read before onResetWnd can tint the label, since the layout's colour can't be recovered from
    // it afterwards.
    if (m_pMoney)
        m_priceColor = m_pMoney->getColor();
    return true;
}

// Taken from the layout's size node; a layout without one gives 0 by 0.
CCSize ZR_NodeItemForShop::getUnitSize()
{
    return m_pSize ? m_pSize->getContentSize() : CCSize(0, 0);
}

void ZR_NodeItemForShop::setShopItemData(ZR_ExplorerShopItemData* offer)
{
    // Retaining first keeps the offer alive when the same one is set again. Null is accepted and
    // leaves the cell with nothing to sell.
    CC_SAFE_RETAIN(offer);
    CC_SAFE_RELEASE(m_pOffer);
    m_pOffer = offer;
    ZR_ShopGoodsItem* goods = offer ? ZR_ShopManager::getInstance()->getShopGoodsItemByID(offer->getSellID()) : nullptr;
    ZR_ShopGoodsReward* reward = firstReward(goods);
    if (!goods || !reward)
    {
        // Nothing to sell without a goods row.
        if (m_pBuy)
            m_pBuy->setEnabled(false);
        setText(m_pCanBuyNum, "0");
        return;
    }
    const unsigned short value = (unsigned short)reward->getRewardValue();
    if (m_pPositionSign)
    {
        // A cell can be given a new offer, and without this its icons would pile up.
        m_pPositionSign->removeAllChildrenWithCleanup(true);
        // Type 0 is a general and any other type is treated as an item; the name below follows the
        // same split. The casts give both branches one common type.
        CCNode* icon = reward->getRewardType() == 0 ? (CCNode*)ZR_NodeGer::create(value, 0, 0)
                                                    : (CCNode*)ZR_NodeItem::create(value);
        if (icon)
            m_pPositionSign->addChild(icon);
    }
    setText(m_pItemName, reward->getRewardType() == 0 ? ZR_GerManager::getInstance()->getGerRealNameWithType(value)
                                                      : ItemManager::getInstance()->realNameByTypeID(value));
    // An amount below 1 shows as blanks instead of a number.
    setText(m_pNum, reward->getBuyNumOnce() < 1 ? std::string("  ") : ZR_Format::fill("%d", {reward->getBuyNumOnce()}));
    setText(m_pDiscribe, goods->getDesc());
    if (m_pMoneyIcon)
        ItemManager::getInstance()->setSpriteFrame(
            m_pMoneyIcon, ZR_GameInfo::GetConfigValue("currency.xml", goods->getCoinType(), "Icon"));
    setText(m_pMoney, ZR_Format::fill("%d", {goods->getPrice()}));
    // Fills in the remaining count, the button state and the price colour, which the lines above
    // leave untouched.
    onResetWnd();
}

// Updates only what a purchase can change, so the icon and texts aren't built again.
void ZR_NodeItemForShop::onResetWnd()
{
    ZR_ShopGoodsItem* goods =
        m_pOffer ? ZR_ShopManager::getInstance()->getShopGoodsItemByID(m_pOffer->getSellID()) : nullptr;
    if (!goods)
    {
        if (m_pBuy)
            m_pBuy->setEnabled(false);
        return;
    }
    const int limit = goods->getBuyNum();
    // -1 marks goods without a limit: a text replaces the count and the button stays on.
    if (limit == -1)
    {
        setText(m_pCanBuyNum, ZR_GameInfo::GetDescription("gameinfo.xml", 31));
        if (m_pBuy)
            m_pBuy->setEnabled(true);
    }
    else
    {
        // With a limit of 5 and 2 bought, this shows 3 and the button is on; after 5 bought it
        // shows 0 and the button is off.
        setText(m_pCanBuyNum, ZR_Format::fill("%d", {limit - (int)m_pOffer->getBuyTimes()}));
        if (m_pBuy)
            m_pBuy->setEnabled(limit > (int)m_pOffer->getBuyTimes());
    }
    // The price colour doesn't affect the button, so a tap on a price out of reach still gets to
    // the message in onClickBuy.
    if (m_pMoney)
        m_pMoney->setColor(ZR_ExplorerManager::getInstance()->isEngouCost(goods->getCoinType(), goods->getPrice())
                               ? m_priceColor
                               : kShortColor);
}

// Checks the money again at the moment of the tap, so the answer doesn't depend on when the cell
// was last redrawn.
void ZR_NodeItemForShop::onClickBuy(CCObject*)
{
    ZR_ShopGoodsItem* goods =
        m_pOffer ? ZR_ShopManager::getInstance()->getShopGoodsItemByID(m_pOffer->getSellID()) : nullptr;
    if (!goods)
        return;
    if (!ZR_ExplorerManager::getInstance()->isEngouCost(goods->getCoinType(), goods->getPrice()))
    {
        const std::string name = ZR_GameInfo::GetConfigValue("currency.xml", goods->getCoinType(), "Name");
        ZR_Message::sharedZR_Message()->showMessage(ZR_Format::fill("%s不足", {name}).c_str());
        return;
    }
    // Comes after the money check, so a refused tap doesn't complete the tutorial step.
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // The nearest ZR_NodeItemShop sends the request for one unit; without such a parent nothing is
    // sent.
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_NodeItemShop* shop = dynamic_cast<ZR_NodeItemShop*>(node))
        {
            // The window's own record: the manager's can be gone after a reload.
            ZR_ExplorerShop* record = shop->getChapterData();
            if (record)
                shop->cs_shop_buy((unsigned short)record->getShop(), m_pOffer->getSellID(), 1);
            return;
        }
    }
}

// Opens the general's or the item's detail layer by the same type 0 rule as the icon, on the
// running scene rather than inside the cell.
void ZR_NodeItemForShop::onDetailClicked(CCObject*)
{
    ZR_ShopGoodsItem* goods =
        m_pOffer ? ZR_ShopManager::getInstance()->getShopGoodsItemByID(m_pOffer->getSellID()) : nullptr;
    ZR_ShopGoodsReward* reward = firstReward(goods);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!reward || !scene)
        return;
    CCNode* detail = reward->getRewardType() == 0 ? (CCNode*)ZR_LayerGerDetail::create((short)reward->getRewardValue())
                                                  : (CCNode*)ZR_LayerItemDetail::createByType((short)reward->getRewardValue());
    if (detail)
        scene->addChild(detail, 4);
}

bool ZR_NodeItemForShop::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The menu isn't kept in a field, only told not to swallow touches, so a touch that begins on
    // it can still reach handlers behind it. True is returned even if the node is no menu, because
    // the name is dealt with.
    if (strcmp(name, "scrollmenu") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    // The chain stops at the first bind that returns true; the base class is asked last.
    return zr_window::bind(name, "itemname", pNode, m_pItemName) || zr_window::bind(name, "num", pNode, m_pNum) ||
           zr_window::bind(name, "money", pNode, m_pMoney) ||
           zr_window::bind(name, "canbuynum", pNode, m_pCanBuyNum) ||
           zr_window::bind(name, "moneyicon", pNode, m_pMoneyIcon) ||
           zr_window::bind(name, "PositionSign", pNode, m_pPositionSign) ||
           zr_window::bind(name, "buy", pNode, m_pBuy) || zr_window::bind(name, "size", pNode, m_pSize) ||
           zr_window::bind(name, "m_pDiscribe", pNode, m_pDiscribe) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// The macros compare pSelectorName by that very name and return on a match, so null at the end
// means an unknown handler.
SEL_MenuHandler ZR_NodeItemForShop::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickbuy", ZR_NodeItemForShop::onClickBuy);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_NodeItemForShop::onDetailClicked);
    return nullptr;
}
