/*
 * Runs a month card page with three actions: buying or renewing the card, taking a gift, and
 * buying a reward bag. Figures live in ZR_RoleData; a redraw first copies them into this page and
 * then draws the three sections from the copies. An action passes through stages in its own
 * record: sent on the click, answered by its reply, due at the next info reply, and cleared once
 * its outcome has been shown. Until then the same button sends no second request. Results are thus
 * announced together with refreshed figures, not with the older ones.
 */
#include "ZR_LayerEventMonthCard.h"
#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include <ctime>

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_mcard.ccbi";
const unsigned short kReplies[] = {13302, 13304, 13306, 13308, 13310};
// Item id that stands for the gift's gold, both for the icon and for the reward popup.
const unsigned short kGoldItem = 21101;

// The pointer is borrowed from the string getText returns; callers here pass it straight on and do
// not keep it.
const char* text(const char* key)
{
    return ZR_TextMgr::getText(key).c_str();
}

// Accepts a null label, so a member absent from the layout is skipped and callers need no test.
void setNumber(CCLabelTTF* label, int value)
{
    if (label)
        label->setString(ZR_Format::fill("%d", {value}).c_str());
}

void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace

ZR_LayerEventMonthCard::ZR_LayerEventMonthCard()
    : m_pNodeBuy(nullptr)
    , m_pNodeBuyOn(nullptr)
    , m_pTextBuyTip1(nullptr)
    , m_pTextBuyTip2(nullptr)
    , m_pTextBuy(nullptr)
    , m_pTextBuyOn(nullptr)
    , m_pTextHasBuy1(nullptr)
    , m_pTextHasBuy2(nullptr)
    , m_pTextDayLeft(nullptr)
    , m_pNodeGet(nullptr)
    , m_pNodeHasGet(nullptr)
    , m_pTextGetName(nullptr)
    , m_pGetNumber(nullptr)
    , m_pPosisionGet(nullptr)
    , m_pNodeBag(nullptr)
    , m_pNodeHasBuy(nullptr)
    , m_pTextBagName(nullptr)
    , m_pTextBagBuy(nullptr)
    , m_pBagNumber(nullptr)
    , m_pPositionBuy(nullptr)
    , m_pGiftIcon(nullptr)
    , m_pBagIcon(nullptr)
    , m_isMonthCard(false)
    , m_giftTaken(false)
    , m_rewardBought(false)
    , m_buyPrice(0)
    , m_renewPrice(0)
    , m_rewardPrice(0)
    , m_giftGold(0)
    , m_daysLeft(0)
    , m_payGold(0)
    , m_needGold(0)
    , m_rewardItem()
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerEventMonthCard::onServerMsgRecv), this);
}

ZR_LayerEventMonthCard::~ZR_LayerEventMonthCard()
{
    // Holds the bound layout members and, at the end, the two icons, whose reference was taken in
    // placeIcon. A new retained node member has to be added to this list, or its reference is not
    // given back.
    CCNode* const members[] = {m_pNodeBuy,     m_pNodeBuyOn,   m_pTextBuyTip1, m_pTextBuyTip2, m_pTextBuy,
                               m_pTextBuyOn,   m_pTextHasBuy1, m_pTextHasBuy2, m_pTextDayLeft, m_pNodeGet,
                               m_pNodeHasGet,  m_pTextGetName, m_pGetNumber,   m_pPosisionGet, m_pNodeBag,
                               m_pNodeHasBuy,  m_pTextBagName, m_pTextBagBuy,  m_pBagNumber,   m_pPositionBuy,
                               m_pGiftIcon,    m_pBagIcon};
    for (CCNode* node : members)
        CC_SAFE_RELEASE(node);
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerEventMonthCard* ZR_LayerEventMonthCard::create()
{
    ZR_LayerEventMonthCard* page = new ZR_LayerEventMonthCard();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventMonthCard::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Empty action records mean that the first draw has no outcome to announce.
    m_buy.clear();
    m_gift.clear();
    m_reward.clear();
    m_isMonthCard = m_giftTaken = m_rewardBought = false;
    if (m_pTextDayLeft)
        m_pTextDayLeft->setString("0");
    // The first draw below uses what the role data holds at this moment; the reply to this request
    // marks the page dirty and brings the current figures.
    cs_monthVIP_info();
    onResetWnd();
    return true;
}

void ZR_LayerEventMonthCard::cs_monthVIP_info()
{
    SocketRequest::sendEmpty(13301, 13302);
}

// updateMessage has to come first: the three section updates draw from the fields it copies and
// would otherwise show the previous figures.
void ZR_LayerEventMonthCard::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    updateMessage();
    updateBuy();
    updateGet();
    updateBag();
}

