/*
 * Builds a menu layer from items, turns one touch at a time into a press on one of them, and
 * places the items in lines or grids. Creation ends in initWithArray, which puts the layer's
 * origin at the window's centre; the alignment code depends on that origin. A touch moves the
 * state from waiting to tracking in ccTouchBegan, and endTracking brings it back on end, cancel or
 * scene exit. In between, the handlers share the selected item, the item touched first and the
 * dragged flag. The item pointers are not retained, so the handlers fetch the selected one through
 * trackedItem.
 */
#include "menu_nodes/CCMenu.h"

#include <cmath>
#include <vector>

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCInteger.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCScrollingArea.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

static const float kDefaultPadding = 5;

// ---- creation ------------------------------------------------------------

CCMenu* CCMenu::create()
{
    return CCMenu::create(NULL, NULL);
}

// The list must end in NULL: createWithItems reads arguments until it meets one.
CCMenu* CCMenu::create(CCMenuItem* item, ...)
{
    va_list args;
    va_start(args, item);
    CCMenu* pRet = CCMenu::createWithItems(item, args);
    va_end(args);
    return pRet;
}

CCMenu* CCMenu::createWithArray(CCArray* pArrayOfItems)
{
    CCMenu* pRet = new CCMenu();
    if (pRet && pRet->initWithArray(pArrayOfItems)) {
        pRet->setSwallowsTouches(true);
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

CCMenu* CCMenu::createWithItems(CCMenuItem* item, va_list args)
{
    // With a NULL first item the argument list is never read and the array stays NULL, which
    // initWithArray takes as an empty menu.
    CCArray* pArray = NULL;
    if (item) {
        pArray = CCArray::create(item, NULL);
        CCMenuItem* i = va_arg(args, CCMenuItem*);
        while (i) {
            pArray->addObject(i);
            i = va_arg(args, CCMenuItem*);
        }
    }
    return CCMenu::createWithArray(pArray);
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item)
{
    return CCMenu::create(item, NULL);
}

bool CCMenu::init()
{
    return initWithArray(NULL);
}

// Entries that are not menu items are skipped but still use up a z value: an item, another object
// and an item get z 0, a gap, and 2.
bool CCMenu::initWithArray(CCArray* pArrayOfItems)
{
    if (!CCLayer::init()) return false;

    setTouchPriority(kCCMenuHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);

    m_bEnabled = true;

    // centred on the screen
    CCSize s = CCDirector::sharedDirector()->getWinSize();
    // With the anchor ignored, the position places the node's own origin, not its middle. In a 480
    // by 320 window the origin lands at (240, 160), so a child at (0, 0) appears in the centre of
    // the screen.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(s);
    setPosition(ccp(s.width / 2, s.height / 2));

    if (pArrayOfItems != NULL) {
        int z = 0;
        for (unsigned int i = 0; i < pArrayOfItems->count(); ++i) {
            CCMenuItem* item = dynamic_cast<CCMenuItem*>(pArrayOfItems->objectAtIndex(i));
            if (item) addChild(item, z);
            z++;
        }
    }

    m_pSelectedItem = NULL;
    m_pFirstTouchedItem = NULL;
    m_bDragged = false;
    m_eState = kCCMenuStateWaiting;

    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// ---- children ------------------------------------------------------------

void CCMenu::addChild(CCNode* child)
{
    CCLayer::addChild(child);
}

void CCMenu::addChild(CCNode* child, int zOrder)
{
    CCLayer::addChild(child, zOrder);
}

void CCMenu::addChild(CCNode* child, int zOrder, int tag)
{
    CCAssert(dynamic_cast<CCMenuItem*>(child) != NULL, "Menu only supports MenuItem objects as children");
    CCLayer::addChild(child, zOrder, tag);
}

// The pointers are cleared before the base call because removal may free the item. The state stays
// at tracking, so the rest of the touch still arrives here and simply finds no selected item.
void CCMenu::removeChild(CCNode* child, bool cleanup)
{
    CCMenuItem* pMenuItem = dynamic_cast<CCMenuItem*>(child);
    CCAssert(pMenuItem != NULL, "Menu only supports MenuItem objects as children");
    if (m_pSelectedItem == pMenuItem && pMenuItem != NULL) m_pSelectedItem = NULL;
    if (m_pFirstTouchedItem == pMenuItem && pMenuItem != NULL) m_pFirstTouchedItem = NULL;
    CCNode::removeChild(child, cleanup);
}

void CCMenu::onExit()
{
    // Leaving the scene in the middle of a touch must reset the state. If it stayed at tracking,
    // ccTouchBegan would refuse every touch after the menu is shown again.
    if (m_eState == kCCMenuStateTrackingTouch) {
        CCMenuItem* item = trackedItem();
        if (item) item->unselected();
        m_pSelectedItem = NULL;
        endTracking();
    }
    CCLayer::onExit();
}

// Only the dispatcher is told. The layer's own touch priority is left as it was, and that is the
// value registerWithTouchDispatcher passes the next time the menu registers.
void CCMenu::setHandlerPriority(int newPriority)
{
    CCTouchDispatcher* pDispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    pDispatcher->setPriority(newPriority, this);
}

void CCMenu::registerWithTouchDispatcher()
{
    CCDirector* pDirector = CCDirector::sharedDirector();
    // A targeted delegate is offered each touch through ccTouchBegan and gets the move, end and
    // cancel calls only for touches it accepted by returning true.
    pDirector->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), m_bSwallowsTouches);
}

// ---- touches -------------------------------------------------------------

CCMenuItem* CCMenu::trackedItem()
{
    // The search compares pointers and does not call into the item, so it also works when the item
    // has already been freed.
    if (m_pSelectedItem && (m_pChildren == NULL || !m_pChildren->containsObject(m_pSelectedItem))) {
        // taken away without removeChild (e.g. removeAllChildren): forget it
        m_pSelectedItem = NULL;
    }
    return m_pSelectedItem;
}

// Items scrolled out of view are still children with a valid position, so itemForTouch alone would
// find them. With nested scroll views the touch must lie within all of them. The view rectangle is
// compared with the touch's location as it is, so both must use the same coordinates.
bool CCMenu::insideAncestorScrollViews(CCTouch* touch)
{
    CCPoint location = touch->getLocation();
    for (CCNode* c = m_pParent; c != NULL; c = c->getParent()) {
        CCScrollingArea* area = dynamic_cast<CCScrollingArea*>(c);
        if (area && !area->getViewRect().containsPoint(location)) return false;
    }
    return true;
}

bool CCMenu::ancestorScrollViewMoved()
{
    for (CCNode* c = m_pParent; c != NULL; c = c->getParent()) {
        CCScrollingArea* area = dynamic_cast<CCScrollingArea*>(c);
        if (area && area->isTouchMoved()) return true;
    }
    return false;
}

// The selected item is left as it is: ccTouchBegan overwrites it and onExit clears it itself.
// Callers that need the first item or the dragged flag must read them before this call.
void CCMenu::endTracking()
{
    m_pFirstTouchedItem = NULL;
    m_bDragged = false;
    m_eState = kCCMenuStateWaiting;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    // The state test keeps the menu to one finger: a second touch is refused while the first is
    // tracked.
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled) return false;

    // A node's visible flag says nothing about its parents, so a menu inside a hidden layer has to
    // look up the whole chain.
    for (CCNode* c = m_pParent; c != NULL; c = c->getParent()) {
        if (c->isVisible() == false) return false;
    }
    if (!insideAncestorScrollViews(touch)) return false;

    m_pSelectedItem = itemForTouch(touch);
    if (m_pSelectedItem) {
        m_eState = kCCMenuStateTrackingTouch;
        // Kept apart from the selected item, which changes as the finger moves, so that
        // ccTouchEnded can tell whether the touch ended where it began.
        m_pFirstTouchedItem = m_pSelectedItem;
        m_bDragged = false;
        m_pSelectedItem->selected();
        return true;
    }
    return false;
}

