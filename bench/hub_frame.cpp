// The main hub drawn off-screen on the game's portrait frame (640x960 pixels,
// design 320x480, content scale 2) with the demo role: the loopback peer
// answers the login bootstrap from the shipped demo scenario
// (tools/demo/scenario.json), the notice board's enter button opens the hub,
// 60 frames settle it, then 600 frames are driven at a fixed 1/60 s through
// the director's main loop.
// Reported: the wall time of a frame (median, 95th percentile, worst), the
// main thread's CPU time per frame (median), and the process's resident
// memory at the hub. ZR_BENCH_PICTURE=FILE saves the hub's last frame as a PNG.
// Needs -DZR_BUILD_TESTS=ON as well (the loopback peer and the shipped resources).

#include "DeviceClock.h"
#include "LoopbackGameServer.h"
#include "Scenario.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCRenderWindow.h"

#include "Game/Startup/AppDelegate.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneLoading.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <string>
#include <vector>

USING_NS_CC;
USING_NS_CC_EXT;
using zrtest::Bytes;
using zrtest::LoopbackGameServer;

namespace {

const int kSettleFrames = 60;
const int kTimedFrames = 600;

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

// Resident memory of this process in MiB (VmRSS), 0 when unknown.
double residentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

template <class T>
T* childOfRunningScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene || !scene->getChildren()) return nullptr;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i)
        if (T* t = dynamic_cast<T*>((CCNode*)scene->getChildren()->objectAtIndex(i))) return t;
    return nullptr;
}

// Every request of the demo scenario answered by its replies and pushes; a
// request with entries per payload takes the first.
bool answerFromScenario(LoopbackGameServer& server)
{
    zrdemo::Scenario scenario;
    std::string error;
    if (!scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) return false;
    // The same device time on every day: the hub's timed texts come out the same.
    DeviceClock::startAt(1798113600);
    const unsigned long long now = (unsigned long long)DeviceClock::now();
    std::set<unsigned short> answered;
    for (const zrdemo::Rule& rule : scenario.rules()) {
        if (!answered.insert(rule.request).second) continue;
        Bytes all;
        for (const zrdemo::Message& m : rule.replies) {
            Bytes f = LoopbackGameServer::Frame(m.id, zrdemo::PayloadAt(m, now));
            all.insert(all.end(), f.begin(), f.end());
        }
        for (const zrdemo::Message& m : rule.pushes) {
            Bytes f = LoopbackGameServer::Frame(m.id, zrdemo::PayloadAt(m, now));
            all.insert(all.end(), f.begin(), f.end());
        }
        server.answer(rule.request, all);
    }
    const Bytes clock = {(unsigned char)(now >> 24), (unsigned char)(now >> 16), (unsigned char)(now >> 8),
                         (unsigned char)now};
    server.answer(10013, LoopbackGameServer::Frame(10014, clock));
    return true;
}

void BM_HubFrame(benchmark::State& state)
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(640, 960);
    director->setOpenGLView(view);
    AppDelegate::setupScreen();
    zrtest::UseShippedResources();
    SocketConnection::setStartDelay(0);
    const float dt = 1.0f / 60.0f;

    for (auto _ : state) {
        CCScene* scene = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(0.0f);

        LoopbackGameServer server;
        if (!answerFromScenario(server)) {
            state.SkipWithError("the demo scenario can't be read");
            break;
        }
        SocketClient* client = SocketClient::getInstance();
        if (!zrtest::ConnectClient(server)) {
            state.SkipWithError("no connection");
            break;
        }
        client->canAutoConnect(1);
        scene->addChild(ZR_SceneLoading::create());

        bool entered = false, atHub = false;
        for (int frame = 1; frame <= 3000 && !atHub; ++frame) {
            director->mainLoop(dt);
            CCScene* running = director->getRunningScene();
            if (!entered) {
                if (ZR_LoginNotice* board = childOfRunningScene<ZR_LoginNotice>()) {
                    entered = true;
                    board->onClickEnterGame(nullptr, 0);
                }
                zrtest::WaitUntil([&] { return client->pendingResponseCount() > 0; }, 5);
            } else if (running && running->getChildByTag(101)) {
                atHub = true;
            }
        }
        if (!atHub) {
            state.SkipWithError("the hub was not reached");
            break;
        }
        for (int frame = 0; frame < kSettleFrames; ++frame) director->mainLoop(dt);

        std::vector<double> wall, cpu;
        for (int frame = 0; frame < kTimedFrames; ++frame) {
            const double w = wallMs(), c = threadCpuMs();
            director->mainLoop(dt);
            wall.push_back(wallMs() - w);
            cpu.push_back(threadCpuMs() - c);
        }
        const double rss = residentMiB();
        // ZR_BENCH_PICTURE=FILE saves the last frame, to see what was timed.
        if (const char* picture = std::getenv("ZR_BENCH_PICTURE")) ccRendererSaveScreenshot(picture);

        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        SocketClient::destroyInstance();

        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["frame_ms_median"] = wall[wall.size() / 2];
        state.counters["frame_ms_p95"] = wall[wall.size() * 95 / 100];
        state.counters["frame_ms_worst"] = wall.back();
        state.counters["cpu_ms_median"] = cpu[cpu.size() / 2];
        state.counters["rss_mib_at_hub"] = rss;
    }
}

}  // namespace

BENCHMARK(BM_HubFrame)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
