/*
 * Shows one rebate activity as a row with its name, status, up to three reward tiers and a claim
 * button. The row stores only the activity id and looks the data up in the gift-money manager at
 * each redraw, so setting the id again refreshes it. A tap on the button registers the row for the
 * claim reply and sends the request. The reply ends the registration, and on success disables the
 * button and opens a popup with the rewards.
 */
#include "ZR_GiftMoneyActivityUint.h"

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_RebateData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_unit_6.ccbi";
const unsigned short kClaimReply = 11956;
// Reward records read from one claim reply; a larger count is read no further.
const unsigned short kMaxRewards = 16;

// Indexed by the status byte, so the order must follow the server's values. Index 3 is the one
// status that enables the claim button in setStatus.
const char* const kStatusTexts[] = {"未开始", "进行中", "等待领取", "可领取", "已领取", "不满足领奖条件"};

struct TierKind
{
    const char* format;
    unsigned short icon;
};

// Gives the text format of a tier and the id of the item whose icon stands for it. An unknown type
// has no format, so the name label keeps its text, while the icon falls back to that of type 1.
TierKind tierKind(unsigned char type)
{
    switch (type)
    {
    case 1: return {"银两*%d", 21100};
    case 2: return {"元宝*%d", 21101};
    case 3: return {"声望*%d", 21102};
    default: return {nullptr, 21100};
    }
}

}  // namespace

// Every bound pointer starts as null, because the layout may not supply every node; the code that
// uses them checks each one.
ZR_GiftMoneyActivityUint::ZR_GiftMoneyActivityUint()
    : m_activityID(0)
    , m_bListening(false)
    , size(nullptr)
    , activity_name(nullptr)
    , status(nullptr)
    , get_gift_btn(nullptr)
{
    for (int i = 0; i < 3; ++i)
    {
        item[i] = nullptr;
        m_pIcon[i] = nullptr;
        name[i] = nullptr;
    }
}

ZR_GiftMoneyActivityUint::~ZR_GiftMoneyActivityUint()
{
    // The hall may be rebuilt between the tap and the reply.
    stopListening();
    CC_SAFE_RELEASE(size);
    CC_SAFE_RELEASE(activity_name);
    CC_SAFE_RELEASE(status);
    CC_SAFE_RELEASE(get_gift_btn);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(item[i]);
        CC_SAFE_RELEASE(m_pIcon[i]);
        CC_SAFE_RELEASE(name[i]);
    }
}

ZR_GiftMoneyActivityUint* ZR_GiftMoneyActivityUint::create()
{
    ZR_GiftMoneyActivityUint* row = new ZR_GiftMoneyActivityUint();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

// A layout that can't be read is not a failure: the row exists without children, and getSize
// reports zero for it.
bool ZR_GiftMoneyActivityUint::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    return true;
}

