/*
 * Runs the daily reward window and its login row, and supplies the claim display shared with the
 * title row. The window picks today's and the title's table rows in onResetWnd and then builds a
 * table of two or three rows: login, title and, at times, guild. Each row can claim its own
 * reward, while the window's button claims whatever is open in one go and closes the window.
 * Claims go out through the item manager and come back as 11006 replies, which the window and the
 * rows hear separately. The window uses them to mark what claim-all must no longer send.
 */
#include "ZR_LayerDailyReward.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"
#include "Game/Guild/ZR_LayerDailyGuildUnit.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "ZR_DailyRewardRows.h"
#include "ZR_LayerDailyPVPUnit.h"
#include "ZR_LayerDailyRewardWill.h"
#include "ZR_TutorialManager.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The window's controls: ahead of its list (priority 0).
const int kControlPriority = -1;
const char* const kLayout = "ccbfiles/gui_reward_daily.ccbi";
const char* const kRowLayout = "ccbfiles/obj_reward_dailyunit01.ccbi";
const unsigned short kDrawReply = 11006;
// Ahead of the list the row stands in.
const int kRowControlPriority = -1;
// The tutorial step that opens the next one from this window.
const int kTutorialStepDaily = 50;
const char* const kComeTomorrow = "主公请明日再登录领取登录奖励";

const char* const kIconNames[] = {"itemIcon1", "itemIcon2", "itemIcon3"};
const char* const kDescNames[] = {"itemDesc1", "itemDesc2", "itemDesc3"};
const char* const kNextNames[] = {"unit2desc1", "unit2desc2", "unit2desc3"};

void registerDraw(CCObject* owner, SEL_CallFuncND handler)
{
    // The owner goes along with the handler because the window and its login row listen to the
    // same id, and each has to be able to withdraw without silencing the other.
    SocketClient::getInstance()->registerResponseObject(kDrawReply, handler, owner);
}

void unregisterDraw(CCObject* owner)
{
    // A window freed after the socket client is gone has nothing left to withdraw from.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, owner);
}

void holdIn(DailyRewardValue*& slot, DailyRewardValue* state)
{
    // The new state is retained before the old one is released, so putting the same object into
    // its own slot can't free it on the way. A null state simply empties the slot.
    CC_SAFE_RETAIN(state);
    CC_SAFE_RELEASE(slot);
    slot = state;
}

}  // namespace

namespace zr_daily {

// Both nodes are hidden first and then at most one is shown, so a repeated call can't leave the
// two visible together. Each pointer may be null, for a layout without that node.
void showClaimState(unsigned char isGet, CCNode* get, CCNode* already, CCMenuItemImage* button)
{
    if (get)
        get->setVisible(false);
    if (already)
        already->setVisible(false);
    if (isGet == kClaimed)
    {
        if (already)
            already->setVisible(true);
    }
    else if (get)
    {
        // Shown for every state but claimed, so a reward without a record still shows its button,
        // greyed out by the test below.
        get->setVisible(true);
    }
    if (button)
        button->setEnabled(isGet == kClaimable);
}

}  // namespace zr_daily

// ---------------------------------------------------------------- the window

ZR_LayerDailyReward::ZR_LayerDailyReward()
    : m_ItemValue(0)
    , m_ItemIsGet(zr_daily::kNoRecord)
    , m_PVPValue(0)
    , m_PVPIsGet(zr_daily::kNoRecord)
    , m_ItemCanGet(false)
    , m_PVPCanGet(false)
    , m_IsAllGet(0)
    , container(nullptr)
    , m_pTable(nullptr)
    , cellSize(nullptr)
    , m_pToday(nullptr)
    , m_pTitle(nullptr)
    , m_pState(nullptr)
    , m_pDailyTempletes(nullptr)
    , m_pTitleTempletes(nullptr)
    , m_nRows(2)
{
    registerDraw(this, callfuncND_selector(ZR_LayerDailyReward::onServerMsgRecv));
}

