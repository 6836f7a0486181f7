/*
 * Runs a shop window that sells generals: it deals a shop record's offers into eight slots, sends
 * buy and refresh requests, and reacts to the server's replies. Nodes and handlers are bound while
 * init reads the layout. onResetWnd then records in m_slotOffer which offer each slot shows,
 * showPrices sets price colours and buttons from that map, and a click goes back through the same
 * map to find its offer. Replies and pushes come in through onServerMsgRecv.
 */
#include "ZR_NodeGerShop.h"

#include <cstdlib>

#include "CCDirector.h"
#include "DescriptionCommonUnit.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemManager.h"
#include "Game/Explore/ZR_NodeItemShop.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Shop/ZR_ShopGoodsItem.h"
#include "Game/Shop/ZR_ShopGoodsReward.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_shop_buygeneral.ccbi";
const unsigned short kBuyNumReply = 10702;
const unsigned short kBuyReply = 10705;
const unsigned short kRefreshReply = 10721;
const unsigned short kRestockPush = 10730;
// Ids heard for the window's whole life. The buy reply is left out because cs_shop_buy registers
// it for each purchase.
const unsigned short kHeard[] = {kBuyNumReply, kRefreshReply, kRestockPush};
const int kRefreshGold = 10;
const ccColor3B kShortColor = {128, 0, 0};

// Null covers missing goods, an absent or empty reward array and an object of another type, so
// callers need only one test.
ZR_ShopGoodsReward* firstReward(ZR_ShopGoodsItem* goods)
{
    CCArray* rewards = goods ? goods->getRewardArray() : nullptr;
    return rewards && rewards->count() ? dynamic_cast<ZR_ShopGoodsReward*>(rewards->objectAtIndex(0)) : nullptr;
}

// Passes null through, so it can be wrapped around offerOfSlot without a check in between.
ZR_ShopGoodsItem* goodsOf(ZR_ExplorerShopItemData* offer)
{
    return offer ? ZR_ShopManager::getInstance()->getShopGoodsItemByID(offer->getSellID()) : nullptr;
}

}  // namespace

ZR_NodeGerShop::ZR_NodeGerShop()
    : m_pShop(nullptr), m_pRefreshTime(nullptr), m_pFreshCount(nullptr), m_pRoot(nullptr)
{
    // A node the layout doesn't name is never bound, so the null tests and the releases in the
    // destructor depend on these starting values.
    for (int i = 0; i < kSlots; ++i)
    {
        m_pCollect[i] = nullptr;
        m_pNode[i] = m_pGerNode[i] = nullptr;
        m_pGerName[i] = nullptr;
        m_pCost[i] = nullptr;
        m_pMoneyIcon[i] = nullptr;
        m_bAffordable[i] = false;
        m_slotOffer[i] = -1;
    }
    // Fallback for a layout without a first cost label.
    m_priceColor = ccc3(255, 255, 255);
    SocketClient* client = SocketClient::getInstance();
    // Done before init can send its request, so the reply finds a listener.
    for (unsigned short id : kHeard)
        client->registerResponseObject(id, callfuncND_selector(ZR_NodeGerShop::onServerMsgRecv), this);
}

ZR_NodeGerShop::~ZR_NodeGerShop()
{
    // Registrations must not outlive the window. The buy reply is included because the window can
    // close while a purchase is pending.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kBuyReply, this);
        for (unsigned short id : kHeard)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // These fields hold references of their own, apart from those of the node tree. m_pRoot is not
    // among them, being a plain pointer to a child of this layer.
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pCollect[i]);
        CC_SAFE_RELEASE(m_pNode[i]);
        CC_SAFE_RELEASE(m_pGerNode[i]);
        CC_SAFE_RELEASE(m_pGerName[i]);
        CC_SAFE_RELEASE(m_pCost[i]);
        CC_SAFE_RELEASE(m_pMoneyIcon[i]);
    }
    CC_SAFE_RELEASE(m_pRefreshTime);
    CC_SAFE_RELEASE(m_pFreshCount);
    CC_SAFE_RELEASE(m_pShop);
}

