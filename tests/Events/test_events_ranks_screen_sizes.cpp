// The ranking pages, the month-card page and the buy-silver page from their
// shipped layouts in the events hall on the three design sizes, with data in
// them (../Role/ScreenSizesTestSupport.h).

#include "EventsHallTestSupport.h"
#include "RankMatchFixtures.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Events/ZR_LayerLevelMatch.h"
#include "Game/Events/ZR_LayerPowerMatch.h"
#include "Game/Role/ZR_RoleData.h"

namespace test_events_ranks_screen_sizes {

// Runs four pages of the events hall through the shared size and button checks. Each case pairs a
// screen name with a function that opens its page from a hub, and the fixture's withEvents
// supplies that hub with the clock set and both ranking replies delivered. The managers must exist
// before those replies arrive, and a page's data must be in place before the hall opens its tab.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace rankdata;

namespace {

const unsigned int kNow = 1700000000u;

// The hall on the fixed page whose tab has button layout `file`.
ZR_LayerAllEvent* hallOnTab(ZR_SceneMain* hub, const char* file)
{
    hub->enterLayer(kMainLayerAllEvent, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    if (!hall)
        return nullptr;
    // Only the fixed tabs are searched, and the first match wins. With no match the test fails,
    // yet the hall is still returned on the page it opened with.
    for (int i = 0; i < hall->getFixedCount(); ++i)
        if (std::string(ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)i)) == file)
        {
            hall->changeSubLayer(i);
            zr_test::runFrames(20, 1.0f / 60.0f);
            return hall;
        }
    ADD_FAILURE() << "no tab " << file;
    return hall;
}

std::vector<std::string> entries()
{
    // Two bundles alternate so that the rows show both kinds of reward: gold with five of item
    // 14001, and coin with general 10002. The fifth entry is the sparse row, with an empty name
    // and an empty bundle.
    Bundle goldAndItem;
    goldAndItem.gold = 500;
    goldAndItem.items = {{14001, 5}};
    Bundle general;
    general.coin = 20000;
    general.generals = {10002};
    return {Unit(2400000, 1, "曹孟德", goldAndItem), Unit(1900000, 2, "刘玄德", general),
            Unit(330000, 3, "演示主公", goldAndItem), Unit(300000, 4, "孙仲谋", general),
            Unit(250000, 5, "", Bundle())};
}

const std::vector<ScreenCase>& pageScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"events_level_ranking", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return hallOnTab(hub, "ccbfiles/obj_event_btn_9.ccbi"); }},
        {"events_power_ranking", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return hallOnTab(hub, "ccbfiles/obj_event_btn_13.ccbi"); }},
        {"events_month_card", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             // The role's values go in before the hall opens, so the page finds them when it is
             // shown.
             ZR_RoleData* role = ZR_RoleData::getInstance();
             role->setRoleIsMonthCard(true);
             role->setRoleAvalibleDays(20);
             role->setRolePayGod(300);
             role->setRoleBuyNeedGod(300);
             role->setRoleIsGetGift(1);
             role->setRoleIsBuyReward(1);
             return hallOnTab(hub, "ccbfiles/obj_event_btn_10.ccbi");
         }},
        {"events_buy_silver", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_RoleData::getInstance()->setBuyConinValue(10000);
             return hallOnTab(hub, "ccbfiles/obj_event_btn_4.ccbi");
         }},
    };
    return cases;
}

class EventsRanksScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        ItemManager::getInstance()->initItemTemplete();
        // Made anew: ones an earlier hall left listen to a socket client gone since.
        ZR_LevelMatchManager::destroy();
        ZR_PowerMatchManager::destroy();
        // Both managers are made here, ahead of withEvents, because one made after its reply was
        // delivered would have missed it.
        ZR_LevelMatchManager::getInstance();
        ZR_PowerMatchManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_LevelMatchManager::destroy();
        ZR_PowerMatchManager::destroy();
        ZR_MoneyEevntManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    ZR_SceneMain* withEvents()
    {
        ZR_SceneMain* hub = present();
        hubtest::setServerTime(kNow);
        // Both rankings get the same five entries. The first time lies 90061 seconds ahead: one
        // day, one hour, one minute and one second.
        hallTest::deliverAll(11960, Open(kNow + 90061, kNow + 200000, entries()));
        hallTest::deliverAll(11965, Open(kNow + 90061, kNow + 200000, entries()));
        return hub;
    }
};

}  // namespace

TEST_P(EventsRanksScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return withEvents(); });
}

TEST_P(EventsRanksScreenSizes, EveryButtonDoesSomething)
{
    // Each page's own tab in the hall's strip: the page already shown.
    tapEveryButton(GetParam(), [this] { return withEvents(); }, nullptr,
                   {{"events_buy_silver", {5}},
                    {"events_level_ranking", {2}},
                    {"events_power_ranking", {3}},
                    {"events_month_card", {2}}});
}

// The case name ends the test's name, as in StaysInItsPlaceOnEverySize/events_month_card, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, EventsRanksScreenSizes, ::testing::ValuesIn(pageScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_events_ranks_screen_sizes
