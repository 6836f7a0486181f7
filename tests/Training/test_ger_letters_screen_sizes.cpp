// The general title screen from its shipped layout in the hub on the three design
// sizes, opened from the hub's entry: between the hub's header and command bar,
// with and without a chosen general (../Role/ScreenSizesTestSupport.h).

#include "GerLettersTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Role/ZR_LayerMain.h"

namespace test_ger_letters_screen_sizes {

USING_NS_CC;
using namespace screensizes;
using namespace letterstest;

namespace {

// Opens the screen through the hub's entry, as a person does.
CCNode* openFromHub(ZR_SceneMain* hub, unsigned long long chosen)
{
    ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
    if (!main)
        return nullptr;
    cocos2d::CCUserDefault::sharedUserDefault()->setStringForKey(kLastGerKey, std::to_string(chosen));
    main->onScrollGerLetterClicked(nullptr);
    std::vector<ZR_LayerGerLetters*> screens;
    collect<ZR_LayerGerLetters>(hub, screens);
    return screens.empty() ? nullptr : screens.front();
}

const std::vector<ScreenCase>& titleScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"titles_prompt", Place::kBetweenBars, [](ZR_SceneMain* hub) { return openFromHub(hub, 0); }},
        {"titles_general_with_costs", Place::kBetweenBars, [](ZR_SceneMain* hub) { return openFromHub(hub, 81); }},
        {"titles_general_item_costs", Place::kBetweenBars, [](ZR_SceneMain* hub) { return openFromHub(hub, 82); }},
        {"titles_general_at_the_top", Place::kBetweenBars, [](ZR_SceneMain* hub) { return openFromHub(hub, 83); }},
    };
    return cases;
}

class GerLettersScreenSizesTest : public LettersFixture, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        LettersFixture::SetUp();
        addGer(81, kFiveStar, 1, 3);
        addGer(82, kThreeStar, 0, 12);
        addGer(83, kFiveStar, 3);
        ZR_RoleData::getInstance()->setCoin(1500);  // silver short: the red cost text
    }
};

}  // namespace

TEST_P(GerLettersScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(GerLettersScreenSizesTest, EveryButtonDoesSomething)
{
    static const IdleButtons idle = {
        // Cost places without an item (no general, two item costs, the top title): no detail to show.
        {"titles_prompt", {3, 4, 5, 6}},
        {"titles_general_with_costs", {5, 6}},
        {"titles_general_at_the_top", {3, 4, 5, 6}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, GerLettersScreenSizesTest, ::testing::ValuesIn(titleScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_ger_letters_screen_sizes
