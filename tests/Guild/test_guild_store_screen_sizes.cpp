// The warehouse and its applicants screen from their shipped layouts in the
// place of the hub's content on the three design sizes: between the hub's
// header and command bar, their lists taking the room a taller screen gives
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "GuildScreensTestSupport.h"
#include "GuildStoreTestSupport.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/Guild/ZR_LayerUnionStorage.h"
#include "Game/Guild/ZR_LayerUnionStorageReqestList.h"

namespace test_guild_store_screen_sizes {

// Both tests put the warehouse and its applicants screen through the shared size and button
// checks. A lambda presents the hub and then delivers a guild and a filled warehouse, and the
// case's opener creates its screen on the hub that comes back. That order matters most for the
// applicants screen, which is created from an entry in the copy. The fixture owns the lifetime of
// the managers that hold this data.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace guildscreens;

namespace {

// A guild of the role's with three members and a warehouse of seven entries.
void demoStore()
{
    // The guild goes in before the warehouse, so that applicants 20002 and 20003 are known members
    // when their entry is ordered.
    hubtest::deliver(ZR_GuildDataManager::getInstance(), 13218,
                     "00 " + infoBlock(3, 3500, {{10001, 1}, {20002, 0}, {20003, 0}}));
    // One item with two applicants and one general with one. The five items added below have none,
    // so entry 1 comes first in the copy.
    std::vector<storetest::Entry> entries = {{1, 11002, 1, {20002, 20003}}, {2, 10004, 2, {20002}}};
    for (unsigned long long uid = 3; uid <= 7; ++uid)
        entries.push_back({uid, 11001, 1, {}});
    // The count of 7 agrees with the two entries above and the five from the loop.
    hubtest::deliver(ZR_UnionStorageData::getInstance(), 13258, storetest::info(1, 20, 7, entries));
}

ZR_LayerWindow* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    // Without a window or a content layer nothing is pushed, and the window is returned as it
    // came.
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

const std::vector<ScreenCase>& storeScreens()
{
    // Kept for the whole run, as the function hands out a reference to it.
    static const std::vector<ScreenCase> cases = {
        {"guild_store", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionStorage::create()); },
         [](CCNode* screen) {
             ZR_LayerUnionStorage* store = dynamic_cast<ZR_LayerUnionStorage*>(screen);
             return std::vector<CCScrollView*>{store ? store->getTable() : nullptr};
         }},
        {"guild_store_applicants", Place::kBetweenBars,
         [](ZR_SceneMain* hub) {
             // Index 0 is the entry with the most applicants, uid 1 with two of them, so the list
             // has rows to show. The warehouse must have been filled by then.
             return (CCNode*)inPlaceOfContent(
                 hub, ZR_LayerUnionStorageReqestList::create(ZR_UnionStorageData::getInstance()->getUnionStorageTemplete(0)));
         },
         [](CCNode* screen) {
             ZR_LayerUnionStorageReqestList* list = dynamic_cast<ZR_LayerUnionStorageReqestList*>(screen);
             // If the screen is of another type, the vector holds one null pointer and is not
             // empty.
             return std::vector<CCScrollView*>{list ? list->getTable() : nullptr};
         }},
    };
    return cases;
}

class StoreScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_GerManager::getInstance();
        ZR_GuildDataManager::getInstance();
        ZR_UnionStorageData::getInstance();
        // This uid is the leader in the delivered guild, so the screens are opened from the
        // leader's side.
        ZR_RoleData::getInstance()->setUID(10001);
        ZR_RoleData::getInstance()->setClan(1);
    }
    void TearDown() override
    {
        // The base goes down first and the managers after it, in the reverse of the order SetUp
        // made them.
        hubtest::HubScreensTest::TearDown();
        ZR_UnionStorageData::destoryInstance();
        ZR_GuildDataManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(StoreScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoStore();
        return hub;
    });
}

TEST_P(StoreScreenSizesTest, EveryButtonDoesSomething)
{
    // The same data as for the size check, so there are entries and applicants whose buttons can
    // be tapped.
    tapEveryButton(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoStore();
        return hub;
    });
}

// The tests are listed by case name, for which the test library accepts letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(Screens, StoreScreenSizesTest, ::testing::ValuesIn(storeScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_guild_store_screen_sizes
