/*
 * Draws one row of an activity: the unit's costs and rewards, the draws left and the collect
 * button. create picks the layout by activity type, and setActivityAndUnit must follow to give the
 * row its ids and contents. The row stores only those ids and looks the unit up in
 * ZR_MoneyEevntManager each time, leaving early when it is absent. A click sends a draw request;
 * replies and count pushes pass through sc_activity_draw, which shows the reward for this row's
 * own successful draw and then calls redraw.
 */
#include "ZR_LayerEventUnit.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <algorithm>
#include <cstdio>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The count push only triggers a redraw and its body is not read; the draw reply is parsed in
// sc_activity_draw.
const unsigned short kCountPush = 11940;
const unsigned short kDrawReply = 11921;
const float kDrawWaitSeconds = 600.0f;
const unsigned short kShareActivity = 10002;
// Stands for no limit in the minimum that redraw computes, so it must stay larger than any real
// count that should decide the result.
const int kUnlimitedLeft = 100000;
// Template ids of the currencies. owned looks up the first three in the role data, while the two
// experience ids appear only among the rewards in unitAmounts.
const unsigned short kSilver = 21100;
const unsigned short kGold = 21101;
const unsigned short kReputation = 21102;
const unsigned short kRoleExp = 21103;
const unsigned short kGerExp = 21104;

// Label colours for a cost: grey while the role cannot pay it once, yellow when it can.
const ccColor3B kCostMissing = {200, 200, 200};
const ccColor3B kCostMet = {255, 255, 0};

// How many of a cost the role may give.
int owned(ZR_EventReward* cost)
{
    // Generals are counted by their own manager, so this test comes before the switch on item ids.
    if (cost->getIsGer())
        return ZR_GerManager::getInstance()->getGerNumByType((unsigned short)cost->getItemType());
    ZR_RoleData* role = ZR_RoleData::getInstance();
    switch ((unsigned short)cost->getItemType())
    {
    // Silver is a 64-bit amount and is capped before the cast: 3000000000 becomes 2147483647
    // instead of wrapping to a negative number.
    case kSilver: return (int)std::min<long long>(role->getCoin(), 0x7FFFFFFF);
    // Gold is held as two balances, and both count towards a cost.
    case kGold: return role->getGold() + role->getGoldBoune();
    case kReputation: return role->getReputation();
    default: return ItemManager::getInstance()->getItemNumForExchangeByType((unsigned short)cost->getItemType());
    }
}

// The unit's currencies in row order: template and amount.
struct Amount
{
    unsigned short templateID;
    unsigned int amount;
};

// Fills all five entries, zero amounts included, which the callers skip. The order matters: it
// decides which currencies get the limited icon slots first.
void unitAmounts(ZR_MoneyEevntUnit* unit, Amount out[5])
{
    out[0] = {kSilver, unit->getCoin()};
    out[1] = {kRoleExp, unit->getRoleExp()};
    out[2] = {kGerExp, unit->getGerExp()};
    out[3] = {kGold, unit->getGold()};
    out[4] = {kReputation, unit->getReputation()};
}

}  // namespace

ZR_LayerEventUnit::ZR_LayerEventUnit()
    : m_activityType(0), m_pCancollect(nullptr), m_pMutilCollect(nullptr), m_pCollectBt(nullptr),
      m_activityID(0), m_drawID(0), size(nullptr)
{
    // The slot and cover arrays are cleared before any layout is read, since a layout may bind
    // only some of them and later code tests each pointer.
    for (int i = 0; i < kSlots; ++i)
        m_pMoney[i] = nullptr, m_pIcon[i] = nullptr;
    for (int i = 0; i < kCovers; ++i)
        m_pNodeCover[i] = nullptr;
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kCountPush, callfuncND_selector(ZR_LayerEventUnit::onServerMsgRecv), this);
    client->registerResponseObject(kDrawReply, callfuncND_selector(ZR_LayerEventUnit::onServerMsgRecv), this);
}

