// The member screen's three pages, the request list, the log, both management
// pop-ups and the notice editor from their shipped layouts on the three design
// sizes, opened in the hub's place as the guild hub opens them
// (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"

#include "../Role/ScreenSizesTestSupport.h"
#include "GuildMembersTestSupport.h"

#include "Game/Guild/ZR_LayerGuildAgreeList.h"
#include "Game/Guild/ZR_LayerGuildDeclaration.h"
#include "Game/Guild/ZR_LayerGuildLog.h"
#include "Game/Guild/ZR_LayerGuildManager.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_LayerGuildMemberManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_LayerMain.h"

namespace test_guild_members_screen_sizes {

// Runs eight guild screens through two shared checks, one for placement on every design size and
// one for buttons that do nothing. Each table row names a screen, the place it should keep, how to
// open it from the hub and, where it has a list, how to find its scroll view. The fixture fills
// the guild manager before any screen is created, so the lists open with rows in them. Openers go
// through the hub's main layer, which either gives up its place to the screen or stays beneath it.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// Runs two frames before searching, so the hub's children are looked up after it has been stepped.
// Gives null when no main layer is on the hub.
ZR_LayerMain* mainLayer(ZR_SceneMain* hub)
{
    zr_test::runFrames(2, 1.0f / 60.0f);
    std::vector<ZR_LayerMain*> found;
    collect<ZR_LayerMain>(hub, found);
    return found.empty() ? nullptr : found.front();
}

// A screen made by `make` in the hub's place, as the guild hub puts it there
// (takePlace), or over the hub.
CCNode* openFromHub(ZR_SceneMain* hub, const std::function<ZR_LayerWindow*()>& make, bool takePlace)
{
    // Without a main layer `make` is not called, so no screen is created that nothing would own. A
    // null result tells the caller that the screen could not be opened.
    ZR_LayerMain* main = mainLayer(hub);
    ZR_LayerWindow* screen = main ? make() : nullptr;
    if (!screen)
        return nullptr;
    main->pushLayer(screen, takePlace);
    return screen;
}

CCNode* inHubPlace(ZR_SceneMain* hub, const std::function<ZR_LayerWindow*()>& make)
{
    return openFromHub(hub, make, true);
}

CCNode* overHub(ZR_SceneMain* hub, const std::function<ZR_LayerWindow*()>& make)
{
    return openFromHub(hub, make, false);
}

// Twelve members, six join requests, five gifts and ten log lines, with the player as owner and
// all five rights granted. The members have to be added before a screen that names one of them is
// created.
void fillGuild()
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    guild->setGuildOfficalPosition(3);
    guild->setGuildCanAgreeJoin(true);
    guild->setGuildCanKickout(true);
    guild->setGuildCanChangePower(true);
    guild->setGuildCanTurnOwner(true);
    guild->setGuildCanBreakOut(true);
    guild->setGuildOwerRoleID(guildtest::kOwnID);
    guild->setGuildMemberNumber(12);
    guild->setGuildNotice("同心协力，共图大业");
    const char* names[] = {"刘玄德", "关云长", "张翼德", "赵子龙", "诸葛孔明", "马孟起",
                           "黄汉升", "魏文长", "姜伯约", "庞士元", "法孝直", "徐元直"};
    for (int i = 0; i < 12; ++i)
    {
        // The first row is the player with office 3, the next two get office 2 and the rest 0. The
        // last argument falls from 40 to 29, so the rows differ. Row 1 is 关云长 with id 40001, the
        // pair the member management case below is created with.
        ZR_GuildMemberTemplete* m = guildtest::addMember(i == 0 ? guildtest::kOwnID : 40000 + i, names[i],
                                                         i == 0 ? 3 : (i < 3 ? 2 : 0), (unsigned short)(40 - i));
        m->setGuildJoinTime(1393635900 + i * 86400);
    }
    // Takes the names from the end of the list, 徐元直 first, with request times ten minutes apart.
    for (int i = 0; i < 6; ++i)
        guildtest::addRequest(50000 + i, names[11 - i], 1393635900 + i * 600);
    for (int i = 1; i < 6; ++i)
        guildtest::addGift(names[i]);
    // Odd rows get the long text and even rows the short one, so the log shows both lengths; the
    // times are an hour apart.
    for (int i = 0; i < 10; ++i)
        guildtest::addLog(i % 2 ? "赵子龙为联盟贡献了1000点建设值，获得了联盟经验" : "马孟起加入了联盟",
                          1393977849 + i * 3600);
}

