// ScrollViewEX: a touch counts as scrolled once it moved sideways farther
// than the distance; cell handlers see the flag when the touch ends.
#include <gtest/gtest.h>

#include <vector>

#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ScrollViewEX.h"
#include "NodesStage.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

namespace test_scroll_view_ex {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// One finger; every began is a new touch with its own start location.
struct Finger
{
    CCTouch* touch = nullptr;
    ~Finger()
    {
        if (touch) touch->release();
    }
    // (x, y) in GL coordinates of the 640-high window
    void at(float x, float y) { touch->setTouchInfo(0, x, 640 - y); }
    CCTouchDispatcher* d() { return CCDirector::sharedDirector()->getTouchDispatcher(); }
    void began(float x, float y)
    {
        if (touch) touch->release();
        touch = new CCTouch();
        at(x, y);
        CCSet set;
        set.addObject(touch);
        d()->touchesBegan(&set, NULL);
    }
    void moved(float x, float y)
    {
        at(x, y);
        CCSet set;
        set.addObject(touch);
        d()->touchesMoved(&set, NULL);
    }
    void ended(float x, float y)
    {
        at(x, y);
        CCSet set;
        set.addObject(touch);
        d()->touchesEnded(&set, NULL);
    }
    void cancelled()
    {
        CCSet set;
        set.addObject(touch);
        d()->touchesCancelled(&set, NULL);
    }
};

class ScrollViewEXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = zr_test::presentEmptyScene();
        // view x 280..680, y 120..520
        view = ScrollViewEX::create(CCSizeMake(400, 400), NULL);
        view->setContentSize(CCSizeMake(1200, 1200));
        view->setPosition(ccp(280, 120));
        scene->addChild(view);
    }
    void TearDown() override
    {
        scene->removeAllChildrenWithCleanup(true);
        CCPoolManager::sharedPoolManager()->pop();
    }
    CCScene* scene = nullptr;
    ScrollViewEX* view = nullptr;
    Finger finger;
};

}  // namespace

TEST_F(ScrollViewEXTest, SidewaysMovementBeyondTheDistanceIsADrag)
{
    EXPECT_EQ(30, view->getDistance());
    struct Case
    {
        int distance;
        std::vector<CCPoint> moves;  // relative to (480, 320)
        bool scrolled;
    };
    const std::vector<Case> cases = {
        {30, {ccp(30, 0)}, false},
        {30, {ccp(31, 0)}, true},
        {30, {ccp(-31, 0)}, true},
        {30, {ccp(0, 100), ccp(0, 200), ccp(0, -150)}, false},  // up and down only
        {30, {ccp(20, 0), ccp(-30, 0)}, false},                 // measured from the start, not step by step
        {30, {ccp(40, 0), ccp(0, 0)}, true},                    // stays a drag when the finger comes back
        {50, {ccp(45, 0)}, false},
        {50, {ccp(-51, 10)}, true},
    };
    for (const Case& c : cases) {
        view->setDistance(c.distance);
        finger.began(480, 320);
        EXPECT_FALSE(view->isScrolled());
        for (const CCPoint& m : c.moves) finger.moved(480 + m.x, 320 + m.y);
        EXPECT_EQ(c.scrolled, view->isScrolled()) << c.distance << " " << c.moves.back().x;
        finger.ended(480 + c.moves.back().x, 320 + c.moves.back().y);
        EXPECT_FALSE(view->isScrolled());
    }

    // a cancelled drag is cleared too
    view->setDistance(30);
    finger.began(480, 320);
    finger.moved(600, 320);
    ASSERT_TRUE(view->isScrolled());
    finger.cancelled();
    EXPECT_FALSE(view->isScrolled());
}

TEST_F(ScrollViewEXTest, ACellHandlerSeesTheFlagOfTheTouchThatEnds)
{
    // a vertical list: a sideways drag does not scroll it, so the menu still fires
    view->setDirection(kCCScrollViewDirectionVertical);
    struct Cell : public CCObject
    {
        ScrollViewEX* view = nullptr;
        std::vector<bool> seen;
        void onTap(CCObject*) { seen.push_back(view->isScrolled()); }
    } cell;
    cell.view = view;
    CCMenuItem* item = CCMenuItem::create(&cell, menu_selector(Cell::onTap));
    item->setContentSize(CCSizeMake(200, 100));
    item->setPosition(ccp(200, 200));  // world (480, 320)
    CCMenu* menu = CCMenu::create(item, NULL);
    menu->setPosition(CCPointZero);
    menu->setSwallowsTouches(false);
    view->addChild(menu);

    finger.began(480, 320);
    finger.ended(480, 320);
    finger.began(480, 320);
    finger.moved(540, 320);
    finger.ended(540, 320);
    EXPECT_EQ(std::vector<bool>({false, true}), cell.seen);
    EXPECT_FALSE(view->isScrolled());
}

TEST_F(ScrollViewEXTest, TheViewStillScrollsAsTheEnginesDoes)
{
    const CCPoint start = view->getContentOffset();
    finger.began(480, 320);
    for (int i = 1; i <= 5; ++i) finger.moved(480 - 20.0f * i, 320);
    finger.ended(380, 320);
    EXPECT_LT(view->getContentOffset().x, start.x);
    EXPECT_TRUE(view->getSwaller());

    // touches outside the view are not its own
    finger.began(100, 100);
    finger.moved(300, 100);
    EXPECT_FALSE(view->isScrolled());
    finger.ended(300, 100);
}

}  // namespace test_scroll_view_ex
