// CCScheduler on its own instance: timers, repeat and delay, update priorities,
// pausing, (un)scheduling from inside callbacks, time scale; when the next
// callback is due, and targets resumed from other threads.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CCScheduler.h"
#include "ccMacros.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionManager.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCAutoreleasePool.h"
#include "cocoa/CCSet.h"
#include "platform/CCRenderWindow.h"

namespace test_scheduler {

USING_NS_CC;

namespace {

// One log for all targets, so that the order of calls between different targets can be compared.
// SetUp empties it for each test.
std::vector<std::string> g_order;

// A scheduled object that records the dt of each callback and then runs an optional hook.
// Recording comes first, so a call counts even when its hook unschedules the target. Most tests
// keep targets on the stack while the scheduler holds pointers to them, so they unschedule them
// before the scope ends.
class Target : public CCObject
{
public:
    std::string name;
    std::vector<float> calls;
    std::vector<float> otherCalls;
    std::vector<float> updates;
    std::function<void()> onCall;
    std::function<void()> onUpdate;

    explicit Target(const char* n = "t") : name(n) {}
    void tick(float dt)
    {
        calls.push_back(dt);
        g_order.push_back(name + ".tick");
        if (onCall) onCall();
    }
    void other(float dt)
    {
        otherCalls.push_back(dt);
        g_order.push_back(name + ".other");
    }
    virtual void update(float dt)
    {
        updates.push_back(dt);
        g_order.push_back(name + ".update");
        if (onUpdate) onUpdate();
    }
};

class SchedulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_order.clear();
        scheduler = new CCScheduler();
    }
    void TearDown() override
    {
        // The scheduler goes first, then the pool drops the objects that were autoreleased during
        // the test.
        scheduler->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
    // Feeds one update per entry. A timer's first update only starts it and its dt is not counted,
    // so many lists below begin with a frame that yields no tick.
    void run(const std::vector<float>& frames)
    {
        for (float dt : frames) scheduler->update(dt);
    }
    CCScheduler* scheduler = nullptr;
};

struct IntervalCase
{
    const char* what;
    float interval;
    std::vector<float> frames;
    std::vector<float> expected;  // the dt handed to each call
};

TEST_F(SchedulerTest, IntervalTimerOverUnevenFramesGetsAccumulatedTime)
{
    // In the first row, frame 1 starts the timer, frames 2 and 3 add up to 0.6 and fire, frames 4
    // and 5 do the same, and frame 6 leaves 0.3 pending. The second row shows that the excess is
    // dropped: after the call with 0.5 the count restarts from 0, so 0.125 + 0.5 gives 0.625.
    const IntervalCase cases[] = {
        {"0.5 s over 0.3 s frames", 0.5f, {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f}, {0.6f, 0.6f}},
        {"uneven frames, no carry-over", 0.375f, {0.125f, 0.25f, 0.125f, 0.5f, 0.125f, 0.5f}, {0.375f, 0.5f, 0.625f}},
        {"interval 0 fires every frame after the first", 0.0f, {0.25f, 0.125f, 0.5f}, {0.125f, 0.5f}},
        {"a long first frame is discarded", 0.25f, {5.0f, 0.125f, 0.125f}, {0.25f}},
    };
    for (const IntervalCase& c : cases) {
        Target target;
        scheduler->scheduleSelector(schedule_selector(Target::tick), &target, c.interval, kCCRepeatForever, 0.0f, false);
        run(c.frames);
        ASSERT_EQ(c.expected.size(), target.calls.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(c.expected[i], target.calls[i], 1e-5) << c.what;
        // The target dies at the end of this pass of the loop, while the scheduler lives on for
        // the next case.
        scheduler->unscheduleAllForTarget(&target);
    }
}

struct RepeatCase
{
    const char* what;
    float interval;
    unsigned int repeat;
    float delay;
    int frames;          // of 0.125 s
    std::vector<int> callFrames;  // 1-based frames on which the selector ran
    bool stillScheduled;
};

TEST_F(SchedulerTest, RepeatAndDelayQuirks)
{
    // Frame 1 starts the timer, so time t is reached on frame 1 + t / 0.125. In the first row the
    // delay of 0.5 ends on frame 5, and the interval of 0.25 then gives frames 7 and 9. After its
    // last call the timer is removed, which stillScheduled checks.
    const RepeatCase cases[] = {
        {"repeat 2 runs three times, the first after the delay", 0.25f, 2, 0.5f, 12, {5, 7, 9}, false},
        {"repeat 0 without delay runs once", 0.25f, 0, 0.0f, 8, {3}, false},
        {"once with delay 0 runs on the second tick", 0.0f, 0, 0.0f, 5, {2}, false},
        {"once with a delay runs when the accumulated time reaches it", 0.0f, 0, 0.25f, 6, {3}, false},
        {"for ever with a delay never stops", 0.25f, kCCRepeatForever, 0.25f, 9, {3, 5, 7, 9}, true},
    };
    for (const RepeatCase& c : cases) {
        Target target;
        std::vector<int> callFrames;
        int frame = 0;
        // Captures the loop counter by reference, so each call logs the number of the frame that
        // is running.
        target.onCall = [&]() { callFrames.push_back(frame); };
        scheduler->scheduleSelector(schedule_selector(Target::tick), &target, c.interval, c.repeat, c.delay, false);
        for (frame = 1; frame <= c.frames; ++frame) scheduler->update(0.125f);
        EXPECT_EQ(c.callFrames, callFrames) << c.what;
        EXPECT_EQ(c.stillScheduled, scheduler->isScheduled(schedule_selector(Target::tick), &target)) << c.what;
        scheduler->unscheduleAllForTarget(&target);
    }
}

TEST_F(SchedulerTest, FirstCallAfterADelayGetsTheWholeElapsedTime)
{
    Target target;
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 1.0f, 1, 0.25f, false);
    // The first frame starts the timer. The second passes the 0.25 delay by 0.125, and the call
    // receives 0.375, not the delay; the 1.0 interval has not begun to matter yet.
    run({0.125f, 0.375f});
    ASSERT_EQ(1u, target.calls.size());
    EXPECT_FLOAT_EQ(0.375f, target.calls[0]);
    scheduler->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersByTarget)
{
    // Scheduled out of priority order on purpose. Lower numbers run first, and equal priorities
    // keep the order in which they were added.
    Target late("late"), early("early"), zeroA("zeroA"), zeroB("zeroB"), timers1("timers1"), timers2("timers2");
    scheduler->scheduleUpdateForTarget(&late, 5, false);
    scheduler->scheduleUpdateForTarget(&zeroA, 0, false);
    scheduler->scheduleUpdateForTarget(&early, -5, false);
    scheduler->scheduleUpdateForTarget(&zeroB, 0, false);
    // timers2 comes before timers1 here, so the timers are seen to follow the order in which
    // targets were first scheduled. Its second selector, added last, still runs with its first
    // one.
    scheduler->scheduleSelector(schedule_selector(Target::tick), &timers2, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), &timers1, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::other), &timers2, 0, false);
    // Update entries already run in this frame, so the log is cleared to leave just one full pass
    // for the comparison.
    scheduler->update(0.1f);  // timers start
    g_order.clear();
    scheduler->update(0.1f);
    std::vector<std::string> expected = {"early.update", "zeroA.update", "zeroB.update", "late.update",
                                         "timers2.tick", "timers2.other", "timers1.tick"};
    EXPECT_EQ(expected, g_order);
    // update entries are not skipped on their first frame
    EXPECT_EQ(2u, zeroA.updates.size());

    scheduler->unscheduleAllForTarget(&late);
    scheduler->unscheduleAllForTarget(&early);
    scheduler->unscheduleAllForTarget(&zeroA);
    scheduler->unscheduleAllForTarget(&zeroB);
    scheduler->unscheduleAllForTarget(&timers1);
    scheduler->unscheduleAllForTarget(&timers2);
}

