// The treasure-house page in the events hall and its base box popup from their
// shipped layouts on the three design sizes, with data in them
// (../Role/ScreenSizesTestSupport.h).

#include "TreasurePageTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Item/ItemManager.h"

namespace test_treasure_screen_sizes {

// Runs the page and the base box popup through the shared screen checks on every design size, then
// checks that the hall drops the page when the event ends. Each case in the table is a function
// that walks a prepared hub to the node under test; withHouse prepares that hub and the shared
// runner calls both. The replies have to be delivered before the hall is entered, since the tab is
// looked up among those the hall then offers.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace timedtest;

namespace {

const unsigned int kNow = 1700000000u;
const char* const kTab = "ccbfiles/obj_event_btn_6.ccbi";

// Finds the tab by its button file, so no fixed position in the hall is assumed. Returns null when
// the hall did not open; a missing tab is recorded as a failure, but the hall is still returned.
ZR_LayerAllEvent* hallOnTreasure(ZR_SceneMain* hub)
{
    hub->enterLayer(kMainLayerAllEvent, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    if (!hall)
        return nullptr;
    for (int i = 0; i < hall->getFixedCount(); ++i)
        if (std::string(ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)i)) == kTab)
        {
            hall->changeSubLayer(i);
            zr_test::runFrames(20, 1.0f / 60.0f);
            return hall;
        }
    ADD_FAILURE() << "no treasure-house tab";
    return hall;
}

const std::vector<ScreenCase>& treasureScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"treasure_page", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return hallOnTreasure(hub); }},
        {"treasure_box_popup", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerAllEvent* hall = hallOnTreasure(hub);
             ZR_LayerEventKingTreasure* page =
                 hall ? treasuretest::firstOf<ZR_LayerEventKingTreasure>(hall) : nullptr;
             if (!page)
                 return nullptr;
             // Box 2 is reached and not yet opened in the state from withHouse, so the tap brings
             // up the popup and not the notice for a collected box.
             page->onTreasureBox2Clicked(nullptr);
             zr_test::runFrames(2, 1.0f / 60.0f);
             return treasuretest::firstOf<ZR_LayerKingBoxInfo>(hall);
         }},
    };
    return cases;
}

class TreasureScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        ItemManager::getInstance()->initItemTemplete();
        ZR_KingTreasuresEventManager::getInstance();
    }
    void TearDown() override
    {
        // The base class is torn down while the managers still exist; they are destroyed
        // afterwards so that the next test starts with new ones.
        hubtest::HubScreensTest::TearDown();
        ZR_KingTreasuresEventManager::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    ZR_SceneMain* withHouse()
    {
        ZR_SceneMain* hub = present();
        hubtest::setServerTime(kNow);
        HouseState s;
        s.freeTimes = 3;
        s.progress = 2;
        s.opened = {1};
        s.cards = treasuretest::silverBoard();
        // The stop lies ahead of the set server time, so the page opens in its exploring stage
        // with free draws.
        s.stop = kNow + 90061;
        s.end = kNow + 200000;
        hallTest::deliverAll(13003, HouseList(s));
        Bundle box;
        box.items = {{19002, 5}, {19003, 2}, {21001, 10}, {13001, 1}};
        box.gers = {10004};
        std::vector<BaseBox> boxes = treasuretest::fiveBoxes();
        // Index 1 is box 2, the one the popup case taps; four items and one general give it five
        // rewards to lay out.
        boxes[1].reward = box;
        hallTest::deliverAll(13021, BaseBoxes(boxes));
        hallTest::deliverAll(13017, treasuretest::ownRank(8, 450));
        ZR_KingTreasuresEventManager::getInstance()->setIsOpen(true);
        return hub;
    }
};

}  // namespace

TEST_P(TreasureScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return withHouse(); });
}

TEST_P(TreasureScreenSizes, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return withHouse(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, TreasureScreenSizes, ::testing::ValuesIn(treasureScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// Written with TEST_F, so it runs once and has no parameter; calling GetParam here would fail.
TEST_F(TreasureScreenSizes, AtTheEndTimeTheHallIsRebuiltWithoutThePage)
{
    zr_test::ScopedStage stage(zr_test::portraitStage());
    ZR_SceneMain* hub = withHouse();
    ASSERT_NE(nullptr, hub);
    ZR_LayerAllEvent* hall = hallOnTreasure(hub);
    ASSERT_NE(nullptr, hall);
    ASSERT_NE(nullptr, treasuretest::firstOf<ZR_LayerEventKingTreasure>(hall));
    // The clock jumps to exactly the end time set in withHouse. The 90 frames that follow add up
    // to 1.5 seconds, which leaves room for a tick that comes once a second.
    hubtest::setServerTime(kNow + 200000);
    zr_test::runFrames(90, 1.0f / 60.0f);
    EXPECT_FALSE(ZR_KingTreasuresEventManager::getInstance()->getIsOpen());
    // The hall is fetched again from the hub, because the earlier pointer belongs to the hall that
    // was replaced.
    ZR_LayerAllEvent* rebuilt = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    ASSERT_NE(nullptr, rebuilt);
    EXPECT_EQ(nullptr, treasuretest::firstOf<ZR_LayerEventKingTreasure>(rebuilt));
    for (int i = 0; i < rebuilt->getFixedCount(); ++i)
        EXPECT_NE(std::string(kTab), ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)i)) << i;
}

}  // namespace test_treasure_screen_sizes
