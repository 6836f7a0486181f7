/*
 * Shows the title rewards as a list and runs the claim round trip. init loads the layout, which
 * binds the container and size nodes by name, then takes the templates and the state, and builds
 * the table last because its callbacks read all of these. A claim leaves through ItemManager and
 * its answer returns through SocketClient to onServerMsgRecv, which marks the window dirty and
 * opens a pop-up only for a claim sent from here. Each row is a layer of its own, filled once from
 * one template.
 */
#include "ZR_LayerTitleReward.h"
#include "support/CCPointExtension.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "support/CCPointExtension.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"
#include "SocketClient.h"
#include "ZR_DailyRewardRows.h"
#include "ZR_Format.h"
#include "ZR_LayerDailyReward.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The window's controls: ahead of its list (priority 0).
const int kControlPriority = -1;
const char* const kLayout = "ccbfiles/gui_reward_daily03.ccbi";
const char* const kRowLayout = "ccbfiles/obj_reward_titleunit_2.ccbi";
const unsigned short kDrawReply = 11006;

// Both tables are indexed by slot, so each needs kSlots entries, and equal positions belong to the
// same reward.
const char* const kIconNames[] = {"icon1", "icon2"};
const char* const kDescNames[] = {"desc1", "desc2"};

}  // namespace

ZR_LayerTitleReward::ZR_LayerTitleReward()
    : m_Value(0)
    , m_IsGet(zr_daily::kNoRecord)
    , m_pContainer(nullptr)
    , m_pTable(nullptr)
    , cellSize(nullptr)
    , m_pTitleTempletes(nullptr)
    , m_bClaimSent(false)
{
    // The registration holds from construction on, even before init, and the destructor has to
    // take it back with the same number and object.
    SocketClient::getInstance()->registerResponseObject(
        kDrawReply, callfuncND_selector(ZR_LayerTitleReward::onServerMsgRecv), this);
}

ZR_LayerTitleReward::~ZR_LayerTitleReward()
{
    // The client can be gone before the last window is freed, so it is asked for first and
    // getInstance is not called in that case.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
    // The two nodes bound by name hold a reference that is given back here. m_pTable and
    // m_pTitleTempletes are borrowed and must not be released.
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(cellSize);
}

ZR_LayerTitleReward* ZR_LayerTitleReward::create()
{
    ZR_LayerTitleReward* window = new ZR_LayerTitleReward();
    // A new object starts with one reference: on success the autorelease pool takes it over, on
    // failure nobody else holds the object and it is deleted directly.
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTitleReward::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout calls back into onAssignCCBMemberVariable, so m_pContainer and cellSize
    // are set only after this. A layout that cannot be read does not fail init; the window then
    // has no table.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // Ahead of the list.
        ZR_RaiseControls(root, kControlPriority);
        addChild(root);
    }
    // The node serves only to carry the row size drawn in the layout. Without it m_cellSize keeps
    // its default of zero by zero.
    if (cellSize)
        m_cellSize = cellSize->getContentSize();
    // Needed before onResetWnd, which falls back on the first template's id when there is no
    // state.
    m_pTitleTempletes = ItemManager::getInstance()->getTitleRewardTempleteArray();
    onResetWnd();
    if (m_pContainer)
    {
        m_pTable = zr_window::makeTable(this, this, m_pContainer->getContentSize(), m_pContainer);
        if (m_pTable)
        {
            // Reloading asks this object for count, size and cells at once, so the templates and
            // m_cellSize must be ready by now.
            m_pTable->reloadData();
        }
    }
    return true;
}

void ZR_LayerTitleReward::onResetWnd()
{
    // Both members are taken from the same record, or both from the fallback, so the id and the
    // flag belong together.
    DailyRewardValue* state = zr_daily::findState(kDailyRewardTitle);
    m_Value = state ? state->getValue() : zr_daily::firstID(m_pTitleTempletes);
    m_IsGet = state ? state->getIsGet() : (unsigned char)zr_daily::kNoRecord;
}

CCSize ZR_LayerTitleReward::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerTitleReward::numberOfCellsInTableView(CCTableView*)
{
    // A missing template list counts as zero rows, and the table then asks for no cells.
    return m_pTitleTempletes ? m_pTitleTempletes->count() : 0;
}

