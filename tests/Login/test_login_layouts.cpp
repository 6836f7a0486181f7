// The shipped layouts of the update screen, of the settings screen and its
// rows and of the account windows on the game's portrait stages: everything
// stays on the screen, the retry item covers it, each row's pieces stay inside
// the row, the account forms stand on their panel over a backdrop covering the
// screen, buttons are large enough for a finger and texts of a readable size. ZR_KEEP_RENDERS=1
// writes their pictures to login-renders-out/ beside the test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../Window/PortraitTestSupport.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Login/ZR_LayerAccoutManager.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Login/ZR_NodeSettingUnit.h"
#include "Game/Login/ZR_SceneLogin.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "HexBytes.h"
#include "LoginRootTestSupport.h"
#include "SocketResponse.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;
namespace ic = zr_image_compare;

namespace {

struct StageCase
{
    const char* name;
    zr_test::Stage stage;
};

const StageCase kStages[] = {
    {"phone_320x480", zr_test::portraitStage(480)},
    {"phone_320x568", zr_test::portraitStage(568)},
    {"tablet_384x512", zr_test::tabletStage()},
};

void walk(CCNode* node, const std::function<bool(CCNode*)>& visit)
{
    if (!node || !node->isVisible() || !visit(node))
        return;
    for (CCNode* child : login_root_test::ChildrenOf<CCNode>(node))
        walk(child, visit);
}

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

class LoginLayoutTest : public login_root_test::LoginRootTest, public ::testing::WithParamInterface<StageCase>
{
protected:
    void SetUp() override
    {
        LoginRootTest::SetUp();
        stage.reset();
        stage.reset(new zr_test::ScopedStage(GetParam().stage));
        scene->release();
        scene = zr_test::presentEmptyScene();
        scene->retain();
    }
    void TearDown() override
    {
        LoginRootTest::TearDown();
        ZR_RoleData::destroyInstance();
        ZR_ServerList::destroyInstance();
    }
    void keep(CCNode* node, const std::string& name)
    {
        const char* keepRenders = getenv("ZR_KEEP_RENDERS");
        if (keepRenders && *keepRenders == '1')
            ic::savePng(zrtest::renderPicture(node),
                        ic::outputFolder("login-renders-out") + "/" + name + "_" + GetParam().name + ".png");
    }
    CCRect screen() const
    {
        CCSize win = CCDirector::sharedDirector()->getWinSize();
        return CCRect(0, 0, win.width, win.height);
    }
};

}  // namespace

TEST_P(LoginLayoutTest, TheUpdateScreenStaysOnTheScreenAndItsRetryItemCoversIt)
{
    server.putStatus("MiniVer.xml", 404);
    ZR_LayerVersionCheck* screenLayer = ZR_LayerVersionCheck::create();
    ASSERT_NE(nullptr, screenLayer);
    scene->addChild(screenLayer);
    ASSERT_TRUE(framesUntil([&] { return screenLayer->getInitButton()->isEnabled(); }));
    walk(screenLayer, [&](CCNode* n) {
        if (n != screenLayer->getInitButton() && dynamic_cast<CCLabelTTF*>(n))
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), screen())) << zrtest::describeBox(zrtest::worldBox(n));
        return true;
    });
    EXPECT_TRUE(zrtest::within(screen(), zrtest::worldBox(screenLayer->getInitButton())));
    EXPECT_TRUE(zrtest::within(zrtest::worldBox(screenLayer->getDescription()), screen()));
    checkPieces(screenLayer);
    keep(screenLayer, "gui_start_launcher");
}

TEST_P(LoginLayoutTest, TheSettingsListAndItsRowsStayInPlace)
{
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
    CCRect view(list->convertToWorldSpace(CCPoint(0, 0)).x, list->convertToWorldSpace(CCPoint(0, 0)).y,
                list->getViewSize().width, list->getViewSize().height);
    EXPECT_TRUE(zrtest::within(view, screen())) << zrtest::describeBox(view);
    EXPECT_GE(view.size.height, 2 * settings->getRowHeight()) << "room for rows";
    walk(settings, [&](CCNode* n) {
        if (n == list)
            return false;
        EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), screen())) << zrtest::describeBox(zrtest::worldBox(n));
        return true;
    });
    for (int i = 0; i < settings->getRowCount(); ++i)
    {
        ZR_NodeSettingUnit* row = dynamic_cast<ZR_NodeSettingUnit*>(list->getContainer()->getChildByTag(i));
        ASSERT_NE(nullptr, row);
        ASSERT_NE(nullptr, row->getSizeNode());
        CCRect rowBox = zrtest::worldBox(row->getSizeNode());
        EXPECT_FLOAT_EQ(view.size.width, rowBox.size.width);
        walk(row, [&](CCNode* n) {
            if (dynamic_cast<CCControlButton*>(n) || dynamic_cast<CCMenuItemImage*>(n) || dynamic_cast<CCLabelTTF*>(n))
                EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), rowBox))
                    << "row " << i << ": " << zrtest::describeBox(zrtest::worldBox(n));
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

        CCLayerColor* backdrop = nullptr;
        CCScale9Sprite* panel = nullptr;
        std::vector<CCNode*> pieces;
        int fields = 0;
        walk(window, [&](CCNode* n) {
            if (CCLayerColor* c = dynamic_cast<CCLayerColor*>(n))
                backdrop = backdrop ? backdrop : c;
            if (CCScale9Sprite* s = dynamic_cast<CCScale9Sprite*>(n))
            {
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
        EXPECT_EQ(w.fields, fields) << "only the window's own form shows";
        ASSERT_NE(nullptr, backdrop);
        ASSERT_NE(nullptr, panel);
        EXPECT_TRUE(zrtest::within(screen(), zrtest::worldBox(backdrop))) << zrtest::describeBox(zrtest::worldBox(backdrop));
        CCRect box = zrtest::worldBox(panel);
        EXPECT_TRUE(zrtest::within(box, screen())) << zrtest::describeBox(box);
        EXPECT_NEAR(screen().getMidX(), box.getMidX(), 1.0f);
        EXPECT_NEAR(screen().getMidY(), box.getMidY(), 1.0f);
        EXPECT_GE(box.size.width, 280.0f);
        EXPECT_LE(box.size.width, 300.0f);
        // The title bar straddles the panel's top edge; everything else stands on it.
        CCRect titled(box.origin.x, box.origin.y, box.size.width, box.size.height + 16);
        for (CCNode* n : pieces)
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), titled)) << zrtest::describeBox(zrtest::worldBox(n));
        checkPieces(window);
        keep(window, w.name);
        window->removeFromParentAndCleanup(true);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, LoginLayoutTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });
