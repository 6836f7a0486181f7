// The ladder arena's screens and popups from their shipped layouts on the
// three design sizes, opened from the hub as a person opens them
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "LadderTestSupport.h"

#include "Game/CrossServer/ZR_LayerWorldGuess.h"
#include "Game/CrossServer/ZR_LayerWorldWarBuy.h"
#include "Game/CrossServer/ZR_LayerWorldWarComboRank.h"
#include "Game/CrossServer/ZR_LayerWorldWarGuessBuy.h"
#include "Game/CrossServer/ZR_LayerWorldWarMain.h"
#include "Game/CrossServer/ZR_LayerWorldWarRank.h"
#include "Game/CrossServer/ZR_LayerWorldWarRegister.h"
#include "Game/CrossServer/ZR_LayerWorldWarReport.h"

namespace test_ladder_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace laddertest;

namespace {

// Returns nullptr when no T is in the hub's tree after the two frames, so callers check the result
// before using it. If several are there, the first one collected is taken.
template <class T>
T* opened(ZR_SceneMain* hub, int sub)
{
    hub->enterLayer(kMainLayerPVP, sub, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    std::vector<T*> found;
    collect<T>(hub, found);
    return found.empty() ? nullptr : found.front();
}

// The arena's lists as the manager holds them after their replies.
void fill()
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    // The fourth fighter's id, 30001, is the UID that SetUp gives the player, which makes this
    // entry the player's own fighter.
    std::vector<Fighter> fighters = {{501, "吕布", 1}, {502, "关羽", 2}, {503, "张飞", 3}, {30001, "演示主公", 4}};
    hubtest::deliver(ladder, 14634, group(fighters));
    hubtest::deliver(ladder, 14608, list(fighters, killBlock));
    hubtest::deliver(ladder, 14624, "00 02" + own({}) + own({0, 0, "赵云"}));
    hubtest::deliver(ladder, 14626, "00 02" + pub({}) + pub({1}));
    hubtest::deliver(ladder, 14614, "00 00 00 00 00 00 00 8C A0 00 00 CB 20 00 03 00 00 03 E8 00 00 27 10 00 00 C3 50");
}

// The popup is made only once the main tab is open, then pushed on top of that tab instead of
// replacing it. If either is missing the result is nullptr and nothing is pushed.
CCNode* overMain(ZR_SceneMain* hub, const std::function<ZR_LayerWindow*()>& make)
{
    ZR_LayerWorldWarMain* main = opened<ZR_LayerWorldWarMain>(hub, kSubLayerWorldWar);
    ZR_LayerWindow* popup = main ? make() : nullptr;
    if (!main || !popup)
        return nullptr;
    main->pushLayer(popup, false);
    return popup;
}

std::vector<CCScrollView*> listsIn(CCNode* screen)
{
    std::vector<CCScrollView*> views;
    collect<CCScrollView>(screen, views);
    return views;
}

// The local static is built on the first call, so the suite below doesn't depend on the order in
// which globals are initialised. The lambdas stored here don't open anything until a test runs
// them. Names must be unique, with only letters, digits and underscores, because they become test
// names and the keys of the button exceptions below.
const std::vector<ScreenCase>& ladderScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"ladder_signup", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return opened<ZR_LayerWorldWarRegister>(hub, kSubLayerWorldWarRegister); }},
        {"ladder_main", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             fill();
             return opened<ZR_LayerWorldWarMain>(hub, kSubLayerWorldWar);
         }},
        {"ladder_ranks", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             fill();
             ZR_LayerWorldWarMain* main = opened<ZR_LayerWorldWarMain>(hub, kSubLayerWorldWar);
             // This tab is opened through its own click handler, which hands nothing back, so the
             // new screen has to be looked up in the hub's tree right after the call.
             if (main)
                 main->onRankClick(nullptr);
             std::vector<ZR_LayerWorldWarRank*> found;
             collect<ZR_LayerWorldWarRank>(hub, found);
             return found.empty() ? nullptr : found.front();
         },
         listsIn},
        {"ladder_records", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             fill();
             ZR_LayerWorldWarMain* main = opened<ZR_LayerWorldWarMain>(hub, kSubLayerWorldWar);
             ZR_LayerWorldWarComboRank* tab = ZR_LayerWorldWarComboRank::create();
             if (!main || !tab)
                 return nullptr;
             // Put up directly, in place of the main tab, once both layers are known to exist.
             main->replaceLayer(tab, false);
             return tab;
         },
         listsIn},
        {"ladder_reports", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             fill();
             ZR_LayerWorldWarMain* main = opened<ZR_LayerWorldWarMain>(hub, kSubLayerWorldWar);
             ZR_LayerWorldWarReport* tab = ZR_LayerWorldWarReport::create();
             if (!main || !tab)
                 return nullptr;
             // The report button itself only sends a request and the switch waits for the reply,
             // so the tab is put in place by hand here.
             main->replaceLayer(tab, false);
             return tab;
         },
         listsIn},
        {"ladder_guess", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             fill();
             return overMain(hub, [] { return (ZR_LayerWindow*)ZR_LayerWorldGuess::create(); });
         }},
        {"ladder_guess_stakes", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             fill();
             // True picks the even side of the bet, false the odd one.
             return overMain(hub, [] { return (ZR_LayerWindow*)ZR_LayerWorldWarGuessBuy::create(true); });
         }},
        {"ladder_buy", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* { return overMain(hub, [] { return (ZR_LayerWindow*)ZR_LayerWorldWarBuy::create(); }); }},
    };
    return cases;
}

class LadderScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        // Must match the fourth fighter in fill(), or the main tab would have no fighter of the
        // player's own and the exception for it below would no longer fit.
        ZR_RoleData::getInstance()->setUID(30001);
    }
};

}  // namespace

TEST_P(LadderScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(LadderScreenSizesTest, EveryButtonDoesSomething)
{
    // The lists name, by case, the buttons whose tap is expected to change nothing: mostly the
    // button of the tab already open. The numbers depend on the buttons each screen holds, so
    // adding or moving one can shift them. A key has to equal a case name from ladderScreens(),
    // and a case without an entry gets no exceptions.
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr,
                   {
                       // The main tab's own button; the player's own fighter, whose tap does nothing.
                       {"ladder_main", {1, 5}},
                       // The kill ranking's own tab button.
                       {"ladder_ranks", {2}},
                       // The streak records' own tab button.
                       {"ladder_records", {3}},
                       // The own reports' own tab button.
                       {"ladder_reports", {4}},
                   });
}

// The case name ends the test's name, as in
// Screens/LadderScreenSizesTest.EveryButtonDoesSomething/ladder_main, so one screen can be run
// with a filter.
INSTANTIATE_TEST_SUITE_P(Screens, LadderScreenSizesTest, ::testing::ValuesIn(ladderScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_ladder_screen_sizes
