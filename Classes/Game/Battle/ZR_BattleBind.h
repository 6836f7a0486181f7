#ifndef __ZR_BATTLE_BIND_H__
#define __ZR_BATTLE_BIND_H__

#include <cstring>

#include "base_nodes/CCNode.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace zr_battle {

// Binds a layout member when its name is `wanted`: keeps a retained, typed reference (null when the
// node has another class) and lets go of the old one. False when the name is another member's.
template <typename T>
bool bindMember(const char* wanted, const char* name, cocos2d::CCNode* node, T*& member)
{
    if (std::strcmp(wanted, name) != 0)
        return false;
    T* typed = dynamic_cast<T*>(node);
    if (typed != member)
    {
        CC_SAFE_RETAIN(typed);
        CC_SAFE_RELEASE(member);
        member = typed;
    }
    return true;
}

}  // namespace zr_battle

#endif
