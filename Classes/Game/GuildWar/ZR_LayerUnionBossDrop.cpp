/*
 * Lists what a guild boss drops at each level in a scrolling table. init measures a row, reads the
 * window layout, fetches the boss's levels and then builds the table, which calls back for the
 * count, size and cells. Each cell carries a ZR_NodeUnionBossDrop that is given a boss id and
 * level and then told to look up and draw its rewards. Cells are reused while scrolling, so a row
 * clears its old contents each time it is filled.
 */
#include "ZR_LayerUnionBossDrop.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_bossdrop.ccbi";
const char* const kRowLayout = "ccbfiles/obj_coalitionlist_bossdrop.ccbi";
const size_t kNameBytes = 63;

// The slot of the member `base` followed by its digit, when `name` is one; -1 otherwise.
int slotOf(const char* name, const char* base)
{
    // Builds each allowed name and compares it whole: with base "itemIcon", "itemIcon7" gives 7,
    // while "itemIcon8" and plain "itemIcon" give -1.
    for (int i = 0; i < ZR_NodeUnionBossDrop::kSlots; ++i)
    {
        char want[32];
        snprintf(want, sizeof(want), "%s%d", base, i);
        if (strcmp(name, want) == 0)
            return i;
    }
    return -1;
}

}  // namespace

ZR_LayerUnionBossDrop::ZR_LayerUnionBossDrop()
    : m_pButton(nullptr), m_pLabelTitle(nullptr), m_nBossId(0), m_pNodeScroller(nullptr), m_pCellSize(nullptr),
      m_pTable(nullptr)
{
}

ZR_LayerUnionBossDrop::~ZR_LayerUnionBossDrop()
{
    // This object is the table's data source and delegate, so the table is cut loose before the
    // members go and cannot call back into a destroyed object.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE_NULL(m_pButton);
    CC_SAFE_RELEASE_NULL(m_pLabelTitle);
    CC_SAFE_RELEASE_NULL(m_pNodeScroller);
    CC_SAFE_RELEASE_NULL(m_pCellSize);
}

ZR_LayerUnionBossDrop* ZR_LayerUnionBossDrop::create(int bossId)
{
    ZR_LayerUnionBossDrop* popup = new ZR_LayerUnionBossDrop();
    if (popup->init(bossId))
    {
        popup->autorelease();
        return popup;
    }
    // Not autoreleased yet at this point, so a popup that failed to build is deleted directly.
    delete popup;
    return nullptr;
}

bool ZR_LayerUnionBossDrop::init(int bossId)
{
    m_nBossId = bossId;
    if (!CCLayer::init())
        return false;
    // The row layout only lends its cell size.
    if (CCNode* row = zr_window::readLayout(kRowLayout, this))
    {
        (void)row;
        // The size is copied because the row is never added to the window. It must be known before
        // the table is made, since cellSizeForTable answers with it.
        if (m_pCellSize)
            m_CellSize = m_pCellSize->getContentSize();
    }
    // Read after the row layout: both are bound to this object, and m_pLabelTitle is a name the
    // row class also takes from its layout, so the window layout has to come last to supply the
    // title.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    // In cocos2d-x a lower number gets touches earlier, so one below the menu priority of -128
    // puts these controls ahead of ordinary menus.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);

    ZR_UnionBossData* data = ZR_UnionBossData::getInstance();
    // Filled before reloadData below, which takes the number of rows from this list.
    m_Levels = data->GetLvVec(bossId);
    if (m_pNodeScroller)
    {
        m_pTable = zr_window::makeTable(this, this, m_pNodeScroller->getContentSize(), m_pNodeScroller);
        if (m_pTable)
        {
            m_pTable->setSwaller(false);
            m_pTable->reloadData();
            m_pTable->setTouchEnabled(true);
        }
    }
    // The starting scroll position and the title come from the slot at the current position, while
    // the rows come from bossId.
    ZR_UnionBossInfoUnit* slot = data->GetUnionBossInfo(data->getCurBossPos());
    if (slot && m_pTable)
    {
        // Level 1 needs no shift. Level 5 gives k = 4, so with rows 100 high the content moves up
        // by 400, four rows. A level of 0 is held at no shift.
        int k = slot->level - 1;
        if (k < 0)
            k = 0;
        const CCPoint offset = m_pTable->getContentOffset();
        m_pTable->setContentOffset(ccp(offset.x, offset.y + (float)k * m_CellSize.height), false);
    }
    if (m_pLabelTitle)
    {
        GerTemplete* ger = slot ? ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)slot->bossTypeID)
                                : nullptr;
        // Falls back to "BOSS" when the slot, the template or its name is missing.
        const std::string name = ger && ger->getGerName() ? ger->getGerName() : "BOSS";
        m_pLabelTitle->setString((name + ZR_TextMgr::getText("80000060")).c_str());
    }
    return true;
}

void ZR_LayerUnionBossDrop::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
}

bool ZR_LayerUnionBossDrop::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // Both layouts read in init end up here. Names of the row layout that are not listed, such as
    // its icon slots, fall through to the base class.
    return zr_window::bind(name, "m_pButton", pNode, m_pButton) ||
           zr_window::bind(name, "m_pLabelTitle", pNode, m_pLabelTitle) ||
           zr_window::bind(name, "m_pNodeScroller", pNode, m_pNodeScroller) ||
           zr_window::bind(name, "cellSize", pNode, m_pCellSize) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionBossDrop::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // The close button is a menu item here, so its handler is resolved in this method and the
    // control version below has none to offer.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionBossDrop::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerUnionBossDrop::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerUnionBossDrop::onCloseClick(CCObject*)
{
    popLayer(true);
}

