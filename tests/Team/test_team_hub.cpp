// The hub's fourth main layer opens the team command window on the chosen page;
// both pages are laid out between the hub's header and command bar.
// ZR_KEEP_RENDERS=1 writes their pictures (640x960) to team-renders-out/ beside
// the test program.

#include "TeamHubTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"

#include "NodesStage.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/General/GerData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_LayerGerTeam.h"
#include "Game/Training/ZR_StarGerManager.h"

#include <sys/stat.h>

namespace test_team_hub {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

void keep(const std::string& name)
{
    const char* flag = getenv("ZR_KEEP_RENDERS");
    if (!flag || std::string(flag) != "1")
        return;
    mkdir("team-renders-out", 0755);
    zr_image_compare::Picture picture = renderPicture(CCDirector::sharedDirector()->getRunningScene());
    EXPECT_TRUE(zr_image_compare::savePng(picture, "team-renders-out/" + name + ".png")) << name;
}

class TeamHubTest : public teamhub::TeamHubFixture
{
protected:
    TeamHubTest() : stage(zr_test::portraitStage()) {}
    // The page's frame lies between the hub's command bar and header.
    void checkBetweenBars(CCNode* page, const std::string& name)
    {
        float top = CCDirector::sharedDirector()->getWinSize().height - 64.0f;
        std::vector<CCNode*> nodes;
        gatherButtons(page, nodes);
        ASSERT_FALSE(nodes.empty()) << name;
        for (CCNode* n : nodes)
        {
            CCRect box = worldBox(n);
            EXPECT_GE(box.getMinY(), 58.0f - 0.5f) << name << " " << describeBox(box);
            EXPECT_LE(box.getMaxY(), top + 0.5f) << name << " " << describeBox(box);
            EXPECT_GE(box.getMinX(), -0.5f) << name;
            EXPECT_LE(box.getMaxX(), 320.5f) << name;
        }
    }
    static void gatherButtons(CCNode* node, std::vector<CCNode*>& out)
    {
        // What scroll views hold is clipped to their view.
        if (!node || !node->isVisible() || dynamic_cast<CCScrollView*>(node))
            return;
        if (dynamic_cast<CCMenuItem*>(node))
            out.push_back(node);
        CCArray* children = node->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            gatherButtons((CCNode*)children->objectAtIndex(i), out);
    }

    zr_test::ScopedStage stage;
};

TEST_F(TeamHubTest, FourthMainLayerOpensTheCommandWindowOnTheChosenPage)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    ZR_TeamData::getInstance()->setNowGer(103);

    hub->enterLayer(kMainLayerTeam, kSubLayerTeamPage, false);
    zrtest::PumpFrames(2);
    ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
    ASSERT_NE(nullptr, command);
    EXPECT_EQ(kSubLayerTeamPage, command->getLayerGerType());
    EXPECT_EQ(0u, ZR_TeamData::getInstance()->getNowGer());
    ZR_LayerGerTeam* lineup = dynamic_cast<ZR_LayerGerTeam*>(command->getSubLayer());
    ASSERT_NE(nullptr, lineup);
    checkBetweenBars(lineup, "lineup");
    zrtest::PumpFrames(20, 1.0f / 60.0f);
    keep("lineup");

    // The main screen's head of position 3 opens the equipment page on it.
    ZR_TeamData::getInstance()->setCurIndex(2);
    hub->enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
    zrtest::PumpFrames(2);
    command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
    ASSERT_NE(nullptr, command);
    ZR_LayerGerEquipment* equip = dynamic_cast<ZR_LayerGerEquipment*>(command->getSubLayer());
    ASSERT_NE(nullptr, equip);
    EXPECT_EQ(2, equip->getCurIndex());
    EXPECT_EQ(103u, equip->getShowGer());
    checkBetweenBars(equip, "equipment");
    keep("equipment_lineup_general");

    equip->moveToIndex(4);  // the first lieutenant
    zrtest::PumpFrames(20, 1.0f / 60.0f);
    EXPECT_EQ(106u, equip->getShowGer());
    checkBetweenBars(equip, "lieutenant");
    keep("equipment_lieutenant");
}

// Each head of the main screen, tapped where it stands, opens the equipment
// page on its own general; the open heads past the lineup open the lineup page.
TEST_F(TeamHubTest, MainScreenHeadTapsOpenTheEquipmentPageOnThatHeadsGeneral)
{
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    // Positions 1, 2, 3 and 5 hold 101, 102, 103 and 105; the heads list them in that order.
    const unsigned long long generals[] = {101, 102, 103, 105, 0, 0};
    for (int k = 0; k < 6; ++k)
    {
        SCOPED_TRACE(k + 1);
        hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
        zrtest::PumpFrames(2);
        ZR_LayerMain* main = dynamic_cast<ZR_LayerMain*>(hub->getSubLayer());
        ASSERT_NE(nullptr, main);
        CCNode* head = main->getHeadContainer(k);
        ASSERT_NE(nullptr, head);
        CCPoint at = head->convertToWorldSpace(CCPointZero);
        window_test::Finger finger;
        finger.tap(at.x, at.y);
        zrtest::PumpFrames(2);

        ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
        ASSERT_NE(nullptr, command);
        if (!generals[k])
        {
            EXPECT_EQ(kSubLayerTeamPage, command->getLayerGerType());
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerGerTeam*>(command->getSubLayer()));
            continue;
        }
        ZR_LayerGerEquipment* equip = dynamic_cast<ZR_LayerGerEquipment*>(command->getSubLayer());
        ASSERT_NE(nullptr, equip);
        EXPECT_EQ(k, equip->getCurIndex());
        EXPECT_EQ(generals[k], equip->getShowGer());
    }

    // A current position without a general opens the page on the first one.
    ZR_TeamData::getInstance()->setCurIndex(3);
    hub->enterLayer(kMainLayerTeam, kSubLayerGerEquip, false);
    zrtest::PumpFrames(2);
    ZR_LayerGerCommand* command = dynamic_cast<ZR_LayerGerCommand*>(hub->getSubLayer());
    ASSERT_NE(nullptr, command);
    ZR_LayerGerEquipment* equip = dynamic_cast<ZR_LayerGerEquipment*>(command->getSubLayer());
    ASSERT_NE(nullptr, equip);
    EXPECT_EQ(0, equip->getCurIndex());
    EXPECT_EQ(101u, equip->getShowGer());
}

}  // namespace

}  // namespace test_team_hub
