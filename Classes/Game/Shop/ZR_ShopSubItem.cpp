/*
 * Shows one goods row of a shop: icon, name, price, purchases left and buy button. init() keeps
 * the goods record, reads one of two layouts to bind the nodes, and then calls onResetWnd(), which
 * fills whichever nodes the layout provided. The icon and the detail window both follow the first
 * reward of the record. Buying goes through ZR_ShopManager, and reply 10705 leads back here to
 * dirty().
 */
#include "ZR_ShopSubItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_item_shopunit.ccbi";
const char* const kLayout2 = "ccbfiles/obj_item_shopunit_2.ccbi";
const unsigned short kBuyReply = 10705;
const int kIconTag = 7301;
const int kDetailZOrder = 4;
const unsigned short kUnlimitedText = 31;

// Null covers a missing item, an empty reward list and an entry of another type, so callers need
// only one test. Rewards after the first are not shown by this row.
ZR_ShopGoodsReward* firstReward(ZR_ShopGoodsItem* item)
{
    CCArray* rewards = item ? item->getRewardArray() : nullptr;
    if (!rewards || rewards->count() == 0)
        return nullptr;
    return dynamic_cast<ZR_ShopGoodsReward*>(rewards->objectAtIndex(0));
}

}  // namespace

ZR_ShopSubItem::ZR_ShopSubItem()
    : m_pItemName(nullptr)
    , m_pNum(nullptr)
    , m_pMoney(nullptr)
    , m_pCanBuyNum(nullptr)
    , m_pMoneyIcon(nullptr)
    , m_pPositionSign(nullptr)
    , m_pBuy(nullptr)
    , m_pSize(nullptr)
    , m_pDiscribe(nullptr)
    , m_ShopID(0)
    , m_pItem(nullptr)
{
    // Each row registers itself for the purchase reply, so each must unregister in its destructor,
    // including one that create() deletes after a failed init().
    SocketClient::getInstance()->registerResponseObject(
        kBuyReply, callfuncND_selector(ZR_ShopSubItem::onServerMsgRecv), this);
}

ZR_ShopSubItem::~ZR_ShopSubItem()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kBuyReply, this);
    CC_SAFE_RELEASE(m_pItemName);
    CC_SAFE_RELEASE(m_pNum);
    CC_SAFE_RELEASE(m_pMoney);
    CC_SAFE_RELEASE(m_pCanBuyNum);
    CC_SAFE_RELEASE(m_pMoneyIcon);
    CC_SAFE_RELEASE(m_pPositionSign);
    CC_SAFE_RELEASE(m_pBuy);
    CC_SAFE_RELEASE(m_pSize);
    CC_SAFE_RELEASE(m_pDiscribe);
    // Gives back the reference on the goods record taken in init().
    CC_SAFE_RELEASE(m_pItem);
}

ZR_ShopSubItem* ZR_ShopSubItem::create(unsigned short shopID, ZR_ShopGoodsItem* item, int variant)
{
    ZR_ShopSubItem* row = new ZR_ShopSubItem();
    if (row->init(shopID, item, variant))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_ShopSubItem::init(unsigned short shopID, ZR_ShopGoodsItem* item, int variant)
{
    if (!CCLayer::init())
        return false;
    setShopID(shopID);
    // The manager's table can be reloaded; the row keeps the record it shows.
    CC_SAFE_RETAIN(item);
    // Retaining the new record before releasing the old one keeps it alive even if both are the
    // same object.
    CC_SAFE_RELEASE(m_pItem);
    m_pItem = item;
    // Any variant other than 0 selects the second layout. The record must be set by now, and
    // onResetWnd() must wait until this read has bound the nodes.
    CCNode* root = zr_window::readLayout(variant != 0 ? kLayout2 : kLayout, this);
    if (!root)
        return false;
    addChild(root);
    onResetWnd();
    return true;
}

bool ZR_ShopSubItem::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "scrollmenu") == 0)
    {
        // Lets a touch that starts on the row's buttons also reach the list around it, so dragging
        // works from there.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    using zr_window::bind;
    // The chain stops at the first name that matches; an unknown name falls through all of them
    // and returns false.
    return bind(name, "itemname", pNode, m_pItemName) || bind(name, "num", pNode, m_pNum) ||
           bind(name, "money", pNode, m_pMoney) || bind(name, "canbuynum", pNode, m_pCanBuyNum) ||
           bind(name, "moneyicon", pNode, m_pMoneyIcon) || bind(name, "PositionSign", pNode, m_pPositionSign) ||
           bind(name, "buy", pNode, m_pBuy) || bind(name, "size", pNode, m_pSize) ||
           bind(name, "m_pDiscribe", pNode, m_pDiscribe);
}

