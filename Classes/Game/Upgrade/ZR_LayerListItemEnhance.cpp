/*
 * Lists the owned items that share one item's template ID, leaving that item out, in a scrolling
 * table. init() stores the UID, loads the layouts so that the cell size and the list node are
 * assigned, and creates the table. onResetWnd() then fills m_pOffered from the item manager and
 * reloads, so each reset picks up changes in the bag. The table callbacks read nothing but
 * m_pOffered and m_cellSize.
 */
#include "ZR_LayerListItemEnhance.h"

#include <cstring>

#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Startup/DeviceHelper.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_main_itemlist.ccbi";

}  // namespace

ZR_LayerListItemEnhance::ZR_LayerListItemEnhance()
    : m_itemID(0)
    , m_pOffered(new CCArray())
    , m_cellSize(CCSizeZero)
    , SubItemPositionSign(nullptr)
    , m_pTableView(nullptr)
{
    m_pOffered->init();
}

ZR_LayerListItemEnhance::~ZR_LayerListItemEnhance()
{
    // Must precede the rest: the table refers to this window as data source and delegate, and its
    // nodes are torn down only later, by the base destructors.
    zr_itemlist::detachTable(m_pTableView);
    CC_SAFE_RELEASE(SubItemPositionSign);
    m_pOffered->release();
}

ZR_LayerListItemEnhance* ZR_LayerListItemEnhance::create(unsigned long long itemID)
{
    ZR_LayerListItemEnhance* window = new ZR_LayerListItemEnhance();
    if (window->init(itemID))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListItemEnhance::init(unsigned long long itemID)
{
    if (!CCLayer::init())
        return false;
    setItemUID(itemID);
    // Loaded for the cellSize assignment alone; the returned tree is not added to the window. It
    // comes before the table exists, so the table never sees a zero size from a missing order.
    zr_itemlist::readLayout(kCellLayout, this);
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    if (SubItemPositionSign)
    {
        DeviceHelper::convertScollerViewSuitable(SubItemPositionSign);
        m_pTableView = zr_itemlist::makeTable(this, this, SubItemPositionSign->getContentSize(), SubItemPositionSign);
        if (m_pTableView)
        {
            m_pTableView->setPosition(CCPointZero);
            // m_pOffered is still empty here, so this lays out no rows; they appear with the
            // reload in onResetWnd() below.
            m_pTableView->reloadData();
        }
    }
    onResetWnd();
    return true;
}

bool ZR_LayerListItemEnhance::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // The base class gets the first chance at a name; the window's own names are tried only when
    // it declines.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "cellSize") == 0)
    {
        if (pNode)
            m_cellSize = pNode->getContentSize();
        return true;
    }
    if (std::strcmp(name, "SubItemPositionSign") == 0)
    {
        if (pNode != SubItemPositionSign)
        {
            // The window keeps its own reference to the node. The new node is retained before the
            // old one is released, and assigning the same node again changes nothing.
            CC_SAFE_RETAIN(pNode);
            CC_SAFE_RELEASE(SubItemPositionSign);
            SubItemPositionSign = pNode;
        }
        return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerListItemEnhance::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListItemEnhance::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                            const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerListItemEnhance::onBackClicked);
    return nullptr;
}

void ZR_LayerListItemEnhance::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    // Emptied first, or a second reset would list the same items twice.
    m_pOffered->removeAllObjects();
    ItemManager* manager = ItemManager::getInstance();
    ItemData* item = manager->getItemDataByUID(m_itemID);
    // The item gone from the bag: nothing to offer.
    CCArray* owned = item ? manager->getItemDataArray() : nullptr;
    for (unsigned int i = 0; owned && i < owned->count(); ++i)
    {
        ItemData* candidate = dynamic_cast<ItemData*>(owned->objectAtIndex(i));
        // Same template, different owned item. For UID 7 of template 1001, a bag of 7 (1001), 8
        // (1001) and 9 (2002) offers just 8. The loop runs only when item was found, so item is
        // not null here.
        if (candidate && candidate->getItemID() == item->getItemID() && candidate->getItemUID() != m_itemID)
            m_pOffered->addObject(candidate);
    }
    if (m_pTableView)
        m_pTableView->reloadData();
}

void ZR_LayerListItemEnhance::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListItemEnhance::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListItemEnhance::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListItemEnhance::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerListItemEnhance::numberOfCellsInTableView(CCTableView*)
{
    return m_pOffered->count();
}

CCTableViewCell* ZR_LayerListItemEnhance::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    // A bad index leaves item null, and the table receives an empty cell instead of a null
    // pointer.
    ItemData* item = idx < m_pOffered->count() ? dynamic_cast<ItemData*>(m_pOffered->objectAtIndex(idx)) : nullptr;
    if (item)
        if (ZR_NodeItemUnit* unit = ZR_NodeItemUnit::create(kItemUnitChoose, item))
        {
            unit->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(unit);
        }
    return cell;
}

void ZR_LayerListItemEnhance::onBackClicked(CCObject*, unsigned int)
{
    popLayer(true);
}