ZR_LayerDailyReward::~ZR_LayerDailyReward()
{
    unregisterDraw(this);
    CC_SAFE_RELEASE(container);
    CC_SAFE_RELEASE(cellSize);
    // The table and the template rows are held without a reference of the window's own, so only
    // these three are released.
    CC_SAFE_RELEASE(m_pState);
}

ZR_LayerDailyReward* ZR_LayerDailyReward::create()
{
    ZR_LayerDailyReward* window = new ZR_LayerDailyReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerDailyReward::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // Ahead of the list.
        ZR_RaiseControls(root, kControlPriority);
        addChild(root);
    }
    // Must be set before the table is made, since reloadData asks cellSizeForTable for it.
    if (cellSize)
        m_cellSize = cellSize->getContentSize();

    ItemManager* items = ItemManager::getInstance();
    m_pDailyTempletes = items->getDailyRewardTempleteArray();
    m_pTitleTempletes = items->getTitleRewardTempleteArray();
    m_nRows = 2;
    // The guild row needs a level other than 0 and a state other than 3: level 4 with state 1
    // gives three rows, level 4 with state 3 gives two, and level 0 gives two whatever the state.
    if (items->getDailyGuildLv() != 0 && items->getDailyGuildState() != 3)
        m_nRows = 3;
    // Comes before reloadData, because the cells are built from m_pToday, m_pTitle and
    // m_ItemValue, which this call sets.
    onResetWnd();

    if (container)
    {
        m_pTable = zr_window::makeTable(this, this, container->getContentSize(), container);
        if (m_pTable)
        {
            m_pTable->reloadData();
        }
    }
    return true;
}

void ZR_LayerDailyReward::holdState(DailyRewardValue* state)
{
    // The window has one slot for two kinds of state: onResetWnd puts the login state in and then
    // replaces it with the title state if there is one. The values are copied into plain members,
    // so the rest of the window doesn't depend on which state is held.
    holdIn(m_pState, state);
}

void ZR_LayerDailyReward::onResetWnd()
{
    DailyRewardValue* login = zr_daily::findState(kDailyRewardLogin);
    holdState(login);
    // Without a login state the window shows the first day of the table, but with no record, so
    // claim-all passes it over.
    m_ItemValue = login ? login->getValue() : zr_daily::firstID(m_pDailyTempletes);
    m_ItemIsGet = login ? login->getIsGet() : (unsigned char)zr_daily::kNoRecord;
    m_pToday = zr_daily::templeteByID(m_pDailyTempletes, m_ItemValue);
    // A value without a row of its own shows the last one: in a table of 35 rows where no row has
    // id 40, value 40 gives the row at position 34.
    if (!m_pToday && m_pDailyTempletes && m_pDailyTempletes->count() > 0)
        m_pToday = zr_daily::templeteAt(m_pDailyTempletes, (int)m_pDailyTempletes->count() - 1);

    DailyRewardValue* title = zr_daily::findState(kDailyRewardTitle);
    // Tested here, unlike for the login state, so that a missing title state doesn't empty the
    // slot.
    if (title)
        holdState(title);
    m_PVPValue = title ? title->getValue() : zr_daily::firstID(m_pTitleTempletes);
    m_PVPIsGet = title ? title->getIsGet() : (unsigned char)zr_daily::kNoRecord;
    m_pTitle = zr_daily::templeteByID(m_pTitleTempletes, m_PVPValue);
    // The title falls back to the first row of its table, where the login reward falls back to the
    // last.
    if (!m_pTitle)
        m_pTitle = zr_daily::templeteAt(m_pTitleTempletes, 0);

    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getCurTypeID(tutorial->getTutorialTpye()) == kTutorialStepDaily && !tutorial->getIsOpen())
        tutorial->setIsNeedOpen(true);
}

CCSize ZR_LayerDailyReward::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerDailyReward::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)m_nRows;
}

