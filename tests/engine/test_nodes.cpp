// The scene graph: child order, life cycle, cleanup, transforms, colours.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NodesStage.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCAutoreleasePool.h"
#include "kazmath/GL/matrix.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"

namespace test_nodes {

// Checks the node tree by letting nodes log what happens to them and comparing complete event
// lists. TraceNode writes its life-cycle and draw calls into the shared g_events, and childNames
// reads the current child order. Tests that need running nodes attach them to the scene from SetUp
// and step time with runFrame-style helpers; the transform tests work on nodes that were never
// attached. Ownership matters throughout: factories return autoreleased nodes, so a test retains a
// node it wants to inspect after the pool has been drained. TearDown empties the scene before
// draining the pool.
USING_NS_CC;

namespace {

// Shared by all TraceNodes, so a test clears it just before the step whose events it compares.
std::vector<std::string> g_events;

// Logs its life cycle and draw calls into g_events.
class TraceNode : public CCNode
{
public:
    std::string name;
    int ticks = 0;
    // Runs in the middle of onExit, before the base class passes the exit on to the children, so a
    // test can change the tree while it is being taken down.
    std::function<void()> onExitHook;

    static TraceNode* make(const char* n, int z = 0)
    {
        TraceNode* p = new TraceNode();
        p->init();
        p->name = n;
        // Set while the node has no parent, so it is simply stored; addChild without an explicit z
        // then uses it.
        p->setZOrder(z);
        p->autorelease();
        return p;
    }
    virtual void onEnter() { g_events.push_back("enter " + name); CCNode::onEnter(); }
    virtual void onEnterTransitionDidFinish() { g_events.push_back("finish " + name); CCNode::onEnterTransitionDidFinish(); }
    virtual void onExitTransitionDidStart() { g_events.push_back("start " + name); CCNode::onExitTransitionDidStart(); }
    virtual void onExit()
    {
        // Logging before the base call is what makes a parent appear ahead of its children in the
        // list.
        g_events.push_back("exit " + name);
        if (onExitHook) onExitHook();
        CCNode::onExit();
    }
    virtual void cleanup() { g_events.push_back("cleanup " + name); CCNode::cleanup(); }
    virtual void draw() { g_events.push_back("draw " + name); }
    void tick(float) { ++ticks; }
};

// Gives the array order as it stands, without sorting. The cast is unchecked, so the parent may
// hold TraceNodes only.
std::string childNames(CCNode* parent)
{
    std::string out;
    CCObject* obj = NULL;
    CCARRAY_FOREACH(parent->getChildren(), obj)
    {
        if (!out.empty()) out += ",";
        out += static_cast<TraceNode*>(obj)->name;
    }
    return out;
}

class NodesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        scene = zr_test::presentEmptyScene();
        // Presenting a new scene makes the previous one exit, so the log is cleared again
        // afterwards.
        g_events.clear();
    }
    void TearDown() override
    {
        scene->removeAllChildrenWithCleanup(true);
        CCPoolManager::sharedPoolManager()->pop();
    }
    CCScene* scene = nullptr;
};

TEST_F(NodesTest, ZOrderTiesKeepOrderOfArrivalThroughReorderAndVisits)
{
    CCNode* parent = CCNode::create();
    TraceNode* a = TraceNode::make("a");
    TraceNode* b = TraceNode::make("b");
    TraceNode* c = TraceNode::make("c");
    TraceNode* d = TraceNode::make("d");
    // The four z values 1, 0, 1, -1 are out of order and contain one tie, between a and c.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    // unsorted until the next visit or an explicit sort
    EXPECT_EQ("a,b,c,d", childNames(parent));
    parent->sortAllChildren();
    // d at -1 and b at 0 come first, then a before c because a was added earlier.
    EXPECT_EQ("d,b,a,c", childNames(parent));

    // moved to its own z: behind its equals
    parent->reorderChild(a, 1);
    parent->sortAllChildren();
    // The z of a is unchanged, but reordering counts as a new arrival, so it falls behind c.
    EXPECT_EQ("d,b,c,a", childNames(parent));

    // setZOrder goes through the parent too
    b->setZOrder(1);
    parent->sortAllChildren();
    // All three now have z 1: c arrived earliest, then the reordered a, then b.
    EXPECT_EQ("d,c,a,b", childNames(parent));

    // after a visit equal z keep their current order; a newcomer goes last among them
    parent->visit();
    TraceNode* e = TraceNode::make("e");
    parent->addChild(e, 1);
    parent->visit();
    // The visit in between must not let the newcomer overtake c, a and b, which have the same z.
    EXPECT_EQ("d,c,a,b,e", childNames(parent));
}

