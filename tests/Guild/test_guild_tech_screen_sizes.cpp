// The tech screen with its level-up pop-up, the secret shop and the
// all-zone rank list from their shipped layouts in the place of the hub's
// content on the three design sizes (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "GuildScreensTestSupport.h"
#include "GuildTechTestSupport.h"
#include "ZR_ReplyHead.h"

#include "Game/Guild/ZR_FamilyFight_Ranker.h"
#include "Game/Guild/ZR_LayerCoalitionScience.h"
#include "Game/Guild/ZR_LayerCoalitionScienceUp.h"
#include "Game/Guild/ZR_LayerGuidRankList.h"
#include "Game/Guild/ZR_LayerUnionSecretShop.h"
#include "Game/Guild/ZR_UnionScienceData.h"
#include "Game/Guild/ZR_UnionShopData.h"

namespace test_guild_tech_screen_sizes {

// Runs four guild screens through two shared checks, one for their place on every design size and
// one for their buttons. Each case carries a function that builds its screen over the hub's
// content from data the managers already hold. The fixture creates those managers, and each test's
// hub callback then presents the hub and delivers the demo replies.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace guildscreens;

namespace {

void demoServices()
{
    hubtest::deliver(ZR_GuildDataManager::getInstance(), 13218, "00 " + infoBlock(3, 3500, {{10001, 1}}));
    // Levels run from 0 to the top level 10, so the labels range from "LV: 0" to "LV: 10"; 1001
    // stays below the top because the pop-up case opens it.
    hubtest::deliver(ZR_UnionScienceData::getInstance(), 14202,
                     techtest::techInfo({{1001, 3, 450}, {1002, 2, 400}, {1003, 1, 150}, {1004, 0, 0},
                                         {1005, 5, 750}, {1006, 1, 200}, {1007, 0, 0}, {1008, 10, 2000}}));
    // Six goods, one for each slot of the shop window.
    hubtest::deliver(ZR_UnionShopData::getInstance(), 10707,
                     techtest::shopInfo(3600, {9101, 9102, 9103, 9104, 9105, 9107}));
}

// A null window is passed through unpushed, so a caller can test the result before using it.
ZR_LayerWindow* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

// Builds the list through the reply parser instead of filling it by hand. The array is
// autoreleased, so the caller has to hand it on at once or retain it.
CCArray* rankers()
{
    CCArray* list = CCArray::create();
    std::vector<techtest::Ranker> records;
    // Counts down from 12 to 1, so the first record has id 9112 and third field 0, the last 9101
    // and 11.
    for (unsigned int r = 12; r >= 1; --r)
        records.push_back({9100 + r, 1, (unsigned short)(12 - r), r, "联盟" + std::to_string(r), "盟主" + std::to_string(r)});
    SocketResponse* response = hubtest::makeResponse(13526, techtest::rankList(records));
    unsigned short id = 0;
    ZR_FamilyFight_Ranker::readList(zr_replyBody(response, &id), list);
    // The records are parsed by now; this gives up the reference held on the response.
    response->release();
    return list;
}

// The functions in the list run only when a case is opened, so registering the tests creates no
// window.
const std::vector<ScreenCase>& techScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"guild_tech", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerCoalitionScience::create()); }},
        {"guild_tech_up", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerCoalitionScience* screen = ZR_LayerCoalitionScience::create();
             if (!inPlaceOfContent(hub, screen))
                 return nullptr;
             // 1001 is at level 3 in the demo data; a tech at level 10, such as 1008, would give a
             // notice and leave no sub-layer to return.
             screen->onShowScienceUp(1001);
             return screen->getSubLayer();
         }},
        {"guild_secret_shop", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionSecretShop::create()); }},
        {"guild_rank", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerGuidRankList::create(rankers())); },
         [](CCNode* screen) {
             // A screen of another type yields one null entry, not an empty list.
             ZR_LayerGuidRankList* list = dynamic_cast<ZR_LayerGuidRankList*>(screen);
             return std::vector<CCScrollView*>{list ? list->getTable() : nullptr};
         }},
    };
    return cases;
}

class GuildTechScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_GuildDataManager::getInstance();
        ZR_UnionScienceData::getInstance();
        ZR_UnionShopData::getInstance();
        // The same id as the one member in the demo guild's info block.
        ZR_RoleData::getInstance()->setUID(10001);
        ZR_RoleData::getInstance()->setClan(1);
    }
    void TearDown() override
    {
        // The base goes first, while the managers still exist; they are then destroyed in the
        // reverse of their creation order.
        hubtest::HubScreensTest::TearDown();
        ZR_UnionShopData::destoryInstance();
        ZR_UnionScienceData::destoryInstance();
        ZR_GuildDataManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(GuildTechScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoServices();
        return hub;
    });
}

TEST_P(GuildTechScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoServices();
        return hub;
    });
}

// The case name becomes the test's suffix, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, GuildTechScreenSizesTest, ::testing::ValuesIn(techScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_guild_tech_screen_sizes
