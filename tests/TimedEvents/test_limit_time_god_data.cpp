// The prayer manager from reply fixtures: the event state, the pray replies and
// their reward queue, the ticker, the ranking, the claim results, the event's
// phases and gates on a settable server clock, and the requests it sends.

#include "TimedEventsFixtures.h"

#include "../Role/HubScreensTestSupport.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"

namespace test_limit_time_god_data {

// Feeds hex payloads to the prayer manager through send and compares its getters, its reward queue
// and the recorded dialogs with expected values. The last test instead connects to a loopback
// server and reads the frames the manager sent. Payloads are text with three characters to a byte,
// which is how the cases cut a reply at a chosen byte. The manager keeps its state between the
// replies of one test, so several checks rely on what an earlier reply left behind.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace timedtest;

namespace {

const std::vector<int> kReplies = {14402, 14404, 14406, 14408, 14412, 14414};

// A plain copy of one queued reward, so that whole queues can be compared as vectors. The stream
// operator lets a failed comparison print its entries.
struct Entry {
    int type, valueID;
    unsigned int number;
    bool operator==(const Entry& o) const { return type == o.type && valueID == o.valueID && number == o.number; }
};
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "{" << e.type << ", " << e.valueID << ", " << e.number << "}";
}

class LimitTimeGodDataTest : public ::testing::Test {
protected:
    // The sink is set before the manager exists, so every dialog the manager raises in a test can
    // be recorded.
    void SetUp() override
    {
        ZR_Message::setSink(&dialogs);
        god = ZR_LimitTimeGodData::getInstance();
    }
    // The singletons go first and the sink last, because the sink points at a member of this
    // fixture, which dies with the test. Role data is destroyed too, since one test sets the level
    // and VIP level on it.
    void TearDown() override
    {
        ZR_LimitTimeGodData::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        ZR_Message::setSink(nullptr);
    }

    void send(unsigned short id, const std::string& payload) { hubtest::deliver(god, id, payload); }

    // Copies the queue without consuming it, unlike showRewardFromArray, so a test can look at it
    // more than once. The cast is unchecked, so every object in the array has to be a
    // RewardTempleteValue.
    std::vector<Entry> queue()
    {
        std::vector<Entry> out;
        CCArray* rewards = god->getRewardArray();
        for (unsigned int i = 0; i < rewards->count(); ++i)
        {
            RewardTempleteValue* v = static_cast<RewardTempleteValue*>(rewards->objectAtIndex(i));
            out.push_back({v->getType(), v->getValueID(), v->getNumber()});
        }
        return out;
    }

    hubtest::Dialogs dialogs;
    ZR_LimitTimeGodData* god = nullptr;
};

}  // namespace

TEST_F(LimitTimeGodDataTest, RegistersItsSixRepliesAndLetsThemGoWhenDestroyed)
{
    EXPECT_EQ(6, hubtest::registrations(god, kReplies));
    // The old address is kept so that registrations can still be counted under it once the manager
    // is gone.
    ZR_LimitTimeGodData* old = god;
    ZR_LimitTimeGodData::destroyInstance();
    EXPECT_EQ(0, hubtest::registrations(old, kReplies));
    // Points god at a live manager again, since the old one has been destroyed.
    god = ZR_LimitTimeGodData::getInstance();
}