void CCMenu::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    CCAssert(m_eState == kCCMenuStateTrackingTouch, "[Menu ccTouchEnded] -- invalid state");
    // These three values are read first because endTracking wipes two of them. Tracking ends
    // before the callback runs, so a callback that takes the menu out of the scene finds it
    // waiting, and onExit has nothing to abort. After the callback only the local item is used,
    // since the menu itself may be gone.
    CCMenuItem* item = trackedItem();
    const bool dragged = m_bDragged;
    const bool firstTouched = item != NULL && item == m_pFirstTouchedItem;
    endTracking();
    if (item) {
        // the callback may remove the item (or the whole menu)
        item->retain();
        // Unselecting comes before activating because a toggle steps to its next sub-item in
        // activate(); afterwards the call would reach the new sub-item and leave the old one
        // looking pressed.
        item->unselected();
        // Press A, slide to B and let go: B fires if touch move is enabled, and nothing fires if
        // it is not. Sliding off A and back fires A in both cases. A touch that scrolled an
        // ancestor view fires nothing.
        bool fire = !dragged && (CCDirector::sharedDirector()->getEnableTouchMove() || firstTouched);
        if (fire) item->activate();
        item->release();
    }
}

// Ends the press like ccTouchEnded, but the item is never activated.
void CCMenu::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(touch);
    CC_UNUSED_PARAM(event);
    CCAssert(m_eState == kCCMenuStateTrackingTouch, "[Menu ccTouchCancelled] -- invalid state");
    CCMenuItem* item = trackedItem();
    if (item) item->unselected();
    endTracking();
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    CCAssert(m_eState == kCCMenuStateTrackingTouch, "[Menu ccTouchMoved] -- invalid state");
    CCMenuItem* previous = trackedItem();
    CCMenuItem* currentItem = itemForTouch(touch);
    // Items are told only about changes, so a finger moving within one item does not restart its
    // press effect. Off all items the selection is NULL, and coming back onto an item selects it
    // again.
    if (currentItem != previous) {
        if (previous) previous->unselected();
        m_pSelectedItem = currentItem;
        if (m_pSelectedItem) m_pSelectedItem->selected();
    }
    // The flag is latched: once a scroll has been seen it holds until endTracking, even if the
    // scroll view stops reporting movement before the finger lifts.
    if (!m_bDragged && ancestorScrollViewMoved()) m_bDragged = true;
}

