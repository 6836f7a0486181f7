// The shipped layouts of the update screen and of the settings screen and its
// rows on the game's portrait stages: everything stays on the screen, the
// retry item covers it, each row's pieces stay inside the row, buttons are
// large enough for a finger and texts of a readable size. ZR_KEEP_RENDERS=1
// writes their pictures to login-renders-out/ beside the test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../Window/PortraitTestSupport.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_LayerVersionCheck.h"
#include "Game/Login/ZR_NodeSettingUnit.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "HexBytes.h"
#include "LoginRootTestSupport.h"
#include "SocketResponse.h"
#include "label_nodes/CCLabelTTF.h"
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
        return true;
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

INSTANTIATE_TEST_SUITE_P(Stages, LoginLayoutTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });
