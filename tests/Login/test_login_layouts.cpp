// The shipped layouts of the login screens on the game's three design sizes:
// every screen as the game shows it (the background with the update screen,
// the login window's forms over it, the server chooser, the account windows)
// stays on the screen and covers it, or as a pop-up has a backdrop over it and
// a panel nothing shows through; the update screen's retry item covers the
// screen; the settings rows keep their pieces inside the row; the account forms
// stand on their panel in the middle of the screen; buttons are large enough
// for a finger and texts of a readable size. ZR_KEEP_RENDERS=1 writes their
// pictures to login-renders-out/ beside the test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../Window/PortraitTestSupport.h"
#include "../Window/ScreenLayoutChecks.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Login/ZR_LayerAccoutManager.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Login/ZR_NodeSettingUnit.h"
#include "Game/Login/ZR_SceneLogin.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "HexBytes.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"
#include "json/json.h"
#include "LoginRootTestSupport.h"
#include "SocketResponse.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_login_layouts {

USING_NS_CC;
USING_NS_CC_EXT;
namespace ic = zr_image_compare;

namespace {

// Visits a node before its children. An invisible node is skipped with its whole subtree, so
// checks built on this see only what the player sees. A visitor that returns false keeps the walk
// out of that node's children but not out of its siblings. A null root is accepted and visits
// nothing.
void walk(CCNode* node, const std::function<bool(CCNode*)>& visit)
{
    if (!node || !node->isVisible() || !visit(node))
        return;
    for (CCNode* child : login_root_test::ChildrenOf<CCNode>(node))
        walk(child, visit);
}

// Holds the rules shared by the login screens: button height is measured on the world box, label
// size on the font size. The walk goes on into a button's children, so a CCLabelTTF title inside
// it has its font size checked too. CCEditBox derives from CCControlButton, so text fields must
// also reach 28 in height before the walk stops at them.
void checkPieces(CCNode* root)
{
    walk(root, [](CCNode* n) {
        if (CCControlButton* b = dynamic_cast<CCControlButton*>(n))
            EXPECT_GE(zrtest::worldBox(b).size.height, 28.0f) << "a button a finger can hit";
        if (CCLabelTTF* l = dynamic_cast<CCLabelTTF*>(n))
        {
            EXPECT_GE(l->getFontSize(), 9.0f) << l->getString();
            EXPECT_LE(l->getFontSize(), 22.0f) << l->getString();
        }
        return !dynamic_cast<CCEditBox*>(n);  // a box's own labels are not the layout's
    });
}

// Runs the login fixture once per design size. The stage comes from the test parameter, so
// positions and sizes must be read while a test runs and not kept from one stage to another.
class LoginLayoutTest : public login_root_test::LoginRootTest, public ::testing::WithParamInterface<zrtest::StageCase>
{
protected:
    void SetUp() override
    {
        LoginRootTest::SetUp();
        // The old stage has to go before the new one is built. With reset(new ...) alone, the new
        // stage would be constructed first and the old one destroyed after it, so the old
        // destructor would have the last word.
        stage.reset();
        stage.reset(new zr_test::ScopedStage(GetParam().stage));
        // The base fixture's scene was made before this stage was set, so it is swapped for one
        // presented on the new stage. One reference is given up and one is taken, which leaves the
        // fixture holding its scene as before.
        scene->release();
        scene = zr_test::presentEmptyScene();
        scene->retain();
    }
    void TearDown() override
    {
        LoginRootTest::TearDown();
        // The tests here fill both singletons with role data, a guest flag or a server list.
        // Destroying them keeps that state from reaching the next test or stage.
        ZR_RoleData::destroyInstance();
        ZR_ServerList::destroyInstance();
    }
    void keep(CCNode* node, const std::string& name)
    {
        // Only the first character is compared, so "1" and "10" both switch the pictures on, while
        // an unset or empty variable leaves them off. The stage name in the file name keeps one
        // stage's picture from overwriting another's.
        const char* keepRenders = getenv("ZR_KEEP_RENDERS");
        if (keepRenders && *keepRenders == '1')
            ic::savePng(zrtest::renderPicture(node),
                        ic::outputFolder("login-renders-out") + "/" + name + "_" + GetParam().name + ".png");
    }
    // Asks the director each time, so the rectangle matches the stage of the running test.
    CCRect screen() const
    {
        CCSize win = CCDirector::sharedDirector()->getWinSize();
        return CCRect(0, 0, win.width, win.height);
    }
};

}  // namespace

