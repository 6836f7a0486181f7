/*
 * Shows one server activity as a scrolling table. init reads the layout, finds the activity by id,
 * measures a row, stretches the layout to the window and only then builds the table, each step
 * using the result of the one before. The table calls back into this object for cell count, size
 * and content. The activity is looked up again for each cell, so a page that outlives its activity
 * shows empty cells instead of using an old pointer.
 */
#include "ZR_LayerEventDetail.h"
#include "CCDirector.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "sprite_nodes/CCSprite.h"
#include "CCDirector.h"

#include "Game/Events/ZR_LayerEventDiscription.h"
#include "Game/Events/ZR_LayerEventUnit.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "CCDirector.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_1.ccbi";
const float kDesignHeight = 480.0f;

}  // namespace

ZR_LayerEventDetail::ZR_LayerEventDetail()
    : m_pEventName(nullptr)
    , m_pEventData(nullptr)
    , m_pNode(nullptr)
    , m_nCellCount(0)
    , m_pNodeScroller(nullptr)
    , m_pTable(nullptr)
    , EventID(0)
{
}

ZR_LayerEventDetail::~ZR_LayerEventDetail()
{
    // The table has this page as data source and delegate, and may be kept alive by others. It is
    // detached first, while m_pTable is still valid: the scroller released below is its parent,
    // and the page holds no reference of its own.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pEventName);
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(m_pNodeScroller);
}

ZR_LayerEventDetail* ZR_LayerEventDetail::create(int activityID)
{
    ZR_LayerEventDetail* page = new ZR_LayerEventDetail();
    if (page->init(activityID))
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

// For an 800-point window, with parents at the origin and all scales 1, d is 160: the scroller
// grows by 320, and title and name rise by 160. At a height of 480 nothing moves.
void ZR_LayerEventDetail::fitToWindowHeight(CCNode* scroller, CCNode* title, CCNode* name)
{
    const float height = CCDirector::sharedDirector()->getWinSize().height;
    // The scale is a divisor below, so zero is ruled out here; the parent is needed for the
    // conversion.
    if (scroller && scroller->getParent() && scroller->getScaleY() != 0)
    {
        const float d =
            scroller->getParent()->convertToNodeSpace(CCPoint(0, (height - kDesignHeight) / 2)).y / scroller->getScaleY();
        CCSize size = scroller->getContentSize();
        size.height += 2 * d;
        scroller->setContentSize(size);
        // Keeps the growth even on both sides whatever the anchor: at anchor y 0 the node moves
        // down by d, at 0.5 it stays, at 1 it moves up by d.
        scroller->setPositionY(scroller->getPositionY() + (2 * scroller->getAnchorPoint().y - 1) * d);
    }
    if (title && title->getParent())
    {
        const float e = title->getParent()->convertToNodeSpace(CCPoint(0, height - kDesignHeight)).y;
        title->setPositionY(title->getPositionY() + e / 2);
        // The name moves by the distance worked out in the title's parent, so the two are expected
        // to share a coordinate scale. Without a title the name does not move.
        if (name)
            name->setPositionY(name->getPositionY() + e / 2);
    }
}

// m_pEventData is not retained and is overwritten on each call, so callers should use the fresh
// result and test it for null.
ZR_MoneyEevntData* ZR_LayerEventDetail::activity()
{
    m_pEventData = ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID((unsigned short)EventID);
    return m_pEventData;
}

bool ZR_LayerEventDetail::init(int activityID)
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Must be set before activity() is called, which searches by it.
    EventID = activityID;
    ZR_MoneyEevntData* data = activity();
    // One extra cell for the header: 5 units give 6 cells, and a missing activity gives 1 cell
    // that stays blank. The count is taken once and does not follow later changes to the list.
    m_nCellCount = (data && data->getUnitList() ? (int)data->getUnitList()->count() : 0) + 1;
    // This row is only measured and is not added to the page. Its size serves for every cell,
    // header included, whatever the activity's type.
    if (ZR_LayerEventUnit* measure = ZR_LayerEventUnit::create(2))
        m_cellSize = measure->getUnitSize();
    if (m_pEventName && data)
        m_pEventName->setString(data->getActivyName().c_str());
    // Has to run before the table is created, because the table's view size is the scroller's size
    // after stretching.
    fitToWindowHeight(m_pNodeScroller, m_pNode, m_pEventName);
    if (m_pNodeScroller)
    {
        m_pTable = CCTableView::create(this, m_pNodeScroller->getContentSize());
        if (m_pTable)
        {
            m_pTable->setSwaller(false);
            m_pTable->setDirection(kCCScrollViewDirectionVertical);
            m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
            m_pTable->setDelegate(this);
            m_pNodeScroller->addChild(m_pTable);
            // Reloaded once direction and fill order are set, so the cells are laid out with them.
            m_pTable->reloadData();
            m_pTable->setTouchEnabled(false);
        }
    }
    return true;
}

SEL_MenuHandler ZR_LayerEventDetail::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventDetail::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_LayerEventDetail::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pNodeScroller", pNode, m_pNodeScroller) || bind(name, "m_pEventName", pNode, m_pEventName) ||
           bind(name, "m_pNode", pNode, m_pNode) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

CCSize ZR_LayerEventDetail::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerEventDetail::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)m_nCellCount;
}

CCTableViewCell* ZR_LayerEventDetail::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
    {
        // A reused cell may have held the header or another unit, so its old content is removed
        // before new content goes in.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    ZR_MoneyEevntData* data = activity();
    // The table still needs a cell, so an empty one is returned when the activity is gone.
    if (!data)
        return cell;
    const CCPoint middle(m_cellSize.width / 2, m_cellSize.height / 2);
    if (idx == 0)
    {
        if (ZR_LayerEventDiscription* header = ZR_LayerEventDiscription::create())
        {
            header->setPosition(middle);
            cell->addChild(header);
            header->setActivyID(data->getActivityID());
            header->setClostTime(data->getStopTime());
            header->setDiscription(data->getDescription().c_str());
            header->setNomCount(data->getType(), (int)data->getTypeValue());
        }
        return cell;
    }
    CCArray* units = data->getUnitList();
    // Cell 1 is unit 0, cell 3 is unit 2. idx is at least 1 here, so the unsigned subtraction
    // cannot wrap. The bound is checked again because the list may have become shorter since init
    // counted it.
    ZR_MoneyEevntUnit* unit =
        units && idx - 1 < units->count() ? dynamic_cast<ZR_MoneyEevntUnit*>(units->objectAtIndex(idx - 1)) : nullptr;
    if (!unit)
        return cell;
    if (ZR_LayerEventUnit* row = ZR_LayerEventUnit::create(data->getType()))
    {
        cell->addChild(row);
        // The row is given ids and not the unit pointer.
        row->setActivityAndUnit(data->getActivityID(), unit->getDrawID());
        row->setPosition(middle);
    }
    return cell;
}

// The delegate interfaces require these three callbacks; the page has nothing to do in them.
void ZR_LayerEventDetail::tableCellTouched(CCTableView*, CCTableViewCell*) {}

void ZR_LayerEventDetail::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerEventDetail::scrollViewDidZoom(CCScrollView*) {}