ZR_LayerEventUnit::~ZR_LayerEventUnit()
{
    CC_SAFE_RELEASE(m_pCancollect);
    CC_SAFE_RELEASE(m_pMutilCollect);
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pMoney[i]);
        CC_SAFE_RELEASE(m_pIcon[i]);
    }
    for (int i = 0; i < kCovers; ++i)
        CC_SAFE_RELEASE(m_pNodeCover[i]);
    CC_SAFE_RELEASE(m_pCollectBt);
    CC_SAFE_RELEASE(size);
    // Both ids registered in the constructor are removed here, unless the socket client is already
    // gone.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kCountPush, this);
    }
}

// The row comes back autoreleased, so the caller must add it to a parent or retain it. A failed
// init is deleted on the spot and the result is null.
ZR_LayerEventUnit* ZR_LayerEventUnit::create(int activityType)
{
    ZR_LayerEventUnit* row = new ZR_LayerEventUnit();
    if (row->init(activityType))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

// Types 5 and 6 use layouts that do not follow their own number; the rest are built from it, so
// type 3 gives ccbfiles/obj_event_unit_3.ccbi.
std::string ZR_LayerEventUnit::layoutFor(int activityType)
{
    switch (activityType)
    {
    case 5: return "ccbfiles/obj_event_unit_1_2.ccbi";
    case 6: return "ccbfiles/obj_event_unit_7.ccbi";
    default: return ZR_Format::fill("ccbfiles/obj_event_unit_%d.ccbi", {activityType});
    }
}

bool ZR_LayerEventUnit::init(int activityType)
{
    if (!CCLayer::init())
        return false;
    m_activityType = activityType;
    // A layout that cannot be read leaves the row empty with null members, yet init succeeds.
    if (CCNode* root = zr_window::readLayout(layoutFor(activityType).c_str(), this))
        addChild(root);
    return true;
}

bool ZR_LayerEventUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // A null name is refused before the name comparisons below.
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    static const char* const money[kSlots] = {"m_pMoney0", "m_pMoney1", "m_pMoney2", "m_pMoney3"};
    static const char* const icons[kSlots] = {"m_pIcon0", "m_pIcon1", "m_pIcon2", "m_pIcon3"};
    static const char* const covers[kCovers] = {"m_pNodeCover0", "m_pNodeCover1", "m_pNodeCover2"};
    // Each slot has a label and an icon holder with the same index; addIcon relies on that
    // pairing.
    for (int i = 0; i < kSlots; ++i)
        if (bind(name, money[i], pNode, m_pMoney[i]) || bind(name, icons[i], pNode, m_pIcon[i]))
            return true;
    for (int i = 0; i < kCovers; ++i)
        if (bind(name, covers[i], pNode, m_pNodeCover[i]))
            return true;
    return bind(name, "m_pCancollect", pNode, m_pCancollect) ||
           bind(name, "m_pMutilCollect", pNode, m_pMutilCollect) ||
           bind(name, "m_pCollectBt", pNode, m_pCollectBt) || bind(name, "size", pNode, size) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerEventUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The collect button is a menu item here, so its handler is resolved in this method and the
    // control method below returns null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onClickCollect", ZR_LayerEventUnit::onClickCollect);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

CCSize ZR_LayerEventUnit::getUnitSize()
{
    // The layout's size node gives the row its dimensions; without that node the size is zero.
    return size ? size->getContentSize() : CCSizeZero;
}

void ZR_LayerEventUnit::setActivityAndUnit(int activityID, int drawID)
{
    // The ids are kept even when the unit is not found. A later push can then redraw the counts
    // and button, but the description and icons need another call to this method.
    m_activityID = activityID;
    m_drawID = drawID;
    ZR_MoneyEevntData* activity =
        ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID((unsigned short)activityID);
    ZR_MoneyEevntUnit* unit = activity ? activity->getUnitByID((unsigned short)drawID) : nullptr;
    if (!unit)
        return;
    if (m_pMutilCollect)
        m_pMutilCollect->setString(unit->getDescription().c_str());
    for (int i = 0; i < kSlots; ++i)
        if (m_pMoney[i])
        {
            m_pMoney[i]->setString("");
            // addIcon adds children without removing any, so filling the row a second time would
            // stack icons unless the old ones go first.
            if (m_pIcon[i])
                m_pIcon[i]->removeAllChildrenWithCleanup(true);
        }
    int slot = 0;
    // Exchange rows show what the player pays in the first slots and what he receives after them.
    if (isExchange())
    {
        CCObject* object = nullptr;
        CCARRAY_FOREACH(unit->getReward(), object)
        {
            ZR_EventReward* cost = dynamic_cast<ZR_EventReward*>(object);
            if (cost && cost->getNum() > 0)
                addIcon(cost->getItemType(), cost->getNum(), &slot, 0, 0, cost->getIsGer() != 0);
        }
        // Rewards start at a fixed slot whatever the number of costs. In type 1, two costs take
        // slots 0 and 1, slot 2 stays empty and the reward goes to slot 3.
        slot = m_activityType == 1 ? 3 : 1;
    }
    Amount amounts[5];
    unitAmounts(unit, amounts);
    // Currencies are placed before items, and addIcon refuses whatever no longer fits. Type 1
    // starts at slot 3 and so has room for a single reward.
    for (const Amount& a : amounts)
        if (a.amount > 0)
            addIcon((short)a.templateID, (int)a.amount, &slot, 0, 0, false);
    for (p_item_view* item = unit->getItemList(); item; item = item->next)
    {
        // A count that is negative as a signed 16-bit value marks a general: 65535 reads as -1.
        // Passing -1 on makes addIcon show the name without a number.
        const bool general = (short)item->num < 0;
        addIcon((short)item->templateID, general ? -1 : item->num, &slot, item->level, item->rank, general);
    }
    // Null means there is no reply to parse, so this only brings the counts, covers and button up
    // to date.
    sc_activity_draw(nullptr);
}

// Puts one entry into the slot that *slot points to and moves the index on only after success. An
// unknown template returns false and leaves the slot for the next entry. Type 3 stops after three
// slots, the others after kSlots.
bool ZR_LayerEventUnit::addIcon(short templateID, int count, int* slot, int level, int rank, bool isGeneral)
{
    if (*slot >= kSlots || (m_activityType == 3 && *slot >= 3))
        return false;
    const unsigned short id = (unsigned short)templateID;
    CCLabelTTF* label = m_pMoney[*slot];
    CCNode* holder = m_pIcon[*slot];
    if (isGeneral)
    {
        GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(id);
        if (!templete)
            return false;
        const std::string name = ZR_GerManager::getInstance()->getGerRealName(id, (unsigned short)rank);
        if (label)
        {
            label->setString(count < 1 ? name.c_str() : ZR_Format::fill("%s%d", {name, count}).c_str());
            // The tint rises one step for every ten ranks: rank 25 with 3 stars gives 25 / 10 + 3
            // = 5. Items below use the same sum.
            ZR_IconArt::tintByQuality(label, (unsigned short)(rank / 10 + templete->getGerStar()));
        }
        if (holder)
            if (ZR_NodeGer* icon = ZR_NodeGer::create(id, (short)level, (short)rank))
                holder->addChild(icon);
    }
    else
    {
        ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(id);
        if (!templete)
            return false;
        if (holder)
            if (ZR_NodeItem* icon = ZR_NodeItem::create(id))
                holder->addChild(icon);
        if (label)
        {
            const std::string name = templete->getItemName();
            // A count takes precedence over the rank. With count 0 and rank 3 the label reads the
            // name followed by +3; with neither it is the bare name.
            if (count >= 1)
                label->setString(ZR_Format::fill("%s%d", {name, count}).c_str());
            else if (rank < 1)
                label->setString(name.c_str());
            else
                label->setString(ZR_Format::fill("%s +%d", {name, rank}).c_str());
            ZR_IconArt::tintByQuality(label, (unsigned short)(rank / 10 + templete->getItemStar()));
        }
    }
    ++*slot;
    return true;
}

void ZR_LayerEventUnit::onClickCollect(CCObject*)
{
    cs_activity_draw((unsigned short)m_activityID, (unsigned short)m_drawID);
}

void ZR_LayerEventUnit::cs_activity_draw(unsigned short activityID, unsigned short drawID)
{
    // The box goes up before the request; redraw removes it when the reply confirms this row's own
    // draw.
    ZR_Message::sharedZR_Message()->showMessage(" ", kDrawWaitSeconds);
    ZR_MoneyEevntManager::getInstance()->cs_activity_draw(activityID, drawID);
}

void ZR_LayerEventUnit::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    // The push is handled even without a body. A draw reply needs one, because a null buffer would
    // be taken for a plain redraw.
    if (id == kCountPush)
        sc_activity_draw(nullptr);
    else if (id == kDrawReply && buffer)
        sc_activity_draw(buffer);
}

