// The login's screens from their shipped layouts on the three design sizes, as
// a person meets them before the hub: the update screen over the login
// background, the first login window's channel, guest and account displays,
// the server chooser, the account manager's three forms, the account login
// window and the register window (../Role/ScreenSizesTestSupport.h).

#include "LoginRootTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/HubScreensTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "LoopbackHttpServer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_Settings.h"
#include "network/HttpClient.h"
#include "platform/DeviceClock.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>

#include "Game/Login/ZR_AccountFile.h"
#include "Game/Login/ZR_LayerAccoutManager.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Login/ZR_SceneLogin.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Login/ZR_ServerList.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_login_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// Each line holds status, name, id, address and port, so Alpha is server 3 with status 2. The
// doubled backslash leaves a backslash and an n in the text, which the JSON replies below need as
// their escape for a line break; a raw one isn't allowed inside a JSON string.
const char* const kServers = "2,Alpha,3,127.0.0.1,9\\n1,Beta,5,127.0.0.1,9";

ZR_SDKPlatform* platform() { return ZR_SDKFactory::getInstance()->getSDKPlatform(); }

// The login background running as the scene, its update screen in place.
ZR_SceneLoginBackground* loginScene()
{
    CCScene* scene = ZR_SceneLoginBackground::scene();
    if (!scene)
        return nullptr;
    CCDirector::sharedDirector()->replaceScene(scene);
    // replaceScene only queues the scene; the director switches to it on the next frame.
    zr_test::runFrame(0);
    return first<ZR_SceneLoginBackground>(scene);
}

// The first login window as the finished update leaves it, its start-up
// login answered.
ZR_LayerFirstLogin* firstLogin()
{
    ZR_SceneLoginBackground* background = loginScene();
    // Without a sub layer there is nothing for the window to replace, so it isn't created at all.
    ZR_LayerFirstLogin* window = background && background->getSubLayer() ? ZR_LayerFirstLogin::create() : nullptr;
    if (!window)
        return nullptr;
    background->getSubLayer()->replaceLayer(window, false);
    zr_test::runFrame(0);
    // The layout root stays hidden until the start-up login is answered. If that doesn't happen in
    // time the result is null, so callers don't get a window that is still waiting.
    if (!hubtest::pumpUntil([&] { return window->getLayoutRoot()->isVisible(); }))
        return nullptr;
    return window;
}

// Opens the account manager through the window's own click handlers, the guest one for the
// register form and the other for the login form. It accepts null, so the result of firstLogin()
// can be passed straight in.
ZR_LayerAccoutManager* managerOf(ZR_LayerFirstLogin* window, bool guestPart)
{
    if (!window)
        return nullptr;
    // The extra reference keeps the window alive through its own handler, whatever that does to
    // the layers on the scene.
    window->retain();
    if (guestPart)
        window->onClickInputAccountGuest(nullptr);
    else
        window->onClickInputAccount(nullptr);
    ZR_LayerAccoutManager* manager = first<ZR_LayerAccoutManager>(CCDirector::sharedDirector()->getRunningScene());
    window->release();
    return manager;
}

// The account login window in place of the first login window.
ZR_SceneLogin* accountLogin()
{
    ZR_LayerFirstLogin* window = firstLogin();
    if (!window)
        return nullptr;
    // The click takes this window off the scene while its handler is still running, so it is held
    // until the handler returns.
    window->retain();
    window->onClickAccountLogin(nullptr);
    window->release();
    return first<ZR_SceneLogin>(CCDirector::sharedDirector()->getRunningScene());
}

// One entry for each screen: its name, its place and a function that opens it and returns the node
// to examine, or null when it couldn't be opened. The names also serve as keys for the idle
// buttons and as test name suffixes. The functions ignore their argument, as present() has no hub
// to give them.
const std::vector<ScreenCase>& loginScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"update_failed", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_SceneLoginBackground* background = loginScene();
             ZR_LayerVersionCheck* update =
                 background ? dynamic_cast<ZR_LayerVersionCheck*>(background->getSubLayer()) : nullptr;
             // The screen is ready once its init button is enabled; before that the update is
             // still under way.
             if (!update || !hubtest::pumpUntil([&] { return update->getInitButton()->isEnabled(); }))
                 return nullptr;
             return background;
         }},
        {"first_login_channel", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             // SetUp chose type 1, so this case switches to 11 before its window is created. No
             // start-up login is waited for here, unlike in firstLogin().
             platform()->setPlatformType(11);
             ZR_SceneLoginBackground* background = loginScene();
             ZR_LayerFirstLogin* window = background ? ZR_LayerFirstLogin::create2() : nullptr;
             if (!window || !background->getSubLayer())
                 return nullptr;
             background->getSubLayer()->replaceLayer(window, false);
             return background;
         }},
        {"first_login_guest", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             // The guest display comes from there being no account file, which is why close()
             // removes the file after each copy.
             ZR_LayerFirstLogin* window = firstLogin();
             return window ? window->getParent() : nullptr;
         }},
        {"first_login_account", Place::kScene,
         [](ZR_SceneMain*) -> CCNode* {
             // The file has to exist before the window is created. It is the only difference from
             // the guest case.
             ZR_AccountFile::write("zhaoyun", "Changshan1", false);
             ZR_LayerFirstLogin* window = firstLogin();
             return window ? window->getParent() : nullptr;
         }},
        {"server_chooser", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_LayerFirstLogin* window = firstLogin();
             if (!window)
                 return nullptr;
             window->retain();
             window->onClickServerList(nullptr);
             window->release();
             return first<ZR_SceneServerList>(CCDirector::sharedDirector()->getRunningScene());
         }},
        {"account_manager_login", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_AccountFile::write("zhaoyun", "Changshan1", false);
             return managerOf(firstLogin(), false);
         }},
        {"account_manager_register", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* { return managerOf(firstLogin(), true); }},
        {"account_manager_password", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_AccountFile::write("zhaoyun", "Changshan1", false);
             // The password form is reached from the login form, so the manager is opened on that
             // one first.
             ZR_LayerAccoutManager* manager = managerOf(firstLogin(), false);
             if (manager)
                 manager->onChangePassword(nullptr);
             return manager;
         }},
        {"account_login", Place::kPopup, [](ZR_SceneMain*) -> CCNode* { return accountLogin(); }},
        {"register", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_SceneLogin* login = accountLogin();
             if (!login)
                 return nullptr;
             login->retain();
             // The handler is called directly with the event of a touch lifted inside the button,
             // and the login window is held meanwhile as in accountLogin().
             login->onRegistClicked(nullptr, CCControlEventTouchUpInside);
             login->release();
             return first<ZR_SceneRegist>(CCDirector::sharedDirector()->getRunningScene());
         }},
    };
    return cases;
}

