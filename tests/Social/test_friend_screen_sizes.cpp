// The friends window, the friend search, the invitation window and the invited
// players' list from their shipped layouts on the three design sizes, opened
// from the main screen as a person opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"

#include "../Role/ScreenSizesTestSupport.h"
#include "FriendWireTestSupport.h"

#include "Game/Role/ZR_LayerMain.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_LayerFriend.h"
#include "Game/Social/ZR_LayerFriendAdd.h"
#include "Game/Social/ZR_LayerInvite.h"
#include "Game/Social/ZR_LayerInviteHelp.h"

namespace test_friend_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// Switches the hub to the main layer and runs two frames before looking for it in the tree. The
// result is null if no main layer is found, so callers check it before pushing a window.
ZR_LayerMain* mainScreen(ZR_SceneMain* hub)
{
    hub->enterLayer(kMainLayerMain, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    return first<ZR_LayerMain>(hub);
}

// Six friends, as the friend list reply gives them.
ZR_LayerFriend* friendsWindow(ZR_SceneMain* hub)
{
    ZR_LayerMain* main = mainScreen(hub);
    if (!main)
        return nullptr;
    std::vector<friendwire::Player> players;
    for (unsigned int i = 0; i < 6; ++i)
        players.push_back(friendwire::player(40000 + i, "好友" + std::to_string(i), i % 2 ? "江东盟" : ""));
    // The list is delivered before the window is created, so the window finds its six rows at
    // once. Odd rows have a guild and even rows have none, which covers both row forms.
    hubtest::deliver(ZR_FriendManager::getInstance(), 11702, "01 " + friendwire::list(players));
    ZR_LayerFriend* window = ZR_LayerFriend::create();
    if (window)
        main->pushLayer(window, true);
    return window;
}

// Collects the scroll views under a screen, table views among them, since CCTableView derives from
// CCScrollView.
std::vector<CCScrollView*> listsIn(CCNode* screen)
{
    std::vector<CCScrollView*> views;
    collect<CCScrollView>(screen, views);
    return views;
}

// One entry per screen: its name, the place it must keep, a function that opens it and one that
// finds its lists. The functions run only when a test calls them, so registering the suite builds
// no screen. Each opener returns null if a step on the way fails.
const std::vector<ScreenCase>& friendScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"friends", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return friendsWindow(hub); }, listsIn},
        {"friend_search", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerFriend* friends = friendsWindow(hub);
             if (!friends)
                 return nullptr;
             // The search window is opened through the friends window's own handler, then looked
             // up in the hub's tree because the handler does not hand it back.
             friends->onAddClicked(nullptr);
             ZR_LayerFriendAdd* add = first<ZR_LayerFriendAdd>(hub);
             hubtest::deliver(ZR_FriendManager::getInstance(), 11707,
                              friendwire::list({friendwire::player(41000, "黄汉升"), friendwire::player(41001, "太史慈")}));
             // The reply above went to the manager alone, so the window has to be told that its
             // data changed.
             if (add)
                 add->dirty();
             return add;
         },
         listsIn},
        {"invitation", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerMain* main = mainScreen(hub);
             ZR_LayerInviteHelp* window = main ? ZR_LayerInviteHelp::create() : nullptr;
             if (window)
                 main->pushLayer(window, true);
             return window;
         },
         listsIn},
        {"invited_players", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerMain* main = mainScreen(hub);
             if (!main)
                 return nullptr;
             // Four players with levels 10 to 13, of whom the first and third have paid, so both
             // paid states appear in the list.
             CCArray* players = CCArray::create();
             for (unsigned int i = 0; i < 4; ++i)
             {
                 inviteData* d = inviteData::create();
                 d->setRoleName(("新兵" + std::to_string(i)).c_str());
                 d->setlevel((unsigned char)(10 + i));
                 d->setIspay(i % 2 == 0);
                 players->addObject(d);
             }
             ZR_LayerInvite* list = ZR_LayerInvite::create(players);
             if (list)
                 main->pushLayer(list, true);
             return list;
         },
         [](CCNode* screen) {
             // Takes the list's own table view. If the screen is not a ZR_LayerInvite the result
             // holds a single null entry, not an empty vector.
             ZR_LayerInvite* list = dynamic_cast<ZR_LayerInvite*>(screen);
             return std::vector<CCScrollView*>{list ? list->getTableView() : nullptr};
         }},
    };
    return cases;
}

// Runs every test below once per entry of friendScreens(). The role id is set before the manager
// is created, and TearDown destroys the manager last, so it still exists while the base fixture
// takes its screens down.
class FriendScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_RoleData::getInstance()->setUID(30001);
        ZR_FriendManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_FriendManager::destroyInstance();
    }
};

}  // namespace

// The hub is passed as a callable, so the helper can ask for it whenever it needs one while going
// through the sizes.
TEST_P(FriendScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(FriendScreenSizesTest, EveryButtonDoesSomething)
{
    // Lists the buttons that may do nothing when tapped, by screen name. The name must match the
    // ScreenCase name. The friends window opens on the friend tab, and tapping the tab already
    // shown asks for nothing.
    const IdleButtons idle = {
        // The friend tab is the one shown.
        {"friends", {12}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

// The screen name becomes the end of the test name, as in EveryButtonDoesSomething/friend_search.
// GoogleTest needs such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, FriendScreenSizesTest, ::testing::ValuesIn(friendScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_friend_screen_sizes
