// The tab buttons of the events hall on their shipped layouts: the silver count,
// the energy glow through the three windows and its click flags, the month-card
// glow, and a tab built from a server's icon name.

#include "EventsHallTestSupport.h"

#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Role/ZR_VipConfig.h"

#include <gtest/gtest.h>

namespace test_event_tabs {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace hallTest;

namespace {

// Every test starts with an open hall, but the buttons it checks are separate ones placed straight
// on the scene. A test sets the role or event data first, then delivers a message or runs frames,
// and reads the button's nodes afterwards.
class EventTabs : public HallFixture
{
protected:
    void SetUp() override
    {
        HallFixture::SetUp();
        hall = open();
        // A fatal failure here makes gtest skip the test body, so the tests can use the hall
        // without checking it again.
        ASSERT_NE(nullptr, hall);
    }
    // The hall's tab `index`, a button of its own on the scene.
    ZR_LayerEventBtn* tab(int index)
    {
        // Indices from 0 up to the fixed count are the fixed tabs; the fixed count itself is the
        // first activity tab.
        ZR_LayerEventBtn* button = ZR_LayerEventBtn::create(index, hall->getFixedCount(), 0);
        // ASSERT macros need a void function, so this one only records the failure and hands null
        // on; the caller has to assert.
        EXPECT_NE(nullptr, button);
        // The scene's reference keeps the autoreleased button alive; the raw pointer is good until
        // the scene drops its children.
        if (button) scene->addChild(button);
        return button;
    }
    // The tab whose layout is `file`.
    ZR_LayerEventBtn* tabOf(const char* file)
    {
        // A tab's index shifts with the pages that are running, so the search goes by layout. The
        // std::string makes it compare text, not pointers.
        for (int i = 0; i < hall->getFixedCount(); ++i)
            if (std::string(ZR_LayerAllEvent::getBtnFileByIndex(i)) == file) return tab(i);
        ADD_FAILURE() << "no tab " << file;
        return nullptr;
    }
    // Not owned: the pointer dangles once the scene's children are removed, until the test opens
    // another hall.
    ZR_LayerAllEvent* hall = nullptr;
};

TEST_F(EventTabs, SilverTabShowsThePurchasesLeftToday)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    CCArray* rows = CCArray::create();
    ZR_VipConfig* row = new ZR_VipConfig();
    row->setCoinBuyLimit(10);
    rows->addObject(row);
    // The array holds its own reference, so this gives up the one from new.
    row->release();
    role->setVipConfigArray(rows);
    role->setVipLevel(0);
    // All 10 of 10 purchases are used before the tab is built, so its first state has 0 left and a
    // hidden badge.
    role->setCoinBuyTimes(10);
    ZR_LayerEventBtn* silver = tabOf("ccbfiles/obj_event_btn_4.ccbi");
    ASSERT_NE(nullptr, silver);
    ASSERT_NE(nullptr, silver->getNumberBadge());
    EXPECT_FALSE(silver->getNumberBadge()->isVisible());
    role->setCoinBuyTimes(7);
    // The body is empty, so the badge's number comes from the role data set just before: 10 - 7 =
    // 3.
    deliverAll(10132, "");
    EXPECT_TRUE(silver->getNumberBadge()->isVisible());
    EXPECT_STREQ("3", silver->getNumberLabel()->getString());
}

TEST_F(EventTabs, EnergyTabGlowsInAnUnclaimedMorningOrAfternoonWindowUntilTapped)
{
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    for (int i = 0; i < 3; ++i)
    {
        // Window i runs from 1000 * i to 1000 * i + 500 after kNow, which leaves gaps such as 700
        // where none is open.
        events->getEventEnergyByIndex(i)->setStartTime(kNow + 1000 * i);
        events->getEventEnergyByIndex(i)->setEnTime(kNow + 1000 * i + 500);
        events->getEventEnergyByIndex(i)->setIsGet(0);
    }
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // User defaults outlive a button, so flags left by an earlier tap would keep the glow dark
    // from the start.
    for (const char* key : {"isClickEnergy1_2", "isClickEnergy2_2"}) defaults->setBoolForKey(key, false);
    ZR_LayerEventBtn* energy = tabOf("ccbfiles/obj_event_btn_3.ccbi");
    ASSERT_NE(nullptr, energy);
    ASSERT_NE(nullptr, energy->getEnergyGlow());
    // The steps build on each other: the third has no tap of its own and stays dark because of the
    // second one's.
    const struct Step {
        const char* what;
        unsigned int at;
        bool tap;
        bool glows;
    } steps[] = {
        {"window 0, unclaimed", kNow + 10, false, true},
        {"window 0 after a tap", kNow + 20, true, false},
        {"window 0 later", kNow + 30, false, false},
        {"between the windows", kNow + 700, false, false},
        {"window 1, unclaimed", kNow + 1010, false, true},
        {"window 1 after a tap", kNow + 1020, true, false},
        {"window 2, unclaimed", kNow + 2010, false, false},
    };
    for (const Step& s : steps)
    {
        // The clock moves before the tap, so that the tap counts for the window open at that time;
        // the frames then let the glow follow.
        hubtest::setServerTime(s.at);
        if (s.tap) energy->onEventClick(nullptr);
        zr_test::runFrames(2, 1.0f / 30.0f);
        EXPECT_EQ(s.glows, energy->getEnergyGlow()->isVisible()) << s.what;
    }
    EXPECT_TRUE(defaults->getBoolForKey("isClickEnergy1_2"));
    EXPECT_TRUE(defaults->getBoolForKey("isClickEnergy2_2"));
    // A claimed window does not glow.
    defaults->setBoolForKey("isClickEnergy1_2", false);
    // With the click flag cleared and the time 40 into window 0, the claimed state alone can keep
    // the glow off.
    events->getEventEnergyByIndex(0)->setIsGet(2);
    hubtest::setServerTime(kNow + 40);
    zr_test::runFrames(2, 1.0f / 30.0f);
    EXPECT_FALSE(energy->getEnergyGlow()->isVisible());
}

TEST_F(EventTabs, MonthCardTabGlowsUnlessTheCardsGiftIsTaken)
{
    // Gift 0 darkens the tab only together with a card; without one the same value glows. One
    // button goes through all cases, so it must switch off and on again.
    const struct Case {
        bool card;
        unsigned char gift;
        bool glows;
    } cases[] = {{false, 0, true}, {true, 0, false}, {true, 1, true}};
    ZR_LayerEventBtn* month = tabOf("ccbfiles/obj_event_btn_10.ccbi");
    ASSERT_NE(nullptr, month);
    ASSERT_NE(nullptr, month->getMonthCardGlow());
    for (const Case& c : cases)
    {
        ZR_RoleData::getInstance()->setRoleIsMonthCard(c.card);
        ZR_RoleData::getInstance()->setRoleIsGetGift(c.gift);
        deliverAll(13302, "");
        EXPECT_EQ(c.glows, month->getMonthCardGlow()->isVisible()) << c.card << " " << (int)c.gift;
    }
}

// A server's name is only ever a frame of "btn_2.plist": the generic layout with
// that icon and the hall's title; a name that looks like a layout reads none.
TEST_F(EventTabs, ServerNamedTabsShowAnIconFrameAndNeverReadALayout)
{
    // The third name is the energy tab's layout path with a trailing space. Had it been loaded as
    // a layout, the button would have an energy glow.
    const struct Case {
        const char* name;
        bool iconShown;
    } cases[] = {{"event_icon_gift.png", true}, {"../ccbfiles/gui_main_event_0.ccbi", false},
                 {"ccbfiles/obj_event_btn_3.ccbi ", false}, {"", false}};
    for (const Case& c : cases)
    {
        // The previous hall and its buttons go before the conditions change, so the next hall is
        // built from the new icon name alone.
        scene->removeAllChildrenWithCleanup(true);
        settle(1);
        Conditions crackers;
        crackers.crackers = true;
        setConditions(crackers);
        ZR_FireCrackerManager::getInstance()->setActivityIcon(c.name);
        hall = open();
        ASSERT_NE(nullptr, hall);
        ZR_LayerEventBtn* button = tab(2);  // after the call-general and month-card tabs
        ASSERT_NE(nullptr, button) << c.name;
        // The button keeps the name as the server gave it, even when no icon is shown for it.
        EXPECT_EQ(c.name, button->getBtnFile());
        ASSERT_NE(nullptr, button->getNameLabel()) << "the icon layout, " << c.name;
        EXPECT_STREQ("爆竹", button->getNameLabel()->getString()) << c.name;
        EXPECT_EQ(nullptr, button->getEnergyGlow()) << c.name;  // not the energy tab's layout
        // Asserting that the frame exists keeps the false cases from passing merely because the
        // icon was never loaded.
        CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("event_icon_gift.png");
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(c.iconShown, button->getIcon()->isFrameDisplayed(frame)) << c.name;
    }
}

TEST_F(EventTabs, ActivityTabsShowTheActivitysIconAndNameAndOpenItsPage)
{
    scene->removeAllChildrenWithCleanup(true);
    // The list arrives before the hall opens, so its single activity takes the first index after
    // the fixed tabs.
    deliverAll(11902, list({{7, "event_icon_recharge.png", "充值有礼"}}));
    hall = open();
    ASSERT_NE(nullptr, hall);
    ZR_LayerEventBtn* button = tab(hall->getFixedCount());
    ASSERT_NE(nullptr, button);
    EXPECT_STREQ("充值有礼", button->getNameLabel()->getString());
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("event_icon_recharge.png");
    EXPECT_TRUE(button->getIcon()->isFrameDisplayed(frame));
    // A tap on the hall's own cell asks for the units.
    CCTableViewCell* cell = hall->getTabStrip()->cellAtIndex(hall->getFixedCount());
    // A table view has cells only for the tabs it currently lays out and returns null for others;
    // the page change is then requested directly.
    if (!cell)
    {
        hall->changeSubLayer(hall->getFixedCount());
    }
    else
    {
        dynamic_cast<ZR_LayerEventBtn*>(cell->getChildByTag(ZR_LayerAllEvent::kButtonTag))->onEventClick(nullptr);
    }
    // The selection moves at once, although no units for activity 7 were delivered; the single
    // wait box stands for that request.
    EXPECT_EQ(hall->getFixedCount(), hall->getSelectIndex());
    ASSERT_EQ(1u, dialogs.waits.size());
}

}  // namespace

}  // namespace test_event_tabs
