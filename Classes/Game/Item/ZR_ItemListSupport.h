#ifndef __ZR_ITEMLISTSUPPORT_H__
#define __ZR_ITEMLISTSUPPORT_H__

// Small pieces shared by the item list windows: reading a layout with an owner,
// the vertical top-down table, the nearest ancestor of a class and the reply id.

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "platform/CCCommon.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"

#include "SerBuffer.h"
#include "ZR_ReplyHead.h"

namespace zr_itemlist {

using zr_window::readLayout;

using zr_window::detachTable;
using zr_window::makeTable;

// The node itself or its nearest ancestor of class T, or null.
template <class T>
T* findAncestor(cocos2d::CCNode* node)
{
    for (; node; node = node->getParent())
        if (T* found = dynamic_cast<T*>(node))
            return found;
    return nullptr;
}

// The reply's message id, with *out at its payload (zr_replyBody); 0 when unreadable.
inline unsigned short replyId(void* data, SerBuffer** out)
{
    unsigned short id = 0;
    *out = zr_replyBody(data, &id);
    return *out ? id : 0;
}

}  // namespace zr_itemlist

#endif
