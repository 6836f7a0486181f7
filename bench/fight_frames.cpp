// The frame cost of a fight as the player sees it: a fight record decoded,
// its battle scene pushed on the game's portrait frame (640x960 pixels, design
// 320x480, content scale 2) with the shipped layouts, and every frame drawn at
// a fixed 1/60 s through the director's main loop until the result window
// shows. Arg 0: the made-up 200-action fight of six fighters a side
// (FightRecord.h); arg 1: tests/fixtures/battle/small_fight.hex; arg 2: the
// record in the hex text file ZR_BENCH_FIGHT names (skipped when unset).
// Reported: the wall time of a frame (median, 95th percentile, worst), the
// main thread's CPU time per frame (median), the frames and the actions.
// ZR_BENCH_PICTURE=FILE saves frame 300 as a PNG.
// Run: bench_fight_frames, pinned e.g. `taskset -c 12,13 bench_fight_frames`
// (ZR_RENDER_THREADS=N sets the renderer's threads). Needs -DZR_BUILD_TESTS=ON
// as well (the shipped resources and the stages).

#include "FightRecord.h"
#include "HexBytes.h"
#include "NodesStage.h"
#include "SerBuffer.h"
#include "ShippedResources.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCRenderWindow.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

USING_NS_CC;

namespace {

const int kMostFrames = 60 * 60 * 10;

double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The bytes of a hex text file with "#" comments; empty when it can't be read.
std::vector<unsigned char> hexFile(const std::string& path)
{
    std::ifstream in(path.c_str());
    std::string text, line;
    while (std::getline(in, line)) text += line.substr(0, line.find('#')) + " ";
    return zrtest::HexBytes(text);
}

std::vector<unsigned char> record(int which, std::string& name)
{
    if (which == 0) {
        name = "made-up 200 actions";
        return zrbench::fightBytes();
    }
    if (which == 1) {
        name = "small_fight.hex";
        return hexFile(std::string(ZR_SOURCE_DIR) + "/tests/fixtures/battle/small_fight.hex");
    }
    const char* file = std::getenv("ZR_BENCH_FIGHT");
    if (!file) return {};
    name = file;
    return hexFile(file);
}

void BM_FightFrames(benchmark::State& state)
{
    std::string name;
    const std::vector<unsigned char> bytes = record((int)state.range(0), name);
    if (bytes.empty()) {
        state.SkipWithError("no fight record (ZR_BENCH_FIGHT=FILE for arg 2)");
        return;
    }
    zrtest::UseShippedResources();
    zr_test::ScopedStage stage(zr_test::portraitStage());
    CCDirector* director = CCDirector::sharedDirector();
    zr_test::presentScene(CCScene::create());
    const float dt = 1.0f / 60.0f;

    for (auto _ : state) {
        SerBuffer buffer;
        for (unsigned char b : bytes) buffer.WriteUINT8(b);
        ZR_NetStructFight net;
        sc_fight* fight = net.sc_fight_request(&buffer);
        if (!fight) {
            state.SkipWithError("the fight record does not decode");
            return;
        }
        fight->fightKind = 7;
        CCScene* scene = ZR_SceneGame::scene(fight, "攻方", "守方", 0, 0, 7);
        scene->retain();
        director->pushScene(scene);
        std::vector<double> wall, cpu;
        ZR_SceneGame* game = nullptr;
        for (int frame = 0; frame < kMostFrames; ++frame) {
            const double w = wallMs(), c = threadCpuMs();
            director->mainLoop(dt);
            wall.push_back(wallMs() - w);
            cpu.push_back(threadCpuMs() - c);
            // ZR_BENCH_PICTURE=FILE saves frame 300, to see what was timed.
            if (frame == 300)
                if (const char* picture = std::getenv("ZR_BENCH_PICTURE")) ccRendererSaveScreenshot(picture);
            if (!game && scene->getChildren() && scene->getChildren()->count())
                game = dynamic_cast<ZR_SceneGame*>(scene->getChildren()->objectAtIndex(0));
            if (game && game->isOver() && game->getResultWindow()) break;
        }
        const double actions = game ? (double)game->getAppliedActions().size() : 0;
        const bool over = game && game->isOver();
        director->popScene();
        zr_test::runFrame(0);
        scene->release();
        if (!over) {
            state.SkipWithError("the fight did not reach its result window");
            return;
        }
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["frames"] = (double)wall.size();
        state.counters["actions"] = actions;
        state.counters["frame_ms_median"] = wall[wall.size() / 2];
        state.counters["frame_ms_p95"] = wall[wall.size() * 95 / 100];
        state.counters["frame_ms_worst"] = wall.back();
        state.counters["cpu_ms_median"] = cpu[cpu.size() / 2];
    }
    state.SetLabel(name);
}

}  // namespace

BENCHMARK(BM_FightFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
