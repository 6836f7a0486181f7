// The king contest's screen and windows from their shipped layouts on the three
// design sizes, opened from the hub as a person opens them
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "KingScreensTestSupport.h"

#include "Game/Contest/ZR_LayerKing.h"
#include "Game/Contest/ZR_LayerKingAddBuffer.h"
#include "Game/Contest/ZR_LayerKingHelp.h"
#include "Game/Contest/ZR_LayerKingRank.h"
#include "Game/Contest/ZR_LayerKingReport.h"

namespace test_king_screen_sizes {

// Opens the king contest's screen and popups from the hub and runs two shared checks on each: that
// it keeps to its place on every size, and that its buttons respond. Each case pairs a name and a
// place with a function that returns the opened node. All of these functions go through contest(),
// which delivers an enter reply and enters the layer; the popups then follow from a click handler
// or a further reply. Frames are run after each step, before the opened layer is looked up.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The contest screen of a signed-up role, between rounds or with its round running.
ZR_LayerKing* contest(ZR_SceneMain* hub, unsigned char state)
{
    kingtest::Enter e;
    e.state = state;
    ZR_RoleData::getInstance()->setVipLevel(3);
    // Delivered before the layer is entered, so the screen opens with the wanted state already in
    // the manager.
    hubtest::deliver(ZR_KingDataManager::getInstance(), 12102, kingtest::enter(e));
    hub->enterLayer(kMainLayerPVP, kSubLayerKing, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerKing* screen = first<ZR_LayerKing>(hub);
    // Without a screen there is no receiver for the pushes, and the null is returned to the caller
    // instead.
    if (screen && state == 3)
    {
        // Covers stages 3, 2 and 1 with wins for both sides, and ends on a final so that a
        // champion line is due. Each type also serves as the replay id.
        for (unsigned char t : {0x83, 0x03, 0x83, 0x02, 0x82, 0x81})
            hubtest::deliver(screen, 12130, kingtest::fight("孙仲谋", "曹孟德", t, t));
        zr_test::runFrames(1, 1.0f / 60.0f);
    }
    return screen;
}

const std::vector<ScreenCase>& kingScreens()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<ScreenCase> cases = {
        {"king", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return contest(hub, 2); }},
        {"king_live", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return contest(hub, 3); }},
        {"king_buff", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerKing* screen = contest(hub, 2);
             // Hands the null on instead of calling a click handler on it; the other popup cases
             // do the same.
             if (!screen)
                 return nullptr;
             screen->onAddBuffClick(nullptr, 0);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerKingAddBuffer>(hub);
         }},
        {"king_help", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerKing* screen = contest(hub, 2);
             if (!screen)
                 return nullptr;
             screen->onDetailClick(nullptr, 0);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerKingHelp>(hub);
         }},
        {"king_reports", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerKing* screen = contest(hub, 2);
             if (!screen)
                 return nullptr;
             // 00 07 is the fight count and must match the seven types in the loop below.
             std::string page = "00 07";
             for (unsigned char t : {0x81, 0x82, 0x02, 0x83, 0x83, 0x03, 0x83})
                 page += " " + kingtest::fight("孙仲谋", "曹孟德", t, t);
             hubtest::deliver(screen, 12151, page);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerKingReport>(hub);
         }},
        {"king_ranks", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerKing* screen = contest(hub, 2);
             if (!screen)
                 return nullptr;
             // One leading byte, then the row count 9, which must equal the loop's bound.
             std::string rows = "00 00 09";
             for (int n = 0; n < 9; ++n)
                 rows += " 00 00 01 2C 00 03 00 64 00 64 00 64 " + kingtest::str("主公" + std::to_string(n) + "号");
             hubtest::deliver(screen, 12161, rows);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerKingRank>(hub);
         }},
    };
    return cases;
}

class KingScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_P(KingScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    // The hub is passed as a function, so the runner decides when it is presented.
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(KingScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, KingScreenSizesTest, ::testing::ValuesIn(kingScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_king_screen_sizes
