// The guild boss hub, its battle screen and popups from their shipped layouts
// in the place of the hub's content on the three design sizes
// (../Role/ScreenSizesTestSupport.h).

#include "../Guild/GuildScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "GuildBossTestSupport.h"

#include "Game/GuildWar/ZR_LayerUnionBoss.h"
#include "Game/GuildWar/ZR_LayerUnionBossBattle.h"
#include "Game/GuildWar/ZR_LayerUnionBossDrop.h"
#include "Game/GuildWar/ZR_LayerUnionBossLeaderBoard.h"
#include "Game/GuildWar/ZR_UnionBossData.h"

namespace test_boss_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace bosstest;

namespace {

// Fills the managers with one slot of each look: fight open, hatched, egg and locked. The data
// goes in as replies, so it takes the same parsing path as in the other boss tests.
void demoServices()
{
    Slot open;
    open.pos = 1;
    open.state = 3;
    open.level = 3;
    open.curHp = 436000;
    open.maxHp = 1000000;
    open.fightDuration = 3600;
    Slot hatched;
    hatched.pos = 2;
    hatched.state = 1;
    hatched.level = 2;
    Slot egg;
    egg.pos = 3;
    egg.bossTypeID = 10008;
    egg.fightDuration = 3600;
    Slot locked;
    locked.pos = 4;
    locked.isOpen = 0;
    locked.bossTypeID = 10012;
    hubtest::deliver(ZR_UnionBossData::getInstance(), 14302, baseInfo({open, hatched, egg, locked}));
    // The first damage is 4294967296 + 18000 = 4294985296, ten digits, a long text for its row.
    // Rank 10 lands on the last row of the board.
    hubtest::deliver(ZR_UnionBossData::getInstance(), 14315,
                     rankList({{1, 1, (1ull << 32) + 18000, "张文远"}, {2, 2, 286400, "赵子龙"}, {3, 10, 9, "马孟起"}}));
    // Without these two rights the hub hides the level-up and set-time buttons of a hatched slot.
    ZR_GuildDataManager::getInstance()->setIsUnionBossCanLvUp(true);
    ZR_GuildDataManager::getInstance()->setIsUnionBossCanSetTime(true);
}

ZR_LayerWindow* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    // A null window is passed through, so callers need just one check for a failed create.
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

// A popup the boss hub opens with `open`, the hub on slot 2.
CCNode* hubPopup(ZR_SceneMain* hub, void (ZR_LayerUnionBoss::*open)(CCObject*, CCControlEvent))
{
    // Slot 2 is the hatched one with no fight time set, the state that offers level-up and
    // set-time. It is set before create because a new hub opens on the current position.
    ZR_UnionBossData::getInstance()->setCurBossPos(2);
    ZR_LayerUnionBoss* screen = ZR_LayerUnionBoss::create();
    if (!inPlaceOfContent(hub, screen))
        return nullptr;
    (screen->*open)(nullptr, CCControlEventTouchUpInside);
    // The handler was called directly, without a tap; the popup it pushed is now the screen's
    // sublayer.
    return screen->getSubLayer();
}

const std::vector<ScreenCase>& bossScreens()
{
    // Static, because a reference to it is returned. The lambdas run later, so listing the cases
    // touches no manager.
    static const std::vector<ScreenCase> cases = {
        {"guild_boss_hub", Place::kBetweenBars,
         [](ZR_SceneMain* hub) {
             // The first slot chosen, whichever a tap on an earlier copy chose.
             ZR_UnionBossData::getInstance()->setCurBossPos(1);
             return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionBoss::create());
         }},
        {"guild_boss_battle", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionBossBattle::create(false)); }},
        {"guild_boss_lvup", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return hubPopup(hub, &ZR_LayerUnionBoss::onBtnLvUp); }},
        {"guild_boss_settime", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return hubPopup(hub, &ZR_LayerUnionBoss::onBtnSetTime); }},
        {"guild_boss_drop", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return hubPopup(hub, &ZR_LayerUnionBoss::onBtnDrop); }},
        {"guild_boss_rank", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             // The board takes its title from the slot at the current position, so this comes
             // before both creates.
             ZR_UnionBossData::getInstance()->setCurBossPos(1);
             ZR_LayerUnionBossBattle* screen = ZR_LayerUnionBossBattle::create(false);
             if (!inPlaceOfContent(hub, screen))
                 return nullptr;
             ZR_LayerUnionBossLeaderBoard* board = ZR_LayerUnionBossLeaderBoard::create();
             // Pushed over the battle screen, which stays beneath; the board is the node returned
             // for the case.
             if (board)
                 screen->pushLayer(board, false);
             return board;
         }},
    };
    return cases;
}

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BossScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_GuildDataManager::getInstance();
        ZR_UnionBossData::getInstance();
        ZR_RoleData::getInstance()->setUID(10001);
        ZR_RoleData::getInstance()->setClan(1);
    }
    void TearDown() override
    {
        // Managers go in the reverse order of their creation. Ending the boss manager also resets
        // the current position to 1 for the next test.
        hubtest::HubScreensTest::TearDown();
        ZR_UnionBossData::destoryInstance();
        ZR_GuildDataManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(BossScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] {
        // The hub comes first, then the data, and both are ready before a case receives the hub to
        // build its screen.
        ZR_SceneMain* hub = present();
        demoServices();
        return hub;
    });
}

TEST_P(BossScreenSizesTest, EveryButtonDoesSomething)
{
    // Button 1 may do nothing because the hub case sets position 1 itself; choosing another slot
    // there would make this entry wrong.
    const IdleButtons idle = {
        // The first slot's icon: that slot is the one chosen.
        {"guild_boss_hub", {1}},
    };
    tapEveryButton(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoServices();
        return hub;
    }, nullptr, idle);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BossScreenSizesTest, ::testing::ValuesIn(bossScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_boss_screen_sizes