TEST_F(NodesTest, VisitDrawsNegativeZBeforeTheParentAndSkipsInvisibleSubtrees)
{
    TraceNode* root = TraceNode::make("root");
    root->addChild(TraceNode::make("back", -1));
    // front is added before mid although it belongs after it, so the result shows that the visit
    // sorts the children itself.
    root->addChild(TraceNode::make("front", 1));
    root->addChild(TraceNode::make("mid", 0));
    TraceNode* hidden = TraceNode::make("hidden", 2);
    // This child is visible in its own right; it is missing from the result because the visit
    // stops at its hidden parent.
    hidden->addChild(TraceNode::make("under-hidden"));
    hidden->setVisible(false);
    root->addChild(hidden);

    g_events.clear();
    root->visit();
    std::vector<std::string> expected = {"draw back", "draw root", "draw mid", "draw front"};
    EXPECT_EQ(expected, g_events);
}

TEST_F(NodesTest, EnterAndExitReachParentsBeforeChildren)
{
    TraceNode* parent = TraceNode::make("p");
    parent->addChild(TraceNode::make("c1"));
    parent->addChild(TraceNode::make("c2"));
    // The grandchild under c1 tells a depth-first walk (c1, g, c2) from a level-by-level one (c1,
    // c2, g).
    static_cast<CCNode*>(parent->getChildren()->objectAtIndex(0))->addChild(TraceNode::make("g"));

    scene->addChild(parent);
    // The two phases do not mix: the whole subtree has entered before the first node hears that
    // the transition is finished.
    std::vector<std::string> entered = {"enter p", "enter c1", "enter g", "enter c2",
                                        "finish p", "finish c1", "finish g", "finish c2"};
    EXPECT_EQ(entered, g_events);
    EXPECT_TRUE(parent->isRunning());

    g_events.clear();
    parent->removeFromParentAndCleanup(true);
    // Removal makes three complete passes: start, exit, cleanup. No node is cleaned up while
    // another one in the subtree is still running.
    std::vector<std::string> exited = {"start p", "start c1", "start g", "start c2",
                                       "exit p", "exit c1", "exit g", "exit c2",
                                       "cleanup p", "cleanup c1", "cleanup g", "cleanup c2"};
    EXPECT_EQ(exited, g_events);
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodesTest, ChildAddedToARunningParentEntersAtOnce)
{
    TraceNode* parent = TraceNode::make("p");
    scene->addChild(parent);
    g_events.clear();
    parent->addChild(TraceNode::make("late"));
    // Both calls come from within addChild; no frame is run in between.
    std::vector<std::string> expected = {"enter late", "finish late"};
    EXPECT_EQ(expected, g_events);

    // off the stage nothing is called
    g_events.clear();
    CCNode* offStage = CCNode::create();
    offStage->addChild(TraceNode::make("quiet"));
    EXPECT_TRUE(g_events.empty());
}

