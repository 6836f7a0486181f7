#ifndef __ZR_TIMEDMODAL_H__
#define __ZR_TIMEDMODAL_H__

namespace cocos2d { class CCNode; }

namespace zr_timed {

// Makes a timed event's window modal: a guard takes every touch meant for the
// screens beneath, and the buttons, menus and lists under `root` answer ahead of it.
void holdTouches(cocos2d::CCNode* window, cocos2d::CCNode* root);
// Lets a list made after `holdTouches` answer ahead of the guard too.
void raiseList(cocos2d::CCNode* list);

}  // namespace zr_timed

#endif