TEST_F(LimitTimeGodDataTest, TheInfoFillsEveryFieldAndReplacesTheSteps)
{
    // Fields not set here keep PrayInfo's defaults, such as the times 1000, 2000 and 3000 and the
    // cost 25. The values in want follow the order of the getters in got.
    PrayInfo p;
    p.prayed = 33;
    p.payGold = 700;
    p.total = 12345;
    p.rank = 101;
    p.showType = 1;
    p.needVip = 2;
    p.isGetReward = 1;
    p.goldPrayTimes = 28;
    send(14402, PrayInfoHex(p));
    const int got[] = {god->getStartTime(),     god->getStopTime(),  god->getEndTime(),   god->getPrayedTimes(),
                       god->getOneTimeCost(),   god->getFreeTimes(), god->getPayGold(),   god->getTotalPrayTimes(),
                       god->getRank(),          god->getShowID(),    god->getShowType(),  god->getDeduct(),
                       god->getNeedLevel(),     god->getNeedVip(),   god->getIsGetReward(), god->getGoldPrayTimes()};
    const int want[] = {1000, 2000, 3000, 33, 25, 1, 700, 12345, 101, 10005, 1, 8, 20, 2, 1, 28};
    EXPECT_EQ(std::vector<int>(want, want + 16), std::vector<int>(got, got + 16));
    ASSERT_EQ(2u, god->GetDiscountArray().size());
    EXPECT_EQ(50u, god->GetDiscountArray()[1].getThreshold());
    EXPECT_EQ(8, god->GetDiscountArray()[1].getDiscount());

    // No steps empties the list; a reply cut in the steps keeps the whole ones and not what follows.
    p.steps.clear();
    p.goldPrayTimes = 29;
    send(14402, PrayInfoHex(p));
    EXPECT_TRUE(god->GetDiscountArray().empty());
    EXPECT_EQ(29, god->getGoldPrayTimes());
    p.steps = {{10, 9}, {50, 8}};
    p.goldPrayTimes = 30;
    const std::string whole = PrayInfoHex(p);
    // Drops the last seven bytes, which loses the second step and what follows the list. The first
    // step replaces the old list, while the gold pray count stays at 29 from the reply before and
    // does not become 30.
    send(14402, whole.substr(0, whole.size() - 3 * 7));
    ASSERT_EQ(1u, god->GetDiscountArray().size());
    EXPECT_EQ(29, god->getGoldPrayTimes());
    // The demo's empty reply changes nothing and leaves a new manager inactive.
    ZR_LimitTimeGodData::destroyInstance();
    god = ZR_LimitTimeGodData::getInstance();
    // 1500 falls inside the 1000 to 2000 window of the replies above, so times left over from the
    // old manager could make the new one active.
    hubtest::setServerTime(1500);
    send(14402, "");
    EXPECT_FALSE(god->getIsActive());
}

TEST_F(LimitTimeGodDataTest, PrayRewardsAreQueuedByKind)
{
    // Kinds 1 to 5 carry a plain amount and map to value ids 21100 to 21104. Kinds 6 and 7 pack an
    // id into the high 16 bits and a count into the low 16: (100 << 16) | 3 is 6553603 and comes
    // out as id 100, number 3. Those two differ only in the type they queue, 1 or 2.
    const std::vector<std::pair<unsigned char, unsigned int>> all = {
        {1, 100}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, (100u << 16) | 3}, {7, (100u << 16) | 3}};
    const std::vector<Entry> mapped = {{1, 21100, 100}, {1, 21101, 20}, {1, 21102, 30}, {1, 21103, 40},
                                       {1, 21104, 50},  {1, 100, 3},    {2, 100, 3}};
    // Each case pairs a reply with the whole queue it leaves. An unknown kind ends the reading: of
    // kinds 2, 9 and 1 only the first is queued, and the good entry after the bad one is lost. In
    // the cut case ten bytes hold the first entry but not all of the second.
    struct Case {
        const char* what;
        unsigned short id;
        std::string payload;
        std::vector<Entry> queued;
    } cases[] = {
        {"one", 14404, PrayRewards(false, all), mapped},
        {"ten", 14406, PrayRewards(true, all), mapped},
        {"a bad kind mid-list", 14404, PrayRewards(false, {{2, 5}, {9, 1}, {1, 7}}), {{1, 21101, 5}}},
        {"kind 0", 14406, PrayRewards(true, {{0, 5}, {1, 7}}), {}},
        {"cut in an entry", 14404, PrayRewards(false, {{2, 5}, {1, 7}}).substr(0, 3 * 10), {{1, 21101, 5}}},
        {"none", 14404, PrayRewards(false, {}), {}},
    };
    for (const Case& c : cases)
    {
        // Replies add to the queue, so it is emptied to keep one case's rewards out of the next.
        god->getRewardArray()->removeAllObjects();
        send(c.id, c.payload);
        EXPECT_EQ(c.queued, queue()) << c.what;
    }
    // The ten-pray reply is one byte longer than the one-pray reply with the same rewards.
    EXPECT_EQ(PrayRewards(false, all).size() + 3, PrayRewards(true, all).size());
}

