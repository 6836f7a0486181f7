// From the login reply to the hub: a loading layer on a connected socket, the
// loopback peer answering every bootstrap request at once, frames driven by
// hand at 60 fps on the desktop's 640x960 view (design 320x480, content scale
// 2), then the notice board's enter button. Between frames the main thread
// waits (not counted) up to 5 ms for the peer's next reply, as a real frame
// would leave it time to arrive.
// Reported: frames until the notice board and until the hub, and the main
// thread's CPU time per frame (mean, 95th percentile, maximum) over them.
// Needs -DZR_BUILD_TESTS=ON as well (the loopback peer and the shipped resources).

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"

#include "Game/Startup/AppDelegate.h"
#include "Game/Startup/ZR_LoginNotice.h"
#include "Game/Startup/ZR_SceneLoading.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

USING_NS_CC;
USING_NS_CC_EXT;
using zrtest::Bytes;
using zrtest::LoopbackGameServer;

namespace {

// The bootstrap's requests and the chained arena list.
const unsigned short kRequests[] = {
    10101, 11801, 13301, 10401, 14501, 10601, 10604, 10411, 10201, 10512, 10710, 10701, 12007, 12101,
    10901, 11101, 11001, 10302, 11420, 11901, 11943, 11360, 11250, 12450, 11601, 10153, 10124, 10518,
    10450, 10459, 10469, 10472, 12606, 12801, 11945, 10128, 12701, 12920, 13004, 13101, 11951, 11959,
    11964, 13601, 13217, 13230, 13227, 13250, 13248, 13232, 13252, 13257, 13804, 13701, 13703, 13720,
    13901, 14001, 14101, 14201, 14401, 14601, 14613, 10801,
};

Bytes replyTo(unsigned short request)
{
    Bytes b;
    switch (request) {
    case 10401:
        b = LoopbackGameServer::Frame(10402);
        for (unsigned char c : LoopbackGameServer::Frame(14027)) b.push_back(c);
        return b;
    case 10601:
        b = LoopbackGameServer::Frame(10602);
        for (unsigned char c : LoopbackGameServer::Frame(14028)) b.push_back(c);
        return b;
    case 12101: return LoopbackGameServer::Frame(12102);
    case 10302: return LoopbackGameServer::Frame(10303, zrtest::HexBytes("00 00 00 00"));
    default: return LoopbackGameServer::Frame(request + 1);
    }
}

double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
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

void BM_BootstrapToHub(benchmark::State& state)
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
        for (unsigned short id : kRequests) server.answer(id, replyTo(id));
        server.answer(10013, zrtest::HexBytes("00 09 00 27 1E 00 00 10 00"));
        SocketClient* client = SocketClient::getInstance();
        if (!zrtest::ConnectClient(server)) {
            state.SkipWithError("no connection");
            break;
        }
        client->canAutoConnect(1);
        scene->addChild(ZR_SceneLoading::create());

        std::vector<double> cpu;
        int toBoard = 0, toHub = 0;
        for (int frame = 1; frame <= 3000 && !toHub; ++frame) {
            double before = threadCpuMs();
            director->mainLoop(dt);
            cpu.push_back(threadCpuMs() - before);
            CCScene* running = director->getRunningScene();
            if (!toBoard) {
                if (ZR_LoginNotice* board = childOfRunningScene<ZR_LoginNotice>()) {
                    toBoard = frame;
                    board->onClickEnterGame(nullptr, 0);
                }
            } else if (running && running->getChildByTag(101)) {
                toHub = frame;
            }
            if (!toBoard)
                zrtest::WaitUntil([&] { return client->pendingResponseCount() > 0; }, 5);
        }

        ZR_SceneLoading* cleaner = new ZR_SceneLoading();
        cleaner->clearData();
        cleaner->release();
        SocketClient::destroyInstance();
        if (!toHub) {
            state.SkipWithError("the hub was not reached");
            break;
        }
        std::vector<double> sorted = cpu;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double v : cpu) sum += v;
        state.counters["frames_to_board"] = toBoard;
        state.counters["frames_to_hub"] = toHub;
        state.counters["cpu_ms_mean"] = sum / cpu.size();
        state.counters["cpu_ms_p95"] = sorted[sorted.size() * 95 / 100];
        state.counters["cpu_ms_max"] = sorted.back();
    }
}

}  // namespace

BENCHMARK(BM_BootstrapToHub)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
