// Actions and the action manager, driven frame by frame through the director's scheduler.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "actions/CCAction.h"
#include "actions/CCActionEase.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionManager.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "cocoa/CCString.h"
#include "support/CCPointExtension.h"

namespace test_actions {

// Drives cocos2d-x actions with hand-picked frame times and checks which callbacks run, in which
// frame, and what position, rotation, colour or visibility a node ends up with. A test puts nodes
// on a running root, hands them actions and steps the director's scheduler, which steps the action
// manager and through it the actions. Callbacks land as letters in a shared log, while a probe
// action records the raw progress values it is given. The expectations rest on one rule: an
// interval action's first step only starts it at progress 0 and drops that frame's dt. Objects are
// reference counted and the autorelease pool is emptied after each frame, so whatever a test reads
// later must have another owner.
USING_NS_CC;

namespace {

// Collects calls; '|' marks the end of a frame.
class Recorder : public CCObject
{
public:
    std::string log;
    std::vector<CCNode*> nodes;
    std::vector<void*> data;
    std::vector<CCObject*> objects;
    // Lets a test change the running actions from inside a step. The lambdas capture test locals
    // by reference, so a() must not run again once the test body has returned.
    std::function<void()> onA;

    // The letter is logged before the hook runs, so calls the hook triggers show up after this
    // 'a'. The check is needed because calling an empty std::function throws.
    void a() { log += 'a'; if (onA) onA(); }
    void b() { log += 'b'; }
    void c() { log += 'c'; }
    // Logs the same letter as withData(), so a test that used both could not tell them apart in
    // the log.
    void d() { log += 'd'; }
    // The pointers are kept for comparison only and are not retained.
    void withNode(CCNode* n) { log += 'n'; nodes.push_back(n); }
    void withData(CCNode* n, void* p) { log += 'd'; nodes.push_back(n); data.push_back(p); }
    void withObject(CCObject* o) { log += 'o'; objects.push_back(o); }
};

// Records every update(t) and stop() it gets.
class ProbeAction : public CCActionInterval
{
public:
    // Holds progress from 0 to 1 as computed by the interval's step, not the frame times.
    std::vector<float> updates;
    int stops = 0;
    static ProbeAction* create(float d)
    {
        // The pool takes over the reference from new, so the probe dies at the next pool pop
        // unless an action manager, a containing action or a test retains it.
        ProbeAction* p = new ProbeAction();
        p->initWithDuration(d);
        p->autorelease();
        return p;
    }
    virtual void update(float t) { updates.push_back(t); }
    // Counts the call and then lets the base class do its own stopping work, so the probe still
    // behaves like a normal interval action.
    virtual void stop() { ++stops; CCActionInterval::stop(); }
};

// A node with colour and opacity, for fades and tints.
class ColourNode : public CCNode, public CCRGBAProtocol
{
public:
    ccColor3B colour = ccc3(255, 255, 255);
    GLubyte opacity = 255;
    static ColourNode* create()
    {
        ColourNode* p = new ColourNode();
        p->init();
        p->autorelease();
        return p;
    }
    virtual void setColor(const ccColor3B& c) { colour = c; }
    virtual const ccColor3B& getColor(void) { return colour; }
    virtual const ccColor3B& getDisplayedColor(void) { return colour; }
    virtual GLubyte getDisplayedOpacity(void) { return opacity; }
    virtual GLubyte getOpacity(void) { return opacity; }
    virtual void setOpacity(GLubyte o) { opacity = o; }
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB(void) { return false; }
    virtual bool isCascadeColorEnabled(void) { return false; }
    virtual void setCascadeColorEnabled(bool) {}
    virtual void updateDisplayedColor(const ccColor3B&) {}
    virtual bool isCascadeOpacityEnabled(void) { return false; }
    virtual void setCascadeOpacityEnabled(bool) {}
    virtual void updateDisplayedOpacity(GLubyte) {}
};

// Gives each test a fresh running root and a fresh recorder, while the director, its scheduler and
// the pool manager are shared by all tests in the process. TearDown therefore has to leave no
// running action behind, or the next test's frames would step it.
class ActionsTest : public ::testing::Test
{
protected:
    CCNode* root = nullptr;
    Recorder* rec = nullptr;
    std::vector<CCObject*> held;

    void SetUp() override
    {
        CCDirector::sharedDirector();
        root = CCNode::create();
        // create() returns an autoreleased node, and frame() empties the pool, so without this
        // retain the root would be gone after the first frame.
        root->retain();
        // There is no running scene here, so the root is entered by hand. Children added to it
        // afterwards enter at once, and their actions start unpaused.
        root->onEnter();
        rec = new Recorder();
    }

    void TearDown() override
    {
        // Cleanup stops the actions of the nodes still on the stage. It comes first, while root
        // and recorder are still there for them.
        root->removeAllChildrenWithCleanup(true);
        root->onExit();
        root->cleanup();
        root->release();
        // Drops what the test created after its last frame, including call actions that still hold
        // the recorder.
        CCPoolManager::sharedPoolManager()->pop();
        // The probes' extra references from probe() are given back only after the manager and the
        // pool have let go of theirs.
        for (CCObject* o : held)
        {
            o->release();
        }
        rec->release();
    }

    // a probe that outlives the action manager's hold on it
    ProbeAction* probe(float d)
    {
        // The extra reference lets a test read updates and stops after the action has finished and
        // been removed. TearDown returns it through held.
        ProbeAction* p = ProbeAction::create(d);
        p->retain();
        held.push_back(p);
        return p;
    }