void ZR_LayerEventMonthCard::onListRemoved()
{
    onResetWnd();
}

// Gives the calendar day in the device's time zone, unpadded: tm_year 124, tm_mon 2 and tm_mday 5
// become "2024|3|5". The text serves to compare two days for equality and does not sort by date. A
// time that cannot be converted gives an empty string.
std::string ZR_LayerEventMonthCard::localDate(long long seconds)
{
    const time_t when = (time_t)seconds;
    struct tm local = {};
    if (!localtime_r(&when, &local))
        return std::string();
    return ZR_Format::fill("%d|%d|%d", {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

// ---- replies ----------------------------------------------------------------------

void ZR_LayerEventMonthCard::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    // Closes open message boxes before the reply is handled, so that a box raised as its outcome
    // is not removed with them.
    ZR_Message::removeALLMessage();
    switch (id)
    {
    case 13302:
        sc_monthVIP_info(b);
        dirty();
        break;
    // The three action replies store their result and have the role data ask for fresh
    // information. They do not mark the page dirty themselves; that is left to the info reply.
    case 13304:
        sc_monthVIP_buy(b);
        ZR_RoleData::getInstance()->cs_monthVIP_info();
        break;
    case 13306:
        sc_monthVIP_get_gift(b);
        ZR_RoleData::getInstance()->cs_monthVIP_info();
        break;
    case 13308:
        sc_monthVIP_buy_reward(b);
        ZR_RoleData::getInstance()->cs_monthVIP_info();
        break;
    case 13310: sc_monthVIP_hron_pass(b); break;
    default: break;
    }
}

// The outcomes become due before the body is read, so they are announced even if the rest of this
// reply turns out to be cut short.
void ZR_LayerEventMonthCard::sc_monthVIP_info(SerBuffer* b)
{
    // The outcomes of the actions answered so far show at the redraw this reply asks.
    for (Action* action : {&m_buy, &m_gift, &m_reward})
        if (action->answered)
            action->due = true;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The role data consumes the front of the body, then the gift and the bag follow in the same
    // buffer. This order is the message layout and cannot be changed freely.
    role->sc_monthVIP_info(b);
    // With the role part incomplete, the position in the buffer means nothing for what follows, so
    // the gift and bag of the previous reply are kept.
    if (b->ReadCutShort())
        return zr_logCutReply(13302);
    ZR_RewardData gift;
    ZR_RewardData bag;
    const bool giftRead = gift.init(b);
    if (giftRead)
        m_giftGold = (int)gift.m_nGold;
    // The bag lies behind the gift and can be read only after the gift was read in full. If either
    // fails, m_rewardItem keeps its earlier value.
    if (giftRead && bag.init(b))
    {
        // The page offers one item, the last in the bag. An empty bag resets it, so an item from
        // an earlier reply does not linger.
        if (bag.m_items.empty())
            m_rewardItem = p_item_view_();
        else
            m_rewardItem = bag.m_items.back();
    }
    else
    {
        zr_logCutReply(13302);
    }
    // The card counts as active while at least one day is left. This also runs after a cut gift or
    // bag, because the days come from the role part.
    role->setRoleIsMonthCard(role->getRoleAvalibleDays() > 0);
}

// The result starts at 0, so a body too short to read counts as a refusal. Copying sent into
// answered means that a reply arriving with no request pending from this page does not raise a box
// later. The gift and reward handlers follow the same pattern.
void ZR_LayerEventMonthCard::sc_monthVIP_buy(SerBuffer* b)
{
    unsigned char result = 0;
    b->ReadUINT8(&result);
    m_buy.ok = result == 1;
    m_buy.answered = m_buy.sent;
}

void ZR_LayerEventMonthCard::sc_monthVIP_get_gift(SerBuffer* b)
{
    unsigned char result = 0;
    b->ReadUINT8(&result);
    m_gift.ok = result == 1;
    m_gift.answered = m_gift.sent;
}

void ZR_LayerEventMonthCard::sc_monthVIP_buy_reward(SerBuffer* b)
{
    unsigned char result = 0;
    b->ReadUINT8(&result);
    m_reward.ok = result == 1;
    m_reward.answered = m_reward.sent;
}

void ZR_LayerEventMonthCard::sc_monthVIP_hron_pass(SerBuffer*) {}

// ---- redraw -----------------------------------------------------------------------

void ZR_LayerEventMonthCard::updateMessage()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // One figure serves as the recharge total required, the price of a first purchase and the
    // price of a renewal.
    m_needGold = m_buyPrice = m_renewPrice = role->getRoleBuyNeedGod();
    m_daysLeft = role->getRoleAvalibleDays();
    m_payGold = role->getRolePayGod();
    m_rewardPrice = role->getRoleBuyRewardPrice();
    m_isMonthCard = role->getRoleIsMonthCard();
    // The role data's number is what is left to take, and updateGet prints it as such: 1 means the
    // gift is still waiting, 0 that it is gone. The reward purchase below is read the same way.
    m_giftTaken = role->getRoleIsGetGift() == 0;
    m_rewardBought = role->getRoleIsBuyReward() == 0;
}

void ZR_LayerEventMonthCard::updateBuy()
{
    show(m_pNodeBuy, false);
    show(m_pNodeBuyOn, false);
    // The text entry serves as the format and must have a place for the required amount.
    const std::string tip = ZR_Format::fill(ZR_TextMgr::getText("50000132"), {m_needGold});
    for (CCLabelTTF* label : {m_pTextBuyTip1, m_pTextBuyTip2})
        if (label)
            label->setString(tip.c_str());
    setNumber(m_pTextDayLeft, m_daysLeft);
    for (CCLabelTTF* label : {m_pTextHasBuy2, m_pTextHasBuy1})
    {
        setNumber(label, m_payGold);
        // Red marks a recharge total below the requirement; reaching it exactly gives yellow.
        // onClickBuy makes the same comparison, so the colour tells whether its first check will
        // pass.
        if (label)
            label->setColor(m_payGold < m_needGold ? ccRED : ccYELLOW);
    }
    setNumber(m_pTextBuy, m_buyPrice);
    setNumber(m_pTextBuyOn, m_renewPrice);
    show(m_pNodeBuyOn, m_isMonthCard);
    show(m_pNodeBuy, !m_isMonthCard);
    // A request that is sent but not yet due stays silent. Clearing the record afterwards stops
    // the box from returning at the next redraw and lets the button send again.
    if (m_buy.sent && m_buy.due)
    {
        ZR_Message::sharedZR_Message()->showMessage(text("80000036"), text(m_buy.ok ? "50000135" : "50000134"),
                                                    text("10000014"));
        m_buy.clear();
    }
}

// Puts icon where holder stands and stores it in placed, a reference to the caller's member. The
// holder serves as a marker: the icon becomes its sibling, with the same position and z-order. The
// earlier icon is removed first, so redraws do not stack icons, and placed stays null if the
// holder, its parent or the icon is missing.
void ZR_LayerEventMonthCard::placeIcon(CCNode* holder, CCNode*& placed, CCNode* icon)
{
    if (placed)
    {
        // The reference held through placed keeps the icon alive while its parent lets go of it,
        // so release has to come second.
        placed->removeFromParentAndCleanup(true);
        placed->release();
        placed = nullptr;
    }
    if (!holder || !holder->getParent() || !icon)
        return;
    icon->setPosition(holder->getPosition());
    holder->getParent()->addChild(icon, holder->getZOrder());
    // This own reference keeps placed valid even if the parent drops the icon; the next placeIcon
    // or the destructor gives it back.
    icon->retain();
    placed = icon;
}

// Hands the popup to the nearest hall above the page. A null popup is ignored, and without a hall
// nothing is shown.
void ZR_LayerEventMonthCard::pushOnHall(ZR_LayerWindow* popup)
{
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(node))
        {
            if (popup)
                hall->pushLayer(popup, false);
            return;
        }
    }
}