TEST_P(LoginLayoutTest, TheUpdateScreenStaysOnTheScreenAndItsRetryItemCoversIt)
{
    // The missing file makes the update fail, and the retry button becomes enabled as a result.
    // The wait below ends on that, so the layout is measured in its retry state.
    server.putStatus("MiniVer.xml", 404);
    ZR_LayerVersionCheck* screenLayer = ZR_LayerVersionCheck::create();
    ASSERT_NE(nullptr, screenLayer);
    scene->addChild(screenLayer);
    ASSERT_TRUE(framesUntil([&] { return screenLayer->getInitButton()->isEnabled(); }));
    walk(screenLayer, [&](CCNode* n) {
        // The retry button is left out because it is meant to cover the screen and may reach past
        // its edges. Returning true still leads into its children, so labels inside it are
        // checked.
        if (n != screenLayer->getInitButton() && dynamic_cast<CCLabelTTF*>(n))
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), screen())) << zrtest::describeBox(zrtest::worldBox(n));
        return true;
    });
    // The order of the arguments carries the meaning: here the screen must lie inside the button,
    // while on the next line the description must lie inside the screen.
    EXPECT_TRUE(zrtest::within(screen(), zrtest::worldBox(screenLayer->getInitButton())));
    EXPECT_TRUE(zrtest::within(zrtest::worldBox(screenLayer->getDescription()), screen()));
    checkPieces(screenLayer);
    keep(screenLayer, "gui_start_launcher");
}

TEST_P(LoginLayoutTest, TheSettingsListAndItsRowsStayInPlace)
{
    // Role data and the guest flag are set before the layer is created, so whatever it reads while
    // building its rows is already there. The release gives up the reference this test got by
    // creating the response.
    SocketResponse* response = new SocketResponse(nullptr);
    zrtest::FillReplyBuffer(*response->getResponseData(), "00 0E 00 27 8D 00 07 06 07 03 08 09 02 0A");
    ZR_RoleData::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
    ZR_ServerList::getInstance()->setIsGuest(true);
    ZR_LayerSettingMain* settings = ZR_LayerSettingMain::create();
    ASSERT_NE(nullptr, settings);
    scene->addChild(settings);
    zrtest::PumpFrames(1);
    ASSERT_EQ(8, settings->getRowCount());

    CCScrollView* list = settings->getScrollView();
    // Takes the scroll view's visible window, not its container, which can be taller than what
    // shows. The size is used as it is in the list's own space, so this holds as long as no parent
    // scales the list.
    CCRect view(list->convertToWorldSpace(CCPoint(0, 0)).x, list->convertToWorldSpace(CCPoint(0, 0)).y,
                list->getViewSize().width, list->getViewSize().height);
    EXPECT_TRUE(zrtest::within(view, screen())) << zrtest::describeBox(view);
    EXPECT_GE(view.size.height, 2 * settings->getRowHeight()) << "room for rows";
    walk(settings, [&](CCNode* n) {
        // Rows may be scrolled beyond the screen, so the list's subtree is kept out of this check.
        // The loop below measures each row against its own box instead.
        if (n == list)
            return false;
        EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), screen())) << zrtest::describeBox(zrtest::worldBox(n));
        return true;
    });
    for (int i = 0; i < settings->getRowCount(); ++i)
    {
        // Rows carry their index as tag, 0 to 7 for the eight rows expected above. A gap in the
        // tags stops the test here.
        ZR_NodeSettingUnit* row = dynamic_cast<ZR_NodeSettingUnit*>(list->getContainer()->getChildByTag(i));
        ASSERT_NE(nullptr, row);
        ASSERT_NE(nullptr, row->getSizeNode());
        CCRect rowBox = zrtest::worldBox(row->getSizeNode());
        EXPECT_FLOAT_EQ(view.size.width, rowBox.size.width);
        walk(row, [&](CCNode* n) {
            if (dynamic_cast<CCControlButton*>(n) || dynamic_cast<CCMenuItemImage*>(n) || dynamic_cast<CCLabelTTF*>(n))
                EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), rowBox))
                    << "row " << i << ": " << zrtest::describeBox(zrtest::worldBox(n));
            // Buttons and image items are measured as a whole, so their inner labels and sprites
            // are not compared with the row separately.
            return !dynamic_cast<CCControlButton*>(n) && !dynamic_cast<CCMenuItemImage*>(n);
        });
    }
    checkPieces(settings);
    keep(settings, "gui_main_setting");
}

