/*
 * Builds a scrolling list from the guild reward array that ItemManager holds. init reads the
 * window layout, takes the cell size from the row layout, and then creates the table inside the
 * container, in that order because the table asks for sizes as soon as it reloads. The table calls
 * back for the row count and for each cell, and both answers read the array afresh, so the window
 * keeps no copy of the rows. Two buttons leave the window, one by closing it and one by replacing
 * it.
 */
#include "ZR_LayerGuildDailyReward.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_LayerDailyGuildItem.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Reward/ZR_DailyRewardRows.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The window's controls: ahead of its list (priority 0).
const int kControlPriority = -1;
const char* const kLayout = "ccbfiles/gui_reward_daily04.ccbi";
const char* const kRowLayout = "ccbfiles/obj_reward_familyunit_2.ccbi";

// May return null, which numberOfCellsInTableView reports as zero rows.
CCArray* guildRows()
{
    return ItemManager::getInstance()->getGuildRewardTempleteArray();
}

}  // namespace

ZR_LayerGuildDailyReward::ZR_LayerGuildDailyReward()
    : m_pContainer(nullptr)
    , cellSize(nullptr)
    , m_pTable(nullptr)
{
}

ZR_LayerGuildDailyReward::~ZR_LayerGuildDailyReward()
{
    // The table was given this window as a plain-pointer data source and delegate, so the tie is
    // cut first, while the window and its container still exist.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(cellSize);
}

ZR_LayerGuildDailyReward* ZR_LayerGuildDailyReward::create()
{
    ZR_LayerGuildDailyReward* window = new ZR_LayerGuildDailyReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// Without the window layout or its container node no table is made, yet init still succeeds. The
// row layout is read with this window as owner so that its cellSize node is bound here; cleanup
// then stops any actions and timers on that row, which is never added to the scene.
bool ZR_LayerGuildDailyReward::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // Ahead of the list.
        ZR_RaiseControls(root, kControlPriority);
        addChild(root);
    }
    // The row layout, read once for its cell size only.
    if (CCNode* row = zr_window::readLayout(kRowLayout, this))
        row->cleanup();
    // Must precede the table's creation: reloadData calls cellSizeForTable, which returns this
    // copy.
    if (cellSize)
        m_CellSize = cellSize->getContentSize();
    if (m_pContainer)
    {
        m_pTable = zr_window::makeTable(this, this, m_pContainer->getContentSize(), m_pContainer);
        if (m_pTable)
            m_pTable->reloadData();
    }
    return true;
}

CCSize ZR_LayerGuildDailyReward::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerGuildDailyReward::numberOfCellsInTableView(CCTableView*)
{
    CCArray* rows = guildRows();
    return rows ? rows->count() : 0;
}

// Builds a new cell on every call and reuses none. A row or item that cannot be had gives an empty
// cell, so the table still gets a valid pointer.
CCTableViewCell* ZR_LayerGuildDailyReward::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    RewardTemplete* row = zr_daily::templeteAt(guildRows(), (int)idx);
    if (ZR_LayerDailyGuildItem* item = row ? ZR_LayerDailyGuildItem::create(row) : nullptr)
    {
        item->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
        cell->addChild(item);
    }
    return cell;
}

void ZR_LayerGuildDailyReward::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerGuildDailyReward::onDetailClicked(CCObject*, CCControlEvent)
{
    ZR_LayerDailyReward* daily = ZR_LayerDailyReward::create();
    if (!daily)
        return;
    // The extra reference lasts until the autorelease pool drains, so this window outlives the
    // replacement that drops it while its own handler is still running.
    retain();
    autorelease();
    replaceLayer(daily, false);
}

bool ZR_LayerGuildDailyReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    return zr_window::bind(name, "m_pContainer", pNode, m_pContainer) ||
           zr_window::bind(name, "cellSize", pNode, cellSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerGuildDailyReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro compares the parameters pTarget and pSelectorName by those very names and returns
    // on a match, so they cannot be renamed here.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGuildDailyReward::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildDailyReward::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                             const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClicked", ZR_LayerGuildDailyReward::onDetailClicked);
    return nullptr;
}
