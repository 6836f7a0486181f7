// The guild list, the create dialog over it, the guild hub and the building
// screen from their shipped layouts in the place of the hub's content on the
// three design sizes: between the hub's header and command bar, the list
// taking the room a taller screen gives, the dialog's panel opaque over its
// backdrop (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "GuildScreensTestSupport.h"

#include "Game/Guild/ZR_LayerCreatGuild.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Guild/ZR_LayerGuildContribution.h"
#include "Game/Guild/ZR_LayerGuildMain.h"

namespace test_guild_screen_sizes {

// The code runs four guild screens through two parameterised tests. A ScreenCase carries a name, a
// place, an opener and, for the list, the scroll views to measure; the tests pass it on with a
// lambda that presents the hub and then delivers the guild replies. The opener takes the hub that
// lambda returns, so the guild data is already in its manager when the screen is created. The
// fixture starts the shared managers and makes the role a guild member before a test, and destroys
// the managers after it.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace guildscreens;

namespace {

void deliverToGuild(unsigned short id, const std::string& payload)
{
    hubtest::deliver(ZR_GuildDataManager::getInstance(), id, payload);
}

// A page of ten guilds, a guild of the role's, its building options and log.
void demoGuild()
{
    std::vector<Guild> page;
    // The fourth value runs 2, 3, 4, 1 and round again as r goes up; the last one is 1 for r 2
    // alone, so the page mixes both kinds of row.
    for (unsigned int r = 1; r <= 10; ++r)
        page.push_back({3000 + r, r, "联盟" + std::to_string(r), (unsigned short)(1 + r % 4), (unsigned char)(r == 2)});
    deliverToGuild(13206, listPage(page));
    deliverToGuild(13218, "00 " + infoBlock(3, 3500, {{10001, 1}}));
    std::vector<Option> options;
    // Options 1001 to 1003 carry 1 and 1004 to 1006 carry 2, with amounts from 1000 to 6000.
    for (unsigned short t = 1001; t <= 1006; ++t)
        options.push_back({t, (unsigned char)(t < 1004 ? 1 : 2), 1000u * (t - 1000), 10, 20, 30, 4});
    deliverToGuild(13233, contributeInfo(0, options, {{"演示主公", 1001}, {"3", 0}}));
    deliverToGuild(13222, HexOf(20000, 4) + HexOf(200, 4));
}

ZR_LayerWindow* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    // A null window is passed back without a push, so the caller sees the failed create as null.
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

CCNode* createOverTheList(ZR_SceneMain* hub)
{
    ZR_LayerWindow* list = inPlaceOfContent(hub, ZR_LayerGuild::create(0));
    ZR_LayerCreatGuild* dialog = ZR_LayerCreatGuild::create();
    if (!list || !dialog)
        return nullptr;
    // The list stays under the dialog here, unlike the push with true above, which puts a window
    // in the content's place.
    list->pushLayer(dialog, false);
    return dialog;
}

const std::vector<ScreenCase>& guildScreens()
{
    // Static, so the returned reference stays valid for the whole run. A case that names no scroll
    // views leaves that member at its default.
    static const std::vector<ScreenCase> cases = {
        {"guild_list", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerGuild::create(0)); },
         [](CCNode* screen) {
             ZR_LayerGuild* list = dynamic_cast<ZR_LayerGuild*>(screen);
             // A failed cast still gives a vector of one element, which is null, and not an empty
             // one.
             return std::vector<CCScrollView*>{list ? list->getTable() : nullptr};
         }},
        {"guild_create", Place::kPopup, createOverTheList},
        {"guild_hub", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerGuildMain::create()); }},
        {"guild_building", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerGuildContribution::create()); }},
    };
    return cases;
}

class GuildScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_GuildDataManager::getInstance();
        // The same uid as the member in the delivered guild info, which makes that guild the
        // role's own.
        ZR_RoleData::getInstance()->setUID(10001);
        ZR_RoleData::getInstance()->setClan(1);
    }
    void TearDown() override
    {
        // The base is taken down first, while the managers it was set up before are still there;
        // they go in the reverse of the order they were made.
        hubtest::HubScreensTest::TearDown();
        ZR_GuildDataManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(GuildScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoGuild();
        return hub;
    });
}

TEST_P(GuildScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] {
        ZR_SceneMain* hub = present();
        demoGuild();
        return hub;
    });
}

// The case name becomes the end of the test name, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, GuildScreenSizesTest, ::testing::ValuesIn(guildScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_guild_screen_sizes
