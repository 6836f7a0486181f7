// The treasure-house manager from reply fixtures: the event state and board, the
// explorations and their turn queue, refreshes, base boxes, the ranking and the
// rank reward, the reward stage on a settable server clock, the ten-times counters,
// the notice line of a won card, and the requests it sends.

#include "TimedEventsFixtures.h"

#include "../Role/HubScreensTestSupport.h"

#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"
#include "Game/General/GerTemplete.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/Window/ZR_MessageList.h"

namespace test_treasure_house_data {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace timedtest;

namespace {

// Ids whose handlers the registration test counts, before and after the manager is destroyed. An
// id added here changes the expected count of ten.
const std::vector<int> kReplies = {13003, 13005, 13007, 13010, 13012, 13014, 13017, 13019, 13021, 13024};

// Gives each test a new manager fed by hand-built replies. The manager and the role, template and
// socket singletons are destroyed afterwards, so state set by one test does not reach the next.
class TreasureHouseDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the manager is created, so messages raised from then on go to the
        // fixture's recorder.
        ZR_Message::setSink(&dialogs);
        house = ZR_KingTreasuresEventManager::getInstance();
    }
    void TearDown() override
    {
        ZR_KingTreasuresEventManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        ZR_GerManager::destroyInstance();
        ItemManager::destroyInstance();
        SocketClient::destroyInstance();
        // The sink points at a member of this fixture, which dies after TearDown, so the pointer
        // is taken back here.
        ZR_Message::setSink(nullptr);
    }

    // Payloads are hex text, three characters to a byte. That is why the cut-short cases below
    // trim them by multiples of three.
    void send(unsigned short id, const std::string& payload) { hubtest::deliver(house, id, payload); }
    // Swaps in a new manager in the middle of a test. The pointer has to be fetched again because
    // the old one dangles after destroyInstance.
    void renew()
    {
        ZR_KingTreasuresEventManager::destroyInstance();
        house = ZR_KingTreasuresEventManager::getInstance();
    }

    // The board as (kind, type, count, value) per position 1 to 16; 0 for an empty place.
    std::vector<unsigned int> board()
    {
        // Just the value of each card is collected, so a board compares as sixteen numbers. A card
        // whose value is 0 looks the same as an empty place here.
        std::vector<unsigned int> out;
        for (unsigned short p = 1; p <= 16; ++p)
        {
            p_treaHouse_card card;
            EXPECT_TRUE(house->queryCardByPos(card, p));
            // A filled place reports its own position; position 0 is accepted for a place that has
            // received no card.
            EXPECT_TRUE(card.getPosition() == p || card.getPosition() == 0) << p;
            out.push_back(card.getValue());
        }
        return out;
    }
    std::vector<bool> boxFlags()
    {
        std::vector<bool> out;
        // Stops at 6 because indexes past the table answer true instead of failing, as the event
        // list test checks.
        for (unsigned char i = 0; i < 6; ++i)
            out.push_back(house->getIsBoxOpened(i));
        return out;
    }

    hubtest::Dialogs dialogs;
    ZR_KingTreasuresEventManager* house = nullptr;
};

// Builds an expected board from 1-based positions: {16, 5000} writes out[15] and the rest stay 0.
// Positions must lie in 1 to 16, since nothing checks the index.
std::vector<unsigned int> boardWith(std::initializer_list<std::pair<int, unsigned int>> values)
{
    std::vector<unsigned int> out(16, 0);
    for (const auto& v : values)
        out[v.first - 1] = v.second;
    return out;
}

}  // namespace

TEST_F(TreasureHouseDataTest, RegistersItsTenRepliesAndLetsThemGoWhenDestroyed)
{
    EXPECT_EQ(10, hubtest::registrations(house, kReplies));
    // The address is kept so that registrations under the destroyed manager can still be looked up
    // once house no longer refers to it.
    ZR_KingTreasuresEventManager* old = house;
    ZR_KingTreasuresEventManager::destroyInstance();
    EXPECT_EQ(0, hubtest::registrations(old, kReplies));
    // Leaves house pointing at a live manager again for the rest of the fixture.
    house = ZR_KingTreasuresEventManager::getInstance();
}

