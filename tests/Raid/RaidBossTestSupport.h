#ifndef ZR_TESTS_RAID_RAID_BOSS_TEST_SUPPORT_H
#define ZR_TESTS_RAID_RAID_BOSS_TEST_SUPPORT_H

// The world-boss screens on their shipped layouts: a loopback server that
// records what the screens send, the server clock, the event records filled
// as the raid manager fills them, and boss replies written as hex.

#include "../Role/HubScreensTestSupport.h"
#include "../Upgrade/TreasureRobTestSupport.h"

#include "CCDirector.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventManager.h"

#include <string>
#include <vector>

namespace raidtest {

using zrtest::HexOf;

struct Hit
{
    std::string name;
    int damage;
};

// A ranking as the manager keeps it.
inline void fillHarms(cocos2d::CCArray* list, const std::vector<Hit>& hits)
{
    list->removeAllObjects();
    for (const Hit& h : hits)
    {
        ZR_EventHarm* harm = new ZR_EventHarm();
        harm->setName(h.name.c_str());
        harm->setHarm(h.damage);
        list->addObject(harm);
        harm->release();
    }
}

inline void fillNames(cocos2d::CCArray* list, const std::vector<std::string>& names)
{
    list->removeAllObjects();
    for (const std::string& n : names)
        list->addObject(cocos2d::CCString::create(n));
}

// 11221: count, then name and damage each.
inline std::string broadcast(const std::vector<Hit>& hits)
{
    std::string out = HexOf(hits.size(), 2);
    for (const Hit& h : hits)
        out += robtest::str(h.name) + HexOf((unsigned int)h.damage, 4);
    return out;
}

// A boss fight: the role's general at 1 hits the boss at -1 for 800, then the result.
inline std::string bossFight(unsigned char result)
{
    return "00 02"
           " 00 00 00 00 00 00 00 01 27 11 01 00 00 11 94 00 00 11 94 00 00 00 00 00"
           " 00 00 00 00 00 00 00 02 27 1E FF 00 0B 3D 24 00 0F 42 40 00 00 00 00 00"
           " 00 02"
           " FF 0A 00 00 00 FF FF FC E0 00"
           " 01 02 00 01 FF 19 00 00 00 00 00 " +
           HexOf(result, 1);
}

// 11232 result 1: the dropped u16, the fight record, revive time, coin, reputation.
inline std::string fightWon(unsigned char fightResult, unsigned int revive, unsigned int coin, unsigned int reputation)
{
    return "01 00 00 " + bossFight(fightResult) + HexOf(revive, 4) + HexOf(coin, 4) + HexOf(reputation, 4);
}

class RaidBossTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("autohulao", false);
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("autonanman", false);
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("autounionboss", false);
        ASSERT_TRUE(zrtest::ConnectClient(server));
        hubtest::setServerTime(kNow);
        ZR_RoleData::getInstance()->setName("曹孟德");
    }

    ZR_EventData* record(int index = kRaidEventHulao)
    {
        return ZR_EventManager::getInstence()->getBossEvent(index);
    }

    // An open event: boss HP, the role's damage and rank, its revive time.
    void openEvent(ZR_EventData* e, int maxHp, int curHp, int harm, int reborn)
    {
        e->setIsOpen(true);
        e->setMaxHp(maxHp);
        e->setCurHp(curHp);
        e->setCurHarm(harm);
        e->setCurRank(7);
        e->setbossLevel(12);
        e->setRebornTime(reborn);
    }

    // Puts `screen` on a new running scene.
    template <class T>
    T* onStage(T* screen)
    {
        using namespace cocos2d;
        EXPECT_NE(nullptr, screen);
        CCScene* scene = CCScene::create();
        if (screen)
            scene->addChild(screen);
        CCDirector::sharedDirector()->replaceScene(scene);
        CCDirector::sharedDirector()->mainLoop(0.0f);
        return screen;
    }

    // Frames of `id` the server has got: a marker sent after them arrives last.
    size_t sent(unsigned short id)
    {
        const size_t markers = hubtest::framesOf(server, kMarker).size();
        zrtest::SendRequest(kMarker);
        EXPECT_TRUE(hubtest::waitForFramesOf(server, kMarker, markers + 1));
        return hubtest::framesOf(server, id).size();
    }

    static const unsigned short kMarker = 2;

    static const unsigned int kNow = 1800000000u;
    zrtest::LoopbackGameServer server;
};

}  // namespace raidtest

#endif