// Works for any window class with a `getTable`. A screen of another class, a null screen or a
// window without a table gives an empty list instead of a failure.
template <class W>
std::vector<CCScrollView*> tableOf(CCNode* screen)
{
    std::vector<CCScrollView*> views;
    if (W* w = dynamic_cast<W*>(screen))
        if (w->getTable())
            views.push_back(w->getTable());
    return views;
}

const std::vector<ScreenCase>& guildScreens()
{
    // Built once and kept, so the returned reference stays valid. The last three rows name no
    // table finder, and that field keeps its default. The inner lambdas cast to the base window so
    // that they fit the one `make` signature.
    static const std::vector<ScreenCase> cases = {
        {"guild_members", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inHubPlace(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildMember::create(vqGuildPage_Member); }); },
         tableOf<ZR_LayerGuildMember>},
        {"guild_member_requests", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inHubPlace(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildMember::create(vqGuildPage_Request); }); },
         tableOf<ZR_LayerGuildMember>},
        {"guild_gifts", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inHubPlace(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildMember::create(vqGuildPage_Energy); }); },
         tableOf<ZR_LayerGuildMember>},
        {"guild_requests", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inHubPlace(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildAgreeList::create(); }); },
         tableOf<ZR_LayerGuildAgreeList>},
        {"guild_log", Place::kHubPopup,
         [](ZR_SceneMain* hub) { return overHub(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildLog::create(); }); }, tableOf<ZR_LayerGuildLog>},
        {"guild_manage", Place::kPopup,
         [](ZR_SceneMain* hub) { return overHub(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildManager::create(); }); }},
        {"guild_member_manage", Place::kPopup,
         [](ZR_SceneMain* hub) { return overHub(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildMemberManager::create("关云长", 40001); }); }},
        {"guild_notice", Place::kPopup,
         [](ZR_SceneMain* hub) { return overHub(hub, [] { return (ZR_LayerWindow*)ZR_LayerGuildDeclaration::create(); }); }},
    };
    return cases;
}

// Joins the hub fixture with the table above, so each screen gets its own freshly filled guild.
class GuildMembersScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // The player's id matches the owner and first member set by `fillGuild`, which makes that
        // row the player's own.
        role->setUID((int)guildtest::kOwnID);
        role->setClan(1);
        fillGuild();
    }
    void TearDown() override
    {
        // The hub fixture is torn down while the managers still exist. Destroying the guild
        // manager afterwards keeps these rows from adding to those of the next case.
        hubtest::HubScreensTest::TearDown();
        ZR_GuildDataManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(GuildMembersScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(GuildMembersScreenSizesTest, EveryButtonDoesSomething)
{
    // Buttons expected to do nothing, by screen name and button number. A screen not listed here
    // has no such exception.
    const IdleButtons idle = {
        // The member tab is the one shown; the player's own row (the leader's,
        // first) has view and manage buttons that do nothing on it.
        {"guild_members", {1, 5, 6}},
        // The request tab is the one shown.
        {"guild_member_requests", {2}},
        {"guild_requests", {2}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

// Eight screens times two tests give sixteen. The screen's name becomes the test's suffix, so
// names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, GuildMembersScreenSizesTest, ::testing::ValuesIn(guildScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_guild_members_screen_sizes