TEST_F(TreasureHouseDataTest, TheEventListSetsTheOpenFlagByStatusAndStoresEveryField)
{
    // Status 1 opens the event, 2 closes it, and 3 opens it and sets the reward stage. Statuses 0
    // and 4 keep the previous flag, which is why both appear with openBefore true and false.
    struct Case {
        unsigned char status;
        bool openBefore, open, stage;
    } cases[] = {
        {0, false, false, false}, {0, true, true, false}, {1, false, true, false}, {2, true, false, false},
        {3, false, true, true},   {4, true, true, false}, {4, false, false, false},
    };
    for (const Case& c : cases)
    {
        // A new manager per row keeps the stage flag set by status 3 from leaking into the status
        // 4 rows.
        renew();
        house->setIsOpen(c.openBefore);
        HouseState s;
        s.status = c.status;
        send(13003, HouseList(s));
        EXPECT_EQ(c.open, house->getIsOpen()) << (int)c.status;
        EXPECT_EQ(c.stage, house->getRewardStageFlag()) << (int)c.status;
        // Every status stores what follows.
        EXPECT_EQ(3, house->getFreeTimes()) << (int)c.status;
        EXPECT_EQ(1, house->getBoxProgress());
        EXPECT_EQ(5000u, house->getEndTime());
        EXPECT_EQ(20, house->getOneTimeNeedGold());
        EXPECT_EQ(1000, house->getRefreshNeedCoin());
        EXPECT_EQ(4000u, house->getStopTime());
        EXPECT_EQ((std::vector<bool>{false, true, false, false, false, false}), boxFlags());
        EXPECT_EQ(boardWith({{1, 11001}, {16, 5000}}), board());
    }
    p_treaHouse_card card;
    ASSERT_TRUE(house->queryCardByPos(card, 1));
    EXPECT_EQ(1, card.getKind());
    EXPECT_EQ(2, card.getType());
    EXPECT_EQ(3, card.getCount());
    // Position 3 holds a card although the board above shows 0 for it: its value is 0 but its kind
    // is 2, so it has to be queried directly.
    ASSERT_TRUE(house->queryCardByPos(card, 3));
    EXPECT_EQ(2, card.getKind());
    // Positions are 1-based, so 0 and 17 are the nearest values outside the board and both are
    // refused.
    EXPECT_FALSE(house->queryCardByPos(card, 0));
    EXPECT_FALSE(house->queryCardByPos(card, 17));

    // Flags and cards outside the tables are ignored; a later list clears the flags first.
    HouseState s;
    s.opened = {0, 5, 6, 200};
    // Of these four cards just position 2 fits the board. Cards from the earlier list at 1 and 16
    // stay, so a list merges its cards, while the box flags are cleared and set anew.
    s.cards = {{0, 1, 3, 0, 7}, {17, 1, 3, 0, 8}, {255, 1, 3, 0, 9}, {2, 1, 3, 0, 10}};
    send(13003, HouseList(s));
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false, true}), boxFlags());
    EXPECT_EQ(boardWith({{1, 11001}, {2, 10}, {16, 5000}}), board());
    // An index outside the six flags reads as opened, so a caller cannot tell it from a box that
    // really is open.
    EXPECT_TRUE(house->getIsBoxOpened(6));
    EXPECT_TRUE(house->getIsBoxOpened(255));

    // Cut after the end time: what it reached.
    s = HouseState();
    s.freeTimes = 9;
    s.end = 7000;
    // Keeps 11 bytes, ending with the four-byte end time. The fields read so far take effect, 9
    // free times and end 7000, while the stop time keeps 4000 from the earlier list.
    send(13003, HouseList(s).substr(0, 3 * (3 + 2 + 2 + 4)));
    EXPECT_EQ(9, house->getFreeTimes());
    EXPECT_EQ(7000u, house->getEndTime());
    EXPECT_EQ(4000u, house->getStopTime());
}

