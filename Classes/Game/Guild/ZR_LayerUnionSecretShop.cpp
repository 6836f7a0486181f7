/*
 * Runs the guild's secret shop screen: up to six goods, a countdown to the next refresh and a paid
 * refresh. The constructor registers for the server messages, init loads the layout and binds the
 * nodes, and onResetWnd redraws everything from the shared shop, item and role data. Clicks only
 * send requests; the reply arrives in onServerMsgRecv, which adjusts the shared data where needed
 * and calls onResetWnd. The slot list in ZR_UnionShopData links a button to its goods, so drawing
 * and clicking must use the same order.
 */
#include "ZR_LayerUnionSecretShop.h"

#include <cstdlib>

#include "CCDirector.h"
#include "DescriptionCommonUnit.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"
#include "textures/CCTextureCache.h"

#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/Guild/ZR_UnionShopData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_secretshop.ccbi";
const unsigned short kInfoReply = 10707;
const unsigned short kBuyReply = 10709;
const unsigned short kRefreshReply = 10715;
const unsigned short kAutoRefreshPush = 10716;
const unsigned short kBuyNumReply = 10702;
// Constructor and destructor both walk this list, which keeps registering and unregistering in
// balance. A new id also needs a case in onServerMsgRecv, whose default branch drops it.
const unsigned short kHeard[] = {kInfoReply, kBuyReply, kRefreshReply, kAutoRefreshPush, kBuyNumReply};
const unsigned int kRefreshToken = 21111;
// The least gold, both kinds added up, that lets a refresh be requested without a token.
const int kRefreshGold = 10;
// A buy or a refresh blocks the touches until its reply, at most this long.
const float kReplyWaitSeconds = 30.0f;
const int kDetailZ = 4;

// Labels that the layout does not supply stay null and are skipped.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Gives null for null goods, for a missing or empty reward list, and for a first entry of another
// type, so callers need just one check.
ZR_ShopGoodsReward* firstReward(ZR_ShopGoodsItem* goods)
{
    CCArray* rewards = goods ? goods->getRewardArray() : nullptr;
    if (!rewards || rewards->count() == 0)
        return nullptr;
    return dynamic_cast<ZR_ShopGoodsReward*>(rewards->objectAtIndex(0));
}

// The sell id of slot N (1 to 6); false when the list has no such entry.
bool sellIdOfSlot(int slot, unsigned short* sellId)
{
    const std::vector<int>& list = ZR_UnionShopData::getInstance()->GetUnionShopSellIDList();
    // Slots count from 1 and the list from 0: slot 3 reads list[2], and a list of four entries
    // turns slot 5 down. Slot 0 needs its own test, as it would pass the size check and read
    // before the start. On false, sellId is left unwritten.
    if (slot < 1 || slot > ZR_LayerUnionSecretShop::kSlotCount || (size_t)slot > list.size())
        return false;
    *sellId = (unsigned short)list[slot - 1];
    return true;
}

}  // namespace

ZR_LayerUnionSecretShop::ZR_LayerUnionSecretShop()
    : m_pFreshTime(nullptr)
    , m_pFreshCount(nullptr)
    , m_pChapterText(nullptr)
    , m_bAutoRefreshed(false)
{
    // Plain arrays of pointers are not cleared by themselves; the binding and the destructor both
    // rely on null for an unbound slot.
    for (int i = 0; i < kSlotCount; ++i)
    {
        m_pItemIcon[i] = m_pFrame[i] = nullptr;
        m_pName[i] = m_pCost[i] = nullptr;
        m_pBtn[i] = nullptr;
    }
    // Registering here rather than in init means that the destructor's unregistering matches even
    // when init fails.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kHeard)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerUnionSecretShop::onServerMsgRecv), this);
}

ZR_LayerUnionSecretShop::~ZR_LayerUnionSecretShop()
{
    if (SocketClient::isAlive())
        for (unsigned short id : kHeard)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    // Drops the references to the bound nodes; slots that were never bound are null and skipped.
    for (int i = 0; i < kSlotCount; ++i)
    {
        CC_SAFE_RELEASE(m_pItemIcon[i]);
        CC_SAFE_RELEASE(m_pFrame[i]);
        CC_SAFE_RELEASE(m_pName[i]);
        CC_SAFE_RELEASE(m_pCost[i]);
        CC_SAFE_RELEASE(m_pBtn[i]);
    }
    CC_SAFE_RELEASE(m_pFreshTime);
    CC_SAFE_RELEASE(m_pFreshCount);
    CC_SAFE_RELEASE(m_pChapterText);
}

ZR_LayerUnionSecretShop* ZR_LayerUnionSecretShop::create()
{
    ZR_LayerUnionSecretShop* shop = new ZR_LayerUnionSecretShop();
    if (shop->init())
    {
        shop->autorelease();
        return shop;
    }
    delete shop;
    return nullptr;
}

