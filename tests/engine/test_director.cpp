// The director: scene changes at the next frame, the scene stack, the frame
// (delta time, pause, pool drain), window geometry and the view's policies.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "CCScheduler.h"
#include "NodesStage.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "platform/CCApplication.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"

namespace test_director {

USING_NS_CC;

namespace {

// Shared by every LogScene, in call order. Tests clear it after their preparation, so that a
// comparison covers just the step being tested.
std::vector<std::string> g_log;

// A scene that logs each lifecycle callback before passing it on to CCScene, so the log shows the
// order in which the director drives the scenes. Drawing is counted but not logged, which keeps
// the expected logs short.
class LogScene : public CCScene
{
public:
    std::string name;
    int ticks = 0;
    int draws = 0;
    // The result is autoreleased. A test that needs the scene after a frame has drained the pool
    // must retain it, unless the director or a parent still holds it.
    static LogScene* make(const char* n)
    {
        LogScene* p = new LogScene();
        p->init();
        p->name = n;
        p->autorelease();
        return p;
    }
    virtual void onEnter() { g_log.push_back("enter " + name); CCScene::onEnter(); }
    virtual void onEnterTransitionDidFinish() { g_log.push_back("finish " + name); CCScene::onEnterTransitionDidFinish(); }
    virtual void onExitTransitionDidStart() { g_log.push_back("start " + name); CCScene::onExitTransitionDidStart(); }
    virtual void onExit() { g_log.push_back("exit " + name); CCScene::onExit(); }
    virtual void cleanup() { g_log.push_back("cleanup " + name); CCScene::cleanup(); }
    virtual void draw() { ++draws; }
    void tick(float) { ++ticks; g_log.push_back("tick " + name); }
};

// Reports its own destruction through a flag. The flag must outlive the probe, because the
// destructor writes to it.
class Probe : public CCObject
{
public:
    bool* gone;
    explicit Probe(bool* g) : gone(g) {}
    ~Probe() { *gone = true; }
};

class DirectorTest : public ::testing::Test
{
protected:
    // The view is set up before a scene is presented on it. The extra retain keeps base readable
    // after a test has replaced it, and the log is cleared last to drop the entries from
    // presenting base.
    void SetUp() override
    {
        director = CCDirector::sharedDirector();
        zr_test::useHeadlessView();
        base = LogScene::make("base");
        base->retain();
        zr_test::presentScene(base);
        g_log.clear();
    }
    // The director is shared between tests, so a pause left behind is undone first. The empty
    // scene then takes over from base before the fixture gives up its own reference.
    void TearDown() override
    {
        director->resume();
        zr_test::presentEmptyScene();
        base->release();
    }
    CCDirector* director = nullptr;
    LogScene* base = nullptr;
};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrame)
{
    base->schedule(schedule_selector(LogScene::tick), 0.0f);
    zr_test::runFrame(0.1f);  // the timer starts
    g_log.clear();

    LogScene* next = LogScene::make("next");
    director->replaceScene(next);
    EXPECT_EQ(base, director->getRunningScene());

    zr_test::runFrame(0.1f);
    EXPECT_EQ(next, director->getRunningScene());
    // the old scene still ticks in the frame of the switch, then exits and is cleaned up
    std::vector<std::string> expected = {"tick base", "start base", "exit base", "cleanup base", "enter next", "finish next"};
    EXPECT_EQ(expected, g_log);
    EXPECT_FALSE(base->isRunning());
    EXPECT_FALSE(base->isScheduled(schedule_selector(LogScene::tick)));
    // The new scene is entered and drawn within the frame of the switch, so no frame goes by
    // without a scene on screen.
    EXPECT_EQ(1, next->draws);
}

TEST_F(DirectorTest, SeveralReplacesInOneFrameTheLastWins)
{
    LogScene* skipped = LogScene::make("skipped");
    LogScene* last = LogScene::make("last");
    director->replaceScene(skipped);
    director->replaceScene(last);
    zr_test::runFrame(0.1f);
    EXPECT_EQ(last, director->getRunningScene());
    // No line at all for the skipped scene means it was not entered, and so had nothing to exit or
    // clean up either.
    for (const std::string& line : g_log) EXPECT_EQ(std::string::npos, line.find("skipped")) << line;
}

TEST_F(DirectorTest, PushAndPopKeepTheCoveredSceneAlivePaused)
{
    base->schedule(schedule_selector(LogScene::tick), 0.0f);
    // The first frame starts the timer and the second ticks, so ticksBefore is 1.
    zr_test::runFrames(2, 0.1f);
    const int ticksBefore = base->ticks;
    g_log.clear();

    LogScene* top = LogScene::make("top");
    director->pushScene(top);
    zr_test::runFrame(0.1f);
    EXPECT_EQ(top, director->getRunningScene());
    // the covered scene exits without cleanup
    std::vector<std::string> pushed = {"tick base", "start base", "exit base", "enter top", "finish top"};
    EXPECT_EQ(pushed, g_log);
    zr_test::runFrames(3, 0.1f);
    // The one extra tick comes from the frame of the push, where the scheduler runs before the
    // scene changes. The three frames under the cover add none.
    EXPECT_EQ(ticksBefore + 1, base->ticks);

    g_log.clear();
    director->popScene();
    zr_test::runFrame(0.1f);
    EXPECT_EQ(base, director->getRunningScene());
    std::vector<std::string> popped = {"start top", "exit top", "cleanup top", "enter base", "finish base"};
    EXPECT_EQ(popped, g_log);
    zr_test::runFrames(2, 0.1f);
    // In the frame of the pop the scheduler runs while base is still covered, so base does not
    // tick there. The two frames after it add one tick each: 1 from the push plus 2 makes 3. The
    // timer survived because base was not cleaned up.
    EXPECT_EQ(ticksBefore + 3, base->ticks);
}

TEST_F(DirectorTest, PopToRootSceneExitsEachSceneOnce)
{
    // Each push gets its own frame, so that "a" is really entered before "b" covers it.
    director->pushScene(LogScene::make("a"));
    zr_test::runFrame(0.1f);
    director->pushScene(LogScene::make("b"));
    zr_test::runFrame(0.1f);
    g_log.clear();

    director->popToRootScene();
    zr_test::runFrame(0.1f);
    EXPECT_EQ(base, director->getRunningScene());
    int exitsOfB = 0;
    for (const std::string& line : g_log) exitsOfB += (line == "exit b");
    EXPECT_EQ(1, exitsOfB);
    // The log ends with "enter base", "finish base", so the entry at size - 2 is the enter.
    EXPECT_EQ("enter base", g_log[g_log.size() - 2]);
}

TEST_F(DirectorTest, FramesUseTheGivenDeltaTimeAndPauseStopsTheScheduler)
{
    base->schedule(schedule_selector(LogScene::tick), 0.0f);
    zr_test::runFrame(0.25f);
    EXPECT_FLOAT_EQ(0.25f, director->getDeltaTime());
    zr_test::runFrame(0.25f);
    // Two frames give one tick, since a timer's first update just starts it.
    EXPECT_EQ(1, base->ticks);

    // Applies to the next frame alone and overrides the 0.25 passed to it.
    director->setNextDeltaTimeZero(true);
    zr_test::runFrame(0.25f);
    EXPECT_FLOAT_EQ(0.0f, director->getDeltaTime());

    const unsigned int frames = director->getTotalFrames();
    const int draws = base->draws;
    director->pause();
    EXPECT_TRUE(director->isPaused());
    const int ticks = base->ticks;
    zr_test::runFrames(3, 0.25f);
    EXPECT_EQ(ticks, base->ticks);       // no scheduler update
    EXPECT_EQ(draws + 3, base->draws);   // but still drawn
    EXPECT_EQ(frames + 3, director->getTotalFrames());

    director->resume();
    zr_test::runFrame(0.25f);
    // The first frame after a resume has a delta of zero, so the time spent paused does not reach
    // the timers as one jump. The frame after it uses the given delta again.
    EXPECT_FLOAT_EQ(0.0f, director->getDeltaTime());
    zr_test::runFrame(0.25f);
    EXPECT_FLOAT_EQ(0.25f, director->getDeltaTime());
}

// What the application's loop asks before it sleeps.
TEST_F(DirectorTest, TimeToNextDueFollowsTheSchedulerAndWhatTheFrameOwes)
{
    zr_test::runFrame(0.25f);
    // FLT_MAX stands for nothing due; zero means a frame is wanted at once.
    EXPECT_EQ(FLT_MAX, director->getTimeToNextDue()) << "a still scene with nothing scheduled";

    base->schedule(schedule_selector(LogScene::tick), 2.0f);
    zr_test::runFrame(0.25f);  // starts the timer
    zr_test::runFrame(0.5f);
    // The frame that starts the timer does not count towards the interval: 2.0 - 0.5 = 1.5.
    EXPECT_FLOAT_EQ(1.5f, director->getTimeToNextDue());

    director->drawNextFrame();
    EXPECT_EQ(0.0f, director->getTimeToNextDue());
    zr_test::runFrame(0.5f);
    // The frame paid off the requested draw, so the timer decides again: 2.0 - 0.5 - 0.5 = 1.0.
    EXPECT_FLOAT_EQ(1.0f, director->getTimeToNextDue());

    director->pause();
    EXPECT_EQ(FLT_MAX, director->getTimeToNextDue()) << "nothing runs while paused";
    director->resume();
    // No frame ran during the pause, so the timer kept its elapsed time.
    EXPECT_FLOAT_EQ(1.0f, director->getTimeToNextDue());

    LogScene* next = LogScene::make("next");
    director->replaceScene(next);
    EXPECT_EQ(0.0f, director->getTimeToNextDue()) << "a scene change is pending";
    zr_test::runFrame(0.25f);
    // The fixture still holds base, so it is the cleanup at the switch that removes the timer, not
    // the destruction of the scene.
    EXPECT_EQ(FLT_MAX, director->getTimeToNextDue()) << "the old scene's timer went with it";
}

TEST_F(DirectorTest, TheFrameDrainsTheAutoreleasePool)
{
    bool freed = false, kept = false;
    Probe* loose = new Probe(&freed);
    loose->autorelease();
    Probe* owned = new Probe(&kept);
    owned->autorelease();
    // The count goes from 1 to 2 here. The drain carries out the release that autorelease deferred
    // and leaves 1, which the test gives back itself.
    owned->retain();
    zr_test::runFrame(0.1f);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(kept);
    EXPECT_EQ(1u, owned->retainCount());
    owned->release();
    EXPECT_TRUE(kept);
}

TEST_F(DirectorTest, NotificationNodeIsVisitedAfterTheScene)
{
    LogScene* overlay = LogScene::make("overlay");
    overlay->retain();
    // The pool still owes this scene a release, so the test compares with a count taken now
    // instead of a fixed number.
    const unsigned int references = overlay->retainCount();
    director->setNotificationNode(overlay);
    EXPECT_EQ(references + 1, overlay->retainCount());
    zr_test::runFrame(0.1f);
    EXPECT_EQ(1, overlay->draws);
    // The notification node is visited and drawn but not entered, so it does not count as running.
    EXPECT_FALSE(overlay->isRunning());
    director->setNotificationNode(NULL);
    zr_test::runFrame(0.1f);
    EXPECT_EQ(1, overlay->draws);
    overlay->release();
}

TEST_F(DirectorTest, WindowGeometryFollowsTheDesignResolution)
{
    CCSize win = director->getWinSize();
    EXPECT_FLOAT_EQ(960, win.width);
    EXPECT_FLOAT_EQ(640, win.height);
    EXPECT_FLOAT_EQ(960, base->getContentSize().width);
    CCPoint gl = director->convertToGL(ccp(10, 40));
    EXPECT_FLOAT_EQ(10, gl.x);
    // UI coordinates start at the top and GL coordinates at the bottom: 640 - 40 = 600. Converting
    // back gives 640 - 600 = 40.
    EXPECT_FLOAT_EQ(600, gl.y);
    CCPoint ui = director->convertToUI(gl);
    EXPECT_FLOAT_EQ(40, ui.y);
}

// The expected outcome of one policy. The viewport is in frame pixels; design, visible and origin
// are in design points.
struct PolicyCase
{
    ResolutionPolicy policy;
    float scaleX, scaleY;
    CCRect viewport;
    CCSize design;
    CCSize visible;
    CCPoint origin;
};

TEST_F(DirectorTest, DesignResolutionPolicies)
{
    // a 1136x640 frame for a 960x640 design
    const float wide = 1136.0f / 960.0f;
    // The frame/design ratios are 1136/960 = 1.1833 and 640/640 = 1. ShowAll takes the smaller,
    // leaving borders of (1136 - 960) / 2 = 88. NoBorder takes the larger: the viewport is 757.33
    // high and starts at -58.67, so 540.85 points of height are visible from 49.58 up. FixedHeight
    // widens the design to 1136. FixedWidth needs a height of 640 / 1.1833 = 540.85, rounded up to
    // 541, so its viewport slightly overshoots the frame.
    const PolicyCase cases[] = {
        {kResolutionExactFit, wide, 1, CCRectMake(0, 0, 1136, 640), CCSizeMake(960, 640), CCSizeMake(960, 640), ccp(0, 0)},
        {kResolutionShowAll, 1, 1, CCRectMake(88, 0, 960, 640), CCSizeMake(960, 640), CCSizeMake(960, 640), ccp(0, 0)},
        {kResolutionNoBorder, wide, wide, CCRectMake(0, (640 - 640 * wide) / 2, 1136, 640 * wide), CCSizeMake(960, 640),
         CCSizeMake(960, 640 / wide), ccp(0, (640 - 640 / wide) / 2)},
        {kResolutionFixedHeight, 1, 1, CCRectMake(0, 0, 1136, 640), CCSizeMake(1136, 640), CCSizeMake(1136, 640), ccp(0, 0)},
        {kResolutionFixedWidth, wide, wide, CCRectMake(0, (640 - 541 * wide) / 2, 1136, 541 * wide), CCSizeMake(960, 541),
         CCSizeMake(960, 541), ccp(0, 0)},
    };
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    for (const PolicyCase& c : cases) {
        // The scales derive from the frame size, so it is set first. Both sizes are set again for
        // each case, because the fixed policies change the design size.
        view->setFrameSize(1136, 640);
        view->setDesignResolutionSize(960, 640, c.policy);
        SCOPED_TRACE(c.policy);
        EXPECT_NEAR(c.scaleX, view->getScaleX(), 1e-4);
        EXPECT_NEAR(c.scaleY, view->getScaleY(), 1e-4);
        const CCRect& vp = view->getViewPortRect();
        EXPECT_NEAR(c.viewport.origin.x, vp.origin.x, 1e-2);
        EXPECT_NEAR(c.viewport.origin.y, vp.origin.y, 1e-2);
        EXPECT_NEAR(c.viewport.size.width, vp.size.width, 1e-2);
        EXPECT_NEAR(c.viewport.size.height, vp.size.height, 1e-2);
        EXPECT_NEAR(c.design.width, director->getWinSize().width, 1e-3);
        EXPECT_NEAR(c.design.height, director->getWinSize().height, 1e-3);
        EXPECT_NEAR(c.visible.width, director->getVisibleSize().width, 1e-2);
        EXPECT_NEAR(c.visible.height, director->getVisibleSize().height, 1e-2);
        EXPECT_NEAR(c.origin.x, director->getVisibleOrigin().x, 1e-2);
        EXPECT_NEAR(c.origin.y, director->getVisibleOrigin().y, 1e-2);
    }
    // The view is shared too, so the size the other tests expect is restored.
    zr_test::useHeadlessView();
}

TEST_F(DirectorTest, ScissorIsRecordedInFramePixels)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(960, 640, kResolutionShowAll);
    view->setScissorEnabled(true);
    view->setScissorInPoints(10, 20, 100, 50);
    EXPECT_TRUE(view->isScissorEnabled());
    // At scale 1 the left border is 88 pixels: 10 + 88 = 98. There is no border at the bottom, so
    // y stays 20. getScissorRect undoes this and returns points.
    EXPECT_FLOAT_EQ(98, view->getScissorInPixels().origin.x);
    EXPECT_FLOAT_EQ(20, view->getScissorInPixels().origin.y);
    CCRect back = view->getScissorRect();
    EXPECT_FLOAT_EQ(10, back.origin.x);
    EXPECT_FLOAT_EQ(100, back.size.width);
    view->setScissorEnabled(false);
    zr_test::useHeadlessView();
}

