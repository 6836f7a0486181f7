// An arena challenge end to end on the loopback peer: the list comes, a
// challengeable row is challenged, the fight record of the reply plays
// headless to the arena result window, whose fight-again challenges the same
// target at its rank.

#include "../Battle/BattleTestSupport.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "../Role/HubScreensTestSupport.h"
#include "GUI/CCControlExtension/CCControl.h"

#include "ArenaTestSupport.h"
#include "LoopbackGameServer.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "cocoa/CCArray.h"
#include "GUI/CCControlExtension/CCControl.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Battle/ZR_LayerResultPVPRanking.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Team/ZR_TeamData.h"
#include "GUI/CCControlExtension/CCControl.h"

namespace test_arena_fight_road {

USING_NS_CC;
USING_NS_CC_EXT;
using zrtest::Bytes;
using zrtest::HexBytes;
using zrtest::LoopbackGameServer;

namespace {

class ArenaRoadTest : public battle_test::BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ZR_Message::setSink(&dialogs);
        SocketConnection::setStartDelay(0);
        ZR_RoleData::getInstance()->setLevel(25);
    }
    void TearDown() override
    {
        ZR_DataPVPManager::destroyInstance();
        BattleTest::TearDown();
        ZR_TeamData::destroyInstance();
        ZR_TutorialManager::destroyInstance();
    }
    hubtest::Dialogs dialogs;
};

}  // namespace

TEST_F(ArenaRoadTest, AChallengePlaysToTheResultWindowWhoseFightAgainChallengesTheSameTarget)
{
    // The small fixture, lost: the result window offers the fight again.
    std::vector<unsigned char> lost = HexBytes(battle_test::fixtureHex("small_fight.hex"));
    lost.back() = 0;
    LoopbackGameServer server;
    server.answer(10801, LoopbackGameServer::Frame(10802, HexBytes(arenatest::list(
                                                              300, {{601, 297, "甲"}, {602, 298, "乙"}, {603, 9, "丙"}}))));
    server.answerOnce(10804, LoopbackGameServer::Frame(
                                 10805, HexBytes(arenatest::fightReply(zrtest::ToHex(lost), 298))));
    ZR_DataPVPManager* pvp = ZR_DataPVPManager::getInstance();
    ASSERT_TRUE(zrtest::ConnectClient(server));

    pvp->cs_pvp_get_list();
    ASSERT_TRUE(hubtest::pumpUntil([&] { return pvp->getPVPRankArray()->count() == 4; }));
    ZR_DataPVPRank* row = static_cast<ZR_DataPVPRank*>(pvp->getPVPRankArray()->objectAtIndex(1));
    ASSERT_TRUE(row->getCanFight());
    ASSERT_FALSE(static_cast<ZR_DataPVPRank*>(pvp->getPVPRankArray()->objectAtIndex(2))->getCanFight());

    // The opponent row's order: the challenge, then the target.
    pvp->cs_pvp_fight(row->getRoleID(), row->getRoleRank());
    pvp->setTarget(row);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return running() != base; }));
    ZR_SceneGame* game = battleOf(running());
    ASSERT_NE(nullptr, game);
    EXPECT_STREQ("乙", game->getAttackName());
    EXPECT_EQ(300, pvp->getRoleRank()) << "a lost challenge keeps the rank";
    ASSERT_NE(nullptr, game->getRankResult());
    EXPECT_EQ(0, game->getRankResult()->isWin);
    EXPECT_EQ(300, game->getRankResult()->oldRank);

    ASSERT_TRUE(framesUntil([&] { return game->isOver(); }));
    ASSERT_TRUE(framesUntil([&] { return game->getResultWindow() != nullptr; }, 120));
    ZR_LayerResultPVPRanking* window = dynamic_cast<ZR_LayerResultPVPRanking*>(game->getResultWindow());
    ASSERT_NE(nullptr, window);

    // The list changes meanwhile: the result window challenges the target it was given.
    pvp->getPVPRankArray()->removeAllObjects();
    const size_t challenges = hubtest::framesOf(server, 10804).size();
    SEL_CCControlHandler fightAgain = window->onResolveCCBCCControlSelector(window, "onFightClicked");
    ASSERT_NE(nullptr, fightAgain);
    (window->*fightAgain)(nullptr, CCControlEventTouchUpInside);
    zr_test::runFrame(0);
    EXPECT_EQ(base, running()) << "the battle scene is left";
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 10804, challenges + 1));
    EXPECT_EQ("00 0B 00 2A 34 00 00 02 5A 01 2A", hubtest::framesOf(server, 10804).back())
        << "role id 602, rank 298";
}

}  // namespace test_arena_fight_road