bool ZR_GiftMoneyActivityUint::onAssignCCBMemberVariable(CCObject* pTarget, const char* member, CCNode* pNode)
{
    if (pTarget != this || !member)
        return false;
    using zr_window::bind;
    if (bind(member, "size", pNode, size) || bind(member, "activity_name", pNode, activity_name) ||
        bind(member, "status", pNode, status) || bind(member, "get_gift_btn", pNode, get_gift_btn))
        return true;
    for (int i = 0; i < 3; ++i)
    {
        // Layout names count from 1 and the arrays from 0, so "item1" binds to item[0] and "name3"
        // to name[2].
        const std::string digit = std::to_string(i + 1);
        if (bind(member, ("item" + digit).c_str(), pNode, item[i]) ||
            bind(member, ("m_pIcon" + digit).c_str(), pNode, m_pIcon[i]) ||
            bind(member, ("name" + digit).c_str(), pNode, name[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, member, pNode);
}

SEL_MenuHandler ZR_GiftMoneyActivityUint::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* selector)
{
    // The string is the selector name used in the layout and differs from the method's name;
    // changing it here alone would leave the button without a handler.
    if (pTarget == this && selector && std::strcmp(selector, "onClickCollect") == 0)
        return menu_selector(ZR_GiftMoneyActivityUint::onGetRewardClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_GiftMoneyActivityUint::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

const char* ZR_GiftMoneyActivityUint::statusText(unsigned char value)
{
    // The bound comes from the table itself: with six texts, values 0 to 5 are looked up and 6 or
    // more get the fallback text.
    return value < sizeof(kStatusTexts) / sizeof(kStatusTexts[0]) ? kStatusTexts[value] : "未知状态";
}

// Redraws at once, even when the id is unchanged, which is how the list's reset refreshes its
// rows.
void ZR_GiftMoneyActivityUint::setActivityID(unsigned char id)
{
    m_activityID = id;
    onResetWnd();
}

// The size is that of the layout node bound as "size", not the layer's own content size.
CCSize ZR_GiftMoneyActivityUint::getSize() const
{
    return size ? size->getContentSize() : CCSizeZero;
}

void ZR_GiftMoneyActivityUint::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_DataRebateItem* activity = ZR_GiftMoneyManager::getInstance()->getRebateItemByActivityID(m_activityID);
    // When the manager no longer has the activity, the row keeps showing what it last showed.
    if (!activity)
        return;
    setStatus(activity->getStatus());
    if (activity_name)
        activity_name->setString(activity->getName().c_str());
    for (unsigned char i = 0; i < 3; ++i)
    {
        ZR_DataRebateInfo* tier = activity->getRebateInfoByIndex(i);
        // An activity may have fewer than three tiers; the places left over are hidden.
        if (!tier)
        {
            if (item[i])
                item[i]->setVisible(false);
            continue;
        }
        setRebateInfoByIndex(tier, i);
    }
}

void ZR_GiftMoneyActivityUint::setStatus(unsigned char value)
{
    if (status)
        status->setString(statusText(value));
    if (get_gift_btn)
        get_gift_btn->setEnabled(value == 3);
}

void ZR_GiftMoneyActivityUint::setRebateInfoByIndex(ZR_DataRebateInfo* tier, unsigned char index)
{
    if (index >= 3 || !tier)
        return;
    // A tier with ratio 0 counts as absent and is hidden. The place is shown again below, because
    // an earlier redraw may have hidden it.
    if (tier->getRatio() == 0)
    {
        if (item[index])
            item[index]->setVisible(false);
        return;
    }
    if (item[index])
        item[index]->setVisible(true);
    // A tier of type 2 with a rebate of 50 gets the name "元宝*50" and the icon of item 21101.
    const TierKind kind = tierKind(tier->getType());
    if (name[index] && kind.format)
        name[index]->setString(ZR_Format::fill(kind.format, {tier->getRebate()}).c_str());
    ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(kind.icon);
    if (!templete || !m_pIcon[index])
        return;
    if (CCSprite* icon = CCSprite::create(templete->getItemIcon()))
    {
        // The icon is a child of the bound node, so without this each redraw would stack another
        // one on top. It runs only once the new sprite exists, so a failed load keeps the old
        // icon.
        m_pIcon[index]->removeAllChildrenWithCleanup(true);
        m_pIcon[index]->addChild(icon);
    }
}

void ZR_GiftMoneyActivityUint::onGetRewardClicked(CCObject*)
{
    // All rows share one reply id, so a row listens only after its own tap. The flag prevents a
    // second registration when the button is tapped again before the reply, and registering before
    // sending means the reply can't arrive unheard.
    if (!m_bListening)
    {
        SocketClient::getInstance()->registerResponseObject(
            kClaimReply, callfuncND_selector(ZR_GiftMoneyActivityUint::onServerMsgRecv), this);
        m_bListening = true;
    }
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_GiftMoneyManager::getInstance()->cs_activity_rebate_get_reward(m_activityID);
}

// The flag is cleared even when the client is already gone. A second call does nothing, so both
// the reply handler and the destructor can call this.
void ZR_GiftMoneyActivityUint::stopListening()
{
    if (m_bListening && SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kClaimReply, this);
    m_bListening = false;
}

void ZR_GiftMoneyActivityUint::onServerMsgRecv(CCNode*, void* data)
{
    // Messages are removed before the reply is checked, so the one put up by the tap does not stay
    // when the reply turns out to be unusable.
    ZR_Message::removeALLMessage();
    unsigned short id = 0;
    // This call serves only to check the id; the method below fetches the body from the same data
    // again.
    if (!zr_replyBody(data, &id) || id != kClaimReply)
        return;
    sc_activity_rebate_get_reward(data);
}

void ZR_GiftMoneyActivityUint::sc_activity_rebate_get_reward(void* data)
{
    // One tap accepts one reply: the row stops listening whether the claim succeeded or not, and
    // the next tap registers it again.
    stopListening();
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    unsigned char result = 0;
    // A missing body, an unreadable result and any result but 1 are all treated as a failed claim.
    // The button is left as it was, so the player can try again if it is still enabled.
    if (!b || !b->ReadUINT8(&result) || result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("领取失败");
        return;
    }
    // Disabled straight from the reply, without waiting for the manager's status to change.
    if (get_gift_btn)
        get_gift_btn->setEnabled(false);
    unsigned short count = 0;
    CCArray* entries = CCArray::create();
    if (b->ReadUINT16(&count))
    {
        // A count of 20 reads 16 records and leaves the other four in the buffer. A record cut
        // short ends the loop, but the rewards gathered before it are still shown.
        for (unsigned short i = 0; i < count && i < kMaxRewards; ++i)
        {
            ZR_DataRebateReward reward;
            if (!reward.readFromSerBuffer(b))
            {
                zr_logCutReply(kClaimReply);
                break;
            }
            reward.getRewardTemplateValueArray(entries);
        }
    }
    // No popup is opened for an empty list, as when the count is 0 or can't be read; the claim
    // still counts as successful.
    if (entries->count() > 0)
    {
        if (ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(entries))
            ZR_RewardData::pushRewardLayer(popup);
    }
    if (get_gift_btn)
        get_gift_btn->setEnabled(false);
    dirty();
}
