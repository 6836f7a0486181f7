// Touch dispatch: priorities, swallowing, claimed touches, changes during a
// dispatch; layers registering with the director's dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NodesStage.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "touch_dispatcher/CCTouchHandler.h"

namespace test_touch {

// Checks who receives a touch, in which order and until when, by feeding touches straight into a
// dispatcher and comparing the log of callbacks. Recording delegates and layers append their name
// and the event to the shared g_calls, and a test compares that log with the exact sequence it
// expects, so it must be cleared between phases. The first fixture builds a dispatcher of its own
// for each test. The second uses the director's dispatcher, where layers register themselves by
// being on the stage with touch enabled.
USING_NS_CC;

namespace {

std::vector<std::string> g_calls;

// Records the callbacks it gets and can be added either as a targeted or as a standard delegate.
// Moves and cancels sent to it as a standard delegate leave no entry, because only the began and
// ended set callbacks are overridden.
class Delegate : public CCObject, public CCTouchDelegate
{
public:
    std::string name;
    bool claim = true;
    // Runs in the middle of the dispatcher's walk, after the call is logged and before the claim
    // is returned, so a test can change the registrations while an event is being delivered.
    std::function<void()> onBegan;

    // The result is autoreleased: once added, the handler's reference keeps it alive, and the test
    // has nothing to release.
    static Delegate* make(const char* n, bool claims = true)
    {
        Delegate* d = new Delegate();
        d->name = n;
        d->claim = claims;
        d->autorelease();
        return d;
    }
    virtual bool ccTouchBegan(CCTouch*, CCEvent*)
    {
        g_calls.push_back(name + ".began");
        if (onBegan) onBegan();
        return claim;
    }
    virtual void ccTouchMoved(CCTouch*, CCEvent*) { g_calls.push_back(name + ".moved"); }
    virtual void ccTouchEnded(CCTouch*, CCEvent*) { g_calls.push_back(name + ".ended"); }
    virtual void ccTouchCancelled(CCTouch*, CCEvent*) { g_calls.push_back(name + ".cancelled"); }
    virtual void ccTouchesBegan(CCSet* touches, CCEvent*)
    {
        // The number of touches is part of the entry, so "std.touchesBegan1" also proves how many
        // touches were left for the standard delegates.
        g_calls.push_back(name + ".touchesBegan" + std::to_string(touches->count()));
        if (onBegan) onBegan();
    }
    virtual void ccTouchesEnded(CCSet* touches, CCEvent*) { g_calls.push_back(name + ".touchesEnded" + std::to_string(touches->count())); }
};

class TouchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        dispatcher = new CCTouchDispatcher();
        dispatcher->init();
        touch = new CCTouch();
        touch->setTouchInfo(0, 100, 100);
        // The set keeps its own reference to the touch, and TearDown gives up only the one from
        // new.
        touches.addObject(touch);
    }
    void TearDown() override
    {
        dispatcher->release();
        touch->release();
        // Drained last, so that the autoreleased delegates and handlers of one test do not live on
        // into the next.
        CCPoolManager::sharedPoolManager()->pop();
    }
    // The same set goes into each call, so the tests also rely on a swallowed touch still being in
    // it afterwards; otherwise a later moved() would deliver nothing.
    void began() { dispatcher->touchesBegan(&touches, NULL); }
    void moved() { dispatcher->touchesMoved(&touches, NULL); }
    void ended() { dispatcher->touchesEnded(&touches, NULL); }

    CCTouchDispatcher* dispatcher = nullptr;
    CCTouch* touch = nullptr;
    CCSet touches;
};

// All four claim the touch but none swallows, so the walk reaches each of them. The order is b at
// -10, then c before a because both have 0 and c was added later, then d at 5.
TEST_F(TouchTest, LowerPriorityValueFirstAndNewestFirstAmongEquals)
{
    dispatcher->addTargetedDelegate(Delegate::make("a"), 0, false);
    dispatcher->addTargetedDelegate(Delegate::make("b"), -10, false);
    dispatcher->addTargetedDelegate(Delegate::make("c"), 0, false);
    dispatcher->addTargetedDelegate(Delegate::make("d"), 5, false);
    began();
    std::vector<std::string> expected = {"b.began", "c.began", "a.began", "d.began"};
    EXPECT_EQ(expected, g_calls);
}

