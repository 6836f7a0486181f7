// The activity header and rows on their shipped layouts: "永久", the countdown and
// the end of an activity, the progress line per type and on 11941; the icon slots
// per activity type, exchange limits from what the role owns, the reward of a
// row's own draw and the notice of its last exchange.

#include "EventsHallTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Events/ZR_LayerEventDetail.h"
#include "NodesStage.h"
#include "Game/Events/ZR_LayerEventDiscription.h"
#include "Game/Events/ZR_LayerEventUnit.h"
#include "Game/Events/ZR_NodeActivityDescribe.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "menu_nodes/CCMenuItemImage.h"

#include <gtest/gtest.h>
#include "menu_nodes/CCMenuItemImage.h"

namespace test_event_rows {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace hallTest;

namespace {

// Builds headers and rows directly from the layouts, outside the activity page. `activity` fills
// the manager, then `header` and `row` create a node that takes its data from there, and later
// packets go out through `deliverAll`.
class EventRows : public HallFixture
{
protected:
    void SetUp() override
    {
        HallFixture::SetUp();
        ItemManager::getInstance();
    }
    // Activity `id` of `type` with `units`, in the list.
    void activity(unsigned short id, int type, const std::vector<Unit>& units, unsigned int stop = 0,
                  unsigned int value = 0)
    {
        // The list packet comes first because it names the activity; the info packet then supplies
        // its type, units, stop time and progress value.
        deliverAll(11902, list({{id, "i", "活动"}}));
        deliverAll(11911, info(id, type, "说明", units, stop, value));
    }
    ZR_LayerEventDiscription* header(unsigned short id)
    {
        // Null when the activity is not in the manager's list, so `activity` has to run before
        // this.
        ZR_MoneyEevntData* data = ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID(id);
        ZR_LayerEventDiscription* h = ZR_LayerEventDiscription::create();
        // Only a recorded failure, since a function with a return value can't use ASSERT. Callers
        // check for null.
        EXPECT_TRUE(h && data);
        if (!h || !data) return nullptr;
        scene->addChild(h);
        h->setActivyID(id);
        h->setClostTime(data->getStopTime());
        h->setDiscription(data->getDescription().c_str());
        h->setNomCount(data->getType(), (int)data->getTypeValue());
        return h;
    }
    // The row goes into the scene unless a parent is given. `type` picks the layout when the row
    // is created, and `drawID` names the unit it shows.
    ZR_LayerEventUnit* row(int type, unsigned short id, unsigned short drawID, CCNode* parent = nullptr)
    {
        ZR_LayerEventUnit* r = ZR_LayerEventUnit::create(type);
        EXPECT_NE(nullptr, r);
        if (!r) return nullptr;
        (parent ? parent : scene)->addChild(r);
        r->setActivityAndUnit(id, drawID);
        return r;
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    static int icons(ZR_LayerEventUnit* r, int slot)
    {
        // -1 tells a slot the layout doesn't have from a slot that is there but empty, which gives
        // 0.
        CCNode* holder = r->getIconHolder(slot);
        return holder ? (int)holder->getChildrenCount() : -1;
    }
};

TEST_F(EventRows, HeaderShowsForeverOrTheCountdownAndEndsTheActivityOnce)
{
    // A stop time of 0 means the activity never ends. For type 2 the value is in tenths: 2999 is
    // shown as 299, with the remainder dropped.
    activity(3, 2, {{1, "一", 1, 0, 1}}, 0, 2999);
    ZR_LayerEventDiscription* forever = header(3);
    ASSERT_NE(nullptr, forever);
    EXPECT_EQ("永久", text(forever->getTimeCount()));
    EXPECT_TRUE(forever->getDetail()->isVisible());
    EXPECT_EQ("活动期间，已经累计充值299元", text(forever->getDetail()));

    // Stops in one day, one hour, one minute and one second, inside the hall.
    deliverAll(11911, info(3, 2, "说明", {{1, "一", 1, 0, 1}}, kNow + 86400 + 3600 + 61, 0));
    ZR_LayerAllEvent* hall = open();
    ASSERT_NE(nullptr, hall);
    // Counted before the end so that the rebuilt hall can be compared with it.
    const int tabs = hall->getTabCount();
    ZR_LayerEventDiscription* h = ZR_LayerEventDiscription::create();
    hall->addChild(h);
    h->setActivyID(3);
    // 86400 + 3600 + 61 seconds ahead of the clock gives one of each unit: a day, an hour, a
    // minute and a second.
    h->setClostTime(kNow + 86400 + 3600 + 61);
    EXPECT_EQ("1天01时01分01秒", text(h->getTimeCount()));
    // At the stop time the activity leaves the list and the hall rebuilds once without it.
    hubtest::setServerTime(kNow + 86400 + 3600 + 61);
    // Called by hand with no elapsed time: what is left comes from the server clock, not from
    // adding up frame times.
    h->tickTime(0);
    EXPECT_EQ("0天00时00分00秒", text(h->getTimeCount()));
    EXPECT_EQ(nullptr, ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID(3));
    EXPECT_TRUE(ZR_MoneyEevntManager::getInstance()->gethasChange());
    // Ending the activity only removes it and sets the change flag; the hall drops the tab in the
    // frames that follow.
    settle();
    EXPECT_EQ(tabs - 1, hall->getTabCount());
    // Later ticks find nothing more to end: the hall stays as it is.
    deliverAll(11902, list({{3, "i", "活动"}}));
    ZR_MoneyEevntManager::getInstance()->sethasChange(false);
    // Activity 3 is listed again while the clock still stands at its old stop time. It has to
    // survive three one-second frames, so the ending must not happen a second time.
    zr_test::runFrames(3, 1.0f);
    EXPECT_NE(nullptr, ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID(3));
}

TEST_F(EventRows, ProgressLineByTypeAndItsRewriteOn11941)
{
    // Type 2 divides by ten (2999 to 299, 5000 to 500) and type 4 shows the days as they are. Type
    // 6 keeps its first text when 11941 arrives, and type 3 has no progress line at all.
    const struct Case {
        int type;
        unsigned int value, pushed;
        const char* built;   // "" : hidden
        const char* after;   // after 11941
    } cases[] = {
        {2, 2999, 5000, "活动期间，已经累计充值299元", "活动期间，已经累计充值500元"},
        {4, 3, 4, "活动期间，已经累计充值3天", "活动期间，已经累计充值4天"},
        {6, 120, 300, "活动期间，已经累计消费120元宝", "活动期间，已经累计消费120元宝"},
        {3, 7, 9, "", ""},
    };
    for (const Case& c : cases)
    {
        activity(5, c.type, {{1, "一", 1, 0, 1}}, 0, c.value);
        ZR_LayerEventDiscription* h = header(5);
        ASSERT_NE(nullptr, h);
        const bool shown = *c.built != 0;
        EXPECT_EQ(shown, h->getDetail()->isVisible()) << c.type;
        // For a hidden line this is whatever the layout contains. It is kept so the check after
        // the push can show that the text wasn't touched.
        const std::string layoutText = text(h->getDetail());
        if (shown) EXPECT_EQ(c.built, layoutText) << c.type;
        deliverAll(11941, U16(5) + U32(c.pushed));
        EXPECT_EQ(shown ? std::string(c.after) : layoutText, text(h->getDetail())) << c.type;
        // Taken out before the next case reuses activity 5, so only one header is left to answer
        // the push.
        h->removeFromParentAndCleanup(true);
    }
}

TEST_F(EventRows, PutsCostsAndRewardsIntoTheSlotsOfTheirType)
{
    // The braces give the draw id, name, limit, times done and times left. All five reward kinds
    // are set although no row here has more than four slots, so the order decides which are shown.
    Unit rewards{1, "五种", 5, 0, 5};
    rewards.coin = 100, rewards.roleExp = 10, rewards.gerExp = 20, rewards.gold = 5, rewards.reputation = 7;
    Unit twoCosts = rewards;
    // Only gold is left as a reward, so what lands in the last slot of the exchange row is
    // unambiguous.
    twoCosts.coin = 0, twoCosts.roleExp = 0, twoCosts.gerExp = 0, twoCosts.reputation = 0;
    twoCosts.costs = {silverCost(100), goldCost(2)};
    Unit oneCost = rewards;
    oneCost.costs = {silverCost(100)};
    // Type 2 fills four slots in the order silver, role experience, general experience, gold, and
    // reputation finds no room. Type 3 stops after three. Type 1 keeps slots 0 to 2 for costs and
    // slot 3 for the reward, so two costs leave slot 2 empty. Type 5 has one cost and then the
    // first three rewards.
    const struct Case {
        int type;
        Unit unit;
        std::vector<int> filled;  // icons per slot 0..3
        std::vector<std::string> labels;
    } cases[] = {
        {2, rewards, {1, 1, 1, 1}, {"银两100", "主公经验10", "武将经验20", "元宝5"}},
        {3, rewards, {1, 1, 1, 0}, {"银两100", "主公经验10", "武将经验20", ""}},
        {1, twoCosts, {1, 1, 0, 1}, {"银两100", "元宝2", "", "元宝5"}},
        {5, oneCost, {1, 1, 1, 1}, {"银两100", "银两100", "主公经验10", "武将经验20"}},
    };
    for (const Case& c : cases)
    {
        activity(8, c.type, {c.unit});
        ZR_LayerEventUnit* r = row(c.type, 8, 1);
        ASSERT_NE(nullptr, r);
        for (int slot = 0; slot < 4; ++slot)
        {
            EXPECT_EQ(c.filled[slot], icons(r, slot)) << "type " << c.type << " slot " << slot;
            // Not every layout has a label in every slot, so the text is compared only where there
            // is one.
            if (r->getMoney(slot))
                EXPECT_EQ(c.labels[slot], text(r->getMoney(slot))) << "type " << c.type << " slot " << slot;
        }
        if (c.type == 1)
            EXPECT_FALSE(r->getCover(2)->isVisible()) << "the empty cost slot has no cover";
        r->removeFromParentAndCleanup(true);
    }
}

TEST_F(EventRows, ExchangesAreLimitedByWhatTheRoleOwnsAndTheTimesLeft)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The cover marks a cost the role can't meet, while the button also needs an exchange left.
    // With 250 silver and all five used, the button is off but nothing is covered. With 99 of 100
    // silver both signs show, although three exchanges remain.
    const struct Case {
        const char* what;
        int coin, gold, bonus;
        int max, done;
        std::string cost;
        bool enabled, covered;
        const char* left;
    } cases[] = {
        {"250 of 100: two exchanges", 250, 0, 0, 5, 2, silverCost(100), true, false, "3/5"},
        {"99 of 100", 99, 0, 0, 5, 2, silverCost(100), false, true, "3/5"},
        {"none left though the cost is met", 250, 0, 0, 5, 5, silverCost(100), false, false, "0/5"},
        {"gold counts the bonus gold", 0, 3, 2, 5, 0, goldCost(5), true, false, "5/5"},
        {"unlimited, limited by what is owned", 0, 0, 0, -1, 9, silverCost(100), false, true, "无限"},
    };
    for (const Case& c : cases)
    {
        // Set before the row is built, because the row compares the costs with what the role owns
        // at that moment.
        role->setCoin(c.coin);
        role->setGold(c.gold);
        role->setGoldBoune(c.bonus);
        // The last field is the times left: 5 - 2 = 3, shown as "3/5". A limit below zero means
        // unlimited; it gets 1 here, since max minus done would be negative.
        Unit u{1, "换", c.max, c.done, (int)(c.max < 0 ? 1 : c.max - c.done)};
        u.reputation = 10;
        u.costs = {c.cost};
        activity(4, 1, {u});
        ZR_LayerEventUnit* r = row(1, 4, 1);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.enabled, r->getCollectButton()->isEnabled()) << c.what;
        EXPECT_EQ(c.covered, r->getCover(0)->isVisible()) << c.what;
        EXPECT_EQ(c.left, text(r->getCanCollect())) << c.what;
        r->removeFromParentAndCleanup(true);
    }
}

// Every row hears 11921; only the row whose draw it answers shows the reward, and
// only a type-5 row's own last exchange adds the notice. Boxes close only on a
// row's own reply.
TEST_F(EventRows, OnlyTheDrawingRowShowsItsRewardAndItsLastExchangeNotice)
{
    // Enough silver for the cost of 100 in both cases, so a button can only go off because the
    // exchanges are used up.
    ZR_RoleData::getInstance()->setCoin(1000);
    // A limit of 2 with 1 done leaves a single exchange, so one draw is the last one.
    Unit a{1, "甲", 2, 1, 1};
    a.gold = 5;
    a.costs = {silverCost(100)};
    Unit b = a;
    b.drawID = 2;
    const struct Case {
        int type;
        const char* popup;  // class name part
        bool notice;
    } cases[] = {{5, "ZR_LayerRewardMore", true}, {1, "ZR_LayerRewardOne", false}};
    for (const Case& c : cases)
    {
        // Removes the previous case's hall with its rows; left in the scene, they would hear this
        // case's packets too.
        scene->removeAllChildrenWithCleanup(true);
        settle(1);
        activity(6, c.type, {a, b});
        ZR_LayerAllEvent* hall = open();
        ASSERT_NE(nullptr, hall);
        CCLayer* holder = CCLayer::create();
        // The rows sit one level below the hall, so a reward found among the hall's own children
        // shows that the row looked upwards for it.
        hall->addChild(holder);
        const int removals = dialogs.removals;
        ZR_LayerEventUnit* first = row(c.type, 6, 1, holder);
        ZR_LayerEventUnit* second = row(c.type, 6, 2, holder);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(removals, dialogs.removals) << "building the rows closes nothing";
        dialogs.lites.clear();
        // A push redraws every row and closes no box.
        deliverAll(11940, U16(6) + U16(2) + U16(1));
        EXPECT_EQ(removals, dialogs.removals) << "the push closes nothing";
        // The second row's draw: its last exchange. The manager and the drawing row
        // close the boxes; the other row leaves them.
        second->onClickCollect(nullptr);
        // Read after the click, so that only removals caused by the reply are counted.
        const int beforeReply = dialogs.removals;
        deliverAll(11921, U8(1) + U16(6) + U16(2) + U16(2) + U16(0));
        EXPECT_EQ(beforeReply + 2, dialogs.removals) << c.type;
        int popups = 0;
        std::string shown;
        CCObject* object = nullptr;
        CCARRAY_FOREACH(hall->getChildren(), object)
        if (ZR_LayerWindow* w = dynamic_cast<ZR_LayerWindow*>(object))
            if (dynamic_cast<ZR_LayerRewardMore*>(w) || dynamic_cast<ZR_LayerRewardOne*>(w))
            {
                // `typeid` on the dereferenced pointer gives the real class and not
                // `ZR_LayerWindow`. The name may be mangled, so the check below searches for the
                // class name inside it.
                ++popups, shown = typeid(*w).name();
                if (ZR_LayerRewardOne* one = dynamic_cast<ZR_LayerRewardOne*>(w))
                    EXPECT_EQ(10002, one->getShareType()) << "an activity's share kind";
            }
        EXPECT_EQ(1, popups) << c.type;
        EXPECT_NE(std::string::npos, shown.find(c.popup)) << c.type;
        EXPECT_EQ(c.notice ? std::vector<std::string>{"主公，兑换次数耗尽。"} : std::vector<std::string>{},
                  dialogs.lites)
            << c.type;
        // The reply belongs to draw 2 alone: its button goes off, while the first row still has
        // its one exchange.
        EXPECT_FALSE(second->getCollectButton()->isEnabled());
        EXPECT_TRUE(first->getCollectButton()->isEnabled());
    }
}

// Page and header look the activity up at each use: once it left the list the
// page builds empty cells and the header's tick ends nothing.
TEST_F(EventRows, PageAndHeaderOutliveTheirActivity)
{
    // Stops five seconds from now, so the clock set further down lies past the end.
    activity(2, 2, {{1, "一", 1, 0, 1}, {2, "二", 1, 0, 1}}, kNow + 5);
    ZR_LayerEventDetail* page = ZR_LayerEventDetail::create(2);
    ASSERT_NE(nullptr, page);
    scene->addChild(page);
    // Two units give three cells, one more than there are rows.
    EXPECT_EQ(3u, page->numberOfCellsInTableView(page->getTable()));
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    // Emptied directly, without a packet or the change flag, so the page gets no hint that its
    // activity is gone.
    events->getEventList()->removeAllObjects();
    CCTableViewCell* cell = page->tableCellAtIndex(page->getTable(), 1);
    // A table view needs a cell object for each index it asks about, so the page answers with an
    // empty one and not with null.
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(0u, cell->getChildrenCount());
    // The stop time has passed as well, so the tick goes through its ending path with no activity
    // to find.
    hubtest::setServerTime(kNow + 10);
    zr_test::runFrames(3, 1.0f);
    events->sethasChange(false);
    // Makes the table ask for its cells again, now that both the activity and its time are gone.
    page->getTable()->reloadData();
    zr_test::runFrames(3, 1.0f);
    EXPECT_TRUE(events->getEventList()->count() == 0);
}

TEST_F(EventRows, DescribeNodeSetsItsTexts)
{
    ZR_NodeActivityDescribe* node = ZR_NodeActivityDescribe::create();
    ASSERT_NE(nullptr, node);
    node->setTimeLeft("3天");
    node->setDiscribe("说明");
    node->setDetail("进度");
    EXPECT_EQ("3天", text(node->getTimeCount()));
    EXPECT_EQ("说明", text(node->getDiscription()));
    // The progress line has to be showing once it has been given a text.
    EXPECT_TRUE(node->getDetail()->isVisible());
    EXPECT_GT(node->getNodeSize().height, 0);
}

}  // namespace

