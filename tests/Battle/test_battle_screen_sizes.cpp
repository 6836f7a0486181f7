// The battle scene and every result window of the battle from their shipped
// layouts on the three design sizes, each fight started from the hub as its
// reply starts it and played to its end: the battle covers the screen, a
// result window's panel is opaque over a backdrop that covers it
// (../Role/ScreenSizesTestSupport.h).

#include "BattleTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Item/ItemManager.h"
#include "Game/Login/ZR_ServerList.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "cocoa/CCSet.h"

namespace test_battle_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace battle_test;

namespace {

// The arena's opponent, held for the life of a test (a rank result does not own it).
ZR_DataPVPRank* opponent = nullptr;

// A channel that offers sharing, for the level-up panel with the share button.
class SharingPlatform : public ZR_SDKPlatform
{
public:
    bool hasShare() override { return true; }
};

SharingPlatform sharing;

// The small fight, won or lost.
std::string fightHex(bool won)
{
    std::string hex = fixtureHex("small_fight.hex");
    const std::string::size_type last = hex.find_last_not_of(' ');
    hex.replace(last - 1, 2, won ? "01" : "00");
    return hex;
}

// A campaign dungeon fight as reply 10207 starts it, from a snapshot of the
// role at `levelBefore` on a dungeon won before with one star.
ZR_SceneGame* campaignFight(bool won, int levelBefore, const std::vector<GerExp>& exps)
{
    ZR_NetStructFight net(levelBefore, 5000, "000000", 30, 4, 1, 7);
    std::unique_ptr<SerBuffer> buffer = bufferOf(
        "01 0000 " + fightHex(won) + rewardHex(300, 42, exps, {{21101, 2}, {21100, 5}}, {{10003, 10, 25}}, won ? 2 : 0));
    if (!net.sc_battle_challenge(buffer.get()))
        return nullptr;
    zr_test::runFrame(0);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene && scene->getChildrenCount() ? dynamic_cast<ZR_SceneGame*>(scene->getChildren()->objectAtIndex(0))
                                              : nullptr;
}

ZR_SceneGame* pushed(CCScene* scene)
{
    if (!scene)
        return nullptr;
    CCDirector::sharedDirector()->pushScene(scene);
    zr_test::runFrame(0);
    return dynamic_cast<ZR_SceneGame*>(scene->getChildren()->objectAtIndex(0));
}

// An arena fight as its challenge reply starts it.
ZR_SceneGame* arenaFight(bool won)
{
    sc_fight* fight = decode(fightHex(won), 2);
    if (!fight)
        return nullptr;
    p_result_ranking* rank = new p_result_ranking();
    rank->isWin = won ? 1 : 0;
    rank->target = opponent;
    rank->oldRank = 120;
    rank->newRank = won ? 80 : 0;
    return pushed(ZR_SceneGame::scene(fight, rank));
}

// A stored fight replayed from its report.
ZR_SceneGame* replayFight()
{
    sc_fight* fight = decode(fightHex(true), 7);
    return fight ? pushed(ZR_SceneGame::scene(fight, "甲方", "乙方", 0x1122334455667788ULL, 4, 7)) : nullptr;
}

// The fight skipped to its end and its result window settled.
CCNode* resultOf(ZR_SceneGame* game)
{
    if (!game)
        return nullptr;
    for (int i = 0; i < 600 && !game->isSkipShown(); ++i)
        zr_test::runFrame(1.0f / 60.0f);
    game->goMainMenu(nullptr);
    for (int i = 0; i < 600 && !game->getResultWindow(); ++i)
        zr_test::runFrame(1.0f / 60.0f);
    zr_test::runFrames(90, 1.0f / 60.0f);
    return game->getResultWindow();
}

ZR_LayerResultPve* pveResultOf(ZR_SceneGame* game) { return dynamic_cast<ZR_LayerResultPve*>(resultOf(game)); }

const std::vector<ScreenCase>& battleScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"battle_scene", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             // Played from its first action on: the skip and the speed take taps.
             ZR_SceneGame* game = campaignFight(true, 25, {});
             for (int i = 0; game && i < 600 && !game->isPlaying(); ++i)
                 zr_test::runFrame(1.0f / 60.0f);
             return game;
         },
         nullptr, 1},
        {"pve_win", Place::kPopup, [](ZR_SceneMain*) -> CCNode* { return resultOf(campaignFight(true, 25, {})); }},
        {"pve_win_role_level_up", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_LayerResultPve* window = pveResultOf(campaignFight(true, 24, {{1, 5, 0}, {2, 1000, 1}}));
             return window ? window->getRoleLevelUpPanel() : nullptr;
         }},
        {"pve_win_role_level_up_share", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_SDKPlatform* before = ZR_SDKFactory::getInstance()->setSDKPlatform(&sharing);
             ZR_LayerResultPve* window = pveResultOf(campaignFight(true, 24, {}));
             ZR_SDKFactory::getInstance()->setSDKPlatform(before);
             return window ? window->getRoleLevelUpPanel() : nullptr;
         }},
        {"pve_win_general_level_up", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_LayerResultPve* window = pveResultOf(campaignFight(true, 25, {{1, 5, 0}, {2, 1000, 1}}));
             return window ? window->getGerLevelUpPanel() : nullptr;
         }},
        {"pve_loss", Place::kPopup, [](ZR_SceneMain*) -> CCNode* { return resultOf(campaignFight(false, 25, {})); }},
        {"arena_win", Place::kPopup, [](ZR_SceneMain*) -> CCNode* { return resultOf(arenaFight(true)); }},
        {"arena_loss", Place::kPopup, [](ZR_SceneMain*) -> CCNode* { return resultOf(arenaFight(false)); }},
        {"replay_result", Place::kPopup, [](ZR_SceneMain*) -> CCNode* { return resultOf(replayFight()); }},
    };
    return cases;
}

// A role past the first fights, with two generals in the lineup and the item
// templates loaded.
class BattleScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_ActionData::destroyInstance();
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setUID(30001);
        role->setEnergy(40);
        role->setDiscoveryTimes(5);
        role->setRoleAdventureLimit(10);
        role->setWillShowLayer(kSceneTipNone);
        CCUserDefault::sharedUserDefault()->setBoolForKey(ZR_SceneGame::speedUpKey().c_str(), false);
        ZR_ServerList::getInstance()->setIsGuest(false);
        ASSERT_TRUE(twoGeneralLineup());
        ItemManager::getInstance()->initItemTemplete();
        opponent = new ZR_DataPVPRank();
        opponent->setRoleID(0x01020304);
        opponent->setRoleRank(77);
        opponent->setRoleName("对手");
    }
    void TearDown() override
    {
        CCUserDefault::sharedUserDefault()->setBoolForKey(ZR_SceneGame::speedUpKey().c_str(), false);
        CCDirector::sharedDirector()->popToRootScene();
        CCDirector::sharedDirector()->mainLoop(0.0f);
        hubtest::HubScreensTest::TearDown();
        CC_SAFE_RELEASE_NULL(opponent);
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
        ItemManager::destroyInstance();
        ZR_DataPVPManager::destroyInstance();
        ZR_ActionData::destroyInstance();
        CCDirector::sharedDirector()->getScheduler()->setTimeScale(1.0f);
    }
};

}  // namespace

TEST_P(BattleScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(BattleScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleScreenSizesTest, ::testing::ValuesIn(battleScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_battle_screen_sizes