CCTableViewCell* ZR_LayerTitleReward::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // A new cell is made for each request instead of reusing an idle one, so no old row content
    // has to be cleared. The cell is returned even when its template or row is missing, because
    // the table uses it without a null check.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    RewardTemplete* templete = zr_daily::templeteAt(m_pTitleTempletes, (int)idx);
    if (ZR_LayerTitleRewardUnit* row = templete ? ZR_LayerTitleRewardUnit::create(templete) : nullptr)
    {
        // Centres the row in its cell: a cell of 600 by 120 puts it at 300, 60.
        row->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerTitleReward::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerTitleReward::onCommitClicked(CCObject*)
{
    ItemManager::getInstance()->cs_daily_draw(kDailyRewardTitle);
    // Lets onServerMsgRecv tell the answer to this click from a draw reply that something else
    // asked for.
    m_bClaimSent = true;
}

void ZR_LayerTitleReward::onDetailClicked(CCObject*, CCControlEvent)
{
    // Created before anything is given up, so a failure leaves this window in place.
    ZR_LayerDailyReward* daily = ZR_LayerDailyReward::create();
    if (!daily)
        return;
    // Replacing the layer may drop the last reference while this handler is still running; the
    // retain and autorelease pair keeps the window alive until the pool is drained.
    retain();
    autorelease();
    replaceLayer(daily, false);
}

void ZR_LayerTitleReward::onServerMsgRecv(CCNode*, void* data)
{
    unsigned char result = 0;
    if (!zr_daily::drawResult(data, &result))
        return;
    // Taken and cleared before the result is looked at, so a refused claim does not leave the mark
    // standing for a later reply.
    const bool own = m_bClaimSent;
    m_bClaimSent = false;
    if (result != 1)
        return;
    // The state as it stood before this reply: the reward the claim took.
    const unsigned char isGet = m_IsGet;
    // If m_Value is 3 when the reply comes, the pop-up shows template 3 even when the refresh
    // moves m_Value on to another id.
    const unsigned char value = m_Value;
    dirty();
    // A reply to somebody else's claim still marks the window dirty above, but ends here without a
    // pop-up.
    if (!own || isGet != zr_daily::kClaimable)
        return;
    RewardTemplete* claimed = zr_daily::templeteByID(m_pTitleTempletes, value);
    ZR_LayerRewardMore* popup = claimed ? ZR_LayerRewardMore::create(claimed->getValueArray()) : nullptr;
    if (popup)
        pushLayer(popup, true);
}

bool ZR_LayerTitleReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The chain stops at the first name that matches; a name that is neither of the two gives
    // false, which tells the reader it was not taken.
    return zr_window::bind(pMemberVariableName, "m_pContainer", pNode, m_pContainer) ||
           zr_window::bind(pMemberVariableName, "cellSize", pNode, cellSize);
}

SEL_MenuHandler ZR_LayerTitleReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns from this function when target and name match, so reaching the end means
    // the name is unknown.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerTitleReward::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerTitleReward::onCommitClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerTitleReward::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClicked", ZR_LayerTitleReward::onDetailClicked);
    return nullptr;
}

// ---------------------------------------------------------------- one title

ZR_LayerTitleRewardUnit::ZR_LayerTitleRewardUnit()
    : m_pTemplete(nullptr)
    , level(nullptr)
    , rank(nullptr)
    , name(nullptr)
{
    // Cleared so that a slot the layout does not bind stays null and can be released without harm.
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
    }
}

ZR_LayerTitleRewardUnit::~ZR_LayerTitleRewardUnit()
{
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
    }
    CC_SAFE_RELEASE(level);
    CC_SAFE_RELEASE(rank);
    CC_SAFE_RELEASE(name);
}

ZR_LayerTitleRewardUnit* ZR_LayerTitleRewardUnit::create(RewardTemplete* templete)
{
    ZR_LayerTitleRewardUnit* row = new ZR_LayerTitleRewardUnit();
    if (row->init(templete))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerTitleRewardUnit::init(RewardTemplete* templete)
{
    if (!CCLayer::init())
        return false;
    // Kept without a reference, so the template has to outlive the row, and set before onResetWnd
    // reads it.
    m_pTemplete = templete;
    if (CCNode* root = zr_window::readLayout(kRowLayout, this))
        addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerTitleRewardUnit::onResetWnd()
{
    zr_daily::fillSlots(m_pTemplete ? m_pTemplete->getValueArray() : nullptr, kSlots, m_pIcons, m_pDescs);
    // The reward template's id is also the title's id; that shared number is what joins the two
    // tables.
    ZR_TitleTemplete* title =
        m_pTemplete ? ZR_TitleManager::getInstance()->getTitleByID(m_pTemplete->getID()) : nullptr;
    // A title the table does not know shows its reward only.
    if (name)
        name->setString(title ? title->getTitleName() : "");
    // A needed rank of 100 reads "争霸排位:100以前". The formatted string is a temporary that lasts to
    // the end of the statement, so its pointer must not be kept.
    if (rank)
        rank->setString(title ? ZR_Format::fill("争霸排位:%d以前", {title->getRankNeed()}).c_str() : "");
    if (level)
        level->setString(title ? ZR_Format::fill("主公等级:%d", {title->getLeveLNeed()}).c_str() : "");
}

bool ZR_LayerTitleRewardUnit::onAssignCCBMemberVariable(CCObject*, const char* pMemberVariableName, CCNode* pNode)
{
    // The index of the matching name is the index of the slot, so icon2 lands in m_pIcons[1] and
    // desc2 in m_pDescs[1].
    for (int k = 0; k < kSlots; ++k)
    {
        if (zr_window::bind(pMemberVariableName, kIconNames[k], pNode, m_pIcons[k]) ||
            zr_window::bind(pMemberVariableName, kDescNames[k], pNode, m_pDescs[k]))
            return true;
    }
    return zr_window::bind(pMemberVariableName, "level", pNode, level) ||
           zr_window::bind(pMemberVariableName, "rank", pNode, rank) ||
           zr_window::bind(pMemberVariableName, "name", pNode, name);
}
