/*
 * Builds the guild row of the daily rewards and runs its claim exchange with the server. Reading
 * the layout calls back into the binding and selector methods, so init can fill the labels and
 * icons right after it. A tap on the claim button registers for two messages, sends the draw
 * request and marks the row busy. The draw reply ends the busy state and opens a popup with the
 * granted rewards, while the state push closes the button, and the two may come in either order.
 * Both the popup and the full table need the daily reward window above this row.
 */
#include "ZR_LayerDailyGuildUnit.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Guild/ZR_LayerDailyGuildItem.h"
#include "Game/Guild/ZR_LayerGuildDailyReward.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Reward/ZR_DailyRewardRows.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_reward_dailyunit03.ccbi";
// A state push carries one state byte, while a draw reply carries result, kind, value and flag,
// one byte each. Each is unregistered on its own when it arrives.
enum { kStatePush = 11004, kDrawReply = 11006 };
// Compared both with the state held by ItemManager and with the byte of a state push.
const unsigned char kGuildClaimable = 1;
const unsigned char kGuildClaimed = 2;
// Ahead of the list the row stands in.
const int kRowControlPriority = -1;

// Layout names by slot: entry k goes to slot k of the matching member array, so each list needs
// kSlots entries.
const char* const kIconNames[] = {"curIcon1", "curIcon2"};
const char* const kDescNames[] = {"curDesc1", "curDesc2"};
const char* const kNextNames[] = {"next2desc1", "next2desc2"};

}  // namespace

// Every pointer starts null because the layout may lack a name, and both init and the destructor
// test for that.
ZR_LayerDailyGuildUnit::ZR_LayerDailyGuildUnit()
    : m_bBusy(false)
    , curName(nullptr)
    , bt2Get(nullptr)
    , node2Get(nullptr)
    , node2GetAlready(nullptr)
    , m_pHighLevel(nullptr)
    , tutorial2(nullptr)
{
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
        m_pNextDescs[k] = nullptr;
    }
}

// A claim may still be waiting for its messages when the row goes, so both registrations are
// dropped here, or the client would keep a pointer to a deleted row.
ZR_LayerDailyGuildUnit::~ZR_LayerDailyGuildUnit()
{
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kStatePush, this);
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
    }
    // Gives back the reference held on each bound node; slots the layout did not fill are null and
    // skipped.
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
        CC_SAFE_RELEASE(m_pNextDescs[k]);
    }
    CC_SAFE_RELEASE(curName);
    CC_SAFE_RELEASE(bt2Get);
    CC_SAFE_RELEASE(node2Get);
    CC_SAFE_RELEASE(node2GetAlready);
    CC_SAFE_RELEASE(m_pHighLevel);
    CC_SAFE_RELEASE(tutorial2);
}

