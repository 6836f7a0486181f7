/*
 * Shows a handbook of generals and equipment as a scrolling grid, one of eight sub-pages at a
 * time. m_CurPage is the state the rest depends on: the click handlers change it and call dirty(),
 * and onResetWnd draws the buttons and the grid from it. enterPage builds a new scroll view and
 * reads the cell layout once per entry; each read passes through onAssignCCBMemberVariable, which
 * points the cell members at the newest cell so that enterPage can fill it. A cell's button
 * carries the entry's id as its tag, and onDetailClicked uses that tag to open the detail window.
 */
#include "ZR_LayerShowPic.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "GerTemplete.h"
#include "ZR_DataShowPic.h"
#include "ZR_GerManager.h"
#include "ZR_LayerGerDetail.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_handbook.ccbi";
const char* const kCellLayout = "ccbfiles/obj_handbook_icon.ccbi";
const int kColumns = 5;
const int kButtons = 10;
// Z order of the detail windows on the running scene.
const int kDetailZOrder = 4;

// A linear search by id; a null list counts as nothing collected, because the loop tests the
// pointer before it asks for the count.
bool collected(CCArray* list, unsigned short id)
{
    for (unsigned int i = 0; list && i < list->count(); ++i)
    {
        ZR_PicShow* entry = static_cast<ZR_PicShow*>(list->objectAtIndex(i));
        if (entry->getID() == id)
            return true;
    }
    return false;
}

}  // namespace

ZR_LayerShowPic::ZR_LayerShowPic()
    : m_pContainer(nullptr)
    , cellSize(0, 0)
    , m_pScrollView(nullptr)
    , pageGer(nullptr)
    , pageEquip(nullptr)
    , btGer(nullptr)
    , btEquip(nullptr)
    , btGerWei(nullptr)
    , btGerShu(nullptr)
    , btGerWu(nullptr)
    , btGerQun(nullptr)
    , btEquipWeapon(nullptr)
    , btEquipDefence(nullptr)
    , btEquipHorse(nullptr)
    , btEquipTreasure(nullptr)
    , ItemIcon(nullptr)
    , IconFrame(nullptr)
    , name(nullptr)
    , m_pDetailButton(nullptr)
    , invalid(nullptr)
    , m_CurPage(0)
{
}

// Releases what onAssignCCBMemberVariable retained. The scroll view and the cell members are not
// released here, since the node tree holds them.
ZR_LayerShowPic::~ZR_LayerShowPic()
{
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(pageGer);
    CC_SAFE_RELEASE(pageEquip);
    for (int i = 0; i < kButtons; ++i)
        CC_SAFE_RELEASE(*button(i));
}