    // a node on the (running) stage
    CCNode* stageNode()
    {
        // Once the pool is popped, the root is the node's owner. A test that takes the node off
        // the stage and goes on using it must retain it first.
        CCNode* n = CCNode::create();
        root->addChild(n);
        return n;
    }

    // One step of the engine: the scheduler updates the action manager, then the pool is emptied
    // as at the end of a main loop turn. Actions that were created but neither run nor retained do
    // not survive this call.
    static void frame(float dt)
    {
        CCDirector::sharedDirector()->getScheduler()->update(dt);
        CCPoolManager::sharedPoolManager()->pop();
    }

    // Builds an instant action that calls the given recorder method. The action is autoreleased
    // and holds its own reference to the recorder.
    CCCallFunc* call(SEL_CallFunc sel) { return CCCallFunc::create(rec, sel); }
};

// The frame pattern of a log: trailing empty frames folded into one end mark.
std::string pattern(std::string log)
{
    // Frames after the last call carry no information, so "ab||||" becomes "ab|". A log without
    // calls becomes "|", and empty frames before a call are kept because they are the timing under
    // test.
    while (!log.empty() && log.back() == '|')
    {
        log.pop_back();
    }
    return log + "|";
}

size_t countOf(const std::string& log, char c)
{
    size_t n = 0;
    for (char x : log)
    {
        n += (x == c);
    }
    return n;
}

} // namespace

// The frames in which sequences and repeats of instant calls run, as measured on the engine's 2.2.3
// release with the node already running and the action started between frames.
TEST_F(ActionsTest, InstantCallsRunInTheMeasuredFrames)
{
    struct Case
    {
        const char* name;
        float dt;
        // A factory and not a ready action: actions are autoreleased, so ones built together with
        // the table would be destroyed by the first case's pool pop.
        std::function<CCAction*()> make;
        const char* expected;   // frame pattern, or NULL to check the count only
        // Checked over all the frames that are run. It can differ from the repeat count:
        // Repeat(a,3) is expected to call twice, and three repeats of a delay and a call are
        // expected to call four times.
        size_t calls;
    };
    const float f60 = 1.0f / 60.0f;
    // Two traces show how to read the patterns. Sequences nest in pairs, so Seq(a,b,c) is
    // Seq(Seq(a,b),c): the inner pair runs in the first frame and c follows when the second frame
    // takes progress to 1, giving "ab|c|". With Delay(0.1) and frames of 0.05 s, elapsed time goes
    // 0, 0.05, 0.1, so the calls come in the third frame, giving "||ab|".
    const Case cases[] = {
        {"Seq(a,b)", f60, [&] { return CCSequence::create(call(callfunc_selector(Recorder::a)), call(callfunc_selector(Recorder::b)), NULL); }, "ab|", 2},
        {"Seq(a,b,c)", f60, [&] { return CCSequence::create(call(callfunc_selector(Recorder::a)), call(callfunc_selector(Recorder::b)), call(callfunc_selector(Recorder::c)), NULL); }, "ab|c|", 3},
        {"Seq(a,b,c,d)", f60, [&] { return CCSequence::create(call(callfunc_selector(Recorder::a)), call(callfunc_selector(Recorder::b)), call(callfunc_selector(Recorder::c)), call(callfunc_selector(Recorder::d)), NULL); }, "ab|cd|", 4},
        {"Seq(Delay(0.1),a,b)", 0.05f, [&] { return CCSequence::create(CCDelayTime::create(0.1f), call(callfunc_selector(Recorder::a)), call(callfunc_selector(Recorder::b)), NULL); }, "||ab|", 2},
        {"lone call", f60, [&] { return call(callfunc_selector(Recorder::a)); }, "a|", 1},
        {"Seq(a)", f60, [&] { return CCSequence::create(call(callfunc_selector(Recorder::a)), NULL); }, "a|", 1},
        {"Repeat(Seq(Delay(0.1),a),1)", 0.05f, [&] { return CCRepeat::create(CCSequence::create(CCDelayTime::create(0.1f), call(callfunc_selector(Recorder::a)), NULL), 1); }, "||a|", 1},
        {"Repeat(Seq(Delay(0.1),a),2)", 0.05f, [&] { return CCRepeat::create(CCSequence::create(CCDelayTime::create(0.1f), call(callfunc_selector(Recorder::a)), NULL), 2); }, NULL, 2},
        {"Repeat(Seq(Delay(0.1),a),3)", 0.05f, [&] { return CCRepeat::create(CCSequence::create(CCDelayTime::create(0.1f), call(callfunc_selector(Recorder::a)), NULL), 3); }, "|||a||a|aa|", 4},
        {"Repeat(a,3)", f60, [&] { return CCRepeat::create(call(callfunc_selector(Recorder::a)), 3); }, NULL, 2},
        {"Seq(array a,b,c)", f60, [&] {
            // Building the sequence from an array must give the same frames as the argument list
            // does.
            return CCSequence::create(CCArray::create(call(callfunc_selector(Recorder::a)), call(callfunc_selector(Recorder::b)), call(callfunc_selector(Recorder::c)), NULL)); }, "ab|c|", 3},
        {"Seq(Delay(0.4),a) at 0.2 s", 0.2f, [&] { return CCSequence::create(CCDelayTime::create(0.4f), call(callfunc_selector(Recorder::a)), NULL); }, "||a|", 1},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rec->log.clear();
        CCNode* node = stageNode();
        node->runAction(c.make());
        EXPECT_EQ(rec->log, "") << "nothing runs before the first frame";
        // The longest pattern in the table takes 7 frames. The rest make sure that no late call
        // follows and that the action has had time to be removed.
        for (int i = 0; i < 16; ++i)
        {
            frame(c.dt);
            rec->log += '|';
        }
        std::string calls = rec->log;
        // Without the frame marks, the length of the string is the number of calls.
        calls.erase(std::remove(calls.begin(), calls.end(), '|'), calls.end());
        EXPECT_EQ(calls.size(), c.calls);
        if (c.expected)
        {
            EXPECT_EQ(pattern(rec->log), c.expected);
        }
        EXPECT_EQ(node->numberOfRunningActions(), 0u) << "the finished action is removed";
        node->removeFromParentAndCleanup(true);
    }
}

// The frame times are 0.5, 0.25, 0.5 and 0.5 on a one second action. The first is dropped, so
// elapsed time goes 0, 0.25, 0.75, 1.25, and the last is clamped to progress 1.
TEST_F(ActionsTest, IntervalFirstStepStartsWithoutAdvancing)
{
    CCNode* node = stageNode();
    ProbeAction* p = probe(1.0f);
    node->runAction(p);
    frame(0.5f);
    frame(0.25f);
    frame(0.5f);
    ASSERT_EQ(p->updates.size(), 3u);
    EXPECT_FLOAT_EQ(p->updates[0], 0.0f) << "the first step's dt is dropped";
    EXPECT_FLOAT_EQ(p->updates[1], 0.25f);
    EXPECT_FLOAT_EQ(p->updates[2], 0.75f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(p->updates.back(), 1.0f) << "progress is clamped to 1";
    EXPECT_EQ(p->stops, 1) << "a finished action is stopped once";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The first half second goes to the start step and leaves the node at (10, 20). The second gives
// 10 + 100 * 0.5 = 60 and 20 + 200 * 0.5 = 120.
TEST_F(ActionsTest, MoveIsHalfWayAtHalfTimeAndDoneAtItsEnd)
{
    CCNode* node = stageNode();
    node->setPosition(ccp(10, 20));
    node->runAction(CCMoveTo::create(1.0f, ccp(110, 220)));
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 10.0f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 60.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 120.0f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 110.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 220.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A relative move must build on the position it finds and not on the one it remembers from its
// start. After 50 points the test shifts the node by 7 and sets y to 3; the remaining 50 points
// then end at 107, with y left alone.
TEST_F(ActionsTest, MoveByKeepsOutsidePositionChanges)
{
    CCNode* node = stageNode();
    node->runAction(CCMoveBy::create(1.0f, ccp(100, 0)));
    frame(0.1f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);
    node->setPosition(ccp(node->getPosition().x + 7, 3));
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 107.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 3.0f);
}

// Both actions write the position in the same frame, so either would wipe out the other's share if
// it set an absolute value worked out from its own start.
TEST_F(ActionsTest, TwoMoveBysOnOneNodeAddUp)
{
    CCNode* node = stageNode();
    node->runAction(CCMoveBy::create(1.0f, ccp(100, 0)));
    node->runAction(CCMoveBy::create(1.0f, ccp(0, 40)));
    // A frame of zero length uses up the start step, so the frames after it count in full. Many
    // tests below begin this way.
    frame(0.0f);
    frame(1.0f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 40.0f);
}

TEST_F(ActionsTest, RemovalWithCleanupStopsActions)
{
    CCNode* node = stageNode();
    // Keeps the node alive while it is off the stage, since removal gives up the root's reference.
    node->retain();
    node->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 90)));
    node->runAction(CCSequence::create(CCDelayTime::create(0.2f), call(callfunc_selector(Recorder::a)), NULL));
    frame(0.1f);
    frame(0.1f);
    // One effective frame of 0.1 s at 90 degrees per second, about 9 degrees. The delay has 0.1 s
    // left, so the call has not run yet.
    float rotation = node->getRotation();
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // Back on the running stage, a surviving action would be unpaused. These two frames would be
    // enough for the delayed call to fire and the rotation to go on.
    root->addChild(node);
    frame(0.1f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(node->getRotation(), rotation) << "no action survives the cleanup";
    EXPECT_EQ(rec->log, "");
    node->release();
}

// Paused time must not count, neither towards the start step nor towards the elapsed time. The two
// frames before the node enters therefore leave the action unstarted, though it is still counted
// as running.
TEST_F(ActionsTest, OffStageActionsStayPausedAndResumeOnEntry)
{
    // started on a node that is not running: paused until it enters
    CCNode* node = CCNode::create();
    node->retain();
    node->runAction(CCMoveBy::create(1.0f, ccp(100, 0)));
    frame(0.5f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    root->addChild(node);
    // This is the first frame the action sees, so its dt is dropped and only the next half second
    // moves the node, to 50.
    frame(0.5f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);

    // removed without cleanup: paused, and continues where it was when back
    node->removeFromParentAndCleanup(false);
    frame(0.25f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);
    root->addChild(node);
    // The action was paused and not restarted, so there is no second start step and the whole 0.25
    // s counts: 50 + 25 = 75.
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 75.0f);
    node->removeFromParentAndCleanup(true);
    node->release();
}

TEST_F(ActionsTest, RotateToTakesTheShortestWay)
{
    struct Case { float from, to, half, end; };
    // The start is reduced by whole turns, then a difference beyond 180 either way is changed by
    // 360. From -90 to 180 the difference is 270, which becomes -90, so the node passes -135 and
    // ends at -180. The end angle is not brought back into 0 to 360, which is why 350 to 10 ends
    // at 370.
    const Case cases[] = {
        {350, 10, 360, 370},     // forwards across 360
        {10, 350, 0, -10},       // backwards across 0
        {720 + 90, 180, 135, 180}, // start taken modulo 360
        {-90, 180, -135, -180},  // negative start keeps its sign
        {0, 180, 90, 180},       // exactly half a turn goes forwards
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.from);
        CCNode* node = stageNode();
        node->setRotation(c.from);
        node->runAction(CCRotateTo::create(1.0f, c.to));
        frame(0.0f);
        frame(0.5f);
        EXPECT_NEAR(node->getRotation(), c.half, 1e-3);
        frame(0.5f);
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3);
        node->removeFromParentAndCleanup(true);
    }
}

