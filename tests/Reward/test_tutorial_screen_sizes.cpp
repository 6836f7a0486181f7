// The story dialog and the pointer overlay's skip button from their shipped
// layouts on the three design sizes: what they draw stays on the screen, the
// skip button 10 points from the left and top edges.

#include <gtest/gtest.h>

#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "../Window/ScreenLayoutChecks.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "support/CCPointExtension.h"

namespace test_tutorial_screen_sizes {

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Each test runs once per entry of kDesignStages, on a stage that SetUp builds from the case
// before anything is loaded or laid out. The tests add their nodes to the empty scene SetUp
// presents, let frames run so that the layout settles, then measure positions and keep a render
// under the case's name. The tutorial, role and socket singletons outlive a test body, so TearDown
// destroys them before the next size starts.
class TutorialScreenSizesTest : public ::testing::TestWithParam<zrtest::StageCase>
{
protected:
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(GetParam().stage));
        zrtest::UseShippedResources();
        scene = zr_test::presentEmptyScene();
    }
    // The scene is emptied first, so the test's nodes leave it while the managers still exist; the
    // stage goes last. The director is shared by all cases, so touch moves are switched back on
    // here.
    void TearDown() override
    {
        zr_test::presentEmptyScene();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        CCDirector::sharedDirector()->setEnableTouchMove(true);
        stage.reset();
    }

    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
};

}  // namespace

TEST_P(TutorialScreenSizesTest, TheStoryDialogStaysOnTheScreen)
{
    for (bool left : {true, false})
    {
        SCOPED_TRACE(left ? "left" : "right");
        ZR_LayerTutorialDialog* dialog =
            ZR_LayerTutorialDialog::create("主公，乱世之中英雄辈出。在下愿追随左右，敢问主公尊姓大名？", left);
        ASSERT_NE(nullptr, dialog);
        scene->addChild(dialog, 4);
        // 40 frames are about 0.67 seconds, by which time typing must have ended, so the full text
        // is measured.
        zr_test::runFrames(40, 1.0f / 60);
        ASSERT_FALSE(dialog->isTyping());
        // With nothing drawn, no piece could lie off the screen and the next check would prove
        // nothing.
        ASSERT_FALSE(zrtest::drawnPieces(dialog).empty());
        zrtest::expectOnScreen(dialog);
        zrtest::keepRender(scene, "tutorial_sizes", left ? "story_left" : "story_right", GetParam().name);
        // Otherwise the left dialog would still stand in the right one's render.
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_P(TutorialScreenSizesTest, TheSkipButtonStandsTenPointsFromTheTopLeftCorner)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
    row->setTypeID(3);
    row->setTagID(60);
    row->setIsShow(1);
    tutorial->addTemplete(row);
    row->release();
    tutorial->setTutorialTpye(0);
    tutorial->setStatusID(0, 0);
    tutorial->initData();
    ASSERT_TRUE(tutorial->canTriggerByTagID(60));
    tutorial->setIsOpen(true);

    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCNode* target = CCNode::create();
    scene->addChild(target);
    ZR_LayerTutorial* overlay = ZR_LayerTutorial::create(target);
    ASSERT_NE(nullptr, overlay);
    overlay->setPosition(ccp(win.width / 2, 30));
    // The overlay's tag is 60, the same as the row's tag ID above.
    scene->addChild(overlay, 10086, 60);
    zr_test::runFrames(2, 1.0f / 60);
    CCControlButton* button = overlay->getSkipButton();
    ASSERT_NE(nullptr, button);
    ASSERT_TRUE(overlay->getSkip()->isVisible());
    const CCRect box = button->boundingBox();
    // The bounding box is in the parent's space, so the parent converts it. With y up, the top
    // edge is getMaxY: on a 480 point high screen it must lie at 470, within half a point.
    const CCPoint topLeft = button->getParent()->convertToWorldSpace(ccp(box.getMinX(), box.getMaxY()));
    EXPECT_NEAR(10, topLeft.x, 0.5f);
    EXPECT_NEAR(win.height - 10, topLeft.y, 0.5f);
    zrtest::expectOnScreen(overlay->getSkip());
    zrtest::keepRender(scene, "tutorial_sizes", "skip", GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialScreenSizesTest, ::testing::ValuesIn(zrtest::kDesignStages),
                         zrtest::stageName);

}  // namespace test_tutorial_screen_sizes
