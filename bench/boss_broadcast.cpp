// The HuLao world-boss screen drawn off-screen on the game's portrait frame
// (640x960 pixels, design 320x480, content scale 2), its event open, fed a
// damage broadcast of 50 hits every frame for 600 frames at a fixed 1/60 s
// through the director's main loop: each hit becomes a floating damage number
// that plays its timeline and removes itself.
// Reported: the wall time of a frame (median and worst, the broadcast's
// handling included), the frames over 16.7 ms, the broadcast's handling alone
// (median) and the floating numbers alive at the end.
// ZR_BENCH_CHECKSUM=1 adds a checksum of every drawn frame (taken outside the timed
// part) to compare the pixels of two builds; ZR_BENCH_FRAMES=1 lists each frame's times
// on the error stream, with the times the process's threads were taken off their cores
// during the frame (a slow frame with many was held up by other programs) and the page
// faults they took.
// ZR_CG_FRAMES=N draws N frames instead of 600, for counting the main thread's
// instructions under callgrind in a minute or two (the rasterising kept on the main
// thread, so that the count does not depend on how the threads shared the work):
//   ZR_CG_FRAMES=120 ZR_RENDER_THREADS=1 valgrind --tool=callgrind --separate-threads=yes
//     --toggle-collect='*BM_BossBroadcast*' build/bench/bench/bench_boss_broadcast
// (one command; the main thread's count is the summary of callgrind.out.PID-01).
// Needs -DZR_BUILD_TESTS=ON as well (the shipped resources and the stages).

#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "renderer/CCRenderer.h"

#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_NodeHuLao.h"
#include "Game/Raid/ZR_NodeHulaoDamage.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

int frameCount()
{
    const char* env = getenv("ZR_CG_FRAMES");
    const int n = env ? atoi(env) : 0;
    return n > 0 ? n : 600;
}

const int kFrames = frameCount();
const int kHits = 50;

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Times the process's threads have been descheduled while they could run, and the page
// faults they took (the memory the process was handed anew).
struct Interruptions
{
    long preempted, faults;
};

Interruptions interruptions()
{
    struct rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return Interruptions{ 0, 0 };
    return Interruptions{ usage.ru_nivcsw, usage.ru_minflt + usage.ru_majflt };
}

// FNV-1a over the screen's pixels, folded into `sum`.
void addScreen(unsigned long long& sum)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
    const unsigned char* p = CCRenderer::sharedRenderer()->readScreenPixels();
    const size_t n = (size_t)size.width * (size_t)size.height * 4;
    for (size_t i = 0; i < n; ++i)
        sum = (sum ^ p[i]) * 1099511628211ull;
}

// 11221 as the socket client hands it to an owner.
SocketResponse* broadcast()
{
    zrtest::Bytes payload;
    payload.push_back(0);
    payload.push_back(kHits);
    for (int i = 0; i < kHits; ++i)
    {
        const std::string name = "玩家" + std::to_string(i);
        payload.push_back(0);
        payload.push_back((unsigned char)name.size());
        payload.insert(payload.end(), name.begin(), name.end());
        const unsigned int damage = 1000 + 37 * i;
        for (int shift = 24; shift >= 0; shift -= 8)
            payload.push_back((unsigned char)(damage >> shift));
    }
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(11221, payload);
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    return response;
}

void BM_BossBroadcast(benchmark::State& state)
{
    zrtest::UseShippedResources();
    zr_test::ScopedStage stage(zr_test::portraitStage());
    ZR_EventData* event = ZR_EventManager::getInstence()->getBossEvent(kRaidEventHulao);
    event->setIsOpen(true);
    event->setMaxHp(100000000);
    event->setCurHp(60000000);
    event->setCurHarm(12345);
    SocketResponse* response = broadcast();
    std::vector<double> frames;
    std::vector<double> handling;
    std::vector<Interruptions> interrupted;
    unsigned int alive = 0;
    const bool checksum = getenv("ZR_BENCH_CHECKSUM") != nullptr;
    unsigned long long screens = 1469598103934665603ull;
    for (auto _ : state)
    {
        CCScene* scene = CCScene::create();
        ZR_NodeHuLao* boss = ZR_NodeHuLao::create();
        if (!boss)
        {
            state.SkipWithError("the boss screen cannot be built");
            return;
        }
        scene->addChild(boss);
        zr_test::presentScene(scene);
        zr_test::runFrames(10, 1.0f / 60);
        for (int i = 0; i < kFrames; ++i)
        {
            const Interruptions before = interruptions();
            const double start = wallMs();
            boss->onServerMsgRecv(nullptr, response);
            handling.push_back(wallMs() - start);
            zr_test::runFrame(1.0f / 60);
            frames.push_back(wallMs() - start);
            const Interruptions after = interruptions();
            interrupted.push_back(Interruptions{ after.preempted - before.preempted, after.faults - before.faults });
            if (checksum)
                addScreen(screens);
        }
        alive = boss->getDamageZone() ? boss->getDamageZone()->getChildrenCount() : 0;
        zr_test::presentScene(CCScene::create());
    }
    response->release();
    if (getenv("ZR_BENCH_FRAMES"))
        for (size_t i = 0; i < frames.size(); ++i)
            fprintf(stderr, "frame %zu: %.3f ms, broadcast %.3f ms, preempted %ld, page faults %ld\n", i, frames[i],
                    handling[i], interrupted[i].preempted, interrupted[i].faults);
    if (checksum)
        fprintf(stderr, "screens checksum: %016llx\n", screens);
    state.counters["frames_over_16_7ms"] = (double)std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.7; });
    std::sort(frames.begin(), frames.end());
    state.counters["frame_ms_median"] = frames[frames.size() / 2];
    state.counters["frame_ms_worst"] = frames.back();
    state.counters["numbers_alive"] = alive;
    std::sort(handling.begin(), handling.end());
    state.counters["broadcast_ms_median"] = handling[handling.size() / 2];
    ZR_EventManager::destroyInstance();
    SocketClient::destroyInstance();
}

}  // namespace

BENCHMARK(BM_BossBroadcast)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