ZR_NodeGerShop* ZR_NodeGerShop::create(ZR_ExplorerShop* shop)
{
    if (!shop)
        return nullptr;
    ZR_NodeGerShop* window = new ZR_NodeGerShop();
    // Must come before init, which looks at the record to choose between asking the server and
    // drawing at once.
    window->setChapterData(shop);
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

void ZR_NodeGerShop::setChapterData(ZR_ExplorerShop* shop)
{
    // Retain first, so that passing the record already held can't drop its last reference.
    CC_SAFE_RETAIN(shop);
    CC_SAFE_RELEASE(m_pShop);
    m_pShop = shop;
}

bool ZR_NodeGerShop::init()
{
    if (!CCLayer::init())
        return false;
    m_pRoot = zr_window::readLayout(kLayout, this);
    if (!m_pRoot)
        return false;
    addChild(m_pRoot);
    // Taken before the first showPrices, which may recolour this very label and so lose the
    // layout's colour.
    if (m_pCost[0])
        m_priceColor = m_pCost[0]->getColor();
    // A record that isn't initialised yet stays hidden until the kBuyNumReply answer arrives;
    // onResetWnd makes the root visible again. A null record goes straight to onResetWnd and gives
    // empty slots.
    if (m_pShop && !m_pShop->getIsInit())
    {
        m_pRoot->setVisible(false);
        ZR_Message::sharedZR_Message()->showMessage("", 60.0f);
        ZR_ExplorerManager::getInstance()->cs_shop_buy_num();
    }
    else
    {
        onResetWnd();
    }
    return true;
}

// Null comes back for a slot outside 0 to 7, an unused slot (-1), or an index past the end of the
// current array, as after the list has shrunk since the last onResetWnd.
ZR_ExplorerShopItemData* ZR_NodeGerShop::offerOfSlot(int slot)
{
    CCArray* offers = m_pShop ? m_pShop->getShopItems() : nullptr;
    if (!inRange(slot) || !offers || m_slotOffer[slot] < 0 || m_slotOffer[slot] >= (int)offers->count())
        return nullptr;
    return dynamic_cast<ZR_ExplorerShopItemData*>(offers->objectAtIndex((unsigned int)m_slotOffer[slot]));
}

// Works in two passes: all slots are emptied, then offers are dealt in from slot 0. Emptying first
// means that a shorter stock leaves no old general or price behind.
void ZR_NodeGerShop::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pRoot)
        m_pRoot->setVisible(true);
    for (int i = 0; i < kSlots; ++i)
    {
        if (m_pNode[i])
            m_pNode[i]->setVisible(true);
        // The second pass only adds, so without this each redraw would put another card on top of
        // the last.
        if (m_pGerNode[i])
            m_pGerNode[i]->removeAllChildrenWithCleanup(true);
        m_slotOffer[i] = -1;
        m_bAffordable[i] = false;
        // A slot beyond the offers sells nothing and shows no price.
        if (m_pCollect[i])
        {
            m_pCollect[i]->setEnabled(false);
            m_pCollect[i]->setVisible(false);
        }
        if (m_pCost[i])
            m_pCost[i]->setString("");
        if (m_pMoneyIcon[i])
            m_pMoneyIcon[i]->setVisible(false);
        if (m_pGerName[i])
            m_pGerName[i]->setString("");
    }
    CCArray* offers = m_pShop ? m_pShop->getShopItems() : nullptr;
    int k = 0;
    // i walks the offers, while k moves on only for an offer that can be shown. If offer 1 of
    // three has no goods row, slot 0 gets offer 0 and slot 1 gets offer 2, so m_slotOffer begins
    // 0, 2, -1. Once eight slots are filled, further offers are ignored.
    for (unsigned int i = 0; offers && i < offers->count() && k < kSlots; ++i)
    {
        ZR_ShopGoodsItem* goods = goodsOf(dynamic_cast<ZR_ExplorerShopItemData*>(offers->objectAtIndex(i)));
        ZR_ShopGoodsReward* reward = firstReward(goods);
        if (!goods || !reward)
            continue;
        m_slotOffer[k] = (int)i;
        // The reward value is the general's template id, used for the card, the name and the
        // quality lookup alike.
        const unsigned short value = (unsigned short)reward->getRewardValue();
        if (m_pGerNode[k])
            if (ZR_NodeGerCard* card = ZR_NodeGerCard::create((short)value, 0))
                m_pGerNode[k]->addChild(card);
        if (m_pGerName[k])
        {
            m_pGerName[k]->setString(ZR_GerManager::getInstance()->getGerRealName(value, 0).c_str());
            GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(value);
            // The star picks a quality.xml row whose r, g and b tint the name; without a template
            // or row the label's colour is left alone.
            DescriptionCommonUnit* quality =
                ger ? ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", ger->getGerStar()) : nullptr;
            if (quality)
                m_pGerName[k]->setColor(ccc3((GLubyte)quality->queryValue("r")->toInt(),
                                             (GLubyte)quality->queryValue("g")->toInt(),
                                             (GLubyte)quality->queryValue("b")->toInt()));
        }
        if (m_pCost[k])
            m_pCost[k]->setString(ZR_Format::fill("%d", {goods->getPrice()}).c_str());
        ++k;
    }
    // Needs the finished m_slotOffer map, because it finds its goods through offerOfSlot.
    showPrices();
    // onQuickFreeClick parses this text back into a count, so it has to stay a bare number.
    if (m_pFreshCount)
        m_pFreshCount->setString(
            ZR_Format::fill("%d", {ItemManager::getInstance()->getItemEntityCount(ZR_ExplorerManager::kRefreshTokenItem)})
                .c_str());
    startCountdown();
}

