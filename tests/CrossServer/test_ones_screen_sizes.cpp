// The one-on-one sign-up screen and its list popup from their shipped layouts
// on the three design sizes, opened from the hub as a person opens them
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ScreenSizesTestSupport.h"
#include "OnesWireTestSupport.h"

#include "Game/CrossServer/ZR_LayerOnesJonin.h"
#include "Game/CrossServer/ZR_LayerOnesRankList.h"
#include "Game/CrossServer/ZR_OnesData.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The sign-up screen of a preliminary followed live, with a few pushed fights.
ZR_LayerOnesJonin* signUp(ZR_SceneMain* hub)
{
    onestest::Info i;
    i.status = 4;
    i.isSign = 1;
    hubtest::deliver(ZR_OnesData::getInstance(), 12921, onestest::info(i));
    hub->enterLayer(kMainLayerPVP, kSubLayerOnes, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerOnesJonin* screen = first<ZR_LayerOnesJonin>(hub);
    if (!screen)
        return nullptr;
    for (unsigned char r : {5, 5, 4, 4})
        hubtest::deliver(screen, 12901, onestest::match(onestest::between("赵子龙", 1, "马孟起", 2, r, {1, 0, 1})));
    return screen;
}

std::vector<CCScrollView*> listsIn(CCNode* screen)
{
    std::vector<CCScrollView*> views;
    collect<CCScrollView>(screen, views);
    return views;
}

const std::vector<ScreenCase>& onesScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"ones_signup", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return signUp(hub); }, listsIn},
        {"ones_list", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerOnesJonin* screen = signUp(hub);
             if (!screen)
                 return nullptr;
             std::string names = "00 00 07";
             for (int n = 0; n < 7; ++n)
                 names += " " + onestest::str("主公" + std::to_string(n) + "号") + " 00 01";
             hubtest::deliver(screen, 12925, names);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerOnesRankList>(hub);
         }},
    };
    return cases;
}

class OnesScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_OnesData::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_OnesData::destroyInstance();
    }
};

}  // namespace

TEST_P(OnesScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, OnesScreenSizesTest, ::testing::ValuesIn(onesScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });
