#ifndef ZR_TESTS_DIALOG_TEST_SUPPORT_H
#define ZR_TESTS_DIALOG_TEST_SUPPORT_H

// Shared pieces of the dialog tests: the shipped layouts on the search paths,
// a fresh running scene, frames by hand and touches through the dispatcher.

#include <string>

#include "NodesStage.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCSet.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCFileUtils.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "ShippedResources.h"
#include "Game/Window/ZR_LayerWindow.h"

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

// One touch in design coordinates (y up) through the touch dispatcher (phases:
// 0 began, 1 moved, 2 ended, 3 cancelled).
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
        else if (phase == 3) d->touchesCancelled(&set, NULL);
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

// The target and selector a layout bound to a menu item.
struct ItemBinding : cocos2d::CCMenuItem {
    static cocos2d::CCObject* target(cocos2d::CCMenuItem* item) { return item->*(&ItemBinding::m_pListener); }
    static cocos2d::SEL_MenuHandler selector(cocos2d::CCMenuItem* item)
    {
        return item->*(&ItemBinding::m_pfnSelector);
    }
};

// The menu item under `root` bound to `selector` on `target`, or null.
inline cocos2d::CCMenuItem* itemBoundTo(cocos2d::CCNode* root, cocos2d::CCObject* target,
                                        cocos2d::SEL_MenuHandler selector)
{
    if (!root)
        return nullptr;
    cocos2d::CCMenuItem* item = dynamic_cast<cocos2d::CCMenuItem*>(root);
    if (item && ItemBinding::target(item) == target && ItemBinding::selector(item) == selector)
        return item;
    cocos2d::CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (cocos2d::CCMenuItem* found =
                itemBoundTo((cocos2d::CCNode*)children->objectAtIndex(i), target, selector))
            return found;
    return nullptr;
}

// A finger's tap, through the touch dispatcher, at the middle of the menu item
// under `root` bound to `selector` on `target`; false when there is none.
inline bool tapItemBoundTo(cocos2d::CCNode* root, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector)
{
    cocos2d::CCMenuItem* item = itemBoundTo(root, target, selector);
    if (!item)
        return false;
    Finger finger;
    finger.tap(item);
    return true;
}

// A menu item of a screen beneath a pop-up, `width` x `height` around (x, y)
// of `parent`, at the menus' priority as the screens' buttons are: it counts
// the taps it gets. Add it before the pop-up opens, as the screen beneath was.
struct MenuBeneath : cocos2d::CCObject {
    int taps = 0;
    void onTap(cocos2d::CCObject*) { ++taps; }
    void addTo(cocos2d::CCNode* parent, float x, float y, float width = 60, float height = 40)
    {
        cocos2d::CCNode* normal = cocos2d::CCNode::create();
        normal->setContentSize(cocos2d::CCSize(width, height));
        cocos2d::CCMenuItemSprite* item =
            cocos2d::CCMenuItemSprite::create(normal, cocos2d::CCNode::create(), this, menu_selector(MenuBeneath::onTap));
        cocos2d::CCMenu* menu = cocos2d::CCMenu::createWithItem(item);
        menu->setPosition(cocos2d::CCPoint(x, y));
        parent->addChild(menu);
    }
};

// A bare window standing in for the screen a window is opened from: the window
// under test takes its place or lies over it.
class Opener : public ZR_LayerWindow
{
public:
    static Opener* create()
    {
        Opener* o = new Opener();
        o->init();
        o->autorelease();
        return o;
    }
};

}  // namespace window_test

#define ZR_REQUIRE_SHIPPED_LAYOUTS() \
    ASSERT_TRUE(window_test::useShippedLayouts()) << "the published dialog layouts are missing"

#endif
