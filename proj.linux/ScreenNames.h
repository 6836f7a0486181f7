#ifndef __ZR_SCREEN_NAMES_H__
#define __ZR_SCREEN_NAMES_H__

#include <string>

#include "base_nodes/CCNode.h"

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
// not; no dialogs). It looks after the scene's visit of every frame, as the
// director's notification node (it draws nothing), so that it asks for no
// frame of its own: a still screen lets the loop sleep.
class ScreenLog : public cocos2d::CCNode
{
public:
    void install();
    virtual void visit();

private:
    std::string m_last;
};

}  // namespace zr_screens

#endif
