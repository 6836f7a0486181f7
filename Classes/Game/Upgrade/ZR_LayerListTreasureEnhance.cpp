/*
 * Serves as a treasure list in two modes, chosen by whether init() was given a food list. With
 * one, the rows are a filtered snapshot in m_pCandidates, and changeSelect() adds treasures to or
 * removes them from the caller's array in place. Without one, the rows are the item manager's
 * treasures read live, and changeItem() passes the chosen UID to the logic parent before closing.
 * The table callbacks branch on m_pFoodList, so it must be set before the table is built.
 */
#include "ZR_LayerListTreasureEnhance.h"
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include <cstring>

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_BindMember.h"
#include "ZR_LayerTreasureEnhance.h"
#include "actions/CCActionInstant.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_enhance_itemlist.ccbi";

ItemData* itemAt(CCArray* list, unsigned int i)
{
    return list && i < list->count() ? dynamic_cast<ItemData*>(list->objectAtIndex(i)) : nullptr;
}

// Matches by UID, not by pointer, and returns -1 when the list is null or has no such treasure.
int indexOf(CCArray* list, unsigned long long uid)
{
    for (unsigned int i = 0; list && i < list->count(); ++i)
        if (ItemData* item = itemAt(list, i))
            if (item->getItemUID() == uid)
                return (int)i;
    return -1;
}

}  // namespace

ZR_LayerListTreasureEnhance::ZR_LayerListTreasureEnhance()
    : m_itemID(0)
    , m_pFoodList(nullptr)
    , m_pCandidates(nullptr)
    , m_cellSize(CCSizeZero)
    , m_pListSize(nullptr)
    , m_pTableView(nullptr)
{
}

ZR_LayerListTreasureEnhance::~ZR_LayerListTreasureEnhance()
{
    // Cuts the table's pointers back to this window before its members go. m_pFoodList is not
    // released below because the window never retained it.
    zr_itemlist::detachTable(m_pTableView);
    CC_SAFE_RELEASE(m_pCandidates);
    CC_SAFE_RELEASE(m_pListSize);
}

ZR_LayerListTreasureEnhance* ZR_LayerListTreasureEnhance::create(unsigned long long itemUID, CCArray* foodList)
{
    ZR_LayerListTreasureEnhance* window = new ZR_LayerListTreasureEnhance();
    if (window->init(itemUID, foodList))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListTreasureEnhance::init(unsigned long long itemUID, CCArray* foodList)
{
    if (!CCLayer::init())
        return false;
    m_itemID = itemUID;
    // Borrowed from the caller and edited directly, so the array has to outlive this window.
    m_pFoodList = foodList;
    if (m_pFoodList)
    {
        ItemManager* manager = ItemManager::getInstance();
        m_pCandidates = new CCArray();
        CCArray* owned = manager->getTreasureArray();
        // Goes from last to first, so the newest entry in the array's order becomes row 0. A null
        // array starts at -1 and skips the loop.
        for (int i = owned ? (int)owned->count() - 1 : -1; i >= 0; --i)
        {
            ItemData* item = itemAt(owned, (unsigned int)i);
            // Leaves out treasures with a nonzero ger ID and the treasure being enhanced itself.
            if (!item || item->getItemGerID() != 0 || item->getItemUID() == itemUID)
                continue;
            ItemTemplete* templete = manager->getItemTempleteByID(item->getItemID());
            // Four stars pass, five do not; a treasure whose template is not found is left out as
            // well.
            if (templete && templete->getItemStar() < 5)
                m_pCandidates->addObject(item);
        }
    }
    // Only the cellSize assignment made during this load is used; the tree it returns is
    // discarded.
    zr_itemlist::readLayout(kCellLayout, this);
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    if (m_pListSize)
    {
        // Done before the content size is read, so the table is sized from the adjusted node.
        DeviceHelper::convertScollerViewSuitable(m_pListSize);
        m_pTableView = zr_itemlist::makeTable(this, this, m_pListSize->getContentSize(), m_pListSize);
    }
    onResetWnd();
    return true;
}

bool ZR_LayerListTreasureEnhance::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (std::strcmp(name, "cellSize") == 0)
    {
        // A null node keeps the previous size, yet the name still counts as handled.
        if (pNode)
            m_cellSize = pNode->getContentSize();
        return true;
    }
    if (zr_window::bind(name, "m_pListSize", pNode, m_pListSize))
        return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerListTreasureEnhance::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListTreasureEnhance::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                                const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onListCloseClick", ZR_LayerListTreasureEnhance::onListCloseClick);
    return nullptr;
}

