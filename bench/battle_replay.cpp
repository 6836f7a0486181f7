// A 200-action fight decoded and replayed headless as fast as the scene goes:
// the record (six fighters a side, attacks, skills, hits, a death and a revive)
// is built as wire bytes once; each iteration decodes it, pushes its battle
// scene on the portrait frame with the shipped layouts and drives frames with
// the scheduler's time scale lifted until the fight is over.
// Reported: actions applied per second (decode and replay together).
// Needs -DZR_BUILD_TESTS=ON as well (the shipped resources).

#include "NodesStage.h"
#include "SerBuffer.h"
#include "ShippedResources.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"

#include <benchmark/benchmark.h>

#include <vector>

USING_NS_CC;

namespace {

const int kActions = 200;

void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back((unsigned char)(v >> 8));
    out.push_back((unsigned char)v);
}

void put32(std::vector<unsigned char>& out, unsigned v)
{
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// The wire bytes of the fight: fighters, then the actions last to first, then the result.
std::vector<unsigned char> fightBytes()
{
    std::vector<unsigned char> out;
    put16(out, 12);
    for (int i = 0; i < 12; ++i)
    {
        const int pos = i < 6 ? i + 1 : -(i - 5);
        put32(out, 0);
        put32(out, 100 + i);
        put16(out, 10001 + i % 5);
        out.push_back((unsigned char)(signed char)pos);
        put32(out, 50000);
        put32(out, 50000);
        put32(out, 40);
        out.push_back((unsigned char)(i % 13));
    }
    struct A
    {
        signed char actor;
        unsigned char id;
        std::vector<signed char> targets;
        signed char sp;
        int hp;
        unsigned char state;
    };
    std::vector<A> play;
    for (int i = 0; (int)play.size() < kActions; ++i)
    {
        const signed char actor = (signed char)(i % 2 ? -(1 + i % 6) : 1 + i % 6);
        const signed char target = (signed char)-actor;
        if (i % 5 == 4)
            play.push_back({actor, 3, {target, (signed char)(target > 0 ? 1 : -1)}, -100, 0, 0});
        else
            play.push_back({actor, 2, {target}, 25, 0, 0});
        play.push_back({target, 10, {}, 10, -700, (unsigned char)(i % 7 == 0 ? 0x40 : 0)});
        if (i == 30)
            play.push_back({target, 10, {}, 0, -60000, 0x10});
        if (i == 40)
            play.push_back({target, 9, {}, 0, 20000, 0});
    }
    play.resize(kActions);
    put16(out, kActions);
    for (int i = kActions - 1; i >= 0; --i)
    {
        const A& a = play[i];
        out.push_back((unsigned char)a.actor);
        out.push_back(a.id);
        put16(out, (unsigned)a.targets.size());
        for (signed char t : a.targets)
            out.push_back((unsigned char)t);
        out.push_back((unsigned char)a.sp);
        put32(out, (unsigned)a.hp);
        out.push_back(a.state);
    }
    out.push_back(1);
    return out;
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
    for (auto _ : state)
    {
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
        director->popScene();
        zr_test::runFrame(0);
        scene->release();
    }
    director->getScheduler()->setTimeScale(1.0f);
    state.counters["actions_per_second"] = benchmark::Counter((double)applied, benchmark::Counter::kIsRate);
    state.counters["actions_per_fight"] = (double)applied / (double)state.iterations();
}

}  // namespace

BENCHMARK(BM_BattleReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