// Updates what depends on money and purchase counts without rebuilding the cards, so it can also
// run after a successful buy. Slots without goods are skipped and stay hidden.
void ZR_NodeGerShop::showPrices()
{
    for (int k = 0; k < kSlots; ++k)
    {
        ZR_ExplorerShopItemData* offer = offerOfSlot(k);
        ZR_ShopGoodsItem* goods = goodsOf(offer);
        if (!goods)
            continue;
        // onGerBuyClick relies on this stored answer. Lack of money does not disable the button,
        // so a tap can still tell the player which currency is short.
        m_bAffordable[k] = ZR_ExplorerManager::getInstance()->isEngouCost(goods->getCoinType(), goods->getPrice());
        if (m_pCost[k])
            m_pCost[k]->setColor(m_bAffordable[k] ? m_priceColor : kShortColor);
        if (m_pCollect[k])
            m_pCollect[k]->setVisible(true);
        if (m_pMoneyIcon[k])
            m_pMoneyIcon[k]->setVisible(true);
        if (m_pMoneyIcon[k])
            ItemManager::getInstance()->setSpriteFrame(
                m_pMoneyIcon[k], ZR_GameInfo::GetConfigValue("currency.xml", goods->getCoinType(), "Icon"));
        // A negative limit means no limit. With a limit of 3, the button is on after 2 purchases
        // and off after 3.
        if (m_pCollect[k])
            m_pCollect[k]->setEnabled(goods->getBuyNum() < 0 || (int)offer->getBuyTimes() < goods->getBuyNum());
    }
}

// Starts the one-second timer afresh, and the direct call fills the label at once instead of a
// second later.
void ZR_NodeGerShop::startCountdown()
{
    unschedule(schedule_selector(ZR_NodeGerShop::tickFresh));
    schedule(schedule_selector(ZR_NodeGerShop::tickFresh), 1.0f);
    tickFresh(0.0f);
}

