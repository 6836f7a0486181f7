#ifndef ZR_TESTS_CONTEST_KING_SCREENS_TEST_SUPPORT_H
#define ZR_TESTS_CONTEST_KING_SCREENS_TEST_SUPPORT_H

// The king contest's screen and windows from their shipped layouts on the phone
// stage, over the contest manager, a recording dialog service and a loopback server.

#include <string>
#include <vector>

#include "../Arena/ArenaTabTestSupport.h"

#include "CCDirector.h"
#include "SceneTransitionTestSupport.h"
#include "SocketHeartBit.h"

#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"

namespace kingtest {

using arenatab::str;
using zrtest::HexOf;

// One fight as a push or a report page carries it.
inline std::string fight(const std::string& atk, const std::string& def, unsigned char type,
                         unsigned long long uid = 1)
{
    return str(atk) + " " + str(def) + " " + HexOf(type, 1) + " " + HexOf(uid, 8);
}

// An enter reply 12102.
struct Enter
{
    unsigned int begin = 0;
    unsigned char state = 2;
    unsigned char round = 2;
    unsigned short score = 300;
    unsigned int lastPeriod = 7;
    std::string champion = "曹孟德";
    unsigned short lastRank = 0;
    unsigned char buff = 4;
    unsigned char joined = 1;
    unsigned short curRank = 33;
};

inline std::string enter(const Enter& e)
{
    return HexOf(e.begin, 4) + " " + HexOf(e.state, 1) + " " + HexOf(e.round, 1) + " " + HexOf(e.score, 2) + " " +
           HexOf(e.lastPeriod, 4) + " " + str(e.champion) + " " + HexOf(e.lastRank, 2) + " " + HexOf(e.buff, 1) +
           " " + HexOf(e.joined, 1) + " " + HexOf(e.curRank, 2);
}

// The rows of a fight list: "[text]" for a line, "atk-def/type" for a fight.
inline std::vector<std::string> rows(cocos2d::CCArray* list)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; list && i < list->count(); ++i)
    {
        cocos2d::CCObject* o = list->objectAtIndex(i);
        if (ZR_KingFightUnitDescrible* d = dynamic_cast<ZR_KingFightUnitDescrible*>(o))
            out.push_back("[" + std::string(d->getDescrible()) + "]");
        else if (ZR_KingFightUnit* f = dynamic_cast<ZR_KingFightUnit*>(o))
            out.push_back(std::string(f->getAttackName()) + "-" + f->getDefenderName() + "/" +
                          std::to_string(f->getType()));
    }
    return out;
}

class KingTest : public arenatab::ArenaTabTest
{
protected:
    void SetUp() override
    {
        arenatab::ArenaTabTest::SetUp();
        ZR_KingDataManager::getInstance();
        ZR_RoleData::getInstance()->setVipLevel(3);
    }
    void TearDown() override
    {
        // The screens go first: the contest screen's destructor sends its quit
        // through the manager, which would otherwise be made anew for the next test.
        arenatab::ArenaTabTest::TearDown();
        ZR_KingDataManager::destroyInstance();
    }
    ZR_KingDataManager* data() { return ZR_KingDataManager::getInstance(); }

    // Sets the server clock as a heartbeat reply does.
    void setServerTime(unsigned int seconds)
    {
        cocos2d::extension::SocketHeartBit* heart =
            cocos2d::extension::SocketClient::getInstance()->getSocketHeartBit();
        ASSERT_NE(nullptr, heart);
        reply(10014, HexOf(seconds, 4), heart);
        ASSERT_EQ(seconds, cocos2d::extension::SocketClient::getInstance()->getServerTime());
    }
    // The battle layer of the running scene once a pushed scene has come (through its
    // transition, kept in `slide`), or null.
    ZR_SceneGame* battleOnStage()
    {
        zrtest::PumpFrames(2);
        slide = zrtest::RunSceneTransition();
        for (ZR_SceneGame* layer :
             gerscreens::all<ZR_SceneGame>(cocos2d::CCDirector::sharedDirector()->getRunningScene()))
            return layer;
        return nullptr;
    }
    zrtest::SceneTransitionSeen slide;
};

}  // namespace kingtest

#endif
