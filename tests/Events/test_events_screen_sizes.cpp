// The events hall from its shipped layouts on the three design sizes, opened from
// the hub's events entry: on its first page and on an activity page with its
// header and rows (../Role/ScreenSizesTestSupport.h).

#include "EventsHallTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "GUI/CCScrollView/CCScrollView.h"

#include "Game/Events/ZR_LayerEventDetail.h"

namespace test_events_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace hallTest;

namespace {

ZR_LayerAllEvent* hallOn(ZR_SceneMain* hub, int tab)
{
    hub->enterLayer(kMainLayerAllEvent, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    if (hall && tab > 0)
    {
        hall->changeSubLayer(hall->getFixedCount() + tab - 1);
        zr_test::runFrames(20, 1.0f / 60.0f);
    }
    return hall;
}

CCScrollView* activityTable(CCNode* screen)
{
    ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(screen);
    CCNode* page = hall ? hall->getPage(hall->getSelectIndex()) : nullptr;
    ZR_LayerEventDetail* detail = page ? hubtest::childrenOf<ZR_LayerEventDetail>(page).front() : nullptr;
    return detail ? detail->getTable() : nullptr;
}

// The six open cards of the card draw, as the loading scene's list request
// brings them: three generals, an item, silver and gold.
void dealCards()
{
    deliverAll(11102, U16(0) + U16(6) + U8(1) + U32(10005) + U8(1) + U32(10008) + U8(2) + U32(19001) + U8(4) +
                          U32(20000) + U8(1) + U32(10011) + U8(3) + U32(100));
}

const std::vector<ScreenCase>& hallScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"events_hall", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* {
             dealCards();
             return hallOn(hub, 0);
         }},
        // The activity page's table grows by the extra height half above and half below
        // (its own fit), so it is not held to the lists' rule of a fixed bottom.
        {"events_activity", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerAllEvent* hall = hallOn(hub, 1);
             CCScrollView* table = activityTable(hall);
             EXPECT_TRUE(table && table->isVisible() && table->getViewSize().height > 200) << "the activity's table";
             return hall;
         }},
    };
    return cases;
}

class EventsScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        ItemManager::getInstance();
        // Made anew: one an earlier test left listens to a socket client gone since.
        ZR_CallGeneralData::destroyInstance();
        ZR_CallGeneralData::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_MoneyEevntManager::destroyInstance();
        ItemManager::destroyInstance();
        ZR_CallGeneralData::destroyInstance();
    }
    ZR_SceneMain* withActivity()
    {
        ZR_SceneMain* hub = present();
        hubtest::setServerTime(1700000000u);
        Unit unit{1, "累计充值100元可领", 1, 0, 1};
        unit.coin = 5000, unit.gold = 20, unit.reputation = 100;
        deliverAll(11902, list({{7, "event_icon_recharge.png", "充值有礼"}}));
        deliverAll(11911, info(7, 2, "活动期间累计充值可领取丰厚奖励。", {unit, unit, unit}, 1700000000u + 86400,
                               1000));
        return hub;
    }
};

}  // namespace

TEST_P(EventsScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return withActivity(); });
}

TEST_P(EventsScreenSizesTest, EveryButtonDoesSomething)
{
    // The tab of the page shown: the first one, the activity's own.
    tapEveryButton(GetParam(), [this] { return withActivity(); }, nullptr,
                   {{"events_hall", {1}}, {"events_activity", {5}}});
}

INSTANTIATE_TEST_SUITE_P(Screens, EventsScreenSizesTest, ::testing::ValuesIn(hallScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_events_screen_sizes
