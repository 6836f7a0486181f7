// One headless frame of a large scene: scheduler update (timers and the action manager), visit,
// autorelease pool drain. 10,000 nodes, 2,000 running actions, 1,000 timers.
// ZR_BENCH_FRAMES=N runs exactly N frames per run (for counting instructions under
// callgrind: bench/engine_frame.sh); repetitions report the best run as "best".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "actions/CCAction.h"
#include "actions/CCActionEase.h"
#include "actions/CCActionInterval.h"
#include "actions/CCActionManager.h"
#include "cocoa/CCAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/CCPointExtension.h"

USING_NS_CC;

namespace {

const int kGroups = 100;
const int kNodesPerGroup = 99;   // with the group nodes: 10,000 nodes under the scene
const int kActions = 2000;
const int kTimers = 1000;

// The target of the timers; group nodes and leaves are both of this class, so either can be given
// one.
class TickNode : public CCNode
{
public:
    int ticks = 0;
    // The new node belongs to the autorelease pool, so it must be added to a parent before the
    // pool is drained.
    static TickNode* create()
    {
        TickNode* p = new TickNode();
        p->init();
        p->autorelease();
        return p;
    }
    void tick(float) { ++ticks; }
};

// Deals out four kinds of action in turn, 500 of each for 2000. All repeat forever, so none
// finishes and the load stays the same from frame to frame.
CCAction* makeAction(int i)
{
    switch (i % 4)
    {
    case 0:
    {
        // The move and its reverse cancel out, so the node does not drift away over a long run.
        CCActionInterval* move = CCMoveBy::create(1.0f, ccp(40, 0));
        return CCRepeatForever::create(CCSequence::create(move, move->reverse(), NULL));
    }
    case 1:
        return CCRepeatForever::create(CCRotateBy::create(2.0f, 360));
    case 2:
        return CCRepeatForever::create(CCSequence::create(
            CCEaseInOut::create(CCScaleTo::create(0.5f, 1.5f), 2.0f),
            CCScaleTo::create(0.5f, 1.0f),
            NULL));
    default:
        return CCRepeatForever::create(CCSpawn::create(
            CCJumpBy::create(1.0f, ccp(0, 0), 10, 2),
            CCSkewBy::create(1.0f, 5, 0),
            NULL));
    }
}

// Builds the scene for each run and takes it down again. The scene is never handed to the
// director: SetUp enters it by hand, and the benchmarks then drive the scheduler, the action
// manager or the visit themselves.
class EngineFrame : public benchmark::Fixture
{
public:
    CCScene* scene = nullptr;
    int nodeCount = 0, actionCount = 0, timerCount = 0;

    void SetUp(const benchmark::State&) override
    {
        CCDirector* director = CCDirector::sharedDirector();
        scene = CCScene::create();
        // Keeps the scene alive through the pool drains; TearDown has the matching release.
        scene->retain();
        int actions = 0, timers = 0;
        // node i of 10,000 (every 100th a group node): actions on every 5th, timers on every 10th
        auto equip = [&](TickNode* node, int i) {
            // Every fifth of 10,000 gives exactly 2000, so the limit is just reached. Group nodes
            // have indexes 0, 100, 200 and so on, and therefore all get an action.
            if (i % 5 == 0 && actions < kActions)
            {
                node->runAction(makeAction(actions++));
            }
            // Indexes ending in 3 give 1000 timers, and never fall on a node with an action.
            if (i % 10 == 3 && timers < kTimers)
            {
                // Half the timers fire every frame (interval 0), half about every sixth frame at
                // 1/60 s.
                node->schedule(schedule_selector(TickNode::tick), (timers++ % 2) ? 0.0f : 0.1f);
            }
        };
        for (int g = 0; g < kGroups; ++g)
        {
            TickNode* group = TickNode::create();
            group->setPosition(ccp(g * 9.0f, g * 6.0f));
            // The z orders of groups and leaves are mixed, so the children are out of drawing
            // order as added and need a sort.
            scene->addChild(group, g % 3);
            equip(group, g * (kNodesPerGroup + 1));
            for (int n = 0; n < kNodesPerGroup; ++n)
            {
                TickNode* node = TickNode::create();
                node->setPosition(ccp(n * 3.0f, n * 2.0f));
                node->setContentSize(CCSizeMake(10, 10));
                node->setAnchorPoint(ccp(0.5f, 0.5f));
                group->addChild(node, n % 5);
                equip(node, g * (kNodesPerGroup + 1) + n + 1);
            }
        }
        // The scene itself is not counted.
        nodeCount = kGroups * (kNodesPerGroup + 1);
        actionCount = actions;
        timerCount = timers;
        // Actions and timers given to a node that is not running start paused; entering the scene
        // resumes them throughout the tree. Without this the frames would measure an idle scene.
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
        // Drops the pool's references from the building, so that the first measured drain does not
        // pay for them.
        CCPoolManager::sharedPoolManager()->pop();
        // warm up: first ticks and the first sort
        for (int i = 0; i < 3; ++i)
        {
            director->getScheduler()->update(1.0f / 60);
            scene->visit();
            CCPoolManager::sharedPoolManager()->pop();
        }
    }

    void TearDown(const benchmark::State&) override
    {
        scene->onExitTransitionDidStart();
        scene->onExit();
        // Stops the actions and timers of the whole tree. The scheduler and the action manager
        // retain their targets, so without it the nodes would outlive the scene and burden the
        // next run.
        scene->cleanup();
        scene->release();
        CCPoolManager::sharedPoolManager()->pop();
    }
};

// A fixed number of frames when ZR_BENCH_FRAMES is set; the best of the repetitions.
void frames(benchmark::internal::Benchmark* b)
{
    const char* n = std::getenv("ZR_BENCH_FRAMES");
    // Unset, zero or non-numeric values leave the number of iterations to the library.
    if (n && std::atoi(n) > 0) b->Iterations(std::atoi(n));
    // The minimum, as the run least disturbed by other work.
    b->ComputeStatistics("best", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

} // namespace

BENCHMARK_DEFINE_F(EngineFrame, OneFrame)(benchmark::State& state)
{
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    for (auto _ : state)
    {
        // Also advances the actions, since the action manager is itself updated by the scheduler.
        scheduler->update(1.0f / 60);
        scene->visit();
        // Part of the frame's cost: frees what the update and the visit autoreleased.
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.counters["nodes"] = nodeCount;
    state.counters["actions"] = actionCount;
    state.counters["timers"] = timerCount;
}
BENCHMARK_REGISTER_F(EngineFrame, OneFrame)->Apply(frames)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(EngineFrame, ActionsOnly)(benchmark::State& state)
{
    CCActionManager* manager = CCDirector::sharedDirector()->getActionManager();
    for (auto _ : state)
    {
        // Called directly, past the scheduler, so that the timers' ticks are left out.
        manager->update(1.0f / 60);
    }
}
BENCHMARK_REGISTER_F(EngineFrame, ActionsOnly)->Apply(frames)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(EngineFrame, VisitOnly)(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Nothing moves between these visits, so they show the cost of walking a tree already
        // sorted, without the changes the actions make in OneFrame.
        scene->visit();
    }
}
BENCHMARK_REGISTER_F(EngineFrame, VisitOnly)->Apply(frames)->Unit(benchmark::kMicrosecond);