// The spawn takes the longer duration, and its shorter part is padded with a wait. The rotation
// reaches 90 at 0.5 s and must hold it while the move goes on to 1 s.
TEST_F(ActionsTest, SpawnOfUnequalDurationsRunsBothOverTheLongest)
{
    CCNode* node = stageNode();
    CCSpawn* spawn = CCSpawn::create(CCMoveBy::create(1.0f, ccp(100, 0)), CCRotateBy::create(0.5f, 90), NULL);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    frame(0.0f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 45.0f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 75.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f) << "the shorter part waits at its end";
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTheOvershootAndNeverEnds)
{
    CCNode* node = stageNode();
    node->runAction(CCRepeatForever::create(CCMoveBy::create(1.0f, ccp(100, 0))));
    frame(0.4f);
    frame(0.4f);
    // Elapsed time is now 0.8 s, since the first of the three frames only started the move.
    frame(0.4f);
    EXPECT_NEAR(node->getPosition().x, 80.0f, 1e-3);
    frame(0.4f);
    EXPECT_NEAR(node->getPosition().x, 120.0f, 1e-3) << "the 0.2 s past the end runs in the next round";
    for (int i = 0; i < 20; ++i)
    {
        frame(0.4f);
    }
    // Each of the 20 frames adds 40 points to the 120 reached before: 120 + 800 = 920. The
    // tolerance is wider because rounding adds up over the rounds.
    EXPECT_NEAR(node->getPosition().x, 920.0f, 1e-2);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

// Three runs of 0.5 s make 1.5 s. At 0.6 s the first run is complete, at 0.9 s the second is 0.4 /
// 0.5 = 80 % through, giving 10 + 8 = 18, and the last frame reaches 30.
TEST_F(ActionsTest, RepeatOfAnIntervalActionRunsItTimesOver)
{
    CCNode* node = stageNode();
    node->runAction(CCRepeat::create(CCMoveBy::create(0.5f, ccp(10, 0)), 3));
    frame(0.0f);
    frame(0.6f);
    frame(0.3f);
    EXPECT_NEAR(node->getPosition().x, 18.0f, 1e-3) << "second run, 80 % through";
    frame(0.6f);
    EXPECT_NEAR(node->getPosition().x, 30.0f, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CallFuncRetainsItsTargetUntilTheActionIsGone)
{
    // Counts are compared with this starting value, so the test does not depend on how many owners
    // the recorder has.
    unsigned int before = rec->retainCount();
    CCNode* node = stageNode();
    node->runAction(CCSequence::create(CCDelayTime::create(0.1f), call(callfunc_selector(Recorder::a)), NULL));
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(rec->retainCount(), before + 1);
    frame(0.1f);
    EXPECT_EQ(rec->retainCount(), before + 1);
    frame(0.1f);
    EXPECT_EQ(rec->log, "a");
    EXPECT_EQ(rec->retainCount(), before) << "released with the finished action";

    // an action stopped before it ran also lets go
    CCAction* pending = node->runAction(CCSequence::create(CCDelayTime::create(1.0f), call(callfunc_selector(Recorder::b)), NULL));
    // Takes the pool's reference off the new sequence, leaving the manager as its owner. Otherwise
    // stopAction() would not destroy it at once, and the recorder's count would drop only at a
    // later pop.
    CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(rec->retainCount(), before + 1);
    node->stopAction(pending);
    EXPECT_EQ(rec->retainCount(), before);
}

TEST_F(ActionsTest, CallbackVariantsGetTheirArguments)
{
    CCNode* node = stageNode();
    int payload = 7;
    CCString* object = CCString::create("x");
    object->retain();
    // Empties the pool before the count is taken, so that a later pop cannot lower it and hide a
    // leaked or lost reference.
    CCPoolManager::sharedPoolManager()->pop();
    unsigned int objectCount = object->retainCount();
    // Three instant calls take two frames, the first two in one and the third in the next, so two
    // frames are run below.
    node->runAction(CCSequence::create(
        CCCallFuncN::create(rec, callfuncN_selector(Recorder::withNode)),
        CCCallFuncND::create(rec, callfuncND_selector(Recorder::withData), &payload),
        CCCallFuncO::create(rec, callfuncO_selector(Recorder::withObject), object),
        NULL));
    EXPECT_EQ(object->retainCount(), objectCount + 1) << "CCCallFuncO retains its object";
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(rec->log, "ndo");
    ASSERT_EQ(rec->nodes.size(), 2u);
    EXPECT_EQ(rec->nodes[0], node);
    EXPECT_EQ(rec->nodes[1], node);
    ASSERT_EQ(rec->data.size(), 1u);
    EXPECT_EQ(rec->data[0], &payload);
    ASSERT_EQ(rec->objects.size(), 1u);
    EXPECT_EQ(rec->objects[0], object);
    EXPECT_EQ(object->retainCount(), objectCount);
    object->release();
}

// Inside its own call, `first` gets another action and `later` gets its first one. The manager
// must notice both additions while it is still walking its lists, so a, b and c all run and finish
// in a single frame.
TEST_F(ActionsTest, ActionsAddedDuringAPassStepInThatPass)
{
    CCNode* first = stageNode();
    CCNode* later = stageNode();
    // `later` gets its first action only while `first` is stepped, so it is visited after it
    rec->onA = [&] {
        first->runAction(call(callfunc_selector(Recorder::b)));
        later->runAction(call(callfunc_selector(Recorder::c)));
    };
    first->runAction(call(callfunc_selector(Recorder::a)));
    frame(0.1f);
    EXPECT_EQ(rec->log, "abc");
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    EXPECT_EQ(later->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsRemovedDuringAPassDoNotStep)
{
    CCNode* first = stageNode();
    CCNode* second = stageNode();
    ProbeAction* victim = probe(1.0f);
    ProbeAction* sibling = probe(1.0f);
    first->runAction(call(callfunc_selector(Recorder::a)));
    // `second` gets its actions after `first`, so its turn comes later in the pass and the hook
    // can still remove the victim before it is stepped.
    second->runAction(victim);
    second->runAction(sibling);
    rec->onA = [&] { second->stopAction(victim); };
    frame(0.1f);
    EXPECT_TRUE(victim->updates.empty());
    EXPECT_EQ(sibling->updates.size(), 1u) << "the next action of the target still steps";

    // an action that stops every action of its own node mid-step
    CCNode* self = stageNode();
    ProbeAction* after = probe(1.0f);
    // Here the sequence is removed from within its own step, so the manager has to keep it alive
    // until that step returns, and must not go on to `after`, which is next in the same node's
    // list.
    rec->onA = [&] { self->stopAllActions(); };
    self->runAction(CCSequence::create(call(callfunc_selector(Recorder::a)), call(callfunc_selector(Recorder::b)), NULL));
    self->runAction(after);
    frame(0.1f);
    EXPECT_TRUE(after->updates.empty());
    EXPECT_EQ(self->numberOfRunningActions(), 0u);
    frame(0.1f);
    EXPECT_EQ(self->numberOfRunningActions(), 0u);
}

// After the start frame, the second frame completes the delay, and both the removal and the call
// after it run in that one step. The child's endless rotation must go with its parent's cleanup.
// The checks look at the root and the log, not at the node, which may already be destroyed.
TEST_F(ActionsTest, RemoveSelfDuringAPassIsSafe)
{
    CCNode* node = stageNode();
    CCNode* child = CCNode::create();
    node->addChild(child);
    child->runAction(CCRepeatForever::create(CCRotateBy::create(1.0f, 90)));
    node->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCRemoveSelf::create(), call(callfunc_selector(Recorder::a)), NULL));
    frame(0.1f);
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(rec->log, "a") << "the sequence finishes the step it was in, and no more";
}

TEST_F(ActionsTest, ManagerTagsCountsAndPausing)
{
    CCActionManager* manager = CCDirector::sharedDirector()->getActionManager();
    CCNode* node = stageNode();
    CCAction* a = CCMoveBy::create(1.0f, ccp(100, 0));
    a->setTag(5);
    CCAction* b = CCRotateBy::create(1.0f, 90);
    // Both actions share a tag on purpose, so that lookup and removal by tag have to choose
    // between them. Both are expected to take the one added first.
    b->setTag(5);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 2u);
    EXPECT_EQ(node->getActionByTag(5), a) << "the first with the tag";
    EXPECT_EQ(manager->getActionByTag(6, node), (CCAction*)NULL);

    frame(0.0f);
    // The half second that passes during the pause is lost to the action: after resuming, the next
    // 0.5 s brings it to 50, not 100.
    manager->pauseTarget(node);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 0.0f);
    manager->resumeTarget(node);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);

    CCSet* paused = manager->pauseAllRunningActions();
    // The returned set is autoreleased, and the frame below empties the pool before the set is
    // needed for resuming.
    paused->retain();
    EXPECT_TRUE(paused->containsObject(node));
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);
    manager->resumeTargets(paused);
    paused->release();
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 75.0f);

    // Removes one action and not all with this tag, so the rotation remains and is now the one
    // found under 5.
    node->stopActionByTag(5);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(5), b);
    manager->removeAllActionsFromTarget(node);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(NULL), 0u);
}

