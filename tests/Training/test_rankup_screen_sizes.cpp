// The rank-up and ascension screens from their shipped layouts on the three
// design sizes, opened from the equipment page as a player opens them: between
// the hub's header and command bar, covering what lies beneath
// (../Role/ScreenSizesTestSupport.h).

#include "../Team/TeamHubTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerEnhanceSpecial.h"

namespace test_rankup_screen_sizes {

// Each case names a screen, the place it must keep and a function that brings it up: prepare()
// sets general 101's quality, the hub enters the equipment page, and that page's own button opens
// the rank-up screen, from which the ascension case goes one step further. A step that fails
// yields null instead of a screen. The same list drives both tests, one for placement and one for
// buttons.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// General 101 of the team hub (赵云飞, 5 stars) at a quality, with or without a namesake to eat.
void prepare(unsigned short quality, bool food)
{
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    gers->getGerDataByUID(101)->setGerQuallity(quality);
    // The lookup keeps a repeated call from adding a second 108. With food false nothing is
    // removed, so a 108 added earlier would stay.
    if (food && !gers->getGerDataByUID(108))
    {
        GerData* ger = new GerData();
        ger->setGerID(108);
        ger->setGerTypeID(10001);
        ger->setGerQuallity(2);
        ger->setGerLevel(12);
        gers->getGerDataArray()->addObject(ger);
        // The array holds its own reference once the general is added, so this drops only the one
        // from new.
        ger->release();
    }
}

// The rank-up screen opened by the equipment page's rank-up button.
ZR_LayerGerEnhance* rankUpFromEquipmentPage(ZR_SceneMain* hub)
{
    // Set before the layer is entered, since the equipment page opens on the general at the
    // current index.
    ZR_TeamData::getInstance()->setCurIndex(0);
    hub->enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
    ZR_LayerGerEquipment* page = command ? dynamic_cast<ZR_LayerGerEquipment*>(command->getSubLayer()) : nullptr;
    if (!page)
        return nullptr;
    page->onQualityUpClick(nullptr);
    // Read from the command layer again because the click swaps its sublayer; the result is null
    // if another layer is there.
    return dynamic_cast<ZR_LayerGerEnhance*>(command->getSubLayer());
}

const std::vector<ScreenCase>& rankUpScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"rankup_with_food", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             prepare(3, true);
             return rankUpFromEquipmentPage(hub);
         }},
        {"rankup_without_food", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             prepare(12, false);
             return rankUpFromEquipmentPage(hub);
         }},
        {"rankup_god", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             // At quality 9 the rank-up screen shows its god panel, the way into the ascension.
             prepare(9, false);
             return rankUpFromEquipmentPage(hub);
         }},
        {"ascension", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             prepare(9, false);
             ZR_LayerGerEnhance* rankUp = rankUpFromEquipmentPage(hub);
             if (!rankUp)
                 return nullptr;
             // Taken before the click, which replaces the rank-up screen in this window;
             // afterwards the window is asked for its new sublayer.
             CCNode* parent = rankUp->getParent();
             rankUp->onGodClicked(nullptr, 0);
             ZR_LayerWindow* window = parent ? dynamic_cast<ZR_LayerWindow*>(parent) : nullptr;
             return window ? dynamic_cast<ZR_LayerGerEnhanceSpecial*>(window->getSubLayer()) : nullptr;
         }},
    };
    return cases;
}

class RankUpScreenSizesTest : public teamhub::TeamHubFixture, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_P(RankUpScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(RankUpScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, RankUpScreenSizesTest, ::testing::ValuesIn(rankUpScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_rankup_screen_sizes
