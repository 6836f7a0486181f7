#ifndef __ZR_BINDMEMBER_H__
#define __ZR_BINDMEMBER_H__

#include <cstring>

#include "base_nodes/CCNode.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace zr_window {

// Binds a layout's `node` to `member` when the member name `name` is `want`,
// retaining the new value and releasing the old one (a node of another class
// binds as null); true when the name matched.
template <class T>
bool bind(const char* name, const char* want, cocos2d::CCNode* node, T*& member)
{
    if (!name || std::strcmp(name, want) != 0)
        return false;
    T* value = dynamic_cast<T*>(node);
    if (value != member)
    {
        if (value)
            value->retain();
        if (member)
            member->release();
        member = value;
    }
    return true;
}

}  // namespace zr_window

#endif