// The delegates are added out of order on purpose. By priority the walk is shy (-5), front (0),
// back (10), and the standard delegate comes after the targeted ones.
TEST_F(TouchTest, AClaimingSwallowerStopsTheWalkForThatTouch)
{
    Delegate* front = Delegate::make("front");
    Delegate* shy = Delegate::make("shy", false);
    dispatcher->addTargetedDelegate(Delegate::make("back"), 10, false);
    dispatcher->addTargetedDelegate(front, 0, true);
    dispatcher->addTargetedDelegate(shy, -5, true);  // swallows only what it claims
    dispatcher->addStandardDelegate(Delegate::make("std"), 0);

    began();
    std::vector<std::string> expected = {"shy.began", "front.began"};
    EXPECT_EQ(expected, g_calls);

    // the claimer alone follows the touch; the end releases the claim
    g_calls.clear();
    moved();
    ended();
    // This second move adds nothing to the log, which shows that the claim ended with the touch.
    moved();
    std::vector<std::string> follow = {"front.moved", "front.ended"};
    EXPECT_EQ(follow, g_calls);

    // without a swallower the standard delegates get what is left
    g_calls.clear();
    dispatcher->removeDelegate(front);
    // Now shy refuses, back claims without swallowing, and the touch is still there for std. The
    // end goes to back and std but not to shy, which never claimed it.
    began();
    ended();
    std::vector<std::string> rest = {"shy.began", "back.began", "std.touchesBegan1", "back.ended", "std.touchesEnded1"};
    EXPECT_EQ(rest, g_calls);
}

// The removal comes from first at priority 0, before the walk has reached second at priority 1. It
// takes effect only when the event is over, so second is still called and its handler is gone
// afterwards.
TEST_F(TouchTest, DelegateRemovedDuringDispatchStillGetsThatEvent)
{
    Delegate* first = Delegate::make("first");
    Delegate* second = Delegate::make("second");
    dispatcher->addTargetedDelegate(first, 0, false);
    dispatcher->addTargetedDelegate(second, 1, false);
    first->onBegan = [&]() { dispatcher->removeDelegate(second); };

    began();
    std::vector<std::string> expected = {"first.began", "second.began"};
    EXPECT_EQ(expected, g_calls);
    EXPECT_EQ(NULL, dispatcher->findHandler(second));

    first->onBegan = nullptr;
    g_calls.clear();
    // Although second claimed the touch, it hears nothing of its end, since the claim went away
    // with its handler.
    ended();
    began();
    std::vector<std::string> after = {"first.ended", "first.began"};
    EXPECT_EQ(after, g_calls);
}

// At priority -1 the new delegate belongs ahead of first, yet the running event does not reach it.
// The next event calls it in its sorted place. The hook clears itself, so that event adds nothing
// again.
TEST_F(TouchTest, DelegateAddedDuringDispatchJoinsAfterTheEvent)
{
    Delegate* first = Delegate::make("first");
    Delegate* late = Delegate::make("late");
    dispatcher->addTargetedDelegate(first, 0, false);
    first->onBegan = [&]() {
        dispatcher->addTargetedDelegate(late, -1, false);
        first->onBegan = nullptr;
    };
    began();
    std::vector<std::string> expected = {"first.began"};
    EXPECT_EQ(expected, g_calls);

    g_calls.clear();
    began();
    std::vector<std::string> next = {"late.began", "first.began"};
    EXPECT_EQ(next, g_calls);
}

TEST_F(TouchTest, RemoveThenAddInOneDispatchKeepsTheDelegate)
{
    Delegate* first = Delegate::make("first");
    Delegate* other = Delegate::make("other");
    dispatcher->addTargetedDelegate(first, 0, false);
    dispatcher->addTargetedDelegate(other, 3, false);
    first->onBegan = [&]() {
        dispatcher->removeDelegate(other);
        dispatcher->addTargetedDelegate(other, -3, false);  // cancels the removal; the old priority stays
        first->onBegan = nullptr;
    };
    began();
    g_calls.clear();
    began();
    // Had the new priority -3 been taken, other would come before first here.
    std::vector<std::string> expected = {"first.began", "other.began"};
    EXPECT_EQ(expected, g_calls);
}