// Builds the pop-up from the unit's own reward data, not from the reply, so the unit must still be
// in the manager when the reply arrives.
void ZR_LayerEventUnit::showReward()
{
    ZR_MoneyEevntData* activity =
        ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID((unsigned short)m_activityID);
    ZR_MoneyEevntUnit* unit = activity ? activity->getUnitByID((unsigned short)m_drawID) : nullptr;
    if (!unit)
        return;
    CCArray* rewards = CCArray::create();
    auto add = [rewards](unsigned char type, unsigned short templateID, unsigned int number) {
        RewardTempleteValue* value = new RewardTempleteValue();
        value->setType(type);
        value->setValueID(templateID);
        value->setNumber(number);
        rewards->addObject(value);
        // The array retains the value, so dropping the reference from new leaves the array as its
        // owner.
        value->release();
    };
    Amount amounts[5];
    unitAmounts(unit, amounts);
    for (const Amount& a : amounts)
        if (a.amount > 0)
            add(1, a.templateID, a.amount);
    for (p_item_view* item = unit->getItemList(); item; item = item->next)
    {
        // Type 2 is a general and type 1 an item or currency. The negative count is only a marker,
        // so a general is passed on with the number 1.
        if ((short)item->num < 0)
            add(2, item->templateID, 1);
        else
            add(1, item->templateID, item->num);
    }
    ZR_LayerWindow* popup = nullptr;
    // Type 1 shows a single reward, the last in the array. Items are added after currencies, so an
    // item wins if there is one; an empty array shows nothing.
    if (m_activityType == 1)
    {
        if (rewards->count() == 0)
            return;
        RewardTempleteValue* last = static_cast<RewardTempleteValue*>(rewards->lastObject());
        ZR_LayerRewardOne* one = ZR_LayerRewardOne::create(last->getType(), last->getValueID(), last->getNumber());
        if (one)
            one->setShareType(kShareActivity);
        popup = one;
    }
    else
    {
        popup = ZR_LayerRewardMore::create(rewards);
    }
    if (!popup)
        return;
    // The hall is some ancestor of the row, so the parents are searched upwards. A row that is not
    // inside a hall shows no pop-up.
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(node))
        {
            hall->pushLayer(popup, false);
            return;
        }
}

