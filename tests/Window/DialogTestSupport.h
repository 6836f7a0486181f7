#ifndef ZR_TESTS_DIALOG_TEST_SUPPORT_H
#define ZR_TESTS_DIALOG_TEST_SUPPORT_H

// Shared pieces of the dialog tests: the shipped layouts on the search paths,
// a fresh running scene, frames by hand and touches through the dispatcher.

#include <string>

#include "NodesStage.h"
#include "cocoa/CCSet.h"
#include "platform/CCFileUtils.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "ShippedResources.h"

namespace window_test {

// Puts the published resources on the search paths; true when the dialog
// layouts are among them.
inline bool useShippedLayouts()
{
    zrtest::UseShippedResources();
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathForFilename("ccbfiles/gui_warning_messagebox.ccbi"));
}

// Frames of `dt` through the director's main loop, `seconds` worth.
inline void runSeconds(float seconds, float dt = 0.05f)
{
    int n = (int)(seconds / dt + 0.5f);
    zr_test::runFrames(n, dt);
}

// One touch in design coordinates (y up) through the touch dispatcher.
struct Finger {
    cocos2d::CCTouch* touch;
    Finger() : touch(new cocos2d::CCTouch()) { touch->setTouchInfo(0, 0, 0); }
    ~Finger() { touch->release(); }
    void at(float x, float y)
    {
        touch->setTouchInfo(touch->getID(), x, cocos2d::CCDirector::sharedDirector()->getWinSize().height - y);
    }
    void send(int phase)
    {
        cocos2d::CCSet set;
        set.addObject(touch);
        cocos2d::CCTouchDispatcher* d = cocos2d::CCDirector::sharedDirector()->getTouchDispatcher();
        if (phase == 0) d->touchesBegan(&set, NULL);
        else if (phase == 1) d->touchesMoved(&set, NULL);
        else d->touchesEnded(&set, NULL);
    }
    void tap(float x, float y)
    {
        at(x, y);
        send(0);
        send(2);
    }
    void tap(cocos2d::CCNode* node)
    {
        cocos2d::CCRect box = node->boundingBox();
        cocos2d::CCPoint mid(box.getMidX(), box.getMidY());
        mid = node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
        tap(mid.x, mid.y);
    }
};

}  // namespace window_test

#define ZR_REQUIRE_SHIPPED_LAYOUTS() \
    ASSERT_TRUE(window_test::useShippedLayouts()) << "the published dialog layouts are missing"

#endif