// Where items overlap, the one earlier in the child array wins.
CCMenuItem* CCMenu::itemForTouch(CCTouch* touch)
{
    CCPoint touchLocation = touch->getLocation();
    if (m_pChildren && m_pChildren->count() > 0) {
        for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
            CCMenuItem* pChild = dynamic_cast<CCMenuItem*>(m_pChildren->data->arr[i]);
            if (pChild && pChild->isVisible() && pChild->isEnabled()) {
                CCPoint local = pChild->convertToNodeSpace(touchLocation);
                // rect() is given in the menu's coordinates, while the converted point is measured
                // from the item's own lower-left corner, so only the size is kept. An item of 40
                // by 20 is hit for x from 0 to 40 and y from 0 to 20, wherever it stands; the
                // conversion also undoes its scale and rotation.
                CCRect r = pChild->rect();
                r.origin = CCPointZero;
                if (r.containsPoint(local)) return pChild;
            }
        }
    }
    return NULL;
}

// ---- alignment -----------------------------------------------------------

void CCMenu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsVerticallyWithPadding(float padding)
{
    if (m_pChildren == NULL || m_pChildren->count() == 0) return;

    // Each item adds its height and one padding, but there is one gap fewer than items, hence the
    // negative start. Three items of height 20 with padding 5 give -5 + 3 * 25 = 70.
    float height = -padding;
    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        height += pChild->getContentSize().height * pChild->getScaleY() + padding;
    }

    // Works down from the top edge in child order. For the total of 70 it starts at 35 and puts
    // the items at 25, 0 and -25. These are centres, as menu items have their anchor in the
    // middle.
    float y = height / 2.0f;
    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        pChild->setPosition(ccp(0, y - pChild->getContentSize().height * pChild->getScaleY() / 2.0f));
        y -= pChild->getContentSize().height * pChild->getScaleY() + padding;
    }
}

