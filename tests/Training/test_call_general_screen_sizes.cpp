// The card-draw view from its shipped layouts as a page of the events hall in
// the hub's content, on the three design sizes: between the hub's header and
// command bar, centred where the screen is wider, in each state's look
// (../Role/ScreenSizesTestSupport.h).

#include "CallGeneralViewTestSupport.h"

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Item/ItemManager.h"
#include "Game/Training/ZR_CallGeneralMainView.h"

namespace test_call_general_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The events hall in place of the hub's content, the view its page.
CCNode* viewInTheHall(ZR_SceneMain* hub, bool shuffled)
{
    using namespace calltest;
    Deliver(11102, U16(2) + At(1, 1, 10002) + At(4, 3, 50) + U16(4) + Card(1, 10001) + Card(2, 11001) +
                       Card(4, 5000) + Card(1, 10003));
    ZR_CallGeneralData::getInstance()->setcanCallGeneral(shuffled);
    ZR_LayerAllEvent* hall = calltest::BareHall::create();
    ZR_CallGeneralMainView* view = ZR_CallGeneralMainView::create();
    if (!hall || !view || !hub->getSubLayer())
        return nullptr;
    hub->getSubLayer()->pushLayer(hall, true);
    hall->addChild(view);
    return view;
}

const std::vector<ScreenCase>& drawScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"card_draw_face_up", Place::kBetweenBars, [](ZR_SceneMain* hub) { return viewInTheHall(hub, false); }},
        {"card_draw_shuffled", Place::kBetweenBars, [](ZR_SceneMain* hub) { return viewInTheHall(hub, true); }},
    };
    return cases;
}

class CallGeneralScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(calltest::LoadTables());
        hubtest::HubScreensTest::SetUp();
        ZR_RoleData::getInstance()->setVipLevel(calltest::kOpenAllVip);
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_CallGeneralData::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(CallGeneralScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(CallGeneralScreenSizes, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, CallGeneralScreenSizes, ::testing::ValuesIn(drawScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_call_general_screen_sizes