// Receives touches as a targeted delegate.
class TouchProbe : public CCLayer
{
public:
    std::vector<CCPoint> began, ended;
    std::vector<int> ids;
    static TouchProbe* make()
    {
        TouchProbe* p = new TouchProbe();
        p->init();
        // Selects the single-touch callbacks below instead of the ones that take a set of touches.
        p->setTouchMode(kCCTouchesOneByOne);
        p->autorelease();
        return p;
    }
    // Returning true claims the touch; without it the dispatcher would not deliver the matching
    // ccTouchEnded.
    virtual bool ccTouchBegan(CCTouch* t, CCEvent*) { began.push_back(t->getLocation()); ids.push_back(t->getID()); return true; }
    virtual void ccTouchEnded(CCTouch* t, CCEvent*) { ended.push_back(t->getLocation()); }
};

TEST_F(DirectorTest, ViewTouchesReachTheDispatcherInGLCoordinates)
{
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(960, 640, kResolutionShowAll);  // 88 pixel borders left and right

    TouchProbe* probe = TouchProbe::make();
    // base is already running, so the probe is entered here, before touches are enabled on it.
    base->addChild(probe);
    probe->setTouchEnabled(true);

    int ids[2] = {77, 78};
    // Adding 88 cancels the left border, so the touches land at x = 100 and x = 500 in design
    // points.
    float xs[2] = {88 + 100, 88 + 500};
    float ys[2] = {40, 600};
    view->handleTouchesBegin(2, ids, xs, ys);
    view->handleTouchesBegin(1, ids, xs, ys);  // already down: ignored
    float endX[1] = {88 + 110};
    float endY[1] = {50};
    view->handleTouchesEnd(1, ids, endX, endY);
    int unknown[1] = {5};
    view->handleTouchesEnd(1, unknown, endX, endY);  // never began: ignored

    ASSERT_EQ(2u, probe->began.size());
    // The two touches begin in one call and the test does not depend on their order, so the
    // heights are sorted first. They are 640 - 40 = 600 and 640 - 600 = 40.
    std::vector<float> beganY = {probe->began[0].y, probe->began[1].y};
    std::sort(beganY.begin(), beganY.end());
    EXPECT_FLOAT_EQ(40, beganY[0]);
    EXPECT_FLOAT_EQ(600, beganY[1]);
    // touch ids are slots 0.., not the platform's
    for (int id : probe->ids) EXPECT_TRUE(id == 0 || id == 1);
    ASSERT_EQ(1u, probe->ended.size());
    // From frame pixels to GL points: 198 - 88 = 110, and 640 - 50 = 590.
    EXPECT_FLOAT_EQ(110, probe->ended[0].x);
    EXPECT_FLOAT_EQ(590, probe->ended[0].y);

    float cancelX[1] = {0}, cancelY[1] = {0};
    // Touch 78 is still down. Cancelling it keeps it from occupying a slot of the shared view in
    // later tests.
    view->handleTouchesCancel(1, &ids[1], cancelX, cancelY);
    probe->setTouchEnabled(false);
    zr_test::useHeadlessView();
}

}  // namespace