SEL_CCControlHandler ZR_ShopSubItem::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_MenuHandler ZR_ShopSubItem::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "clickbuy", ZR_ShopSubItem::onClickBuy);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_ShopSubItem::onDetailClicked);
    return nullptr;
}

CCSize ZR_ShopSubItem::getUnitSize()
{
    // The size comes from the layout's "size" node, without its scale, and is zero when the layout
    // has none.
    return m_pSize ? m_pSize->getContentSize() : CCSize(0, 0);
}

void ZR_ShopSubItem::onResetWnd()
{
    ZR_ShopGoodsReward* reward = firstReward(m_pItem);
    // Without a first reward nothing is touched and the row keeps the layout's own contents. Past
    // this point m_pItem cannot be null, since firstReward() returns null for a null item.
    if (!reward)
        return;
    if (m_pPositionSign)
    {
        // The icon is found by its tag and removed first, otherwise each reset would stack another
        // icon on the sign.
        if (CCNode* old = m_pPositionSign->getChildByTag(kIconTag))
            old->removeFromParentAndCleanup(true);
        CCNode* icon = nullptr;
        // Reward type 0 takes its icon from ZR_NodeGer and all other types from ZR_NodeItem;
        // onDetailClicked() splits them the same way.
        if (reward->getRewardType() == 0)
            icon = ZR_NodeGer::create((unsigned short)reward->getRewardValue(), 0, 0);
        else
            icon = ZR_NodeItem::create((unsigned short)reward->getRewardValue());
        if (icon)
            m_pPositionSign->addChild(icon, 0, kIconTag);
    }
    const unsigned short coin = m_pItem->getCoinType();
    if (m_pMoneyIcon)
        ItemManager::getInstance()->setSpriteFrame(m_pMoneyIcon,
                                                   ZR_GameInfo::GetConfigValue("currency.xml", coin, "Icon"));
    if (m_pMoney)
        m_pMoney->setString(
            ZR_Format::fill("%s:%d", {ZR_GameInfo::GetConfigValue("currency.xml", coin, "Name"), m_pItem->getPrice()})
                .c_str());
    if (m_pCanBuyNum)
    {
        // A limit of -1 means no limit, so a fixed text replaces the number. Otherwise the label
        // shows what is left: a limit of 10 with 3 bought gives 7.
        if (m_pItem->getBuyNum() == -1)
            m_pCanBuyNum->setString(ZR_GameInfo::GetDescription("gameinfo.xml", kUnlimitedText).c_str());
        else
        {
            char text[16];
            snprintf(text, sizeof(text), "%d", m_pItem->getBuyNum() - m_pItem->getRealBuyNum());
            m_pCanBuyNum->setString(text);
        }
    }
    if (m_pItemName)
        m_pItemName->setString(m_pItem->getName().c_str());
    if (m_pNum)
        m_pNum->setString(" ");
    // Uses the manager's full rule, so the button is disabled both at the purchase limit and when
    // the VIP level is too low.
    if (m_pBuy)
        m_pBuy->setEnabled(ZR_ShopManager::getInstance()->shopGoodsCanBuy(m_pItem));
    if (m_pDiscribe)
        m_pDiscribe->setString(m_pItem->getDesc().c_str());
}

void ZR_ShopSubItem::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Reacts to every 10705 reply, whatever its result and whichever goods were bought, because
    // the payload is not read here.
    if (zr_replyBody(data, &id) && id == kBuyReply)
        dirty();
}

void ZR_ShopSubItem::onClickBuy(CCObject*)
{
    if (!m_pItem)
        return;
    // One click asks for one unit. The shop id comes from init(), as the goods record is only
    // asked for its goods id.
    ZR_ShopManager::getInstance()->cs_shop_buy(m_ShopID, m_pItem->getGoodsID(), 1);
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

void ZR_ShopSubItem::onDetailClicked(CCObject*)
{
    ZR_ShopGoodsReward* reward = firstReward(m_pItem);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!reward || !scene)
        return;
    CCNode* window = nullptr;
    if (reward->getRewardType() == 0)
        window = ZR_LayerGerDetail::create((short)reward->getRewardValue());
    else
        window = ZR_LayerItemDetail::createByType((short)reward->getRewardValue());
    // The window is added to the running scene and not to the row, so it neither scrolls with the
    // list nor disappears when the row is removed.
    if (window)
        scene->addChild(window, kDetailZOrder);
}
