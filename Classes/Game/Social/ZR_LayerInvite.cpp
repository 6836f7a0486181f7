/*
 * Builds a scrolling table with one row per invited player and serves as that table's data source.
 * create runs init, which keeps the player array, loads the layout so that m_pNode gets bound,
 * measures a sample row and then fills the table. The table calls back for row count, cell size
 * and cells, all answered from members set in init.
 */
#include "ZR_LayerInvite.h"

#include "cocoa/CCArray.h"

#include "Game/Social/ZR_LayerInviteHelp.h"
#include "Game/Social/ZR_LayerInviteUnite.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerInvite::ZR_LayerInvite() : m_pPlayers(nullptr), m_nRows(0), m_pTableView(nullptr), m_pNode(nullptr)
{
}

ZR_LayerInvite::~ZR_LayerInvite()
{
    // The table was given this window as data source and delegate, so that link is cut before the
    // references are dropped.
    zr_window::detachTable(m_pTableView);
    CC_SAFE_RELEASE(m_pTableView);
    CC_SAFE_RELEASE(m_pNode);
    if (m_pPlayers)
    {
        // Empties the array for any other holder too, which is why the caller must give it up.
        m_pPlayers->removeAllObjects();
        m_pPlayers->release();
    }
}

ZR_LayerInvite* ZR_LayerInvite::create(CCArray* players)
{
    ZR_LayerInvite* window = new ZR_LayerInvite();
    if (window->init(players))
    {
        window->autorelease();
        return window;
    }
    // The destructor releases the array that init retained, so a failed build leaks nothing.
    delete window;
    return nullptr;
}

bool ZR_LayerInvite::init(CCArray* players)
{
    // The window owns the records from here on, even when it can't be built.
    if (players)
    {
        players->retain();
        m_pPlayers = players;
    }
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_invent_list.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    // Row count and cell size must be set before reloadData below, which asks for both.
    m_nRows = m_pPlayers ? m_pPlayers->count() : 0;
    // The sample row is autoreleased and serves only for measuring; without it the cell size stays
    // zero.
    if (ZR_LayerInviteUnite* sample = ZR_LayerInviteUnite::create())
        m_cellSize = sample->getUnitSize();
    if (m_pNode)
    {
        DeviceHelper::convertScollerViewSuitable(m_pNode);
        m_pTableView = zr_window::makeTable(this, this, m_pNode->getContentSize(), m_pNode, 0);
        if (m_pTableView)
        {
            m_pTableView->retain();
            m_pTableView->reloadData();
        }
    }
    return true;
}

bool ZR_LayerInvite::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    return pTarget == this && zr_window::bind(name, "m_pNode", pNode, m_pNode);
}

SEL_MenuHandler ZR_LayerInvite::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerInvite::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerInvite::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

CCSize ZR_LayerInvite::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerInvite::numberOfCellsInTableView(CCTableView*)
{
    return m_nRows;
}

CCTableViewCell* ZR_LayerInvite::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // A reused cell still carries the row of another index.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // An index past the array's end or an object of another type gives an empty cell, never null.
    inviteData* player = m_pPlayers && idx < m_pPlayers->count()
                             ? dynamic_cast<inviteData*>(m_pPlayers->objectAtIndex(idx))
                             : nullptr;
    if (!player)
        return cell;
    if (ZR_LayerInviteUnite* row = ZR_LayerInviteUnite::create())
    {
        row->setViteData(player);
        // A 600 by 100 cell puts the row at (300, 50).
        row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerInvite::onCloseClicked(CCObject*)
{
    popLayer(false);
}