ZR_LayerShowPic* ZR_LayerShowPic::create()
{
    ZR_LayerShowPic* window = new ZR_LayerShowPic();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

// Returns the address of the member, so callers can assign through it as well as read it. The
// order is shared with kButtonNames and with updateButtonSelect, which expects the sub-page
// buttons to start at index 2. The index is not checked and has to be 0 to 9.
CCMenuItemImage** ZR_LayerShowPic::button(int index)
{
    CCMenuItemImage** buttons[kButtons] = {&btGer, &btEquip, &btGerWei, &btGerShu, &btGerWu,
                                           &btGerQun, &btEquipWeapon, &btEquipDefence, &btEquipHorse, &btEquipTreasure};
    return buttons[index];
}

bool ZR_LayerShowPic::init()
{
    if (!CCLayer::init())
        return false;
    // Without its layout the window is not built: init fails, and create deletes the object and
    // returns null.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // The layout may leave a button unset, so each one is tested before use.
    for (int i = 0; i < kButtons; ++i)
    {
        if (*button(i))
            (*button(i))->setIsScale(false);
    }
    // Draws the first page at once, with m_CurPage still 0 from the constructor.
    onResetWnd();
    return true;
}

// Redraws everything from m_CurPage, so the page has to be set before this runs.
void ZR_LayerShowPic::onResetWnd()
{
    updateButtonSelect();
    if (m_CurPage < 4)
        enterGer();
    else
        enterEquip();
}

void ZR_LayerShowPic::updateButtonSelect()
{
    // All ten are reset first, so the buttons of the previous page do not stay lit.
    for (int i = 0; i < kButtons; ++i)
    {
        if (*button(i))
            (*button(i))->unselected();
    }
    CCMenuItemImage* pageButton = m_CurPage < 4 ? btGer : btEquip;
    if (pageButton)
        pageButton->selected();
    // Sub-page buttons follow the two page buttons, hence the offset of 2. Sub-page 5 lights
    // btEquip and button 7, btEquipDefence.
    if (m_CurPage >= 0 && m_CurPage < 8 && *button(2 + m_CurPage))
        (*button(2 + m_CurPage))->selected();
}

void ZR_LayerShowPic::enterGer()
{
    enterPage(true);
}

void ZR_LayerShowPic::enterEquip()
{
    enterPage(false);
}

// The flag has to agree with m_CurPage: the page picks the table of ids, while the flag decides
// whether those ids are looked up as generals or as items.
void ZR_LayerShowPic::enterPage(bool generals)
{
    if (m_pScrollView)
    {
        // The container owns the old view, so removing it also drops its cells; the pointer is
        // cleared because the returns below may leave no new view in its place.
        m_pScrollView->removeFromParentAndCleanup(true);
        m_pScrollView = nullptr;
    }
    if (!m_pContainer)
        return;
    const CCSize area = m_pContainer->getContentSize();
    CCScrollView* scroll = CCScrollView::create(area);
    if (!scroll)
        return;
    scroll->setDirection(kCCScrollViewDirectionVertical);
    scroll->setAnchorPoint(CCPoint(0, 0));
    // Read once for the cell size only.
    zr_window::readLayout(kCellLayout, this);

    ZR_DataShowPic* data = ZR_DataShowPic::getInstance();
    CCArray* const tables[8] = {data->getGerWeiArray(),      data->getGerShuArray(),        data->getGerWuArray(),
                                data->getGerQunArray(),      data->getEquipWeaponArray(),   data->getEquipDefenceArray(),
                                data->getEquipHorseArray(),  data->getEquipTreasureArray()};
    // A page outside 0 to 7 gives no table, and the grid is then left empty.
    CCArray* table = (m_CurPage >= 0 && m_CurPage < 8) ? tables[m_CurPage] : nullptr;
    CCArray* got = generals ? data->getGerData() : data->getEquipData();
    const unsigned int count = table ? table->count() : 0;
    // Whole rows plus one for the remainder: 12 entries give 12 / 5 + 1 = 3 rows. An empty table
    // still gets the height of one row.
    const float contentHeight = (float)(count / kColumns + 1) * cellSize.height;
    scroll->setContentSize(CCSize(area.width, contentHeight));
    // The y axis points up and the offset places the bottom of the content, so this lines up its
    // top with the top of the view. With a view 400 high and content 600 high the offset is -200.
    scroll->setContentOffset(CCPoint(0, area.height - contentHeight), false);

    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short id = static_cast<ZR_PicShow*>(table->objectAtIndex(i))->getID();
        const char* picture = nullptr;
        const char* title = nullptr;
        unsigned short star = 0;
        int tag = 0;
        if (generals)
        {
            GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(id);
            // An id without a template is skipped, but its place in the grid stays blank because
            // positions come from i.
            if (!templete)
                continue;
            picture = templete->getGerFace();
            title = templete->getGerName();
            star = templete->getGerStar();
            tag = templete->getGerTypeID();
        }
        else
        {
            ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(id);
            if (!templete)
                continue;
            picture = templete->getItemIcon();
            title = templete->getItemName();
            star = templete->getItemStar();
            tag = templete->getItemID();
        }
        // The cell members are cleared before each read; otherwise a name absent from the layout
        // would leave a pointer to the previous cell, and that cell would be changed instead.
        ItemIcon = nullptr;
        IconFrame = nullptr;
        name = nullptr;
        m_pDetailButton = nullptr;
        invalid = nullptr;
        CCNode* cell = zr_window::readLayout(kCellLayout, this);
        if (!cell)
            continue;
        ZR_IconArt::setImage(ItemIcon, picture);
        ZR_IconArt::tintByQuality(IconFrame, star);
        if (name)
            name->setString(title);
        // onDetailClicked reads the id back from this tag.
        if (m_pDetailButton)
            m_pDetailButton->setTag(tag);
        // The mark is only ever hidden here; an entry that is not in the collected list keeps it
        // as the layout made it.
        if (invalid && collected(got, id))
            invalid->setVisible(false);
        // The halves aim at the middle of a cell, and rows count down from the top. Entry 7 is in
        // column 2 of row 1, so it sits 2.5 cell widths across and 1.5 cell heights below the top.
        cell->setPosition(CCPoint((i % kColumns + 0.5f) * cellSize.width,
                                  contentHeight - (i / kColumns + 0.5f) * cellSize.height));
        scroll->addChild(cell);
    }
    // The cells now belong to the scroll view and go with it, so no pointers to the last one are
    // kept.
    ItemIcon = nullptr;
    IconFrame = nullptr;
    name = nullptr;
    m_pDetailButton = nullptr;
    invalid = nullptr;
    m_pContainer->addChild(scroll);
    m_pScrollView = scroll;
}

