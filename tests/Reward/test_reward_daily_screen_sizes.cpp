// The daily, upcoming, title, guild and level reward windows from their
// shipped layouts on the three design sizes, in the place of the hub's content
// as the hub's entries open them: between the hub's header and its command
// bar, their panels opaque, the level window's list taking the extra height
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Guild/ZR_LayerGuildDailyReward.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Reward/ZR_LayerDailyRewardWill.h"
#include "Game/Reward/ZR_LayerLevelReward.h"
#include "Game/Reward/ZR_LayerTitleReward.h"

namespace test_reward_daily_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// Pushes the window onto the hub's open window, as a sub-layer. A null window is passed through,
// so a failed create reaches the caller as null.
CCNode* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

void demoStates()
{
    CCArray* list = ItemManager::getInstance()->getDailyRewardArray();
    // The list belongs to a singleton and this runs for each new hub, so old rows are cleared
    // first or they would pile up.
    list->removeAllObjects();
    // Each row is type, value and the claimed flag: the first is already claimed, the other two
    // are not.
    const int states[][3] = {{1, 2, 1}, {2, 3, 0}, {3, 10, 0}};
    for (const auto& s : states)
    {
        DailyRewardValue* v = new DailyRewardValue();
        v->setType((unsigned char)s[0]);
        v->setValue((unsigned char)s[1]);
        v->setIsGet((unsigned char)s[2]);
        list->addObject(v);
        // The array holds its own reference, so giving up the one from new leaves the array as
        // sole owner.
        v->release();
    }
    hubtest::deliver(ItemManager::getInstance(), 11004, "01 02");
}

const std::vector<ScreenCase>& rewardScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"daily_reward", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerDailyReward::create()); }},
        {"daily_reward_upcoming", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerDailyRewardWill::create()); }},
        {"title_reward", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerTitleReward::create()); }},
        {"guild_daily_reward", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerGuildDailyReward::create()); }},
        {"level_reward", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerLevelReward::create()); },
         [](CCNode* screen) {
             // Only this case names a scroll view, the list expected to take up the extra height.
             // A screen of another type gives a null entry.
             ZR_LayerLevelReward* window = dynamic_cast<ZR_LayerLevelReward*>(screen);
             return std::vector<CCScrollView*>{window ? window->getTableView() : nullptr};
         }},
    };
    return cases;
}

class RewardDailyScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        // Comes after the base has finished, and drops the demo rows along with the manager, so
        // the next test starts without them.
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(RewardDailyScreenSizesTest, StaysBetweenTheBarsOnEverySize)
{
    // The callback builds a hub and sets the reward states before handing it back. The case opens
    // its window on that hub, so the window finds the states in place.
    runOnEverySize(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoStates();
        return hub;
    });
}

TEST_P(RewardDailyScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoStates();
        return hub;
    });
}

// The case name becomes part of the test name, where googletest accepts only letters, digits and
// underscores and wants each name once.
INSTANTIATE_TEST_SUITE_P(Screens, RewardDailyScreenSizesTest, ::testing::ValuesIn(rewardScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_reward_daily_screen_sizes
