// The gift money page, the returning-player page and the divining screen from
// their shipped layouts on the three design sizes, with data in them
// (../Role/ScreenSizesTestSupport.h; the help's shared layout is held by
// tests/Window/test_portrait_layouts.cpp).

#include "EventsHallTestSupport.h"
#include "GiftEventsFixtures.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Events/ZR_LayerDivining.h"
#include "Game/Events/ZR_LayerOldUserReturn.h"
#include "Game/Events/ZR_MainLayerGiftMoney.h"
#include "Game/Role/ZR_LayerMainCampaign.h"

namespace test_gift_screen_sizes {

// Takes the gift money page, the returning-player page and the divining screen through the shared
// size and button checks. The first two are tabs of the events hall, opened by hallOnTab, while
// the divining screen is placed in the hub's content through a campaign container. The fixture's
// withEvents delivers replies 11952 and 14002 before a case opens its screen; the divining reply
// 13902 can only follow once its container is listening.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace giftdata;

namespace {

const unsigned int kNow = 1700000000u;

ZR_LayerAllEvent* hallOnTab(ZR_SceneMain* hub, const std::string& file)
{
    hub->enterLayer(kMainLayerAllEvent, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    if (!hall)
        return nullptr;
    // The gift money tab is found by the icon its reply brought, the returning-player tab by its
    // button layout. The first therefore needs reply 11952 delivered before the hall opens.
    for (int i = 0; i < hall->getFixedCount(); ++i)
        if (ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)i) == file)
        {
            hall->changeSubLayer(i);
            zr_test::runFrames(20, 1.0f / 60.0f);
            return hall;
        }
    // The failure is recorded, but the hall is returned on its current page, so the checks go on
    // with the wrong screen.
    ADD_FAILURE() << "no tab " << file;
    return hall;
}

ZR_LayerDivining* divining(ZR_SceneMain* hub)
{
    // The campaign container in the hub's content, as the PvE menu's divining entry places it.
    ZR_LayerMainCampaign* container = ZR_LayerMainCampaign::create(kSubLayerDivining, false);
    ZR_LayerWindow* content = hub->getSubLayer();
    if (!container || !content)
        return nullptr;
    // The container is tagged before it goes into the content, so it can be found by that tag from
    // the moment it is placed.
    container->setTag(kZRSceneMainCampaignTag);
    content->replaceLayer(container, true);
    zr_test::runFrames(3, 1.0f / 60.0f);
    // The reply reaches only those registered for it, so the container must be listening before
    // 13902 is delivered.
    EXPECT_EQ(1, hubtest::registrations(container, {13902}));
    hallTest::deliverAll(13902, AugurInfo({5, 2, 1, 3, 0, 50, 120, 1000, 1}));
    zr_test::runFrames(2, 1.0f / 60.0f);
    // The screen is looked up again from the hub, which proves that the container really became
    // the hub's layer. Null comes back if either the container or its inner layer is of another
    // type.
    ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
    return campaign ? dynamic_cast<ZR_LayerDivining*>(campaign->getSubLayer()) : nullptr;
}

const std::vector<ScreenCase>& giftScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"events_gift_money", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return hallOnTab(hub, "event_icon_recharge.png"); }},
        {"events_returning_player", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return hallOnTab(hub, "ccbfiles/obj_event_btn_11.ccbi"); }},
        {"divining", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return divining(hub); }},
    };
    return cases;
}

class GiftScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        ItemManager::getInstance()->initItemTemplete();
        // Afresh: a suite before may have left one that a hall made.
        ZR_GiftMoneyManager::destroyInstance();
        ZR_OldUserReturnData::destroyInstance();
        // Both managers must exist before withEvents delivers their replies, or the pages would
        // open without data.
        ZR_GiftMoneyManager::getInstance();
        ZR_OldUserReturnData::getInstance();
    }
    void TearDown() override
    {
        // The base goes down first, so the managers outlive whatever it takes apart.
        hubtest::HubScreensTest::TearDown();
        ZR_GiftMoneyManager::destroyInstance();
        ZR_OldUserReturnData::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    ZR_SceneMain* withEvents()
    {
        ZR_SceneMain* hub = present();
        hubtest::setServerTime(kNow);
        // The three activities have two, three and one tiers and the statuses 3, 1 and 0, so the
        // rows differ in filled groups and only the first can be claimed.
        hallTest::deliverAll(11952, RebateInfo(1, "红包返利", "活动期间充值即可按比例获得返利。", "event_icon_recharge.png",
                                               kNow - 10, kNow + 90061,
                                               {Rebate(1, "首充返利", 3, {{2, 10, 1000}, {1, 15, 200000}}),
                                                Rebate(2, "累计消费返利", 1, {{1, 5, 500000}, {2, 8, 600}, {3, 20, 1500}}),
                                                Rebate(3, "登录返利", 0, {{3, 50, 400}})}));
        Bundle first;
        first.coin = 20000;
        first.gold = 100;
        Bundle second;
        second.reputation = 500;
        second.items = {{14001, 3}};
        // The two times lie three days (259200 seconds) and seven days (604800 seconds) after the
        // clock. The bundles mix currencies with an item, so both kinds of reward are shown.
        hallTest::deliverAll(14002, Iback(4, kNow + 259200, kNow + 604800, 2, 600,
                                          {{1, first}, {2, second}, {3, first}}, {1}));
        return hub;
    }
};

}  // namespace

TEST_P(GiftScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return withEvents(); });
}

// The divining screen has no entry in the table because it is not a page of the hall and so has no
// tab of its own there.
TEST_P(GiftScreenSizes, EveryButtonDoesSomething)
{
    // The tab of the page shown.
    tapEveryButton(GetParam(), [this] { return withEvents(); }, nullptr,
                   {{"events_gift_money", {5}}, {"events_returning_player", {2}}});
}

// The names from giftScreens end the test names, so they must stay unique, and they have to match
// the keys of the button table above.
INSTANTIATE_TEST_SUITE_P(Screens, GiftScreenSizes, ::testing::ValuesIn(giftScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_gift_screen_sizes