TEST_F(ActionsTest, ManagerRetainsTargetAndActionWhileRunning)
{
    CCNode* node = CCNode::create();
    node->retain();
    CCAction* action = CCMoveBy::create(0.2f, ccp(1, 0));
    action->retain();
    // Leaves the test's own retain as the one reference on node and action, so the differences
    // below come from the manager alone. The node is not on a stage, which shows that a paused
    // action is held just the same.
    CCPoolManager::sharedPoolManager()->pop();
    unsigned int nodeCount = node->retainCount();
    unsigned int actionCount = action->retainCount();
    node->runAction(action);
    EXPECT_EQ(node->retainCount(), nodeCount + 1);
    EXPECT_EQ(action->retainCount(), actionCount + 1);
    node->stopAllActions();
    EXPECT_EQ(node->retainCount(), nodeCount);
    EXPECT_EQ(action->retainCount(), actionCount);
    action->release();
    node->release();
}

// One long frame may jump over the border between two parts. The first part must still get its
// final update(1) and its stop() before the second starts.
TEST_F(ActionsTest, SequenceSkippingItsFirstPartStillFinishesIt)
{
    CCNode* node = stageNode();
    ProbeAction* first = probe(0.1f);
    ProbeAction* second = probe(0.1f);
    node->runAction(CCSequence::create(first, second, NULL));
    frame(0.0f);
    frame(0.15f);
    ASSERT_FALSE(first->updates.empty());
    EXPECT_FLOAT_EQ(first->updates.back(), 1.0f);
    EXPECT_EQ(first->stops, 1);
    ASSERT_EQ(second->updates.size(), 1u);
    // 0.15 s of 0.2 s is progress 0.75. The border lies at 0.5, so the second part gets (0.75 -
    // 0.5) / 0.5 = 0.5.
    EXPECT_NEAR(second->updates[0], 0.5f, 1e-5);

    // a frame longer than the whole sequence
    CCNode* other = stageNode();
    ProbeAction* p1 = probe(0.1f);
    ProbeAction* p2 = probe(0.1f);
    other->runAction(CCSequence::create(p1, p2, NULL));
    frame(0.0f);
    frame(5.0f);
    EXPECT_FLOAT_EQ(p1->updates.back(), 1.0f);
    EXPECT_FLOAT_EQ(p2->updates.back(), 1.0f);
    EXPECT_EQ(p1->stops, 1);
    // The second part gets its stop() through the sequence, when the manager stops the finished
    // sequence.
    EXPECT_EQ(p2->stops, 1);
    EXPECT_EQ(other->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CopiesRunIndependently)
{
    CCSequence* seq = CCSequence::create(CCMoveBy::create(0.5f, ccp(10, 0)), CCMoveBy::create(0.5f, ccp(0, 10)), NULL);
    seq->setTag(3);
    CCNode* n1 = stageNode();
    CCNode* n2 = stageNode();
    n1->runAction(seq);
    // copy() returns an object the caller owns, and the autorelease hands that reference to the
    // pool. The copy needs its own inner actions, because both sequences run at the same time on
    // different nodes.
    CCAction* copy = static_cast<CCAction*>(seq->copy()->autorelease());
    EXPECT_EQ(copy->getTag(), 3);
    n2->setPosition(ccp(100, 100));
    n2->runAction(copy);
    frame(0.0f);
    frame(0.5f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(n1->getPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(n1->getPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(n2->getPosition().x, 110.0f);
    EXPECT_FLOAT_EQ(n2->getPosition().y, 110.0f);

    // the copy of a repeat of an instant action calls it as often as the original
    rec->log.clear();
    CCRepeat* repeat = CCRepeat::create(call(callfunc_selector(Recorder::a)), 3);
    n1->runAction(static_cast<CCAction*>(repeat->copy()->autorelease()));
    frame(0.1f);
    frame(0.1f);
    frame(0.1f);
    // Two calls for a count of 3, the same number the table of measured cases expects of
    // Repeat(a,3).
    EXPECT_EQ(rec->log, "aa");
}

// Runs an action followed by its reverse and expects the node back where it began. The start
// position and scale differ from a new node's defaults, so an action that merely reset the node
// would be caught.
TEST_F(ActionsTest, ReversesGoBack)
{
    struct Case { const char* name; std::function<CCFiniteTimeAction*()> make; };
    const Case cases[] = {
        {"MoveBy", [] { return CCMoveBy::create(0.5f, ccp(30, -20)); }},
        {"JumpBy", [] { return CCJumpBy::create(0.5f, ccp(30, 0), 40, 2); }},
        {"RotateBy", [] { return CCRotateBy::create(0.5f, 75); }},
        {"ScaleBy", [] { return CCScaleBy::create(0.5f, 2.0f, 4.0f); }},
        {"SkewBy", [] { return CCSkewBy::create(0.5f, 10, 20); }},
        {"Sequence", [] { return CCSequence::create(CCMoveBy::create(0.25f, ccp(10, 0)), CCRotateBy::create(0.25f, 30), NULL); }},
        {"Spawn", [] { return CCSpawn::create(CCMoveBy::create(0.5f, ccp(10, 0)), CCScaleBy::create(0.25f, 2), NULL); }},
        {"EaseIn", [] { return CCEaseIn::create(CCMoveBy::create(0.5f, ccp(10, 5)), 2); }},
        {"BezierBy", [] {
            ccBezierConfig c;
            c.controlPoint_1 = ccp(0, 50);
            c.controlPoint_2 = ccp(50, 50);
            c.endPosition = ccp(50, 0);
            return CCBezierBy::create(0.5f, c);
        }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCNode* node = stageNode();
        node->setPosition(ccp(5, 6));
        node->setScale(1.5f);
        CCFiniteTimeAction* forward = c.make();
        CCFiniteTimeAction* back = forward->reverse();
        ASSERT_TRUE(back != NULL);
        node->runAction(CCSequence::create(forward, back, NULL));
        // Forward and back last 0.5 s each. Twelve frames of 0.1 s give 1.1 s after the start
        // step, which leaves a margin for rounding.
        for (int i = 0; i < 12; ++i)
        {
            frame(0.1f);
        }
        EXPECT_NEAR(node->getPositionX(), 5.0f, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 6.0f, 1e-3);
        EXPECT_NEAR(node->getRotationX(), 0.0f, 1e-3);
        EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-3);
        EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-3);
        EXPECT_NEAR(node->getSkewX(), 0.0f, 1e-3);
        node->removeFromParentAndCleanup(true);
    }
}

// Chains property actions so that later ones build on earlier results: ScaleTo sets (3, 0.5)
// whatever the start scale was, and ScaleBy doubles that to (6, 1). CCPlace comes after the jump
// and the curve, so its (-1, -2) is the position that stays.
TEST_F(ActionsTest, PropertyActionsReachTheirEndValues)
{
    CCNode* node = stageNode();
    node->setScale(2.0f);
    node->setSkewX(190);
    ccBezierConfig bz;
    bz.controlPoint_1 = ccp(0, 100);
    bz.controlPoint_2 = ccp(100, 100);
    bz.endPosition = ccp(100, 0);
    node->runAction(CCSequence::create(
        CCScaleTo::create(0.1f, 3.0f, 0.5f),
        CCSkewTo::create(0.1f, 0, 45),
        CCJumpTo::create(0.1f, ccp(40, 50), 30, 3),
        CCBezierTo::create(0.1f, bz),
        CCPlace::create(ccp(-1, -2)),
        CCScaleBy::create(0.1f, 2.0f),
        NULL));
    for (int i = 0; i < 12; ++i)
    {
        frame(0.05f);
    }
    EXPECT_FLOAT_EQ(node->getScaleX(), 6.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_NEAR(node->getSkewX(), 0.0f, 1e-3) << "190 is taken modulo 180";
    EXPECT_NEAR(node->getSkewY(), 45.0f, 1e-3);
    EXPECT_FLOAT_EQ(node->getPositionX(), -1.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), -2.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // jump and bezier mid-way
    CCNode* jumper = stageNode();
    jumper->runAction(CCJumpBy::create(1.0f, ccp(100, 0), 40, 1));
    frame(0.0f);
    frame(0.5f);
    EXPECT_NEAR(jumper->getPositionX(), 50.0f, 1e-3);
    // The height follows 4 * h * f * (1 - f) within a jump, so halfway it is 4 * 40 * 0.25 = 40.
    EXPECT_NEAR(jumper->getPositionY(), 40.0f, 1e-3) << "the top of the jump";
    CCNode* curve = stageNode();
    curve->setPosition(ccp(10, 10));
    // CCBezierTo takes absolute points, so from a start of (10, 10) they become (-10, 90), (90,
    // 90) and (90, -10) as offsets. That makes the midpoint (51.25, 76.25).
    curve->runAction(CCBezierTo::create(1.0f, bz));
    frame(0.0f);
    frame(0.5f);
    // B(0.5) = (P0 + 3 P1 + 3 P2 + P3) / 8 relative to the start (10, 10)
    EXPECT_NEAR(curve->getPositionX(), 10 + (0 + 3 * -10 + 3 * 90 + 90) / 8.0f, 1e-3);
    EXPECT_NEAR(curve->getPositionY(), 10 + (0 + 3 * 90 + 3 * 90 - 10) / 8.0f, 1e-3);
}

TEST_F(ActionsTest, VisibilityActions)
{
    CCNode* node = stageNode();
    node->runAction(CCHide::create());
    frame(0.1f);
    EXPECT_FALSE(node->isVisible());
    node->runAction(CCToggleVisibility::create());
    frame(0.1f);
    EXPECT_TRUE(node->isVisible());
    node->runAction(CCSequence::create(CCHide::create(), CCDelayTime::create(0.1f), CCShow::create(), NULL));
    // The hide runs already in the start frame. The delay then needs two more frames of 0.05 s
    // before the show.
    frame(0.05f);
    EXPECT_FALSE(node->isVisible());
    frame(0.05f);
    frame(0.05f);
    EXPECT_TRUE(node->isVisible());

    // blink toggles and restores the visibility it started with, also when stopped early
    CCAction* blink = node->runAction(CCBlink::create(1.0f, 2));
    frame(0.0f);
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i)
    {
        frame(0.2f);
        seen.push_back(node->isVisible());
    }
    // With two blinks in a second, the node is hidden in the first half of each 0.5 s slice and
    // shown in the second. The samples at 0.2, 0.4, 0.6 and 0.8 s are therefore hidden, shown,
    // hidden, shown.
    EXPECT_NE(std::count(seen.begin(), seen.end(), true), 4);
    // The blink began on a visible node, so if stopAction() restored that state the node would
    // turn visible again. Hiding it first makes the difference show.
    node->setVisible(false);
    node->stopAction(blink);
    EXPECT_FALSE(node->isVisible()) << "stopAction does not stop() the action";

    node->setVisible(true);
    node->runAction(CCBlink::create(0.5f, 3));
    bool hidden = false;
    for (int i = 0; i < 10; ++i)
    {
        frame(0.1f);
        // Collected over all frames, because the node is visible again in some of them and at the
        // end.
        hidden = hidden || !node->isVisible();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(node->isVisible()) << "a finished blink restores the starting visibility";
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, FadesAndTintsUseTheColourProtocol)
{
    ColourNode* node = ColourNode::create();
    root->addChild(node);
    node->opacity = 0;
    node->runAction(CCFadeIn::create(1.0f));
    frame(0.0f);
    frame(0.5f);
    // 255 * 0.5 = 127.5 is cut to a whole number, not rounded. The fade out below gives 255 * 0.75
    // = 191.25, cut to 191.
    EXPECT_EQ(node->opacity, 127);
    frame(0.5f);
    EXPECT_EQ(node->opacity, 255);
    node->runAction(CCFadeOut::create(1.0f));
    frame(0.0f);
    frame(0.25f);
    EXPECT_EQ(node->opacity, 191);
    frame(1.0f);
    EXPECT_EQ(node->opacity, 0);
    node->runAction(CCFadeTo::create(1.0f, 100));
    frame(0.0f);
    frame(0.5f);
    // A fade to a value starts from the current opacity, here the 0 left by the fade out, so
    // halfway to 100 is 50.
    EXPECT_EQ(node->opacity, 50);
    frame(0.5f);
    EXPECT_EQ(node->opacity, 100);

    node->colour = ccc3(0, 100, 200);
    node->runAction(CCTintTo::create(1.0f, 200, 100, 0));
    frame(0.0f);
    frame(0.5f);
    EXPECT_EQ(node->colour.r, 100);
    EXPECT_EQ(node->colour.g, 100);
    EXPECT_EQ(node->colour.b, 100);
    frame(0.5f);
    EXPECT_EQ(node->colour.r, 200);
    EXPECT_EQ(node->colour.b, 0);
    // The tint is relative to the colour reached above, (200, 100, 0), and ends at (100, 150, 20).
    node->runAction(CCTintBy::create(1.0f, -100, 50, 20));
    frame(0.0f);
    frame(1.0f);
    EXPECT_EQ(node->colour.r, 100);
    EXPECT_EQ(node->colour.g, 150);
    EXPECT_EQ(node->colour.b, 20);

    // a plain node has no colour: nothing happens and nothing breaks
    CCNode* plain = stageNode();
    // The actions still take their time and end, so a sequence holding them is not stuck on a node
    // without colour.
    plain->runAction(CCSequence::create(CCFadeOut::create(0.1f), CCTintTo::create(0.1f, 1, 2, 3), NULL));
    frame(0.0f);
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

// The inner action gets dt times the speed: 0.25 * 2 moves it to 0.5. After the change to half
// speed, 0.5 * 0.5 adds 0.25 and reaches 75 points, so a new speed affects later steps and not the
// progress already made.
TEST_F(ActionsTest, SpeedScalesTheInnerAction)
{
    CCNode* node = stageNode();
    CCSpeed* speed = CCSpeed::create(CCMoveBy::create(1.0f, ccp(100, 0)), 2.0f);
    node->runAction(speed);
    frame(0.0f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    speed->setSpeed(0.5f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 75.0f);
    frame(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// The action is registered and stepped under `runner`, but its effect must land on `other` alone.
TEST_F(ActionsTest, TargetedActionMovesItsOwnTarget)
{
    CCNode* runner = stageNode();
    CCNode* other = stageNode();
    runner->runAction(CCTargetedAction::create(other, CCMoveBy::create(0.5f, ccp(20, 0))));
    frame(0.0f);
    frame(0.5f);
    EXPECT_FLOAT_EQ(other->getPositionX(), 20.0f);
    EXPECT_FLOAT_EQ(runner->getPositionX(), 0.0f);
}

// The inner action gets 1 - t, so the start step already puts the node at the far end, and 0.75 s
// later it is at 100 * 0.25 = 25.
TEST_F(ActionsTest, ReverseTimeRunsBackwards)
{
    CCNode* node = stageNode();
    node->runAction(CCReverseTime::create(CCMoveTo::create(1.0f, ccp(100, 0))));
    frame(0.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    frame(0.75f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
}

// The layer is moved and not the hero: its position becomes half the screen minus the hero's
// position in the layer, which puts the hero at the centre of the screen.
TEST_F(ActionsTest, FollowKeepsTheFollowedNodeCentred)
{
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCNode* layer = stageNode();
    CCNode* hero = CCNode::create();
    layer->addChild(hero);
    hero->setPosition(ccp(300, 200));
    layer->runAction(CCFollow::create(hero));
    frame(0.1f);
    EXPECT_FLOAT_EQ(layer->getPositionX(), win.width / 2 - 300);
    EXPECT_FLOAT_EQ(layer->getPositionY(), win.height / 2 - 200);
    // CCFollow holds its own reference to the hero, so the next step can still ask whether it is
    // running.
    hero->removeFromParentAndCleanup(true);
    frame(0.1f);
    EXPECT_EQ(layer->numberOfRunningActions(), 0u) << "done once the followed node leaves the stage";
}

TEST_F(ActionsTest, FollowStaysInsideItsWorld)
{
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCNode* layer = stageNode();
    CCNode* hero = CCNode::create();
    layer->addChild(hero);
    // a world 200 x 100 points larger than the screen
    layer->runAction(CCFollow::create(hero, CCRectMake(0, 0, win.width + 200, win.height + 100)));
    hero->setPosition(ccp(win.width / 2 + 50, win.height / 2 + 30));
    frame(0.1f);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -50.0f) << "inside the world the hero is centred";
    EXPECT_FLOAT_EQ(layer->getPositionY(), -30.0f);
    hero->setPosition(ccp(-1000, -1000));
    frame(0.1f);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 0.0f) << "never past the world's bottom-left corner";
    EXPECT_FLOAT_EQ(layer->getPositionY(), 0.0f);
    hero->setPosition(ccp(win.width + 10000, win.height + 10000));
    frame(0.1f);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -200.0f) << "nor past its top-right corner";
    EXPECT_FLOAT_EQ(layer->getPositionY(), -100.0f);
}

}  // namespace test_actions