bool ZR_LayerUnionSecretShop::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this as the owner lets the reader call onAssignCCBMemberVariable and the resolvers,
    // so the fields are filled by the time onResetWnd runs.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    onResetWnd();
    return true;
}

// Splits seconds into hours, minutes and seconds: 3725 gives 01:02:05. A time already past shows
// as zero. Hours are not wrapped into days, so 90000 gives 25:00:00.
std::string ZR_LayerUnionSecretShop::countdownText(int remaining)
{
    if (remaining < 0)
        return "00:00:00";
    return ZR_Format::fill("%02d:%02d:%02d", {remaining / 3600, (remaining % 3600) / 60, remaining % 60});
}

// A negative limit means no limit. With a limit of 3, two bought still allows a purchase and three
// does not, unless the shop has just refreshed itself, which overrides the count. A limit of 0 is
// closed without that override.
bool ZR_LayerUnionSecretShop::canBuy(int limit, int bought, bool autoRefreshed)
{
    return limit < 0 || limit > bought || autoRefreshed;
}

// Takes an index from 0, unlike the click handlers, and it must be below kSlotCount. Goods that
// are not found leave the slot as it was.
void ZR_LayerUnionSecretShop::showSlot(int i, unsigned short sellId)
{
    ZR_ShopGoodsItem* goods = ZR_ShopManager::getInstance()->getShopGoodsItemByID(sellId);
    if (!goods)
        return;
    ZR_ShopGoodsReward* reward = firstReward(goods);
    // Goods without a reward go on with template id 0; price and button are still set from the
    // goods themselves.
    const unsigned int templateId = reward ? reward->getRewardValue() : 0;
    ItemManager* items = ItemManager::getInstance();
    if (ItemTemplete* item = items->getItemTempleteByID((unsigned short)templateId))
    {
        if (m_pItemIcon[i])
            if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(item->getItemIcon()))
            {
                // The icon is a texture of its own, not part of a sheet, so the frame has to span
                // its full size.
                const CCSize size = texture->getContentSize();
                if (CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)))
                    m_pItemIcon[i]->setDisplayFrame(frame);
            }
        // The item's star picks the row of the quality table. All qualities share one frame
        // picture, and the row's r, g and b values tint it.
        DescriptionCommonUnit* quality =
            ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", item->getItemStar());
        if (m_pFrame[i])
        {
            if (CCSpriteFrame* frame =
                    CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("pic_bkg_item_quality.png"))
                m_pFrame[i]->setDisplayFrame(frame);
            // Without a quality row the frame keeps its present colour.
            if (quality)
            {
                const int r = quality->queryValue("r")->toInt();
                const int g = quality->queryValue("g")->toInt();
                const int b = quality->queryValue("b")->toInt();
                m_pFrame[i]->setColor(ccc3((GLubyte)r, (GLubyte)g, (GLubyte)b));
            }
        }
    }
    setText(m_pName[i], items->getItemNameByTid(templateId));
    if (m_pCost[i])
    {
        m_pCost[i]->setString(ZR_Format::fill("%d", {goods->getPrice()}).c_str());
        // Yellow marks a price the player can pay, dark red one they cannot. This changes the
        // colour only; the button depends on the purchase count.
        const bool affordable = ZR_ExplorerManager::getInstance()->isEngouCost(goods->getCoinType(), goods->getPrice());
        m_pCost[i]->setColor(affordable ? ccc3(255, 255, 0) : ccc3(128, 0, 0));
    }
    if (m_pBtn[i])
    {
        // Purchases are looked up by sell id, not by slot, so the count follows the goods when the
        // list changes.
        const int bought = ZR_UnionShopData::getInstance()->getUnionShopItemBuyNum(sellId);
        m_pBtn[i]->setEnabled(canBuy(goods->getBuyNum(), bought, m_bAutoRefreshed));
    }
}

void ZR_LayerUnionSecretShop::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // A player who is in no guild has no shop to see: the layer closes itself before any slot is
    // drawn or the timer started.
    if (ZR_RoleData::getInstance()->getClan() <= 0)
    {
        popLayer(false);
        return;
    }
    const std::vector<int> list = ZR_UnionShopData::getInstance()->GetUnionShopSellIDList();
    // Entries beyond the sixth are ignored; with a shorter list the remaining slots are not
    // touched.
    for (size_t i = 0; i < list.size() && i < (size_t)kSlotCount; ++i)
        showSlot((int)i, (unsigned short)list[i]);
    // onFreshTimeClick parses this label back into a number, so the text must remain a bare count.
    setText(m_pFreshCount,
            ZR_Format::fill("%d", {ItemManager::getInstance()->getItemEntityCount(kRefreshToken)}));
    // A redraw can happen while the timer still runs, so the old one is removed before a new one
    // is set.
    unschedule(schedule_selector(ZR_LayerUnionSecretShop::tickFresh));
    schedule(schedule_selector(ZR_LayerUnionSecretShop::tickFresh), 1.0f);
    // Shows the time at once instead of a second later. It must come after schedule, because it
    // also stops the timer when the refresh time has passed.
    tickFresh(0.0f);
    // The override from an automatic refresh lasts for one redraw; showSlot has used it by now,
    // and later redraws go by the counts again.
    m_bAutoRefreshed = false;
}