void CCMenu::alignItemsHorizontally(void)
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void CCMenu::alignItemsHorizontallyWithPadding(float padding)
{
    if (m_pChildren == NULL || m_pChildren->count() == 0) return;

    // The same sum as in the vertical layout. Widths 40 and 60 with padding 5 give 105, so the row
    // runs from -52.5 to 52.5 with the item centres at -32.5 and 22.5.
    float width = -padding;
    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        width += pChild->getContentSize().width * pChild->getScaleX() + padding;
    }

    float x = -width / 2.0f;
    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        pChild->setPosition(ccp(x + pChild->getContentSize().width * pChild->getScaleX() / 2.0f, 0));
        x += pChild->getContentSize().width * pChild->getScaleX() + padding;
    }
}

// An entry that is not a CCInteger becomes 0, which the grid layouts refuse, so a bad entry is not
// silently dropped and the later counts do not shift. A NULL array gives an empty list.
static std::vector<unsigned int> countsFromArray(CCArray* counts)
{
    std::vector<unsigned int> result;
    if (counts == NULL) return result;
    for (unsigned int i = 0; i < counts->count(); ++i) {
        CCInteger* value = dynamic_cast<CCInteger*>(counts->objectAtIndex(i));
        result.push_back(value ? (unsigned int)value->getValue() : 0u);
    }
    return result;
}

void CCMenu::alignItemsInColumns(unsigned int columns, ...)
{
    va_list args;
    va_start(args, columns);
    alignItemsInColumns(columns, args);
    va_end(args);
}

// The first count arrives as the named parameter and the others from the list, which must end in
// an unsigned 0.
void CCMenu::alignItemsInColumns(unsigned int columns, va_list args)
{
    CCArray* rows = CCArray::create();
    while (columns) {
        rows->addObject(CCInteger::create(columns));
        columns = va_arg(args, unsigned int);
    }
    alignItemsInColumnsWithArray(rows);
}

// Works in two passes: the first checks the counts and adds up the height, the second moves the
// items. A refused list therefore leaves every item where it was. With items 40 high and counts 2
// and 3, the height is -5 + 45 + 45 = 85.
void CCMenu::alignItemsInColumnsWithArray(CCArray* rowsArray)
{
    std::vector<unsigned int> rows = countsFromArray(rowsArray);
    if (m_pChildren == NULL || m_pChildren->count() == 0) return;

    // the layout must hold every item: a row count list that is too short or has a 0 is refused
    int height = -5;
    unsigned int row = 0;
    unsigned int rowHeight = 0;
    unsigned int columnsOccupied = 0;
    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        CCAssert(row < rows.size() && rows[row] != 0, "Too many menu items for the amount of rows/columns.");
        if (row >= rows.size() || rows[row] == 0) return;

        float tmp = pChild->getContentSize().height;
        // Keeps the tallest item of the row in whole points. A NaN height is ignored, because
        // converting it to an integer is undefined.
        rowHeight = (unsigned int)((rowHeight >= tmp || std::isnan(tmp)) ? rowHeight : tmp);

        ++columnsOccupied;
        if (columnsOccupied >= rows[row]) {
            height += rowHeight + 5;
            columnsOccupied = 0;
            rowHeight = 0;
            ++row;
        }
    }
    CCAssert(!columnsOccupied, "Too many rows/columns for available menu items.");

    CCSize winSize = CCDirector::sharedDirector()->getWinSize();

    row = 0;
    rowHeight = 0;
    unsigned int rowColumns = 0;
    float w = 0.0f;
    float x = 0.0f;
    float y = (float)(height / 2);
    columnsOccupied = 0;

    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        if (rowColumns == 0) {
            // This index is in range because the first pass checked the same row for the same
            // item.
            rowColumns = rows[row];
            // Dividing by one more than the number of columns leaves equal margins at both ends.
            // In a 480 wide window two columns get a step of 160 and, after half the window is
            // taken off, stand at -80 and 80.
            w = winSize.width / (1 + rowColumns);
            x = w;
        }

        float tmp = pChild->getContentSize().height;
        rowHeight = (unsigned int)((rowHeight >= tmp || std::isnan(tmp)) ? rowHeight : tmp);

        pChild->setPosition(ccp(x - winSize.width / 2, y - pChild->getContentSize().height / 2));

        x += w;
        ++columnsOccupied;

        // A full row moves y down by its tallest item plus 5. Setting rowColumns to 0 makes the
        // next item start a new row with its own step.
        if (columnsOccupied >= rowColumns) {
            y -= rowHeight + 5;
            columnsOccupied = 0;
            rowColumns = 0;
            rowHeight = 0;
            ++row;
        }
    }
}

