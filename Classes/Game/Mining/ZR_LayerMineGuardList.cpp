/*
 * Builds a scrolling list of guard rows from two layouts and feeds it with the records the derived
 * class supplies. init() reads the layouts, whose assignment callback stores the cell size and the
 * node that will hold the table, and only then makes the table. From there the table pulls its
 * rows through the data source methods, which go to records() and recordAt() at each request, with
 * no copy kept here.
 */
#include "ZR_LayerMineGuardList.h"

#include <cstring>

#include "Game/Mining/ZR_NodeMineFriendInvite.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int kRowTag = 10001;

}  // namespace

ZR_LayerMineGuardList::ZR_LayerMineGuardList(int mode)
    : m_cellSize(CCSizeZero), m_pTableView(nullptr), m_pPositionSign(nullptr), m_mode(mode)
{
}

ZR_LayerMineGuardList::~ZR_LayerMineGuardList()
{
    // CCTableView holds its data source and delegate as plain pointers, so the table is detached
    // while this layer still exists.
    zr_window::detachTable(m_pTableView);
    CC_SAFE_RELEASE(m_pPositionSign);
}

bool ZR_LayerMineGuardList::init()
{
    if (!CCLayer::init())
        return false;
    // Read for the members it assigns; the returned node is dropped. It comes before the table is
    // made, because cellSizeForTable() and the row positions use m_cellSize.
    zr_window::readLayout("ccbfiles/obj_mining_unit.ccbi", this);
    CCNode* root = zr_window::readLayout("ccbfiles/gui_mining_friend.ccbi", this);
    if (!root)
        return false;
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    if (m_pPositionSign)
    {
        // Must run before getContentSize() below, so that the table is made with the converted
        // size.
        DeviceHelper::convertScollerViewSuitable(m_pPositionSign);
        m_pTableView = zr_window::makeTable(this, this, m_pPositionSign->getContentSize(), m_pPositionSign);
        if (m_pTableView)
        {
            m_pTableView->setSwaller(false);
            m_pTableView->setTouchEnabled(true);
            // The rows' buttons go ahead of the list.
            m_pTableView->setTouchPriority(kCCMenuHandlerPriority - 1);
        }
    }
    return true;
}

bool ZR_LayerMineGuardList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    if (strcmp(name, "cellSize") == 0)
    {
        if (pNode)
            m_cellSize = pNode->getContentSize();
        return true;
    }
    return zr_window::bind(name, "PositionSign", pNode, m_pPositionSign);
}

SEL_MenuHandler ZR_LayerMineGuardList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClose", ZR_LayerMineGuardList::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMineGuardList::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

unsigned int ZR_LayerMineGuardList::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)records().size();
}

CCTableViewCell* ZR_LayerMineGuardList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    const ZR_MineFriendData* record = recordAt((int)idx);
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell)
    {
        // A recycled cell already carries a row under kRowTag, with the callback and touch
        // priority set when it was built, so only its data is renewed.
        ZR_NodeMineFriendInvite* row = dynamic_cast<ZR_NodeMineFriendInvite*>(cell->getChildByTag(kRowTag));
        if (row && record)
            row->refreshData(record);
        return cell;
    }
    cell = new CCTableViewCell();
    cell->autorelease();
    if (ZR_NodeMineFriendInvite* row = ZR_NodeMineFriendInvite::create(m_mode))
    {
        ZR_RaiseControls(row, kCCMenuHandlerPriority - 2);
        row->SetCallBack(this, rowCallback());
        if (record)
            row->refreshData(record);
        row->setTag(kRowTag);
        row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerMineGuardList::onCloseClick(CCObject*)
{
    popLayer(true);
}
