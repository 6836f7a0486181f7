// The treasure-rob tab, its rob target panel and the robbing result window from
// their shipped layouts on the three design sizes, opened from the hub as a
// person opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "TreasureRobTestSupport.h"

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Item/ItemManager.h"
#include "Game/Upgrade/ZR_TreasureRobEnemyPanel.h"
#include "Game/Upgrade/ZR_TreasureRobResult.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"

namespace test_treasure_rob_screen_sizes {

// Describes three robbing screens as cases, each with a name, a place and a function that builds
// it from a hub, and runs every case through two shared checks: that it keeps its place on every
// design size and that its buttons react. The fixture sets up the managers the screens read before
// any is built. A builder returns null when a step fails.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The tab sits two levels down, in the hub's PVP layer, and is looked up after two frames. Null
// means that one of the two layers was not of the expected type.
ZR_TreasureRobTable* robTab(ZR_SceneMain* hub)
{
    hub->enterLayer(kMainLayerPVP, kSubLayerTreasureRob, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerPVP* pvp = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
    return pvp ? dynamic_cast<ZR_TreasureRobTable*>(pvp->getSubLayer()) : nullptr;
}

CCScrollView* panelTable(CCNode* screen)
{
    ZR_TreasureRobEnemyPanel* panel = dynamic_cast<ZR_TreasureRobEnemyPanel*>(screen);
    return panel ? panel->getTable() : nullptr;
}

// A static inside a function is built on first use, so the list is ready when the suite below is
// registered during static initialisation.
const std::vector<ScreenCase>& robScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"treasure_rob_tab", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return robTab(hub); }},
        {"treasure_rob_targets", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_TreasureRobTable* tab = robTab(hub);
             if (!tab)
                 return nullptr;
             std::vector<robtest::Target> targets;
             for (unsigned int i = 0; i < 6; ++i)
                 targets.push_back({30101 + i, "对手" + std::to_string(i), 14101, 1, 30, 2, 48200, 0, "龙骧营"});
             // The manager gets its six targets before the panel is created, so they are there for
             // it to list.
             hubtest::deliver(ZR_TreasureScrambleManager::getInstance(), 10921,
                              "01 " + robtest::targets(targets, true));
             ZR_TreasureRobEnemyPanel* panel = ZR_TreasureRobEnemyPanel::create();
             if (!panel)
                 return nullptr;
             panel->setDelegate(tab);
             tab->pushLayer(panel, true);
             return panel;
         },
         [](CCNode* screen) { return std::vector<CCScrollView*>{panelTable(screen)}; }},
        {"treasure_rob_result", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_TreasureRobResult* window = ZR_TreasureRobResult::create();
             if (!window)
                 return nullptr;
             // This lives only until the builder returns, so the window must have taken what it
             // needs by then.
             sTreasureRobResult rob;
             rob.isWin = true;
             rob.roleName = "赵云飞";
             rob.materialID = 14101;
             window->setTreasureRobData(&rob);
             // Added beside the hub, not inside it, with an order of 40 to lie over it.
             hub->getParent()->addChild(window, 40);
             return window;
         }},
    };
    return cases;
}

class RobScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_TreasureScrambleManager::getInstance();
        ZR_RoleData::getInstance()->setPlunderTimes(10);
        ZR_RoleData::getInstance()->setPlunderTimesMax(15);
    }
    // The hub goes first, while the managers its screens use still exist; the managers then go in
    // the reverse order of their creation.
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_TreasureScrambleManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(RobScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(RobScreenSizesTest, EveryButtonDoesSomething)
{
    static const IdleButtons idle = {
        // the treasure already chosen, and the robbing tab already open
        {"treasure_rob_tab", {1, 4}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

// The case name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Screens, RobScreenSizesTest, ::testing::ValuesIn(robScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_treasure_rob_screen_sizes