CCTableViewCell* ZR_LayerDailyReward::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell)
    {
        // A reused cell still holds the row it was given before, which would otherwise stay
        // beneath the new one.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCNode* row = nullptr;
    if (idx == 0)
    {
        const int count = m_pDailyTempletes ? (int)m_pDailyTempletes->count() : 0;
        // The value is an id but is used here as a position. Where ids count from 1, id 5 stands
        // at position 4, so position 5 is the day after. At the end of a 35-day table value 35
        // wraps to position 30; in a table of 30 days or fewer it becomes -1, and the row gets no
        // next reward.
        RewardTemplete* next = zr_daily::templeteAt(m_pDailyTempletes, zr_daily::wrapDay((int)idx + m_ItemValue, count));
        row = ZR_LayerDailyRewardUnit::create(m_pToday, next, 0);
    }
    else if (idx == 1)
    {
        // One position beyond the role's own title. At the top this runs off the table, and the
        // null that templeteAt returns makes the row show its highest-title text.
        const int t = (int)ZR_RoleData::getInstance()->getTitle() + 1;
        row = ZR_LayerDailyPVPUnit::create(m_pTitle, zr_daily::templeteAt(m_pTitleTempletes, t), 1);
    }
    else if (idx == 2)
    {
        CCArray* guild = ItemManager::getInstance()->getGuildRewardTempleteArray();
        // Without guild rewards no row is made and the cell stays empty, though the table still
        // counts it.
        if (guild && guild->count() > 0)
        {
            const int level = ItemManager::getInstance()->getDailyGuildLv();
            RewardTemplete* current = nullptr;
            RewardTemplete* next = nullptr;
            for (unsigned int i = 0; i < guild->count() && !current; ++i)
            {
                // This row is a table entry and hides the node of the same name outside the loop,
                // which stays null until the unit is created below.
                RewardTemplete* row = dynamic_cast<RewardTemplete*>(guild->objectAtIndex(i));
                if (row && row->getID() == level)
                {
                    current = row;
                    next = zr_daily::templeteAt(guild, (int)i + 1);
                }
            }
            // A level the table doesn't list gets the last entry, and next stays null.
            if (!current)
                current = zr_daily::templeteAt(guild, (int)guild->count() - 1);
            row = ZR_LayerDailyGuildUnit::create(current, next);
        }
    }
    // The cell is returned even without a row, since the table expects one for each index it was
    // told about.
    if (row)
    {
        row->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerDailyReward::onCloseClicked(CCObject*)
{
    popLayer(true);
}

// Claims the title, login and guild rewards that are open, closes the window, and then either asks
// for a fresh list or tells the player to come back tomorrow. With only the login reward open, one
// request is sent and the list is fetched.
void ZR_LayerDailyReward::onCommitClicked(CCObject*, CCControlEvent)
{
    ItemManager* items = ItemManager::getInstance();
    // The rows pass 0 here for a claim of their own; claim-all passes 1.
    items->setGetDailyType(1);
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    // Counted afresh on each tap; only whether it ends above 0 matters.
    m_IsAllGet = 0;
    // A reward without its table row has nothing to give: it is not claimed.
    if (m_PVPIsGet == zr_daily::kClaimable && m_pTitle)
    {
        ++m_IsAllGet;
        items->cs_daily_draw(kDailyRewardTitle);
        m_PVPCanGet = true;
    }
    if (m_ItemIsGet == zr_daily::kClaimable && m_pToday)
    {
        ++m_IsAllGet;
        items->cs_daily_draw(kDailyRewardLogin);
        m_ItemCanGet = true;
    }
    // Narrower than the test that shows the guild row: that row appears for any state but 3, while
    // only state 1 is claimed.
    if (items->getDailyGuildLv() != 0 && items->getDailyGuildState() == 1)
    {
        ++m_IsAllGet;
        items->cs_daily_draw(kDailyRewardGuild);
    }
    // Closing may free this window: what follows reads nothing of it.
    const bool sent = m_IsAllGet > 0;
    // The item manager is not owned by the window, so items stays usable after this call.
    popLayer(true);
    if (sent)
        items->cs_daily_get_list();
    else
        ZR_Message::sharedZR_Message()->showMessage(kComeTomorrow);
}

void ZR_LayerDailyReward::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    unsigned char result = 0;
    unsigned char kind = 0;
    // The body holds the result and then the kind, so the order of the reads matters. A refused
    // claim changes nothing, and claim-all can still send that reward again.
    if (!buffer || id != kDrawReply || !buffer->ReadUINT8(&result) || result != 1 || !buffer->ReadUINT8(&kind))
        return;
    // Claimed from its row: claim-all leaves it alone.
    if (kind == kDailyRewardTitle)
        m_PVPIsGet = zr_daily::kNoRecord;
    else if (kind == kDailyRewardLogin)
        m_ItemIsGet = zr_daily::kNoRecord;
}

bool ZR_LayerDailyReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first look at a name here, while the rows try their own names before
    // passing it on.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    return zr_window::bind(pMemberVariableName, "container", pNode, container) ||
           zr_window::bind(pMemberVariableName, "cellSize", pNode, cellSize);
}