TEST_F(SchedulerTest, SelectorUnschedulingItselfRunsOnce)
{
    Target target;
    target.onCall = [&]() { scheduler->unscheduleSelector(schedule_selector(Target::tick), &target); };
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::other), &target, 0, false);
    // Frame 1 starts both timers. tick runs on frame 2 and removes itself, while other runs on
    // frames 2, 3 and 4.
    run({0.1f, 0.1f, 0.1f, 0.1f});
    EXPECT_EQ(1u, target.calls.size());
    // the target's other timer, after it in the list, is not skipped
    EXPECT_EQ(3u, target.otherCalls.size());
    scheduler->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleOthersAndScheduleAgain)
{
    Target first("first"), second("second"), third("third");
    // first removes second (not yet reached: skipped) and re-schedules itself with a new interval
    first.onCall = [&]() {
        // This changes the scheduler's list while it is being walked: the entry being run and the
        // one after it both go away, yet the walk must still reach third.
        scheduler->unscheduleAllForTarget(&second);
        scheduler->unscheduleAllForTarget(&first);
        scheduler->scheduleSelector(schedule_selector(Target::tick), &first, 0.5f, false);
    };
    scheduler->scheduleSelector(schedule_selector(Target::tick), &first, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), &second, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), &third, 0, false);
    // The second frame is the first one that can fire. first runs once, second is gone before its
    // turn, and third runs as usual.
    run({0.1f, 0.1f});
    EXPECT_EQ(1u, first.calls.size());
    EXPECT_EQ(0u, second.calls.size());
    EXPECT_EQ(1u, third.calls.size());
    EXPECT_TRUE(scheduler->isScheduled(schedule_selector(Target::tick), &first));

    // an update that unschedules itself and comes back within the same pass stays
    third.onUpdate = [&]() {
        // The removal and the new entry fall in the same pass. Two frames must give exactly two
        // updates: the new entry is neither lost nor run a second time in the pass that added it.
        scheduler->unscheduleUpdateForTarget(&third);
        scheduler->scheduleUpdateForTarget(&third, 0, false);
    };
    scheduler->scheduleUpdateForTarget(&third, 0, false);
    run({0.1f, 0.1f});
    EXPECT_EQ(2u, third.updates.size());

    scheduler->unscheduleAllForTarget(&first);
    scheduler->unscheduleAllForTarget(&third);
}