TEST_F(NodesTest, RemovalWithCleanupLeavesNoTimersOrActions)
{
    TraceNode* node = TraceNode::make("n");
    // The node is examined after its removal and after a pool drain, so the test holds a
    // reference.
    node->retain();
    scene->addChild(node);
    node->schedule(schedule_selector(TraceNode::tick), 0.0f);
    node->scheduleUpdate();
    // A repeating action never ends by itself, so a count of zero later can only be the work of
    // the cleanup.
    node->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 90)));
    zr_test::runFrames(2, 0.1f);
    ASSERT_EQ(1, node->ticks);  // the first tick only starts the timer
    ASSERT_EQ(1u, node->numberOfRunningActions());

    node->removeFromParentAndCleanup(true);
    EXPECT_FALSE(node->isScheduled(schedule_selector(TraceNode::tick)));
    EXPECT_EQ(0u, node->numberOfRunningActions());
    // nothing holds it any more but the test (once the frame's pool is drained)
    CCPoolManager::sharedPoolManager()->pop();
    // A count of 1 means that the scene, the scheduler and the action manager have all let go; a
    // forgotten timer or action would keep the node alive.
    EXPECT_EQ(1u, node->retainCount());

    // back on the stage nothing runs again
    scene->addChild(node);
    // Entering resumes what was paused, but the cleanup removed it altogether, so the counter
    // stays at 1.
    zr_test::runFrames(3, 0.1f);
    EXPECT_EQ(1, node->ticks);
    node->removeFromParentAndCleanup(true);
    node->release();
}

TEST_F(NodesTest, NodeOffTheStageKeepsTimersAndActionsPausedUntilItReturns)
{
    TraceNode* node = TraceNode::make("n");
    node->retain();
    scene->addChild(node);
    node->schedule(schedule_selector(TraceNode::tick), 0.0f);
    node->runAction(CCMoveBy::create(1.0f, ccp(100, 0)));
    zr_test::runFrames(3, 0.25f);
    // The values are recorded rather than fixed, as the test cares about them standing still, not
    // about how far the first frames got.
    const int ticksBefore = node->ticks;
    const float xBefore = node->getPositionX();
    ASSERT_GT(ticksBefore, 0);
    ASSERT_GT(xBefore, 0.0f);

    // Without cleanup the timer and the action are kept and merely paused, in contrast to the
    // previous test.
    node->removeFromParentAndCleanup(false);
    zr_test::runFrames(3, 0.25f);
    EXPECT_EQ(ticksBefore, node->ticks);
    EXPECT_FLOAT_EQ(xBefore, node->getPositionX());
    EXPECT_TRUE(node->isScheduled(schedule_selector(TraceNode::tick)));
    EXPECT_EQ(1u, node->numberOfRunningActions());

    scene->addChild(node);
    zr_test::runFrames(2, 0.25f);
    EXPECT_GT(node->ticks, ticksBefore);
    // The time off the stage must not count as elapsed. The move goes on from where it stopped and
    // ends at its full distance of 100.
    EXPECT_FLOAT_EQ(100.0f, node->getPositionX());

    // a timer scheduled while off the stage starts paused
    node->removeFromParentAndCleanup(false);
    // Clears the old timer first, so the zero below speaks for the two timers scheduled while the
    // node is not running.
    node->unscheduleAllSelectors();
    node->ticks = 0;
    node->scheduleUpdate();
    node->schedule(schedule_selector(TraceNode::tick));
    zr_test::runFrames(3, 0.1f);
    EXPECT_EQ(0, node->ticks);
    node->release();
}

