// Scene transitions of the slide-in family, written against the engine's 2.2 API:
// the calls the two scenes get and their order, pushing and replacing through a
// transition, touches while it runs, where the scenes start, how they move and
// which is drawn on top.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CCDirector.h"
#include "NodesStage.h"
#include "cocoa/CCAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

namespace test_transitions {

USING_NS_CC;

namespace {

std::vector<std::string> g_calls;

class CallScene : public CCScene
{
public:
    std::string name;
    static CallScene* make(const char* n)
    {
        CallScene* s = new CallScene();
        s->init();
        s->name = n;
        s->autorelease();
        return s;
    }
    virtual void onEnter() { g_calls.push_back("enter " + name); CCScene::onEnter(); }
    virtual void onEnterTransitionDidFinish()
    {
        g_calls.push_back("finish " + name);
        CCScene::onEnterTransitionDidFinish();
    }
    virtual void onExitTransitionDidStart()
    {
        g_calls.push_back("start " + name);
        CCScene::onExitTransitionDidStart();
    }
    virtual void onExit() { g_calls.push_back("exit " + name); CCScene::onExit(); }
    virtual void cleanup() { g_calls.push_back("cleanup " + name); CCScene::cleanup(); }
    virtual void visit() { if (recordVisits) g_calls.push_back("visit " + name); CCScene::visit(); }
    bool recordVisits = false;
};

::testing::AssertionResult at(const CCPoint& where, const CCPoint& expected)
{
    if (std::fabs(where.x - expected.x) < 1e-3f && std::fabs(where.y - expected.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << where.x << ", " << where.y << "), not (" << expected.x << ", "
                                         << expected.y << ")";
}

class TransitionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        director = CCDirector::sharedDirector();
        out = CallScene::make("out");
        out->retain();
        zr_test::presentScene(out);
        g_calls.clear();
    }
    void TearDown() override
    {
        zr_test::presentEmptyScene();
        out->release();
        CCPoolManager::sharedPoolManager()->pop();
        g_calls.clear();
    }
    // Frames of 0.05 s until the scene runs, at most `limit` of them; the frames taken.
    int framesUntilRunning(CCScene* scene, int limit)
    {
        int n = 0;
        while (director->getRunningScene() != scene && n < limit)
        {
            zr_test::runFrame(0.05f);
            ++n;
        }
        return n;
    }
    CCDirector* director = nullptr;
    CallScene* out = nullptr;
};

TEST_F(TransitionsTest, PushedSlideInHandsOverInTheEnginesOrderAndPopsBack)
{
    CallScene* in = CallScene::make("in");
    CCTransitionSlideInR* transition = CCTransitionSlideInR::create(0.2f, in);
    ASSERT_TRUE(transition != NULL);
    EXPECT_EQ(in, transition->getInScene());
    EXPECT_EQ(out, transition->getOutScene());
    EXPECT_FLOAT_EQ(0.2f, transition->getDuration());

    director->pushScene(transition);
    EXPECT_EQ(out, director->getRunningScene());
    zr_test::runFrame(0.0f);
    EXPECT_EQ(transition, director->getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"start out", "enter in"}), g_calls);
    EXPECT_TRUE(out->isRunning());
    EXPECT_TRUE(in->isRunning());
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());

    g_calls.clear();
    const int frames = framesUntilRunning(in, 40);
    ASSERT_EQ(in, director->getRunningScene());
    // 0.2 s of moving at 0.05 s a frame, then the finish and the switch a frame each
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 8);
    // pushed: the outgoing scene is not cleaned up
    EXPECT_EQ((std::vector<std::string>{"exit out", "finish in"}), g_calls);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    EXPECT_FALSE(out->isRunning());
    EXPECT_TRUE(out->isVisible());
    EXPECT_TRUE(in->isRunning());
    EXPECT_TRUE(at(in->getPosition(), ccp(0, 0)));
    EXPECT_TRUE(at(out->getPosition(), ccp(0, 0)));

    // the transition took its place on the stack: popping brings the old scene back
    g_calls.clear();
    in->retain();
    director->popScene();
    zr_test::runFrame(0.0f);
    EXPECT_EQ(out, director->getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"start in", "exit in", "cleanup in", "enter out", "finish out"}), g_calls);
    in->release();
}

