#ifndef ZR_TESTS_CROSSSERVER_ONES_TEST_SUPPORT_H
#define ZR_TESTS_CROSSSERVER_ONES_TEST_SUPPORT_H

// The one-on-one tournament's manager and screens on the phone stage, over a
// recording dialog service and a loopback server.

#include <string>
#include <vector>

#include "../Arena/ArenaTabTestSupport.h"

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SceneTransitionTestSupport.h"
#include "SocketHeartBit.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"

#include "OnesWireTestSupport.h"

namespace onestest {

class OnesTest : public arenatab::ArenaTabTest
{
protected:
    void SetUp() override
    {
        arenatab::ArenaTabTest::SetUp();
        ZR_OnesData::getInstance();
    }
    void TearDown() override
    {
        ZR_OnesData::destroyInstance();
        arenatab::ArenaTabTest::TearDown();
    }
    ZR_OnesData* data() { return ZR_OnesData::getInstance(); }
    void toData(unsigned short id, const std::string& payload) { reply(id, payload, data()); }

    // Sets the server clock as a heartbeat reply does.
    void setServerTime(unsigned int seconds)
    {
        cocos2d::extension::SocketHeartBit* heart = cocos2d::extension::SocketClient::getInstance()->getSocketHeartBit();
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

// A buffer holding the bytes of `hexText`, read from its start.
inline void fill(SerBuffer& buffer, const std::string& hexText)
{
    for (unsigned char b : zrtest::HexBytes(hexText))
        buffer.WriteUINT8(b);
    buffer.Reset();
}

// The lines of a fight list: "[text]" for a line, "atk-def/round" for a match.
inline std::vector<std::string> rows(cocos2d::CCArray* list)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; list && i < list->count(); ++i)
    {
        cocos2d::CCObject* o = list->objectAtIndex(i);
        if (ZR_KingFightUnitDescrible* d = dynamic_cast<ZR_KingFightUnitDescrible*>(o))
            out.push_back("[" + std::string(d->getDescrible()) + "]");
        else if (ZR_OnesRec* r = dynamic_cast<ZR_OnesRec*>(o))
            out.push_back(std::string(r->getAtk()->getName()) + "-" + r->getDef()->getName() + "/" +
                          std::to_string(r->getRound()));
    }
    return out;
}

}  // namespace onestest

#endif