TEST_F(SchedulerTest, ReschedulingOnlyChangesTheInterval)
{
    Target target;
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 1.0f, false);
    // The 0.1 frame starts the timer, so just 0.5 of the 1.0 interval has elapsed when the
    // selector is scheduled again.
    run({0.1f, 0.5f});
    // Scheduling a selector that is already there adds no second timer, so one call is expected
    // below.
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 0.25f, false);
    run({0.125f});
    // elapsed kept (0.5 + 0.125), compared with the new interval
    ASSERT_EQ(1u, target.calls.size());
    EXPECT_FLOAT_EQ(0.625f, target.calls[0]);
    scheduler->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, PausedTargetsKeepStillAndResume)
{
    Target target;
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 0.25f, false);
    scheduler->scheduleUpdateForTarget(&target, 0, false);
    // Starts the timer and gives the update entry its single call before the pause.
    run({0.1f});
    scheduler->pauseTarget(&target);
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    // Each of these frames is longer than the interval, so a timer that still counted would fire.
    run({1.0f, 1.0f});
    EXPECT_TRUE(target.calls.empty());
    EXPECT_EQ(1u, target.updates.size());
    scheduler->resumeTarget(&target);
    EXPECT_FALSE(scheduler->isTargetPaused(&target));
    run({0.125f, 0.125f});
    ASSERT_EQ(1u, target.calls.size());
    EXPECT_FLOAT_EQ(0.25f, target.calls[0]);  // no time accumulated while paused

    // a second timer shares the target's paused state
    scheduler->pauseTarget(&target);
    // The paused argument agrees with the state the target is already in.
    scheduler->scheduleSelector(schedule_selector(Target::other), &target, 0, true);
    run({0.1f, 0.1f});
    EXPECT_TRUE(target.otherCalls.empty());

    // pause all / resume those
    Target other("o");
    scheduler->scheduleUpdateForTarget(&other, 3, false);
    // The target must be running again before everything is paused, so that both targets are among
    // those the call pauses and returns.
    scheduler->resumeTarget(&target);
    CCSet* paused = scheduler->pauseAllTargets();
    EXPECT_TRUE(paused->containsObject(&target));
    EXPECT_TRUE(paused->containsObject(&other));
    EXPECT_TRUE(scheduler->isTargetPaused(&other));
    scheduler->resumeTargets(paused);
    EXPECT_FALSE(scheduler->isTargetPaused(&other));
    // TearDown pops the pool too, but only after the two stack targets have gone out of scope, so
    // the set has to be freed here.
    CCPoolManager::sharedPoolManager()->pop();  // the set lets go of the targets

    scheduler->unscheduleAllForTarget(&target);
    scheduler->unscheduleAllForTarget(&other);
}

