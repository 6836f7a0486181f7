/*
 * Lays out a list of cells along one axis and requests cells for the rows in view.
 * _updateCellPositions turns the data source's sizes into running start positions,
 * _updateContentSize sizes the container from the last of them, and scrollViewDidScroll maps the
 * visible edges back to indexes, recycles cells outside them and requests the missing ones.
 * Positions must therefore be rebuilt before the content size. A shown cell is held in
 * m_pCellsUsed and its index in m_pIndices, and the two have to change together; recycled cells
 * wait in m_pCellsFreed for dequeueCell. The touch handlers add highlight and tap calls to the
 * base scrolling.
 */
#include "CCTableView.h"
#include "CCSorting.h"

#include <algorithm>

#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"

NS_CC_EXT_BEGIN

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size)
{
    return CCTableView::create(dataSource, size, NULL);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container)
{
    CCTableView* table = new CCTableView();
    table->initWithViewSize(size, container);
    table->autorelease();
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    table->_updateContentSize();
    return table;
}

bool CCTableView::initWithViewSize(CCSize size, CCNode* container)
{
    if (!CCScrollView::initWithViewSize(size, container)) return false;
    CC_SAFE_RELEASE(m_pCellsUsed);
    CC_SAFE_RELEASE(m_pCellsFreed);
    delete m_pIndices;
    m_pCellsUsed = new CCArrayForObjectSorting();
    m_pCellsFreed = new CCArrayForObjectSorting();
    m_pIndices = new std::set<unsigned int>();
    m_eVordering = kCCTableViewFillBottomUp;
    setDirection(kCCScrollViewDirectionVertical);
    // Qualified, because setDelegate in this class sets the cell delegate. The table must be the
    // base's listener for scrolling to reach scrollViewDidScroll.
    CCScrollView::setDelegate(this);
    return true;
}

CCTableView::CCTableView()
    : m_pTouchedCell(NULL), m_eVordering(kCCTableViewFillBottomUp), m_pIndices(NULL), m_pCellsUsed(NULL),
      m_pCellsFreed(NULL), m_pDataSource(NULL), m_pTableViewDelegate(NULL), m_eOldDirection(kCCScrollViewDirectionNone)
{
}

CCTableView::~CCTableView()
{
    delete m_pIndices;
    CC_SAFE_RELEASE(m_pCellsUsed);
    CC_SAFE_RELEASE(m_pCellsFreed);
}

void CCTableView::setVerticalFillOrder(CCTableViewVerticalFillOrder fillOrder)
{
    if (m_eVordering != fillOrder)
    {
        m_eVordering = fillOrder;
        if (m_pCellsUsed->count() > 0) reloadData();
    }
}

CCTableViewVerticalFillOrder CCTableView::getVerticalFillOrder()
{
    return m_eVordering;
}

void CCTableView::reloadData()
{
    m_eOldDirection = kCCScrollViewDirectionNone;
    CCObject* pObj = NULL;
    CCARRAY_FOREACH(m_pCellsUsed, pObj)
    {
        CCTableViewCell* cell = (CCTableViewCell*)pObj;
        if (m_pTableViewDelegate != NULL) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
        m_pCellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
    }
    m_pIndices->clear();
    // The old array is dropped whole instead of being emptied in the loop that walks it; by now
    // the free list holds its own reference to the cells.
    m_pCellsUsed->release();
    m_pCellsUsed = new CCArrayForObjectSorting();

    _updateCellPositions();
    _updateContentSize();
    if (m_pDataSource && m_pDataSource->numberOfCellsInTableView(this) > 0)
    {
        scrollViewDidScroll(this);
    }
}

CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx)
{
    if (m_pIndices->find(idx) == m_pIndices->end()) return NULL;
    return dynamic_cast<CCTableViewCell*>(m_pCellsUsed->objectWithObjectID(idx));
}

