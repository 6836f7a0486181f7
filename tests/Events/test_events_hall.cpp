// The events hall with the least pages of the other events: which fixed pages it
// builds and in what order, the page a sub-layer opens on, the strip offset and
// the swipe decision, touch routing between the page area and an activity page's
// table, the rebuild after a changing 11902 and the units request of an activity tab.

#include "EventsHallTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Events/ZR_LayerEventChangeCoin.h"
#include "Game/Events/ZR_LayerEventDetail.h"
#include "Game/Events/ZR_LayerEventMonthCard.h"
#include "Game/Events/ZR_LayerOldUserReturn.h"
#include "Game/Training/ZR_CallGeneralMainView.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include <gtest/gtest.h>
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

namespace test_events_hall {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace hallTest;

namespace {

typedef std::vector<std::string> Titles;

class EventsHall : public HallFixture
{
protected:
    // Activities 7 ("充值") and 9 ("兑换") in the manager's list; 9 with units when asked.
    void twoActivities(bool unitsFor9)
    {
        deliverAll(11902, list({{7, "event_icon_recharge.png", "充值"}, {9, "event_icon_exchange.png", "兑换"}}));
        if (unitsFor9)
            deliverAll(11911, info(9, 2, "兑换说明", {{1, "一", 5, 0, 5}, {2, "二", 5, 0, 5}, {3, "三", 5, 0, 5},
                                                        {4, "四", 5, 0, 5}, {5, "五", 5, 0, 5}}));
    }
};

TEST_F(EventsHall, BuildsTheFixedPagesWhoseConditionsHoldInTheirOrder)
{
    Conditions none, all;
    all.god = all.returning = all.treasure = all.crackers = all.level = all.power = all.emperor = all.gift = true;
    Conditions noEmperor = all;
    noEmperor.emperor = false;
    const struct Case {
        const char* what;
        Conditions c;
        int roleLevel;
        Titles titles;
        int coinIndex;
    } cases[] = {
        {"nothing running", none, 25, {"神兵天将", "月卡", "补充体力", "兑换银两"}, 3},
        {"everything running", all, 25,
         {"神兵天将", "限时神将", "月卡", "玩家回归", "汉帝宝库", "爆竹", "冲级大赛", "战斗力大赛", "拜见皇帝",
          "补充体力", "兑换银两", "红包返利"},
         10},
        {"no emperor: energy, silver and gift money move left", noEmperor, 25,
         {"神兵天将", "限时神将", "月卡", "玩家回归", "汉帝宝库", "爆竹", "冲级大赛", "战斗力大赛", "补充体力",
          "兑换银两", "红包返利"},
         9},
        {"a role below the emperor level", all, 19,
         {"神兵天将", "限时神将", "月卡", "玩家回归", "汉帝宝库", "爆竹", "冲级大赛", "战斗力大赛", "补充体力",
          "兑换银两", "红包返利"},
         9},
    };
    for (const Case& c : cases)
    {
        setConditions(c.c);
        twoActivities(false);
        ZR_RoleData::getInstance()->setLevel(c.roleLevel);
        ZR_LayerAllEvent* hall = open();
        ASSERT_NE(nullptr, hall) << c.what;
        EXPECT_EQ(c.titles, titles(hall)) << c.what;
        EXPECT_EQ((int)c.titles.size() + 2, hall->getTabCount()) << c.what;
        EXPECT_EQ(c.coinIndex, hall->getCoinIndex()) << c.what;
        EXPECT_NE(nullptr, dynamic_cast<ZR_CallGeneralMainView*>(hall->getPage(0))) << c.what;
        EXPECT_NE(nullptr, dynamic_cast<ZR_LayerEventChangeCoin*>(hall->getPage(c.coinIndex))) << c.what;
        // Past the fixed tabs the activities follow, with the default button layout.
        EXPECT_STREQ("ccbfiles/obj_event_btn.ccbi", ZR_LayerAllEvent::getBtnFileByIndex(hall->getFixedCount()));
        EXPECT_STREQ("", ZR_LayerAllEvent::getBtnNameByIndex(hall->getFixedCount()));
        hall->removeFromParentAndCleanup(true);
        settle(1);
    }
}

TEST_F(EventsHall, OpensOnThePageItsSubLayerNames)
{
    const struct Case {
        kSubLayerType type;
        bool returning;
        const char* page;  // the class shown
        int index;
    } cases[] = {
        {kSubLayerNone, true, "ZR_CallGeneralMainView", 0},
        {kSubLayerEventHall, true, "ZR_CallGeneralMainView", 0},
        {kSubLayerEventCoin, false, "ZR_LayerEventChangeCoin", 3},
        {kSubLayerEventMakeSilver, true, "ZR_LayerEventChangeCoin", 4},
        {kSubLayerEventMonthCard, true, "ZR_LayerEventMonthCard", 1},
        {kSubLayerEventOldUser, true, "ZR_LayerOldUserReturn", 2},
        {kSubLayerEventOldUser, false, "ZR_CallGeneralMainView", 0},
    };
    for (const Case& c : cases)
    {
        Conditions conditions;
        conditions.returning = c.returning;
        setConditions(conditions);
        ZR_LayerAllEvent* hall = open(c.type);
        ASSERT_NE(nullptr, hall);
        EXPECT_EQ(c.index, hall->getSelectIndex()) << c.type << " " << c.returning;
        CCNode* page = hall->getPage(c.index);
        ASSERT_NE(nullptr, page);
        EXPECT_NE(std::string::npos, std::string(typeid(*page).name()).find(c.page)) << c.type;
        EXPECT_FLOAT_EQ(-c.index * hall->getPageWidth(), hall->getPageArea()->getContainer()->getPositionX());
        // The neighbours are shown, the pages farther away are not.
        for (int i = 0; i < hall->getFixedCount(); ++i)
            EXPECT_EQ(i >= c.index - 1 && i <= c.index + 1, hall->getPage(i)->isVisible()) << c.type << " page " << i;
        // The selected tab shows its selected frame as its normal image.
        CCTableViewCell* cell = hall->getTabStrip()->cellAtIndex(c.index);
        ASSERT_NE(nullptr, cell);
        ZR_LayerEventBtn* button = dynamic_cast<ZR_LayerEventBtn*>(cell->getChildByTag(ZR_LayerAllEvent::kButtonTag));
        ASSERT_NE(nullptr, button);
        CCSprite* normal = dynamic_cast<CCSprite*>(button->getMenuItem()->getNormalImage());
        CCSprite* selected = dynamic_cast<CCSprite*>(button->getMenuItem()->getSelectedImage());
        EXPECT_TRUE(normal->isFrameDisplayed(selected->displayFrame())) << c.type;
        hall->removeFromParentAndCleanup(true);
        settle(1);
    }
}

TEST(EventsHallStrip, PutsTheSelectedTabSecondFromTheLeftOrRightAlignsTheLastOnes)
{
    const struct Case {
        int v, n, s;
        float offset;
    } cases[] = {
        {5, 12, 0, 0},     {5, 12, 1, 0},    {5, 12, 2, -60},  {5, 12, 7, -360},
        {5, 12, 8, -420},  {5, 12, 11, -420}, {5, 4, 0, 0},     {5, 4, 3, 0},
        {5, 5, 4, 0},      {5, 6, 2, -60},   {5, 6, 3, -60},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.offset, ZR_LayerAllEvent::stripOffsetFor(c.v, c.n, c.s, 60))
            << "v " << c.v << " n " << c.n << " s " << c.s;
}

TEST(EventsHallSwipe, MovesOnPastHalfAPageOrAFlickPastAFifthAndStaysAtTheEdges)
{
    const float W = 320;
    const struct Case {
        const char* what;
        float x;
        int s, n;
        bool fast;
        int target;
    } cases[] = {
        {"slow, 30 % to the left", -(2 + 0.3f) * W, 2, 6, false, 2},
        {"slow, past half to the left", -(2 + 0.5f) * W, 2, 6, false, 3},
        {"flick past 20 % to the left", -(2 + 0.25f) * W, 2, 6, true, 3},
        {"flick under 20 % to the left", -(2 + 0.15f) * W, 2, 6, true, 2},
        {"slow, 30 % to the right", -(2 - 0.3f) * W, 2, 6, false, 2},
        {"slow, past half to the right", -(2 - 0.6f) * W, 2, 6, false, 1},
        {"flick past 20 % to the right", -(2 - 0.25f) * W, 2, 6, true, 1},
        {"the first page towards the left edge", 0.4f * W, 0, 6, true, 0},
        {"the last page towards the right edge", -(5 + 0.6f) * W, 5, 6, false, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.target, ZR_LayerAllEvent::swipeTarget(c.x, c.s, c.n, W, c.fast)) << c.what;
}

TEST_F(EventsHall, AnActivityTabWithUnitsMovesAtOnceAndOneWithoutAsksAndMovesOnTheReply)
{
    twoActivities(true);
    ZR_LayerAllEvent* hall = open();
    ASSERT_NE(nullptr, hall);
    const int fixed = hall->getFixedCount();
    // Activity 9 has its units: its page is built and shown.
    dialogs.waits.clear();
    hall->changeSubLayer(fixed + 1);
    settle();
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_EQ(fixed + 1, hall->getSelectIndex());
    CCNode* page = hall->getPage(fixed + 1);
    ASSERT_NE(nullptr, page);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerEventDetail*>((CCObject*)page->getChildren()->objectAtIndex(0)));
    EXPECT_FLOAT_EQ(-(fixed + 1) * hall->getPageWidth(), hall->getPageArea()->getContainer()->getPositionX());
    // Activity 7 has none: the wait box for 60 s, no page, no move until 11911.
    hall->changeSubLayer(fixed);
    settle();
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_FLOAT_EQ(60.0f, dialogs.waits[0].seconds);
    EXPECT_EQ(nullptr, hall->getPage(fixed));
    EXPECT_FLOAT_EQ(-(fixed + 1) * hall->getPageWidth(), hall->getPageArea()->getContainer()->getPositionX());
    // A reply without units builds no page either.
    deliverAll(11911, info(7, 2, "充值说明", {}));
    settle();
    EXPECT_EQ(nullptr, hall->getPage(fixed));
    deliverAll(11911, info(7, 2, "充值说明", {{1, "一", 1, 0, 1}}));
    settle();
    EXPECT_NE(nullptr, hall->getPage(fixed));
    EXPECT_FLOAT_EQ(-fixed * hall->getPageWidth(), hall->getPageArea()->getContainer()->getPositionX());
    // A tab past the list (the list shrank under it) rebuilds the hall.
    deliverAll(11902, list({{9, "i", "兑换"}}));
    settle();
    EXPECT_EQ(fixed + 1, hall->getTabCount());
    EXPECT_EQ(0, hall->getSelectIndex());
}

TEST_F(EventsHall, RebuildsOnAChangingListAndIgnoresARepeat)
{
    twoActivities(true);
    ZR_LayerAllEvent* hall = open(kSubLayerEventCoin);
    ASSERT_NE(nullptr, hall);
    const int fixed = hall->getFixedCount();
    hall->changeSubLayer(fixed + 1);
    settle();
    ASSERT_NE(nullptr, hall->getPage(fixed + 1));
    // The same membership: nothing changes.
    deliverAll(11902, list({{7, "i", "改名"}, {9, "i", "兑换"}}));
    settle();
    EXPECT_EQ(fixed + 1, hall->getSelectIndex());
    EXPECT_NE(nullptr, hall->getPage(fixed + 1));
    // Activity 7 gone, 11 new: the activity pages go and the hall is back on its first tab.
    deliverAll(11902, list({{9, "i", "兑换"}, {11, "i", "新"}}));
    settle();
    EXPECT_EQ(0, hall->getSelectIndex());
    EXPECT_EQ(fixed + 2, hall->getTabCount());
    EXPECT_EQ(nullptr, hall->getPage(fixed + 1));
    EXPECT_NE(nullptr, hall->getPage(0));
    EXPECT_FLOAT_EQ(0, hall->getPageArea()->getContainer()->getPositionX());
}

// A drag on an activity page: a mostly vertical one scrolls its table and leaves
// the page area; a mostly horizontal one moves the page area and ends the table's.
TEST_F(EventsHall, SendsVerticalDragsToThePagesTableAndHorizontalOnesToThePageArea)
{
    twoActivities(true);
    ZR_LayerAllEvent* hall = open();
    ASSERT_NE(nullptr, hall);
    const int page = hall->getFixedCount() + 1;
    hall->changeSubLayer(page);
    settle();
    ZR_LayerEventDetail* detail =
        dynamic_cast<ZR_LayerEventDetail*>((CCObject*)hall->getPage(page)->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, detail);
    CCTableView* table = detail->getTable();
    ASSERT_NE(nullptr, table);
    const CCRect view = table->getViewRect();
    const float x = view.getMidX(), y = view.getMidY();
    const float areaX = hall->getPageArea()->getContainer()->getPositionX();

    const struct Case {
        const char* what;
        float dx, dy;
        bool horizontal;
    } cases[] = {{"vertical", 3, 30, false}, {"horizontal", 30, 4, true}};
    for (const Case& c : cases)
    {
        const float tableY = table->getContentOffset().y;
        CCTouch* touch = hubtest::touchAt(x, y);
        ASSERT_TRUE(hall->ccTouchBegan(touch, nullptr)) << c.what;
        for (int step = 1; step <= 3; ++step)
        {
            touch->setTouchInfo(0, x + c.dx * step, CCDirector::sharedDirector()->getWinSize().height - (y + c.dy * step));
            hall->ccTouchMoved(touch, nullptr);
        }
        if (c.horizontal)
        {
            EXPECT_NE(areaX, hall->getPageArea()->getContainer()->getPositionX()) << c.what;
            EXPECT_FLOAT_EQ(tableY, table->getContentOffset().y) << c.what;
        }
        else
        {
            EXPECT_FLOAT_EQ(areaX, hall->getPageArea()->getContainer()->getPositionX()) << c.what;
            EXPECT_NE(tableY, table->getContentOffset().y) << c.what;
        }
        hall->ccTouchEnded(touch, nullptr);
        settle(40);
    }
    // The flick of 90 points to the right went back one page.
    EXPECT_EQ(page - 1, hall->getSelectIndex());
}

// A finger's swipe to the right through the touch dispatcher goes
// back one page, also after a touch on the page area that the system cancelled.
TEST_F(EventsHall, ASwipeThroughTheDispatcherMovesThePageAlsoAfterACancelledTouch)
{
    for (bool cancelledFirst : {false, true})
    {
        ZR_LayerAllEvent* hall = open();
        ASSERT_NE(nullptr, hall);
        ASSERT_GE(hall->getFixedCount(), 2);
        hall->changeSubLayer(1);
        settle(40);
        ASSERT_EQ(1, hall->getSelectIndex());
        if (cancelledFirst)
        {
            window_test::Finger cancelled;
            cancelled.at(160, 200);
            cancelled.send(0);
            cancelled.send(3);
        }
        window_test::Finger finger;
        finger.at(140, 200);
        finger.send(0);
        for (int step = 1; step <= 5; ++step)
        {
            finger.at(140 + 30 * step, 200 + step);
            finger.send(1);
        }
        finger.send(2);
        settle(40);
        EXPECT_EQ(0, hall->getSelectIndex()) << (cancelledFirst ? "after a cancelled touch" : "alone");
        hall->removeFromParent();
    }
}

// The hit test takes the touch in GL coordinates: a touch near the top of the
// screen (on the strip) is not the page area's, one in the page area's middle is.
TEST_F(EventsHall, TakesOnlyTouchesInsideThePageArea)
{
    ZR_LayerAllEvent* hall = open();
    ASSERT_NE(nullptr, hall);
    const float height = CCDirector::sharedDirector()->getWinSize().height;
    EXPECT_FALSE(hall->ccTouchBegan(hubtest::touchAt(160, height - 100), nullptr));
    CCTouch* inside = hubtest::touchAt(160, 200);
    EXPECT_TRUE(hall->ccTouchBegan(inside, nullptr));
    hall->ccTouchEnded(inside, nullptr);
}

}  // namespace

namespace {

// 11946 while the hall is open: the hall asks the hub for a new hall in its own
// place from inside its handler; the new hall is on its first tab and the old one
// is gone once the delivery lets go of it.
class EventsHallInTheHub : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_MoneyEevntManager::destroyInstance();
    }
};

