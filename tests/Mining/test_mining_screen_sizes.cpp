// The mining screens from their shipped layouts on the three design sizes,
// opened from the hub's PvP page as a person opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "MiningTestSupport.h"

#include "Game/Arena/ZR_LayerPVP.h"
#include "Game/Mining/ZR_LayerMineAttack.h"
#include "Game/Mining/ZR_LayerMineBuff.h"
#include "Game/Mining/ZR_LayerMineFriendList.h"
#include "Game/Mining/ZR_LayerMinePartnerInvite.h"
#include "Game/Mining/ZR_LayerMineReport.h"
#include "Game/Mining/ZR_LayerMineSelf.h"
#include "Game/Mining/ZR_LayerMining.h"
#include "Game/Mining/ZR_LayerResultMining.h"
#include "Game/Mining/ZR_MiningDataManager.h"

namespace test_mining_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// Fetched on each use, because the fixture destroys the manager around each test and a kept
// pointer would dangle.
ZR_MiningDataManager* mining() { return ZR_MiningDataManager::getInstance(); }

// Delivers the mines before entering the page, so the map finds its list when it is built. Returns
// null if either layer on the way is of another type.
ZR_LayerMining* miningMap(ZR_SceneMain* hub)
{
    std::vector<minetest::Mine> list;
    // Six mines with owners 30101 to 30106 and types 1 to 6, one for each place of the map. None
    // belongs to role 777, so none counts as the own mine.
    for (unsigned int i = 0; i < 6; ++i)
        list.push_back({30101 + i, "矿主" + std::to_string(i), "守卫", 30, 48200, 1 + i % 6});
    hubtest::deliver(mining(), 13704, minetest::mines(list));
    hub->enterLayer(kMainLayerPVP, kSubLayerMining, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    // The map sits two levels down: the hub holds the PvP page, and that page holds the map.
    ZR_LayerPVP* pvp = dynamic_cast<ZR_LayerPVP*>(hub->getSubLayer());
    return pvp ? dynamic_cast<ZR_LayerMining*>(pvp->getSubLayer()) : nullptr;
}

// The window is made once the map stands, so that no frame passes between its making and its push.
CCNode* pushedOnMap(ZR_SceneMain* hub, const std::function<ZR_LayerWindow*()>& make, bool takePlace)
{
    // A missing map skips make() altogether, and either failure comes back as null.
    ZR_LayerMining* map = miningMap(hub);
    ZR_LayerWindow* window = map ? make() : nullptr;
    if (!window)
        return nullptr;
    map->pushLayer(window, takePlace);
    return window;
}

// Each case has a name, the place the screen should keep, a function that opens it and, for
// screens with a list, one that returns the scroll views. The static list is built on the first
// call and shared afterwards.
const std::vector<ScreenCase>& miningScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"mining_map", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return miningMap(hub); }},
        {"mining_attack", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerMining* map = miningMap(hub);
             // Taken after miningMap(), which delivers the list; before that the fresh manager has
             // no mine 30101.
             const ZR_MineDataUnit* mine = mining()->GetMineData(30101);
             ZR_LayerMineAttack* window = mine ? ZR_LayerMineAttack::create(mine) : nullptr;
             if (!map || !window)
                 return nullptr;
             map->pushLayer(window, false);
             return window;
         }},
        {"mining_self", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             // Six prices, one for each row, so no row falls back on the table's cost.
             hubtest::deliver(mining(), 13709, minetest::selfMine(1, 7200, 0, {100, 200, 300, 400, 500, 600}));
             return pushedOnMap(hub, [] { return ZR_LayerMineSelf::create(); }, true);
         }},
        {"mining_buff", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             // The lambda takes the terms by reference, which holds because pushedOnMap() runs it
             // before this function returns.
             ZR_MineBuffInfo terms;
             terms.useLimit = 3;
             terms.goldPrice = 50;
             terms.rewardValue1 = 20;
             terms.rewardValue2 = 30;
             terms.duration = 5400;
             terms.extraValue = 2;
             return pushedOnMap(hub, [&terms] { return ZR_LayerMineBuff::create(terms); }, false);
         }},
        {"mining_history", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             // Reports of type 1 and type 2 alternate, so the list shows both kinds of row.
             hubtest::deliver(mining(), 13733, minetest::reports({{1}, {2, 2}, {3}, {4, 2}, {5}}));
             return pushedOnMap(hub, [] { return ZR_LayerMineReport::create(); }, true);
         },
         [](CCNode* screen) {
             // A screen of another type yields a null entry instead of a bad pointer.
             ZR_LayerMineReport* list = dynamic_cast<ZR_LayerMineReport*>(screen);
             return std::vector<CCScrollView*>{list ? list->getTable() : nullptr};
         }},
        {"mining_guards", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             hubtest::deliver(mining(), 13715,
                              minetest::partners({{21, "诸葛亮"}, {22, "庞统", 2}, {23, "法正"}, {24, "马良"}, {25, "简雍"}}));
             return pushedOnMap(hub, [] { return ZR_LayerMineFriendList::create(); }, true);
         },
         [](CCNode* screen) {
             // The guard list and the invitation list are both looked up through
             // ZR_LayerMineGuardList, whose getTable() gives the scroll view.
             ZR_LayerMineGuardList* list = dynamic_cast<ZR_LayerMineGuardList*>(screen);
             return std::vector<CCScrollView*>{list ? list->getTable() : nullptr};
         }},
        {"mining_invites", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             hubtest::deliver(mining(), 13721, minetest::partners({{31, "孙权"}, {32, "周瑜", 2}}));
             ZR_LayerMinePartnerInvite* list = ZR_LayerMinePartnerInvite::create();
             if (!list)
                 return nullptr;
             // Pushed on the hub itself: this list is opened without entering the map first.
             hub->pushLayer(list, true);
             return list;
         },
         [](CCNode* screen) {
             ZR_LayerMineGuardList* list = dynamic_cast<ZR_LayerMineGuardList*>(screen);
             return std::vector<CCScrollView*>{list ? list->getTable() : nullptr};
         }},
        {"mining_result", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerResultMining* window = ZR_LayerResultMining::create(1500, true);
             // Added beside the hub under their common parent, not to the hub's own layers, and
             // with a z-order of 40.
             if (window)
                 hub->getParent()->addChild(window, 40);
             return window;
         }},
    };
    return cases;
}

// Joins the hub fixture with the screen cases as parameter, so each test below runs once for each
// case.
class MiningScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        // Lists left by an earlier test would show on the screens, so the manager is dropped once
        // the hub fixture is ready; the next use makes a new one.
        ZR_MiningDataManager::destoryInstance();
        ZR_RoleData::getInstance()->setUID(777);
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_MiningDataManager::destoryInstance();
    }
};

}  // namespace

TEST_P(MiningScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(MiningScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, MiningScreenSizesTest, ::testing::ValuesIn(miningScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_mining_screen_sizes
