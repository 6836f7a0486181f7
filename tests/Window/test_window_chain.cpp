// Window chaining and the deferred refresh.

#include "WindowTestSupport.h"

#include "SocketClient.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "actions/CCActionInterval.h"

namespace test_window_chain {

using namespace cocos2d;
using zrtest::CountingWindow;
using zrtest::WindowTest;

namespace {

// The parent must have had a child already, as getChildren() is null on a node that was given
// none, and i must lie below the child count.
CCObject* childAt(CCNode* parent, unsigned int i)
{
    return parent->getChildren()->objectAtIndex(i);
}

}  // namespace

// Builds the chain a, b, c and walks it back. A push in place puts the new window at the old one's
// index and holds the old one as logic parent, so references run from the newest window to the
// oldest.
TEST_F(WindowTest, PushTwiceAndPopBackRefreshesOnlyTheWindowAskedFor)
{
    bool aGone = false, bGone = false, cGone = false;
    CountingWindow* a = CountingWindow::create(&aGone);
    // A second child makes the index checks tell something: a is at 0 and the sibling at 1, so a
    // window appended at the end instead of put in place would show a wrong index.
    CCNode* sibling = CCNode::create();
    scene->addChild(a);
    scene->addChild(sibling);
    frames(1);
    CountingWindow* b = CountingWindow::create(&bGone);
    CountingWindow* c = CountingWindow::create(&cGone);
    CCArray* children = scene->getChildren();

    const unsigned int aPlace = children->indexOfObject(a);
    a->pushLayer(b, true);
    EXPECT_EQ(aPlace, children->indexOfObject(b));
    const unsigned int bPlace = children->indexOfObject(b);
    b->pushLayer(c, true);
    EXPECT_EQ(bPlace, children->indexOfObject(c));
    EXPECT_EQ(2u, scene->getChildrenCount());
    EXPECT_EQ(nullptr, a->getParent());
    EXPECT_EQ(nullptr, b->getParent());
    EXPECT_EQ(b, c->getLogicParent());
    EXPECT_EQ(a, b->getLogicParent());
    // Frames drain the autorelease pool, so from here on a and b live only by the references that
    // the chain holds.
    frames(2);
    // Off the stage, each kept alive by the window that took its place.
    EXPECT_FALSE(aGone);
    EXPECT_FALSE(bGone);
    // Refreshes that came from entering the stage are wiped, so the counts below belong to the
    // pops alone.
    a->resets = b->resets = c->resets = 0;

    const unsigned int cPlace = children->indexOfObject(c);
    c->popLayer(true);
    EXPECT_EQ(cPlace, children->indexOfObject(b));
    EXPECT_EQ(CC_INVALID_INDEX, children->indexOfObject(c));
    // popLayer(true) only marks b. The rebuild waits for a frame, so nothing has run inside the
    // call.
    EXPECT_EQ(0, b->resets);
    frames(2);
    EXPECT_EQ(1, b->resets);
    EXPECT_TRUE(cGone);
    EXPECT_FALSE(bGone);
    // More frames show that the mark was cleared by the one refresh, and that a, still off the
    // stage, was not refreshed along with b.
    frames(3);
    EXPECT_EQ(1, b->resets);
    EXPECT_EQ(0, a->resets);

    const unsigned int bBack = children->indexOfObject(b);
    // With false the returning window is placed but not marked, which is why a stays at 0 resets.
    b->popLayer(false);
    EXPECT_EQ(bBack, children->indexOfObject(a));
    frames(3);
    EXPECT_EQ(0, a->resets);
    // b went and let go of a: a now lives by the scene alone.
    EXPECT_TRUE(bGone);
    EXPECT_FALSE(aGone);
    // The scene holds the last reference to a, so this removal must be enough to destroy it. A
    // leaked chain reference would keep aGone false.
    scene->removeAllChildrenWithCleanup(true);
    frames(1);
    EXPECT_TRUE(aGone);
}

// dirty() sets a flag that the next frame consumes, so the number of calls in a frame does not
// matter. In the case {5, true, 1} five calls set the flag, the refresh sets it once more from
// inside, and clearing it afterwards leaves the count at 1.
TEST_F(WindowTest, DirtyCallsOfOneFrameGiveOneRefresh)
{
    struct Case
    {
        int dirtyCalls;
        bool dirtyInReset;
        int expected;
    } cases[] = {
        {0, false, 0},
        {1, false, 1},
        {5, false, 1},
        {5, true, 1},  // a dirty() made while rebuilding is cleared with the flag
    };
    for (const Case& k : cases)
    {
        CountingWindow* w = CountingWindow::create();
        w->dirtyInReset = k.dirtyInReset;
        scene->addChild(w);
        // Lets the refresh that comes with entering pass before the counter is zeroed.
        frames(1);
        w->resets = 0;
        for (int i = 0; i < k.dirtyCalls; ++i)
            w->dirty();
        EXPECT_EQ(0, w->resets);
        frames(1);
        EXPECT_EQ(k.expected, w->resets) << k.dirtyCalls;
        // If the flag were cleared before the rebuild, the dirty() made inside it would survive
        // and raise the count on each of these frames.
        frames(3);
        EXPECT_EQ(k.expected, w->resets) << k.dirtyCalls;
        w->removeFromParent();
    }
}

// A clean window leaves the main loop nothing due, so that it may sleep; made
// dirty, on the stage or pushed away and back, it is due at once and refreshes on
// the next frame.
TEST_F(WindowTest, OnlyADirtyWindowIsDue)
{
    // A timer due each second would hold getTimeToNextDue() at one second or less, and the checks
    // against 3600 could not pass.
    cocos2d::extension::SocketClient::destroyInstance();  // its heartbeat ticks each second
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    CountingWindow* a = CountingWindow::create();
    // Marked before it is on the stage: the mark must last until the window enters.
    a->dirty();
    scene->addChild(a);
    EXPECT_EQ(0.0f, scheduler->getTimeToNextDue());
    frames(2);  // the tick starts, then refreshes
    EXPECT_EQ(1, a->resets);
    // 3600 is merely a bound far beyond a frame, standing for nothing being due.
    EXPECT_GT(scheduler->getTimeToNextDue(), 3600.0f);
    frames(10);
    EXPECT_EQ(1, a->resets);

    a->dirty();
    EXPECT_EQ(0.0f, scheduler->getTimeToNextDue());
    frames(1);
    EXPECT_EQ(2, a->resets);
    EXPECT_GT(scheduler->getTimeToNextDue(), 3600.0f);

    CountingWindow* b = CountingWindow::create();
    a->pushLayer(b, true);
    // Gives b time to finish its own first refresh, else b and not a would decide what is due
    // below.
    frames(2);
    a->dirty();  // off the stage: not due until it comes back
    EXPECT_GT(scheduler->getTimeToNextDue(), 3600.0f);
    // The pop asks for no refresh, so the third reset can only come from the dirty() made while a
    // was away.
    b->popLayer(false);
    EXPECT_EQ(0.0f, scheduler->getTimeToNextDue());
    frames(1);
    EXPECT_EQ(3, a->resets);
    EXPECT_GT(scheduler->getTimeToNextDue(), 3600.0f);
}

TEST_F(WindowTest, WindowPushedAwayRefreshesWhenItComesBack)
{
    CountingWindow* a = CountingWindow::create();
    scene->addChild(a);
    frames(1);
    CountingWindow* b = CountingWindow::create();
    a->pushLayer(b, true);
    a->dirty();
    // a is off the stage and gets no tick, so the mark is kept and not spent.
    frames(3);
    EXPECT_EQ(0, a->resets);
    b->popLayer(false);
    frames(1);
    EXPECT_EQ(1, a->resets);
}

// The window put in by replaceLayer inherits the logic parent of the one it replaces. With
// dropChain it inherits none, and the windows behind lose their last holder.
TEST_F(WindowTest, ReplaceKeepsTheLogicParentUnlessTheChainIsDropped)
{
    for (bool dropChain : {false, true})
    {
        bool aGone = false, bGone = false;
        CountingWindow* a = CountingWindow::create(&aGone);
        // A long action serves as a probe: it is still counted after the way back only if a was
        // taken off the stage without cleanup.
        a->runAction(CCDelayTime::create(100));
        scene->addChild(a);
        frames(1);
        CountingWindow* b = CountingWindow::create(&bGone);
        CountingWindow* w = CountingWindow::create();
        a->pushLayer(b, true);
        b->replaceLayer(w, dropChain);
        ASSERT_EQ(1u, scene->getChildrenCount());
        EXPECT_EQ(w, childAt(scene, 0));
        // b is freed within these frames. a survives only if w took its own reference to it before
        // b let go.
        frames(2);
        EXPECT_TRUE(bGone);
        if (!dropChain)
        {
            EXPECT_FALSE(aGone);
            EXPECT_EQ(a, w->getLogicParent());
            w->popLayer(false);
            EXPECT_EQ(a, childAt(scene, 0));
            EXPECT_EQ(1u, a->numberOfRunningActions());
        }
        else
        {
            // The window behind the dropped chain is stopped and let go.
            EXPECT_TRUE(aGone);
            EXPECT_EQ(nullptr, w->getLogicParent());
        }
        scene->removeAllChildrenWithCleanup(true);
        frames(1);
    }
}

TEST_F(WindowTest, SubLayerOpensAsAChildAndClosesTellingItsParent)
{
    struct Case
    {
        bool refresh;
        int expectedResets;
    } cases[] = {{true, 1}, {false, 0}};
    for (const Case& k : cases)
    {
        CountingWindow* a = CountingWindow::create();
        scene->addChild(a);
        frames(1);
        bool bGone = false;
        CountingWindow* b = CountingWindow::create(&bGone);
        // With false the pushed window becomes a child of a, which stays on the stage and records
        // it as its sub layer.
        a->pushLayer(b, false);
        EXPECT_EQ(a, b->getParent());
        EXPECT_EQ(b, a->getSubLayer());
        EXPECT_EQ(a, b->getLogicParent());  // the node parent when there is no logic parent
        a->resets = 0;

        b->popLayer(k.refresh);
        EXPECT_EQ(nullptr, a->getSubLayer()) << k.refresh;
        EXPECT_EQ(0u, a->getChildrenCount());
        frames(2);
        EXPECT_EQ(k.expectedResets, a->resets) << k.refresh;
        EXPECT_TRUE(bGone);
        a->removeFromParent();
    }
}

// Without a node parent there is no place to hand over, so both calls must leave links and
// reference counts as they were.
TEST_F(WindowTest, PushInPlaceWithoutANodeParentPlacesNothing)
{
    CountingWindow* a = CountingWindow::create();
    CountingWindow* b = CountingWindow::create();
    a->retain();
    b->retain();
    // Drains the pool first, so that aCount holds steady references only.
    frames(1);
    const unsigned int aCount = a->retainCount();
    a->pushLayer(b, true);
    a->replaceLayer(b, false);
    EXPECT_EQ(nullptr, b->getParent());
    EXPECT_EQ(nullptr, b->getLogicParent());
    EXPECT_EQ(aCount, a->retainCount());
    a->release();
    b->release();
}

TEST_F(WindowTest, SubLayerLinkIsClearedWhenTheSubLayerGoesAnotherWay)
{
    CountingWindow* a = CountingWindow::create();
    bool bGone = false;
    CountingWindow* b = CountingWindow::create(&bGone);
    scene->addChild(a);
    a->pushLayer(b, false);
    frames(1);
    // Leaves by the node call and not by popLayer, so the link must be cleared on this path too,
    // or a would point at a destroyed window.
    b->removeFromParent();
    frames(1);
    ASSERT_TRUE(bGone);
    EXPECT_EQ(nullptr, a->getSubLayer());
}

TEST_F(WindowTest, NewLogicParentLetsGoOfTheOldOne)
{
    CountingWindow* a = CountingWindow::create();
    CountingWindow* b = CountingWindow::create();
    scene->addChild(a);
    scene->addChild(b);
    frames(1);
    const unsigned int aCount = a->retainCount();
    const unsigned int bCount = b->retainCount();
    CountingWindow* w = CountingWindow::create();
    w->retain();
    w->setLogicParent(a);
    EXPECT_EQ(aCount + 1, a->retainCount());
    w->setLogicParent(b);
    EXPECT_EQ(aCount, a->retainCount());
    EXPECT_EQ(bCount + 1, b->retainCount());
    // The pool still holds w, so it dies in the next frame and only then gives back its reference
    // to b.
    w->release();
    frames(1);
    EXPECT_EQ(bCount, b->retainCount());
}

TEST_F(WindowTest, PushedWindowTakesThePlaceOfASubLayerOfAWindow)
{
    // A hub window with a page; the page pushes a screen that pops back.
    CountingWindow* hub = CountingWindow::create();
    CountingWindow* page = CountingWindow::create();
    scene->addChild(hub);
    hub->pushLayer(page, false);
    frames(1);
    CountingWindow* screen = CountingWindow::create();
    // page is itself the sub layer of hub, so the swap has to move two things: the child place in
    // hub and hub's sub layer link. The pop moves both back.
    page->pushLayer(screen, true);
    EXPECT_EQ(screen, hub->getSubLayer());
    EXPECT_EQ(hub, screen->getParent());
    screen->popLayer(true);
    EXPECT_EQ(page, hub->getSubLayer());
    EXPECT_EQ(hub, page->getParent());
    frames(1);
    EXPECT_EQ(1, page->resets);
}

}  // namespace test_window_chain