TEST_F(TreasureHouseDataTest, AnOpenEventFetchesItsStateRanksAndBoxes)
{
    ::SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    ASSERT_NE(0, server.port());
    ASSERT_TRUE(zrtest::ConnectClient(server));
    house->cs_onLoading_Scene();
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13004, 1));
    for (const std::string& payload : {std::string(), U8(0), U8(2)})
    {
        // Set to true before each payload, so the false below must come from the reply. An empty
        // payload closes the event just as 0 and 2 do.
        house->setIsOpen(true);
        send(13005, payload);
        EXPECT_FALSE(house->getIsOpen()) << payload;
    }
    // The value 1 opens the event and also sends three requests, 13001, 13016 and 13020. The
    // closing replies above send none, or the frame list below would be longer.
    send(13005, U8(1));
    EXPECT_TRUE(house->getIsOpen());
    house->cs_treaHouse_explore_one();
    house->cs_treaHouse_explore_ten();
    house->cs_treaHouse_refresh();
    house->cs_treaHouse_open_base_box(3);
    house->cs_treaHouse_get_rank_Reward();
    // 13018 is the last request sent. Frames arrive in order on one connection, so once it is
    // there the earlier ones are too.
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13018, 1));
    std::vector<std::string> frames;
    // Keeps frames whose id has the high byte 0x32, which covers the 130xx requests, and drops
    // other traffic. The size test comes first so that f[3] exists.
    for (const zrtest::Bytes& f : server.frames())
        if (f.size() >= 5 && f[3] == 0x32)
            frames.push_back(zrtest::ToHex(f));
    // The first two bytes give the frame length including themselves, and the last two bytes of
    // the five-byte head are the id: 32 CC is 13004. The box request is one byte longer because it
    // carries the box number 3.
    EXPECT_EQ((std::vector<std::string>{"00 05 00 32 CC", "00 05 00 32 C9", "00 05 00 32 D8", "00 05 00 32 DC",
                                        "00 05 00 32 CE", "00 05 00 32 D1", "00 05 00 32 D3", "00 06 00 32 D5 03",
                                        "00 05 00 32 DA"}),
              frames);
}

