/*
 * Shows the names in the chat manager's gag array as a table and lets each row lift its own gag.
 * onResetWnd() takes the count and reloads the table, which then calls back for sizes and cells; a
 * cell gets a fresh ZR_NodeGagUnit holding a copy of the name. A tap on a row's button goes to the
 * manager by name, and the row then climbs its parents to mark the list dirty. Each row is the
 * owner of its own layout, so its names are bound to the row and not to the list.
 */
#include "ZR_LayerGagList.h"

#include <cstring>

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_ChatTouch.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Gives an empty string, not null, for an index past the end or an entry that is not a CCString.
// The text belongs to the array's string, so a caller that keeps it must copy it, as
// ZR_NodeGagUnit::init() does.
const char* nameAt(unsigned int i)
{
    CCArray* gags = ZR_ChatDataManager::getInstance()->getGagArray();
    CCString* s = gags && i < gags->count() ? dynamic_cast<CCString*>(gags->objectAtIndex(i)) : nullptr;
    return s ? s->getCString() : "";
}

}  // namespace

ZR_LayerGagList::ZR_LayerGagList() : m_pTableView(nullptr), m_pNodeList(nullptr), m_nCellCount(0)
{
}

ZR_LayerGagList::~ZR_LayerGagList()
{
    // The table was given this window as data source and delegate, and it can live on under its
    // parent node, so it is detached before the window goes.
    zr_window::detachTable(m_pTableView);
    CC_SAFE_RELEASE(m_pTableView);
    CC_SAFE_RELEASE(m_pNodeList);
}

ZR_LayerGagList* ZR_LayerGagList::create()
{
    ZR_LayerGagList* window = new ZR_LayerGagList();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGagList::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_chat_prohibitchat.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    zr_chat::raiseTouches(root, zr_chat::kPopupPriority);
    m_nCellCount = 0;
    // A row with no name is built just to measure the layout, before the table that asks for the
    // size is made. If it cannot be built, m_cellSize stays zero.
    if (ZR_NodeGagUnit* templateRow = ZR_NodeGagUnit::create(""))
        m_cellSize = templateRow->getNodeSize();
    if (m_pNodeList)
    {
        m_pTableView = zr_window::makeTable(this, this, m_pNodeList->getContentSize(), m_pNodeList);
        if (m_pTableView)
        {
            // This reference is the window's own, apart from the one the parent node holds, and is
            // released in the destructor.
            m_pTableView->retain();
            m_pTableView->setSwaller(false);
            m_pTableView->setTouchPriority(zr_chat::kPopupPriority);
        }
    }
    onResetWnd();
    return true;
}

bool ZR_LayerGagList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    return pTarget == this && zr_window::bind(name, "m_pNodeList", pNode, m_pNodeList);
}

SEL_MenuHandler ZR_LayerGagList::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerGagList::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGagList::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerGagList::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    CCArray* gags = ZR_ChatDataManager::getInstance()->getGagArray();
    // The count is stored before reloadData(), because the table asks for it during the reload.
    m_nCellCount = gags ? gags->count() : 0;
    if (m_pTableView)
        m_pTableView->reloadData();
}

CCSize ZR_LayerGagList::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerGagList::numberOfCellsInTableView(CCTableView*)
{
    return m_nCellCount;
}

// Always returns a cell; when the row cannot be built, the cell is empty.
CCTableViewCell* ZR_LayerGagList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    // A reused cell still holds the row of another index, which would show under the new one.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (ZR_NodeGagUnit* row = ZR_NodeGagUnit::create(nameAt(idx)))
    {
        // Puts the row in the middle of its cell: a cell of 400 by 60 gives (200, 30).
        row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerGagList::onCloseClick(CCObject*)
{
    popLayer(true);
}

ZR_NodeGagUnit::ZR_NodeGagUnit() : m_pRoleName(nullptr), m_pNodeSize(nullptr)
{
}

ZR_NodeGagUnit::~ZR_NodeGagUnit()
{
    CC_SAFE_RELEASE(m_pRoleName);
    CC_SAFE_RELEASE(m_pNodeSize);
}

ZR_NodeGagUnit* ZR_NodeGagUnit::create(const char* name)
{
    ZR_NodeGagUnit* row = new ZR_NodeGagUnit();
    if (row->init(name))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeGagUnit::init(const char* name)
{
    if (!CCNode::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/obj_chat_prohibitgoal.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    // The copy keeps the name usable in onDelClick() after the array has changed; null becomes an
    // empty name.
    m_strName = name ? name : "";
    if (m_pRoleName)
        m_pRoleName->setString(m_strName.c_str());
    return true;
}

bool ZR_NodeGagUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The menu is set up and not stored. It gets the same touch priority as the table and does not
    // swallow touches, so one that starts on the button is not kept from the table.
    if (strcmp(name, "menu") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
        {
            menu->setSwallowsTouches(false);
            menu->setTouchPriority(zr_chat::kPopupPriority);
        }
        // The name counts as handled even when the node is not a CCMenu.
        return true;
    }
    using zr_window::bind;
    return bind(name, "m_pRoleName", pNode, m_pRoleName) || bind(name, "m_pNodeSize", pNode, m_pNodeSize);
}

SEL_MenuHandler ZR_NodeGagUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onDelClick", ZR_NodeGagUnit::onDelClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeGagUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

CCSize ZR_NodeGagUnit::getNodeSize() const
{
    // Without the size node the result is zero, and the list then takes zero as its cell size.
    return m_pNodeSize ? m_pNodeSize->getContentSize() : CCSizeZero;
}

void ZR_NodeGagUnit::onDelClick(CCObject*)
{
    ZR_ChatDataManager::getInstance()->cs_ungag_one(m_strName.c_str());
    // The row keeps no pointer to its list, so it looks upwards through the cell and the table's
    // nodes. A row outside a list, such as the one used for measuring, finds none and marks
    // nothing.
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_LayerGagList* list = dynamic_cast<ZR_LayerGagList*>(node))
        {
            list->dirty();
            break;
        }
    }
}
