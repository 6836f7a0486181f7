// The dialog service's boxes, the reward pop-ups and the common help window
// from their shipped layouts on the three design sizes, each over the hub as
// the screens open them (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Window/ZR_LayerCommonHelp.h"
#include "HelpTestSupport.h"
#include "RewardTestSupport.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_MessageEditDeleate.h"

namespace test_dialog_screen_sizes {

// Runs two parameterized tests over one table of pop-ups: the first shows each on every stage
// size, the second taps its buttons. A table entry opens its pop-up in a lambda and returns the
// node, which the dialog service puts on the running scene for its own boxes and overTheHub adds
// for the rest. The fixture clears the message sink before an entry runs, so that the service
// builds real boxes. The objects those boxes call back are statics, because the taps come after
// the lambda has returned.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using zrtest::rewardList;

namespace {

// A feature's help window: a title and a dozen paragraphs, more than the window shows at once.
std::string rulesText()
{
    // Each paragraph opens with a slash and an n, two plain characters and not a newline escape,
    // followed by its own prop tag.
    std::string text = "{prop ffffe6a0-16}玩法说明";
    for (int i = 0; i < 12; ++i)
        text += "/n{prop ffffffff-14}每日可挑战十次，挑战胜利可获得铜钱和经验，排名越高，每日结算的奖励越丰厚。";
    return text;
}

// Targets of a box's buttons, as the screen that asks for the box has them.
struct BoxOwner : CCObject
{
    // Empty, yet passed as real selectors, so the box has a target to call when a button is
    // tapped.
    void onFirst(CCObject*) {}
    void onSecond(CCObject*) {}
};

// The screen a code is typed for.
struct CodeTaker : ZR_MessageEditDeleate
{
    void setString(const char*) override {}
};

BoxOwner* boxOwner()
{
    static BoxOwner owner;
    return &owner;
}

// A pop-up over the hub's scene.
CCNode* overTheHub(CCNode* popup)
{
    // A null pop-up goes back to the caller as it is, so a failed create() shows up there and not
    // inside addChild.
    if (popup)
        CCDirector::sharedDirector()->getRunningScene()->addChild(popup, 4);
    return popup;
}

// Null when no such box is open. The text-entry box is not looked up this way; box_edit finds it
// by its class.
CCNode* theBox() { return CCDirector::sharedDirector()->getRunningScene()->getChildByTag(kZRMessageBoxTag); }

// Built once, while the tests are being registered and before a fixture has run, so the entries
// hold lambdas that open a pop-up later, not nodes.
const std::vector<ScreenCase>& dialogScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"box_two_buttons", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_Message::sharedZR_Message()->showMessage("提示", "体力不足，是否花费50元宝购买120点体力？", "购买",
                                                         "取消", boxOwner(), menu_selector(BoxOwner::onFirst),
                                                         menu_selector(BoxOwner::onSecond));
             return theBox();
         }},
        {"box_one_button", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_Message::sharedZR_Message()->showMessage("提示", "网络连接已断开，请重新登录。", "确定", boxOwner(),
                                                         menu_selector(BoxOwner::onFirst));
             return theBox();
         }},
        {"box_edit", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             static CodeTaker taker;
             ZR_Message::sharedZR_Message()->showEditBox("兑换码", "请输入兑换码", "领取", &taker);
             return first<ZR_MessageBox5>(CCDirector::sharedDirector()->getRunningScene());
         }},
        {"reward_one", Place::kPopup,
         [](ZR_SceneMain*) { return overTheHub(ZR_LayerRewardOne::create(1, kItemGold, 5000)); }},
        {"reward_one_general", Place::kPopup,
         [](ZR_SceneMain*) { return overTheHub(ZR_LayerRewardOne::createGer(2, 10001, 1)); }},
        {"reward_list", Place::kPopup,
         [](ZR_SceneMain*) { return overTheHub(ZR_LayerRewardMore::create(rewardList(4))); }},
        {"reward_list_long", Place::kPopup,
         [](ZR_SceneMain*) { return overTheHub(ZR_LayerRewardMore::create(rewardList(8))); }},
        {"reward_ten", Place::kPopup,
         [](ZR_SceneMain*) { return overTheHub(ZR_LayerRewardTen::create(rewardList(10))); }},
        {"common_help", Place::kPopup, [](ZR_SceneMain*) { return overTheHub(helptest::TextHelp::create(rulesText())); }},
    };
    return cases;
}

class DialogScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_Message::setSink(nullptr);  // the real boxes
    }
    // Boxes are removed before the base class tears down, and the ItemManager instance goes only
    // after it.
    void TearDown() override
    {
        ZR_Message::removeALLMessage();
        hubtest::HubScreensTest::TearDown();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(DialogScreenSizesTest, StaysOverTheHubOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(DialogScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes the end of the test's name, as in
// Screens/DialogScreenSizesTest.EveryButtonDoesSomething/box_edit, so a new entry needs a unique
// name of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, DialogScreenSizesTest, ::testing::ValuesIn(dialogScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_dialog_screen_sizes
