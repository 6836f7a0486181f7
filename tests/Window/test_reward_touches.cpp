// Touches on the reward pop-ups: the screens below get none, the pop-ups' own buttons work.

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "RewardTestSupport.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "cocoa/CCSet.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include <gtest/gtest.h>

namespace test_reward_touches {

using namespace zrtest;
// Sends touches through the dispatcher instead of calling handlers directly, to check which node
// answers when a reward pop-up lies above other controls. The blocking tests first tap the bare
// screen to prove that something there responds, then tap again with a pop-up on top and expect
// the counters to stand still. Confirm buttons are tapped along the same path and must close their
// pop-up.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const float kBelowX = 40, kBelowY = 450;

// Taps at (x, y) in GL coordinates.
void tap(float x, float y)
{
    CCTouch* touch = new CCTouch();
    // Touch positions are measured from the top of the screen, GL ones from the bottom, hence the
    // flip: on a stage 480 high, y = 450 becomes 30.
    touch->setTouchInfo(0, x, CCDirector::sharedDirector()->getWinSize().height - y);
    CCSet set;
    set.addObject(touch);
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    // Both phases use the same touch object, because a handler that claims a touch when it begins
    // is matched to that object when it ends.
    dispatcher->touchesBegan(&set, NULL);
    dispatcher->touchesEnded(&set, NULL);
    touch->release();
}

// Taps the middle of the pop-up's button with that title.
bool tapButton(CCNode* root, const char* title)
{
    // True means that a tap was sent, not that the button answered; callers check the effect
    // themselves.
    for (CCControlButton* button : all<CCControlButton>(root))
    {
        CCString* t = button->getTitleForState(CCControlStateNormal);
        if (!t || t->m_sString != title || !shown(button, root))
            continue;
        // The box is in the parent's coordinates, so the parent has to convert its middle, not the
        // button.
        CCRect box = button->boundingBox();
        CCPoint middle = button->getParent()->convertToWorldSpace(CCPoint(box.getMidX(), box.getMidY()));
        tap(middle.x, middle.y);
        return true;
    }
    return false;
}

struct Presses : CCObject
{
    void onPress(CCObject*, CCControlEvent) { ++count; }
    void onItem(CCObject*) { ++items; }
    int count = 0;
    int items = 0;
};

CCArray* rewards(int count)
{
    CCArray* list = CCArray::create();
    for (int i = 0; i < count; ++i)
        list->addObject(RewardTempleteValue::create(1, kItemCoin, 10 + i));
    return list;
}

class RewardTouchTest : public RewardTest
{
protected:
    // A button of the screen below, in the top-left corner away from the pop-up's panel.
    void addButtonBelow()
    {
        CCControlButton* below = CCControlButton::create("below", "Helvetica", 14);
        below->setPreferredSize(CCSize(60, 30));
        below->setPosition(CCPoint(kBelowX, kBelowY));
        below->addTargetWithActionForControlEvents(&presses, cccontrol_selector(Presses::onPress),
                                                   CCControlEventTouchUpInside);
        scene->addChild(below);
        frames(1);
    }
    // A fixture member, so the target of the buttons and menu items outlives the test body.
    Presses presses;
};

TEST_F(RewardTouchTest, ScreensBelowGetNoTouches)
{
    addButtonBelow();
    tap(kBelowX, kBelowY);
    // The count of 1 is the baseline: with a pop-up on top the same tap must leave it at 1.
    ASSERT_EQ(1, presses.count);

    CCArray* rewards = CCArray::create();
    rewards->addObject(RewardTempleteValue::create(1, kItemCoin, 1));
    // The array is autoreleased and used again in the second pass, after frames have run that may
    // drain the pool. The release after the loop balances this.
    rewards->retain();
    for (int kind = 0; kind < 2; ++kind)
    {
        // The casts give both branches one common type, which the conditional needs.
        CCLayer* popup = kind == 0 ? static_cast<CCLayer*>(ZR_LayerRewardOne::create(1, kItemCoin, 1))
                                   : static_cast<CCLayer*>(ZR_LayerRewardTen::create(rewards));
        ASSERT_NE(nullptr, popup);
        scene->addChild(popup, 4);
        frames(1);
        tap(kBelowX, kBelowY);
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
    ASSERT_TRUE(tapButton(scene, "确定"));
    EXPECT_TRUE(all<ZR_LayerRewardOne>(scene).empty());
    CCArray* rewards = CCArray::create();
    rewards->addObject(RewardTempleteValue::create(1, kItemCoin, 1));
    scene->addChild(ZR_LayerRewardTen::create(rewards), 4);
    frames(1);
    ASSERT_TRUE(tapButton(scene, "确定"));
    EXPECT_TRUE(all<ZR_LayerRewardTen>(scene).empty());
}

// What a list screen puts under the list pop-up: a menu item and a scroll view
// over the whole screen, both of the kinds that answer ahead of buttons.
TEST_F(RewardTouchTest, ListPopUpsTakeTouchesFromMenusAndListsBeneath)
{
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCScrollView* list = CCScrollView::create(win);
    list->setTouchEnabled(true);
    scene->addChild(list);
    CCNode* normal = CCNode::create();
    // The node draws nothing; its size alone gives the menu item an area that can be hit, 60 by 40
    // around the middle of the screen.
    normal->setContentSize(CCSize(60, 40));
    CCMenuItemSprite* row = CCMenuItemSprite::create(normal, CCNode::create(), &presses, menu_selector(Presses::onItem));
    CCMenu* rows = CCMenu::createWithItem(row);
    rows->setPosition(CCPoint(win.width / 2, win.height / 2));
    scene->addChild(rows);
    addButtonBelow();
    tap(win.width / 2, win.height / 2);
    ASSERT_EQ(1, presses.items);

    // Four and five rewards bring up the small and the large layout, so both are checked.
    for (int count : {4, 5})
    {
        SCOPED_TRACE(count);
        ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards(count));
        ASSERT_NE(nullptr, popup);
        scene->addChild(popup, 4);
        frames(1);
        std::vector<ZR_NodeItem*> icons = all<ZR_NodeItem>(popup);
        EXPECT_EQ((size_t)count, icons.size());
        for (ZR_NodeItem* icon : icons)
        {
            CCPoint middle = icon->convertToWorldSpace(CCPoint(0, 0));
            tap(middle.x, middle.y);
        }
        tap(win.width / 2, win.height / 2);
        tap(kBelowX, kBelowY);
        EXPECT_EQ(1, presses.items);
        // The corner button was not tapped before the pop-ups came, so here the baseline is 0,
        // while the menu item already stands at 1.
        EXPECT_EQ(0, presses.count);
        ASSERT_TRUE(tapButton(scene, "确定"));
        EXPECT_TRUE(all<ZR_LayerRewardMore>(scene).empty());
        frames(1);
    }
    // One tap before the pop-ups and this one make 2, so closing them must have given the touches
    // back.
    tap(win.width / 2, win.height / 2);
    EXPECT_EQ(2, presses.items) << "the screen answers again";
}

}  // namespace

}  // namespace test_reward_touches
