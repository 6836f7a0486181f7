/*
 * Shows the treasure list with two tabs, and a button that leads to the treasure-robbing screen.
 * The table draws its rows straight from ItemManager's treasure array, so onResetWnd only has to
 * reload it and refresh the count. The tabs don't load anything: onTreasureClicked and
 * onPieceClicked switch the visibility of the table and nodePiece and the look of the two buttons.
 * The third button checks the role's level before it asks the main scene to change layers.
 */
#include "ZR_LayerListTreasure.h"

#include <cstdio>
#include <cstring>

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_main_itemlist2.ccbi";
// Used for both the row count and the number shown, so the two agree; a null list counts as 0.
unsigned int treasureCount()
{
    CCArray* list = ItemManager::getInstance()->getTreasureArray();
    return list ? list->count() : 0;
}

}  // namespace

ZR_LayerListTreasure::ZR_LayerListTreasure()
    : m_SubType(0)
    , SubItemPositionSign(nullptr)
    , ItemCount(nullptr)
    , btTreasure(nullptr)
    , btPiece(nullptr)
    , nodePiece(nullptr)
    , m_pTableView(nullptr)
    , m_cellSize(CCSizeZero)
{
}

ZR_LayerListTreasure::~ZR_LayerListTreasure()
{
    // The table uses this object as data source and delegate, so it is detached before the nodes
    // are released. The releases match the retains made by the assigner macros.
    zr_itemlist::detachTable(m_pTableView);
    CC_SAFE_RELEASE(SubItemPositionSign);
    CC_SAFE_RELEASE(ItemCount);
    CC_SAFE_RELEASE(btTreasure);
    CC_SAFE_RELEASE(btPiece);
    CC_SAFE_RELEASE(nodePiece);
}

ZR_LayerListTreasure* ZR_LayerListTreasure::create(int subType)
{
    ZR_LayerListTreasure* window = new ZR_LayerListTreasure();
    if (window->init(subType))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListTreasure::init(int subType)
{
    if (!CCLayer::init())
        return false;
    // Must be set before the table is loaded, because tableCellAtIndex passes it to each unit.
    setSubType(subType);
    zr_itemlist::readLayout(kCellLayout, this);
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    // The area is adjusted before its content size is taken for the table. Both calls need the
    // layout to have been read, since that is what assigns SubItemPositionSign.
    DeviceHelper::convertScollerViewSuitable(SubItemPositionSign);
    if (SubItemPositionSign)
        m_pTableView =
            zr_itemlist::makeTable(this, this, SubItemPositionSign->getContentSize(), SubItemPositionSign);
    if (btTreasure)
        btTreasure->setIsScale(false);
    if (btPiece)
        btPiece->setIsScale(false);
    // This is the first load of the table; making it above did not reload it.
    onResetWnd();
    // Opens on the treasure tab through the same code as a click. The handler ignores its
    // argument, so null is fine.
    onTreasureClicked(nullptr);
    return true;
}

bool ZR_LayerListTreasure::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                     CCNode* pNode)
{
    // Names the base class accepts end here. The rest are matched below, and an unknown name
    // returns false.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    if (std::strcmp(pMemberVariableName, "cellSize") == 0)
    {
        // Only the size is kept, not the node, so there is nothing to release for it.
        if (pNode)
            m_cellSize = pNode->getContentSize();
        return true;
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "SubItemPositionSign", CCNode*, SubItemPositionSign);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemCount", CCLabelFX*, ItemCount);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "btTreasure", CCMenuItemImage*, btTreasure);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "btPiece", CCMenuItemImage*, btPiece);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "nodePiece", CCNode*, nodePiece);
    return false;
}

SEL_MenuHandler ZR_LayerListTreasure::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTreasureClicked", ZR_LayerListTreasure::onTreasureClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPieceClicked", ZR_LayerListTreasure::onPieceClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onPVPTreasureClicked", ZR_LayerListTreasure::onPVPTreasureClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListTreasure::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerListTreasure::onResetWnd()
{
    // The rows are asked for again from the live array, so the window has no list of its own to
    // update.
    if (m_pTableView)
        m_pTableView->reloadData();
    refreshCount();
}

void ZR_LayerListTreasure::refreshCount()
{
    if (!ItemCount)
        return;
    char text[16];
    snprintf(text, sizeof(text), "%d", (int)treasureCount());
    ItemCount->setString(text);
}

void ZR_LayerListTreasure::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListTreasure::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListTreasure::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListTreasure::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerListTreasure::numberOfCellsInTableView(CCTableView*)
{
    return treasureCount();
}

CCTableViewCell* ZR_LayerListTreasure::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // Builds a new cell for each request instead of taking a recycled one, so no content from
    // another row has to be cleared. It is autoreleased, and the table retains it when it adds it.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    CCArray* list = ItemManager::getInstance()->getTreasureArray();
    ItemData* item = list && idx < list->count() ? dynamic_cast<ItemData*>(list->objectAtIndex(idx)) : nullptr;
    // An index past the end or an object of another type leaves the cell empty; the table still
    // gets a valid cell.
    if (item)
    {
        if (ZR_NodeItemUnit* unit = ZR_NodeItemUnit::create(m_SubType, item->getItemUID()))
        {
            unit->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(unit);
        }
    }
    return cell;
}

void ZR_LayerListTreasure::onTreasureClicked(CCObject*)
{
    if (btPiece)
        btPiece->unselected();
    // CCMenu puts an item back to its normal look before it calls the handler, so selected() has
    // to be set here for the open tab to stay highlighted.
    if (btTreasure)
        btTreasure->selected();
    if (nodePiece)
        nodePiece->setVisible(false);
    if (m_pTableView)
        m_pTableView->setVisible(true);
}

// The mirror image of onTreasureClicked: a change to one belongs in the other too, or both views
// could be visible at once.
void ZR_LayerListTreasure::onPieceClicked(CCObject*)
{
    if (btPiece)
        btPiece->selected();
    if (btTreasure)
        btTreasure->unselected();
    if (nodePiece)
        nodePiece->setVisible(true);
    // The table is hidden, not removed, so it keeps its rows and scroll position for the way back.
    if (m_pTableView)
        m_pTableView->setVisible(false);
}

void ZR_LayerListTreasure::onPVPTreasureClicked(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    unsigned short level = role->getLevel();
    unsigned short limit = role->getRolePlunderLimit();
    // The limit itself is enough: with a limit of 15, level 14 gets the message and level 15 goes
    // on.
    if (level < limit)
    {
        // In UTF-8 the nine Chinese characters and marks take 27 bytes and the number at most 5,
        // so with the final zero 33 of the 64 bytes are used.
        char text[64];
        snprintf(text, sizeof(text), "主公，此功能%d级开放", (int)limit);
        ZR_Message::sharedZR_Message()->showMessage(text);
        return;
    }
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // The main layer is looked up by tag under the running scene. If another scene is running or
    // the child has a different type, hub is null and the click does nothing.
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (hub)
        hub->enterLayer(kMainLayerPVP, kSubLayerTreasureRob, false);
}
