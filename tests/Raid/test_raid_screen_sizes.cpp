// The two pass-reward screens from their shipped layouts on the three design
// sizes, over the hub as their openers put them (../Role/ScreenSizesTestSupport.h):
// the card flip face down and with its cards turned, and the Changban pop-up
// with four entries.

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "RaidTestSupport.h"

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_LayerChangbanReward.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_NodeHuarongCard.h"

namespace test_raid_screen_sizes {

// Lists the reward screens as cases, each with a name, an expected place and a function that opens
// it over a hub, and runs two parameterized tests over the list. A case prepares its event data or
// reward list first and makes the screen afterwards. The tests pass present() to the shared
// helpers as a callback, which leaves it to the helpers when a hub is made.
USING_NS_CC;
using namespace screensizes;
using namespace raidtest;

namespace {

ZR_LayerHuarongReward* cardFlip()
{
    ZR_EventData2* huarong = ZR_EventManager::getInstence()->getHuaRongEvent();
    huarong->setIsHaveSyccReward(2);
    huarong->setCurDungeonNum(12);
    return ZR_LayerHuarongReward::showOnce(4);
}

const std::vector<ScreenCase>& raidScreens()
{
    // Built once, at the first call. The lambdas capture nothing and run only when a case is
    // opened, so making the list needs no hub or manager.
    static const std::vector<ScreenCase> cases = {
        {"huarong_pass_reward", Place::kPopup, [](ZR_SceneMain*) -> CCNode* { return cardFlip(); }},
        {"huarong_pass_reward_turned", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_LayerHuarongReward* screen = cardFlip();
             if (!screen || !screen->cardAt(1))
                 return nullptr;
             screen->cardAt(1)->onClickCard(nullptr);
             const std::string claim =
                 CardClaim(0, {{2, 11001, 1, 0}, {1, 10003, 1, 1}, {3, 0, 500, 0}}, {});
             // The manager gets the reply before the screen, so whatever it stores is in place
             // when the screen handles the same payload.
             hubtest::deliver(ZR_EventManager::getInstence(), 11371, claim);
             hubtest::deliver(screen, 11371, claim);
             return screen;
         },
         nullptr, 60},
        {"changban_pass_reward", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             CCArray* list = CCArray::create();
             list->addObject(RewardTempleteValue::create(kRewardTypeItem, 21101, 200));
             list->addObject(RewardTempleteValue::create(kRewardTypeItem, 21100, 30000));
             list->addObject(RewardTempleteValue::create(kRewardTypeGeneral, 10003, 1));
             list->addObject(RewardTempleteValue::create(kRewardTypeItem, 11001, 2));
             ZR_LayerChangbanReward* popup = ZR_LayerChangbanReward::create(list);
             // The pop-up becomes a sibling of the hub, not its child, and is attached only if
             // create gave one.
             if (popup)
                 hub->getParent()->addChild(popup, 5);
             return popup;
         }},
    };
    return cases;
}

class RaidScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        // Destroyed after the base teardown, which can still reach it, so that the next test
        // starts with a fresh manager.
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(RaidScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(RaidScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name ends the test's name, so it must be unique in the list and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, RaidScreenSizesTest, ::testing::ValuesIn(raidScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_raid_screen_sizes
