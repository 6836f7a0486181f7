/*
 * Declares a list view on top of CCScrollView, with the data source it pulls rows from and the
 * delegate it reports to. The table asks for a count and sizes to lay out the rows, then requests
 * cells as they scroll into view and reports highlights, taps and recycling. It is itself the base
 * view's scroll delegate, which is why it keeps a separate pointer for its own. Data source and
 * delegate are held without a retain and must outlive their use by the table.
 */
#ifndef __CCTABLEVIEW_H__
#define __CCTABLEVIEW_H__

#include <set>
#include <vector>

#include "CCScrollView.h"
#include "CCTableViewCell.h"

NS_CC_EXT_BEGIN

class CCTableView;
class CCArrayForObjectSorting;

typedef enum
{
    kCCTableViewFillTopDown,
    kCCTableViewFillBottomUp
} CCTableViewVerticalFillOrder;

class CCTableViewDelegate : public CCScrollViewDelegate
{
public:
    virtual void tableCellTouched(CCTableView* table, CCTableViewCell* cell) = 0;
    virtual void tableCellHighlight(CCTableView* table, CCTableViewCell* cell) { CC_UNUSED_PARAM(table); CC_UNUSED_PARAM(cell); }
    virtual void tableCellUnhighlight(CCTableView* table, CCTableViewCell* cell) { CC_UNUSED_PARAM(table); CC_UNUSED_PARAM(cell); }
    /* Sent before the cell is reset and leaves the container, whether through scrolling, an
       update, a removal or a reload. */
    virtual void tableCellWillRecycle(CCTableView* table, CCTableViewCell* cell) { CC_UNUSED_PARAM(table); CC_UNUSED_PARAM(cell); }
};

class CCTableViewDataSource
{
public:
    virtual ~CCTableViewDataSource() {}
    virtual CCSize tableCellSizeForIndex(CCTableView* table, unsigned int idx)
    {
        CC_UNUSED_PARAM(idx);
        return cellSizeForTable(table);
    }
    virtual CCSize cellSizeForTable(CCTableView* table)
    {
        CC_UNUSED_PARAM(table);
        /* At least one of the two size methods has to be overridden, as a zero size gives the rows
           the same start and the list no length. */
        return CCSizeZero;
    }
    virtual CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) = 0;
    /* Has to include a new row before insertCellAtIndex and leave out a removed one before
       removeCellAtIndex, since both lay out from this count. */
    virtual unsigned int numberOfCellsInTableView(CCTableView* table) = 0;
};

/** A vertical (or horizontal) scrolling list that asks its data source for the visible cells only and reuses them. */
class CCTableView : public CCScrollView, public CCScrollViewDelegate
{
public:
    CCTableView();
    virtual ~CCTableView();

    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size);
    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container);

    CCTableViewDataSource* getDataSource() { return m_pDataSource; }
    void setDataSource(CCTableViewDataSource* source) { m_pDataSource = source; }
    CCTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    /* Hides the base's setDelegate, which is not virtual: a call through a CCScrollView pointer
       would replace the table as scroll listener instead. */
    void setDelegate(CCTableViewDelegate* pDelegate) { m_pTableViewDelegate = pDelegate; }

    void setVerticalFillOrder(CCTableViewVerticalFillOrder order);
    CCTableViewVerticalFillOrder getVerticalFillOrder();

    bool initWithViewSize(CCSize size, CCNode* container = NULL);

    void updateCellAtIndex(unsigned int idx);
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);
    /** Recycles every cell, re-reads the sizes, resets the offset to the start and fills the view. */
    void reloadData();
    /** A free cell to reuse (autoreleased), or NULL. */
    CCTableViewCell* dequeueCell();
    /** The cell shown at the index, or NULL. */
    CCTableViewCell* cellAtIndex(unsigned int idx);

    virtual void scrollViewDidScroll(CCScrollView* view);
    virtual void scrollViewDidZoom(CCScrollView* view) { CC_UNUSED_PARAM(view); }

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent);

    void _updateContentSize();

protected:
    CCTableViewCell* m_pTouchedCell;
    CCTableViewVerticalFillOrder m_eVordering;
    /* Indexes of the cells in m_pCellsUsed, for a quick test of whether a row has a cell. */
    std::set<unsigned int>* m_pIndices;
    std::vector<float> m_vCellsPositions;
    CCArrayForObjectSorting* m_pCellsUsed;
    CCArrayForObjectSorting* m_pCellsFreed;
    CCTableViewDataSource* m_pDataSource;
    CCTableViewDelegate* m_pTableViewDelegate;
    /* Direction at the last content size update; None forces the start offset to be set on the
       next one. */
    CCScrollViewDirection m_eOldDirection;

    int __indexFromOffset(CCPoint offset);
    unsigned int _indexFromOffset(CCPoint offset);
    CCPoint __offsetFromIndex(unsigned int index);
    CCPoint _offsetFromIndex(unsigned int index);
    void _moveCellOutOfSight(CCTableViewCell* cell);
    void _setIndexForCell(unsigned int index, CCTableViewCell* cell);
    void _addCellIfNecessary(CCTableViewCell* cell);
    void _updateCellPositions();
};

NS_CC_EXT_END

#endif