TEST_P(LoginLayoutTest, TheAccountWindowsStandOnTheirPanelInTheMiddleOfTheScreen)
{
    struct Window
    {
        const char* name;
        std::function<CCNode*()> create;
        // The number of visible edit boxes expected, which tells the forms of one window class
        // apart.
        int fields;
    };
    const Window windows[] = {
        {"gui_login_login_exist", [] { return ZR_LayerAccoutManager::create(0); }, 2},
        {"gui_login_login_regist", [] { return ZR_LayerAccoutManager::create(1); }, 4},
        {"gui_login_login_password", [] { return ZR_LayerAccoutManager::create(2); }, 4},
        {"gui_login_login_account", [] { return ZR_SceneLogin::create(); }, 2},
        {"gui_login_regist", [] { return ZR_SceneRegist::create(); }, 4},
        {"gui_main_regist", [] { return ZR_SceneRegist::create(ZR_SceneRegist::kBindMode); }, 4},
    };
    for (const Window& w : windows)
    {
        SCOPED_TRACE(w.name);
        CCNode* window = w.create();
        ASSERT_NE(nullptr, window);
        scene->addChild(window);
        zrtest::PumpFrames(1);

        // One walk collects everything the checks below need: the first visible colour layer as
        // backdrop, the widest visible scale-9 sprite as panel, and the controls and labels that
        // must stand on that panel.
        CCLayerColor* backdrop = nullptr;
        CCScale9Sprite* panel = nullptr;
        std::vector<CCNode*> pieces;
        int fields = 0;
        walk(window, [&](CCNode* n) {
            if (CCLayerColor* c = dynamic_cast<CCLayerColor*>(n))
                backdrop = backdrop ? backdrop : c;
            if (CCScale9Sprite* s = dynamic_cast<CCScale9Sprite*>(n))
            {
                // Only a strictly wider sprite replaces the current one, so the first of two equal
                // widths stays. Backgrounds inside buttons and edit boxes never compete, because
                // the walk stops at those controls.
                if (!panel || zrtest::worldBox(s).size.width > zrtest::worldBox(panel).size.width)
                    panel = s;
            }
            if (dynamic_cast<CCEditBox*>(n))
                ++fields;
            if (dynamic_cast<CCEditBox*>(n) || dynamic_cast<CCControlButton*>(n) ||
                dynamic_cast<CCMenuItemImage*>(n) || dynamic_cast<CCLabelTTF*>(n))
            {
                pieces.push_back(n);
                return false;
            }
            return true;
        });
        // Hidden forms are not walked, so a second form left visible would raise this count.
        EXPECT_EQ(w.fields, fields) << "only the window's own form shows";
        ASSERT_NE(nullptr, backdrop);
        ASSERT_NE(nullptr, panel);
        // The screen must lie inside the backdrop, so a backdrop that is larger passes and one
        // that leaves a strip free fails.
        EXPECT_TRUE(zrtest::within(screen(), zrtest::worldBox(backdrop))) << zrtest::describeBox(zrtest::worldBox(backdrop));
        CCRect box = zrtest::worldBox(panel);
        EXPECT_TRUE(zrtest::within(box, screen())) << zrtest::describeBox(box);
        EXPECT_NEAR(screen().getMidX(), box.getMidX(), 1.0f);
        EXPECT_NEAR(screen().getMidY(), box.getMidY(), 1.0f);
        EXPECT_GE(box.size.width, 280.0f);
        EXPECT_LE(box.size.width, 300.0f);
        // The title bar straddles the panel's top edge; everything else stands on it.
        CCRect titled(box.origin.x, box.origin.y, box.size.width, box.size.height + 16);
        // Only the top edge gets the extra 16: with a panel from y 100 to 300, a piece may reach
        // up to 316 but not below 100 or past the sides.
        for (CCNode* n : pieces)
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), titled)) << zrtest::describeBox(zrtest::worldBox(n));
        checkPieces(window);
        keep(window, w.name);
        // The next window must be measured and drawn on a scene without this one.
        window->removeFromParentAndCleanup(true);
    }
}

namespace {

ZR_SDKPlatform* platform() { return ZR_SDKFactory::getInstance()->getSDKPlatform(); }

// Two servers on the list the chooser and the login window show.
void listTwoServers()
{
    // The list is a single string with one server per line and commas between the fields. Call
    // this before creating the window that shows the list; the singleton then keeps it until
    // TearDown.
    Json::Value reply(Json::objectValue);
    reply["server_list"] = "2,S7,7,127.0.0.1,9\n3,S3,3,127.0.0.1,9";
    reply["login_history"] = "7";
    ZR_ServerList::getInstance()->initList(reply);
}

// The login background on the scene with the update screen it opens; `next`
// takes the update screen's place as the finished update gives its place to the login.
ZR_SceneLoginBackground* background(CCNode* scene, ZR_LayerWindow* next = nullptr)
{
    ZR_SceneLoginBackground* layer = ZR_SceneLoginBackground::create();
    if (!layer)
        return nullptr;
    scene->addChild(layer);
    // `next` gets onto the scene only through the update screen it replaces. If the background has
    // opened none, `next` stays unattached and the background is returned alone.
    if (next && layer->getSubLayer())
        layer->getSubLayer()->replaceLayer(next, false);
    zrtest::PumpFrames(1);
    return layer;
}

// `open` must put the screen on the given scene and return the node to measure; `kind` selects the
// rules it is measured by.
struct LoginScreen
{
    const char* name;
    zrtest::ScreenKind kind;
    std::function<CCNode*(CCNode* scene)> open;
};

}  // namespace