TEST_F(TransitionsTest, ReplacingThroughASlideInCleansUpTheOutgoingScene)
{
    CallScene* in = CallScene::make("in");
    director->replaceScene(CCTransitionSlideInL::create(0.2f, in));
    zr_test::runFrame(0.0f);
    EXPECT_EQ((std::vector<std::string>{"start out", "enter in"}), g_calls);
    g_calls.clear();
    framesUntilRunning(in, 40);
    ASSERT_EQ(in, director->getRunningScene());
    EXPECT_EQ((std::vector<std::string>{"exit out", "finish in", "cleanup out"}), g_calls);
    EXPECT_FALSE(out->isRunning());
}

// Both scenes move together by the window's width or height less half a point,
// eased out; the one drawn on top depends on the side.
TEST_F(TransitionsTest, EachSideStartsMovesAndDrawsItsScenesAsTheEngine)
{
    const CCSize win = director->getWinSize();
    const float w = win.width - 0.5f, h = win.height - 0.5f;
    struct Case
    {
        const char* name;
        CCTransitionScene* (*make)(float, CCScene*);
        CCPoint start;  // the incoming scene's position as the transition begins
        bool inOnTop;
    };
    const Case cases[] = {
        { "left", [](float t, CCScene* s) -> CCTransitionScene* { return CCTransitionSlideInL::create(t, s); },
          ccp(-w, 0), false },
        { "right", [](float t, CCScene* s) -> CCTransitionScene* { return CCTransitionSlideInR::create(t, s); },
          ccp(w, 0), true },
        { "top", [](float t, CCScene* s) -> CCTransitionScene* { return CCTransitionSlideInT::create(t, s); },
          ccp(0, h), false },
        { "bottom", [](float t, CCScene* s) -> CCTransitionScene* { return CCTransitionSlideInB::create(t, s); },
          ccp(0, -h), true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CallScene* from = CallScene::make("from");
        zr_test::presentScene(from);
        CallScene* in = CallScene::make("in");
        director->replaceScene(c.make(0.2f, in));
        zr_test::runFrame(0.0f);
        EXPECT_TRUE(at(in->getPosition(), c.start));
        EXPECT_TRUE(at(from->getPosition(), ccp(0, 0)));

        // The scenes stay the full distance apart while they move; the eased move is
        // past its linear share at the middle.
        zr_test::runFrame(0.05f);
        zr_test::runFrame(0.1f);
        const CCPoint gap = ccpSub(in->getPosition(), from->getPosition());
        EXPECT_NEAR(c.start.x, gap.x, 0.01f);
        EXPECT_NEAR(c.start.y, gap.y, 0.01f);
        const float moved = std::fabs(c.start.x != 0 ? from->getPosition().x / c.start.x
                                                     : from->getPosition().y / c.start.y);
        EXPECT_GT(moved, 0.55f);
        EXPECT_LT(moved, 0.95f);

        from->recordVisits = in->recordVisits = true;
        g_calls.clear();
        zr_test::runFrame(0.0f);
        from->recordVisits = in->recordVisits = false;
        const std::vector<std::string> onTopLast =
            c.inOnTop ? std::vector<std::string>{"visit from", "visit in"}
                      : std::vector<std::string>{"visit in", "visit from"};
        EXPECT_EQ(onTopLast, g_calls);

        framesUntilRunning(in, 40);
        EXPECT_EQ(in, director->getRunningScene());
        EXPECT_TRUE(at(in->getPosition(), ccp(0, 0)));
    }
}

}  // namespace

}  // namespace test_transitions