TEST_F(SchedulerTest, TargetsAreRetainedWhileScheduled)
{
    // On the heap, since this test follows the reference count down to the last release.
    Target* target = new Target();
    scheduler->scheduleSelector(schedule_selector(Target::tick), target, 0, false);
    scheduler->scheduleUpdateForTarget(target, 1, false);
    // One reference is the test's own, one belongs to the timers and one to the update entry.
    EXPECT_EQ(3u, target->retainCount());
    // unscheduling everything from inside its own callback releases it only after the step
    target->onCall = [&]() { scheduler->unscheduleAllForTarget(target); };
    // The first frame starts the timer and the second calls tick, whose hook removes both entries.
    // The target has to outlive that call, and afterwards only the test's reference is left.
    run({0.1f, 0.1f});
    EXPECT_EQ(1u, target->retainCount());
    EXPECT_FALSE(scheduler->isScheduled(schedule_selector(Target::tick), target));
    target->release();
}

TEST_F(SchedulerTest, TimeScaleScalesEveryDelta)
{
    Target target;
    scheduler->setTimeScale(2.0f);
    scheduler->scheduleUpdateForTarget(&target, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 0.5f, false);
    // Each frame counts as 0.25. The first starts the timer, and the next two add up to the 0.5
    // interval, so the selector is handed scaled time, not the 0.25 that really passed.
    run({0.125f, 0.125f, 0.125f});
    ASSERT_EQ(3u, target.updates.size());
    EXPECT_FLOAT_EQ(0.25f, target.updates[0]);
    ASSERT_EQ(1u, target.calls.size());
    EXPECT_FLOAT_EQ(0.5f, target.calls[0]);
    scheduler->unscheduleAllForTarget(&target);
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsSystemEntries)
{
    Target system("system"), game("game");
    scheduler->scheduleUpdateForTarget(&system, kCCPrioritySystem, false);
    scheduler->scheduleUpdateForTarget(&game, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), &game, 0, false);
    // Removes update entries from the given priority upwards, and selector timers as well, which
    // have no priority of their own. The system entry lies below the limit and stays.
    scheduler->unscheduleAllWithMinPriority(kCCPriorityNonSystemMin);
    run({0.1f, 0.1f});
    EXPECT_EQ(2u, system.updates.size());
    EXPECT_TRUE(game.updates.empty());
    EXPECT_TRUE(game.calls.empty());
    // Without a limit the system entry goes too, so its count stays at 2 after one more frame.
    scheduler->unscheduleAll();
    run({0.1f});
    EXPECT_EQ(2u, system.updates.size());
}

// One schedule with the due times expected along it. expectedDue[i] is read before frames[i] is
// run, so both lists have the same length. An expected FLT_MAX means that no callback is coming.
struct NextDueCase
{
    const char* what;
    std::function<void(CCScheduler*, Target*)> schedule;
    // before each frame the time the next callback is due, and then the frame's dt
    std::vector<float> frames;
    std::vector<float> expectedDue;
    // Counts tick calls only; calls of other and update are not included.
    size_t expectedCalls;
};

