// Touches on the reward pop-ups: the screens below get none, the pop-ups' own buttons work.

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "RewardTestSupport.h"

#include <gtest/gtest.h>

using namespace zrtest;
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Taps at (x, y) in GL coordinates.
void tap(float x, float y)
{
    CCTouch* touch = new CCTouch();
    touch->setTouchInfo(0, x, 640 - y);
    CCSet set;
    set.addObject(touch);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    dispatcher->touchesBegan(&set, NULL);
    dispatcher->touchesEnded(&set, NULL);
    touch->release();
}

struct Presses : CCObject
{
    void onPress(CCObject*, CCControlEvent) { ++count; }
    int count = 0;
};

class RewardTouchTest : public RewardTest
{
protected:
    // A button of the screen below, away from the pop-up's panel.
    void addButtonBelow()
    {
        CCControlButton* below = CCControlButton::create("below", "Helvetica", 20);
        below->setPreferredSize(CCSize(120, 60));
        below->setPosition(CCPoint(80, 600));
        below->addTargetWithActionForControlEvents(&presses, cccontrol_selector(Presses::onPress),
                                                   CCControlEventTouchUpInside);
        scene->addChild(below);
        frames(1);
    }
    Presses presses;
};

TEST_F(RewardTouchTest, ScreensBelowGetNoTouches)
{
    addButtonBelow();
    tap(80, 600);
    ASSERT_EQ(1, presses.count);

    CCArray* rewards = CCArray::create();
    rewards->addObject(RewardTempleteValue::create(1, kItemCoin, 1));
    rewards->retain();
    for (int kind = 0; kind < 2; ++kind)
    {
        CCLayer* popup = kind == 0 ? static_cast<CCLayer*>(ZR_LayerRewardOne::create(1, kItemCoin, 1))
                                   : static_cast<CCLayer*>(ZR_LayerRewardTen::create(rewards));
        ASSERT_NE(nullptr, popup);
        scene->addChild(popup, 4);
        frames(1);
        tap(80, 600);
        EXPECT_EQ(1, presses.count);
        popup->removeFromParentAndCleanup(true);
        frames(1);
    }
    rewards->release();
}

TEST_F(RewardTouchTest, ConfirmAnswersAFinger)
{
    scene->addChild(ZR_LayerRewardOne::create(1, kItemCoin, 1), 4);
    frames(1);
    tap(380, 118);
    EXPECT_TRUE(all<ZR_LayerRewardOne>(scene).empty());
    CCArray* rewards = CCArray::create();
    rewards->addObject(RewardTempleteValue::create(1, kItemCoin, 1));
    scene->addChild(ZR_LayerRewardTen::create(rewards), 4);
    frames(1);
    tap(480, 50);
    EXPECT_TRUE(all<ZR_LayerRewardTen>(scene).empty());
}

}  // namespace
