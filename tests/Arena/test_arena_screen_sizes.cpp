// The arena tab with its ranking, reports and top-eight lists from their
// shipped layouts on the three design sizes, opened from the hub as a person
// opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"

#include "../Role/ScreenSizesTestSupport.h"
#include "ArenaTabTestSupport.h"

#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Arena/ZR_LayerPVPRanking.h"
#include "Game/Arena/ZR_LyaerReportTop8.h"
#include "Game/Arena/ZR_PvpTable.h"
#include "Game/Item/ItemManager.h"
#include "Game/Social/ZR_MailData.h"
#include "cocoa/CCSet.h"

namespace test_arena_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The arena tab the hub opens for the PvP layer 23.
ZR_PvpTable* arenaTab(ZR_SceneMain* hub)
{
    // Opening the layer may build the tab below the hub's direct children, so the whole tree is
    // searched after two frames at 60 per second. When no tab turns up the result is null, which
    // each screen case passes on as its own failure to open.
    hub->enterLayer(kMainLayerPVP, kSubLayerPvpTable, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    std::vector<ZR_PvpTable*> found;
    collect<ZR_PvpTable>(hub, found);
    return found.empty() ? nullptr : found.front();
}

// The arena list of a player at rank 500, as the manager holds it after 10802.
void fillList()
{
    ZR_DataPVPManager* arena = ZR_DataPVPManager::getInstance();
    // Clearing first makes the helper repeatable: a second call again leaves the eleven rows 490
    // to 500 rather than adding eleven more.
    arena->getPVPRankArray()->removeAllObjects();
    arena->setRoleRank(500);
    for (unsigned short r = 490; r <= 500; ++r)
    {
        ZR_DataPVPRank* rank = new ZR_DataPVPRank();
        // Rank 500 is the player's own row and takes the role's id, set to 30001 in SetUp. The
        // others get ids from 40490 to 40499, so none can match it.
        rank->setRoleID(r == 500 ? ZR_RoleData::getInstance()->getUID() : 40000u + r);
        rank->setRoleRank(r);
        rank->setRoleLevel(30);
        rank->setRoleFightPower(48200);
        rank->setCanFight(r < 500);
        rank->setRoleName(("对手" + std::to_string(r)).c_str());
        // Odd ranks carry a guild name and even ranks none, so the layout is measured with both
        // kinds of row.
        rank->setUnionName(r % 2 ? "龙骧营" : "");
        arena->getPVPRankArray()->addObject(rank);
        // The array holds its own reference after addObject, so this drops the one from new and
        // leaves the array as owner.
        rank->release();
    }
}

std::vector<CCScrollView*> listsIn(CCNode* screen)
{
    std::vector<CCScrollView*> views;
    // For the arena tab only the lists inside its container count; another kind of screen is
    // searched from its root.
    ZR_PvpTable* tab = dynamic_cast<ZR_PvpTable*>(screen);
    collect<CCScrollView>(tab ? tab->getContainer() : screen, views);
    return views;
}

const std::vector<ScreenCase>& arenaScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"arena_ranking", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_PvpTable* tab = arenaTab(hub);
             if (!tab)
                 return nullptr;
             fillList();
             // The empty reply goes to the tab, not to the manager. The manager clears its rows on
             // an empty 10802, which would undo fillList.
             hubtest::deliver(tab, 10802, "");
             return tab;
         },
         listsIn},
        {"arena_reports", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_PvpTable* tab = arenaTab(hub);
             if (!tab)
                 return nullptr;
             // The report data is in place before the click that opens the report page.
             hubtest::deliver(ZR_MailData::getInstance(), 11502,
                              "04 01 00 01 00 00 00 00 00 00 00 01 90 " + arenatab::str("孙仲谋") +
                                  " 00 00 75 A6 00 00 00 00 00 03 00 02");
             tab->OnClickReport(nullptr);
             return tab;
         }},
        {"arena_top8", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_PvpTable* tab = arenaTab(hub);
             if (!tab)
                 return nullptr;
             // Here the click comes first, and the tab that is then showing the top-eight page
             // receives the reply with eight entries.
             tab->onClickReportTop8(nullptr);
             hubtest::deliver(tab, 10807, arenatab::top8Reply(arenatab::top8Entries(8), 8));
             return tab;
         },
         listsIn},
    };
    return cases;
}

class ArenaScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setUID(30001);
        role->setPVPTimes(12);
        ZR_DataPVPManager::getInstance();
        ZR_MailData::getInstance();
    }
    void TearDown() override
    {
        // The base teardown runs while the managers still exist; they are destroyed only after it.
        hubtest::HubScreensTest::TearDown();
        ZR_DataPVPManager::destroyInstance();
        ZR_MailData::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(ArenaScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ArenaScreenSizesTest, EveryButtonDoesSomething)
{
    // The numbers are the buttons excused from having an effect, keyed by case name. The reports
    // case has no entry, so each button tapped there must act.
    const IdleButtons idle = {
        // The ranking tab is the one shown.
        {"arena_ranking", {11}},
        // The top-eight tab is the one shown.
        {"arena_top8", {7}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, ArenaScreenSizesTest, ::testing::ValuesIn(arenaScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_arena_screen_sizes
