#ifndef __ZR_TIMEDMODAL_H__
#define __ZR_TIMEDMODAL_H__

namespace cocos2d { class CCNode; }

namespace zr_timed {

// Shows a timed event's window over the screens beneath (ZR_Modal.h); the
// buttons, menus and lists under `root` answer ahead of the window's others.
void holdTouches(cocos2d::CCNode* window, cocos2d::CCNode* root);
// Lets a list made after `holdTouches` answer as the buttons under `root` do.
void raiseList(cocos2d::CCNode* list);

}  // namespace zr_timed

#endif
