// The pointer overlay's skip button, offered only by steps whose "show" is 1,
// and the story dialog's text limits: cut between characters at 1023 bytes,
// typed one character per frame until bytes or characters run out.

#include <gtest/gtest.h>

#include <string>

#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "../Window/DialogTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCPointExtension.h"

namespace test_tutorial_layers {

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Counts the taps that reach a menu item lying below the overlay. It derives from CCObject because
// a menu selector needs such a target.
class Tapped : public CCObject
{
public:
    int taps = 0;
    void onTap(CCObject*) { ++taps; }
};

// A test first calls showStep, which gives the manager one step and marks it shown, then overlayAt
// with the same tag. The overlay takes the decision about its skip button from the manager's
// current step, so this order matters.
class TutorialLayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        scene = zr_test::presentEmptyScene();
        tutorial = ZR_TutorialManager::getInstance();
    }
    void TearDown() override
    {
        // The scene is emptied first so that no overlay or dialog is on it when the singletons
        // they work with are destroyed.
        zr_test::presentEmptyScene();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        CCDirector::sharedDirector()->setEnableTouchMove(true);
    }
    // A main-track step shown at `tag`, as the window base starts it.
    void showStep(int id, int tag, int show)
    {
        ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
        row->setTypeID(id);
        row->setTagID(tag);
        row->setIsShow(show);
        tutorial->addTemplete(row);
        // The manager keeps the row it was given, so the test's own reference can go here while
        // the step stays usable.
        row->release();
        tutorial->setTutorialTpye(0);
        // A new manager counts the main track as finished at 109, and then no step would start.
        // State 0 reopens it, and it has to be set before initData, which prepares the steps from
        // it.
        tutorial->setStatusID(0, 0);
        tutorial->initData();
        // This is more than a check: a successful call makes the step the current one, which
        // setIsOpen then marks as shown. A failed assertion leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(tutorial->canTriggerByTagID(tag));
        tutorial->setIsOpen(true);
    }
    // Puts a target node and the pointer overlay at the same point of the scene. Returns null when
    // the overlay cannot be made, leaving the target alone on the scene.
    ZR_LayerTutorial* overlayAt(int tag)
    {
        CCNode* target = CCNode::create();
        target->setPosition(ccp(160, 30));
        scene->addChild(target);
        ZR_LayerTutorial* overlay = ZR_LayerTutorial::create(target);
        if (!overlay)
            return nullptr;
        // The tag must equal the shown step's tag; the skip test looks for the overlay under it
        // after the tap.
        overlay->setTag(tag);
        overlay->setPosition(ccp(160, 30));
        scene->addChild(overlay, 10086);
        return overlay;
    }

    CCScene* scene = nullptr;
    ZR_TutorialManager* tutorial = nullptr;
};

}  // namespace

