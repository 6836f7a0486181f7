// A 200-action fight decoded and replayed headless as fast as the scene goes:
// the record (six fighters a side, attacks, skills, hits, a death and a revive)
// is built as wire bytes once; each iteration decodes it, pushes its battle
// scene on the portrait frame with the shipped layouts and drives frames with
// the scheduler's time scale lifted until the fight is over.
// Reported: actions applied per second of wall time and per second of the
// main thread's CPU time (decode and replay together, frames drawn).
// Needs -DZR_BUILD_TESTS=ON as well (the shipped resources).

#include "FightRecord.h"
#include "NodesStage.h"
#include "SerBuffer.h"
#include "ShippedResources.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

USING_NS_CC;

namespace {

using zrbench::kActions;
using zrbench::fightBytes;

double threadCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

void BM_BattleReplay(benchmark::State& state)
{
    zrtest::UseShippedResources();
    zr_test::ScopedStage stage(zr_test::portraitStage());
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* base = CCScene::create();
    zr_test::presentScene(base);
    const std::vector<unsigned char> bytes = fightBytes();
    long applied = 0;
    double cpu = 0;
    for (auto _ : state)
    {
        const double cpuStart = threadCpuSeconds();
        SerBuffer buffer;
        for (unsigned char b : bytes)
            buffer.WriteUINT8(b);
        ZR_NetStructFight net;
        sc_fight* fight = net.sc_fight_request(&buffer);
        if (!fight)
        {
            state.SkipWithError("the fight record does not decode");
            return;
        }
        fight->fightKind = 7;
        CCScene* scene = ZR_SceneGame::scene(fight, "攻方", "守方", 0, 0, 7);
        scene->retain();
        director->pushScene(scene);
        zr_test::runFrame(0);
        ZR_SceneGame* game = dynamic_cast<ZR_SceneGame*>(scene->getChildren()->objectAtIndex(0));
        int frames = 0;
        while (!game->isOver() && frames < 100000)
        {
            director->getScheduler()->setTimeScale(1000.0f);
            zr_test::runFrame(1.0f / 60);
            ++frames;
        }
        applied += (long)game->getAppliedActions().size();
        cpu += threadCpuSeconds() - cpuStart;
        director->popScene();
        zr_test::runFrame(0);
        scene->release();
    }
    director->getScheduler()->setTimeScale(1.0f);
    state.counters["actions_per_second"] = benchmark::Counter((double)applied, benchmark::Counter::kIsRate);
    state.counters["actions_per_cpu_second"] = cpu > 0 ? (double)applied / cpu : 0;
    state.counters["actions_per_fight"] = (double)applied / (double)state.iterations();
}

}  // namespace

BENCHMARK(BM_BattleReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