void ZR_LayerEventMonthCard::showFailure(const char* key)
{
    ZR_Message::sharedZR_Message()->showMessage(text("80000036"), text(key), text("10000014"));
}

void ZR_LayerEventMonthCard::updateGet()
{
    const std::string name = ZR_Format::fill("%s%d", {ZR_TextMgr::getText("10000109"), m_giftGold});
    // A fresh icon is made at this point on each redraw, and placeIcon swaps it for the earlier
    // one.
    placeIcon(m_pPosisionGet, m_pGiftIcon, ZR_NodeItem::create((unsigned short)kGoldItem));
    if (m_pTextGetName)
        m_pTextGetName->setString(name.c_str());
    setNumber(m_pGetNumber, ZR_RoleData::getInstance()->getRoleIsGetGift());
    show(m_pNodeHasGet, m_giftTaken);
    show(m_pNodeGet, !m_giftTaken);
    if (m_gift.sent && m_gift.due)
    {
        // The popup names m_giftGold, which the info reply that made this outcome due may just
        // have renewed.
        if (m_gift.ok)
            pushOnHall(ZR_LayerRewardOne::create(kRewardTypeItem, kGoldItem, (unsigned int)m_giftGold));
        else
            showFailure("50000137");
        m_gift.clear();
    }
}