void CCMenu::alignItemsInRows(unsigned int rows, ...)
{
    va_list args;
    va_start(args, rows);
    alignItemsInRows(rows, args);
    va_end(args);
}

// Each number is the count of items in one column, and the list must end in an unsigned 0.
void CCMenu::alignItemsInRows(unsigned int rows, va_list args)
{
    CCArray* array = CCArray::create();
    while (rows) {
        array->addObject(CCInteger::create(rows));
        rows = va_arg(args, unsigned int);
    }
    alignItemsInRowsWithArray(array);
}

// Fills each column from top to bottom before starting the next. The first pass checks the counts
// and records the size of each column, and it returns before any item has moved if the counts do
// not fit.
void CCMenu::alignItemsInRowsWithArray(CCArray* columnArray)
{
    std::vector<unsigned int> columns = countsFromArray(columnArray);
    if (m_pChildren == NULL || m_pChildren->count() == 0) return;

    std::vector<unsigned int> columnWidths;
    std::vector<unsigned int> columnHeights;

    int width = -10;
    int columnHeight = -5;
    unsigned int column = 0;
    unsigned int columnWidth = 0;
    unsigned int rowsOccupied = 0;

    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        CCAssert(column < columns.size() && columns[column] != 0, "Too many menu items for the amount of rows/columns.");
        if (column >= columns.size() || columns[column] == 0) return;

        float tmp = pChild->getContentSize().width;
        columnWidth = (unsigned int)((columnWidth >= tmp || std::isnan(tmp)) ? columnWidth : tmp);

        columnHeight += (int)(pChild->getContentSize().height + 5);
        ++rowsOccupied;

        if (rowsOccupied >= columns[column]) {
            // Pushed once per finished column, so both vectors share their index with the column
            // counts. Columns 40 and 60 wide bring width to -10 + 50 + 70 = 110.
            columnWidths.push_back(columnWidth);
            columnHeights.push_back(columnHeight);
            width += columnWidth + 10;

            rowsOccupied = 0;
            columnWidth = 0;
            columnHeight = -5;
            ++column;
        }
    }
    CCAssert(!rowsOccupied, "Too many rows/columns for available menu items.");
    if (rowsOccupied) {
        // the last column is short: lay it out with what it has
        columnWidths.push_back(columnWidth);
        columnHeights.push_back(columnHeight);
    }

    CCSize winSize = CCDirector::sharedDirector()->getWinSize();

    column = 0;
    columnWidth = 0;
    unsigned int columnRows = 0;
    float x = (float)(-width / 2);
    float y = 0.0f;

    for (unsigned int i = 0; i < m_pChildren->data->num; ++i) {
        CCNode* pChild = static_cast<CCNode*>(m_pChildren->data->arr[i]);
        if (columnRows == 0) {
            columnRows = columns[column];
            y = (float)columnHeights[column];
        }

        float tmp = pChild->getContentSize().width;
        columnWidth = (unsigned int)((columnWidth >= tmp || std::isnan(tmp)) ? columnWidth : tmp);

        pChild->setPosition(ccp(x + columnWidths[column] / 2, y - winSize.height / 2));

        y -= pChild->getContentSize().height + 10;
        ++rowsOccupied;

        if (rowsOccupied >= columnRows) {
            x += columnWidth + 5;
            rowsOccupied = 0;
            columnRows = 0;
            columnWidth = 0;
            ++column;
        }
    }
}

NS_CC_END
