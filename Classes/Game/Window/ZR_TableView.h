#ifndef __ZR_TABLEVIEW_H__
#define __ZR_TABLEVIEW_H__

// The vertical, top-down table that the windows' lists use.

#include "GUI/CCScrollView/CCTableView.h"

namespace zr_window {

// A vertical, top-down table of `size` added to `parent` at `z` (when there is a parent); null when it can't be made.
inline cocos2d::extension::CCTableView* makeTable(cocos2d::extension::CCTableViewDataSource* source,
                                                  cocos2d::extension::CCTableViewDelegate* delegate,
                                                  const cocos2d::CCSize& size, cocos2d::CCNode* parent, int z = 0)
{
    using namespace cocos2d::extension;
    CCTableView* table = CCTableView::create(source, size);
    if (!table)
        return nullptr;
    table->setDirection(kCCScrollViewDirectionVertical);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    table->setDelegate(delegate);
    if (parent)
        parent->addChild(table, z);
    return table;
}

// Detaches a table from a window that is going away.
inline void detachTable(cocos2d::extension::CCTableView* table)
{
    if (!table)
        return;
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

}  // namespace zr_window

#endif
