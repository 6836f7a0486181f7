// The mission window with its rows, the online reward window and its
// confirmation from their shipped layouts on the three design sizes, opened
// from the hub as a person opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "TaskTestSupport.h"

#include "GUI/CCScrollView/CCTableView.h"

#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_LayerOnlineReward.h"
#include "Game/Reward/ZR_LayerTask.h"
#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_LayerMain.h"

namespace test_reward_tasks_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

const char* const kBundle =
    "00 00 07 D0 00 00 00 00 00 00 00 00 00 00 00 14 00 00 00 00 00 01 2A F9 01 00 00 01 00 00";

// Gives null when the hub shows some other screen, because the cast fails. The callers test for
// that and hand null on as their own result.
ZR_LayerMain* mainScreen(ZR_SceneMain* hub)
{
    return dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
}

// The 14102 reply is delivered before the click, so the data is in place when the window is built.
// The window is then read from the main screen's sub layer, not from the hub's as the mission
// window is. Null means that the main screen was missing or that the click opened something else.
ZR_LayerOnlineReward* onlineWindow(ZR_SceneMain* hub)
{
    tasktest::deliver(ZR_OnlineRewardData::getInstance(), 14102,
                      "01 00 00 0E 10 00 01 " + std::string(kBundle));
    ZR_LayerMain* main = mainScreen(hub);
    if (!main)
        return nullptr;
    main->onOnlineRewardClick();
    return dynamic_cast<ZR_LayerOnlineReward*>(main->getSubLayer());
}

const std::vector<ScreenCase>& taskScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"missions", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             // More rows than the list holds on any size.
             tasktest::deliver(ZR_TaskManager::getInstance(), 13602,
                               tasktest::listPayload({{12, 2}, {1, 5}, {7, 0}, {11, 1}, {3, 1}, {4, 0}, {6, 1}, {9, 0}}));
             ZR_LayerMain* main = mainScreen(hub);
             if (!main)
                 return nullptr;
             main->onClickOpenMission(nullptr);
             zr_test::runFrames(2, 1.0f / 60.0f);
             return dynamic_cast<ZR_LayerTask*>(hub->getSubLayer());
         },
         [](CCNode* screen) {
             // The vector has one entry in either case: the mission table, or null when the screen
             // is not a mission window.
             ZR_LayerTask* window = dynamic_cast<ZR_LayerTask*>(screen);
             return std::vector<CCScrollView*>{window ? window->getTable() : nullptr};
         }},
        {"online_reward", Place::kPopup, [](ZR_SceneMain* hub) -> CCNode* { return onlineWindow(hub); }},
        {"online_reward_received", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             // Called for its effect: it leaves the reward data loaded and the reward window open
             // beneath. The confirmation is then added to the hub's parent, so it is a sibling of
             // the hub and not its sub layer.
             if (!onlineWindow(hub))
                 return nullptr;
             ZR_LayerOnlineRewardConfirm* confirm = ZR_LayerOnlineRewardConfirm::create();
             if (confirm)
                 hub->getParent()->addChild(confirm);
             return confirm;
         }},
    };
    return cases;
}

class TaskScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        // A fresh manager drops any mission list that an earlier test left in the singleton.
        ZR_TaskManager::destroyInstance();
        ZR_TaskManager::getInstance();
        ZR_OnlineRewardData::getInstance();
        ZR_RoleData::getInstance()->setRoleTaskLimit(10);
    }
    void TearDown() override
    {
        // The hub fixture is taken down first, while the singletons its screens read still exist.
        hubtest::HubScreensTest::TearDown();
        ZR_OnlineRewardData::destroyInstance();
        ZR_TaskManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(TaskScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(TaskScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes the last part of the test's name, so it must be unique and hold only
// letters, digits and underscores, as online_reward_received does.
INSTANTIATE_TEST_SUITE_P(Screens, TaskScreenSizesTest, ::testing::ValuesIn(taskScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_reward_tasks_screen_sizes
