// The story dialog from its shipped layout: typing one character per frame,
// the taps that finish and close it, its portraits, and the tutorial form.

#include <gtest/gtest.h>
#include "support/CCPointExtension.h"

#include "support/CCPointExtension.h"

#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "../Window/DialogTestSupport.h"

#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCPointExtension.h"

namespace test_story_dialog {

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Derives from CCObject because callfunc_selector casts the method to a CCObject member pointer.
// The count tells a tap that closes the dialog from one that only finishes its text.
class Closer : public CCObject
{
public:
    int calls = 0;
    void onClosed() { ++calls; }
};

class Tapped : public CCObject
{
public:
    int taps = 0;
    void onTap(CCObject*) { ++taps; }
};

class StoryDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        scene = zr_test::presentEmptyScene();
    }
    // The managers and the director's touch-move flag outlive a test, so what one test leaves in
    // them would reach the next. The last call puts an empty scene in place of the one that may
    // still hold a dialog.
    void TearDown() override
    {
        ZR_TutorialManager::destroyInstance();
        SocketClient::destroyInstance();  // with the saves the tutorial form queued
        CCDirector::sharedDirector()->setEnableTouchMove(true);
        zr_test::presentEmptyScene();
    }
    CCScene* scene = nullptr;
};

// The text mixes one-byte and three-byte characters, so typing that advanced by bytes would show
// part of a character.
TEST_F(StoryDialogTest, TypesOneCharacterPerFrameAndTwoTapsClose)
{
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create("a主b公c", true);
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, dialog->getPortrait(true)) << "the layout binds no portraits";
    ASSERT_NE(nullptr, dialog->getPortrait(false));
    EXPECT_TRUE(dialog->getPortrait(true)->isVisible());
    EXPECT_FALSE(dialog->getPortrait(false)->isVisible());
    Closer closer;
    dialog->setCallBack(&closer, callfunc_selector(Closer::onClosed));
    scene->addChild(dialog, 4);

    // The engine's timers start on the frame after they are scheduled.
    const char* shown[] = {"", "a", "a主", "a主b", "a主b公", "a主b公c"};
    // Five characters take six frames: frame 1 shows nothing, frame 2 shows the first character
    // and frame 6 the whole text, after which typing has ended.
    for (const char* expected : shown)
    {
        zr_test::runFrame(1.0f / 60);
        EXPECT_EQ(expected, dialog->getShownText());
    }
    EXPECT_FALSE(dialog->isTyping());
    // Closing removes the dialog from the scene that holds it. The extra reference keeps the
    // object alive so that its parent can still be read afterwards.
    dialog->retain();
    dialog->onCloseClicked(nullptr);
    EXPECT_EQ(1, closer.calls);
    EXPECT_EQ(nullptr, dialog->getParent());
    dialog->release();
    EXPECT_EQ(0u, scene->getChildrenCount());
}

TEST_F(StoryDialogTest, ATapWhileTypingShowsTheWholeLine)
{
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create("乱世之中，英雄辈出", false);
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(dialog->getPortrait(true)->isVisible());
    EXPECT_TRUE(dialog->getPortrait(false)->isVisible());
    Closer closer;
    dialog->setCallBack(&closer, callfunc_selector(Closer::onClosed));
    scene->addChild(dialog, 4);
    // With an empty first frame and one character per frame after it, only the first character is
    // out here, so the tap meets a dialog that is still typing.
    zr_test::runFrames(2, 1.0f / 60);
    EXPECT_TRUE(dialog->isTyping());
    dialog->onCloseClicked(nullptr);
    EXPECT_EQ("乱世之中，英雄辈出", dialog->getShownText());
    EXPECT_EQ(0, closer.calls);
    EXPECT_EQ(scene, dialog->getParent());
    // More frames must change nothing: a typing timer left running would put a shorter text back.
    zr_test::runFrames(3, 1.0f / 60);
    EXPECT_EQ("乱世之中，英雄辈出", dialog->getShownText());
    dialog->retain();
    dialog->onCloseClicked(nullptr);
    dialog->release();
    EXPECT_EQ(1, closer.calls);
    EXPECT_EQ(0u, scene->getChildrenCount());
}

// The close item takes the taps ahead of a modal box's menu (priority -128)
// shown after it, and making and showing the dialog reports nothing.
TEST_F(StoryDialogTest, ItsCloseItemGoesAheadOfModalMenusAndShowingItLogsNothing)
{
    // Capturing starts before create, so messages from loading the layout are caught too.
    testing::internal::CaptureStderr();
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create("主公", true);
    ASSERT_NE(nullptr, dialog);
    Closer closer;
    dialog->setCallBack(&closer, callfunc_selector(Closer::onClosed));
    scene->addChild(dialog, 4);
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    Tapped below;
    CCMenuItem* cover = CCMenuItem::create(&below, menu_selector(Tapped::onTap));
    // A bare menu item has no size of its own. With the window's size, its centre in the middle
    // and its menu at the origin, it covers the whole window, so both taps below also land on it.
    cover->setContentSize(win);
    CCMenu* modal = CCMenu::create(cover, nullptr);
    modal->setPosition(CCPointZero);
    cover->setPosition(ccp(win.width / 2, win.height / 2));
    scene->addChild(modal, 20);
    zr_test::runFrame(1.0f / 60);

    window_test::Finger finger;
    finger.tap(win.width / 2, win.height / 2);
    EXPECT_FALSE(dialog->isTyping()) << "the first tap shows the whole line";
    finger.tap(win.width / 2, win.height / 2);
    EXPECT_EQ(1, closer.calls);
    // Zero shows that the dialog took both taps; one that got through to the cover would be
    // counted here.
    EXPECT_EQ(0, below.taps);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(StoryDialogTest, TextsAreCutWholeCharactersAt1023Bytes)
{
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "字";  // 3 bytes each
    // The 400 characters make 1200 bytes. 341 of them make 1023, so the kept text ends between two
    // characters.
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create(text.c_str(), true);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(1023u, dialog->getText().size());
    // The dialog is still typing, so this call completes the kept text and does not close it.
    dialog->onCloseClicked(nullptr);
    EXPECT_EQ(dialog->getText(), dialog->getShownText());
}

TEST_F(StoryDialogTest, TutorialFormCompletesItsStep)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
    row->setTypeID(4);
    row->setTagID(2000);
    row->setPrevTypeID(0);
    row->setText("第一步");
    tutorial->addTemplete(row);
    // Gives up the reference that came from new; the test does not touch the row again.
    row->release();
    tutorial->setTutorialTpye(0);
    tutorial->setStatusID(0, 0);
    // Row, type and status are in place before initData, and the assert then requires that the
    // step with tag 2000 can start.
    tutorial->initData();
    ASSERT_TRUE(tutorial->canTriggerByTagID(2000));
    tutorial->setIsOpen(true);

    // No text is passed: this form takes it from the tutorial manager, here from the row added
    // above.
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("第一步", dialog->getText());
    dialog->setTag(2000);
    scene->addChild(dialog, 10086);
    zr_test::runFrame(1.0f / 60);
    dialog->onCloseClicked(nullptr);
    EXPECT_EQ(dialog, scene->getChildByTag(2000)) << "the first tap only finishes the text";
    dialog->onCloseClicked(nullptr);
    // The dialog is looked up by its tag and not used through its pointer, which may no longer be
    // valid once the second tap has removed it.
    EXPECT_EQ(nullptr, scene->getChildByTag(2000));
    EXPECT_FALSE(tutorial->getIsOpen());
}

}  // namespace

}  // namespace test_story_dialog
