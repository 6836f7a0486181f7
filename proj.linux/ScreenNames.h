#ifndef __ZR_SCREEN_NAMES_H__
#define __ZR_SCREEN_NAMES_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

namespace zr_screens {

// The game's screens shown under `root`: the class names of the visible
// layers of the game ("ZR_..."), in the tree's order, joined by " > "; then
// the dialog on top, if any ("wait box", "message box").
std::string describe(cocos2d::CCNode* root);

// The class name of `node`.
std::string nameOf(cocos2d::CCNode* node);
// The class name of the nearest game node ("ZR_...") that holds `node`, itself included.
std::string ownerOf(cocos2d::CCNode* node);

// Logs one line each time the game's layers on the stage change (shown or
// not; no dialogs).
class ScreenLog : public cocos2d::CCObject
{
public:
    void install();
    void tick(float dt);

private:
    std::string m_last;
};

}  // namespace zr_screens

#endif
