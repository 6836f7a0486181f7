// The hub and the role screens on the three design sizes: the header hangs from
// the top and the command bar stands on the bottom, both across the screen; the
// map covers the screen; every role screen from its shipped layout stays on the
// screen, between the bars where it is the hub's content, its panel opaque where
// it is a pop-up (ScreenSizesTestSupport.h).

#include "HubScreensTestSupport.h"
#include "ButtonProbeTestSupport.h"
#include "ScreenSizesTestSupport.h"

#include "Game/Role/ZR_LayerAutoMatic.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Role/ZR_LayerRoleDetail.h"
#include "Game/Role/ZR_LayerRoleLevelUp.h"
#include "Game/Role/ZR_LayerVipInfo.h"
#include "Game/Startup/ZR_LayerMap.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "menu_nodes/CCMenuItem.h"

namespace test_role_screen_sizes {

// A table of cases drives most of the checks: each case holds a name, a place and an opener that
// takes the hub and returns the screen's node. The parameterised suite hands each case to
// runOnEverySize and tapEveryButton, together with present() as the maker of the hub. The hub's
// own bars and map are measured in a separate test that walks the stages itself and takes the
// first one as the reference for the rest. Openers may change the shared role data or SDK
// platform, so they set what they need just before creating their window.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// A channel that offers sharing, for the level-up window's layout with the share button.
class SharingPlatform : public ZR_SDKPlatform
{
public:
    bool hasShare() override { return true; }
};

// The factory is given this object's address, so it has static storage and outlives the opener
// that installs it.
SharingPlatform sharing;

// A null node passes straight through, so a failed create() reaches the caller as null instead of
// going into addChild().
CCNode* onScene(CCNode* node, int z)
{
    if (node)
        CCDirector::sharedDirector()->getRunningScene()->addChild(node, z);
    return node;
}

// In place of the hub's content, as the hub's pages come.
CCNode* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    // The window is returned even if the hub has no sub layer to take it, so a null result means
    // that create() itself failed.
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

// Over the hub's content, as the main screen opens its pop-ups.
CCNode* overContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, false);
    return window;
}

// The opener runs long after tip() has returned, so it captures the level by value.
// ZR_LayerNewFuncTip::create() takes no argument, which leaves the role's level as the one thing
// that tells these cases apart; it has to be set first.
ScreenCase tip(const char* name, unsigned short level)
{
    return {name, Place::kPopup, [level](ZR_SceneMain*) {
                ZR_RoleData::getInstance()->setLevel(level);
                return onScene(ZR_LayerNewFuncTip::create(), kZRNewFuncTipZOrder);
            }};
}

const unsigned long long kSuggestLineup[8] = {0, 0, 0, 0, 0, 0, 1, 0};

const std::vector<ScreenCase>& roleScreens()
{
    // Built on the first call, which comes while gtest is registering tests. The openers are
    // merely stored then; they run later, inside a test, when a hub exists.
    static const std::vector<ScreenCase> cases = {
        {"main_screen", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return hub->getSubLayer(); }},
        {"campaign_container", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerMainCampaign* campaign = ZR_LayerMainCampaign::create(kSubLayerNone, false);
             if (campaign && hub->getSubLayer())
                 hub->getSubLayer()->replaceLayer(campaign, true);
             return campaign;
         }},
        {"pve_command", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             // The click handler is called directly, without a sender, and the layer it opened is
             // then fetched from the hub, so the hub's own way of opening it is covered too.
             hub->onPVEClicked(nullptr);
             return hub->getPveCommand();
         }},
        {"pvp_command", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             hub->onPVPClicked(nullptr);
             return hub->getPvpCommand();
         }},
        {"role_detail", Place::kPopup, [](ZR_SceneMain*) { return onScene(ZR_LayerRoleDetail::create(), 3); }},
        {"role_level_up", Place::kPopup,
         [](ZR_SceneMain*) {
             ZR_RoleData::getInstance()->setLevel(12);
             return onScene(ZR_LayerRoleLevelUp::create(11, 2, 40), 4);
         }},
        {"role_level_up_share", Place::kPopup,
         [](ZR_SceneMain*) {
             // setSDKPlatform() hands back the former platform, which is put back once the window
             // exists. What the window asks while it is being created meets hasShare() as true;
             // later questions go to the former platform.
             ZR_SDKPlatform* before = ZR_SDKFactory::getInstance()->setSDKPlatform(&sharing);
             ZR_RoleData::getInstance()->setLevel(12);
             CCNode* window = onScene(ZR_LayerRoleLevelUp::create(11, 2, 40), 4);
             ZR_SDKFactory::getInstance()->setSDKPlatform(before);
             return window;
         }},
        {"vip_info", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerVipInfo::create()); }},
        {"suggestion", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return overContent(hub, ZR_LayerAutoMatic::create(kSuggestLineup)); }},
        tip("new_function_tip_lv05", 5),
        tip("new_function_tip_lv10", 10),
        tip("new_function_tip_lv15", 15),
        tip("new_function_tip_lv16", 16),
        tip("new_function_tip_lv20", 20),
        tip("new_function_tip_lv24", 24),
        tip("new_function_tip_lv26", 26),
        tip("new_function_tip_lv28", 28),
        tip("new_function_tip_lv30", 30),
        tip("new_function_tip_lv31", 31),
        tip("new_function_tip_lv27", 27),
        tip("new_function_tip_lv29", 29),
        {"new_function_tip_divining", Place::kPopup,
         [](ZR_SceneMain*) { return onScene(ZR_LayerNewFuncTipDivine::create(), kZRNewFuncTipZOrder); }},
    };
    return cases;
}

