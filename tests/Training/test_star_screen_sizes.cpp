// The star-slot screen from its shipped layout on the three design sizes, in
// the equipment page's place inside the hub: a panel between the hub's header
// and command bar that nothing shows through (../Role/ScreenSizesTestSupport.h).
// Its help page is the shared help layout, held by the dialog layout tests.

#include "../Team/TeamHubTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "StarGerTestSupport.h"

#include "Game/General/GerTemplete.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Training/ZR_LayerStarGer.h"

namespace test_star_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The star-slot screen of the first lineup general in the equipment page's
// place, with a slot whose position the shipped tables give a star.
ZR_LayerStarGer* starScreen(ZR_SceneMain* hub)
{
    if (GerTemplete* templ = ZR_GerManager::getInstance()->getGerTempleteByID(10001))
    {
        templ->setSuperGer(1);
        templ->setSuperGer2(101);
    }
    startest::Record r;
    r.openID = 2003;
    r.repu = 120;
    r.item = 21152;
    r.itemNum = 1;
    r.attris = {150, 120, 90, 60, 0, 0, 0, 0, 300, 240, 180, 120, 0, 0};
    r.attack = 1800;
    r.hp = 24000;
    hubtest::deliver(ZR_StarGerManager::getInstance(), 13802, "01 00 01 " + startest::record(r));
    ZR_TeamData::getInstance()->setCurIndex(0);
    hub->enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
    ZR_LayerGerEquipment* page = command ? dynamic_cast<ZR_LayerGerEquipment*>(command->getSubLayer()) : nullptr;
    ZR_LayerStarGer* screen = page ? ZR_LayerStarGer::create(page->getShowGer()) : nullptr;
    if (screen)
        page->pushLayer(screen, true);
    return screen;
}

const std::vector<ScreenCase>& starScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"star_slots", Place::kHubPopup, [](ZR_SceneMain* hub) -> CCNode* { return starScreen(hub); }},
    };
    return cases;
}

class StarScreenSizesTest : public teamhub::TeamHubFixture, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_P(StarScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(StarScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, StarScreenSizesTest, ::testing::ValuesIn(starScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_star_screen_sizes