// Every login screen as the game shows it, on each design size: the login
// background with the update screen, the login window's channel, guest and
// account forms over the background, the server chooser over it and the account
// windows alone. Full screens cover the screen; pop-ups have a backdrop over it
// and a panel nothing shows through; everything stays on the screen.
TEST_P(LoginLayoutTest, EveryScreenFitsTheScreen)
{
    const LoginScreen screens[] = {
        {"gui_login_main", zrtest::kFullScreen, [](CCNode* scene) -> CCNode* { return background(scene); }},
        {"gui_login_first_channel", zrtest::kFullScreen,
         [](CCNode* scene) -> CCNode* { return background(scene, ZR_LayerFirstLogin::create2()); }},
        {"gui_login_first_guest", zrtest::kFullScreen,
         [](CCNode* scene) -> CCNode* {
             listTwoServers();
             ZR_LayerFirstLogin* first = ZR_LayerFirstLogin::create2();
             CCNode* root = background(scene, first);
             // The list is announced only after the window has taken its place on the background,
             // so the form changes on a window that is already showing.
             if (first)
                 first->onGetList();
             return root;
         }},
        {"gui_login_first_account", zrtest::kFullScreen,
         [](CCNode* scene) -> CCNode* {
             listTwoServers();
             ZR_LayerFirstLogin* first = ZR_LayerFirstLogin::create2();
             CCNode* root = background(scene, first);
             // Type 1 applies only while onLoginSuccess runs. The background has already opened
             // its update screen under the usual type, and 11 is put back at once because the
             // later cases share this platform object.
             platform()->setPlatformType(1);
             if (first)
                 first->onLoginSuccess();
             platform()->setPlatformType(11);
             return root;
         }},
        {"gui_login_choosegs", zrtest::kPopUp,
         [](CCNode* scene) -> CCNode* {
             listTwoServers();
             ZR_LayerFirstLogin* first = ZR_LayerFirstLogin::create2();
             CCNode* root = background(scene, first);
             if (first)
                 first->pushLayer(ZR_SceneServerList::create(), true);
             // The frame run inside background() came before the chooser was pushed, so the
             // chooser needs one of its own. The background is returned as root, which puts the
             // chooser and the login window beneath it under the same check.
             zrtest::PumpFrames(1);
             return root;
         }},
        {"gui_login_login_exist", zrtest::kPopUp,
         [](CCNode* scene) -> CCNode* {
             // The account windows go straight onto the scene, so their own backdrop and panel
             // have to do all the covering.
             CCNode* window = ZR_LayerAccoutManager::create(0);
             scene->addChild(window);
             return window;
         }},
        {"gui_login_login_regist", zrtest::kPopUp,
         [](CCNode* scene) -> CCNode* {
             CCNode* window = ZR_LayerAccoutManager::create(1);
             scene->addChild(window);
             return window;
         }},
        {"gui_login_login_password", zrtest::kPopUp,
         [](CCNode* scene) -> CCNode* {
             CCNode* window = ZR_LayerAccoutManager::create(2);
             scene->addChild(window);
             return window;
         }},
        {"gui_login_login_account", zrtest::kPopUp,
         [](CCNode* scene) -> CCNode* {
             CCNode* window = ZR_SceneLogin::create();
             scene->addChild(window);
             return window;
         }},
        {"gui_login_regist", zrtest::kPopUp,
         [](CCNode* scene) -> CCNode* {
             CCNode* window = ZR_SceneRegist::create();
             scene->addChild(window);
             return window;
         }},
        {"gui_main_regist", zrtest::kPopUp,
         [](CCNode* scene) -> CCNode* {
             CCNode* window = ZR_SceneRegist::create(ZR_SceneRegist::kBindMode);
             scene->addChild(window);
             return window;
         }},
    };
    for (const LoginScreen& s : screens)
    {
        SCOPED_TRACE(s.name);
        CCNode* root = s.open(scene);
        ASSERT_NE(nullptr, root);
        zrtest::PumpFrames(1);
        zrtest::expectScreenFits(root, s.kind);
        // The "screen_" prefix tells these pictures from those keep() writes for the same windows
        // in the other tests.
        zrtest::keepRender(root, "login-renders-out", std::string("screen_") + s.name, GetParam().name);
        // Clears the scene and runs a frame, so the next screen opens on an empty scene.
        scene->removeAllChildrenWithCleanup(true);
        zrtest::PumpFrames(1);
    }
}

// Repeats each TEST_P above for every entry of kDesignStages, with stageName supplying the suffix
// that shows which size failed.
INSTANTIATE_TEST_SUITE_P(Stages, LoginLayoutTest, ::testing::ValuesIn(zrtest::kDesignStages), zrtest::stageName);

}  // namespace test_login_layouts