void ZR_NodeGerShop::tickFresh(float)
{
    if (!m_pShop)
        return;
    // Widened to 64 bits so that a time already past gives a negative number. A close at 1000 seen
    // from 940 gives 60, and from 1001 gives -1.
    const long long r = (long long)m_pShop->getCloseTime() - (long long)SocketClient::getInstance()->getServerTime();
    if (m_pRefreshTime)
        m_pRefreshTime->setString(ZR_NodeItemShop::countdownText((int)r).c_str());
    // At 0 the timer still runs. Below that it stops, so the message isn't raised again every
    // second; a kRestockPush for this shop later clears it.
    if (r < 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("", 60.0f);
        unschedule(schedule_selector(ZR_NodeGerShop::tickFresh));
    }
}

// offerOfSlot rejects a slot out of range, and the goods check then returns, so m_bAffordable is
// indexed only with a valid slot.
void ZR_NodeGerShop::onGerBuyClick(int slot)
{
    ZR_ExplorerShopItemData* offer = offerOfSlot(slot);
    ZR_ShopGoodsItem* goods = goodsOf(offer);
    if (!goods || !m_pShop)
        return;
    if (!m_bAffordable[slot])
    {
        const std::string name = ZR_GameInfo::GetConfigValue("currency.xml", goods->getCoinType(), "Name");
        ZR_Message::sharedZR_Message()->showMessage(ZR_Format::fill("%s不足", {name}).c_str());
        return;
    }
    cs_shop_buy((unsigned short)m_pShop->getShop(), offer->getSellID(), 1);
}

// Adds the detail layer to the running scene rather than to this window, so it isn't bound to the
// window's place in the node tree.
void ZR_NodeGerShop::onDetailClick(int slot)
{
    ZR_ShopGoodsReward* reward = firstReward(goodsOf(offerOfSlot(slot)));
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!reward || !scene)
        return;
    if (ZR_LayerGerDetail* detail = ZR_LayerGerDetail::create((short)reward->getRewardValue()))
        scene->addChild(detail, 4);
}

void ZR_NodeGerShop::cs_shop_buy(unsigned short shop, unsigned short sellID, unsigned char count)
{
    // Listening starts before the request goes out. The registration ends when the reply is
    // handled or the window is destroyed.
    SocketClient::getInstance()->registerResponseObject(kBuyReply,
                                                        callfuncND_selector(ZR_NodeGerShop::onServerMsgRecv), this);
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    ZR_ExplorerManager::getInstance()->cs_shop_buy(shop, sellID, count);
}

// Single entry point for all the ids this window registers. The id decides how the body is read,
// and a reply without a body is dropped.
void ZR_NodeGerShop::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    unsigned char result = 0;
    switch (id)
    {
    // The body isn't read here; its arrival alone is the signal to redraw.
    case kBuyNumReply:
        ZR_Message::removeALLMessage();
        dirty();
        break;
    case kBuyReply:
        buffer->ReadUINT8(&result);
        if (result == 1)
        {
            // Money spent may leave other slots out of reach, so prices and buttons are worked out
            // again while the cards stay.
            showPrices();
            ZR_Message::removeALLMessage();
            ZR_Message::sharedZR_Message()->showMessage("购买成功");
        }
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kBuyReply, this);
        break;
    case kRefreshReply:
        ZR_Message::removeALLMessage();
        // Anything but a readable 1 keeps the old stock, so the countdown that onQuickFreeClick
        // stopped has to be started again.
        if (buffer->ReadUINT8(&result) && result == 1)
            dirty();
        else
            startCountdown();
        break;
    case kRestockPush:
    {
        unsigned short shop = 0;
        // A push for another shop is ignored.
        if (buffer->ReadUINT16(&shop) && m_pShop && (int)shop == m_pShop->getShop())
        {
            ZR_Message::removeALLMessage();
            dirty();
        }
        break;
    }
    default:
        break;
    }
}

