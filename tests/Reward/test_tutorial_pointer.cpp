// The tutorial pointer overlay from its shipped layout: over the target it
// leaves a hole that taps reach the target through, everywhere else its menu
// takes the taps ahead of modal dialogs and dims the screen.

#include <gtest/gtest.h>

#include "Game/Reward/ZR_LayerTutorial.h"
#include "NodesStage.h"
#include "ReferenceImageCompare.h"
#include "ShippedResources.h"
#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"

#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCPointExtension.h"

namespace test_tutorial_pointer {

using namespace cocos2d;

namespace {

class Tapped : public CCObject
{
public:
    int taps = 0;
    void onTap(CCObject*) { ++taps; }
};

// The mean of the colour channels at a point of the screen (points, y up).
double brightnessAt(const zr_image_compare::Picture& picture, float x, float y)
{
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const unsigned char* rgb = picture.at((int)(x * scale), picture.height - 1 - (int)(y * scale));
    return (rgb[0] + rgb[1] + rgb[2]) / 3.0;
}

TEST(TutorialPointer, TapsReachTheTargetThroughItsHoleAndNothingElse)
{
    zr_test::ScopedStage phone(zr_test::portraitStage());
    zrtest::UseShippedResources();
    CCScene* scene = zr_test::presentEmptyScene();

    // A white screen, a modal box's menu over it and, on it, the target button.
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    scene->addChild(CCLayerColor::create(ccc4(255, 255, 255, 255)));
    Tapped below, target;
    CCMenuItem* cover = CCMenuItem::create(&below, menu_selector(Tapped::onTap));
    cover->setContentSize(win);
    cover->setPosition(ccp(win.width / 2, win.height / 2));
    CCMenuItem* button = CCMenuItem::create(&target, menu_selector(Tapped::onTap));
    button->setContentSize(CCSizeMake(50, 50));
    button->setPosition(ccp(80, 29));
    CCMenu* modal = CCMenu::create(button, cover, nullptr);
    modal->setPosition(CCPointZero);
    scene->addChild(modal, 20);
    zr_test::runFrame(1.0f / 60);
    const zr_image_compare::Picture before = zrtest::renderPicture(scene);

    ZR_LayerTutorial* pointer = ZR_LayerTutorial::create(button);
    ASSERT_NE(nullptr, pointer);
    ASSERT_NE(nullptr, pointer->getMenu()) << "the layout binds no menu";
    EXPECT_EQ(button, pointer->getTarget());
    pointer->setPosition(ccp(80, 29));
    scene->addChild(pointer, 10086);
    zr_test::runFrame(1.0f / 60);
    EXPECT_EQ(ZR_LayerTutorial::kTouchPriority, pointer->getMenu()->getTouchPriority());

    window_test::Finger finger;
    const CCPoint elsewhere[] = {ccp(160, 240), ccp(10, 10), ccp(300, 470), ccp(80, 100), ccp(150, 29)};
    for (const CCPoint& at : elsewhere)
        finger.tap(at.x, at.y);
    EXPECT_EQ(0, below.taps) << "taps beside the target are taken";
    EXPECT_EQ(0, target.taps);
    finger.tap(80, 29);
    EXPECT_EQ(1, target.taps) << "a tap on the target reaches it";

    // The screen is dimmed but for the target.
    const zr_image_compare::Picture after = zrtest::renderPicture(scene);
    EXPECT_LT(brightnessAt(after, 160, 240) + 20, brightnessAt(before, 160, 240));
    EXPECT_LT(brightnessAt(after, 300, 400) + 20, brightnessAt(before, 300, 400));
    EXPECT_NEAR(brightnessAt(before, 80, 10), brightnessAt(after, 80, 10), 2.0);
    zr_test::presentEmptyScene();
}

}  // namespace

}  // namespace test_tutorial_pointer
