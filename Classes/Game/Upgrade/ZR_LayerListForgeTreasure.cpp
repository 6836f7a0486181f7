/*
 * Shows a scrolling list window of the owned treasures that ZR_LayerTreasureForge::canConsume
 * accepts for one treasure. init() filters them once into m_pCandidates, then loads two ccbi
 * layouts with the window as owner, which fills m_cellSize and m_pListSize through
 * onAssignCCBMemberVariable, and last creates the table. The table calls back for row count, size
 * and cells, and gets its rows from that snapshot.
 */
#include "ZR_LayerListForgeTreasure.h"
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include <cstring>

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "ZR_LayerTreasureForge.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_enhance_itemlist.ccbi";

}  // namespace

ZR_LayerListForgeTreasure::ZR_LayerListForgeTreasure()
    : m_itemID(0)
    , m_soldID(0)
    , m_pCandidates(nullptr)
    , m_cellSize(CCSizeZero)
    , m_pListSize(nullptr)
    , m_pTableView(nullptr)
{
}

ZR_LayerListForgeTreasure::~ZR_LayerListForgeTreasure()
{
    // The table holds plain pointers to this window as data source and delegate, and the node tree
    // is torn down later, in the base destructors. Detaching comes first so that the table cannot
    // call into a window already half destroyed.
    zr_itemlist::detachTable(m_pTableView);
    CC_SAFE_RELEASE(m_pCandidates);
    CC_SAFE_RELEASE(m_pListSize);
}

ZR_LayerListForgeTreasure* ZR_LayerListForgeTreasure::create(unsigned long long itemUID, unsigned long long soldId)
{
    ZR_LayerListForgeTreasure* window = new ZR_LayerListForgeTreasure();
    if (window->init(itemUID, soldId))
    {
        window->autorelease();
        return window;
    }
    // The window still has its single reference from new and was not autoreleased, so it is
    // deleted directly. The destructor copes with members that init() never set.
    delete window;
    return nullptr;
}

bool ZR_LayerListForgeTreasure::init(unsigned long long itemUID, unsigned long long soldId)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemUID;
    m_soldID = soldId;
    m_pCandidates = new CCArray();
    CCArray* owned = ItemManager::getInstance()->getTreasureArray();
    // Walks backwards, so the last treasure owned becomes row 0: with 3 owned, i runs 2, 1, 0. A
    // null list starts at -1 and adds nothing.
    for (int i = owned ? (int)owned->count() - 1 : -1; i >= 0; --i)
    {
        ItemData* item = dynamic_cast<ItemData*>(owned->objectAtIndex((unsigned int)i));
        if (item && ZR_LayerTreasureForge::canConsume(itemUID, item->getItemUID()))
            m_pCandidates->addObject(item);
    }
    // The returned tree is dropped. This load serves to assign cellSize, which has to be known
    // before the table asks for its cell size.
    zr_itemlist::readLayout(kCellLayout, this);
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    if (m_pListSize)
    {
        // The content size is read after this call, so a change it makes to the node carries over
        // to the table.
        DeviceHelper::convertScollerViewSuitable(m_pListSize);
        m_pTableView = zr_itemlist::makeTable(this, this, m_pListSize->getContentSize(), m_pListSize);
    }
    onResetWnd();
    return true;
}

bool ZR_LayerListForgeTreasure::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "cellSize") == 0)
    {
        // The size is copied instead of keeping the node, because the cell layout's tree is not
        // kept by init().
        if (pNode)
            m_cellSize = pNode->getContentSize();
        return true;
    }
    if (zr_window::bind(name, "m_pListSize", pNode, m_pListSize))
        return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerListForgeTreasure::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListForgeTreasure::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                              const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onListCloseClick", ZR_LayerListForgeTreasure::onListCloseClick);
    return nullptr;
}

void ZR_LayerListForgeTreasure::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pTableView)
        m_pTableView->reloadData();
}

void ZR_LayerListForgeTreasure::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListForgeTreasure::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListForgeTreasure::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListForgeTreasure::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerListForgeTreasure::numberOfCellsInTableView(CCTableView*)
{
    return m_pCandidates ? m_pCandidates->count() : 0;
}

CCTableViewCell* ZR_LayerListForgeTreasure::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // Each request gets a new cell; none is reused. An index past the end yields an empty cell,
    // not null.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    ItemData* item = m_pCandidates && idx < m_pCandidates->count()
                         ? dynamic_cast<ItemData*>(m_pCandidates->objectAtIndex(idx))
                         : nullptr;
    if (item)
        if (ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(kItemUnitForgeUse, item))
        {
            // Centres the row: a 600 by 120 cell puts it at (300, 60).
            row->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(row);
        }
    return cell;
}

void ZR_LayerListForgeTreasure::pop()
{
    popLayer(true);
}

void ZR_LayerListForgeTreasure::onListCloseClick(CCObject*, unsigned int)
{
    popLayer(true);
}