void ZR_LayerUnionSecretShop::tickFresh(float)
{
    // Computed anew from the server's clock on each tick rather than counted down, so late or
    // skipped ticks do not add up to an error.
    const int remaining = (int)(ZR_UnionShopData::getInstance()->getNextRefreshTime() -
                                SocketClient::getInstance()->getServerTime());
    setText(m_pFreshTime, countdownText(remaining));
    // At exactly 0 the timer runs on; the next tick finds a negative value, shows zero and stops.
    if (remaining < 0)
        unschedule(schedule_selector(ZR_LayerUnionSecretShop::tickFresh));
}

void ZR_LayerUnionSecretShop::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    ZR_UnionShopData* shop = ZR_UnionShopData::getInstance();
    unsigned char result = 0;
    switch (id)
    {
    // Nothing is read from these two here; they just lead to the redraw below.
    case kInfoReply:
    case kBuyNumReply:
        break;
    case kBuyReply:
        buffer->ReadUINT8(&result);
        // Takes down the wait message from onNodeBuyClick whatever the result, so a refused
        // purchase does not keep the screen blocked.
        ZR_Message::removeALLMessage();
        if (result == 1)
            ZR_ShopManager::getInstance()->cs_shop_buy_num();
        break;
    case kRefreshReply:
        ZR_Message::removeALLMessage();
        // Only a refresh that took place starts the goods' counts anew.
        if (buffer->ReadUINT8(&result) && result == 1)
        {
            shop->getShopItemVector().clear();
            ZR_ShopManager::getInstance()->cs_shop_buy_num();
        }
        break;
    // This one is pushed by the server and answers no click, so no wait message is removed. The
    // flag must be set before the onResetWnd below, which uses and clears it.
    case kAutoRefreshPush:
        shop->getShopItemVector().clear();
        m_bAutoRefreshed = true;
        break;
    // An id without a case leaves before the redraw.
    default:
        return;
    }
    dirty();
    onResetWnd();
}

void ZR_LayerUnionSecretShop::onFreshTimeClick(CCObject*, CCControlEvent)
{
    // The count comes from the label that onResetWnd wrote; a missing label counts as no tokens.
    const int tokens = m_pFreshCount && m_pFreshCount->getString() ? atoi(m_pFreshCount->getString()) : 0;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Refused only when both means fail: no token with 4 and 5 gold is turned down, 4 and 6
    // passes, and one token passes with no gold at all. The sum is widened so that two large
    // amounts cannot overflow. The request does not say which means is to be used.
    if (tokens < 1 && (long long)role->getGold() + role->getGoldBoune() < kRefreshGold)
    {
        ZR_Message::sharedZR_Message()->showMessage("元宝和刷新令都不足");
        return;
    }
    // Goes up before the request is sent; the refresh reply removes it.
    ZR_Message::sharedZR_Message()->showMessage(kReplyWaitSeconds);
    ZR_UnionShopData::getInstance()->cs_shop_family_refresh();
}

void ZR_LayerUnionSecretShop::onNodeBuyClick(int slot)
{
    // The slot is translated at the click, from the current list. An empty slot returns before the
    // wait message, which no reply would take down.
    unsigned short sellId = 0;
    if (!sellIdOfSlot(slot, &sellId))
        return;
    ZR_Message::sharedZR_Message()->showMessage(kReplyWaitSeconds);
    ZR_UnionShopData::getInstance()->cs_shop_family_buy(sellId, 1);
}

void ZR_LayerUnionSecretShop::onNodeDetailClick(int slot)
{
    unsigned short sellId = 0;
    if (!sellIdOfSlot(slot, &sellId))
        return;
    ZR_ShopGoodsReward* reward = firstReward(ZR_ShopManager::getInstance()->getShopGoodsItemByID(sellId));
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!reward || !scene)
        return;
    CCNode* detail = nullptr;
    // Reward type 0 opens the general's detail layer with the value as its id; every other type
    // opens the item's.
    if (reward->getRewardType() == 0)
        detail = ZR_LayerGerDetail::create((short)reward->getRewardValue());
    else
        detail = ZR_LayerItemDetail::createByType((short)reward->getRewardValue());
    // The detail hangs on the running scene, not on the shop, so closing the shop does not remove
    // it.
    if (detail)
        scene->addChild(detail, kDetailZ);
}

