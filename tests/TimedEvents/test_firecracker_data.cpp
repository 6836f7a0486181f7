// The firecracker manager from reply fixtures: its registrations, the event state
// and its pushes, set-off and claim results, the ranking, the discount steps and the
// event's phases on a settable server clock, and the requests it sends.

#include "TimedEventsFixtures.h"

#include "../Role/HubScreensTestSupport.h"

#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"

namespace test_firecracker_data {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace timedtest;

namespace {

// The replies the manager listens for, used to count its registrations before and after it is
// destroyed.
const std::vector<int> kReplies = {13102, 13104, 13107, 13109, 13112};

// Gives each test a new manager and feeds it reply payloads directly, so only the request test
// needs a server. The manager and the socket client are singletons, so TearDown destroys both to
// keep one test's state out of the next.
class FireCrackerDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZR_Message::setSink(&dialogs);
        crackers = ZR_FireCrackerManager::getInstance();
    }
    void TearDown() override
    {
        ZR_FireCrackerManager::destroyInstance();
        SocketClient::destroyInstance();
        // The sink points at a member of this fixture, so it has to be cleared before the fixture
        // goes away.
        ZR_Message::setSink(nullptr);
    }

    void send(unsigned short id, const std::string& payload) { hubtest::deliver(crackers, id, payload); }
    void open(const CrackerState& state = CrackerState()) { send(13102, CrackerOpen(state)); }

    // Thresholds in list order. A refused list and an empty one both give an empty vector, so a
    // test that must tell them apart calls getDiscountList itself.
    std::vector<unsigned int> thresholds()
    {
        std::vector<unsigned int> out;
        // create() returns an autoreleased array, so nothing here releases it.
        CCArray* steps = CCArray::create();
        if (crackers->getDiscountList(steps))
            for (unsigned int i = 0; i < steps->count(); ++i)
                out.push_back(static_cast<p_discount*>(steps->objectAtIndex(i))->getThreshold());
        return out;
    }

    hubtest::Dialogs dialogs;
    ZR_FireCrackerManager* crackers = nullptr;
};

}  // namespace

TEST_F(FireCrackerDataTest, RegistersItsFiveRepliesAndLetsThemGoWhenDestroyed)
{
    EXPECT_EQ(5, hubtest::registrations(crackers, kReplies));
    // The old address is kept so the second count asks about the same owner. That count is taken
    // before a new manager is made, since the new one registers the same ids and might be placed
    // at the same address.
    ZR_FireCrackerManager* old = crackers;
    ZR_FireCrackerManager::destroyInstance();
    EXPECT_EQ(0, hubtest::registrations(old, kReplies));
    crackers = ZR_FireCrackerManager::getInstance();
    EXPECT_NE(nullptr, crackers);
}

TEST_F(FireCrackerDataTest, TheOpenStateFillsEveryField)
{
    CrackerState s;
    // The counters are given values other than their defaults of 0, so a field that was not read
    // would show.
    s.serverCount = 321;
    s.own = 12;
    s.rank = 4;
    s.could = 1;
    s.returnGold = 300;
    open(s);
    EXPECT_STREQ("爆竹迎春", crackers->getActivityName());
    EXPECT_EQ("说明", crackers->getActivityDescription());
    EXPECT_STREQ("event_icon_gift.png", crackers->getActivityIcon());
    EXPECT_EQ(1000u, crackers->getStartTime());
    EXPECT_EQ(2000u, crackers->getRewardTime());
    EXPECT_EQ(3000u, crackers->getCloseTime());
    EXPECT_EQ(321u, crackers->getServerSetoffNumber());
    EXPECT_EQ(20, crackers->getMarkedPrice());
    EXPECT_EQ(16, crackers->getCurrentTradedPrice());
    EXPECT_EQ(12u, crackers->getSetOffNumber());
    EXPECT_EQ(4, crackers->getRank());
    EXPECT_TRUE(crackers->getCouldGetReward());
    EXPECT_FALSE(crackers->getHasGotReward());
    EXPECT_EQ(300, crackers->getReturnGold());
    EXPECT_EQ((std::vector<unsigned int>{100, 300, 600}), thresholds());
    // A count of 321 has passed 100 and 300 but not 600, so the second step applies, with discount
    // 8.
    EXPECT_EQ(8, crackers->getCurrentDiscount()->getDiscount());

    // The server-wide count and the price come again in a push.
    send(13104, U32(650) + U8(14));
    EXPECT_EQ(650u, crackers->getServerSetoffNumber());
    EXPECT_EQ(14, crackers->getCurrentTradedPrice());
    // The pushed count of 650 is past the last threshold, so the step index moves to 2 without a
    // new state.
    EXPECT_EQ(2, crackers->getNowDiscount());
}