CCSize ZR_LayerUnionBossDrop::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerUnionBossDrop::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)m_Levels.size();
}

CCTableViewCell* ZR_LayerUnionBossDrop::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    // Gives back a cell that has scrolled out of view, or null when there is none to spare and a
    // new one has to be built.
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
    {
        // The row is found by the tag set when the cell was built. A cell without one is returned
        // unchanged.
        ZR_NodeUnionBossDrop* row = dynamic_cast<ZR_NodeUnionBossDrop*>(cell->getChildByTag(kRowTag));
        if (row && idx < m_Levels.size())
        {
            row->setID(m_nBossId);
            row->setLV(m_Levels[idx]);
            row->UpdateInfo();
        }
        return cell;
    }
    cell = new CCTableViewCell();
    cell->autorelease();
    if (idx < m_Levels.size())
    {
        if (ZR_NodeUnionBossDrop* row = ZR_NodeUnionBossDrop::create())
        {
            // Id and level must be set before UpdateInfo, which uses them to look up the rewards.
            row->setID(m_nBossId);
            row->setLV(m_Levels[idx]);
            row->UpdateInfo();
            // Placed at the middle of the cell: a cell of 600 by 120 gives (300, 60).
            row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    // The cell is returned even when no row could be made, so the table still gets a valid, if
    // empty, cell.
    return cell;
}

ZR_NodeUnionBossDrop::ZR_NodeUnionBossDrop() : m_pCellSize(nullptr), m_pLabelTitle(nullptr), m_ID(0), m_LV(0)
{
    // Slots the layout does not name stay null, and both UpdateInfo and the destructor rely on
    // that to skip them.
    for (int i = 0; i < kSlots; ++i)
    {
        m_pIcons[i] = nullptr;
        m_pNames[i] = nullptr;
    }
}

ZR_NodeUnionBossDrop::~ZR_NodeUnionBossDrop()
{
    CC_SAFE_RELEASE_NULL(m_pCellSize);
    CC_SAFE_RELEASE_NULL(m_pLabelTitle);
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE_NULL(m_pIcons[i]);
        CC_SAFE_RELEASE_NULL(m_pNames[i]);
    }
}

ZR_NodeUnionBossDrop* ZR_NodeUnionBossDrop::create()
{
    ZR_NodeUnionBossDrop* row = new ZR_NodeUnionBossDrop();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeUnionBossDrop::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kRowLayout, this);
    if (!root)
        return false;
    addChild(root);
    onResetWnd();
    return true;
}

void ZR_NodeUnionBossDrop::onResetWnd()
{
}

bool ZR_NodeUnionBossDrop::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    int i = -1;
    // slotOf has already matched the name, so it is passed as its own expected name and only the
    // index chooses the member.
    if ((i = slotOf(name, "itemIcon")) >= 0)
        return zr_window::bind(name, name, pNode, m_pIcons[i]);
    if ((i = slotOf(name, "itemDesc")) >= 0)
        return zr_window::bind(name, name, pNode, m_pNames[i]);
    return zr_window::bind(name, "cellSize", pNode, m_pCellSize) ||
           zr_window::bind(name, "m_pLabelTitle", pNode, m_pLabelTitle);
}

void ZR_NodeUnionBossDrop::UpdateInfo()
{
    if (m_pLabelTitle)
        m_pLabelTitle->setString(ZR_Format::fill("Lv.%d", {m_LV}).c_str());
    // All slots are cleared first because rows are reused: without this, a row of three drops
    // following one of eight would keep five old icons.
    for (int i = 0; i < kSlots; ++i)
    {
        if (m_pIcons[i])
        {
            m_pIcons[i]->removeAllChildrenWithCleanup(true);
            m_pIcons[i]->setVisible(false);
        }
        if (m_pNames[i])
        {
            m_pNames[i]->setString("");
            m_pNames[i]->setVisible(false);
        }
    }
    // A level without an entry keeps its title and shows empty slots.
    const ZR_UnionBossTemplete* row = ZR_UnionBossData::getInstance()->GetUnionBossTemplete(m_ID, m_LV);
    if (!row)
        return;
    // Drops beyond the eighth are not shown; a list of ten fills slots 0 to 7.
    for (size_t i = 0; i < row->items.size() && i < (size_t)kSlots; ++i)
    {
        const RewardTempleteValue& entry = row->items[i];
        CCNode* icon = nullptr;
        std::string name;
        bool named = false;
        // The type decides which id space the value belongs to: 1 looks it up among the items, 2
        // among the gers. Items show the bare name.
        if (entry.getType() == 1)
        {
            icon = ZR_NodeItem::create(entry.getValueID());
            if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(entry.getValueID()))
            {
                name = ZR_Format::fill("%s", {item->getItemName()}, kNameBytes);
                named = true;
            }
        }
        else if (entry.getType() == 2)
        {
            icon = ZR_NodeGer::create(entry.getValueID(), 0, 0);
            if (GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(entry.getValueID()))
            {
                // The number is added to the name, so "Name" with 3 becomes "Name*3".
                name = ZR_Format::fill("%s*%u", {ger->getGerName(), entry.getNumber()}, kNameBytes);
                named = true;
            }
        }
        else
            continue;
        // The slot index is the entry's own index, so an entry of another type or without an icon
        // leaves a gap instead of moving later drops forward.
        if (icon && m_pIcons[i])
        {
            m_pIcons[i]->addChild(icon);
            m_pIcons[i]->setVisible(true);
        }
        // A name needs its icon too, so no caption stands beside an empty slot. An icon can still
        // appear without a name when its template is not found.
        if (named && icon && m_pNames[i])
        {
            m_pNames[i]->setString(name.c_str());
            m_pNames[i]->setVisible(true);
        }
    }
}
