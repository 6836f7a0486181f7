#ifndef __ZR_UNIONWARTOUCH_H__
#define __ZR_UNIONWARTOUCH_H__

#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Window/ZR_RewardRows.h"

namespace zr_unionwar {

// Gives every menu and control under `node` this touch priority: a window's
// buttons answer ahead of its lists, a row's ahead of the list it stands in.
inline void raiseMenus(cocos2d::CCNode* node, int priority)
{
    if (cocos2d::CCMenu* menu = dynamic_cast<cocos2d::CCMenu*>(node))
        menu->setTouchPriority(priority);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raiseMenus(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), priority);
}

inline void raiseButtons(cocos2d::CCNode* node, int priority)
{
    if (!node)
        return;
    ZR_RaiseControls(node, priority);
    raiseMenus(node, priority);
}

}  // namespace zr_unionwar

#endif