TEST_F(NodesTest, ChildrenLookupAndRemoval)
{
    CCNode* parent = CCNode::create();
    TraceNode* a = TraceNode::make("a");
    TraceNode* b = TraceNode::make("b");
    TraceNode* c = TraceNode::make("c");
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, 7);
    parent->addChild(c, 0, 8);
    EXPECT_EQ(a, parent->getChildByTag(7));  // the first in array order
    EXPECT_EQ(NULL, parent->getChildByTag(99));
    parent->removeChildByTag(99);             // logged, nothing else
    EXPECT_EQ(3u, parent->getChildrenCount());
    // Tags need not be unique. This removes the first match, a, and leaves b to be found under the
    // same tag.
    parent->removeChildByTag(7);
    EXPECT_EQ(b, parent->getChildByTag(7));
    EXPECT_EQ(NULL, a->getParent());

    // a node already in a parent is not added to a second one
    CCNode* other = CCNode::create();
    // The refused call must also leave the existing parent link intact, or b would sit in one
    // node's array and point to another.
    other->addChild(b);
    EXPECT_EQ(0u, other->getChildrenCount());
    EXPECT_EQ(parent, b->getParent());

    parent->removeAllChildren();
    EXPECT_EQ(0u, parent->getChildrenCount());
    EXPECT_EQ(NULL, b->getParent());
    EXPECT_EQ(NULL, c->getParent());
}

TEST_F(NodesTest, RemoveAllChildrenSurvivesAChildRemovingItsSibling)
{
    TraceNode* parent = TraceNode::make("p");
    TraceNode* first = TraceNode::make("first");
    TraceNode* second = TraceNode::make("second");
    parent->addChild(first);
    parent->addChild(second);
    scene->addChild(parent);
    // While the parent is taking all its children down, first removes second from the array being
    // walked. The lambda copies the plain pointer, so second has to be alive when it runs.
    first->onExitHook = [=]() { second->removeFromParentAndCleanup(true); };

    g_events.clear();
    parent->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(0u, parent->getChildrenCount());
    int secondExits = 0;
    // Each match adds 1. A total of 0 would mean that second was skipped, and 2 that it exited
    // both through its sibling and through the parent.
    for (const std::string& e : g_events) secondExits += (e == "exit second");
    EXPECT_EQ(1, secondExits);
}

// Reports its own destruction through a flag in the test. The destructor writes without checking,
// so gone has to be set before the node can die, and the flag has to outlive it.
class GoneProbe : public CCNode
{
public:
    bool* gone = nullptr;
    ~GoneProbe() { *gone = true; }
};

TEST_F(NodesTest, RemovedChildLivesUntilThePoolDrains)
{
    bool gone = false;
    GoneProbe* child = new GoneProbe();
    child->init();
    child->gone = &gone;
    scene->addChild(child);
    // new gave the test one reference and addChild gave the scene another. There is no autorelease
    // here, so dropping the first leaves the scene as the owner.
    child->release();  // the scene is its only owner
    child->scheduleUpdate();

    child->removeFromParentAndCleanup(true);
    // Removal does not destroy the node at once, which is what lets code running inside a child
    // remove that child and carry on.
    EXPECT_FALSE(gone);
    EXPECT_EQ(0u, child->numberOfRunningActions());
    EXPECT_EQ(NULL, child->getParent());
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(gone);

    // the same through removeAllChildren
    bool allGone = false;
    GoneProbe* other = new GoneProbe();
    other->init();
    other->gone = &allGone;
    scene->addChild(other);
    other->release();
    // The bulk removal takes its own path and has to give the same grace period as removing one
    // child.
    scene->removeAllChildren();
    EXPECT_FALSE(allGone);
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_TRUE(allGone);
}

TEST_F(NodesTest, UserObjectIsRetainedUserDataIsNot)
{
    CCNode* node = CCNode::create();
    CCObject* object = new CCObject();
    node->setUserObject(object);
    // One reference from new and one from the node; passing NULL later gives the node's back.
    EXPECT_EQ(2u, object->retainCount());
    node->setUserObject(NULL);
    EXPECT_EQ(1u, object->retainCount());
    int value = 3;
    // User data is a bare pointer to a local here, so whoever sets it has to keep the target
    // alive.
    node->setUserData(&value);
    EXPECT_EQ(&value, node->getUserData());
    object->release();
}