TEST_F(TreasureHouseDataTest, ExplorationsQueueTheirTurnsAndTheBoardMovesOneTurnAtATime)
{
    send(13003, HouseList(HouseState()));  // 3 free times
    // A turn holds the cards won, then the cards that take their places. Here 11001 is won from
    // position 1 and 111 replaces it.
    const Turn first{{{1, 1, 2, 3, 11001}}, {{1, 1, 4, 0, 111}}};
    const Turn second{{{1, 1, 4, 0, 111}, {16, 1, 4, 0, 5000}}, {{1, 1, 4, 0, 222}, {16, 1, 5, 0, 333}}};
    send(13007, Explore(false, 2, {first}));
    send(13007, Explore(false, 3, {second}));
    // Each single exploration reply queues its turn, lowers the free times by one (3 to 1 after
    // two) and raises the mark by one. The box progress is overwritten with the number in the
    // reply.
    EXPECT_EQ(2u, house->getQueuedTurnCount());
    EXPECT_EQ(3, house->getBoxProgress());
    EXPECT_EQ(1, house->getFreeTimes());
    EXPECT_EQ(2u, house->getMark());
    // Nothing reaches the board before its turn is taken.
    EXPECT_EQ(boardWith({{1, 11001}, {16, 5000}}), board());

    std::vector<p_treaHouse_card> gained;
    // Taking the front turn does two things: it hands over the won cards and writes the
    // replacement cards to the board.
    ASSERT_TRUE(house->getFrontOneTimeExplore(gained));
    ASSERT_EQ(1u, gained.size());
    EXPECT_EQ(11001u, gained[0].getValue());
    EXPECT_EQ(boardWith({{1, 111}, {16, 5000}}), board());
    ASSERT_TRUE(house->getFrontOneTimeExplore(gained));
    // The won cards are appended to the caller's list, which is not cleared: one from the first
    // turn plus two from the second. Index 2 is therefore the second turn's second card.
    ASSERT_EQ(3u, gained.size());
    EXPECT_EQ(5000u, gained[2].getValue());
    EXPECT_EQ(boardWith({{1, 222}, {16, 333}}), board());
    // With an empty queue the call returns false and leaves the list as it was.
    EXPECT_FALSE(house->getFrontOneTimeExplore(gained));
    EXPECT_EQ(3u, gained.size());

    // Free times stop at 0; failures change nothing.
    send(13007, Explore(false, 4, {first}));
    send(13007, Explore(false, 4, {first}));
    // One free time was left for two replies, so the second finds 0 and the counter does not wrap.
    // The mark still rises for both, from 2 to 4.
    EXPECT_EQ(0, house->getFreeTimes());
    for (unsigned char result : {2, 3, 4})
        send(13007, U8(result) + U8(5) + U16(1) + TurnHex(first));
    // The failed replies carried a full turn and box progress 5, so a handler that read past the
    // result would show up in one of these checks.
    EXPECT_EQ(0, house->getFreeTimes());
    EXPECT_EQ(4u, house->getMark());
    EXPECT_EQ(4, house->getBoxProgress());
    EXPECT_EQ(2u, house->getQueuedTurnCount());

    // A turn cut short is dropped with what follows; the whole ones stay.
    const std::string two = Explore(false, 5, {first, second});
    // Removes the last byte of the second turn. The first turn is complete and joins the two
    // already queued, making three.
    send(13007, two.substr(0, two.size() - 3));
    EXPECT_EQ(3u, house->getQueuedTurnCount());

    // The page drops the turns not shown: the board keeps its cards.
    house->releaseAllTurnInfo();
    // Dropping the queue is not the same as taking its turns: the replacement cards of the dropped
    // turns are not written to the board.
    EXPECT_EQ(0u, house->getQueuedTurnCount());
    EXPECT_FALSE(house->getFrontOneTimeExplore(gained));
    EXPECT_EQ(boardWith({{1, 222}, {16, 333}}), board());
}

TEST_F(TreasureHouseDataTest, TenTimesLowersTheFreeTimesAndAddsTheGoldTimesToTheMark)
{
    ::SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    ASSERT_NE(0, server.port());
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // Free times fall by ten but stop at 0: 25 gives 15 and 8 gives 0. The gold times are gold
    // divided by price, at most ten: 950 / 100 gives 9, and 5000 / 20 gives 250, cut to 10. A
    // price of 0 or negative gold gives 0.
    struct Case {
        unsigned char freeTimes;
        unsigned short price;
        int gold;
        unsigned char freeAfter;
        unsigned int times;
    } cases[] = {
        {25, 100, 950, 15, 9}, {8, 100, 950, 0, 9}, {10, 100, 950, 0, 9}, {11, 20, 5000, 1, 10},
        {0, 0, 950, 0, 0},     {0, 100, 99, 0, 0},  {0, 100, -50, 0, 0},
    };
    for (const Case& c : cases)
    {
        renew();
        // g_times is a global, so it outlives a manager unless creating or destroying one resets
        // it.
        EXPECT_EQ(0u, g_times);  // a new manager starts clean
        HouseState s;
        s.freeTimes = c.freeTimes;
        s.oneTimeGold = c.price;
        send(13003, HouseList(s));
        // Gold and price must be in place before the request, because the request itself works out
        // g_times and lowers the free times.
        ZR_RoleData::getInstance()->setGold(c.gold);
        house->cs_treaHouse_explore_ten();
        EXPECT_EQ(c.freeAfter, house->getFreeTimes()) << (int)c.freeTimes;
        EXPECT_EQ(c.times, g_times) << c.gold << "/" << c.price;
        // The reply adds g_times to the mark. The manager is new and its mark starts at 0, so the
        // mark then equals the gold times.
        send(13010, Explore(true, 2, {Turn{{{1, 1, 4, 0, 1}}, {}}}));
        EXPECT_EQ(c.times, house->getMark()) << c.gold << "/" << c.price;
        EXPECT_EQ(1u, house->getQueuedTurnCount());
        EXPECT_EQ(2, house->getBoxProgress());
        EXPECT_EQ(c.freeAfter, house->getFreeTimes());  // the reply lowers nothing more
    }
    // A failed ten-times reply adds nothing.
    send(13010, U8(3) + U8(0) + U8(4) + U16(0));
    // The manager of the last row is still in use, so its one turn and box progress of 2 must
    // survive the failed reply.
    EXPECT_EQ(1u, house->getQueuedTurnCount());
    EXPECT_EQ(2, house->getBoxProgress());
    ZR_KingTreasuresEventManager::destroyInstance();
    EXPECT_EQ(0u, g_times);
    house = ZR_KingTreasuresEventManager::getInstance();
}

