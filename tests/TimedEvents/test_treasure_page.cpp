// The treasure-house page on its shipped layouts, by what it shows and sends: the
// progress bar over the base boxes, the rank and mark, the free and paid groups and
// the reward stage, the countdown, the base boxes and their popup, the replies'
// notices; and the two widgets it is built of, the status button and the card box.

#include "TreasurePageTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/TimedEvents/ZR_LayerKingHouseRankList.h"
#include "Game/TimedEvents/ZR_LayerKingStoreHouseRank.h"
#include "Game/TimedEvents/ZR_NodeKingHouseRankUint.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_treasure_page {

// Feeds server replies to the treasure-house manager and checks what the page then draws, offers
// and sends. State is put in place first, through prime or a hand-built 13003 reply, with 13021
// adding box details and 13017 the player's own rank; then show or open builds the page and the
// test reads its labels and nodes. Later changes reach a living page through another reply or
// onResetWnd. Tests that concern pop-ups or the rank window open the whole hall and take the page
// out of it with firstOf.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace treasuretest;

namespace {

class TreasurePageTest : public TreasurePageFixture
{
};

}  // namespace

// The filled width is the number of boxes reached plus the share of the way from the last
// threshold to the next, counted in fifths of the bar. Progress 2 with mark 450 gives 2 + (450 -
// 300) / (600 - 300) = 2.5 fifths, which is 120 of 240.
TEST(TreasureBar, CoversTheBoxesReachedAndTheWayToTheNext)
{
    const unsigned int thresholds[5] = {100, 300, 600, 1000, 1500};
    const bool all[5] = {true, true, true, true, true};
    const bool none[5] = {false, false, false, false, false};
    const unsigned int equal[5] = {100, 300, 300, 1000, 1500};
    // 4000000000 does not fit a signed 32-bit integer, so narrowing it would turn the distance
    // negative. Computed in full, the share 150 / 3999999700 is practically 0 and the bar stays at
    // two fifths.
    const unsigned int high[5] = {100, 300, 4000000000u, 1000, 1500};
    const struct
    {
        unsigned int progress, mark;
        const unsigned int* thresholds;
        const bool* known;
        // Expected width in fifths of the bar; the check multiplies by 48 because the full width
        // passed in is 240.
        float segments;
    } cases[] = {
        {2, 450, thresholds, all, 2.5f},
        {0, 40, thresholds, all, 0.4f},
        {0, 40, thresholds, none, 0.0f},       // no details yet: no progress
        {3, 800, thresholds, none, 3.0f},      // the boxes reached, nothing beyond them
        {2, 450, equal, all, 2.0f},            // equal thresholds: no division by 0
        {1, 50, thresholds, all, 0.75f},       // a mark below its box: signed, not wrapped
        {0, 5000, thresholds, all, 5.0f},      // clamped to the whole bar
        {2, 450, high, all, 2.0f},             // a far threshold
        {5, 0, thresholds, all, 5.0f},
        {9, 0, thresholds, none, 5.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.segments * 48.0f,
                    ZR_LayerEventKingTreasure::barWidth(c.progress, c.mark, c.thresholds, c.known, 240.0f), 0.01f)
            << c.progress << " " << c.mark;
}

TEST_F(TreasurePageTest, TheBarRankAndMarkFollowTheManager)
{
    prime(3, 2, {}, silverBoard());
    hallTest::deliverAll(13021, BaseBoxes(fiveBoxes()));
    // Rank 0 means no place in the ranking, which the page words as 200开外 instead of printing the
    // number.
    hallTest::deliverAll(13017, ownRank(0, 450));
    ZR_LayerEventKingTreasure* page = show();
    ASSERT_NE(nullptr, page);
    const float full = page->getBarFullWidth();
    ASSERT_GT(full, 0.0f);
    // Two boxes reached and mark 450 make 2.5 fifths, so exactly half of the full width is drawn.
    EXPECT_NEAR(full * 0.5f, page->getProgressBar()->getTextureRect().size.width, 0.01f);
    EXPECT_EQ("200开外", text(page, "currentRank"));
    EXPECT_EQ("450", text(page, "SearchValue"));
    EXPECT_EQ("3次", text(page, "free_times"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(std::to_string(std::vector<int>{100, 300, 600, 1000, 1500}[i]),
                  text(page, ("box" + std::to_string(i + 1) + "value").c_str()));
    // Marks 0 to P open, boxes 0 to P - 1 open.
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(j <= 2, page->getMark(j).getOpenNode()->isVisible()) << j;
    // Nothing has been opened in this state, yet boxes 0 and 1 show their open node: the node
    // follows the boxes reached, not the rewards collected.
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(j < 2, page->getBaseBox(j).getOpenNode()->isVisible()) << j;

    // The mark at 40 before the first box; then the ranking with a place.
    prime(3, 0, {}, silverBoard());
    hallTest::deliverAll(13017, ownRank(8, 40));
    page->onResetWnd();
    // With no box reached the first segment runs from 0 to 100, so mark 40 fills 0.4 of one fifth,
    // or 0.08 of the bar.
    EXPECT_NEAR(full * 0.4f / 5.0f, page->getProgressBar()->getTextureRect().size.width, 0.01f);
    EXPECT_EQ("8", text(page, "currentRank"));
    page->removeFromParent();

    // A new page without box details: an empty bar.
    ZR_KingTreasuresEventManager::destroyInstance();
    // The fixture's pointer has to be renewed here, because destroyInstance left it pointing at
    // the old manager. The new one has received no 13021 reply, so it knows no thresholds.
    house = ZR_KingTreasuresEventManager::getInstance();
    house->setIsOpen(true);
    page = show();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0.0f, page->getProgressBar()->getTextureRect().size.width);
}

// The stage is decided before the draws: once the stop time has passed, the reward group shows
// whether or not free draws remain. Before the stop, free draws left select the free group and
// none left selects the paid one.
TEST_F(TreasurePageTest, FreeOrPaidGroupsAndOnlyTheRewardStageGroupAfterExploring)
{
    const struct
    {
        unsigned char freeTimes;
        unsigned int stopIn;
        bool free, paid, honoree;
    } cases[] = {
        {3, 3600, true, false, false},
        {0, 3600, false, true, false},
        {3, 0, false, false, true},
        {0, 0, false, false, true},
    };
    for (const auto& c : cases)
    {
        HouseState s;
        s.freeTimes = c.freeTimes;
        s.cards = silverBoard();
        s.oneTimeGold = 20;
        s.refreshCoin = 5000;
        // A stopIn of 0 puts the stop ten seconds in the past, while the end stays two hours
        // ahead, which is the reward stage.
        s.stop = c.stopIn ? kNow + c.stopIn : kNow - 10;
        s.end = kNow + 7200;
        hallTest::deliverAll(13003, HouseList(s));
        ZR_LayerEventKingTreasure* page = show();
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.free, page->getFreeNode()->isVisible()) << int(c.freeTimes) << " " << c.stopIn;
        EXPECT_EQ(c.paid, page->getExpendNode()->isVisible()) << int(c.freeTimes) << " " << c.stopIn;
        EXPECT_EQ(c.honoree, page->getHonoreeNode()->isVisible()) << int(c.freeTimes) << " " << c.stopIn;
        EXPECT_FALSE(page->getPassNode()->isVisible());
        if (c.paid)
        {
            EXPECT_EQ("20", text(page, "oneTime_needGold"));
            // The price of ten draws is ten times the single price, 10 * 20 = 200, with no
            // discount.
            EXPECT_EQ("200", text(page, "tenTimes_needGold"));
            EXPECT_EQ("5000", text(page, "refresh_needCoin"));
        }
        page->removeFromParent();
    }
}

// The times split into days, hours, minutes and seconds: 3725 is 1 h 2 min 5 s, and 90061 is 86400
// + 3600 + 60 + 1. A stop time equal to now already counts as reached, so the label changes to the
// reward countdown at 0 and not a second later.
TEST_F(TreasurePageTest, TheCountdownToTheStopThenToTheEndAndTheHallClosesItAtTheEnd)
{
    // Seconds from now to the stop and to the end.
    const struct
    {
        int stopIn, endIn;
        const char* shown;
    } cases[] = {
        {3725, 7000, "探宝时间:00天01时02分05秒"},
        {1, 90062, "探宝时间:00天00时00分01秒"},
        {0, 90061, "领奖时间:01天01时01分01秒"},
        {-10, 1, "领奖时间:00天00时00分01秒"},
    };
    for (const auto& c : cases)
    {
        prime(1, 0, {}, silverBoard(), c.stopIn, c.endIn);
        ZR_LayerEventKingTreasure* page = show();
        ASSERT_NE(nullptr, page);
        // The tick is called directly, so the label is checked without waiting for the scheduler.
        page->updateEndTime(1.0f);
        EXPECT_EQ(c.shown, text(page, "stopTime")) << c.stopIn;
        EXPECT_TRUE(house->getIsOpen());
        page->removeFromParent();
    }
    // At exactly the end time the event is marked closed.
    prime(1, 0, {}, silverBoard(), 0, 0);
    // The flag is raised after the state is delivered, so its fall below can be put down to the
    // page's own tick.
    house->setIsOpen(true);
    ZR_LayerEventKingTreasure* page = show();
    ASSERT_NE(nullptr, page);
    page->updateEndTime(1.0f);
    EXPECT_FALSE(house->getIsOpen());
}

TEST_F(TreasurePageTest, RepliesShowTheirNoticesAndTheRankReplyListensOnlyAfterATap)
{
    prime(0, 0, {}, silverBoard());
    ZR_LayerEventKingTreasure* page = show();
    ASSERT_NE(nullptr, page);
    const struct
    {
        unsigned short id;
        unsigned char result;
        const char* notice;
    } cases[] = {
        {13007, 2, "活动未开启"},   {13007, 3, "元宝不足或次数不足"}, {13007, 4, "不是活动时间"},
        {13010, 3, "元宝不足"},     {13012, 3, "银两不足"},           {13012, 4, "不是活动时间"},
        {13014, 3, "不满足打开下一个箱子的条件"}, {13019, 2, "未到领奖时间"}, {13019, 4, "不满足领奖条件"},
        {13019, 5, "奖励已领取"},
    };
    for (const auto& c : cases)
    {
        // Clearing the record lets each case compare the whole list, which also catches a second
        // notice for one reply.
        dialogs.lites.clear();
        hallTest::deliverAll(c.id, U8(c.result));
        EXPECT_EQ(std::vector<std::string>{c.notice}, dialogs.lites) << c.id << " " << int(c.result);
        EXPECT_FALSE(page->isAnimating());
    }
    // The page listens for 13017 just between a tap on the rank bar and the reply. Result 2 ends
    // the listening as well, but puts up no window under tag 10086.
    EXPECT_EQ(0, hubtest::registrations(page, {13017}));
    page->onRankBarClicked(nullptr);
    EXPECT_EQ(1, hubtest::registrations(page, {13017}));
    hallTest::deliverAll(13017, U8(2));
    EXPECT_EQ(0, hubtest::registrations(page, {13017}));
    EXPECT_EQ(nullptr, scene->getChildByTag(10086));
}

TEST_F(TreasurePageTest, AnOpenedBoxSendsNothingAndAReachedOneOpensItsPopupOnTheHall)
{
    ::SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // Three boxes are reached and box 1 is already opened, so box 1 tests the refusal and box 3
    // the popup.
    prime(0, 3, {1}, silverBoard());
    setConditions(hallTest::Conditions{false, false, true});
    ZR_LayerAllEvent* hall = open();
    ASSERT_NE(nullptr, hall);
    ZR_LayerEventKingTreasure* page = firstOf<ZR_LayerEventKingTreasure>(hall);
    ASSERT_NE(nullptr, page);

    dialogs.lites.clear();
    page->onTreasureBox1Clicked(nullptr);
    EXPECT_EQ(std::vector<std::string>{"已领取"}, dialogs.lites);
    EXPECT_EQ(nullptr, firstOf<ZR_LayerKingBoxInfo>(scene));

    page->onTreasureBox3Clicked(nullptr);
    ZR_LayerKingBoxInfo* popup = firstOf<ZR_LayerKingBoxInfo>(scene);
    ASSERT_NE(nullptr, popup);
    // Box indexes count from 0, so the handler of box 3 yields index 2.
    EXPECT_EQ(2, popup->getBoxIndex());
    EXPECT_EQ(2, page->getBoxIndexLastGet());
    EXPECT_TRUE(popup->getGetBtn()->isVisible());
    popup->onGetReward(nullptr, 0);
    settle(2);
    EXPECT_EQ(nullptr, firstOf<ZR_LayerKingBoxInfo>(scene)) << "the popup closes at once";
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13013, 1));
    // The first two bytes give the length of 6, 32 D5 is 13013 in hex, and the last byte is the
    // box number counted from 1, so index 2 is sent as 3.
    EXPECT_EQ((std::vector<std::string>{"00 06 00 32 D5 03"}), hubtest::framesOf(server, 13013));
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_EQ(15.0f, dialogs.waits.back().seconds);
}