SEL_MenuHandler ZR_LayerDailyReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerDailyReward::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerDailyReward::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCommitClicked", ZR_LayerDailyReward::onCommitClicked);
    return nullptr;
}

// ---------------------------------------------------------------- the login row

ZR_LayerDailyRewardUnit::ZR_LayerDailyRewardUnit()
    : m_Value(0)
    , m_IsGet(zr_daily::kNoRecord)
    , m_CanGet(false)
    , m_pToday(nullptr)
    , m_pNext(nullptr)
    , m_pState(nullptr)
    , m_pDailyTempletes(nullptr)
    , nodeGet(nullptr)
    , nodeGetAlready(nullptr)
    , btGet(nullptr)
{
    // The arrays are set here since the initialiser list leaves them out. The layout may lack some
    // of the names, and fillSlots and the destructor rely on null for those.
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
        m_pNextDescs[k] = nullptr;
    }
    registerDraw(this, callfuncND_selector(ZR_LayerDailyRewardUnit::onServerMsgRecv));
}

ZR_LayerDailyRewardUnit::~ZR_LayerDailyRewardUnit()
{
    unregisterDraw(this);
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
        CC_SAFE_RELEASE(m_pNextDescs[k]);
    }
    CC_SAFE_RELEASE(nodeGet);
    CC_SAFE_RELEASE(nodeGetAlready);
    CC_SAFE_RELEASE(btGet);
    CC_SAFE_RELEASE(m_pState);
}

ZR_LayerDailyRewardUnit* ZR_LayerDailyRewardUnit::create(RewardTemplete* today, RewardTemplete* next, int index)
{
    ZR_LayerDailyRewardUnit* row = new ZR_LayerDailyRewardUnit();
    if (row->init(today, next, index))
    {
        row->autorelease();
        return row;
    }
    // The constructor has already registered the row for replies; the destructor undoes that.
    delete row;
    return nullptr;
}

bool ZR_LayerDailyRewardUnit::init(RewardTemplete* today, RewardTemplete* next, int)
{
    if (!CCLayer::init())
        return false;
    m_pToday = today;
    m_pNext = next;
    // Set before onResetWnd, which needs the table's first id when no login state exists.
    m_pDailyTempletes = ItemManager::getInstance()->getDailyRewardTempleteArray();
    if (CCNode* root = zr_window::readLayout(kRowLayout, this))
    {
        // The window's list takes touches at priority 0 and swallows them.
        ZR_RaiseControls(root, kRowControlPriority);
        addChild(root);
    }
    // The layout has to be bound by now, or there would be no nodes to fill.
    onResetWnd();
    return true;
}