void CCTableView::updateCellAtIndex(unsigned int idx)
{
    if (idx == CC_INVALID_INDEX || !m_pDataSource) return;
    unsigned int uCountOfItems = m_pDataSource->numberOfCellsInTableView(this);
    if (0 == uCountOfItems || idx > uCountOfItems - 1) return;

    CCTableViewCell* cell = cellAtIndex(idx);
    // The old cell goes to the free list before the data source is asked, so dequeueCell can hand
    // that same object back for the new content.
    if (cell) _moveCellOutOfSight(cell);
    cell = m_pDataSource->tableCellAtIndex(this, idx);
    if (!cell) return;
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

// The data source must already count the new row: with 5 rows, appending at index 5 works only
// once it reports 6.
void CCTableView::insertCellAtIndex(unsigned int idx)
{
    if (idx == CC_INVALID_INDEX || !m_pDataSource) return;
    unsigned int uCountOfItems = m_pDataSource->numberOfCellsInTableView(this);
    if (0 == uCountOfItems || idx > uCountOfItems - 1) return;

    // the new row takes the index: shift the shown cells at or after it
    _updateCellPositions();
    // Runs from the highest index down so that each index is vacated before the cell below moves
    // into it. With 3 and 4 shown and an insert at 3, 4 becomes 5 and then 3 becomes 4; going
    // upward, erasing the old 4 would also lose the entry just made for the moved 3.
    for (int i = (int)m_pCellsUsed->count() - 1; i >= 0; --i)
    {
        CCTableViewCell* cell = (CCTableViewCell*)m_pCellsUsed->objectAtIndex(i);
        if (cell->getIdx() < idx) break;
        m_pIndices->erase(cell->getIdx());
        _setIndexForCell(cell->getIdx() + 1, cell);
        m_pIndices->insert(cell->getIdx());
    }

    CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    if (cell)
    {
        _setIndexForCell(idx, cell);
        _addCellIfNecessary(cell);
    }
    _updateContentSize();
}

void CCTableView::removeCellAtIndex(unsigned int idx)
{
    if (idx == CC_INVALID_INDEX || !m_pDataSource) return;
    unsigned int uCountOfItems = m_pDataSource->numberOfCellsInTableView(this);
    // The data source is expected to have dropped the row already, so an index equal to the count
    // is valid: removing row 4 of 5 arrives here with a count of 4.
    if (idx > uCountOfItems) return;

    CCTableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;

    _moveCellOutOfSight(cell);
    _updateCellPositions();
    // the rows after it move up one index
    for (unsigned int i = 0; i < m_pCellsUsed->count(); ++i)
    {
        CCTableViewCell* c = (CCTableViewCell*)m_pCellsUsed->objectAtIndex(i);
        if (c->getIdx() <= idx) continue;
        m_pIndices->erase(c->getIdx());
        _setIndexForCell(c->getIdx() - 1, c);
        m_pIndices->insert(c->getIdx());
    }
    _updateContentSize();
}

CCTableViewCell* CCTableView::dequeueCell()
{
    if (m_pCellsFreed->count() == 0) return NULL;
    CCTableViewCell* cell = (CCTableViewCell*)m_pCellsFreed->objectAtIndex(0);
    // The free list may hold the last reference, so the cell is retained across the removal and
    // then left to the autorelease pool. A caller who keeps it must retain it or add it to a
    // parent.
    cell->retain();
    m_pCellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

void CCTableView::_addCellIfNecessary(CCTableViewCell* cell)
{
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    m_pCellsUsed->insertSortedObject(cell);
    m_pIndices->insert(cell->getIdx());
}

void CCTableView::_updateContentSize()
{
    CCSize size = CCSizeZero;
    unsigned int cellsCount = m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
    if (cellsCount > 0 && m_vCellsPositions.size() > cellsCount)
    {
        float maxPosition = m_vCellsPositions[cellsCount];
        switch (getDirection())
        {
        case kCCScrollViewDirectionHorizontal: size = CCSizeMake(maxPosition, m_tViewSize.height); break;
        default: size = CCSizeMake(m_tViewSize.width, maxPosition); break;
        }
    }
    setContentSize(size);

    // The offset is set only on a first layout, a reload or a direction change; otherwise
    // inserting or removing a cell would make the list jump.
    if (m_eOldDirection != m_eDirection)
    {
        if (m_eDirection == kCCScrollViewDirectionHorizontal) setContentOffset(ccp(0, 0));
        else setContentOffset(ccp(0, minContainerOffset().y));
        m_eOldDirection = m_eDirection;
    }
}

CCPoint CCTableView::_offsetFromIndex(unsigned int index)
{
    CCPoint offset = __offsetFromIndex(index);
    const CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, index);
    if (m_eVordering == kCCTableViewFillTopDown)
    {
        // Positions run from the start of the list while y grows upward, so the value is mirrored
        // and the row's height taken off to get its bottom edge. In a container 120 high with rows
        // of 40, row 0 lands at 80 and row 2 at 0.
        offset.y = getContainer()->getContentSize().height - offset.y - cellSize.height;
    }
    return offset;
}

CCPoint CCTableView::__offsetFromIndex(unsigned int index)
{
    float pos = index < m_vCellsPositions.size() ? m_vCellsPositions[index] : 0.0f;
    switch (getDirection())
    {
    case kCCScrollViewDirectionHorizontal: return ccp(pos, 0.0f);
    default: return ccp(0.0f, pos);
    }
}

unsigned int CCTableView::_indexFromOffset(CCPoint offset)
{
    const int maxIdx = (int)m_pDataSource->numberOfCellsInTableView(this) - 1;
    if (m_eVordering == kCCTableViewFillTopDown)
    {
        offset.y = getContainer()->getContentSize().height - offset.y;
    }
    int index = __indexFromOffset(offset);
    if (index != -1)
    {
        index = std::max(0, index);
        // On an empty table maxIdx is -1, so the 0 that the search returns is turned into
        // CC_INVALID_INDEX here.
        if (index > maxIdx) index = (int)CC_INVALID_INDEX;
    }
    return (unsigned int)index;
}

// Binary search over the row spans. With three rows of 40, 50 gives 1, -5 gives 0 and 130 gives
// -1, so a point before the start clings to the first row while one past the end is reported as
// outside.
int CCTableView::__indexFromOffset(CCPoint offset)
{
    int low = 0;
    int high = (int)m_pDataSource->numberOfCellsInTableView(this) - 1;
    // Each step reads index + 1, so the last row searched must have an end entry, even when the
    // data source has grown since the positions were built.
    if (high + 1 >= (int)m_vCellsPositions.size()) high = (int)m_vCellsPositions.size() - 2;
    float search;
    switch (getDirection())
    {
    case kCCScrollViewDirectionHorizontal: search = offset.x; break;
    default: search = offset.y; break;
    }
    while (high >= low)
    {
        int index = low + (high - low) / 2;
        float cellStart = m_vCellsPositions[index];
        float cellEnd = m_vCellsPositions[index + 1];
        if (search >= cellStart && search <= cellEnd) return index;
        else if (search < cellStart) high = index - 1;
        else low = index + 1;
    }
    if (low <= 0) return 0;
    return -1;
}

void CCTableView::_moveCellOutOfSight(CCTableViewCell* cell)
{
    if (m_pTableViewDelegate != NULL) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    if (cell == m_pTouchedCell) m_pTouchedCell = NULL;
    // Added to the free list before leaving the used one, so that a reference remains throughout.
    // The two removals that depend on the cell's index come before reset().
    m_pCellsFreed->addObject(cell);
    m_pCellsUsed->removeSortedObject(cell);
    m_pIndices->erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void CCTableView::_setIndexForCell(unsigned int index, CCTableViewCell* cell)
{
    cell->setAnchorPoint(ccp(0.0f, 0.0f));
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

// Stores the start of each row plus one closing entry with the total length: rows of 40, 60 and 50
// give 0, 40, 100, 150. Without a data source a single 0 remains.
void CCTableView::_updateCellPositions()
{
    int cellsCount = m_pDataSource ? (int)m_pDataSource->numberOfCellsInTableView(this) : 0;
    m_vCellsPositions.assign(cellsCount + 1, 0.0f);
    if (cellsCount > 0)
    {
        float currentPos = 0;
        for (int i = 0; i < cellsCount; i++)
        {
            m_vCellsPositions[i] = currentPos;
            CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, i);
            switch (getDirection())
            {
            case kCCScrollViewDirectionHorizontal: currentPos += cellSize.width; break;
            default: currentPos += cellSize.height; break;
            }
        }
        m_vCellsPositions[cellsCount] = currentPos;
    }
}

void CCTableView::scrollViewDidScroll(CCScrollView* view)
{
    CC_UNUSED_PARAM(view);
    if (!m_pDataSource) return;
    unsigned int uCountOfItems = m_pDataSource->numberOfCellsInTableView(this);
    if (0 == uCountOfItems) return;
    if (m_vCellsPositions.size() != uCountOfItems + 1) _updateCellPositions();

    if (m_pTableViewDelegate != NULL) m_pTableViewDelegate->scrollViewDidScroll(this);

    unsigned int startIdx = 0, endIdx = 0, idx = 0, maxIdx = 0;
    CCPoint offset = ccpMult(getContentOffset(), -1);
    maxIdx = uCountOfItems - 1;

    // Top down, the first visible row is at the upper edge of the view. With scale 1, ten rows of
    // 40, a view height of 100 and a content offset of -300, the edges are 400 and 300, which
    // mirror to 0 and 100 and give rows 0 to 2.
    if (m_eVordering == kCCTableViewFillTopDown) offset.y = offset.y + m_tViewSize.height / getContainer()->getScaleY();
    startIdx = _indexFromOffset(offset);
    if (startIdx == CC_INVALID_INDEX) startIdx = uCountOfItems - 1;

    if (m_eVordering == kCCTableViewFillTopDown) offset.y -= m_tViewSize.height / getContainer()->getScaleY();
    else offset.y += m_tViewSize.height / getContainer()->getScaleY();
    offset.x += m_tViewSize.width / getContainer()->getScaleX();

    endIdx = _indexFromOffset(offset);
    if (endIdx == CC_INVALID_INDEX) endIdx = uCountOfItems - 1;

    if (m_pCellsUsed->count() > 0)
    {
        // The used cells are sorted by index, so those to recycle sit at the two ends, and each
        // loop can stop at the first one still in range.
        CCTableViewCell* cell = (CCTableViewCell*)m_pCellsUsed->objectAtIndex(0);
        idx = cell->getIdx();
        while (idx < startIdx)
        {
            _moveCellOutOfSight(cell);
            if (m_pCellsUsed->count() == 0) break;
            cell = (CCTableViewCell*)m_pCellsUsed->objectAtIndex(0);
            idx = cell->getIdx();
        }
    }
    if (m_pCellsUsed->count() > 0)
    {
        CCTableViewCell* cell = (CCTableViewCell*)m_pCellsUsed->lastObject();
        idx = cell->getIdx();
        while (idx <= maxIdx && idx > endIdx)
        {
            _moveCellOutOfSight(cell);
            if (m_pCellsUsed->count() == 0) break;
            cell = (CCTableViewCell*)m_pCellsUsed->lastObject();
            idx = cell->getIdx();
        }
    }

    for (unsigned int i = startIdx; i <= endIdx; i++)
    {
        // Shown rows are left as they are. A row for which the data source returned NULL has no
        // entry and is asked for again on the next scroll.
        if (m_pIndices->find(i) != m_pIndices->end()) continue;
        updateCellAtIndex(i);
    }
}

void CCTableView::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    if (!isVisible()) return;
    if (m_pTouchedCell)
    {
        CCRect bb = boundingBox();
        if (getParent()) bb.origin = getParent()->convertToWorldSpace(bb.origin);
        CCTableViewCell* touched = m_pTouchedCell;
        // Cleared before the delegate runs, so the table no longer refers to the tapped cell if
        // the handler recycles it.
        m_pTouchedCell = NULL;
        if (bb.containsPoint(pTouch->getLocation()) && m_pTableViewDelegate != NULL)
        {
            retain();
            touched->retain();
            m_pTableViewDelegate->tableCellUnhighlight(this, touched);
            m_pTableViewDelegate->tableCellTouched(this, touched);
            touched->release();
            release();
        }
    }
    CCScrollView::ccTouchEnded(pTouch, pEvent);
}

bool CCTableView::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    if (!isVisible()) return false;
    bool touchResult = CCScrollView::ccTouchBegan(pTouch, pEvent);
    // A single touch picks a cell; when another one joins, the gesture is no longer a tap and the
    // highlight is taken back.
    if (m_pTouches->count() == 1)
    {
        CCPoint point = getContainer()->convertTouchToNodeSpace(pTouch);
        unsigned int index = _indexFromOffset(point);
        if (index == CC_INVALID_INDEX) m_pTouchedCell = NULL;
        else m_pTouchedCell = cellAtIndex(index);
        if (m_pTouchedCell && m_pTableViewDelegate != NULL) m_pTableViewDelegate->tableCellHighlight(this, m_pTouchedCell);
    }
    else if (m_pTouchedCell)
    {
        if (m_pTableViewDelegate != NULL) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = NULL;
    }
    return touchResult;
}

void CCTableView::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    CCScrollView::ccTouchMoved(pTouch, pEvent);
    // The base handler has to run first, since it updates the moved flag. Once that is set the
    // gesture counts as a scroll, and with the cell forgotten no tap is reported at its end.
    if (m_pTouchedCell && isTouchMoved())
    {
        if (m_pTableViewDelegate != NULL) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = NULL;
    }
}

void CCTableView::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent)
{
    CCScrollView::ccTouchCancelled(pTouch, pEvent);
    if (m_pTouchedCell)
    {
        if (m_pTableViewDelegate != NULL) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = NULL;
    }
}

NS_CC_EXT_END