class HubSizesTest : public hubtest::HubScreensTest
{
};

// HubScreensTest is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class RoleScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_F(HubSizesTest, HeaderAtTheTopAndCommandBarAtTheBottomAcrossTheScreen)
{
    CCRect phoneHeader, phoneButtons;
    for (const StageCase& s : stages())
    {
        SCOPED_TRACE(s.name);
        // The stage comes before present(), so the hub is built at that size, and it lasts for one
        // turn of the loop.
        zr_test::ScopedStage stage(s.stage);
        ZR_SceneMain* hub = present();
        ASSERT_NE(nullptr, hub);
        zr_test::runFrames(2, 1.0f / 60.0f);
        const CCRect screen = screenBox();
        // Half of the width beyond 320: a screen 384 wide gives 32, and one 320 wide gives 0.
        const float dx = (screen.size.width - 320.0f) / 2.0f;
        Bars bars = barsOf(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_TRUE(bars.found);

        // The header's panel hangs from the top across the screen; its pieces stand on it, centred.
        EXPECT_NEAR(screen.getMaxY(), bars.header.getMaxY(), 0.5f) << zrtest::describeBox(bars.header);
        // One-sided on purpose: the panel may overhang the sides of the screen but may not fall
        // short of them by more than half a point.
        EXPECT_LE(bars.header.getMinX(), 0.5f) << zrtest::describeBox(bars.header);
        EXPECT_GE(bars.header.getMaxX(), screen.getMaxX() - 0.5f) << zrtest::describeBox(bars.header);
        ZR_LayerRoleInfoHeader* header = hub->getRoleHeader();
        ASSERT_NE(nullptr, header);
        CCRect pieces;
        bool any = false;
        for (const Piece& p : drawnPieces(header))
        {
            // The panel spans the screen, so counting it among the pieces would hide where the
            // centred ones begin.
            if (under(p.node, zrtest::panelOf(header)))
                continue;
            EXPECT_TRUE(zrtest::within(p.box, bars.header)) << "off the header: " << describe(p);
            // The first box starts the union, because a default CCRect sits at the origin and
            // would pull the result down to it.
            pieces = any ? unite(pieces, p.box) : p.box;
            any = true;
        }
        ASSERT_TRUE(any);

        // The command bar stands on the bottom across the screen; its buttons stand on it, centred.
        EXPECT_NEAR(0.0f, bars.bar.getMinY(), 0.5f) << zrtest::describeBox(bars.bar);
        EXPECT_LE(bars.bar.getMinX(), 0.5f) << zrtest::describeBox(bars.bar);
        EXPECT_GE(bars.bar.getMaxX(), screen.getMaxX() - 0.5f) << zrtest::describeBox(bars.bar);
        CCRect buttons;
        any = false;
        std::vector<CCMenuItem*> items;
        collect<CCMenuItem>(hub->getMenu(), items);
        for (CCMenuItem* item : items)
        {
            CCRect box = zrtest::worldBox(item);
            EXPECT_TRUE(zrtest::within(box, bars.bar)) << "off the bar: " << zrtest::describeBox(box);
            buttons = any ? unite(buttons, box) : box;
            any = true;
        }
        ASSERT_EQ(6u, items.size());

        // The comparison is by address, so stages() has to hand out the same container on each
        // call. Its first entry must be the 320 by 480 one, as the offsets below are counted from
        // those numbers.
        if (&s == &stages().front())
        {
            phoneHeader = pieces;
            phoneButtons = buttons;
        }
        else
        {
            EXPECT_NEAR(phoneHeader.getMinX() + dx, pieces.getMinX(), 0.5f) << zrtest::describeBox(pieces);
            // The distance to the top stays the same: a top edge at 470 of 480 is expected at 558
            // on a screen 568 high.
            EXPECT_NEAR(phoneHeader.getMaxY() - 480 + screen.size.height, pieces.getMaxY(), 0.5f)
                << zrtest::describeBox(pieces);
            EXPECT_NEAR(phoneButtons.getMinX() + dx, buttons.getMinX(), 0.5f) << zrtest::describeBox(buttons);
            EXPECT_NEAR(phoneButtons.getMinY(), buttons.getMinY(), 0.5f) << zrtest::describeBox(buttons);
        }

        // The map beneath it all covers the screen.
        ASSERT_NE(nullptr, hub->getMapLayer());
        EXPECT_EQ(0, zrtest::seeThroughPixels(hub->getMapLayer(), screen, 0)) << "the map leaves the screen uncovered";
    }
}

TEST_P(RoleScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    // The hub goes in as a callable, so the helper can build one after setting a size, as the hub
    // test does by hand.
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(RoleScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes the end of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, RoleScreenSizesTest, ::testing::ValuesIn(roleScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_role_screen_sizes
