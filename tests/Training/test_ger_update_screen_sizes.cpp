// The level-up screen and its food picker from their shipped layouts on the
// three design sizes, opened from the equipment page as a person opens them:
// between the hub's header and its command bar, the picker's list taking the
// room a taller screen gives (../Role/ScreenSizesTestSupport.h).

#include "../Team/TeamHubTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Training/ZR_LayerGerUpdate.h"
#include "Game/Training/ZR_NodeUpdateGerList.h"

namespace test_ger_update_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The level-up screen of the first lineup general, from its equipment page.
ZR_LayerGerUpdate* levelUp(ZR_SceneMain* hub)
{
    ZR_TeamData::getInstance()->setCurIndex(0);
    hub->enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
    ZR_LayerGerEquipment* page = command ? dynamic_cast<ZR_LayerGerEquipment*>(command->getSubLayer()) : nullptr;
    if (!page)
        return nullptr;
    page->onLevelUpClick(nullptr);
    ZR_LayerGerUpdate* screen = dynamic_cast<ZR_LayerGerUpdate*>(command->getSubLayer());
    if (screen)
    {
        // a food general in the first slot
        screen->getFoodList()->addObject(ZR_GerManager::getInstance()->getGerDataByUID(104));
        screen->reloadData();
    }
    return screen;
}

CCScrollView* pickerTable(CCNode* screen)
{
    ZR_NodeUpdateGerList* picker = dynamic_cast<ZR_NodeUpdateGerList*>(screen);
    return picker ? picker->getTableView() : nullptr;
}

const std::vector<ScreenCase>& levelUpScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"general_levelup", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return levelUp(hub); }},
        {"general_levelup_food", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerGerUpdate* screen = levelUp(hub);
             if (!screen)
                 return nullptr;
             CCNode* parent = screen->getParent();
             screen->onListClick(nullptr);
             return parent ? dynamic_cast<ZR_NodeUpdateGerList*>(parent->getChildren()->lastObject()) : nullptr;
         },
         [](CCNode* screen) { return std::vector<CCScrollView*>{pickerTable(screen)}; }},
    };
    return cases;
}

class LevelUpScreenSizesTest : public teamhub::TeamHubFixture, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_P(LevelUpScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(LevelUpScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelUpScreenSizesTest, ::testing::ValuesIn(levelUpScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_ger_update_screen_sizes
