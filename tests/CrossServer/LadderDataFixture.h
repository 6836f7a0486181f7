#ifndef ZR_TESTS_CROSSSERVER_LADDER_DATA_FIXTURE_H
#define ZR_TESTS_CROSSSERVER_LADDER_DATA_FIXTURE_H

// The ladder manager against a loopback game server on the portrait stage:
// replies handed to it as the dispatcher does, the dialogs it asks for
// recorded, the scenes it pushes over a base scene, and the requests it sends
// read back from the server.

#include "../Role/HubScreensTestSupport.h"
#include "LadderTestSupport.h"

#include <algorithm>

#include "DataFixtures.h"
#include "NodesStage.h"
#include "SceneTransitionTestSupport.h"
#include "platform/CCFileUtils.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Team/ZR_DataTeamCompare.h"
#include "Game/Team/ZR_SceneTeamCompare.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Role/ZR_RoleData.h"

namespace laddertest {

class LadderDataTest : public ::testing::Test
{
protected:
    LadderDataTest() : stage(zr_test::portraitStage()) {}

    void SetUp() override
    {
        ::SocketConnection::setStartDelay(0);
        ZR_Message::setSink(&dialogs);
        cocos2d::CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
        zrtest::DataFixtureDir();
        zrtest::UseShippedResources();
        cocos2d::CCUserDefault::sharedUserDefault()->setBoolForKey("m_nGuessTypeAccess", false);
        base = cocos2d::CCScene::create();
        base->retain();
        zr_test::presentScene(base);
        cocos2d::extension::SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(server));
        ZR_RoleData::getInstance()->setUID(90001);
        ZR_RoleData::getInstance()->setName("演示主公");
        ladder = ZR_WorldWarData::getInstance();
    }
    void TearDown() override
    {
        cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
        zr_test::presentScene(cocos2d::CCScene::create());
        director->popToRootScene();
        zr_test::runFrame(0);
        base->release();
        ZR_WorldWarData::destroyInstance();
        ZR_RoleData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }

    void deliver(unsigned short id, const std::string& payload) { hubtest::deliver(ladder, id, payload); }

    // The battle layer of the scene pushed over the base scene (through the transition
    // kept in `slide`, if any), or null.
    ZR_SceneGame* battle()
    {
        slide = zrtest::RunSceneTransition();
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        if (running == base || !running)
            return nullptr;
        cocos2d::CCArray* children = running->getChildren();
        return children && children->count() ? dynamic_cast<ZR_SceneGame*>(children->objectAtIndex(0)) : nullptr;
    }
    zrtest::SceneTransitionSeen slide;

    // Sends a marker request and waits until the server has it.
    size_t flush()
    {
        auto markers = [&] {
            std::vector<unsigned short> ids = hubtest::frameIds(server);
            return std::count(ids.begin(), ids.end(), (unsigned short)kMarker);
        };
        const long before = markers();
        zrtest::SendRequest(kMarker);
        EXPECT_TRUE(zrtest::WaitUntil([&] { return markers() > before; }));
        return server.frames().size();
    }
    // The frames (as hex, without the heartbeat) sent while `act` ran.
    template <typename F>
    std::vector<std::string> sentBy(F act)
    {
        const size_t before = flush();
        act();
        flush();
        std::vector<std::string> out;
        const std::vector<zrtest::Bytes>& frames = server.frames();
        for (size_t i = before; i < frames.size(); ++i)
        {
            const zrtest::Bytes& f = frames[i];
            const unsigned short id = f.size() >= 5 ? (unsigned short)((f[3] << 8) | f[4]) : 0;
            if (id != kMarker && id != 10013)
                out.push_back(zrtest::ToHex(f));
        }
        return out;
    }

    // Role ids of an array of fighters, "," between.
    static std::string ids(cocos2d::CCArray* list)
    {
        std::string out;
        for (unsigned int i = 0; i < list->count(); ++i)
            out += (i ? "," : "") + std::to_string(static_cast<ZR_FighterInfo*>(list->objectAtIndex(i))->getRoleID());
        return out;
    }
    std::string lastLite() { return dialogs.lites.empty() ? std::string() : dialogs.lites.back(); }

    static constexpr unsigned short kMarker = 9;
    zr_test::ScopedStage stage;
    zrtest::LoopbackGameServer server;
    hubtest::Dialogs dialogs;
    cocos2d::CCScene* base = nullptr;
    ZR_WorldWarData* ladder = nullptr;
};

}  // namespace laddertest

#endif
