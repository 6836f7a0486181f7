// The limit-time god page in the events hall on its shipped layout: prices and the
// return figure in single precision, the rank and the claim group, the countdown
// forms and the hand-over from praying to claiming, the ticker's filter, the
// showcase (one card however often it redraws), the pray rewards' pop-ups, the claim,
// the rank reward list and what the page sends.

#include "TimedPagesSupport.h"

#include "label_nodes/CCLabelTTF.h"

#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGod.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodHelp.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodReward.h"
#include "Game/TimedEvents/ZR_NodeLimitTimeGodReward.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "SocketTestSupport.h"

namespace test_god_page {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace timedtest;

namespace {

// Covers a page that lives in the hall while its pop-ups go onto the running scene. A new hall
// therefore does not clear them, and a test that loops over pop-ups has to remove them itself. In
// these cases praying stops at 2000 and claiming ends at 3000.
class GodPageTest : public TimedPagesTest
{
protected:
    ZR_LayerLimitTimeGod* openAt(unsigned int now, const PrayInfo& info = PrayInfo())
    {
        // Clock and info are in place before the hall is opened, so the page's first drawing
        // already uses them.
        hubtest::setServerTime(now);
        deliverAll(14402, PrayInfoHex(info));
        hall = openHall();
        ZR_LayerLimitTimeGod* page = pageOf<ZR_LayerLimitTimeGod>(hall);
        // Not fatal, since gtest's ASSERT needs a void function; callers check the pointer again.
        EXPECT_NE(nullptr, page);
        return page;
    }
    // An info reply after the page exists: it redraws on its next tick.
    void info(const PrayInfo& p)
    {
        deliverAll(14402, PrayInfoHex(p));
        frames(2);
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    static bool visible(CCNode* node) { return node && node->isVisible(); }
    template <class T>
    static std::vector<T*> onScene()
    {
        // Looks at the running scene, where the reward, help and rank list windows are placed, and
        // not at the hall.
        return hubtest::childrenOf<T>(CCDirector::sharedDirector()->getRunningScene());
    }

    ZR_LayerAllEvent* hall = nullptr;
};

}  // namespace

TEST_F(GodPageTest, PricesAreTruncatedSinglePricesAndTenTimesThem)
{
    // `deduct` is in tenths: 25 at 8 costs 20, and 10 means no discount and hides both sale
    // groups. For 33 at 7 the single price 23.1 is cut to 23, and the price for ten is ten times
    // that, 230 and not 231.
    const struct {
        unsigned short cost;
        unsigned char deduct;
        const char *one, *ten, *saleOne, *saleTen;
    } cases[] = {
        {25, 8, "25", "250", "20", "200"},
        {33, 7, "33", "330", "23", "230"},
        {25, 10, "25", "250", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        PrayInfo p;
        p.cost = c.cost;
        p.deduct = c.deduct;
        ZR_LayerLimitTimeGod* page = openAt(1500, p);
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.one, text(page->getOrgPriceOne()));
        EXPECT_EQ(c.ten, text(page->getOrgPriceTen()));
        EXPECT_EQ(c.saleOne != nullptr, visible(page->getSaleOneNode())) << c.cost;
        EXPECT_EQ(c.saleOne != nullptr, visible(page->getSaleTenNode())) << c.cost;
        // The sale prices are null without a discount and must not be compared with a string.
        if (c.saleOne)
        {
            EXPECT_EQ(c.saleOne, text(page->getSalePriceOne()));
            EXPECT_EQ(c.saleTen, text(page->getSalePriceTen()));
        }
    }
}

TEST_F(GodPageTest, TheReturnFigureIsWhatWasPaidBeyondTheDiscountedPrays)
{
    // The figure is the gold paid minus cost × deduct / 10 × prays: 500 − 40 × 10 = 100. Having
    // paid less than the discounted total gives 0 and not a negative number. The product is
    // truncated after the multiplication by the prays, unlike the price labels, which truncate the
    // single price first.
    const struct {
        int paid, cost, deduct, prays, figure;
    } cases[] = {
        {500, 50, 8, 10, 100},
        {300, 50, 8, 10, 0},
        {400, 50, 8, 10, 0},
        {231, 33, 7, 9, 24},  // 23.1 × 9 = 207.9, truncated to 207
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.figure, ZR_LayerLimitTimeGod::returnFigure(c.paid, c.cost, c.deduct, c.prays))
            << c.paid << " " << c.cost << " " << c.deduct << " " << c.prays;
    // The same numbers as the first case, now through an info reply, which shows that the page
    // hands its fields to the formula in the right places.
    PrayInfo p;
    p.payGold = 500;
    p.cost = 50;
    p.deduct = 8;
    p.goldPrayTimes = 10;
    ZR_LayerLimitTimeGod* page = openAt(1500, p);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("100元宝", text(page->getReturnLabel()));
}

TEST_F(GodPageTest, TheRankShowsAQuestionMarkOutsideTheTopHundredAndGatesTheClaim)
{
    // The claim needs both a rank from 1 to 100 and a time between the stop and the end. Rank 100
    // is tried in the praying phase, in the claiming phase and after the end, and only the middle
    // one shows the group. Rank 0 and rank 101 both read "?".
    const struct {
        unsigned int rank, now;
        const char* shown;
        bool claim;
    } cases[] = {
        {0, 2500, "?", false},   {101, 2500, "?", false}, {100, 2500, "100", true},
        {1, 2500, "1", true},    {100, 1500, "100", false}, {100, 3001, "100", false},
    };
    for (const auto& c : cases)
    {
        PrayInfo p;
        p.rank = c.rank;
        // Past its end the event has no page: the info comes once the page is there.
        ZR_LayerLimitTimeGod* page = openAt(c.now < 3000 ? c.now : 2500, p);
        ASSERT_NE(nullptr, page);
        // The clock moves first and the info follows, so that the redraw it causes sees the time
        // after the end.
        if (c.now >= 3000)
        {
            hubtest::setServerTime(c.now);
            info(p);
        }
        EXPECT_EQ(c.shown, text(page->getRankLabel())) << c.rank << " at " << c.now;
        EXPECT_EQ(c.claim, visible(page->getGetRewardNode())) << c.rank << " at " << c.now;
    }
}

TEST_F(GodPageTest, CountdownsTakeTheLargestUnitThatIsNotZero)
{
    // Leading units that are zero are dropped, but zeros below the largest unit stay: 86400 gives
    // 1天0小时0分0秒 and 60 gives 1分0秒. Zero seconds has no unit at all and reads 已结束.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {90061, "1天1小时1分1秒"}, {86400, "1天0小时0分0秒"}, {3600, "1小时0分0秒"}, {3661, "1小时1分1秒"},
        {61, "1分1秒"},           {60, "1分0秒"},          {59, "59秒"},          {0, "已结束"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, ZR_LayerLimitTimeGod::countdownFor(c.seconds)) << c.seconds;
}

TEST_F(GodPageTest, TheCountdownRunsToTheStopThenToTheEnd)
{
    // 61 seconds before the stop, so the label has to count to the stop at 2000 and not to the end
    // at 3000.
    ZR_LayerLimitTimeGod* page = openAt(2000 - 61);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("1分1秒", text(page->getTimeLabel()));
    EXPECT_EQ("活动结束时间：", text(page->getTimeDescLabel()));
    EXPECT_TRUE(visible(page->getFreeNode()));

    // The stop second already belongs to the claiming phase. From 2000 to 3000 are 1000 seconds,
    // which is 16 minutes and 40 seconds.
    hubtest::setServerTime(2000);
    // The page switches over on its own timer, so frames must run before the labels are read; no
    // reply is delivered here.
    frames(70);
    EXPECT_EQ("16分40秒", text(page->getTimeLabel()));
    EXPECT_EQ("领奖结束时间：", text(page->getTimeDescLabel()));
    EXPECT_FALSE(visible(page->getFreeNode())) << "praying is over";
    EXPECT_FALSE(visible(page->getPayNode()));

    // At the end the countdown reads 已结束, while the description keeps its claiming text.
    hubtest::setServerTime(3000);
    frames(70);
    EXPECT_EQ("已结束", text(page->getTimeLabel()));
    EXPECT_EQ("领奖结束时间：", text(page->getTimeDescLabel()));
}

TEST_F(GodPageTest, APageOpenedAfterTheStopStartsInTheClaimingForm)
{
    // 400 seconds are left until 3000. The page must start in this form by itself, without having
    // lived through the change at 2000.
    ZR_LayerLimitTimeGod* page = openAt(2600);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("6分40秒", text(page->getTimeLabel()));
    EXPECT_EQ("领奖结束时间：", text(page->getTimeDescLabel()));
}

TEST_F(GodPageTest, FreeAndPaidGroupsFollowTheFreePrays)
{
    // The group is chosen by whether any free pray is left. The second half changes only this
    // number and sends the info again, so the open page has to swap the groups.
    PrayInfo p;
    p.freeTimes = 1;
    ZR_LayerLimitTimeGod* page = openAt(1500, p);
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(visible(page->getFreeNode()));
    EXPECT_FALSE(visible(page->getPayNode()));
    EXPECT_EQ("1次", text(page->getFreeTimesLabel()));
    p.freeTimes = 0;
    info(p);
    EXPECT_FALSE(visible(page->getFreeNode()));
    EXPECT_TRUE(visible(page->getPayNode()));
}

TEST_F(GodPageTest, DiscountMarksOpenOnceTheRolesPraysReachThem)
{
    // Each step is a number of prays and a discount in tenths. Ten prays reach the first step
    // exactly, which is enough to open it, while the step at 50 stays closed. The third place has
    // no step, so its mark must be hidden.
    PrayInfo p;
    p.steps = {{10, 9}, {50, 8}};
    p.prayed = 10;
    ZR_LayerLimitTimeGod* page = openAt(1500, p);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("10次", text(page->getCountLabel(0)));
    EXPECT_EQ("9折", text(page->getDiscountLabel(0)));
    EXPECT_EQ("50次", text(page->getCountLabel(1)));
    EXPECT_TRUE(visible(page->getOpenMark(0)));
    EXPECT_FALSE(visible(page->getOpenMark(1)));
    EXPECT_FALSE(visible(page->getOpenMark(2)));
    EXPECT_EQ("", text(page->getCountLabel(2))) << "a missing step keeps the layout's text";
}

TEST_F(GodPageTest, TheTickerShowsPlacesOneToEightWithAScore)
{
    ZR_LayerLimitTimeGod* page = openAt(1500);
    ASSERT_NE(nullptr, page);
    // Entries hold place, score and name, and label i belongs to place i + 1. Place 2 is left out
    // for its score of 0, places 9 and 0 for being outside the range. Place 3 comes twice and the
    // later entry wins, 35 over 30.
    deliverAll(14408, PrayTicker({{1, 900, "甲"}, {2, 0, "乙"}, {9, 50, "丙"}, {0, 40, "丁"}, {3, 30, "戊"}, {3, 35, "己"}}));
    const char* expected[8] = {"1. 甲 900", nullptr, "3. 己 35", nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(expected[i] != nullptr, visible(page->getTickerLabel(i))) << i;
        if (expected[i])
            EXPECT_EQ(expected[i], text(page->getTickerLabel(i)));
    }
}

TEST_F(GodPageTest, TheShowcaseHoldsOneCardHoweverOftenItRedraws)
{
    // Type 0 shows a general and type 1 an item. The id 9999 has no name to show, yet the page
    // must still make a card for it and leave the name empty.
    const struct {
        unsigned char type;
        unsigned short id;
        const char *title, *name;
    } cases[] = {
        {0, 10001, "神将展示", "神将·赵云飞"},
        {1, 11001, "神器展示", "神器·青锋剑"},
        {0, 9999, "神将展示", ""},
    };
    for (const auto& c : cases)
    {
        PrayInfo p;
        p.showType = c.type;
        p.showID = c.id;
        ZR_LayerLimitTimeGod* page = openAt(1500, p);
        ASSERT_NE(nullptr, page);
        // Two more redraws after the first drawing. A redraw that added its card without removing
        // the old one would leave more than one child.
        info(p);
        info(p);
        EXPECT_EQ(1u, page->getGerCardNode()->getChildrenCount()) << c.id;
        CCNode* card = (CCNode*)page->getGerCardNode()->getChildren()->objectAtIndex(0);
        if (c.type == 0)
            EXPECT_NE(nullptr, dynamic_cast<ZR_NodeGerCard*>(card)) << c.id;
        else
            EXPECT_NE(nullptr, dynamic_cast<ZR_ItemCard*>(card)) << c.id;
        EXPECT_EQ(c.title, text(page->getShowTitleLabel()));
        EXPECT_EQ(c.name, text(page->getGerNameLabel()));
    }
}

TEST_F(GodPageTest, PrayRewardsShowInOneOrTenCardsOnTheScene)
{
    // The number of entries picks the window, not the reply: ten prays that return one entry still
    // open the single card window. Some entries pack two numbers into their 32-bit value, such as
    // 14001 in the high half and 2 in the low one.
    const struct {
        const char* what;
        unsigned short reply;
        std::vector<std::pair<unsigned char, unsigned int>> entries;
        int one, ten;
    } cases[] = {
        {"one pray", 14404, {{6, (14001u << 16) | 2}}, 1, 0},
        {"ten prays, one entry", 14406, {{2, 30}}, 1, 0},
        {"ten prays", 14406, {{1, 100}, {2, 5}, {7, (10001u << 16) | 1}}, 0, 1},
        {"no entry", 14404, {}, 0, 0},
    };
    for (const auto& c : cases)
    {
        ZR_LayerLimitTimeGod* page = openAt(1500);
        ASSERT_NE(nullptr, page);
        const int removals = dialogs.removals;
        // The second argument tells the builder which of the two replies to write, since 14406
        // answers ten prays and 14404 a single one.
        deliverAll(c.reply, PrayRewards(c.reply == 14406, c.entries));
        EXPECT_GT(dialogs.removals, removals) << c.what;
        auto ones = onScene<ZR_LayerRewardOne>();
        EXPECT_EQ(c.one, (int)ones.size()) << c.what;
        if (!ones.empty())
        {
            EXPECT_EQ(10006, ones[0]->getShareType());
            EXPECT_EQ(ZR_LayerLimitTimeGod::kPopupZOrder, ones[0]->getZOrder());
        }
        auto tens = onScene<ZR_LayerRewardTen>();
        EXPECT_EQ(c.ten, (int)tens.size()) << c.what;
        if (!tens.empty())
        {
            tens[0]->onCommitClicked(nullptr, 0);
            EXPECT_TRUE(onScene<ZR_LayerRewardTen>().empty()) << "its confirm closes it";
        }
        // The hub's reward array has to be empty once the reply is handled, or the next pray would
        // show these rewards again.
        EXPECT_EQ(0u, god->getRewardArray()->count()) << c.what;
        // The pop-ups would outlive this case and spoil the next one's counts. The loop runs over
        // a vector of its own, so removing nodes from the scene does not disturb it.
        for (CCNode* n : onScene<ZR_LayerRewardOne>()) n->removeFromParent();
        for (CCNode* n : onScene<ZR_LayerRewardTen>()) n->removeFromParent();
    }
}

TEST_F(GodPageTest, AClaimHidesTheClaimGroupAndTheRankListOpensOnTheScene)
{
    // Rank 3 during the claiming phase, so the claim group is showing before the first reply.
    PrayInfo p;
    p.rank = 3;
    ZR_LayerLimitTimeGod* page = openAt(2500, p);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(visible(page->getGetRewardNode()));
    // The failure comes before the success on the same page, because the success hides the group
    // for good here.
    deliverAll(14414, U8(3));
    EXPECT_TRUE(visible(page->getGetRewardNode())) << "a failed claim leaves it";
    Bundle gold;
    gold.gold = 50;
    deliverAll(14414, U8(1) + U16(1) + BundleHex(gold));
    EXPECT_FALSE(visible(page->getGetRewardNode()));

    Bundle five;
    five.coin = 1;
    five.gold = 2;
    five.reputation = 3;
    five.roleExp = 4;
    five.gerExp = 5;
    // The rows carry place, score, name and rewards. They cover a full first place, an empty
    // second place, a place past the third and a place of 0.
    deliverAll(14412, PrayRanks({{0, 1, 900, "甲", five}, {0, 2, 0, "", Bundle()}, {0, 4, 10, "丙", gold}, {0, 0, 5, "丁", gold}}));
    auto lists = onScene<ZR_LayerLimitTimeGodReward>();
    ASSERT_EQ(1u, lists.size());
    // The table is read only after two frames, to give the window time to fill it.
    frames(2);
    ASSERT_NE(nullptr, lists[0]->getTable());
    std::vector<ZR_NodeLimitTimeGodReward*> rows;
    for (int i = 0; i < 4; ++i)
    {
        // A table view gives null for a cell that is not on display, so the four rows must all fit
        // in the view for this loop to work.
        CCTableViewCell* cell = lists[0]->getTable()->cellAtIndex(i);
        ASSERT_NE(nullptr, cell) << i;
        rows.push_back(findIn<ZR_NodeLimitTimeGodReward>(cell));
        ASSERT_NE(nullptr, rows.back()) << i;
    }
    // The layout follows the place, not the row: places 1 and 2 have their own, while 4 and 0
    // share the fourth.
    EXPECT_EQ("ccbfiles/obj_kingstore_order01.ccbi", rows[0]->getLayoutFile());
    EXPECT_EQ("ccbfiles/obj_kingstore_order02.ccbi", rows[1]->getLayoutFile());
    EXPECT_EQ("ccbfiles/obj_kingstore_order04.ccbi", rows[2]->getLayoutFile());
    EXPECT_EQ("ccbfiles/obj_kingstore_order04.ccbi", rows[3]->getLayoutFile());
    // A place without a holder, with score 0 and an empty name, shows question marks instead of a
    // blank or a zero.
    EXPECT_EQ("???", text(rows[1]->getMarkLabel()));
    EXPECT_EQ("???", text(rows[1]->getNameLabel()));
    EXPECT_EQ("900", text(rows[0]->getMarkLabel()));
    // Reward names are shown as far as the bundle goes: the first row has five rewards, so index 2
    // is visible, while the third row has gold alone, so index 1 is hidden.
    EXPECT_TRUE(visible(rows[0]->getRewardName(2)));
    EXPECT_FALSE(visible(rows[2]->getRewardName(1)));
    lists[0]->onCloseClick(nullptr);
    EXPECT_TRUE(onScene<ZR_LayerLimitTimeGodReward>().empty());

    // The help window opens straight from the click, with no reply delivered first.
    page->onDetailClick(nullptr, 0);
    auto help = onScene<ZR_LayerLimitTimeGodHelp>();
    ASSERT_EQ(1u, help.size());
    EXPECT_EQ(ZR_LayerLimitTimeGod::kPopupZOrder, help[0]->getZOrder());
    help[0]->onCloseClick(nullptr);
    EXPECT_TRUE(onScene<ZR_LayerLimitTimeGodHelp>().empty());
}

TEST_F(GodPageTest, AsksForTheTickerAndTheInfoAfterEveryPray)
{
    // The client must be connected before the page is opened, because the page asks for the ticker
    // (14407) on its own and that request is awaited first.
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_LayerLimitTimeGod* page = openAt(1500);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14407, 1));
    // Result 3 is a failed pray. The page still asks for the info again with 14401, and the answer
    // to that leads to the second ticker request.
    deliverAll(14404, U8(3));
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14401, 1)) << "even after a failed pray";
    deliverAll(14402, PrayInfoHex(PrayInfo()));
    EXPECT_TRUE(hubtest::waitForFramesOf(server, 14407, 2));
    page->onPrayTenClick(nullptr);
    ASSERT_FALSE(dialogs.waits.empty());
    // The wait box for a pray is limited to 10 seconds. The request for ten prays, 14405, must go
    // out as well.
    EXPECT_FLOAT_EQ(10, dialogs.waits.back().seconds);
    EXPECT_TRUE(hubtest::waitForFramesOf(server, 14405, 1));
}

}  // namespace test_god_page
