// The general detail screen and the handbook on each portrait stage: every
// piece they show stays on the screen.

#include "../Window/PortraitTestSupport.h"
#include "GeneralScreenFixtures.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "ZR_DescriptionCommonTable.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/General/ZR_DataShowPic.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerShowPic.h"
#include "Game/Role/ZR_RoleData.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace test_general_layouts {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// One portrait stage, with the name that labels its test runs and failure messages.
struct StageCase {
    const char* name;
    zr_test::Stage stage;
};

const StageCase kStages[] = {
    {"phone_320x480", zr_test::portraitStage(480)},
    {"phone_320x568", zr_test::portraitStage(568)},
    {"tablet_384x512", zr_test::tabletStage()},
};

// Hidden nodes are skipped with all they contain, so pages that are switched off do not count. A
// scroll view is still visited itself before the walk turns back.
void walk(CCNode* node, const std::function<void(CCNode*)>& visit)
{
    if (!node || !node->isVisible())
        return;
    visit(node);
    if (dynamic_cast<CCScrollView*>(node))
        return;  // what scrolls is clipped to the view
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        walk(static_cast<CCNode*>(children->objectAtIndex(i)), visit);
}

// Runs each test once per stage. The managers are singletons, so they are destroyed both before
// and after a test to keep one stage's data out of the next.
class GeneralLayoutTest : public ::testing::TestWithParam<StageCase> {
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(GetParam().stage));
        zrtest::UseShippedResources();
        // Drops the file paths resolved so far, so that lookups are made afresh for this stage.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_RoleData::getInstance()->setLevel(30);
        ZR_GerManager::destroyInstance();
        ZR_DataShowPic::destroyInstance();
        scene = zr_test::presentEmptyScene();
        // TearDown still uses this pointer, so the fixture holds a reference of its own until
        // then.
        scene->retain();
    }
    void TearDown() override
    {
        // The screens go first, while the managers they were built on still exist.
        scene->removeAllChildrenWithCleanup(true);
        scene->release();
        ZR_DataShowPic::destroyInstance();
        ZR_GerManager::destroyInstance();
        SocketClient::destroyInstance();
        stage.reset();
    }
    void expectOnScreen(CCNode* root)
    {
        CCSize win = CCDirector::sharedDirector()->getWinSize();
        CCRect screen(0, 0, win.width, win.height);
        int checked = 0;
        walk(root, [&](CCNode* n) {
            if (dynamic_cast<CCLabelTTF*>(n) || dynamic_cast<CCMenuItem*>(n) || dynamic_cast<CCScrollView*>(n))
            {
                ++checked;
                EXPECT_TRUE(zrtest::within(zrtest::worldBox(n), screen))
                    << GetParam().name << ": " << zrtest::describeBox(zrtest::worldBox(n));
            }
        });
        // Without a lower bound, a screen that built nothing would pass with no box checked.
        EXPECT_GT(checked, 10);
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
};

TEST_P(GeneralLayoutTest, DetailScreenPagesStayOnTheScreen)
{
    zrtest::LoadGeneralScreenTables();
    ZR_LayerGerDetail* screen = ZR_LayerGerDetail::create(901);
    ASSERT_NE(nullptr, screen);
    scene->addChild(screen, 4);
    // The same screen goes through all four tabs, so each page is also checked after a switch from
    // the one before it.
    for (int tab = 0; tab < 4; ++tab)
    {
        screen->changeByIndex(tab);
        expectOnScreen(screen);
    }
}

TEST_P(GeneralLayoutTest, HandbookStaysOnTheScreen)
{
    ZR_LayerShowPic* handbook = ZR_LayerShowPic::create();
    ASSERT_NE(nullptr, handbook);
    scene->addChild(handbook);
    expectOnScreen(handbook);
    // The click handler is called directly, without a sender. No frame is pumped in this test, so
    // onResetWnd() is called by hand before the second check.
    handbook->onEquipClicked(nullptr);
    handbook->onResetWnd();
    expectOnScreen(handbook);
}

// The test framework accepts only letters, digits and underscores in these names, which binds the
// names in kStages.
INSTANTIATE_TEST_SUITE_P(Stages, GeneralLayoutTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace test_general_layouts
