// Rebuilding the chat window's list of 50 lines: the window is built from its
// shipped layout on the portrait phone stage over a world and a guild channel
// of 50 messages each. Arg 0: each iteration pushes a new world message (the
// oldest goes) and rebuilds the list, as every pushed message does. Arg 1:
// each iteration switches the tab, so that all 50 lines are made anew.
// Reported: the time of one rebuild (a push should fit in one 16.7 ms frame).
// Needs -DZR_BUILD_TESTS=ON as well (the shipped resources and the stage).

#include <string>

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

void BM_ChatListRebuild(benchmark::State& state)
{
    zr_test::ScopedStage stage(zr_test::portraitStage());
    zrtest::UseShippedResources();
    ZR_Message::setSink(&g_quiet);
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* scene = CCScene::create();
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    ZR_RoleData::getInstance()->setLevel(30);
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    chat->setAskWorldRecentList(true);
    chat->setAskGuildRecentList(true);
    unsigned int made = 0;
    auto message = [&made](unsigned char channel) {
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
    };
    for (unsigned int i = 0; i < ZR_ChatDataManager::kMaxMessages; ++i)
    {
        message(kChatChannelWorld);
        message(kChatChannelGuild);
    }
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
    director->mainLoop(0.0f);
    ZR_ChatDataManager::destroyInstance();
    cocos2d::extension::SocketClient::destroyInstance();
    ZR_Message::setSink(nullptr);
}

}  // namespace

BENCHMARK(BM_ChatListRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
