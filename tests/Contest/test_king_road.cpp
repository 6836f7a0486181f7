// The king contest end to end on the loopback peer: the PvP menu's entry opens
// the contest screen on the enter reply, a round of pushes builds the live
// table to its champion line, and the enter sent 5 s later brings the screen
// back between rounds.

#include "../Role/HubScreensTestSupport.h"

#include "KingScreensTestSupport.h"

#include "Game/Contest/ZR_LayerKing.h"
#include "Game/Role/ZR_LayerPvpCommand.h"

namespace test_king_road {

USING_NS_CC;
using zrtest::Bytes;
using zrtest::HexBytes;
using zrtest::LoopbackGameServer;

namespace {

class KingRoadTest : public hubtest::HubScreensTest
{
};

ZR_LayerKing* kingOnStage()
{
    std::vector<ZR_LayerKing*> found = gerscreens::all<ZR_LayerKing>(CCDirector::sharedDirector()->getRunningScene());
    return found.empty() ? nullptr : found.front();
}

}  // namespace

TEST_F(KingRoadTest, ARoundOfPushesEndsWithItsChampionAndTheScreenEntersAgain)
{
    LoopbackGameServer server;
    kingtest::Enter live;
    live.state = 3;
    kingtest::Enter between;
    between.begin = 2000000000;
    server.answer(12101, LoopbackGameServer::Frame(12102, HexBytes(kingtest::enter(between))));
    server.answerOnce(12101, LoopbackGameServer::Frame(12102, HexBytes(kingtest::enter(live))));
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setLevel(40);
    role->setVipLevel(3);
    role->setRoleKingLimit(27);
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    hub->onPVPClicked(nullptr);
    ASSERT_NE(nullptr, hub->getPvpCommand());
    hub->getPvpCommand()->onKingClick(nullptr);
    ASSERT_TRUE(hubtest::pumpUntil([] { return kingOnStage() && kingOnStage()->getTable(); }));
    ZR_LayerKing* screen = kingOnStage();

    for (unsigned char type : {0x82, 0x02, 0x81})
        server.send(LoopbackGameServer::Frame(12130, HexBytes(kingtest::fight("孙仲谋", "曹孟德", type, type))));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return screen->getRowCount() == 6; }));
    EXPECT_EQ((std::vector<std::string>{"[-----------------半决赛-----------------]", "孙仲谋-曹孟德/130",
                                        "孙仲谋-曹孟德/2", "[-----------------决赛-----------------]",
                                        "孙仲谋-曹孟德/129", "[恭喜孙仲谋获得了本轮的冠军]"}),
              kingtest::rows(ZR_KingDataManager::getInstance()->getFightList()));
    EXPECT_EQ(1u, hubtest::framesOf(server, 12101).size());

    // Five seconds on, the manager enters again and the round's list goes.
    zrtest::PumpFrames(330, 1.0f / 60.0f);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 12101, 2));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return screen->getTable() == nullptr; }));
    EXPECT_EQ(screen, kingOnStage());
    EXPECT_EQ(0u, ZR_KingDataManager::getInstance()->getFightList()->count());
    EXPECT_TRUE(screen->getNodeJoined()->isVisible());
    EXPECT_FALSE(screen->getGoing()->isVisible());
    EXPECT_EQ(2u, hubtest::framesOf(server, 12101).size());
}

}  // namespace test_king_road