// A loop that sleeps until the next due time and then runs a frame of that length
// fires every timer on time.
TEST_F(SchedulerTest, NextDueAcrossTimerKinds)
{
    // A new timer is due at once, because it needs an update to start it. In the interval row, 0.5
    // is then left, 0.375 after a frame of 0.125, and the frame of 0.375 fires it. The count
    // begins again at 0.5, and two frames of 0.25 bring the second call.
    const NextDueCase cases[] = {
        {"nothing scheduled", [](CCScheduler*, Target*) {}, {1.0f}, {FLT_MAX}, 0},
        {"interval: started by its first update, then the time left",
         [](CCScheduler* s, Target* t) { s->scheduleSelector(schedule_selector(Target::tick), t, 0.5f, false); },
         {0.0f, 0.125f, 0.375f, 0.25f, 0.25f}, {0.0f, 0.5f, 0.375f, 0.5f, 0.25f}, 2},
        {"every frame",
         [](CCScheduler* s, Target* t) { s->scheduleSelector(schedule_selector(Target::tick), t, 0, false); },
         {0.0f, 0.25f, 0.25f}, {0.0f, 0.0f, 0.0f}, 2},
        {"a delay first, then the interval",
         [](CCScheduler* s, Target* t) { s->scheduleSelector(schedule_selector(Target::tick), t, 1.0f, 1, 0.25f, false); },
         {0.0f, 0.25f, 1.0f, 1.0f}, {0.0f, 0.25f, 1.0f, FLT_MAX}, 2},
        {"the soonest of two timers",
         [](CCScheduler* s, Target* t) {
             s->scheduleSelector(schedule_selector(Target::tick), t, 2.0f, false);
             // The shorter timer sets the due time: 0.75, then 0.25 after a frame of 0.5. The last
             // frame fires this one and not tick, hence 0 expected calls.
             s->scheduleSelector(schedule_selector(Target::other), t, 0.75f, false);
         },
         {0.0f, 0.5f, 0.25f}, {0.0f, 0.75f, 0.25f}, 0},
        {"an update entry",
         [](CCScheduler* s, Target* t) { s->scheduleUpdateForTarget(t, 0, false); }, {0.5f}, {0.0f}, 0},
        {"a paused target does not count",
         [](CCScheduler* s, Target* t) {
             s->scheduleSelector(schedule_selector(Target::tick), t, 0, true);
             s->scheduleUpdateForTarget(t, 0, true);
         },
         {0.5f, 0.5f}, {FLT_MAX, FLT_MAX}, 0},
        {"time scale 2: half the time",
         [](CCScheduler* s, Target* t) {
             // Due times are real seconds, as passed to update, so an interval of 1.0 is 0.5 away
             // at double speed.
             s->setTimeScale(2.0f);
             s->scheduleSelector(schedule_selector(Target::tick), t, 1.0f, false);
         },
         {0.0f, 0.5f, 0.5f}, {0.0f, 0.5f, 0.5f}, 2},
        {"time scale 0: timers never come",
         [](CCScheduler* s, Target* t) {
             // The timer still needs its starting update, so it is due at 0 first. After that its
             // time stands still and it can never be reached.
             s->setTimeScale(0.0f);
             s->scheduleSelector(schedule_selector(Target::tick), t, 1.0f, false);
         },
         {0.0f, 0.5f}, {0.0f, FLT_MAX}, 0},
    };
    for (const NextDueCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own scheduler, as some change the time scale and that would carry
        // over.
        CCScheduler* s = new CCScheduler();
        Target target;
        c.schedule(s, &target);
        ASSERT_EQ(c.frames.size(), c.expectedDue.size());
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_FLOAT_EQ(c.expectedDue[i], s->getTimeToNextDue()) << "before frame " << i;
            s->update(c.frames[i]);
        }
        EXPECT_EQ(c.expectedCalls, target.calls.size());
        // Lets go of the target, which is destroyed at the end of this pass.
        s->unscheduleAll();
        s->release();
    }
}