// The login root's servers with the account server and the push-record server
// on loopback peers, the role's own accounts (platform type 1).
class LoginScreenSizesTest : public login_root_test::LoginRootTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the settings below are laid over it.
        LoginRootTest::SetUp();
        // If a peer can't listen, the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(account.isListening());
        ASSERT_TRUE(push.isListening());
        ZR_Settings* settings = ZR_Settings::getInstance();
        settings->set("account.server_url", account.url("/"));
        settings->set("account.push_url", push.url("/"));
        settings->set("account.password_salt", "PwSalt-15-chars");
        settings->set("account.loginkey_salt", "KeySalt12chr");
        // This list comes with an empty login history, while the /baseinfo reply below names
        // server 1, Beta, as the recent one.
        account.setReply("/server_list",
                         {200, std::string("{\"result\":0,\"login_history\":\"\",\"server_list\":\"") + kServers + "\"}"});
        account.setReply("/baseinfo", {200, std::string("{\"result\":0,\"accid\":77,\"valid_time\":\"300\","
                                                        "\"login_history\":\"1\",\"server_list\":\"") +
                                                kServers + "\",\"login_ticket\":\"T\"}"});
        // With a fixed clock, what depends on the time comes out the same for each size.
        DeviceClock::set(1700000000);
        SocketConnection::setStartDelay(0);
        // A retry that asks again and fails at once, before the probe's frames are
        // over, still asked.
        probe::peerRequests() = [this] { return server.count() + account.requests().size() + push.requests().size(); };
        platform()->setPlatformType(1);
        // A list or a selected server left by an earlier test would otherwise show up on these
        // screens.
        ZR_ServerList::destroyInstance();
        ZR_ServerList::m_nSelectServerid = 0;
    }
    void TearDown() override
    {
        // The base's scene is put back and a frame run, so that the login screens are off the
        // director before the base and the singletons they use are torn down.
        cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
        zr_test::runFrame(0);
        LoginRootTest::TearDown();
        SocketClient::destroyInstance();
        ZR_ServerList::destroyInstance();
        ZR_ServerList::m_nSelectServerid = 0;
        ZR_DirtyWordsCheck::destroyInstance();
        DeviceClock::clear();
        // The function stored in SetUp captures this fixture, so it must not outlive it.
        probe::peerRequests() = nullptr;
        platform()->setPlatformType(11);
    }
    // The screens stand before the hub: nothing to build beneath them.
    ZR_SceneMain* present() { return nullptr; }
    // The replies to what a copy sent are handled before the next copy opens,
    // and the account file it wrote is gone.
    void close()
    {
        // The order matters: a reply handled after the removal could write the account file again,
        // and the next copy would open with the account display in place of the guest one. A file
        // that doesn't exist is no error here, as the result of remove is ignored.
        drainHttp();
        std::remove(ZR_AccountFile::path().c_str());
    }

    // gtest builds a new fixture for each test, so the peers start with no requests recorded.
    zr_test::LoopbackHttpServer account;
    zr_test::LoopbackHttpServer push;
};

}  // namespace

TEST_P(LoginScreenSizesTest, StaysOnTheScreenOnEverySize)
{
    // Each copy of the screen is opened by the case's function and followed by close(), so no size
    // inherits the account file of the one before.
    runOnEverySize(GetParam(), [this] { return present(); }, [this] { close(); });
}

TEST_P(LoginScreenSizesTest, EveryButtonDoesSomething)
{
    // Keyed by case name, these are the buttons allowed to do nothing when tapped. The number
    // follows the form on show: 1 for login, 2 for register, 3 for password. A screen not listed
    // has no such exception.
    const IdleButtons idle = {
        // the tab of the form already shown switches to nothing
        {"account_manager_login", {1}},
        {"account_manager_register", {2}},
        {"account_manager_password", {3}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, [this] { close(); }, idle);
}

// The case name becomes the end of the test name, as in StaysOnTheScreenOnEverySize/update_failed.
// gtest accepts only letters, digits and underscores there and wants each name to be unique, so a
// new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Screens, LoginScreenSizesTest, ::testing::ValuesIn(loginScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_login_screen_sizes