namespace {

// The activity page's fit to the window height, with its nodes' parents at the
// origin and every scale 1: unchanged at 480 points, 44 more above and below and
// the title 44 higher at 568.
TEST(EventPageFit, GrowsTheListHalfAboveAndHalfBelowAndRaisesTheTitle)
{
    // The growth is the window height minus 480. At 512 that is 32 points: the list becomes 218 +
    // 32 = 250 high and the title rises by half, 336 + 16 = 352.
    const struct Case {
        float height;
        float listY, listHeight, titleY;
    } cases[] = {{480, 200, 218, 336}, {568, 200, 306, 380}, {512, 200, 250, 352}};
    for (const Case& c : cases)
    {
        // Lives for one pass of the loop, so each case has its own window height and the stage is
        // restored afterwards.
        zr_test::ScopedStage stage(zr_test::portraitStage(c.height));
        CCNode* parent = CCNode::create();
        CCNode* list = CCNode::create();
        // With the anchor in the middle, a taller list spreads evenly around its position. That is
        // why its y stays at 200 in every case while its height changes.
        list->setAnchorPoint(CCPoint(0.5f, 0.5f));
        list->setContentSize(CCSize(304, 218));
        list->setPosition(CCPoint(160, 200));
        parent->addChild(list);
        CCNode* title = CCNode::create();
        CCNode* name = CCNode::create();
        title->setPosition(CCPoint(160, 336));
        name->setPosition(CCPoint(160, 336));
        parent->addChild(title);
        parent->addChild(name);
        // A static function that takes the three nodes, so plain ones are enough and no page or
        // layout has to be loaded.
        ZR_LayerEventDetail::fitToWindowHeight(list, title, name);
        EXPECT_FLOAT_EQ(c.listY, list->getPositionY()) << c.height;
        EXPECT_FLOAT_EQ(c.listHeight, list->getContentSize().height) << c.height;
        EXPECT_FLOAT_EQ(304, list->getContentSize().width) << c.height;
        EXPECT_FLOAT_EQ(c.titleY, title->getPositionY()) << c.height;
        EXPECT_FLOAT_EQ(c.titleY, name->getPositionY()) << c.height;
    }
}

}  // namespace

}  // namespace test_event_rows