TEST_F(TreasureHouseDataTest, RefreshesReplaceCardsUpToAWholeBoard)
{
    send(13003, HouseList(HouseState()));
    // The rows run in order on one manager, so each expected board builds on the one before.
    // Seventeen cards are refused as a whole, leaving position 5 empty, whereas a cut list keeps
    // the cards read before the cut.
    struct Case {
        const char* what;
        std::string payload;
        std::vector<unsigned int> board;
    } cases[] = {
        {"two cards", U8(1) + Cards({{2, 1, 4, 0, 22}, {16, 1, 4, 0, 66}}), boardWith({{1, 11001}, {2, 22}, {16, 66}})},
        {"17 cards", U8(1) + Cards(std::vector<Card>(17, Card{5, 1, 4, 0, 55})), boardWith({{1, 11001}, {2, 22}, {16, 66}})},
        {"not enough silver", U8(3) + Cards({{3, 1, 4, 0, 33}}), boardWith({{1, 11001}, {2, 22}, {16, 66}})},
        {"cut in the second card", U8(1) + Cards({{3, 1, 4, 0, 33}, {4, 1, 4, 0, 44}}).substr(0, 3 * 14),
         boardWith({{1, 11001}, {2, 22}, {3, 33}, {16, 66}})},
    };
    for (const Case& c : cases)
    {
        send(13012, c.payload);
        EXPECT_EQ(c.board, board()) << c.what;
    }
}

TEST_F(TreasureHouseDataTest, OpeningABaseBoxSetsTheFlagsTheServerGives)
{
    // After the result comes the number of entries. Each entry takes two bytes here, led by the
    // index of the flag to set.
    send(13014, U8(1) + U16(2) + U8(1) + U8(0) + U8(2) + U8(0));
    EXPECT_EQ((std::vector<bool>{false, true, true, false, false, false}), boxFlags());
    send(13014, U8(3) + U16(1) + U8(5) + U8(0));
    EXPECT_EQ((std::vector<bool>{false, true, true, false, false, false}), boxFlags());
    // A successful list replaces the flags: 1 and 2 are cleared and 3 is set.
    send(13014, U8(1) + U16(1) + U8(3) + U8(0));
    EXPECT_EQ((std::vector<bool>{false, false, false, true, false, false}), boxFlags());
    // A success with no list behind it leaves the flags alone, so they are not cleared on the
    // result byte alone.
    send(13014, U8(1));
    EXPECT_EQ((std::vector<bool>{false, false, false, true, false, false}), boxFlags());
}

