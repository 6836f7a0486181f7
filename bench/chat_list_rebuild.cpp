// Rebuilding the chat window's list of 50 lines: the window is built from its
// shipped layout on the portrait phone stage over a world and a guild channel
// of 50 messages each. Arg 0: each iteration pushes a new world message (the
// oldest goes) and rebuilds the list, as every pushed message does. Arg 1:
// each iteration switches the tab, so that all 50 lines are made anew.
// Reported: the time of one rebuild (a push should fit in one 16.7 ms frame).
// BM_ChatListFrames: the same window standing on the world channel, 600 frames
// drawn at a fixed 1/60 s through the director's main loop, arg 0 with nothing
// pushed, arg 1 with a world message pushed every 30 frames (2 a second, a
// busy channel); reported: the wall time of a frame (median, 95th
// percentile, worst).
// Needs -DZR_BUILD_TESTS=ON as well (the shipped resources and the stage).

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include <benchmark/benchmark.h>

USING_NS_CC;

namespace {

ZR_MessageSink g_quiet;

// The world and guild channels filled with 50 messages each; `message` pushes one more.
struct ChatStage
{
    zr_test::ScopedStage stage{zr_test::portraitStage()};
    unsigned int made = 0;
    CCDirector* director = nullptr;
    CCScene* scene = nullptr;

    void message(unsigned char channel)
    {
        const unsigned int i = made++;
        ZR_ChatData* d = ZR_ChatData::create();
        d->setChannel(channel);
        d->setRoleName(("\xE7\x8E\xA9\xE5\xAE\xB6" + std::to_string(i)).c_str());
        d->setMessage(i % 3 ? "\xE4\xBB\x8A\xE5\xA4\xA9\xE8\xA7\x81\xE7\xAB\x9E\xE6\x8A\x80\xE5\x9C\xBA"
                            : "\xE8\xB0\x81\xE6\x9D\xA5\xE5\xB8\xAE\xE5\xBF\x99\xE6\x89\x93\xE4\xB8\x80\xE4\xB8\x8B"
                              "\xE5\xAE\x9D\xE7\x89\xA9\xEF\xBC\x8C\xE6\x8C\x91\xE6\x88\x98\xE8\x81\x94\xE7\x9B\x9F"
                              "\xE9\xA6\x96\xE9\xA2\x86\xE5\x90\xA7");
        d->setTime(1766000000ull + i);
        d->setRoleID(40000 + i);
        d->setTitle((unsigned char)(i % 3));
        ZR_ChatDataManager::getInstance()->appendMessage(d);
    }

    ChatStage()
    {
        zrtest::UseShippedResources();
        ZR_Message::setSink(&g_quiet);
        director = CCDirector::sharedDirector();
        scene = CCScene::create();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        director->mainLoop(0.0f);
        ZR_RoleData::getInstance()->setLevel(30);
        ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
        chat->setAskWorldRecentList(true);
        chat->setAskGuildRecentList(true);
        for (unsigned int i = 0; i < ZR_ChatDataManager::kMaxMessages; ++i)
        {
            message(kChatChannelWorld);
            message(kChatChannelGuild);
        }
    }

    ~ChatStage()
    {
        director->mainLoop(0.0f);
        ZR_ChatDataManager::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }
};

void BM_ChatListRebuild(benchmark::State& state)
{
    ChatStage chat;
    CCDirector* director = chat.director;
    CCScene* scene = chat.scene;
    auto message = [&chat](unsigned char channel) { chat.message(channel); };
    ZR_LayerChatList* window = ZR_LayerChatList::create(kChatChannelWorld);
    if (!window)
    {
        state.SkipWithError("the chat window has no layout");
        return;
    }
    scene->addChild(window, 7, 111);
    director->mainLoop(0.0f);
    bool guild = false;
    for (auto _ : state)
    {
        if (state.range(0) == 0)
        {
            state.PauseTiming();
            message(kChatChannelWorld);
            state.ResumeTiming();
            window->resetScrollView();
        }
        else
        {
            guild = !guild;
            guild ? window->onGuildClicked(nullptr) : window->onWorldClicked(nullptr);
        }
        benchmark::DoNotOptimize(window->getShownArray()->count());
    }
    state.counters["lines"] = (double)window->getShownArray()->count();
    window->removeFromParentAndCleanup(true);
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_ChatListFrames(benchmark::State& state)
{
    ChatStage chat;
    for (auto _ : state)
    {
        ZR_LayerChatList* window = ZR_LayerChatList::create(kChatChannelWorld);
        if (!window)
        {
            state.SkipWithError("the chat window has no layout");
            return;
        }
        chat.scene->addChild(window, 7, 111);
        const float dt = 1.0f / 60.0f;
        for (int frame = 0; frame < 60; ++frame) chat.director->mainLoop(dt);
        std::vector<double> wall;
        for (int frame = 0; frame < 600; ++frame)
        {
            // A pushed message rebuilds the list, as the chat data's push does.
            if (state.range(0) == 1 && frame % 30 == 0)
            {
                chat.message(kChatChannelWorld);
                window->resetScrollView();
            }
            const double w = wallMs();
            chat.director->mainLoop(dt);
            wall.push_back(wallMs() - w);
        }
        window->removeFromParentAndCleanup(true);
        std::sort(wall.begin(), wall.end());
        state.counters["frame_ms_median"] = wall[wall.size() / 2];
        state.counters["frame_ms_p95"] = wall[wall.size() * 95 / 100];
        state.counters["frame_ms_worst"] = wall.back();
    }
}

}  // namespace

BENCHMARK(BM_ChatListRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatListFrames)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();