// The second delegate is still called after the removal was requested, and the next event finds
// nobody.
TEST_F(TouchTest, RemoveAllDuringDispatchIsDeferred)
{
    Delegate* first = Delegate::make("first");
    dispatcher->addTargetedDelegate(first, 0, false);
    dispatcher->addTargetedDelegate(Delegate::make("second"), 1, false);
    first->onBegan = [&]() { dispatcher->removeAllDelegates(); };
    began();
    std::vector<std::string> expected = {"first.began", "second.began"};
    EXPECT_EQ(expected, g_calls);
    g_calls.clear();
    began();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(TouchTest, SetPriorityReordersAndDuplicatesAreRefused)
{
    Delegate* a = Delegate::make("a");
    Delegate* b = Delegate::make("b");
    dispatcher->addTargetedDelegate(a, 0, false);
    dispatcher->addTargetedDelegate(b, 1, false);
    dispatcher->addTargetedDelegate(a, -5, false);  // already there: logged, ignored
    // Moves a from 0 to 2, behind b at 1. The single "a.began" in the result also shows that the
    // refused second add left no extra handler.
    dispatcher->setPriority(2, a);
    began();
    std::vector<std::string> expected = {"b.began", "a.began"};
    EXPECT_EQ(expected, g_calls);
}

TEST_F(TouchTest, HandlersRetainTheirDelegates)
{
    // Made with new instead of make() so that the test holds exactly one counted reference; the
    // handler's is the second.
    Delegate* d = new Delegate();
    dispatcher->addTargetedDelegate(d, 0, false);
    EXPECT_EQ(2u, d->retainCount());
    dispatcher->removeDelegate(d);
    // An autoreleased handler holds its delegate until the pool is drained, so the count is read
    // only after this.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(1u, d->retainCount());
    d->release();
}

TEST_F(TouchTest, DispatchCanBeSwitchedOff)
{
    dispatcher->addTargetedDelegate(Delegate::make("a"), 0, false);
    dispatcher->setDispatchEvents(false);
    began();
    EXPECT_TRUE(g_calls.empty());
    dispatcher->setDispatchEvents(true);
    began();
    // One entry, not two: the touch sent while dispatching was off is dropped, not kept for later.
    EXPECT_EQ(1u, g_calls.size());
}

TEST_F(TouchTest, AFilterPassesOverTheDelegatesItRefuses)
{
    struct Refusing : CCTouchFilter {
        // Holds CCTouchDelegate pointers, so a Delegate is converted to that base when stored and
        // compares equal to the pointer the dispatcher passes in.
        std::vector<CCTouchDelegate*> refused;
        bool acceptsTouch(CCTouchDelegate* d, CCTouch*) override
        {
            return std::find(refused.begin(), refused.end(), d) == refused.end();
        }
    } filter;
    EXPECT_EQ(nullptr, dispatcher->getTouchFilter());
    Delegate* front = Delegate::make("front");
    Delegate* shy = Delegate::make("shy", false);
    Delegate* std1 = Delegate::make("std1");
    dispatcher->addTargetedDelegate(front, -10, true);
    dispatcher->addTargetedDelegate(shy, 0, true);
    dispatcher->addStandardDelegate(std1, 0);
    dispatcher->addStandardDelegate(Delegate::make("std2"), 1);

    // A refused swallower is not asked and does not swallow; a refused standard
    // delegate gets nothing.
    filter.refused = {front, std1};
    dispatcher->setTouchFilter(&filter);
    // Without the filter front would claim and swallow at -10. Passed over, it leaves the touch to
    // shy, which refuses it, and then to the standard delegates, of which std1 is refused. Nobody
    // holds a claim, so the end reaches std2 alone.
    began();
    ended();
    std::vector<std::string> filtered = {"shy.began", "std2.touchesBegan1", "std2.touchesEnded1"};
    EXPECT_EQ(filtered, g_calls);

    // A touch claimed before the filter came ends with its claimer.
    g_calls.clear();
    dispatcher->setTouchFilter(nullptr);
    began();
    dispatcher->setTouchFilter(&filter);
    ended();
    std::vector<std::string> held = {"front.began", "front.ended"};
    EXPECT_EQ(held, g_calls);

    // Without a filter, 2.2's walk again.
    g_calls.clear();
    // The filter is a local of this test and the dispatcher lives until TearDown, so the pointer
    // must not stay set.
    dispatcher->setTouchFilter(nullptr);
    began();
    EXPECT_EQ(std::vector<std::string>{"front.began"}, g_calls);
}

// ---- layers with the director's dispatcher -------------------------------

class TouchLayer : public CCLayer
{
public:
    std::string name;
    // Touch stays disabled here, so a test decides when the layer registers, before or after it
    // enters the stage.
    static TouchLayer* make(const char* n, ccTouchesMode mode = kCCTouchesOneByOne, int priority = 0)
    {
        TouchLayer* l = new TouchLayer();
        l->init();
        l->name = n;
        l->setTouchMode(mode);
        l->setTouchPriority(priority);
        l->autorelease();
        return l;
    }
    virtual bool ccTouchBegan(CCTouch*, CCEvent*)
    {
        g_calls.push_back(name + ".began");
        // Refusing lets the walk go on to the next layer and leaves no claim behind in the
        // dispatcher that these tests share.
        return false;
    }
    virtual void ccTouchesBegan(CCSet*, CCEvent*) { g_calls.push_back(name + ".touchesBegan"); }
};

class LayerTouchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls.clear();
        scene = zr_test::presentEmptyScene();
        touch = new CCTouch();
        touch->setTouchInfo(0, 10, 10);
        touches.addObject(touch);
    }
    void TearDown() override
    {
        // Takes the layers off the stage, which unregisters them from the shared dispatcher before
        // the next test.
        scene->removeAllChildrenWithCleanup(true);
        touch->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
    void began() { CCDirector::sharedDirector()->getTouchDispatcher()->touchesBegan(&touches, NULL); }

    CCScene* scene = nullptr;
    CCTouch* touch = nullptr;
    CCSet touches;
};

