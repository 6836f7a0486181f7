#ifndef __ZR_TIMEDMODAL_H__
#define __ZR_TIMEDMODAL_H__

namespace cocos2d { class CCNode; }

namespace zr_timed {

// The buttons, menus and lists under `root` of a timed event's window answer
// ahead of the window's others.
void raiseControls(cocos2d::CCNode* root);
// Lets a list made after `raiseControls` answer as the buttons under `root` do.
void raiseList(cocos2d::CCNode* list);

}  // namespace zr_timed

#endif