// One node setup with a matching pair of points, local and world. The test converts in both
// directions, so each row also covers the inverse.
struct TransformCase
{
    const char* what;
    CCPoint position;
    CCPoint anchor;
    CCSize size;
    // Rotation and skew are in degrees.
    float scaleX, scaleY, rotation, skewX;
    bool ignoreAnchor;
    CCPoint local;
    CCPoint world;
};

TEST_F(NodesTest, ConvertToWorldSpace)
{
    // The offset for a centred anchor is position minus half the size: (100, 50) - (20, 10) = (80,
    // 40). Scaling leaves the anchor point fixed, so (20, 10) still lands on (100, 50). In the
    // half turn, (40, 20) lies (20, 10) from the anchor and flips to (-20, -10), giving (80, 40).
    // A skew of 45 shifts x by y times tan 45, so (0, 10) moves to (10, 10).
    const TransformCase cases[] = {
        {"plain offset", ccp(100, 50), ccp(0, 0), CCSizeMake(40, 20), 1, 1, 0, 0, false, ccp(3, 4), ccp(103, 54)},
        {"anchor in the middle", ccp(100, 50), ccp(0.5f, 0.5f), CCSizeMake(40, 20), 1, 1, 0, 0, false, ccp(0, 0), ccp(80, 40)},
        {"anchor ignored for position", ccp(100, 50), ccp(0.5f, 0.5f), CCSizeMake(40, 20), 1, 1, 0, 0, true, ccp(0, 0), ccp(100, 50)},
        {"scale about the anchor", ccp(100, 50), ccp(0.5f, 0.5f), CCSizeMake(40, 20), 2, 3, 0, 0, false, ccp(20, 10), ccp(100, 50)},
        {"scale from the corner", ccp(0, 0), ccp(0, 0), CCSizeMake(40, 20), 2, 3, 0, 0, false, ccp(10, 10), ccp(20, 30)},
        {"rotation is clockwise", ccp(0, 0), ccp(0, 0), CCSizeMake(40, 20), 1, 1, 90, 0, false, ccp(10, 0), ccp(0, -10)},
        {"rotation about the anchor", ccp(100, 50), ccp(0.5f, 0.5f), CCSizeMake(40, 20), 1, 1, 180, 0, false, ccp(40, 20), ccp(80, 40)},
        {"skew along x", ccp(0, 0), ccp(0, 0), CCSizeMake(40, 20), 1, 1, 0, 45, false, ccp(0, 10), ccp(10, 10)},
    };
    for (const TransformCase& c : cases) {
        // A node without a parent has its parent space equal to world space, so the expected
        // points involve this node's transform alone.
        CCNode* node = CCNode::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);

        CCPoint world = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(c.world.x, world.x, 1e-3) << c.what;
        EXPECT_NEAR(c.world.y, world.y, 1e-3) << c.what;
        // Feeds the computed point back rather than the table's, so this checks that the two
        // conversions undo each other.
        CCPoint back = node->convertToNodeSpace(world);
        EXPECT_NEAR(c.local.x, back.x, 1e-3) << c.what;
        EXPECT_NEAR(c.local.y, back.y, 1e-3) << c.what;
    }
}

