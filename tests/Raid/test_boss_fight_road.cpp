// End to end on the loopback peer: the campaign container opens HuLao on the
// server's answers, a fight is started and replayed headless through the
// battle scene to the boss-fight result window, whose button comes back to
// the boss screen with its revive countdown.

#include "RaidBossTestSupport.h"
#include "GUI/CCLabelFX/CCLabelFX.h"

#include "CCScheduler.h"
#include "label_nodes/CCLabelTTF.h"
#include "GUI/CCLabelFX/CCLabelFX.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/Raid/ZR_NodeHuLao.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "GUI/CCLabelFX/CCLabelFX.h"

namespace test_boss_fight_road {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace raidtest;
using zrtest::HexBytes;
using zrtest::LoopbackGameServer;

namespace {

class BossFightRoadTest : public RaidBossTest
{
};

// Two frames back to back, as one answer.
zrtest::Bytes both(const zrtest::Bytes& a, const zrtest::Bytes& b)
{
    zrtest::Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

std::string state(unsigned int revive)
{
    return "000B3D24 00003039 00000007 " + HexOf(revive, 4);
}

ZR_SceneGame* battleOn(CCScene* scene)
{
    std::vector<ZR_SceneGame*> games = hubtest::childrenOf<ZR_SceneGame>(scene);
    return games.empty() ? nullptr : games[0];
}

}  // namespace

TEST_F(BossFightRoadTest, AFightPlaysToItsResultAndComesBackToTheReviveCountdown)
{
    const std::string open = "01 000F4240 001E 00 0000 00 " + HexOf(kNow - 600, 4);
    const unsigned int revive = kNow + 90;
    server.answerOnce(11201, both(LoopbackGameServer::Frame(11202, HexBytes(open)),
                                  LoopbackGameServer::Frame(11203, HexBytes(state(0)))));
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ASSERT_TRUE(hub->enterLayer(kMainLayerCampaign, kSubLayerHulao, false));
    ZR_NodeHuLao* boss = nullptr;
    ASSERT_TRUE(hubtest::pumpUntil([&] {
        std::vector<ZR_NodeHuLao*> found;
        ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
        boss = campaign ? dynamic_cast<ZR_NodeHuLao*>(campaign->getSubLayer()) : nullptr;
        return boss != nullptr;
    }));
    EXPECT_TRUE(boss->getNodeLife()->isVisible());
    EXPECT_EQ("累计伤害:12345 (1.23%)", std::string(boss->getTotalDamage()->getString()));

    // The fight: the server answers with the record; the state asked again brings the revive time.
    server.answerOnce(11231, LoopbackGameServer::Frame(11232, HexBytes(fightWon(0, revive, 1200, 35))));
    server.answerOnce(11201, both(LoopbackGameServer::Frame(11202, HexBytes(open)),
                                  LoopbackGameServer::Frame(11203, HexBytes(state(revive)))));
    CCScene* below = CCDirector::sharedDirector()->getRunningScene();
    boss->onBattleClick(nullptr);
    ZR_SceneGame* game = nullptr;
    ASSERT_TRUE(hubtest::pumpUntil([&] { return (game = battleOn(CCDirector::sharedDirector()->getRunningScene())); }));
    EXPECT_EQ(4, game->getFight()->fightKind);
    EXPECT_FALSE(boss->isInView());

    // Replayed headless to its end.
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(20.0f);
    ZR_LayerResultHuLao* result = nullptr;
    for (int i = 0; i < 3000 && !result; ++i)
    {
        zrtest::PumpFrames(1);
        result = dynamic_cast<ZR_LayerResultHuLao*>(game->getResultWindow());
    }
    CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.0f);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(4, result->getResultType());
    EXPECT_FALSE(result->isWin());
    EXPECT_EQ("+1200", std::string(result->getCoinLabel()->getString()));
    EXPECT_EQ("35", std::string(result->getReputationLabel()->getString()));
    EXPECT_EQ("800", std::string(result->getAttackLabel()->getString())) << "the boss's HP lost in the replay";

    // Back to the boss screen, waiting to revive.
    zrtest::PumpFrames(90);
    EXPECT_EQ(game->getParent(), CCDirector::sharedDirector()->getRunningScene()) << "no auto fight: it waits";
    result->onCallGerClick(nullptr);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return CCDirector::sharedDirector()->getRunningScene() == below; }));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return boss->getNodeDie()->isVisible(); }));
    EXPECT_TRUE(boss->isInView());
    EXPECT_EQ((int)revive, boss->getEventData()->getRebornTime());
    const std::string countdown = boss->getRebornLabel()->getString();
    EXPECT_EQ("00:01:", countdown.substr(0, 6)) << countdown;
    EXPECT_EQ(1u, hubtest::framesOf(server, 11231).size());
}

}  // namespace test_boss_fight_road