// A failed row is deleted directly, which is correct because it has not been given to the
// autorelease pool yet.
ZR_LayerDailyGuildUnit* ZR_LayerDailyGuildUnit::create(RewardTemplete* current, RewardTemplete* next)
{
    ZR_LayerDailyGuildUnit* row = new ZR_LayerDailyGuildUnit();
    if (row->init(current, next))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

// The two labels are opposites, so false shows node2GetAlready both for a claimed reward and for a
// row whose level is not today's.
void ZR_LayerDailyGuildUnit::showClaimable(bool claimable)
{
    if (bt2Get)
        bt2Get->setEnabled(claimable);
    if (node2GetAlready)
        node2GetAlready->setVisible(!claimable);
    if (node2Get)
        node2Get->setVisible(claimable);
}

bool ZR_LayerDailyGuildUnit::init(RewardTemplete* current, RewardTemplete* next)
{
    if (!CCLayer::init() || !current)
        return false;
    // Binding happens inside this call, so the members used below are still null before it.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // The window's list takes touches at priority 0 and swallows them.
    ZR_RaiseControls(root, kRowControlPriority);
    addChild(root);

    ItemManager* items = ItemManager::getInstance();
    // Level and state must both match: a row with ID 3 opens for level 3 in state 1, but not for
    // level 3 in state 2 or level 4 in state 1.
    showClaimable(items->getDailyGuildLv() == (unsigned short)current->getID() &&
                  items->getDailyGuildState() == kGuildClaimable);
    if (curName)
        curName->setString(ZR_Format::fill("lv.%d", {(unsigned int)current->getID()}).c_str());
    // Everything is hidden first because placeDailyReward only shows what it fills, so a slot
    // without a reward stays hidden.
    for (int k = 0; k < kSlots; ++k)
    {
        if (m_pDescs[k])
            m_pDescs[k]->setVisible(false);
        if (m_pIcons[k])
            m_pIcons[k]->setVisible(false);
    }
    CCArray* values = current->getValueArray();
    // Bounded by the slots and by the values: three values fill two slots, one value leaves the
    // second slot hidden, and a null array fills none.
    for (int k = 0; values && k < kSlots && (unsigned int)k < values->count(); ++k)
        zr_guild::placeDailyReward(values->objectAtIndex((unsigned int)k), m_pIcons[k], m_pDescs[k]);

    if (next)
    {
        CCArray* later = next->getValueArray();
        for (int k = 0; later && k < kSlots && (unsigned int)k < later->count(); ++k)
        {
            std::string text;
            // When no text can be made, the label keeps what the layout gave it.
            if (m_pNextDescs[k] && zr_guild::dailyRewardText(later->objectAtIndex((unsigned int)k), text))
            {
                m_pNextDescs[k]->setString(text.c_str());
                m_pNextDescs[k]->setVisible(true);
            }
        }
    }
    else
    {
        // At the last level there is nothing to announce, so the heading and the next level's
        // texts are hidden.
        if (m_pHighLevel)
            m_pHighLevel->setVisible(false);
        for (int k = 0; k < kSlots; ++k)
            if (m_pNextDescs[k])
                m_pNextDescs[k]->setVisible(false);
    }
    return true;
}

void ZR_LayerDailyGuildUnit::onCommitClicked(CCObject*)
{
    if (m_bBusy)
        return;
    ItemManager* items = ItemManager::getInstance();
    // The state is read again at the tap, since it may have changed after init set the button.
    if (items->getDailyGuildState() != kGuildClaimable)
        return;
    SocketClient* client = SocketClient::getInstance();
    // Listening starts before the request is sent, so the answer cannot arrive without a listener.
    client->registerResponseObject(kStatePush, callfuncND_selector(ZR_LayerDailyGuildUnit::onServerMsgRecv), this);
    client->registerResponseObject(kDrawReply, callfuncND_selector(ZR_LayerDailyGuildUnit::onServerMsgRecv), this);
    items->setGetDailyType(0);
    items->cs_daily_draw(kDailyRewardGuild);
    m_bBusy = true;
}

void ZR_LayerDailyGuildUnit::onGuildClicked(CCObject*, CCControlEvent)
{
    ZR_LayerDailyReward* daily = zr_daily::dailyWindowAbove(this);
    if (!daily)
        return;
    // The table is made before anything is replaced, so a failure leaves the present window
    // standing.
    ZR_LayerGuildDailyReward* table = ZR_LayerGuildDailyReward::create();
    if (!table)
        return;
    // This row goes with the window it stands in.
    retain();
    // Together with the retain, this keeps the row alive until the pool drains, after this handler
    // has returned.
    autorelease();
    daily->replaceLayer(table, false);
}

void ZR_LayerDailyGuildUnit::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kDrawReply)
    {
        // The claim is over whatever the result, so busy is cleared before the checks and a
        // refused claim can be tried again.
        m_bBusy = false;
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
        unsigned char result = 0, kind = 0, value = 0, flag = 0;
        if (!buffer->ReadUINT8(&result) || result != 1)
            return;
        // The bytes must be read in this order. The flag is not used afterwards, but a body too
        // short to hold it is dropped.
        if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT8(&value) || !buffer->ReadUINT8(&flag) ||
            kind != kDailyRewardGuild)
            return;
        // The value byte is the ID of the granted guild reward row, not an amount.
        RewardTemplete* granted = zr_daily::templeteByID(ItemManager::getInstance()->getGuildRewardTempleteArray(), value);
        if (!granted)
            return;
        ZR_LayerDailyReward* daily = zr_daily::dailyWindowAbove(this);
        if (!daily)
            return;
        if (ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(granted->getValueArray()))
        {
            // The row may be released along with its window while the popup is pushed, so it is
            // kept until the pool drains.
            retain();
            autorelease();
            daily->pushLayer(popup, true);
        }
    }
    else if (id == kStatePush)
    {
        unsigned char state = 0;
        // Any state other than claimed leaves the button as it is.
        if (buffer->ReadUINT8(&state) && state == kGuildClaimed)
            showClaimable(false);
        // Dropped whatever the state was, so each claim listens for one push.
        SocketClient::getInstance()->unregisterResponseObject(kStatePush, this);
    }
}

bool ZR_LayerDailyGuildUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    for (int k = 0; k < kSlots; ++k)
    {
        // Slot names are tried before the single ones, and the first bind that accepts the name
        // ends the search.
        if (zr_window::bind(name, kIconNames[k], pNode, m_pIcons[k]) ||
            zr_window::bind(name, kDescNames[k], pNode, m_pDescs[k]) ||
            zr_window::bind(name, kNextNames[k], pNode, m_pNextDescs[k]))
            return true;
    }
    return zr_window::bind(name, "curName", pNode, curName) || zr_window::bind(name, "bt2Get", pNode, bt2Get) ||
           zr_window::bind(name, "node2Get", pNode, node2Get) ||
           zr_window::bind(name, "node2GetAlready", pNode, node2GetAlready) ||
           zr_window::bind(name, "m_pHighLevel", pNode, m_pHighLevel) ||
           zr_window::bind(name, "tutorial2", pNode, tutorial2) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerDailyGuildUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler itself when target and name match, so the null below is
    // reached for other names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerDailyGuildUnit::onCommitClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerDailyGuildUnit::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // This button is a CCControl, so its handler also takes an event and is resolved apart from
    // the menu items.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGuildClicked", ZR_LayerDailyGuildUnit::onGuildClicked);
    return nullptr;
}
