// The events hall opened on the buy-silver page (sub-layer 38) on the game's
// portrait frame (640x960 pixels, design 320x480, content scale 2) with every
// fixed page present and 30 activities with four units each, then moved through
// every tab in order, each move driven at a fixed 1/60 s until it settles.
// Reported: the wall and main-thread CPU time of opening (create and its first
// frame) and of the frames while moving (median, 95th percentile, worst).
// Needs -DZR_BUILD_TESTS=ON as well (the shipped resources).

#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"

#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LevelMatchManager.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Events/ZR_PowerMatchManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/AppDelegate.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

// The benchmark plays the server's part itself: small writers build big-endian payloads, and a
// helper pushes them straight into the managers' message handlers, without starting the loopback
// server. Setup goes from screen and scene to the server clock, then to the flags and end times
// measured from that clock, then to the activities, so that the hall finds its data in place when
// it is created. The timed part reads a wall clock and a thread CPU clock around director frames,
// gathers the differences in two vectors and sorts them to pick the reported figures.
USING_NS_CC;
USING_NS_CC_EXT;
using zrtest::Bytes;

namespace {

// Activity ids are 100 + index, so 30 activities take 100 to 129. Both counts are also written
// into the payloads ahead of their entries, so the loops and the announced numbers must stay
// equal.
const int kActivities = 30;
const int kUnits = 4;
// A fixed clock: it is sent as the server time, and the start and end times below are offsets from
// it, so the time windows stay open on whatever day the benchmark runs.
const unsigned int kNow = 1700000000u;

// Counts only the calling thread, so work done on other threads and time spent waiting do not show
// up here, though both can lengthen the wall time.
double threadCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only the difference of two readings means anything.
double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// High byte first; bits above the low 16 are dropped. put32 builds on this by sending the upper
// half first: 1000 (0x3E8) goes out as 00 00 03 E8.
void put16(Bytes& b, unsigned int v) { b.push_back((unsigned char)(v >> 8)), b.push_back((unsigned char)v); }
void put32(Bytes& b, unsigned int v) { put16(b, v >> 16), put16(b, v & 0xFFFF); }
void putText(Bytes& b, const std::string& s)
{
    // The prefix counts bytes, not characters: a Chinese character takes three in UTF-8. It has 16
    // bits, so a text must stay below 65536 bytes.
    put16(b, (unsigned int)s.size());
    b.insert(b.end(), s.begin(), s.end());
}

// Hands `payload` as message `id` to `owner`, as the dispatcher does.
template <class Owner>
void deliver(Owner* owner, unsigned short id, const Bytes& payload)
{
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    // Gives up this function's own reference; the request is not used directly again here.
    request->release();
    Bytes frame = zrtest::LoopbackGameServer::Frame(id, payload);
    // The response gets the frame from its third byte on. The frame is a local that lives until
    // this function returns, so its bytes outlast the handler call below.
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

// One list message names the 30 ids, then one message per activity repeats its id with the
// details. The fields carry no tags, so their order and widths are the format: one field too many
// or too few would shift everything after it.
void fillActivities()
{
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    Bytes list;
    put16(list, kActivities);
    for (int i = 0; i < kActivities; ++i)
    {
        put16(list, 100 + i);
        putText(list, "event_icon_recharge.png");
        putText(list, "活动" + std::to_string(i));
    }
    deliver(events, 11902, list);
    for (int i = 0; i < kActivities; ++i)
    {
        Bytes info;
        put16(info, 100 + i);
        // Alternates between two values: even indexes send 2, odd ones 1.
        info.push_back((unsigned char)(i % 2 ? 1 : 2));
        putText(info, "活动说明，活动期间可领取奖励。");
        put16(info, kUnits);
        for (int u = 0; u < kUnits; ++u)
        {
            put16(info, u + 1);
            putText(info, "第" + std::to_string(u + 1) + "档");
            put16(info, 5), put16(info, 1), put16(info, 4);
            put32(info, 1000), put32(info, 10), put32(info, 20), put32(info, 5), put32(info, 7);
            put16(info, 0), put16(info, 0);
            put16(info, 1);
            info.push_back(1), put32(info, 100);
        }
        // The activity started 10 seconds before the clock and ends three days (259200 seconds)
        // after it.
        put32(info, kNow - 10), put32(info, kNow + 86400 * 3), put32(info, 200), info.push_back(0), info.push_back(0);
        deliver(events, 11911, info);
    }
}

void BM_EventsHall(benchmark::State& state)
{
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(640, 960);
    director->setOpenGLView(view);
    AppDelegate::setupScreen();
    zrtest::UseShippedResources();
    SocketConnection::setStartDelay(0);
    const float dt = 1.0f / 60.0f;
    CCScene* scene = CCScene::create();
    // The function runs once per repetition, so from the second one on a scene is already running
    // and has to be replaced; runWithScene is only for the first start.
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    // A scene change takes effect in the next main loop, so this frame makes the new scene current
    // without advancing time.
    director->mainLoop(0.0f);

    Bytes clock;
    put32(clock, kNow);
    // The heartbeat takes the server clock from this message, so it comes before the hall is built
    // and compares end times with it.
    deliver(SocketClient::getInstance()->getSocketHeartBit(), 10014, clock);
    ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(60);
    role->setRoleEmperorLimit(20);
    ZR_MoneyEevntManager::getInstance()->getSignEmperor()->setIsHasEmperor(1);
    ZR_LimitTimeGodData::getInstance()->setIsActive(true);
    ZR_OldUserReturnData::getInstance()->setIsIback(1);
    ZR_OldUserReturnData::getInstance()->setEndTime((int)kNow + 3600);
    ZR_KingTreasuresEventManager::getInstance()->setIsOpen(true);
    ZR_FireCrackerManager::getInstance()->setIsOpen(true);
    ZR_FireCrackerManager::getInstance()->setActivityIcon("event_icon_gift.png");
    ZR_LevelMatchManager::getInstance()->setEndTime(kNow + 3600);
    ZR_PowerMatchManager::getInstance()->setEndTime(kNow + 3600);
    // Braces make a list holding one byte of value 1, the payload's first field.
    Bytes rebate{1};
    putText(rebate, "红包返利");
    putText(rebate, "返利");
    putText(rebate, "event_icon_recharge.png");
    put32(rebate, kNow - 60);
    put32(rebate, kNow + 3600);
    put16(rebate, 0);
    deliver(ZR_GiftMoneyManager::getInstance(), 11952, rebate);
    fillActivities();

    // The counters are assigned, not summed, so with more than one iteration only the last would
    // be reported.
    for (auto _ : state)
    {
        std::vector<double> frames, cpu;
        const double start = wallMs();
        const double startCpu = threadCpuMs();
        ZR_LayerAllEvent* hall = ZR_LayerAllEvent::create(kSubLayerEventCoin);
        if (!hall)
        {
            state.SkipWithError("the hall's layout is missing (build zr_resources)");
            break;
        }
        // The scene takes its reference before the next frame empties the autorelease pool, which
        // would otherwise free the new hall.
        scene->addChild(hall);
        director->mainLoop(dt);
        const double opening = wallMs() - start;
        const double openingCpu = threadCpuMs() - startCpu;
        // Half a second of unrecorded frames keeps what is left of the opening out of the frame
        // figures.
        for (int i = 0; i < 30; ++i) director->mainLoop(dt);
        for (int tab = 0; tab < hall->getTabCount(); ++tab)
        {
            hall->changeSubLayer(tab);
            for (int frame = 0; frame < 20; ++frame)
            {
                const double t = wallMs();
                const double c = threadCpuMs();
                director->mainLoop(dt);
                // Only the main loop lies between the readings. The changeSubLayer call itself
                // falls outside, so its direct cost is in no frame figure.
                frames.push_back(wallMs() - t);
                cpu.push_back(threadCpuMs() - c);
                // Gives a tab at least 15 frames (indexes 0 to 14) and at most 20. One that stops
                // moving at frame 3 is still recorded up to 15, which mixes some resting frames
                // into the figures.
                if (!hall->isMoving() && frame > 13) break;
            }
        }
        // Sorting turns positions into percentiles: with 300 frames the median is index 150 and
        // the 95th percentile index 285. Wall and CPU times are sorted apart, so the two medians
        // may come from different frames.
        std::sort(frames.begin(), frames.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["tabs"] = hall->getTabCount();
        state.counters["open_ms"] = opening;
        state.counters["frame_ms_median"] = frames[frames.size() / 2];
        state.counters["frame_ms_p95"] = frames[frames.size() * 95 / 100];
        state.counters["frame_ms_worst"] = frames.back();
        state.counters["open_cpu_ms"] = openingCpu;
        state.counters["cpu_ms_median"] = cpu[cpu.size() / 2];
        state.counters["cpu_ms_p95"] = cpu[cpu.size() * 95 / 100];
        state.counters["cpu_ms_worst"] = cpu.back();
        // Takes the hall off the scene, and the frame after it drains the pool, so the next run
        // does not draw or hold this one.
        hall->removeFromParentAndCleanup(true);
        director->mainLoop(dt);
    }
}

}  // namespace

// One iteration is fixed because a single pass already gathers many frames; otherwise the library
// would choose the count itself. The setup is repeated for each of the three repetitions.
BENCHMARK(BM_EventsHall)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