TEST_F(EventsHallInTheHub, AnAudienceReplyReplacesTheHallWithANewOne)
{
    zr_test::ScopedStage stage(zr_test::portraitStage());
    ZR_SceneMain* hub = present();
    ASSERT_NE(nullptr, hub);
    hub->enterLayer(kMainLayerAllEvent, kSubLayerEventCoin, false);
    zr_test::runFrames(20, 1.0f / 30.0f);
    ZR_LayerAllEvent* first = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(0, first->getSelectIndex());
    // today visited, 3 days, box taken, not the emperor, no name
    deliverAll(11946, U8(1) + U8(3) + U8(1) + U8(0) + U16(0));
    zr_test::runFrames(20, 1.0f / 30.0f);
    ZR_LayerAllEvent* second = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);  // the first is gone (a use after it would be reported)
    EXPECT_EQ(0, second->getSelectIndex());
    EXPECT_EQ(kSubLayerEventHall, hub->getSubLayerStatus());
    // Without a hub above it a hall stays as it is.
    ZR_LayerAllEvent* alone = ZR_LayerAllEvent::create();
    ASSERT_NE(nullptr, alone);
    CCDirector::sharedDirector()->getRunningScene()->addChild(alone);
    deliverAll(11946, U8(1) + U8(3) + U8(1) + U8(0) + U16(0));
    EXPECT_NE(nullptr, alone->getParent());
}

}  // namespace

}  // namespace test_events_hall