TEST_F(TreasureHouseDataTest, TheRankingFillsTheSelfRowAndTheTopTwenty)
{
    Bundle top;
    top.gold = 1000;
    top.items = {{11001, 1}};
    const Ranker self{0, 7, 450, "我", Bundle{5}};
    send(13017, HouseRanks(1, self, {{1, 1, 900, "甲", top}, {0, 2, 800, "", {}}}));
    EXPECT_TRUE(house->getHasGetRankReward());
    // The mark of the self row overwrites the manager's own mark, the same one that explorations
    // raise.
    EXPECT_EQ(450u, house->getMark());
    p_treaHouse_ranker row;
    house->querySelfRankInfo(row);
    EXPECT_EQ(7, row.rank);
    EXPECT_EQ("我", row.name);
    ASSERT_NE(nullptr, row.getReward());
    EXPECT_EQ(5u, row.getReward()->m_nCoin);
    // getRank gives the number of rows in the list, not the player's own rank, which is 7 in the
    // self row.
    ASSERT_EQ(2, house->getRank());
    ASSERT_TRUE(house->queryTop20RankInfoByIndex(row, 0));
    EXPECT_EQ(1, row.kind);
    EXPECT_EQ(1, row.rank);
    EXPECT_EQ(900u, row.mark);
    EXPECT_EQ("甲", row.name);
    EXPECT_EQ(1000u, row.getReward()->m_nGold);
    // The table has twenty fixed places and a query succeeds for an unfilled one, so a true result
    // does not mean that a row was received. The row count tells how many are filled.
    ASSERT_TRUE(house->queryTop20RankInfoByIndex(row, 19));
    EXPECT_FALSE(house->queryTop20RankInfoByIndex(row, 20));

    // 21 rows: the self row only; the old list and count stay.
    const Ranker later{0, 3, 999, "我", {}};
    // One row more than the table holds. The claimed flag and the self row are read before the
    // list is refused, so they change while the old rows remain.
    std::vector<Ranker> many(21, Ranker{0, 9, 9, "x", {}});
    send(13017, HouseRanks(2, later, many));
    EXPECT_FALSE(house->getHasGetRankReward());
    EXPECT_EQ(999u, house->getMark());
    EXPECT_EQ(2, house->getRank());
    ASSERT_TRUE(house->queryTop20RankInfoByIndex(row, 0));
    EXPECT_EQ("甲", row.name);

    // A failed reply changes nothing; a row cut short ends the list before it.
    send(13017, U8(2) + U8(1) + RankerHex(self));
    EXPECT_EQ(999u, house->getMark());
    const std::string three = HouseRanks(0, self, {{0, 1, 5, "a", {}}, {0, 2, 4, "b", {}}, {0, 3, 3, "c", {}}});
    // Cuts the last byte of the third row, so the list ends with the two complete rows and the
    // count is 2.
    send(13017, three.substr(0, three.size() - 3));
    EXPECT_EQ(2, house->getRank());
    ASSERT_TRUE(house->queryTop20RankInfoByIndex(row, 1));
    EXPECT_EQ("b", row.name);
    // The claimed flag counts only as 1.
    send(13017, HouseRanks(5, self, {}));
    EXPECT_FALSE(house->getHasGetRankReward());
    // An empty list is valid and brings the count down to 0, unlike an oversized one, which keeps
    // the old count.
    EXPECT_EQ(0, house->getRank());
}

