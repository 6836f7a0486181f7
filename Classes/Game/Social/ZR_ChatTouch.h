#ifndef __ZR_CHATTOUCH_H__
#define __ZR_CHATTOUCH_H__

// Touch order of the chat window and the pop-ups over it. The chat window lies
// on the running scene over the hub, whose menus answer at the menus' priority:
// each window puts a guard below its own buttons and lists, so that a touch
// reaches the topmost window only.

#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Window/ZR_RewardRows.h"

namespace zr_chat {

enum
{
    // The chat window's guard, then its buttons and list.
    kWindowGuardPriority = cocos2d::kCCMenuHandlerPriority,
    kWindowPriority = cocos2d::kCCMenuHandlerPriority - 1,
    // A pop-up over the chat window: its guard, then its buttons and list.
    kPopupGuardPriority = cocos2d::kCCMenuHandlerPriority - 2,
    kPopupPriority = cocos2d::kCCMenuHandlerPriority - 3,
};

// Every control, menu and scroll view under `node` answers at `priority`.
inline void raiseTouches(cocos2d::CCNode* node, int priority)
{
    if (!node)
        return;
    if (cocos2d::extension::CCControl* control = dynamic_cast<cocos2d::extension::CCControl*>(node))
        control->setTouchPriority(priority);
    else if (cocos2d::CCMenu* menu = dynamic_cast<cocos2d::CCMenu*>(node))
        menu->setTouchPriority(priority);
    else if (cocos2d::extension::CCScrollView* view = dynamic_cast<cocos2d::extension::CCScrollView*>(node))
        view->setTouchPriority(priority);
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raiseTouches(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), priority);
}

// A guard over the whole screen at `priority` that takes the touches no button
// of `window` answers first.
inline void addGuard(cocos2d::CCNode* window, int priority)
{
    ZR_AddTouchGuard(window);
    cocos2d::CCArray* children = window->getChildren();
    cocos2d::CCMenu* guard = children && children->count()
                                 ? dynamic_cast<cocos2d::CCMenu*>(children->lastObject())
                                 : nullptr;
    if (guard)
        guard->setTouchPriority(priority);
}

}  // namespace zr_chat

#endif