TEST_F(LimitTimeGodDataTest, TheQueueKeepsWhatWasNotShownAndGivesItOutOldestFirst)
{
    send(14404, PrayRewards(false, {{1, 10}}));
    send(14406, PrayRewards(true, {{2, 20}, {3, 30}}));
    ASSERT_EQ(3u, queue().size());
    std::vector<unsigned int> shown;
    // Each call takes the front entry out of the queue, which is what ends the loop: 10 from the
    // first reply, 20 and 30 from the second, then null.
    while (RewardTempleteValue* v = god->showRewardFromArray())
        shown.push_back(v->getNumber());
    EXPECT_EQ((std::vector<unsigned int>{10, 20, 30}), shown);
    EXPECT_EQ(nullptr, god->showRewardFromArray());
}

TEST_F(LimitTimeGodDataTest, FailedPraysTellWhyAndQueueNothing)
{
    // Result 3 opens a box offering a recharge, while the others show a short text. Result 0 gets
    // the same text as result 4.
    struct Case {
        unsigned char result;
        std::vector<std::string> lites;
        size_t boxes;
    } cases[] = {{2, {"不在活动时间内!"}, 0}, {3, {}, 1}, {4, {"开启失败!"}, 0}, {0, {"开启失败!"}, 0}};
    for (const Case& c : cases)
    {
        for (unsigned short id : {14404, 14406})
        {
            // The recorder is replaced for every reply, so the counts below belong to this reply
            // alone.
            dialogs = hubtest::Dialogs();
            // Reward bytes still follow the failing result, so the empty queue checked below shows
            // that they are ignored.
            send(id, U8(c.result) + U8(0) + U16(1) + U8(1) + U32(5));
            EXPECT_GE(dialogs.removals, 1) << (int)c.result;
            EXPECT_EQ(c.lites, dialogs.lites) << (int)c.result;
            // This has to be an ASSERT, because boxes[0] is read next and must exist.
            ASSERT_EQ(c.boxes, dialogs.boxes.size()) << (int)c.result;
            if (c.boxes)
            {
                EXPECT_EQ("元宝不足", dialogs.boxes[0].title);
                EXPECT_EQ("主公您的元宝不足，需要马上去充值么？", dialogs.boxes[0].text);
                EXPECT_EQ("充值", dialogs.boxes[0].button1);
                EXPECT_EQ("取消", dialogs.boxes[0].button2);
                EXPECT_EQ(ZR_RoleData::getInstance(), dialogs.boxes[0].target);
                EXPECT_TRUE(dialogs.boxes[0].onButton1 == menu_selector(ZR_RoleData::goCharge));
            }
            EXPECT_TRUE(queue().empty());
        }
    }
    // Success leaves the wait box to the page.
    dialogs = hubtest::Dialogs();
    send(14404, PrayRewards(false, {{1, 5}}));
    EXPECT_EQ(0, dialogs.removals);
}

TEST_F(LimitTimeGodDataTest, TickerAndRankingReplaceTheirLists)
{
    // Place 9 comes third and stays 9, so ranks are taken from the reply and not from the row's
    // position. A row with an empty name is kept.
    send(14408, PrayTicker({{1, 500, "甲"}, {2, 400, ""}, {9, 10, "壬"}}));
    ASSERT_EQ(3u, god->GetRankShowArray().size());
    EXPECT_EQ(1, god->GetRankShowArray()[0].rank);
    EXPECT_EQ(500, god->GetRankShowArray()[0].mark);
    EXPECT_EQ("甲", god->GetRankShowArray()[0].roleName);
    EXPECT_EQ("", god->GetRankShowArray()[1].roleName);
    EXPECT_EQ(9, god->GetRankShowArray()[2].rank);

    Bundle reward;
    reward.gold = 300;
    reward.gers = {10005};
    // Bundle{50} fills only the first field, the coin, so the second row also shows that each row
    // keeps its own reward.
    send(14412, PrayRanks({{7, 1, 900, "甲", reward}, {0, 2, 800, "乙", Bundle{50}}}));
    ASSERT_EQ(2u, god->GetRankerArray().size());
    const p_pray_ranker& first = god->GetRankerArray()[0];
    EXPECT_EQ(7, first.flag);
    EXPECT_EQ(1, first.rank);
    EXPECT_EQ(900, first.mark);
    EXPECT_EQ("甲", first.roleName);
    EXPECT_EQ(300u, first.reward.m_nGold);
    ASSERT_EQ(1u, first.reward.m_gers.size());
    EXPECT_EQ(10005, first.reward.m_gers[0].gerTypeID);
    EXPECT_EQ(50u, god->GetRankerArray()[1].reward.m_nCoin);

    // Cut inside the second row's bundle: the first row only. Cut before the count: nothing changes.
    const std::string two = PrayRanks({{0, 3, 30, "丙", {}}, {0, 4, 20, "丁", {}}});
    // A row is added only when it was read whole, so the two rows from before give way to place 3
    // alone.
    send(14412, two.substr(0, two.size() - 3 * 2));
    ASSERT_EQ(1u, god->GetRankerArray().size());
    EXPECT_EQ(3, god->GetRankerArray()[0].rank);
    // One byte is too short for the count, so the row already listed stays.
    send(14412, "00");
    EXPECT_EQ(1u, god->GetRankerArray().size());
    // This time the count can be read, but the name claims four bytes and only two follow. The
    // three old ticker entries are cleared and the broken one is not added, which leaves the list
    // empty.
    send(14408, U16(1) + U8(1) + U32(5) + U16(4) + "E7 94");
    EXPECT_TRUE(god->GetRankShowArray().empty());
}