void ZR_LayerEventMonthCard::updateBag()
{
    setNumber(m_pTextBagBuy, m_rewardPrice);
    const unsigned short item = m_rewardItem.itemTypeID;
    // Item id 0 stands for no reward, so the table is not searched for it.
    ItemTemplete* templete = item > 0 ? ItemManager::getInstance()->getItemTempleteByID(item) : nullptr;
    if (templete)
    {
        placeIcon(m_pPositionBuy, m_pBagIcon, ZR_NodeItem::create(item));
        if (m_pTextBagName)
            m_pTextBagName->setString(templete->getItemName());
    }
    setNumber(m_pBagNumber, ZR_RoleData::getInstance()->getRoleIsBuyReward());
    show(m_pNodeHasBuy, m_rewardBought);
    show(m_pNodeBag, !m_rewardBought);
    if (m_reward.sent && m_reward.due)
    {
        if (m_reward.ok)
            pushOnHall(ZR_LayerRewardOne::create(kRewardTypeItem, item, m_rewardItem.count));
        else
            showFailure("50000136");
        m_reward.clear();
    }
}

// ---- buttons ----------------------------------------------------------------------

void ZR_LayerEventMonthCard::showRechargeBox(const std::string& message)
{
    ZR_Message::sharedZR_Message()->showMessage(text("80000028"), message.c_str(), text("80000041"),
                                                text("10000003"), ZR_RoleData::getInstance(),
                                                menu_selector(ZR_RoleData::goCharge), nullptr);
}

// Two checks precede the request: the recharge total must reach the requirement, then the gold
// held must cover the price. Both use m_needGold as copied at the last redraw, so the check agrees
// with the amount on display.
void ZR_LayerEventMonthCard::onClickBuy(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (m_payGold < m_needGold)
    {
        showRechargeBox(ZR_Format::fill(ZR_TextMgr::getText("50000138"), {m_needGold}));
        return;
    }
    // Gold and bonus gold are added as 64-bit numbers: 2000000000 plus 500000000 would not fit a
    // 32-bit int.
    if ((long long)role->getGold() + (long long)role->getGoldBoune() < (long long)m_needGold)
    {
        showRechargeBox(ZR_TextMgr::getText("50000139"));
        return;
    }
    if (!m_buy.sent)
    {
        m_buy.sent = true;
        role->cs_monthVIP_buy();
    }
}

void ZR_LayerEventMonthCard::onClickBuyOn(CCObject* sender)
{
    // The role data's value is multiplied as a count of days. The 64-bit factor matters from day
    // 24856 on, where the product, 2147558400, passes the range of a 32-bit int.
    const long long expiry = (long long)ZR_RoleData::getInstance()->getRoleAvalibleSecond() * 86400LL;
    const long long now = (long long)SocketClient::getInstance()->getServerTime();
    // If the card runs out on today's local date, no request is sent. Otherwise the renewal takes
    // the same path and checks as a first purchase.
    if (localDate(expiry) == localDate(now))
    {
        if (!m_buy.sent)
        {
            m_buy.clear();
            // Sets by hand the two flags that a click and an info reply would normally set, so the
            // redraw asked for next makes updateBuy show its result box. The record is cleared
            // beforehand to drop traces of an earlier action.
            m_buy.sent = m_buy.due = true;
            dirty();
        }
        return;
    }
    onClickBuy(sender);
}

void ZR_LayerEventMonthCard::onGetDetailClicked(CCObject*) {}

