// The general-box tab from its shipped layouts in the shop window, opened from
// the hub, on the three design sizes, each of the four offer cards in front:
// between the hub's header and command bar, centred where the screen is wider
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Item/ItemManager.h"
#include "Game/Shop/ZR_LayerShopBox.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Shop/ZR_ShopManager.h"

#include "ShopBoxTestSupport.h"

#include "platform/CCFileUtils.h"

namespace test_shop_box_screen_sizes {

USING_NS_CC;
using namespace screensizes;

namespace {

// The shop window opened from the hub on its box tab, the offer `frontID`
// first (in front) with its discount counting down.
CCNode* tabInTheShop(ZR_SceneMain* hub, int frontID)
{
    using namespace shopboxtest;
    std::string payload = U16(4) + Offer(frontID, 199, 1800, 176703, 280);
    for (int id = 24001; id <= 24004; ++id)
        if (id != frontID)
            payload += Offer(id, 100, 1000, 0, 100);
    DeliverTo(ZR_ShopManager::getInstance(), 12008, payload);
    hub->enterLayer(kMainLayerShop, kSubLayerShopBox, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_ShopMainView* shop = dynamic_cast<ZR_ShopMainView*>(hub->getSubLayer());
    return shop && dynamic_cast<ZR_LayerShopBox*>(shop->getSubLayer()) ? shop : nullptr;
}

const std::vector<ScreenCase>& boxScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"box_tab_24001", Place::kBetweenBars, [](ZR_SceneMain* hub) { return tabInTheShop(hub, 24001); }},
        {"box_tab_24002", Place::kBetweenBars, [](ZR_SceneMain* hub) { return tabInTheShop(hub, 24002); }},
        {"box_tab_24003", Place::kBetweenBars, [](ZR_SceneMain* hub) { return tabInTheShop(hub, 24003); }},
        {"box_tab_24004", Place::kBetweenBars, [](ZR_SceneMain* hub) { return tabInTheShop(hub, 24004); }},
    };
    return cases;
}

class ShopBoxScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        searchPaths = CCFileUtils::sharedFileUtils()->getSearchPaths();
        hubtest::HubScreensTest::SetUp();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_ShopManager::destroyInstance();
        ItemManager::destroyInstance();
        // The shipped tables stay off the search paths of the suite's later tests.
        CCFileUtils::sharedFileUtils()->setSearchPaths(searchPaths);
    }
    std::vector<std::string> searchPaths;
};

}  // namespace

TEST_P(ShopBoxScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ShopBoxScreenSizes, EveryButtonDoesSomething)
{
    // The box tab is the page shown: a tap on it only sets its labels, highlight
    // and badge again, as they stand.
    const IdleButtons idle = {
        {"box_tab_24001", {5}},
        {"box_tab_24002", {5}},
        {"box_tab_24003", {5}},
        {"box_tab_24004", {5}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopBoxScreenSizes, ::testing::ValuesIn(boxScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_shop_box_screen_sizes