TEST_F(TreasureHouseDataTest, TheRankRewardIsKeptOnSuccess)
{
    // There is no reward object until a successful reply brings one, so callers must be ready for
    // null.
    EXPECT_EQ(nullptr, house->getSelfReward());
    for (unsigned char result : {2, 3, 4, 5})
        send(13019, U8(result) + U8(4) + BundleHex(Bundle{1}));
    EXPECT_EQ(nullptr, house->getSelfReward());
    send(13019, U8(1) + U8(4) + BundleHex(Bundle{300}));
    ASSERT_NE(nullptr, house->getSelfReward());
    EXPECT_EQ(300u, house->getSelfReward()->m_nCoin);
    p_treaHouse_ranker self;
    house->querySelfRankInfo(self);
    // The rank in front of the bundle goes to the self row, without a ranking reply being needed.
    EXPECT_EQ(4, self.rank);
    send(13019, U8(1) + U8(2) + BundleHex(Bundle{0, 0, 0, 60}));
    // The new bundle replaces the old one instead of adding to it: the 300 coins are gone and 60
    // gold is there.
    EXPECT_EQ(0u, house->getSelfReward()->m_nCoin);
    EXPECT_EQ(60u, house->getSelfReward()->m_nGold);
    send(13019, U8(1) + U8(1) + "00 00");  // cut in the bundle: the bundle stays
    EXPECT_EQ(60u, house->getSelfReward()->m_nGold);
}

TEST_F(TreasureHouseDataTest, BaseBoxesReadAtMostFive)
{
    // Box i gets threshold 100 * i and i coins, so a box stored in the wrong place would show a
    // wrong number.
    std::vector<BaseBox> seven;
    for (unsigned char i = 1; i <= 7; ++i)
        seven.push_back({i, i * 100u, Bundle{i}});
    send(13021, BaseBoxes(seven));
    for (unsigned short p = 1; p <= 5; ++p)
    {
        unsigned int threshold = 0;
        ASSERT_TRUE(house->getBoxDetailByPos(p, threshold)) << p;
        EXPECT_EQ(p * 100u, threshold);
        // Thresholds are looked up by position from 1 and rewards by index from 0, so position p
        // and index p - 1 mean the same box.
        ASSERT_NE(nullptr, house->getRewardDataByIndex((unsigned char)(p - 1)));
        EXPECT_EQ(p, house->getRewardDataByIndex((unsigned char)(p - 1))->m_nCoin);
    }
    unsigned int threshold = 0;
    // Boxes 6 and 7 were sent but are not stored, and the three lookups refuse or return null for
    // them.
    EXPECT_FALSE(house->getBoxDetailByPos(6, threshold));
    EXPECT_EQ(nullptr, house->getRewardDataByIndex(5));
    std::vector<PropInfo> previews;
    EXPECT_FALSE(house->getBoxRewardInfoByIndex(previews, 5));

    Bundle gear;
    gear.items = {{11001, 2}};
    gear.gers = {10005};
    send(13021, BaseBoxes({{1, 50, gear}}));
    ASSERT_TRUE(house->getBoxRewardInfoByIndex(previews, 0));
    // The preview list puts gers ahead of items, whatever order the bundle was filled in.
    ASSERT_EQ(2u, previews.size());
    EXPECT_EQ(10005, previews[0].id);
    EXPECT_EQ(11001, previews[1].id);
    EXPECT_EQ(2, previews[1].count);
    ASSERT_TRUE(house->getBoxDetailByPos(1, threshold));
    EXPECT_EQ(50u, threshold);
    ASSERT_TRUE(house->getBoxDetailByPos(2, threshold));  // the others stay
    EXPECT_EQ(200u, threshold);
}

TEST_F(TreasureHouseDataTest, TheRewardStageOnTheServerClock)
{
    send(13003, HouseList(HouseState()));  // stop 4000, end 5000
    // The stage lies strictly between stop and end: 4001 to 4999 count, while 4000 and 5000
    // themselves do not.
    const struct Case {
        unsigned int now;
        bool stage;
    } cases[] = {{3999, false}, {4000, false}, {4001, true}, {4999, true}, {5000, false}, {5001, false}};
    for (const Case& c : cases)
    {
        hubtest::setServerTime(c.now);
        EXPECT_EQ(c.stage, house->getRewardStage()) << c.now;
    }
    // The flag is separate from the clock test above: it is still false after times inside the
    // stage, and reply 13024 sets it without any payload.
    EXPECT_FALSE(house->getRewardStageFlag());
    send(13024, "");
    EXPECT_TRUE(house->getRewardStageFlag());
}

