// The PvP hub from its shipped layout on the three design sizes, opened from
// the main scene as a person opens it, with its arena and robbing pages
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"

#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Item/ItemManager.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "cocoa/CCSet.h"

namespace test_pvp_hub_screen_sizes {

USING_NS_CC;
using namespace screensizes;

namespace {

CCNode* pvpHub(ZR_SceneMain* hub, int sub)
{
    hub->enterLayer(kMainLayerPVP, sub, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    return dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
}

const std::vector<ScreenCase>& hubScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"pvp_hub_arena", Place::kBetweenBars, [](ZR_SceneMain* hub) { return pvpHub(hub, kSubLayerPvpTable); }},
        {"pvp_hub_rob", Place::kBetweenBars, [](ZR_SceneMain* hub) { return pvpHub(hub, kSubLayerTreasureRob); }},
    };
    return cases;
}

class PvpHubScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_TreasureScrambleManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_TreasureScrambleManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(PvpHubScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(PvpHubScreenSizesTest, EveryButtonDoesSomething)
{
    const IdleButtons idle = {
        // The ranking tab is the one shown.
        {"pvp_hub_arena", {1}},
        // The first treasure, already chosen; the robbing tab, the one shown.
        {"pvp_hub_rob", {1, 4}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, PvpHubScreenSizesTest, ::testing::ValuesIn(hubScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_pvp_hub_screen_sizes