void ZR_LayerUnionSecretShop::onCloseClick(CCObject*)
{
    popLayer(false);
}

// A layout handler is not told which slot it serves, so each slot has its own forwarder, numbered
// from 1.
void ZR_LayerUnionSecretShop::onNode1DetailClick(CCObject*) { onNodeDetailClick(1); }
void ZR_LayerUnionSecretShop::onNode2DetailClick(CCObject*) { onNodeDetailClick(2); }
void ZR_LayerUnionSecretShop::onNode3DetailClick(CCObject*) { onNodeDetailClick(3); }
void ZR_LayerUnionSecretShop::onNode4DetailClick(CCObject*) { onNodeDetailClick(4); }
void ZR_LayerUnionSecretShop::onNode5DetailClick(CCObject*) { onNodeDetailClick(5); }
void ZR_LayerUnionSecretShop::onNode6DetailClick(CCObject*) { onNodeDetailClick(6); }
// The buy buttons are controls, so their forwarders also take the event and are found by the
// control resolver.
void ZR_LayerUnionSecretShop::onNode1BuyClick(CCObject*, CCControlEvent) { onNodeBuyClick(1); }
void ZR_LayerUnionSecretShop::onNode2BuyClick(CCObject*, CCControlEvent) { onNodeBuyClick(2); }
void ZR_LayerUnionSecretShop::onNode3BuyClick(CCObject*, CCControlEvent) { onNodeBuyClick(3); }
void ZR_LayerUnionSecretShop::onNode4BuyClick(CCObject*, CCControlEvent) { onNodeBuyClick(4); }
void ZR_LayerUnionSecretShop::onNode5BuyClick(CCObject*, CCControlEvent) { onNodeBuyClick(5); }
void ZR_LayerUnionSecretShop::onNode6BuyClick(CCObject*, CCControlEvent) { onNodeBuyClick(6); }

bool ZR_LayerUnionSecretShop::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < kSlotCount; ++i)
    {
        // The layout numbers its nodes from 1: index 0 takes m_pItemIcon1, m_pNode1Frame and so
        // on. The names must match the layout exactly, or the field stays null and that part is
        // not drawn.
        const int n = i + 1;
        if (zr_window::bind(name, ZR_Format::fill("m_pItemIcon%d", {n}).c_str(), pNode, m_pItemIcon[i]) ||
            zr_window::bind(name, ZR_Format::fill("m_pNode%dFrame", {n}).c_str(), pNode, m_pFrame[i]) ||
            zr_window::bind(name, ZR_Format::fill("m_pNode%dName", {n}).c_str(), pNode, m_pName[i]) ||
            zr_window::bind(name, ZR_Format::fill("m_pNode%dCost", {n}).c_str(), pNode, m_pCost[i]) ||
            zr_window::bind(name, ZR_Format::fill("m_pNode%dBtn", {n}).c_str(), pNode, m_pBtn[i]))
            return true;
    }
    return zr_window::bind(name, "m_pFreshTime", pNode, m_pFreshTime) ||
           zr_window::bind(name, "m_pFreshCount", pNode, m_pFreshCount) ||
           zr_window::bind(name, "m_pChapterText", pNode, m_pChapterText) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionSecretShop::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macros compare the name as a C string, so null has to be turned away first.
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNode1DetailClick", ZR_LayerUnionSecretShop::onNode1DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNode2DetailClick", ZR_LayerUnionSecretShop::onNode2DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNode3DetailClick", ZR_LayerUnionSecretShop::onNode3DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNode4DetailClick", ZR_LayerUnionSecretShop::onNode4DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNode5DetailClick", ZR_LayerUnionSecretShop::onNode5DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onNode6DetailClick", ZR_LayerUnionSecretShop::onNode6DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionSecretShop::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerUnionSecretShop::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                           const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The refresh button is a control like the buy buttons and belongs here; the close button is a
    // menu item and is resolved above.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNode1BuyClick", ZR_LayerUnionSecretShop::onNode1BuyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNode2BuyClick", ZR_LayerUnionSecretShop::onNode2BuyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNode3BuyClick", ZR_LayerUnionSecretShop::onNode3BuyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNode4BuyClick", ZR_LayerUnionSecretShop::onNode4BuyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNode5BuyClick", ZR_LayerUnionSecretShop::onNode5BuyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onNode6BuyClick", ZR_LayerUnionSecretShop::onNode6BuyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFreshTimeClick", ZR_LayerUnionSecretShop::onFreshTimeClick);
    return nullptr;
}