TEST_F(TreasureHouseDataTest, NoticeLinesNameTheCardAndItsCount)
{
    // Card names and star colours come from the shipped templates and quality.xml, so the
    // resources must be reachable before the lookups below.
    zrtest::UseShippedResources();
    ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
    GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(10001);
    ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(11001);
    ASSERT_NE(nullptr, ger);
    ASSERT_NE(nullptr, item);
    // Looks up the expected colour by star in the same table. A missing row is reported and then
    // answered with white, so the test goes on without using a null row.
    auto colourOf = [](unsigned int star) {
        DescriptionCommonUnit* row = ZR_DescriptionCommonTable::getInstance()->getDesCommon("quality.xml", star);
        EXPECT_NE(nullptr, row) << star;
        return row ? ccc3((GLubyte)row->queryValue("r")->toInt(), (GLubyte)row->queryValue("g")->toInt(),
                          (GLubyte)row->queryValue("b")->toInt())
                   : ccc3(255, 255, 255);
    };
    const ccColor3B white = ccc3(255, 255, 255);
    // Kinds 3 and 2 show the multiplier itself. For kind 1, types 1 and 2 show count times
    // multiplier (2 * 2 gives 4) and the others value times multiplier (70000 * 2 gives 140000,
    // beyond 16 bits). An unknown template or type leaves the name empty but keeps the number.
    struct Case {
        Card card;
        unsigned short multiplier;
        std::string detail;
        ccColor3B colour;
    } cases[] = {
        {{1, 3, 0, 0, 0}, 2, "下次双倍奖励*2", white},
        {{1, 2, 1, 5, 10001}, 1, "爆灯*1", white},
        {{1, 1, 4, 0, 5000}, 1, "银两数量*5000", white},
        {{1, 1, 3, 0, 70000}, 2, "元宝数量*140000", white},
        {{1, 1, 7, 0, 8}, 3, "武将经验*24", white},
        {{1, 1, 1, 2, 10001}, 2, std::string(ger->getGerName()) + "*4", colourOf(ger->getGerStar())},
        {{1, 1, 2, 3, 11001}, 1, std::string(item->getItemName()) + "*3", colourOf(item->getItemStar())},
        {{1, 1, 2, 3, 65000}, 1, "*3", white},
        {{1, 1, 1, 1, 65000}, 1, "*1", white},
        {{1, 1, 0, 0, 9}, 1, "*9", white},
        {{1, 1, 8, 0, 9}, 1, "*9", white},
        {{1, 1, 255, 0, 9}, 1, "*9", white},
    };
    for (const Case& c : cases)
    {
        p_treaHouse_card card;
        card.setPosition(c.card.position);
        card.setKind(c.card.kind);
        card.setType(c.card.type);
        card.setCount(c.card.count);
        card.setValue(c.card.value);
        ZR_MessageTitleWithDetail* entry = ZR_MessageTitleWithDetail::create();
        // Starts from a colour that no row expects, so a white result proves that the call wrote
        // it.
        entry->setDetailColor(ccc3(1, 2, 3));
        // Unknown types and missing templates also return true, so the result does not tell
        // whether a name was found.
        EXPECT_TRUE(house->getSampleInfo(card, entry, c.multiplier));
        EXPECT_EQ(c.detail, entry->getDetail()) << c.detail;
        const ccColor3B got = entry->getDetailColor();
        // Compared as ints because the colour parts are byte-sized and would print as characters
        // on a failure.
        EXPECT_EQ((std::vector<int>{c.colour.r, c.colour.g, c.colour.b}), (std::vector<int>{got.r, got.g, got.b}))
            << c.detail;
    }
}

}  // namespace test_treasure_house_data