void ZR_LayerEventMonthCard::onGetClicked(CCObject*)
{
    // The gift needs an active card, and the refusal is shown locally without asking the server.
    if (!m_isMonthCard)
    {
        showFailure("50000140");
        return;
    }
    if (!m_gift.sent)
    {
        m_gift.sent = true;
        ZR_RoleData::getInstance()->cs_monthVIP_get_gift();
    }
}

void ZR_LayerEventMonthCard::onBagDetailClicked(CCObject*)
{
    ZR_LayerItemDetail* detail = ZR_LayerItemDetail::createByType((short)m_rewardItem.itemTypeID);
    // The detail view goes straight onto the running scene, not through the hall, so it needs a
    // scene to exist; z-order 4 places it above children with a lower order.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (detail && scene)
        scene->addChild(detail, 4);
}

void ZR_LayerEventMonthCard::onBagBuyClicked(CCObject*)
{
    if (!m_isMonthCard)
    {
        showFailure("50000140");
        return;
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Compares the combined gold with the reward's own price. The recharge total, which a card
    // purchase also requires, is not checked here.
    if ((long long)role->getGold() + (long long)role->getGoldBoune() < (long long)m_rewardPrice)
    {
        showRechargeBox(ZR_TextMgr::getText("50000139"));
        return;
    }
    if (!m_reward.sent)
    {
        m_reward.sent = true;
        role->cs_monthVIP_buy_reward();
    }
}

// ---- layout -----------------------------------------------------------------------

bool ZR_LayerEventMonthCard::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // Matching stops at the first name that fits, and names not listed here go on to the base
    // class. A member missing from this chain stays null, and the drawing code then skips it.
    return bind(name, "m_pNodeBuy", pNode, m_pNodeBuy) || bind(name, "m_pNodeBuyOn", pNode, m_pNodeBuyOn) ||
           bind(name, "m_pTextBuyTip1", pNode, m_pTextBuyTip1) ||
           bind(name, "m_pTextBuyTip2", pNode, m_pTextBuyTip2) || bind(name, "m_pTextBuy", pNode, m_pTextBuy) ||
           bind(name, "m_pTextBuyOn", pNode, m_pTextBuyOn) || bind(name, "m_pTextHasBuy1", pNode, m_pTextHasBuy1) ||
           bind(name, "m_pTextHasBuy2", pNode, m_pTextHasBuy2) ||
           bind(name, "m_pTextDayLeft", pNode, m_pTextDayLeft) || bind(name, "m_pNodeGet", pNode, m_pNodeGet) ||
           bind(name, "m_pNodeHasGet", pNode, m_pNodeHasGet) ||
           bind(name, "m_pTextGetName", pNode, m_pTextGetName) || bind(name, "m_pGetNumber", pNode, m_pGetNumber) ||
           bind(name, "m_pPosisionGet", pNode, m_pPosisionGet) || bind(name, "m_pNodeBag", pNode, m_pNodeBag) ||
           bind(name, "m_pNodeHasBuy", pNode, m_pNodeHasBuy) ||
           bind(name, "m_pTextBagName", pNode, m_pTextBagName) || bind(name, "m_pTextBagBuy", pNode, m_pTextBagBuy) ||
           bind(name, "m_pBagNumber", pNode, m_pBagNumber) || bind(name, "m_pPositionBuy", pNode, m_pPositionBuy) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Answers for buttons that the layout defines as menu items. The control resolver below lists the
// same six names, so a button can be of either kind; a renamed or added handler belongs in both.
SEL_MenuHandler ZR_LayerEventMonthCard::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickBuy", ZR_LayerEventMonthCard::onClickBuy);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickBuyOn", ZR_LayerEventMonthCard::onClickBuyOn);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGetDetailClicked", ZR_LayerEventMonthCard::onGetDetailClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGetClicked", ZR_LayerEventMonthCard::onGetClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBagDetailClicked", ZR_LayerEventMonthCard::onBagDetailClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBagBuyClicked", ZR_LayerEventMonthCard::onBagBuyClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventMonthCard::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                           const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickBuy", ZR_LayerEventMonthCard::onClickBuy);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onClickBuyOn", ZR_LayerEventMonthCard::onClickBuyOn);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetDetailClicked", ZR_LayerEventMonthCard::onGetDetailClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetClicked", ZR_LayerEventMonthCard::onGetClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBagDetailClicked", ZR_LayerEventMonthCard::onBagDetailClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBagBuyClicked", ZR_LayerEventMonthCard::onBagBuyClicked);
    return nullptr;
}