// Replies that keep what an earlier open state brought.
TEST_F(FireCrackerDataTest, LaterStatesKeepWhatTheyDoNotCarry)
{
    // The clock lies after each start time used in the open cases and before the close at 3000, so
    // getIsOpen shows the effect of the flag.
    hubtest::setServerTime(1500);
    // Each case is sent on top of the default open state, and its expected values mix what it
    // replaced with what it left. A flag of 0 closes the event and the fields after it are
    // ignored, so the start stays 1000 and not 1. The payload cut inside the times replaces the
    // name, start and steps before the cut are untouched, and the close time, of which two bytes
    // arrive, stays 3000.
    struct Case {
        const char* what;
        std::string payload;
        bool open;
        const char* name;
        const char* icon;
        unsigned int start;
        std::vector<unsigned int> steps;
    } cases[] = {
        {"open flag 0", U8(0) + Str("x") + Str("y") + Str("z") + U32(1), false, "爆竹迎春", "event_icon_gift.png", 1000,
         {100, 300, 600}},
        {"empty strings", [] {
             // Empty strings do not overwrite the earlier ones, while the start and the steps in
             // the same payload do: three steps become one.
             CrackerState s;
             s.name = s.description = s.icon = "";
             s.start = 1100;
             s.steps = {{5, 9}};
             return CrackerOpen(s);
         }(),
         true, "爆竹迎春", "event_icon_gift.png", 1100, {5}},
        {"an icon with a path in it", [] {
             // An icon containing a path ends up empty; the earlier icon is not kept as it is for
             // an empty string.
             CrackerState s;
             s.icon = "../ccbfiles/gui_main_event_0.ccbi";
             return CrackerOpen(s);
         }(),
         true, "爆竹迎春", "", 1000, {100, 300, 600}},
        {"cut inside the times", U8(1) + Str("新名") + Str("") + Str("") + U32(1200) + U32(2200) + "00 00",
         true, "新名", "event_icon_gift.png", 1200, {100, 300, 600}},
        {"cut inside the steps", [] {
             CrackerState s;
             const std::string whole = CrackerOpen(s);
             // Removes three bytes at three characters each. The last step has 5 bytes, so 2
             // remain and it is dropped, while the two whole steps before it are stored.
             return whole.substr(0, whole.size() - 3 * 3);
         }(),
         true, "爆竹迎春", "event_icon_gift.png", 1000, {100, 300}},
    };
    for (const Case& c : cases)
    {
        // A new manager for each case, because the expected values assume the default state and
        // not what the previous case left behind.
        ZR_FireCrackerManager::destroyInstance();
        crackers = ZR_FireCrackerManager::getInstance();
        open();
        ASSERT_TRUE(crackers->getIsOpen());
        send(13102, c.payload);
        EXPECT_EQ(c.open, crackers->getIsOpen()) << c.what;
        EXPECT_STREQ(c.name, crackers->getActivityName()) << c.what;
        EXPECT_STREQ(c.icon, crackers->getActivityIcon()) << c.what;
        EXPECT_EQ(c.start, crackers->getStartTime()) << c.what;
        EXPECT_EQ(3000u, crackers->getCloseTime()) << c.what;
        EXPECT_EQ(20, crackers->getMarkedPrice()) << c.what;
        EXPECT_EQ(c.steps, thresholds()) << c.what;
    }
}

// The demo server answers the opening request without a payload: the event stays closed.
TEST_F(FireCrackerDataTest, AnEmptyStateLeavesTheEventClosed)
{
    // With the default times this clock would be inside the event, so it is the missing state that
    // keeps it closed.
    hubtest::setServerTime(1500);
    send(13102, "");
    EXPECT_FALSE(crackers->getIsOpen());
    EXPECT_STREQ("", crackers->getActivityName());
    EXPECT_EQ(nullptr, crackers->getCurrentDiscount());
}

TEST_F(FireCrackerDataTest, SetOffResultsStoreTheCountersOnlyOnSuccess)
{
    open();
    // The count of set-offs, the returned gold and the claim flag come first, then a list with one
    // bundle holding 5 coins.
    const std::string success = U8(1) + U32(11) + U16(40) + U8(1) + U16(1) + BundleHex(Bundle{5});
    // The cases run in order on one manager. The first three fail before anything is stored and
    // leave zeros. The fifth carries 99s with result 2, and the values 11 and 40 from the success
    // stay. The last is cut after one byte of the 16-bit gold, so the count becomes 12 while the
    // gold remains 40.
    struct Case {
        std::string payload;
        unsigned int own;
        unsigned short returnGold;
        bool could;
    } cases[] = {
        {U8(2), 0, 0, false},
        {U8(3), 0, 0, false},
        {U8(4), 0, 0, false},
        {success, 11, 40, true},
        {U8(2) + U32(99) + U16(99) + U8(0), 11, 40, true},
        {U8(1) + U32(12) + "00", 12, 40, true},  // cut: what it reached
    };
    for (const Case& c : cases)
    {
        send(13107, c.payload);
        EXPECT_EQ(c.own, crackers->getSetOffNumber()) << c.payload;
        EXPECT_EQ(c.returnGold, crackers->getReturnGold()) << c.payload;
        EXPECT_EQ(c.could, crackers->getCouldGetReward()) << c.payload;
    }
    // The server-wide count changes only by the state and its push.
    EXPECT_EQ(0u, crackers->getServerSetoffNumber());
}