void ZR_LayerListTreasureEnhance::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pTableView)
        m_pTableView->reloadData();
}

void ZR_LayerListTreasureEnhance::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListTreasureEnhance::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListTreasureEnhance::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListTreasureEnhance::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

// Must pick the same array as numberOfCellsInTableView(), or row indexes and the row count would
// disagree.
ItemData* ZR_LayerListTreasureEnhance::rowItem(unsigned int idx)
{
    return itemAt(m_pFoodList ? m_pCandidates : ItemManager::getInstance()->getTreasureArray(), idx);
}

unsigned int ZR_LayerListTreasureEnhance::numberOfCellsInTableView(CCTableView*)
{
    CCArray* rows = m_pFoodList ? m_pCandidates : ItemManager::getInstance()->getTreasureArray();
    return rows ? rows->count() : 0;
}

CCTableViewCell* ZR_LayerListTreasureEnhance::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    ItemData* item = rowItem(idx);
    if (!item)
        return cell;
    // The row's mode follows the list's: choosing food, or plain treasure rows when there is no
    // food list.
    if (ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(m_pFoodList ? kItemUnitTreChoose : kItemUnitTreasure, item))
    {
        row->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
        // Cells are built anew on each request, so a row scrolled out and back has to recover its
        // selected state from the food list.
        if (m_pFoodList && indexOf(m_pFoodList, item->getItemUID()) >= 0)
            row->onInitSelect(true);
        cell->addChild(row);
    }
    return cell;
}

// Toggles a treasure and returns whether it is in the food list afterwards: true when just added,
// false when removed or when the list is full. Null input or a missing food list also gives false
// and changes nothing.
bool ZR_LayerListTreasureEnhance::changeSelect(ItemData* treasure)
{
    if (!treasure || !m_pFoodList)
        return false;
    int at = indexOf(m_pFoodList, treasure->getItemUID());
    // Removal is tested before the limit, so a full list can still be reduced.
    if (at >= 0)
    {
        m_pFoodList->removeObjectAtIndex((unsigned int)at);
        return false;
    }
    if (m_pFoodList->count() >= (unsigned int)ZR_LayerTreasureEnhance::kMaxFood)
    {
        // The text states the limit as 4 on its own, so it has to be kept in step with kMaxFood.
        ZR_Message::sharedZR_Message()->showMessage("只能选择4个宝物");
        return false;
    }
    m_pFoodList->addObject(treasure);
    return true;
}

// If the logic parent is not a ZR_LayerTreasureEnhance, nothing is switched and the list still
// closes.
void ZR_LayerListTreasureEnhance::changeItem(unsigned long long itemUID)
{
    if (ZR_LayerTreasureEnhance* screen = dynamic_cast<ZR_LayerTreasureEnhance*>(getLogicParent()))
        screen->resetItemUID(itemUID);
    // As an action, the pop runs on a later action update and not inside this call, unlike the
    // direct pop in onListCloseClick().
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_LayerListTreasureEnhance::pop)));
}

void ZR_LayerListTreasureEnhance::onListCloseClick(CCObject*, unsigned int)
{
    pop();
}

void ZR_LayerListTreasureEnhance::pop()
{
    popLayer(true);
}