bool ZR_LayerShowPic::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance to claim a name; the names below are matched only when
    // it declines.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pContainer", CCNode*, m_pContainer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "pageGer", CCNode*, pageGer);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "pageEquip", CCNode*, pageEquip);
    static const char* const kButtonNames[kButtons] = {
        "btGer",    "btEquip",       "btGerWei",       "btGerShu",     "btGerWu",
        "btGerQun", "btEquipWeapon", "btEquipDefence", "btEquipHorse", "btEquipTreasure"};
    for (int i = 0; i < kButtons; ++i)
    {
        // The name's position in kButtonNames picks the member, so the two lists must stay in the
        // same order.
        if (strcmp(pMemberVariableName, kButtonNames[i]) == 0)
        {
            CCMenuItemImage* item = dynamic_cast<CCMenuItemImage*>(pNode);
            // Retained before the old item is released, so assigning the same item again cannot
            // destroy it in between. A node of another type is stored as null.
            CC_SAFE_RETAIN(item);
            CC_SAFE_RELEASE(*button(i));
            *button(i) = item;
            return true;
        }
    }
    // Only the size is copied and the node is not kept, so it may go away with its cell.
    if (strcmp(pMemberVariableName, "cellSize") == 0)
    {
        if (pNode)
            cellSize = pNode->getContentSize();
        return true;
    }
    // These are stored without a retain: they are replaced with each cell that is read, and the
    // node tree owns the nodes.
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "ItemIcon", CCSprite*, ItemIcon);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "IconFrame", CCSprite*, IconFrame);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "name", CCLabelTTF*, name);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "m_pDetailButton", CCMenuItem*, m_pDetailButton);
    CCB_MEMBERVARIABLEASSIGNER_GLUE_WEAK(this, "invalid", CCNode*, invalid);
    if (strcmp(pMemberVariableName, "scrollmenu") == 0)
    {
        // A drag that starts on a cell scrolls the grid.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    // A name that matches nothing above is reported as handled too.
    return true;
}

// The window is the owner for both the page layout and the cell layout, so this one table serves
// the buttons of both.
SEL_MenuHandler ZR_LayerShowPic::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerClicked", ZR_LayerShowPic::onGerClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEquipClicked", ZR_LayerShowPic::onEquipClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWeiClicked", ZR_LayerShowPic::onWeiClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onShuClicked", ZR_LayerShowPic::onShuClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWuClicked", ZR_LayerShowPic::onWuClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onQunClicked", ZR_LayerShowPic::onQunClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onWeaponClicked", ZR_LayerShowPic::onWeaponClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDefenceClicked", ZR_LayerShowPic::onDefenceClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onHorseClicked", ZR_LayerShowPic::onHorseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTreasureClicked", ZR_LayerShowPic::onTreasureClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerShowPic::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDetailClicked", ZR_LayerShowPic::onDetailClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerShowPic::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerShowPic::selectSubPage(int page)
{
    if (m_CurPage == page)
    {
        // A menu item drops its selected image when it is clicked, so a click on the current
        // sub-page has to light its button again.
        updateButtonSelect();
        return;
    }
    // Set before dirty(), because the redraw takes the page from here. Which of pageGer and
    // pageEquip is visible is left alone; only onGerClicked and onEquipClicked switch that.
    m_CurPage = page;
    dirty();
}

void ZR_LayerShowPic::onGerClicked(CCObject*)
{
    // On a sub-page of generals the click keeps the place: sub-page 2 stays 2, while coming from
    // sub-page 5 leads to 0.
    if (m_CurPage >= 0 && m_CurPage < 4)
    {
        updateButtonSelect();
        return;
    }
    m_CurPage = 0;
    if (pageGer)
        pageGer->setVisible(true);
    if (pageEquip)
        pageEquip->setVisible(false);
    dirty();
}

void ZR_LayerShowPic::onEquipClicked(CCObject*)
{
    // The counterpart for equipment: sub-pages 4 to 7 stay as they are, and any other leads to 4.
    if (m_CurPage >= 4 && m_CurPage < 8)
    {
        updateButtonSelect();
        return;
    }
    m_CurPage = 4;
    if (pageGer)
        pageGer->setVisible(false);
    if (pageEquip)
        pageEquip->setVisible(true);
    dirty();
}

void ZR_LayerShowPic::onWeiClicked(CCObject*) { selectSubPage(0); }
void ZR_LayerShowPic::onShuClicked(CCObject*) { selectSubPage(1); }
void ZR_LayerShowPic::onWuClicked(CCObject*) { selectSubPage(2); }
void ZR_LayerShowPic::onQunClicked(CCObject*) { selectSubPage(3); }
void ZR_LayerShowPic::onWeaponClicked(CCObject*) { selectSubPage(4); }
void ZR_LayerShowPic::onDefenceClicked(CCObject*) { selectSubPage(5); }
void ZR_LayerShowPic::onHorseClicked(CCObject*) { selectSubPage(6); }
void ZR_LayerShowPic::onTreasureClicked(CCObject*) { selectSubPage(7); }

void ZR_LayerShowPic::onCloseClicked(CCObject*)
{
    popLayer(false);
}

void ZR_LayerShowPic::onDetailClicked(CCObject* sender)
{
    CCNode* node = dynamic_cast<CCNode*>(sender);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // The window opens on the running scene, so without a scene, or with a sender that carries no
    // tag, nothing happens.
    if (!node || !scene)
        return;
    short id = (short)node->getTag();
    CCNode* detail = nullptr;
    // The tag alone does not tell a general from an item, so the current page decides which window
    // is created.
    if (m_CurPage < 4)
        detail = ZR_LayerGerDetail::create(id);
    else
        detail = ZR_LayerItemDetail::createByType(id);
    if (detail)
        scene->addChild(detail, kDetailZOrder);
}
