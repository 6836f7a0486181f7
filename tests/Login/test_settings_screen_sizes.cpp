// The settings screen and the guest-binding window its register row opens,
// from their shipped layouts on the three design sizes, in the hub as its
// command bar's settings entry opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "SystemApp.h"
#include "ZR_Settings.h"
#include "ZR_TextMgr.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_NodeUnitRegist.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Window/ZR_Audio.h"

namespace test_settings_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The settings screen with every kind of row the role's settings list names,
// the role playing as a guest.
ZR_LayerSettingMain* settingsScreen(ZR_SceneMain* hub)
{
    // The payload is a two-byte count, high byte first, and then one byte per row type: 00 07
    // announces the seven types 06 to 0A that follow. It must arrive before the window opens,
    // since the rows are built from it.
    hubtest::deliver(ZR_RoleData::getInstance(), 10125, "00 07 06 07 03 08 09 02 0A");
    // Type 8, the register row, appears only for a guest, and the guest_binding case needs that
    // row.
    ZR_ServerList::getInstance()->setIsGuest(true);
    hub->enterLayer(kMainLayerSetting, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    return first<ZR_LayerSettingMain>(hub);
}

// Each case pairs a way to open a screen with the place it must keep; the two settings cases also
// name the scroll view that holds their rows.
const std::vector<ScreenCase>& settingsScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"settings", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return settingsScreen(hub); },
         [](CCNode* screen) {
             ZR_LayerSettingMain* settings = dynamic_cast<ZR_LayerSettingMain*>(screen);
             return std::vector<CCScrollView*>{settings ? settings->getScrollView() : nullptr};
         }},
        {"settings_scrolled_down", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerSettingMain* settings = settingsScreen(hub);
             // Offset zero lines up the bottom of the content with the bottom of the view. Row 0
             // stands at the top, so a newly opened list shows the first rows: the channel row and
             // seven types at 64 each make 512, and the container starts at the view height minus
             // 512.
             if (settings && settings->getScrollView())
                 settings->getScrollView()->setContentOffset(CCPointZero);  // the last rows in sight
             return settings;
         },
         [](CCNode* screen) {
             ZR_LayerSettingMain* settings = dynamic_cast<ZR_LayerSettingMain*>(screen);
             return std::vector<CCScrollView*>{settings ? settings->getScrollView() : nullptr};
         }},
        {"guest_binding", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerSettingMain* settings = settingsScreen(hub);
             ZR_NodeUnitRegist* row = settings ? first<ZR_NodeUnitRegist>(settings) : nullptr;
             if (!row)
                 return nullptr;
             // The click takes the settings window out of its parent while the row inside it is
             // still running its handler; the extra reference keeps both alive until the call
             // returns.
             settings->retain();
             row->onRegistClick(nullptr, CCControlEventTouchUpInside);
             settings->release();
             // Searched from the running scene, because the binding window replaces the settings
             // window and doesn't stand inside it.
             return first<ZR_SceneRegist>(CCDirector::sharedDirector()->getRunningScene());
         }},
    };
    return cases;
}

class SettingsScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        // Stored music, sound and lock switches, like the guest flag in ZR_ServerList, would
        // otherwise carry over and change what the rows show.
        CCUserDefault::purgeSharedUserDefault();
        ZR_Audio::destroyInstance();
        ZR_ServerList::destroyInstance();
        // The channel's forum address, as the build's settings give it.
        ZR_Settings::getInstance()->set("channel.bbs_url", "https://forum.test/");
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_ServerList::destroyInstance();
        ZR_Audio::destroyInstance();
        CCUserDefault::purgeSharedUserDefault();
        // A tap on the lock row's switch changes the app-wide idle timer, which outlives the
        // scene.
        SystemApp::shared()->setIdleTimerDisabled(false);
        ZR_Settings::getInstance()->reset();
    }
};

}  // namespace

TEST_P(SettingsScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(SettingsScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, as "settings_scrolled_down" does.
INSTANTIATE_TEST_SUITE_P(Screens, SettingsScreenSizesTest, ::testing::ValuesIn(settingsScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_settings_screen_sizes
