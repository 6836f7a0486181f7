#ifndef __ZR_MAILROWCACHE_H__
#define __ZR_MAILROWCACHE_H__

// What the mailbox and the report list share for their cells: rows made once,
// kept by mail id and handed out again after each redraw.

#include <vector>

#include "GUI/CCScrollView/CCTableViewCell.h"

#include "Game/Social/ZR_MailSubItem.h"

namespace zr_mail {

// Puts `node` alone into `cell` at its centre, taking it from the cell that held it.
inline void moveIntoCell(cocos2d::extension::CCTableViewCell* cell, cocos2d::CCNode* node, const cocos2d::CCSize& size)
{
    node->setPosition(cocos2d::CCPoint(size.width / 2, size.height / 2));
    cocos2d::CCNode* old = node->getParent();
    if (old == cell)
        return;
    if (old)
        old->removeAllChildrenWithCleanup(false);
    cell->addChild(node);
}

// The cached row showing `uid`; else the first free one (uid 0), given `uid`;
// else a new one from `make`, retained and appended. Null when none can be made.
template <class Make>
ZR_MailSubItem* rowFor(std::vector<ZR_MailSubItem*>& cache, unsigned long long uid, Make make)
{
    ZR_MailSubItem* free = nullptr;
    for (ZR_MailSubItem* row : cache)
    {
        if (row->getMailUid() == uid)
            return row;
        if (!free && row->getMailUid() == 0)
            free = row;
    }
    if (free)
    {
        free->setMailUid(uid);
        return free;
    }
    ZR_MailSubItem* row = make();
    if (!row)
        return nullptr;
    row->retain();
    row->setMailUid(uid);
    cache.push_back(row);
    return row;
}

// The size of one cell: the row's design size, or its "size" node's when the
// layout gives no design size. (0, 0) without a row.
inline cocos2d::CCSize cellSizeOf(ZR_MailSubItem* row)
{
    if (!row)
        return cocos2d::CCSize(0, 0);
    cocos2d::CCSize size = row->getUiDesignSize();
    return size.width > 0 && size.height > 0 ? size : row->getRowSize();
}

// Frees every cached row for reuse.
inline void freeRows(const std::vector<ZR_MailSubItem*>& cache)
{
    for (ZR_MailSubItem* row : cache)
        row->setMailUid(0);
}

}  // namespace zr_mail

#endif