TEST_F(TreasurePageTest, TheRankReplyPutsOneRankWindowOnTheHallWithTheOwnRow)
{
    prime(3, 1, {}, silverBoard());
    setConditions(hallTest::Conditions{false, false, true});
    ZR_LayerAllEvent* hall = open();
    ASSERT_NE(nullptr, hall);
    ZR_LayerEventKingTreasure* page = firstOf<ZR_LayerEventKingTreasure>(hall);
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->getMenuItem(ZR_LayerEventKingTreasure::kMenuRewardGet)->isEnabled());
    const std::string ranks = HouseRanks(1, Ranker{0, 8, 450, "演示主公", Bundle()},
                                         {Ranker{0, 1, 2960, "曹丞相", Bundle()}, Ranker{0, 2, 2410, "孙将军", Bundle()}});
    // The second round repeats tap and reply while the first window is still open; the hall must
    // still hold a single window afterwards.
    for (int round = 0; round < 2; ++round)
    {
        page->onRankBarClicked(nullptr);
        hallTest::deliverAll(13017, ranks);
        EXPECT_EQ(0, hubtest::registrations(page, {13017}));
    }
    std::vector<ZR_LayerKingStoreHouseRank*> windows;
    screensizes::collect<ZR_LayerKingStoreHouseRank>(hall, windows);
    ASSERT_EQ(1u, windows.size());
    EXPECT_EQ(windows[0], hall->getChildByTag(10086));
    ASSERT_NE(nullptr, windows[0]->getList());
    std::vector<ZR_NodeKingHouseRankUint*> rows, own;
    screensizes::collect<ZR_NodeKingHouseRankUint>(windows[0]->getList(), rows);
    // The own row sits in a node of its own, so the list holds the two ranked players and the own
    // row is counted apart from them.
    screensizes::collect<ZR_NodeKingHouseRankUint>(windows[0]->getSelfRankNode(), own);
    EXPECT_EQ(2u, rows.size());
    EXPECT_EQ(1u, own.size());
    EXPECT_TRUE(rankdata::shows(windows[0]->getSelfRankNode(), "演示主公"));
    EXPECT_EQ("8", text(page, "currentRank"));
    // The same button was enabled before the reply, so the change comes from the rank reply.
    EXPECT_FALSE(page->getMenuItem(ZR_LayerEventKingTreasure::kMenuRewardGet)->isEnabled()) << "the reward was claimed";
    windows[0]->onCloseClick(nullptr);
    EXPECT_EQ(nullptr, hall->getChildByTag(10086));
}

}  // namespace test_treasure_page