void ZR_LayerDailyRewardUnit::onResetWnd()
{
    DailyRewardValue* state = zr_daily::findState(kDailyRewardLogin);
    holdIn(m_pState, state);
    m_Value = state ? state->getValue() : zr_daily::firstID(m_pDailyTempletes);
    m_IsGet = state ? state->getIsGet() : (unsigned char)zr_daily::kNoRecord;
    // Nothing to give: nothing to claim.
    const unsigned char shown = m_pToday ? m_IsGet : (unsigned char)zr_daily::kNoRecord;
    zr_daily::showClaimState(shown, nodeGet, nodeGetAlready, btGet);
    zr_daily::fillSlots(m_pToday ? m_pToday->getValueArray() : nullptr, kSlots, m_pIcons, m_pDescs);
    // With no next day, fillSlots still hides the texts before it looks at the values, so the
    // layout's own placeholders don't show. The null in place of the icons means texts only.
    zr_daily::fillSlots(m_pNext ? m_pNext->getValueArray() : nullptr, kSlots, nullptr, m_pNextDescs);
}

void ZR_LayerDailyRewardUnit::onCommitClicked(CCObject*)
{
    ItemManager* items = ItemManager::getInstance();
    items->setGetDailyType(0);
    items->cs_daily_draw(kDailyRewardLogin);
    // Tells this row's own claim from one made by the title row or by claim-all, whose replies
    // arrive at the same handler.
    m_CanGet = true;
}

void ZR_LayerDailyRewardUnit::onLoginClicked(CCObject*, CCControlEvent)
{
    // The window is looked up at the tap and not stored, so the row keeps no pointer that could
    // outlive it. Outside a window nothing is created.
    ZR_LayerDailyReward* window = zr_daily::dailyWindowAbove(this);
    ZR_LayerDailyRewardWill* upcoming = window ? ZR_LayerDailyRewardWill::create() : nullptr;
    if (!upcoming)
        return;
    // The window (and this row in it) leaves the stage: keep both for the rest of the tap.
    window->retain();
    window->autorelease();
    window->replaceLayer(upcoming, false);
}

void ZR_LayerDailyRewardUnit::onServerMsgRecv(CCNode*, void* data)
{
    unsigned char result = 0;
    if (!zr_daily::drawResult(data, &result))
        return;
    if (result != 1)
    {
        // The claim is over; leaving the flag set would let the next successful reply to another
        // claim open the pop-up.
        m_CanGet = false;
        return;
    }
    dirty();
    // Two conditions: the row last saw its reward as claimable, and the claim was started from
    // this row.
    if (m_IsGet != zr_daily::kClaimable || !m_CanGet)
        return;
    // Goes by the state's value, so when the window shows the last row for a value beyond the
    // table, nothing is found and there is no pop-up.
    RewardTemplete* claimed = zr_daily::templeteByID(m_pDailyTempletes, m_Value);
    if (!claimed)
        return;
    m_CanGet = false;
    zr_daily::pushRewardAbove(this, claimed);
}

bool ZR_LayerDailyRewardUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                        CCNode* pNode)
{
    for (int k = 0; k < kSlots; ++k)
    {
        // The three name lists run in step with the slots: itemIcon2, itemDesc2 and unit2desc2 all
        // go to index 1.
        if (zr_window::bind(pMemberVariableName, kIconNames[k], pNode, m_pIcons[k]) ||
            zr_window::bind(pMemberVariableName, kDescNames[k], pNode, m_pDescs[k]) ||
            zr_window::bind(pMemberVariableName, kNextNames[k], pNode, m_pNextDescs[k]))
            return true;
    }
    return zr_window::bind(pMemberVariableName, "nodeGet", pNode, nodeGet) ||
           zr_window::bind(pMemberVariableName, "nodeGetAlready", pNode, nodeGetAlready) ||
           zr_window::bind(pMemberVariableName, "btGet", pNode, btGet) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerDailyRewardUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Menu items and CCControl buttons are resolved separately, so the claim handler is offered
    // here and the login handler only in the method below. A name matched by neither gives null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerDailyRewardUnit::onCommitClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerDailyRewardUnit::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                            const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLoginClicked", ZR_LayerDailyRewardUnit::onLoginClicked);
    return nullptr;
}