TEST_F(LayerTouchTest, LayersRegisterOnEnterParentsBeforeChildren)
{
    TouchLayer* parent = TouchLayer::make("parent");
    TouchLayer* child = TouchLayer::make("child");
    parent->setTouchEnabled(true);
    child->setTouchEnabled(true);
    parent->addChild(child);
    began();
    EXPECT_TRUE(g_calls.empty());  // not on the stage: not registered

    scene->addChild(parent);
    began();
    // Both layers have priority 0. The parent enters and registers first, so the child is the
    // newer handler and is asked first.
    std::vector<std::string> expected = {"child.began", "parent.began"};
    EXPECT_EQ(expected, g_calls);

    g_calls.clear();
    parent->removeFromParentAndCleanup(true);
    began();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LayerTouchTest, ModeAndPriorityOfALayer)
{
    TouchLayer* standard = TouchLayer::make("standard", kCCTouchesAllAtOnce, -50);
    TouchLayer* targeted = TouchLayer::make("targeted", kCCTouchesOneByOne, 7);
    scene->addChild(standard);
    scene->addChild(targeted);
    standard->setTouchEnabled(true);  // running: registers at once
    targeted->setTouchEnabled(true);
    began();
    // Targeted delegates are served before standard ones whatever their priorities, so 7 comes
    // ahead of the layer that asked for -50.
    std::vector<std::string> expected = {"targeted.began", "standard.touchesBegan"};
    EXPECT_EQ(expected, g_calls);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // all at once ignores the layer's priority
    EXPECT_EQ(0, dispatcher->findHandler(standard)->getPriority());
    EXPECT_EQ(7, dispatcher->findHandler(targeted)->getPriority());

    // a new priority re-registers
    targeted->setTouchPriority(-3);
    EXPECT_EQ(-3, dispatcher->findHandler(targeted)->getPriority());
    // Switching touch off unregisters the layer at once, although it is still on the stage.
    targeted->setTouchEnabled(false);
    EXPECT_EQ(NULL, dispatcher->findHandler(targeted));
}

}  // namespace

}  // namespace test_touch