TEST_F(SchedulerTest, NextDueAfterPauseAndResumeOfATimer)
{
    Target target;
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 1.0f, false);
    // The zero frame starts the timer without using up time, and the second leaves 1.0 - 0.25 =
    // 0.75.
    run({0.0f, 0.25f});
    EXPECT_FLOAT_EQ(0.75f, scheduler->getTimeToNextDue());
    scheduler->pauseTarget(&target);
    EXPECT_EQ(FLT_MAX, scheduler->getTimeToNextDue());
    // Longer than the whole interval, so any time counted during the pause would show in the next
    // check.
    run({5.0f});
    scheduler->resumeTarget(&target);
    EXPECT_FLOAT_EQ(0.75f, scheduler->getTimeToNextDue()) << "no time passes while paused";
    scheduler->unscheduleAllForTarget(&target);
    EXPECT_EQ(FLT_MAX, scheduler->getTimeToNextDue());
}

// The action manager's per-frame entry is due only while an action runs.
TEST_F(SchedulerTest, ActionManagerIsDueWhileAnActionRuns)
{
    CCActionManager* actions = new CCActionManager();
    scheduler->scheduleUpdateForTarget(actions, kCCPrioritySystem, false);
    CCNode* node = CCNode::create();
    // The node comes autoreleased; this reference keeps it until the release at the end.
    node->retain();
    // An ordinary update entry is due at once, but the manager's entry does not count while it has
    // no action to run.
    EXPECT_EQ(FLT_MAX, scheduler->getTimeToNextDue());

    actions->addAction(CCDelayTime::create(0.5f), node, false);
    EXPECT_EQ(0.0f, scheduler->getTimeToNextDue());
    actions->pauseTarget(node);
    EXPECT_EQ(FLT_MAX, scheduler->getTimeToNextDue()) << "the node's actions are paused";
    actions->resumeTarget(node);
    // The action is halfway through its 0.5 s and needs every frame, so the due time is still 0.
    run({0.0f, 0.25f});
    EXPECT_EQ(0.0f, scheduler->getTimeToNextDue());
    run({0.25f});
    EXPECT_EQ(0u, actions->numberOfRunningActionsInTarget(node));
    EXPECT_EQ(FLT_MAX, scheduler->getTimeToNextDue()) << "the action ended";

    // With the manager idle, its entry must not hide the time left on an ordinary timer.
    Target target;
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 2.0f, false);
    run({0.0f});
    EXPECT_FLOAT_EQ(2.0f, scheduler->getTimeToNextDue());

    // The scheduler lets go of the manager and the stack target before either goes away.
    scheduler->unscheduleAll();
    node->release();
    actions->release();
}

// A target paused until a worker thread has work for it.
TEST_F(SchedulerTest, TargetResumedFromAnotherThreadRunsAtTheNextUpdate)
{
    Target target;
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 0, true);
    // A paused target is passed over, so this frame does not start the timer.
    run({0.0f});
    EXPECT_EQ(FLT_MAX, scheduler->getTimeToNextDue());

    // The worker leaves a request and does not resume the target itself. The join makes sure that
    // the request is there before the checks.
    std::thread worker([&] { scheduler->resumeTargetFromAnyThread(&target); });
    worker.join();
    // A pending request makes the scheduler due at once, so a sleeping loop would run the update
    // that carries it out.
    EXPECT_EQ(0.0f, scheduler->getTimeToNextDue());
    EXPECT_TRUE(scheduler->isTargetPaused(&target)) << "resumed on the main thread only";
    run({0.0f});
    EXPECT_FALSE(scheduler->isTargetPaused(&target));
    EXPECT_TRUE(target.calls.empty()) << "its first update starts the timer";
    run({0.25f});
    ASSERT_EQ(1u, target.calls.size());

    // a wake left for a target that is unscheduled meanwhile is dropped with it
    scheduler->pauseTarget(&target);
    // Leaves a second request that no update gets to see before the target is unscheduled.
    std::thread late([&] { scheduler->resumeTargetFromAnyThread(&target); });
    late.join();
    scheduler->unscheduleAllForTarget(&target);
    EXPECT_EQ(FLT_MAX, scheduler->getTimeToNextDue());
    // The same target comes back paused. If the old request had survived, the next update would
    // resume it and the second frame would add a call.
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 0, true);
    run({0.25f, 0.25f});
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    EXPECT_EQ(1u, target.calls.size());
    scheduler->unscheduleAllForTarget(&target);
}