TEST_F(LimitTimeGodDataTest, ClaimResultsShowTheirTexts)
{
    // Result 1 and an empty payload show no text, while results 2 to 4 show one each.
    struct Case {
        std::string payload;
        std::vector<std::string> lites;
    } cases[] = {
        {U8(1) + U16(1) + EmptyBundle(), {}},
        {U8(2), {"领奖时间未到, 不能领奖"}},
        {U8(3), {"没有奖励可以领取"}},
        {U8(4), {"已经领过奖励了"}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        dialogs = hubtest::Dialogs();
        send(14414, c.payload);
        EXPECT_EQ(c.lites, dialogs.lites) << c.payload;
    }
}

TEST_F(LimitTimeGodDataTest, ActiveAndStoppedOnTheServerClockAndTheGates)
{
    PrayInfo p;
    p.needLevel = 30;
    p.needVip = 3;
    send(14402, PrayInfoHex(p));  // start 1000, stop 2000, end 3000
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Active runs from start up to but not including end, and needs both gates. Stopped is true
    // before start and from stop onwards, and ignores the gates. So at 2000 the event is both
    // active and stopped, and at 1500 with level 29 it is neither. 65535 and 255 are the largest
    // values the two role fields take here.
    struct Case {
        unsigned int now;
        unsigned short level;
        unsigned char vip;
        bool active, stopped;
    } cases[] = {
        {999, 30, 3, false, true},   {1000, 30, 3, true, false}, {1999, 30, 3, true, false},
        {2000, 30, 3, true, true},   {2999, 30, 3, true, true},  {3000, 30, 3, false, true},
        {1500, 29, 3, false, false}, {1500, 30, 2, false, false}, {1500, 65535, 255, true, false},
    };
    for (const Case& c : cases)
    {
        // One reply serves all the cases, so both answers must be worked out from the clock and
        // the role at the time of the call.
        hubtest::setServerTime(c.now);
        role->setLevel(c.level);
        role->setVipLevel(c.vip);
        EXPECT_EQ(c.active, god->getIsActive()) << c.now << " " << c.level << " " << (int)c.vip;
        EXPECT_EQ(c.stopped, god->IsStoped()) << c.now;
    }
}

TEST_F(LimitTimeGodDataTest, SendsItsSixRequests)
{
    ::SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    ASSERT_NE(0, server.port());
    ASSERT_TRUE(zrtest::ConnectClient(server));
    god->cs_pray_info();
    god->cs_pray_one();
    god->cs_pray_ten();
    god->cs_pray_show_rank();
    god->cs_pray_rank_list();
    god->cs_pray_get_reward();
    // 14413 is sent last and the connection keeps the order, so once it has arrived the other five
    // have too.
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14413, 1));
    std::vector<unsigned short> ids;
    // Keeps only this manager's range of ids, so other frames on the connection do not disturb the
    // comparison.
    for (unsigned short id : hubtest::frameIds(server))
        if (id >= 14400)
            ids.push_back(id);
    EXPECT_EQ((std::vector<unsigned short>{14401, 14403, 14405, 14407, 14411, 14413}), ids);
    // A request without a payload is five bytes: the length 00 05, which counts the header itself,
    // one byte 00, and the id, here 38 41 for 14401.
    EXPECT_EQ((std::vector<std::string>{"00 05 00 38 41"}), hubtest::framesOf(server, 14401));
    EXPECT_EQ((std::vector<std::string>{"00 05 00 38 4D"}), hubtest::framesOf(server, 14413));
}

}  // namespace test_limit_time_god_data
