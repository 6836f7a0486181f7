#ifndef __ZR_MODAL_H__
#define __ZR_MODAL_H__

#include "cocoa/CCGeometry.h"

namespace cocos2d { class CCNode; class CCTouchDelegate; }

// The touch rule of the windows shown over others (boxes, pop-ups, the
// tutorial's layers): while one is on the running scene, a touch reaches only
// the menus, controls and views inside the topmost of them, whatever their
// priorities; the rest of the screen takes nothing. With none shown, touches go
// as the engine sends them.
namespace zr_modal {

// `window` is shown over what lies beneath it while it is on the running scene
// and visible, until it goes (a window's or a dialog box's destructor takes it
// off; any other node is given a child that does). A window may name a node
// beneath it that it points at (the tutorial pointer's target, held until the
// window goes): its menu items mask the screen, and where they leave a hole the
// touches go through. It counts while its target is shown and no pop-up is
// drawn over the target; a pointer whose target lies over the pop-up shown lets
// the pop-up's controls answer beside its target. A window added again takes
// the new node.
void add(cocos2d::CCNode* window, cocos2d::CCNode* letThrough = nullptr);
// Takes `window` off the register.
void remove(cocos2d::CCNode* window);
bool isModal(cocos2d::CCNode* window);
// Whether `window` is registered by where it is shown (over a window, over the
// scene's content, in the place of one shown so), not only by its dim: a
// window put in its place is shown over the others too.
bool standsOverOthers(cocos2d::CCNode* window);

// `container` shows one page at a time as its sub-layer (the hub and the
// screens that swap pages inside it): a window pushed on it is its page, not a
// pop-up over it, unless it dims what lies beneath (`addIfDimming`). It stays
// so until it goes (`remove`).
void setHoldsPages(cocos2d::CCNode* container);
bool holdsPages(cocos2d::CCNode* window);

// Adds `window` (a window entering the stage) when what it draws shows it over
// what lies beneath: it lays a dim over the whole screen, a shown colour layer
// of its own that lets at least an eighth of what lies beneath show through
// around its panel. A page hides what lies beneath it (its art, or a backdrop
// that lets less through). Whether it was added. Its place is no pop-up's: a
// window put there decides for itself.
bool addIfDimming(cocos2d::CCNode* window);

// The registered window that now takes the touches, or null.
cocos2d::CCNode* topmost();
// Whether a touch at `at` (in points) may reach `delegate` now.
bool accepts(cocos2d::CCTouchDelegate* delegate, const cocos2d::CCPoint& at);

}  // namespace zr_modal

#endif
