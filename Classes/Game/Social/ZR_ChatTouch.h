#ifndef __ZR_CHATTOUCH_H__
#define __ZR_CHATTOUCH_H__

// Touch order inside the chat window and the pop-ups over it; each of them is
// shown over what lies beneath (ZR_Modal.h).

#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "menu_nodes/CCMenu.h"


namespace zr_chat {

enum
{
    // The chat window's buttons and list.
    kWindowPriority = cocos2d::kCCMenuHandlerPriority - 1,
    // A pop-up over the chat window: its buttons and list.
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


}  // namespace zr_chat

#endif
