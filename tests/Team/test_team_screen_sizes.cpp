// The team screens from their shipped layouts on the three design sizes: the
// lineup and equipment pages between the hub's header and command bar, the
// lieutenant windows on them over an opaque panel, and the team compare scene
// and the other role's pages covering the screen
// (../Role/ScreenSizesTestSupport.h).

#include "TeamHubTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Team/ZR_DataTeamCompare.h"
#include "Game/Team/ZR_LayerAidGerBatBox.h"
#include "Game/Team/ZR_LayerAidGerBox.h"
#include "Game/Team/ZR_LayerEqCompare.h"
#include "Game/Team/ZR_LayerGerAidHelp.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_SceneTeamCompare.h"

namespace test_team_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

ZR_LayerGerEquipment* equipmentPage(ZR_SceneMain* hub, unsigned char index = 0)
{
    ZR_TeamData::getInstance()->setCurIndex(0);
    hub->enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
    ZR_LayerGerEquipment* page = command ? dynamic_cast<ZR_LayerGerEquipment*>(command->getSubLayer()) : nullptr;
    if (page && index)
        page->moveToIndex(index);
    return page;
}

// A window the equipment page opens on its first lieutenant, as it opens it.
template <class W>
CCNode* fromEquipmentPage(ZR_SceneMain* hub, W* (*create)(), bool inPlace)
{
    ZR_LayerGerEquipment* page = equipmentPage(hub, 4);
    W* window = page ? create() : nullptr;
    if (window)
        page->pushLayer(window, inPlace);
    return window;
}

ZR_LayerAidGerBox* refreshBox() { return ZR_LayerAidGerBox::create(1); }
ZR_LayerAidGerBatBox* batchBox() { return ZR_LayerAidGerBatBox::create(1); }

// The compare scene of two records running in place of the hub.
ZR_SceneTeamCompare* compareScene()
{
    ZR_DataTeamCompare* viewed = ZR_DataTeamCompare::create();
    ZR_DataTeamCompare* side = ZR_DataTeamCompare::create();
    viewed->setRoleID(901);
    viewed->setRoleName("远方");
    viewed->setRoleLevel(44);
    side->setRoleID(555);
    side->setRoleName("本服");
    side->setRoleLevel(61);
    for (unsigned short type : {10002, 10004, 10007})
    {
        GerData* g = new GerData();
        g->setGerTypeID(type);
        g->setGerLevel(30);
        viewed->getTeamArray()->addObject(g);
        side->getTeamArray()->addObject(g);
        g->release();
    }
    CCScene* scene = ZR_SceneTeamCompare::scene(viewed, side);
    if (!scene)
        return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    zr_test::runFrame(0);
    return ZR_SceneTeamCompare::fromScene(scene);
}

const std::vector<ScreenCase>& teamScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"lineup_page", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             hub->enterLayer(kMainLayerTeam, kSubLayerTeamPage, false);
             return hub->getSubLayer();
         }},
        {"equipment_page", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             equipmentPage(hub);
             return hub->getSubLayer();
         }},
        {"equipment_page_lieutenant", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             equipmentPage(hub, 4);
             return hub->getSubLayer();
         }},
        {"lieutenant_refresh", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return fromEquipmentPage(hub, refreshBox, true); }},
        {"lieutenant_batch_refresh", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return fromEquipmentPage(hub, batchBox, true); }},
        {"lieutenant_help", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return fromEquipmentPage(hub, &ZR_LayerGerAidHelp::create, false); }},
        {"team_compare", Place::kScene, [](ZR_SceneMain*) -> CCNode* { return compareScene(); }},
        {"other_team_pages", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_SceneTeamCompare* compare = compareScene();
             if (!compare)
                 return nullptr;
             TeamDataStruct records[6];
             TeamDataStruct* pointers[6];
             for (int i = 0; i < 6; ++i)
             {
                 records[i].ger = nullptr;
                 for (int s = 0; s < 11; ++s)
                     records[i].item[s] = nullptr;
                 if (i < 3)
                 {
                     records[i].ger = new GerData();  // the pages adopt this reference
                     records[i].ger->setGerID(700 + i);
                     records[i].ger->setGerTypeID((unsigned short)(10001 + i));
                 }
                 pointers[i] = &records[i];
             }
             ZR_LayerEqCompare* pages = ZR_LayerEqCompare::create(pointers, nullptr, 0, "远方", 0, 0);
             if (pages)
                 compare->pushLayer(pages, true);
             return pages;
         }},
    };
    return cases;
}

class TeamScreenSizesTest : public teamhub::TeamHubFixture, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_P(TeamScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(TeamScreenSizesTest, EveryButtonDoesSomething)
{
    static const IdleButtons idle = {
        // the strip's head of the general shown; the third treasure slot stays
        // locked below role level 40 (the role is 30), its lock cover shown
        {"equipment_page", {1, 11}},
        // the head of the general already shown
        {"other_team_pages", {2}},
        // the strip's head of the lieutenant page already shown
        {"equipment_page_lieutenant", {2}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, TeamScreenSizesTest, ::testing::ValuesIn(teamScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_team_screen_sizes