namespace {

// Launches a scene, counts frames and ends the director after three.
class CountingApp : public CCApplication
{
public:
    int frames = 0;
    bool sceneExited = false;

    class Counter : public CCNode
    {
    public:
        CountingApp* app = nullptr;
        virtual void update(float)
        {
            // Ends the director from inside a scheduler update, so the loop has to cope with an
            // end requested in the middle of a frame.
            if (++app->frames == 3) CCDirector::sharedDirector()->end();
        }
        virtual void onExit()
        {
            app->sceneExited = true;
            CCNode::onExit();
        }
    };

    virtual bool applicationDidFinishLaunching()
    {
        zr_test::useHeadlessView();
        // A short interval keeps the three frames from slowing the test down.
        CCDirector::sharedDirector()->setAnimationInterval(0.001);
        CCScene* scene = CCScene::create();
        Counter* counter = new Counter();
        counter->init();
        // Must be set before the node is scheduled and entered, since update and onExit use it
        // unchecked.
        counter->app = this;
        counter->autorelease();
        scene->addChild(counter);
        counter->scheduleUpdate();
        CCDirector::sharedDirector()->runWithScene(scene);
        return true;
    }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

// In a child process: ending the director purges it and ends the view.
TEST(ApplicationDeathTest, RunLoopsUntilTheDirectorEnds)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The child reports through its exit code: 0 requires that run returned 0, that exactly three
    // updates ran, that the scene got its onExit and that the view is no longer ready.
    EXPECT_EXIT(
        {
            CountingApp app;
            EXPECT_EQ(&app, CCApplication::sharedApplication());
            const int rc = app.run();
            const bool ok = rc == 0 && app.frames == 3 && app.sceneExited &&
                            !CCEGLView::sharedOpenGLView()->isOpenGLReady();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// With nothing due the application's loop sleeps; a target resumed from another
// thread wakes it at once, and runs in the next frame.
class SleepingApp : public CCApplication
{
public:
    class Frames : public CCNode
    {
    public:
        std::atomic<int>* visits = nullptr;
        // Counts the frames that reach the scene. The counter is atomic because the worker thread
        // reads it while the loop runs.
        virtual void visit() { ++*visits; }
    };
    // The target that stays paused until the worker resumes it. Its first tick ends the director,
    // which lets run return.
    class Waiter : public CCObject
    {
    public:
        int calls = 0;
        void tick(float)
        {
            ++calls;
            CCDirector::sharedDirector()->end();
        }
    };

    std::atomic<int> visits{0};
    Waiter* waiter = nullptr;
    CCScheduler* scheduler = nullptr;

    virtual bool applicationDidFinishLaunching()
    {
        zr_test::useHeadlessView();
        CCDirector::sharedDirector()->setAnimationInterval(0.001);
        CCScene* scene = CCScene::create();
        Frames* frames = new Frames();
        frames->init();
        frames->visits = &visits;
        frames->autorelease();
        scene->addChild(frames);
        // Keeps its creation reference, so calls can still be read after run has returned.
        waiter = new Waiter();
        scheduler = CCDirector::sharedDirector()->getScheduler();
        // The last argument schedules the target paused. An interval of 0 would otherwise be due
        // in every frame, and the loop would have no reason to sleep.
        scheduler->scheduleSelector(schedule_selector(Waiter::tick), waiter, 0, true);
        CCDirector::sharedDirector()->runWithScene(scene);
        return true;
    }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

TEST(ApplicationDeathTest, LoopSleepsWithNothingDueAndWakesForAThread)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The worker waits for the first visit, which also means that launching is over and scheduler
    // and waiter are set. It then leaves the loop alone for 100 ms before waking it. If the wake
    // failed, run would not return.
    EXPECT_EXIT(
        {
            SleepingApp app;
            int seenBeforeWake = -1;
            std::thread worker([&app, &seenBeforeWake] {
                while (app.visits.load() == 0) std::this_thread::yield();
                // a loop that did not sleep would run a frame every millisecond meanwhile
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // Read before the resume, so the frame caused by the wake is not counted. The
                // expected value is 1, the first frame alone. The main thread reads the result
                // after join, so a plain int is enough.
                seenBeforeWake = app.visits.load();
                app.scheduler->resumeTargetFromAnyThread(app.waiter);
            });
            const int rc = app.run();
            worker.join();
            const bool ok = rc == 0 && seenBeforeWake == 1 && app.waiter->calls == 1;
            if (!ok) fprintf(stderr, "rc %d, frames before the wake %d, calls %d\n", rc, seenBeforeWake, app.waiter->calls);
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

}  // namespace test_director
