/*
 * Fills a scrolling table with the ranking held by ZR_LimitTimeGodData. init() measures a row from
 * one layout, builds the window from another and puts the table into the bound m_pScroll; the
 * table then calls back for size, count and cells. Rows are read from the singleton at the moment
 * they're asked for, so a ranking that arrives later needs a reloadData() on the table.
 */
#include "ZR_LayerLimitTimeGodReward.h"
#include "CCDirector.h"

#include "CCDirector.h"

#include <cstring>

#include "Game/Startup/DeviceHelper.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/TimedEvents/ZR_NodeLimitTimeGodReward.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/TimedEvents/ZR_TimedModal.h"
#include "CCDirector.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerLimitTimeGodReward::ZR_LayerLimitTimeGodReward() : m_pNodeSize(nullptr), m_pScroll(nullptr), m_pTable(nullptr)
{
}

ZR_LayerLimitTimeGodReward::~ZR_LayerLimitTimeGodReward()
{
    // These two members own a reference each; m_pTable doesn't, as its parent m_pScroll keeps it
    // alive.
    CC_SAFE_RELEASE(m_pNodeSize);
    CC_SAFE_RELEASE(m_pScroll);
}

ZR_LayerLimitTimeGodReward* ZR_LayerLimitTimeGodReward::create()
{
    ZR_LayerLimitTimeGodReward* window = new ZR_LayerLimitTimeGodReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerLimitTimeGodReward::init()
{
    if (!CCLayer::init())
        return false;
    // The row layout is read only for its size.
    zr_window::readLayout("ccbfiles/obj_kingstore_order04.ccbi", this);
    // Has to be known before the table is created, because the table asks cellSizeForTable() for
    // it. Without the node the size stays zero.
    if (m_pNodeSize)
        m_cellSize = m_pNodeSize->getContentSize();
    CCNode* root = zr_window::readLayout("ccbfiles/gui_limit_reward.ccbi", this);
    zr_timed::raiseControls(root);
    if (root)
        addChild(root);
    // Without its scroll node the window still opens, only without a list.
    if (!m_pScroll)
        return true;
    // A window taller than the design grows the list by the extra height.
    if (CCDirector::sharedDirector()->getWinSize().height > 480.0f)
        DeviceHelper::convertScollerViewSuitable(m_pScroll);

    // Created after the height change above, so that the view size includes the extra height.
    m_pTable = CCTableView::create(this, m_pScroll->getContentSize());
    if (!m_pTable)
        return true;
    m_pTable->setDirection(kCCScrollViewDirectionVertical);
    m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_pTable->setDelegate(this);
    zr_timed::raiseList(m_pTable);
    m_pScroll->addChild(m_pTable);
    m_pTable->reloadData();
    return true;
}

CCSize ZR_LayerLimitTimeGodReward::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerLimitTimeGodReward::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)ZR_LimitTimeGodData::getInstance()->GetRankerArray().size();
}

CCTableViewCell* ZR_LayerLimitTimeGodReward::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
    {
        // A recycled cell still carries the row of its former index; left in, the new row would be
        // drawn over it.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    const std::vector<p_pray_ranker>& rankers = ZR_LimitTimeGodData::getInstance()->GetRankerArray();
    if (idx < rankers.size())
        if (ZR_NodeLimitTimeGodReward* row = ZR_NodeLimitTimeGodReward::create(rankers[idx]))
        {
            // Places the row at the middle of the cell: a cell of 600 by 100 puts it at (300, 50).
            row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(row);
        }
    // An index past the ranking, or a row that can't be created, gives an empty cell instead of
    // null.
    return cell;
}

void ZR_LayerLimitTimeGodReward::onCloseClick(CCObject*)
{
    removeFromParentAndCleanup(true);
}

bool ZR_LayerLimitTimeGodReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pNodeSize", pNode, m_pNodeSize) || bind(name, "m_pScroll", pNode, m_pScroll) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerLimitTimeGodReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget == this && name && strcmp(name, "onCloseClick") == 0)
        return menu_selector(ZR_LayerLimitTimeGodReward::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerLimitTimeGodReward::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
