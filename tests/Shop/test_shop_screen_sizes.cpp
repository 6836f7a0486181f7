// The shop window with its ingot, points and recharge tabs from their shipped
// layouts on the three design sizes, opened from the hub as a person opens them
// (../Role/ScreenSizesTestSupport.h).

#include "ShopGoodsTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "GUI/CCScrollView/CCScrollView.h"

#include "Game/Shop/ZR_ShopIngots.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Shop/ZR_ShopPay.h"
#include "Game/Shop/ZR_ShopPoints.h"

namespace test_shop_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

ZR_ShopMainView* shopOn(ZR_SceneMain* hub, kSubLayerType type)
{
    hub->enterLayer(kMainLayerShop, type, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    return dynamic_cast<ZR_ShopMainView*>(hub->getSubLayer());
}

template <class T>
CCScrollView* tableOf(CCNode* screen)
{
    ZR_ShopMainView* shop = dynamic_cast<ZR_ShopMainView*>(screen);
    T* tab = shop ? dynamic_cast<T*>(shop->getSubLayer()) : nullptr;
    return tab ? tab->getTable() : nullptr;
}

CCScrollView* payList(CCNode* screen)
{
    ZR_ShopMainView* shop = dynamic_cast<ZR_ShopMainView*>(screen);
    ZR_ShopPay* pay = shop ? dynamic_cast<ZR_ShopPay*>(shop->getSubLayer()) : nullptr;
    return pay ? pay->getScrollView() : nullptr;
}

const std::vector<ScreenCase>& shopScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"shop_ingots", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return shopOn(hub, kSubLayerShopIngots); },
         [](CCNode* screen) { return std::vector<CCScrollView*>{tableOf<ZR_ShopIngots>(screen)}; }},
        {"shop_points", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return shopOn(hub, kSubLayerShopPoints); },
         [](CCNode* screen) { return std::vector<CCScrollView*>{tableOf<ZR_ShopPoints>(screen)}; }},
        {"shop_pay", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return shopOn(hub, kSubLayerShopPay); },
         [](CCNode* screen) { return std::vector<CCScrollView*>{payList(screen)}; }},
    };
    return cases;
}

class ShopScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        paths.reset(new shopgoodstest::KeptSearchPaths());
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_ShopManager::getInstance();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setVipLevel(2);
        role->setGoldPay(0);  // the recharge banner and the first-recharge mark shown
        // Rows in the points shop, one of them a level short.
        shopgoodstest::unlimitAll(shopgoodstest::kPointsShop);
        shopgoodstest::setRow(shopgoodstest::goodsAt(shopgoodstest::kPointsShop, 0), 3, 1, 0);
        shopgoodstest::setRow(shopgoodstest::goodsAt(shopgoodstest::kPointsShop, 1), 2, 0, 3);
        shopgoodstest::setRow(shopgoodstest::goodsAt(shopgoodstest::kPointsShop, 2), 5, 0, 0);
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_ShopManager::destroyInstance();
        ItemManager::destroyInstance();
        paths.reset();
    }

    std::unique_ptr<shopgoodstest::KeptSearchPaths> paths;
};

}  // namespace

TEST_P(ShopScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ShopScreenSizesTest, EveryButtonDoesSomething)
{
    const IdleButtons idle = {
        // The tab of the page shown: a tap on it only sets its labels, highlight
        // and badge again, as they stand.
        {"shop_ingots", {2}},
        {"shop_points", {3}},
        {"shop_pay", {4}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopScreenSizesTest, ::testing::ValuesIn(shopScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_shop_screen_sizes