// One token or enough gold allows a refresh. With no token, 6 from getGold and 4 from getGoldBoune
// make 10, which passes; 9 in all is refused.
void ZR_NodeGerShop::onQuickFreeClick(CCObject*, CCControlEvent)
{
    // A missing label or empty text counts as no tokens.
    const int tokens = m_pFreshCount && m_pFreshCount->getString() ? atoi(m_pFreshCount->getString()) : 0;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (tokens < 1 && (long long)role->getGold() + role->getGoldBoune() < kRefreshGold)
    {
        ZR_Message::sharedZR_Message()->showMessage("元宝和刷新令都不足");
        return;
    }
    if (!m_pShop)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 60.0f);
    ZR_ExplorerManager::getInstance()->cs_shop_refresh((unsigned short)m_pShop->getShop());
    // Keeps a countdown that runs out from raising its own message while the refresh is pending.
    unschedule(schedule_selector(ZR_NodeGerShop::tickFresh));
}

// The window doesn't remove itself: the nearest ZR_LayerMainCampaign above it is reset instead.
// Without such a parent the click does nothing.
void ZR_NodeGerShop::onCloseClick(CCObject*, CCControlEvent)
{
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(node))
        {
            campaign->onResetWnd();
            return;
        }
}

// Layout names count from 1 and the arrays from 0, so cost3 lands in m_pCost[2]. Names that fit no
// slot are tried on the two single labels, then on the base class.
bool ZR_NodeGerShop::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < kSlots; ++i)
    {
        const int n = i + 1;
        if (zr_window::bind(name, ZR_Format::fill("m_pCollect%d", {n}).c_str(), pNode, m_pCollect[i]) ||
            zr_window::bind(name, ZR_Format::fill("m_pNode%d", {n}).c_str(), pNode, m_pNode[i]) ||
            zr_window::bind(name, ZR_Format::fill("gerNode%d", {n}).c_str(), pNode, m_pGerNode[i]) ||
            zr_window::bind(name, ZR_Format::fill("gerName%d", {n}).c_str(), pNode, m_pGerName[i]) ||
            zr_window::bind(name, ZR_Format::fill("cost%d", {n}).c_str(), pNode, m_pCost[i]) ||
            zr_window::bind(name, ZR_Format::fill("moneyicon%d", {n}).c_str(), pNode, m_pMoneyIcon[i]))
            return true;
    }
    return zr_window::bind(name, "m_pRefreshTime", pNode, m_pRefreshTime) ||
           zr_window::bind(name, "m_pFreshCount", pNode, m_pFreshCount) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Each macro compares pSelectorName and returns on a match, so the last line is reached only for
// an unknown name. The macros use the parameters by name, so renaming these breaks them.
SEL_MenuHandler ZR_NodeGerShop::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer1DetailClick", ZR_NodeGerShop::onGer1DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer2DetailClick", ZR_NodeGerShop::onGer2DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer3DetailClick", ZR_NodeGerShop::onGer3DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer4DetailClick", ZR_NodeGerShop::onGer4DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer5DetailClick", ZR_NodeGerShop::onGer5DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer6DetailClick", ZR_NodeGerShop::onGer6DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer7DetailClick", ZR_NodeGerShop::onGer7DetailClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGer8DetailClick", ZR_NodeGerShop::onGer8DetailClick);
    return nullptr;
}

// Buying, refreshing and closing use CCControl buttons, whose handlers take an event; the detail
// taps are menu items and are resolved above.
SEL_CCControlHandler ZR_NodeGerShop::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_NodeGerShop::onCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onQuickFreeClick", ZR_NodeGerShop::onQuickFreeClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer1Clicked", ZR_NodeGerShop::onGer1Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer2Clicked", ZR_NodeGerShop::onGer2Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer3Clicked", ZR_NodeGerShop::onGer3Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer4Clicked", ZR_NodeGerShop::onGer4Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer5Clicked", ZR_NodeGerShop::onGer5Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer6Clicked", ZR_NodeGerShop::onGer6Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer7Clicked", ZR_NodeGerShop::onGer7Clicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGer8Clicked", ZR_NodeGerShop::onGer8Clicked);
    return nullptr;
}
