// The one-on-one sign-up screen and its list popup from their shipped layouts
// on the three design sizes, opened from the hub as a person opens them
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "OnesWireTestSupport.h"

#include "Game/CrossServer/ZR_LayerOnesFight.h"
#include "Game/CrossServer/ZR_LayerOnesJonin.h"
#include "Game/CrossServer/ZR_LayerOnesReplay.h"
#include "Game/CrossServer/ZR_LayerOnesReport.h"
#include "Game/CrossServer/ZR_LayerOnesSupport.h"
#include "Game/CrossServer/ZR_LayerOnesRankList.h"
#include "Game/CrossServer/ZR_OnesData.h"

namespace test_ones_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The sign-up screen of a preliminary followed live, with a few pushed fights.
ZR_LayerOnesJonin* signUp(ZR_SceneMain* hub)
{
    onestest::Info i;
    i.status = 4;
    i.isSign = 1;
    // The state reply reaches the data manager before the layer is entered, so status 4 and the
    // sign-up flag are already there when the hub builds the one-on-one screen.
    hubtest::deliver(ZR_OnesData::getInstance(), 12921, onestest::info(i));
    hub->enterLayer(kMainLayerPVP, kSubLayerOnes, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerOnesJonin* screen = first<ZR_LayerOnesJonin>(hub);
    // When the hub shows some other layer there is nothing to find; the null travels up through
    // the callers, which stop before they deliver a push to it.
    if (!screen)
        return nullptr;
    // Rounds 5, 5, 4, 4 change once on the way, so the list holds fights of two rounds and not
    // just one run of equal rows.
    for (unsigned char r : {5, 5, 4, 4})
        hubtest::deliver(screen, 12901, onestest::match(onestest::between("赵子龙", 1, "马孟起", 2, r, {1, 0, 1})));
    return screen;
}

// The bracket of an edition that is over, with its final stage.
ZR_LayerOnesFight* bracket(ZR_SceneMain* hub)
{
    using namespace onestest;
    Info i;
    i.status = 12;
    const char* names[] = {"赵子龙", "马孟起", "张翼德", "黄汉升", "关云长", "魏文长", "姜伯约", "庞令明"};
    for (unsigned int p = 0; p < 8; ++p)
        i.matches.push_back(between(names[p], p + 1, "对手", 100 + p, 4, {1}));
    // Neighbouring names meet: p = 0, 2, 4, 6 gives 1 against 2, 3 against 4, 5 against 6 and 7
    // against 8, with 300, 302, 304 and 306 as the last argument. The later rounds must keep one
    // name of each pair: 1 meets 3, 5 meets 7, then 1 meets 5.
    for (unsigned int p = 0; p < 8; p += 2)
        i.matches.push_back(between(names[p], p + 1, names[p + 1], p + 2, 3, {1, 0, 1}, 300 + p));
    i.matches.push_back(between(names[0], 1, names[2], 3, 2, {1}));
    i.matches.push_back(between(names[4], 5, names[6], 7, 2, {1}));
    i.matches.push_back(between(names[0], 1, names[4], 5, 1, {1, 1, 1}));
    i.supportName = "赵子龙";
    i.supportPrice = 50000;
    hubtest::deliver(ZR_OnesData::getInstance(), 12921, info(i));
    hub->enterLayer(kMainLayerPVP, kSubLayerOnes, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    return first<ZR_LayerOnesFight>(hub);
}

// Gathers the scroll views anywhere below the screen. Cases whose screens hold a list name this
// function as their last member.
std::vector<CCScrollView*> listsIn(CCNode* screen)
{
    std::vector<CCScrollView*> views;
    collect<CCScrollView>(screen, views);
    return views;
}

// Built once, on the first call. The lambdas capture nothing and get the hub as an argument, so
// one entry can open its screen on more than one hub.
const std::vector<ScreenCase>& onesScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"ones_signup", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return signUp(hub); }, listsIn},
        {"ones_list", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerOnesJonin* screen = signUp(hub);
             if (!screen)
                 return nullptr;
             // The two bytes before the names are their count, 7, and must agree with the loop
             // below; each name is followed by two more bytes. One frame after the delivery the
             // popup is looked up on the hub.
             std::string names = "00 00 07";
             for (int n = 0; n < 7; ++n)
                 names += " " + onestest::str("主公" + std::to_string(n) + "号") + " 00 01";
             hubtest::deliver(screen, 12925, names);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerOnesRankList>(hub);
         }},
        {"ones_bracket", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return bracket(hub); }},
        {"ones_match", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerOnesFight* screen = bracket(hub);
             if (!screen)
                 return nullptr;
             // The click handler is called directly, with no sender and event 0, so the popup does
             // not depend on where the button lies at a given design size.
             screen->onReplay1_1Click(nullptr, 0);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerOnesReplay>(hub);
         }},
        {"ones_support", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerOnesFight* screen = bracket(hub);
             if (!screen)
                 return nullptr;
             std::string list = "00 03";
             for (unsigned int n = 0; n < 3; ++n)
                 list += " " + onestest::candidate(onestest::Candidate{n + 1, "主公" + std::to_string(n), 1, 50,
                                                                       90000, 150000000, 0, 1});
             // The list opens with the count 3, matching the loop above, and the closing four
             // bytes belong to the same reply.
             hubtest::deliver(screen, 12933, list + " 00 00 00 01");
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerOnesSupport>(hub);
         }},
        {"ones_report", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerOnesFight* screen = bracket(hub);
             if (!screen)
                 return nullptr;
             std::string page = "00 00 06";
             for (unsigned int n = 0; n < 6; ++n)
                 page += " " + onestest::match(onestest::between("甲" + std::to_string(n), n + 1, "乙", 50 + n, 5, {1}));
             hubtest::deliver(screen, 12904, page);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerOnesReport>(hub);
         },
         listsIn},
    };
    return cases;
}

class OnesScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // The base fixture comes first; the data manager is then fetched only so that an instance
    // exists before a case delivers to it.
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_OnesData::getInstance();
    }
    // The base fixture is taken down before the singleton, so whatever it tears down can still
    // reach the data. Destroying the instance last keeps one case's status and matches out of the
    // next.
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_OnesData::destroyInstance();
    }
};

}  // namespace

TEST_P(OnesScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(OnesScreenSizesTest, EveryButtonDoesSomething)
{
    // The sky list's tab, the list shown.
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, {{"ones_bracket", {1}}});
}

// The case name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, OnesScreenSizesTest, ::testing::ValuesIn(onesScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_ones_screen_sizes