TEST_F(NodesTest, TransformsChainThroughParentsAndAnchorRelativeVariants)
{
    CCNode* parent = CCNode::create();
    parent->setPosition(ccp(10, 10));
    parent->setScale(2);
    CCNode* child = CCNode::create();
    child->setContentSize(CCSizeMake(10, 4));
    child->setAnchorPoint(ccp(0.5f, 0.5f));
    child->setPosition(ccp(5, 5));
    parent->addChild(child);

    // (1,0) in the child is (1,0) + (5,5) - (5,2) = (1,3) in the parent, (12,16) in the world
    CCPoint world = child->convertToWorldSpace(ccp(1, 0));
    // The parent doubles and then shifts by 10: (1, 3) becomes (2 + 10, 6 + 10) = (12, 16).
    EXPECT_NEAR(12, world.x, 1e-4);
    EXPECT_NEAR(16, world.y, 1e-4);
    // anchor-relative: the anchor point itself is the parent's (5,5)
    CCPoint anchorWorld = child->convertToWorldSpaceAR(CCPointZero);
    // The anchor sits at (5, 5) in the parent, so it lands on 5 * 2 + 10 = 20 on both axes.
    EXPECT_NEAR(20, anchorWorld.x, 1e-4);
    EXPECT_NEAR(20, anchorWorld.y, 1e-4);
    CCPoint ar = child->convertToNodeSpaceAR(ccp(20, 20));
    EXPECT_NEAR(0, ar.x, 1e-4);
    EXPECT_NEAR(0, ar.y, 1e-4);

    // the bounding box is in the parent's space
    child->setScale(2);
    CCRect box = child->boundingBox();
    // At scale 2 the child measures 20x8 around its anchor at (5, 5), so the box starts at 5 - 10
    // = -5 and 5 - 4 = 1. The parent's own scale is left out.
    EXPECT_NEAR(-5, box.origin.x, 1e-4);
    EXPECT_NEAR(1, box.origin.y, 1e-4);
    EXPECT_NEAR(20, box.size.width, 1e-4);
    EXPECT_NEAR(8, box.size.height, 1e-4);
}

TEST_F(NodesTest, TouchConvertsFromViewCoordinatesToNodeSpace)
{
    CCNode* node = CCNode::create();
    node->setPosition(ccp(100, 100));
    scene->addChild(node);
    CCTouch* touch = new CCTouch();
    // view y runs down from the top of the 640 point window
    touch->setTouchInfo(0, 110, 640 - 120);
    CCPoint local = node->convertTouchToNodeSpace(touch);
    // The touch is at (110, 120) in GL coordinates, and subtracting the node's position of (100,
    // 100) leaves (10, 20).
    EXPECT_NEAR(10, local.x, 1e-4);
    EXPECT_NEAR(20, local.y, 1e-4);
    touch->release();
}

TEST_F(NodesTest, VisitLeavesTheModelViewMatrixBalanced)
{
    CCNode* root = CCNode::create();
    // The offset makes a forgotten pop visible; with every node at the origin the matrices would
    // be equal even if one were left on the stack.
    root->setPosition(ccp(5, 6));
    // One child on each side of zero takes the visit through both the part before and the part
    // after the parent's own drawing.
    root->addChild(CCNode::create(), -1);
    root->addChild(CCNode::create(), 1);
    kmMat4 before, after;
    kmGLGetMatrix(KM_GL_MODELVIEW, &before);
    root->visit();
    kmGLGetMatrix(KM_GL_MODELVIEW, &after);
    EXPECT_TRUE(kmMat4AreEqual(&before, &after));
}

TEST_F(NodesTest, CascadingOpacityAndColourReachRgbaChildren)
{
    CCNodeRGBA* parent = CCNodeRGBA::create();
    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    child->setOpacity(200);
    child->setColor(ccc3(255, 100, 0));

    parent->setOpacity(128);
    EXPECT_EQ(200, child->getDisplayedOpacity());  // no cascade by default

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Set again with the same value, so that the opacity is passed down now that the cascade is
    // enabled.
    parent->setOpacity(128);
    parent->setColor(ccc3(128, 255, 255));
    EXPECT_EQ(200, child->getOpacity());
    // The displayed value is the product of both: 200 * 128 / 255 = 100.4, cut to 100. The child's
    // own 200 stays untouched, so it is not lost when the parent changes again.
    EXPECT_EQ(100, child->getDisplayedOpacity());
    EXPECT_EQ(128, child->getDisplayedColor().r);
    // Channels combine separately: red is 255 * 128 / 255 = 128, while green meets a parent value
    // of 255 and keeps its 100.
    EXPECT_EQ(100, child->getDisplayedColor().g);
}

}  // namespace

}  // namespace test_nodes