TEST_F(FireCrackerDataTest, TheRankingReplacesTheRowsWithAndWithoutRewards)
{
    Bundle reward;
    reward.gold = 500;
    reward.items = {{11001, 2}};
    // The rows differ in what may be absent: the second has neither name nor reward, the third has
    // a mark of 0 but a reward.
    send(13109, CrackerRanks({{1, "甲", 900, true, reward}, {2, "", 800, false, {}}, {3, "丙", 0, true, Bundle{7}}}));
    ASSERT_EQ(3, crackers->getRankCount());
    p_firecracker_rank* first = crackers->getRankArrayItem(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, first->getRank());
    EXPECT_EQ("甲", first->getName());
    EXPECT_EQ(900u, first->getMark());
    ASSERT_NE(nullptr, first->getReward());
    EXPECT_EQ(500u, first->getReward()->m_nGold);
    ASSERT_EQ(1u, first->getReward()->m_items.size());
    EXPECT_EQ(2, first->getReward()->m_items[0].count);
    EXPECT_EQ("", crackers->getRankArrayItem(1)->getName());
    EXPECT_EQ(nullptr, crackers->getRankArrayItem(1)->getReward());
    EXPECT_EQ(7u, crackers->getRankArrayItem(2)->getReward()->m_nCoin);
    // An index equal to the row count gives null, so callers can probe past the end.
    EXPECT_EQ(nullptr, crackers->getRankArrayItem(3));

    // A new list replaces the old; a row cut short is left out with what follows.
    const std::string whole = CrackerRanks({{5, "戊", 50, false, {}}});
    // Dropping six characters removes the two count bytes of the built list, so its row can follow
    // a new count of 2. The second row announces a reward but holds only two bytes of it, and the
    // count ends at 1 despite the 2 announced.
    send(13109, U16(2) + whole.substr(3 * 2) + U8(6) + Str("己") + U32(60) + U16(1) + "00 00");
    ASSERT_EQ(1, crackers->getRankCount());
    EXPECT_EQ(5, crackers->getRankArrayItem(0)->getRank());
    EXPECT_EQ(nullptr, crackers->getRankArrayItem(1));
    // A count of 0 is a valid list and clears the row kept from the reply before.
    send(13109, U16(0));
    EXPECT_EQ(0, crackers->getRankCount());
    EXPECT_EQ(nullptr, crackers->getRankArrayItem(0));
}

TEST_F(FireCrackerDataTest, ClaimResultsSetTheRewardFlags)
{
    // Only result 1 marks the reward as taken and clears the claim flag, even when that flag was
    // not set before. Results 4 and 5 leave the claim flag as the state set it, which is why 4 is
    // tried from both starting values.
    struct Case {
        bool couldBefore;
        unsigned char result;
        bool hasGot, could;
    } cases[] = {
        {true, 1, true, false},
        {true, 4, false, true},
        {false, 1, true, false},
        {false, 4, false, false},
        {true, 5, false, true},
    };
    for (const Case& c : cases)
    {
        // The taken flag from a successful claim would otherwise carry over into the next case.
        ZR_FireCrackerManager::destroyInstance();
        crackers = ZR_FireCrackerManager::getInstance();
        CrackerState s;
        s.could = c.couldBefore ? 1 : 0;
        open(s);
        // The reward list is sent with result 1 alone; the other results are a single byte.
        send(13112, U8(c.result) + (c.result == 1 ? U16(1) + EmptyBundle() : std::string()));
        EXPECT_EQ(c.hasGot, crackers->getHasGotReward()) << (int)c.result << " " << c.couldBefore;
        EXPECT_EQ(c.could, crackers->getCouldGetReward()) << (int)c.result << " " << c.couldBefore;
    }
}