void ZR_LayerEventUnit::sc_activity_draw(SerBuffer* reply)
{
    bool ownDraw = false;
    unsigned char result = 0;
    unsigned short activityID = 0;
    unsigned short drawID = 0;
    // The reads must keep this order: result, activity id, draw id. The chain stops at the first
    // failed read or mismatch, so a refused draw or another row's reply leaves ownDraw false and
    // only redraws.
    if (reply && reply->ReadUINT8(&result) && result == 1 && reply->ReadUINT16(&activityID) &&
        activityID == (unsigned short)m_activityID && reply->ReadUINT16(&drawID) && drawID == (unsigned short)m_drawID)
    {
        ownDraw = true;
        showReward();
    }
    redraw(ownDraw);
}

void ZR_LayerEventUnit::redraw(bool ownDraw)
{
    ZR_MoneyEevntData* activity =
        ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID((unsigned short)m_activityID);
    ZR_MoneyEevntUnit* unit = activity ? activity->getUnitByID((unsigned short)m_drawID) : nullptr;
    if (!unit)
        return;
    // The cast turns a stored 65535 into -1; any negative maximum means unlimited draws.
    const int max = (short)unit->getMaxDrawTimes();
    const int done = unit->getAlreadyDrawTimes();
    const int can = unit->getCanDrawTimes();
    if (!isExchange())
    {
        // Shows what is left, not what was used: a maximum of 3 with 1 done reads 2/3.
        if (m_pCancollect)
            m_pCancollect->setString(max < 0 ? "无限" : ZR_Format::fill("%d/%d", {max - done, max}).c_str());
        if (m_pCollectBt)
            m_pCollectBt->setEnabled(can > 0);
    }
    else
    {
        int left = max - done;
        if (m_pCancollect)
            m_pCancollect->setString(ZR_Format::fill("%d/%d", {left, max}).c_str());
        if (max < 0)
        {
            // With a negative maximum the subtraction above has no meaning, so both the number and
            // the text are replaced.
            left = kUnlimitedLeft;
            if (m_pCancollect)
                m_pCancollect->setString("无限");
        }
        // Ends as the number of exchanges possible now: the smaller of the draws left and what
        // each cost allows. With 4 left and a cost of 30 against 100 owned, 100 / 30 = 3, so the
        // limit is 3.
        int limit = left;
        CCArray* costs = unit->getReward();
        const int costCount = costs ? (int)costs->count() : 0;
        // Only type 1 marks up to three costs; other exchange rows mark just the first. Costs
        // beyond that still lower the limit.
        const int covered = m_activityType == 1 ? kCovers : 1;
        for (int i = 0; i < costCount; ++i)
        {
            ZR_EventReward* cost = dynamic_cast<ZR_EventReward*>(costs->objectAtIndex(i));
            if (!cost)
                continue;
            int times = kUnlimitedLeft;
            // A cost of zero or less keeps the unlimited value, which also avoids dividing by
            // zero.
            if (cost->getNum() > 0)
                times = owned(cost) / cost->getNum();
            limit = std::min(limit, times);
            if (i < covered)
            {
                if (m_pNodeCover[i])
                    m_pNodeCover[i]->setVisible(times < 1);
                if (m_pMoney[i])
                    m_pMoney[i]->setColor(times < 1 ? kCostMissing : kCostMet);
            }
        }
        // Covers without a cost behind them are hidden, as the loop above never reaches them.
        if (m_activityType == 1)
            for (int i = costCount; i < kCovers; ++i)
                if (m_pNodeCover[i])
                    m_pNodeCover[i]->setVisible(false);
        if (m_pCollectBt)
            m_pCollectBt->setEnabled(limit >= 1);
    }
    // Only the reply to this row's own draw closes the boxes: other rows' replies and
    // the pushes leave a box that another request opened.
    if (ownDraw)
        ZR_Message::removeALLMessage();
    // Overrides the button state set above once the draws are used up, even if the other counts
    // would allow one. Unlimited units, with a negative maximum, are left out.
    if (done >= max && max >= 0)
    {
        if (m_pCollectBt)
            m_pCollectBt->setEnabled(false);
        // Has to come after removeALLMessage above, which would otherwise clear this notice too.
        // It appears only on the player's own last exchange, not on every later redraw.
        if (m_activityType == 5 && ownDraw)
            ZR_Message::sharedZR_Message()->showMessage("主公，兑换次数耗尽。");
    }
}
