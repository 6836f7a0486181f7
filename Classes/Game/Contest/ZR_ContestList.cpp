/*
 * Sets up the vertical tables of the contest popups and supplies their cells, reusing cells that
 * have scrolled out of view.
 */
#include "ZR_ContestList.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace zr_contest {

CCTableView* addList(CCTableViewDataSource* source, CCTableViewDelegate* delegate, CCNode* holder, bool passTouches)
{
    if (!holder)
        return nullptr;
    CCTableView* table = CCTableView::create(source, holder->getContentSize());
    if (!table)
        return nullptr;
    if (passTouches)
        table->setSwaller(false);
    table->setDirection(kCCScrollViewDirectionVertical);
    table->setDelegate(delegate);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    holder->addChild(table);
    // Loaded last, once the direction, delegate and fill order are in place.
    table->reloadData();
    return table;
}

CCTableViewCell* cellWithRow(CCTableView* table, CCNode* row, const CCSize& cellSize)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A reused cell still carries its former row, which would otherwise show beneath the new one.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (row)
    {
        // For a 600 by 100 cell the row is placed at (300, 50).
        row->setPosition(CCPoint(cellSize.width / 2, cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

}  // namespace zr_contest