TEST_F(FireCrackerDataTest, DiscountStepsFollowTheServerCount)
{
    // No steps.
    EXPECT_EQ(-1, crackers->getNowDiscount());
    EXPECT_EQ(nullptr, crackers->getCurrentDiscount());
    EXPECT_EQ(nullptr, crackers->getNextDiscount());
    CCArray* out = CCArray::create();
    EXPECT_FALSE(crackers->getDiscountList(out));
    EXPECT_EQ(0u, out->count());

    // A step is reached when the count equals its threshold: 99 gives -1 and 100 gives index 0.
    // The next step is the one after the current, or the first when none is reached. From 600 on
    // there is none after it, so the last step is returned again and the next step is not null
    // while steps exist.
    const struct Case {
        unsigned int count;
        int now;
        unsigned int next;
    } cases[] = {{0, -1, 100}, {99, -1, 100}, {100, 0, 300}, {300, 1, 600}, {599, 1, 600}, {600, 2, 600}, {700, 2, 600}};
    for (const Case& c : cases)
    {
        // The push and the state carry the same count, and the checks run after both.
        send(13104, U32(c.count) + U8(16));
        CrackerState s;
        s.serverCount = c.count;
        open(s);
        EXPECT_EQ(c.now, crackers->getNowDiscount()) << c.count;
        p_discount* next = crackers->getNextDiscount();
        ASSERT_NE(nullptr, next) << c.count;
        EXPECT_EQ(c.next, next->getThreshold()) << c.count;
        // Below the first threshold there is a next step but no current one. Otherwise the two are
        // compared by address: at index 2 they must be the same object, at 0 and 1 they must
        // differ.
        if (c.now < 0)
            EXPECT_EQ(nullptr, crackers->getCurrentDiscount()) << c.count;
        else
            EXPECT_EQ(c.now == 2, crackers->getCurrentDiscount() == next) << c.count;  // the last step is its own next
    }
}

TEST_F(FireCrackerDataTest, PhasesAtTheirExactBounds)
{
    open();  // start 1000, reward 2000, close 3000
    // The bounds are exclusive: the event is open when start < now < close, in its reward time
    // when reward < now < close, and closed when now > close. At exactly 3000 all three are false.
    const struct Case {
        unsigned int now;
        bool open, rewardTime, closed;
    } cases[] = {
        {1000, false, false, false}, {1001, true, false, false}, {2000, true, false, false},
        {2001, true, true, false},   {2999, true, true, false},  {3000, false, false, false},
        {3001, false, false, true},
    };
    for (const Case& c : cases)
    {
        // The state is delivered once and only the clock moves, so the phase is worked out at each
        // call and needs no reply to change.
        hubtest::setServerTime(c.now);
        EXPECT_EQ(c.open, crackers->getIsOpen()) << c.now;
        EXPECT_EQ(c.rewardTime, crackers->getIsRewardTime()) << c.now;
        EXPECT_EQ(c.closed, crackers->getIsClose()) << c.now;
    }
    // Without the status neither open nor closed; the reward period is told by the times alone.
    crackers->setStatus(false);
    // Between the reward time and the close, where an active status would make both answers true.
    hubtest::setServerTime(2500);
    EXPECT_FALSE(crackers->getIsOpen());
    EXPECT_TRUE(crackers->getIsRewardTime());
    hubtest::setServerTime(3001);
    EXPECT_FALSE(crackers->getIsClose());
}

TEST_F(FireCrackerDataTest, SendsItsRequestsAndTheCloseNoticeOnlyWithASocket)
{
    ::SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    ASSERT_NE(0, server.port());
    ASSERT_TRUE(zrtest::ConnectClient(server));
    crackers->cs_onLoading_scene();
    crackers->cs_firecracker_close();
    crackers->cs_firecracker_setoff(1);
    crackers->cs_firecracker_setoff(2);
    crackers->cs_firecracker_rank();
    crackers->cs_firecracker_get_reward();
    // The reward request is sent last and the connection keeps order, so once it has arrived the
    // five frames before it have too.
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13111, 1));
    std::vector<std::string> frames;
    for (const zrtest::Bytes& f : server.frames())
        if (f.size() >= 5 && f[3] == 0x33)
            frames.push_back(zrtest::ToHex(f));
    // The last two bytes of a plain request are its id: 33 2D is 13101 and 33 37 is 13111. A
    // set-off request adds its argument as one byte, so its length is 6 instead of 5.
    EXPECT_EQ((std::vector<std::string>{"00 05 00 33 2D", "00 05 00 33 31", "00 06 00 33 32 01", "00 06 00 33 32 02",
                                        "00 05 00 33 34", "00 05 00 33 37"}),
              frames);

    // After logout the close notice makes no socket client.
    ZR_FireCrackerManager::destroyInstance();
    crackers = ZR_FireCrackerManager::getInstance();
    SocketClient::destroyInstance();
    // The client must be gone at this point, or the final check would say nothing about the close
    // notice.
    ASSERT_FALSE(SocketClient::isAlive());
    crackers->cs_firecracker_close();
    EXPECT_FALSE(SocketClient::isAlive());
}

}  // namespace test_firecracker_data