TEST_F(TutorialLayersTest, AStepWithoutShowOneHasNoSkipButton)
{
    // The values on either side of 1 show that the button depends on exactly 1, not on any value
    // other than zero.
    for (int show : {0, 2})
    {
        SCOPED_TRACE(show);
        // A fresh manager drops the row of the previous round, which has the same ID and tag but
        // another "show".
        ZR_TutorialManager::destroyInstance();
        tutorial = ZR_TutorialManager::getInstance();
        showStep(3, 60, show);
        ZR_LayerTutorial* overlay = overlayAt(60);
        ASSERT_NE(nullptr, overlay);
        zr_test::runFrames(2, 1.0f / 60);
        EXPECT_EQ(nullptr, overlay->getSkip());
        EXPECT_EQ(nullptr, overlay->getSkipButton());
        // Without a skip button the overlay also refuses the layout's bindings: the selector is
        // not resolved and the "skip" member is not taken, so the holder remains null.
        EXPECT_EQ(nullptr, overlay->onResolveCCBCCControlSelector(overlay, "onSkipClicked"));
        EXPECT_FALSE(overlay->onAssignCCBMemberVariable(overlay, "skip", CCNode::create()));
        EXPECT_EQ(nullptr, overlay->getSkip());
        scene->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(TutorialLayersTest, TheSkipButtonStandsAtTheTopLeftAndEndsTheMainTrack)
{
    showStep(3, 60, 1);
    ZR_LayerTutorial* overlay = overlayAt(60);
    ASSERT_NE(nullptr, overlay);
    ASSERT_NE(nullptr, overlay->getSkip()) << "the skip layout binds no holder";
    ASSERT_NE(nullptr, overlay->getSkipButton()) << "the skip layout binds no button";
    EXPECT_FALSE(overlay->getSkip()->isVisible()) << "hidden until placed";
    // The button shares the overlay's own touch priority, which puts it ahead of an ordinary menu
    // whatever their drawing order.
    EXPECT_EQ(ZR_LayerTutorial::kTouchPriority, overlay->getSkipButton()->getTouchPriority());

    // A modal box's menu under it all.
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    Tapped below;
    CCMenuItem* cover = CCMenuItem::create(&below, menu_selector(Tapped::onTap));
    // The item fills the window and is placed by its centre, so a tap that got past the skip
    // button would land on it wherever the button stands.
    cover->setContentSize(win);
    cover->setPosition(ccp(win.width / 2, win.height / 2));
    CCMenu* modal = CCMenu::create(cover, nullptr);
    modal->setPosition(CCPointZero);
    scene->addChild(modal, 20);

    // The holder is placed during these frames and becomes visible only then; measuring it earlier
    // would give the unplaced position.
    zr_test::runFrames(2, 1.0f / 60);
    ASSERT_TRUE(overlay->getSkip()->isVisible());
    CCControlButton* button = overlay->getSkipButton();
    const CCRect box = button->boundingBox();
    // The bounding box is in the parent's coordinates, so the parent does the conversion. The y
    // axis points up, which makes minimum x and maximum y the top left corner, expected 10 points
    // from both edges.
    const CCPoint topLeft = button->getParent()->convertToWorldSpace(ccp(box.getMinX(), box.getMaxY()));
    EXPECT_NEAR(10, topLeft.x, 0.5f);
    EXPECT_NEAR(win.height - 10, topLeft.y, 0.5f);
    EXPECT_TRUE(button->isVisible() && button->isEnabled());

    window_test::Finger finger;
    finger.tap(button);
    EXPECT_EQ(0, below.taps) << "the skip button answers ahead of the modal box";
    EXPECT_EQ(nullptr, scene->getChildByTag(60)) << "the overlay goes at once";
    // Skipping closes the whole main track: the state jumps from 0 to the end mark 109, and step 3
    // counts as passed although it was never completed.
    EXPECT_EQ(109, tutorial->getStatusID(0));
    EXPECT_EQ(109, tutorial->getCurTypeID(0));
    EXPECT_FALSE(tutorial->getIsOpen());
    EXPECT_FALSE(tutorial->getIsNeedOpen());
    EXPECT_TRUE(tutorial->isPassed(3));
}

TEST_F(TutorialLayersTest, DialogTextsAreCutBetweenCharactersAt1023Bytes)
{
    const std::string a1020(1020, 'a');
    // The expected size is in bytes and the expected count in UTF-16 units. With 1022 letters, a
    // three-byte character would end at 1025, so it is dropped whole and 1022 bytes remain. With
    // 1021 letters, a two-byte one ends exactly at 1023 and stays, while the "b" behind it goes.
    // After 1019 letters a four-byte character also fits, and counts two units: 1019 + 2 = 1021.
    struct Case
    {
        const char* what;
        std::string text;
        size_t bytes;
        int chars;
    } cases[] = {
        {"three-byte character across the limit", std::string(1022, 'a') + "字", 1022, 1022},
        {"two-byte character ending at the limit", std::string(1021, 'a') + "é" + "b", 1023, 1022},
        {"four-byte character across the limit", a1020 + "\xF0\x9F\x98\x80", 1020, 1020},
        {"four-byte character ending at the limit", std::string(1019, 'a') + "\xF0\x9F\x98\x80" + "z", 1023, 1021},
        {"short", "主公", 6, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create(c.text.c_str(), true);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(c.bytes, dialog->getText().size());
        // What remains must be an unchanged prefix of the input, with nothing added to mark the
        // cut.
        EXPECT_EQ(c.text.substr(0, c.bytes), dialog->getText());
        EXPECT_EQ(c.chars, dialog->getTotalChars());
    }
}

// One character a frame, whatever its width; a character beyond the basic
// plane counts two UTF-16 units and typing stops when both counts run out.
TEST_F(TutorialLayersTest, TypingGoesACharacterAFrameUntilTheTextRunsOut)
{
    // The text has four characters in 1 + 4 + 2 + 3 = 10 bytes, but five units, because the second
    // character counts two.
    ZR_LayerTutorialDialog* dialog = ZR_LayerTutorialDialog::create("a\xF0\x9F\x98\x80é字", false);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(5, dialog->getTotalChars());
    scene->addChild(dialog, 4);
    // The first frame shows nothing yet, the next four add one whole character each, and the sixth
    // leaves the finished text as it is.
    const char* shown[] = {"", "a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80é", "a\xF0\x9F\x98\x80é字",
                           "a\xF0\x9F\x98\x80é字"};
    for (const char* expected : shown)
    {
        zr_test::runFrame(1.0f / 60);
        EXPECT_EQ(expected, dialog->getShownText());
    }
    EXPECT_FALSE(dialog->isTyping());
    EXPECT_EQ(5, dialog->getShownChars());

    // Nothing to type: nothing is typing.
    ZR_LayerTutorialDialog* empty = ZR_LayerTutorialDialog::create("", true);
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(empty->isTyping());
    // A null text is accepted and treated as an empty one.
    ZR_LayerTutorialDialog* none = ZR_LayerTutorialDialog::create(nullptr, true);
    ASSERT_NE(nullptr, none);
    EXPECT_EQ("", none->getText());
}

}  // namespace test_tutorial_layers
