// The emperor bracket and its popups from their shipped layouts on the three
// design sizes, opened from the hub as a person opens them
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_LayerEmperor.h"
#include "Game/Contest/ZR_LayerEmperorBet.h"
#include "Game/Contest/ZR_LayerEmperorGuess.h"
#include "Game/Contest/ZR_LayerEmperorReplay.h"

namespace test_emperor_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// Builds a string as the replies carry it: the byte length in four hex digits, then each byte in
// two. In UTF-8 "龙啸天" is nine bytes, so its text begins "0009 E9 BE 99". The length counts bytes,
// not characters.
std::string text(const std::string& s)
{
    char len[8];
    snprintf(len, sizeof(len), "%04X", (unsigned)s.size());
    std::string out = len;
    for (unsigned char c : s)
    {
        char b[4];
        snprintf(b, sizeof(b), " %02X", c);
        out += b;
    }
    return out;
}

// The semi-finals of a bracket of eight, one game fought, betting open.
ZR_LayerEmperor* bracket(ZR_SceneMain* hub)
{
    const char* names[] = {"龙啸天", "白衣卿相", "铁血战神", "云中君", "紫霞仙子", "霸王项", "逍遥子", "风云再起"};
    const unsigned char reached[] = {2, 1, 1, 2, 2, 1, 1, 2};
    // The last byte, 08, is the number of player records the loop below appends, so it must change
    // together with names and reached.
    std::string enter = "01 03 02 01 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 08";
    for (unsigned int p = 0; p < 8; ++p)
    {
        char head[32];
        snprintf(head, sizeof(head), " %08X ", 50101 + p);
        char tail[16];
        snprintf(tail, sizeof(tail), " 01 %02X 01", reached[p]);
        enter += head + text(names[p]) + tail;
    }
    enter += " 00 00 00 00 00 00 10 00";
    // The manager gets the bracket before the layer is entered, so the screen is built from a
    // filled list. The popups' openers check the result for null before they go on.
    hubtest::deliver(ZR_EmperorDataManager::getInstance(), 12804, enter);
    hub->enterLayer(kMainLayerPVP, kSubLayerEmperor, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    return first<ZR_LayerEmperor>(hub);
}

const std::vector<ScreenCase>& emperorScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"emperor_bracket", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return bracket(hub); }},
        {"emperor_bet", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerEmperor* screen = bracket(hub);
             if (!screen)
                 return nullptr;
             // The stakes are 1000, 5000 and 10000 silver (03 E8, 13 88, 27 10). C3 B5 and C3 B8
             // are role ids 50101 and 50104, the first and fourth names of the bracket, so both
             // must stay in step with the ids made there.
             hubtest::deliver(screen, 12816,
                              "01 01 00 00 03 E8 02 00 00 13 88 03 00 00 27 10 00 00 C3 B5 00 01 D4 C0 00 00 C3 B8 "
                              "00 01 73 18");
             zr_test::runFrames(1, 1.0f / 60.0f);
             // The first choice is random: the first player, so that the taps tell the same each time.
             ZR_LayerEmperorBet* bet = first<ZR_LayerEmperorBet>(hub);
             if (bet)
                 bet->onRoleOneClick(nullptr);
             return bet;
         }},
        {"emperor_results", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerEmperor* screen = bracket(hub);
             if (!screen)
                 return nullptr;
             std::string bets = "01 00 06";
             // The last byte runs 1, 2, 3 and round again, so won, lost and undecided bets each
             // fill two of the six rows. The stake is 0B B8, 3000 silver.
             for (int n = 0; n < 6; ++n)
                 bets += " " + text("龙啸天") + " " + text("白衣卿相") + " " + text("龙啸天") + " 00 00 0B B8 0" +
                         std::to_string(n % 3 + 1);
             hubtest::deliver(screen, 12811, bets);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerEmperorGuess>(hub);
         }},
        {"emperor_replays", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerEmperor* screen = bracket(hub);
             if (!screen)
                 return nullptr;
             // The count 07 must match the loop. Each fight ends in its own id, 1 to 7, written as
             // a "0" and one digit, which holds for up to nine fights.
             std::string fights = "00 07";
             for (int n = 0; n < 7; ++n)
                 fights += " " + text("紫霞仙子") + " " + text("霸王项") + " 01 00 00 00 00 00 00 00 0" +
                           std::to_string(n + 1);
             hubtest::deliver(screen, 12808, fights);
             zr_test::runFrames(1, 1.0f / 60.0f);
             return first<ZR_LayerEmperorReplay>(hub);
         }},
    };
    return cases;
}

class EmperorScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_P(EmperorScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(EmperorScreenSizesTest, EveryButtonDoesSomething)
{
    // The pairs name buttons whose tap may change nothing. They count from one through two
    // players, three stakes and close, so 1 is the first player and 3 the first stake.
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr,
                   {
                       // The first player and the first tier, both chosen already.
                       {"emperor_bet", {1, 3}},
                   });
}

// Each case's name becomes part of its test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, EmperorScreenSizesTest, ::testing::ValuesIn(emperorScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_emperor_screen_sizes