// Woken from another thread during an update, before its turn among the timers,
// a target runs at its turn in that update; after its turn, at the next one.
TEST_F(SchedulerTest, TargetWokenDuringAnUpdateBeforeItsTurnRunsInIt)
{
    Target first("first"), woken("woken"), last("last");
    scheduler->scheduleSelector(schedule_selector(Target::tick), &first, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), &woken, 0, false);
    scheduler->scheduleSelector(schedule_selector(Target::tick), &last, 0, false);
    run({0.0f});  // the timers start
    // Paused after its timer has started, so the first update that reaches it awake can call it.
    scheduler->pauseTarget(&woken);

    // Joining inside the callback makes the order certain: the request is posted before first
    // returns, and so before the turn of woken.
    first.onCall = [&] { std::thread([&] { scheduler->resumeTargetFromAnyThread(&woken); }).join(); };
    run({0.25f});
    EXPECT_EQ(1u, woken.calls.size());
    scheduler->pauseTarget(&woken);
    // Leaves last as the only source of a request in the next frame.
    first.onCall = nullptr;

    // last comes after woken in the list, so this request arrives when woken has already been
    // passed over.
    last.onCall = [&] { std::thread([&] { scheduler->resumeTargetFromAnyThread(&woken); }).join(); };
    run({0.25f});
    EXPECT_EQ(1u, woken.calls.size());
    last.onCall = nullptr;
    EXPECT_TRUE(scheduler->isTargetPaused(&woken)) << "resumed at the start of the next update";
    // The request is carried out before the timers run, so woken gets its second call in this same
    // frame.
    run({0.25f});
    EXPECT_EQ(2u, woken.calls.size());
    scheduler->unscheduleAllForTarget(&first);
    scheduler->unscheduleAllForTarget(&woken);
    scheduler->unscheduleAllForTarget(&last);
}

// The main loop's sleep ends when a wake comes from another thread, before or
// during the wait; without one it runs out.
TEST(MainLoopWakeTest, AWakeFromAnotherThreadEndsTheWait)
{
    // Each true result uses up a pending wake, and a zero timeout does not wait, so the loop ends
    // once none is left.
    while (ccRendererWaitForEvents(0)) {}  // a wake left by another test
    EXPECT_FALSE(ccRendererWaitForEvents(0.001));

    std::thread before([] { ccMainLoopWake(); });
    before.join();
    // The wake was posted before the wait began and must not be lost. With an hour as the limit, a
    // quick true can only come from the wake.
    EXPECT_TRUE(ccRendererWaitForEvents(3600));
    EXPECT_FALSE(ccRendererWaitForEvents(0)) << "one wake ends one wait";

    // Not joined first, so the wake may come just before the wait or in the middle of it; both
    // must end it.
    std::thread during([] { ccMainLoopWake(); });
    EXPECT_TRUE(ccRendererWaitForEvents(3600));
    during.join();

    CCScheduler* scheduler = new CCScheduler();
    Target target;
    scheduler->scheduleSelector(schedule_selector(Target::tick), &target, 0, true);
    std::thread worker([&] { scheduler->resumeTargetFromAnyThread(&target); });
    // No direct wake is sent here: resuming a target from another thread has to wake the loop by
    // itself.
    EXPECT_TRUE(ccRendererWaitForEvents(3600));
    worker.join();
    // Removes the entry of the stack target before the scheduler is released.
    scheduler->unscheduleAll();
    scheduler->release();
}

}  // namespace

}  // namespace test_scheduler
