#ifndef __ZR_CONTESTLIST_H__
#define __ZR_CONTESTLIST_H__

#include "GUI/CCScrollView/CCTableView.h"

// Small pieces the contests' list popups share.
namespace zr_contest {

// A vertical table filled top-down over `holder`'s content size, added to it and loaded; null
// without a holder. `passTouches` lets touches through to the buttons of its rows.
cocos2d::extension::CCTableView* addList(cocos2d::extension::CCTableViewDataSource* source,
                                         cocos2d::extension::CCTableViewDelegate* delegate, cocos2d::CCNode* holder,
                                         bool passTouches);

// The table's next cell (a dequeued one emptied, or a new one) holding `row`, when there is
// one, at its centre.
cocos2d::extension::CCTableViewCell* cellWithRow(cocos2d::extension::CCTableView* table, cocos2d::CCNode* row,
                                                 const cocos2d::CCSize& cellSize);

}  // namespace zr_contest

#endif
