// Item and daily-reward requests as the server receives them, and the
// daily-reward replies.

#include "ItemTestSupport.h"

#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

#include "Game/Item/DailyRewardValue.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_RoleData.h"

namespace test_item_messages {

using namespace itemtest;
// Checks the bytes of the item and daily-reward requests on a loopback server, and the state left
// behind by daily-reward replies. Replies are handed over with `Deliver`, so a test needs
// `connect` only when it also looks at what was sent. After that, `received` returns the frames
// that came in since the previous call, which makes the order of calls matter. The last test
// watches the error log for replies that were cut off.
USING_NS_CC_EXT;

namespace {

class ItemMessages : public ItemDataTest
{
protected:
    void TearDown() override
    {
        // The item fixture is taken down first and the socket client last, after the managers.
        ItemDataTest::TearDown();
        ZR_EventManager::destroyInstance();
        ZR_TaskManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
    }
    bool connect()
    {
        // The delay is set before the client is created and before a frame runs, so that the
        // connection does not have to wait for it.
        SocketConnection::setStartDelay(0);
        SocketClient::getInstance();
        zrtest::PumpFrames(1);
        if (!zrtest::ConnectClient(server))
            return false;
        // Frames sent while connecting are counted as seen, so the first call of `received` does
        // not return them.
        skip = server.frames().size();
        return true;
    }
    // The frames received since the last call (as hex), once a marker request
    // (id 2) sent now has arrived behind them.
    std::vector<std::string> received()
    {
        // Frames on one connection arrive in the order they were sent. Once the marker is the last
        // frame, all requests made before it have arrived, and an empty result really means that
        // nothing was sent.
        zrtest::SendRequest(2);
        EXPECT_TRUE(zrtest::WaitUntil([&] {
            std::vector<zrtest::Bytes> frames = server.frames();
            // The request id is in bytes 3 and 4, high byte first, so the marker reads 00 02. The
            // size test keeps the marker of an earlier call from ending the wait at once.
            return frames.size() > skip && frames.back().size() >= 5 && frames.back()[4] == 2 && frames.back()[3] == 0;
        }));
        std::vector<zrtest::Bytes> frames = server.frames();
        std::vector<std::string> out;
        // The bound i + 1 leaves out the marker at the end. The first two bytes of a frame are
        // dropped, so the text begins with the byte that `frame` writes as 00.
        for (size_t i = skip; i + 1 < frames.size(); ++i)
            out.push_back(zrtest::ToHex(std::vector<unsigned char>(frames[i].begin() + 2, frames[i].end())));
        // Moves past the marker as well, so the next call starts with the next request.
        skip = frames.size();
        return out;
    }
    std::string frame(unsigned short id, const std::string& payload = "")
    {
        std::string hex = "00 " + U16(id) + payload;
        // Trailing spaces are cut, because text joined from several pieces has to equal the hex
        // text of a received frame. Request 10601 without a payload becomes 00 29 69.
        while (!hex.empty() && hex.back() == ' ')
            hex.pop_back();
        return hex;
    }
    // Writes an entry as type/value/state, so 1/3/0 is type 1 with value 3, not yet taken.
    std::vector<std::string> daily()
    {
        std::vector<std::string> out;
        cocos2d::CCArray* list = manager->getDailyRewardArray();
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            DailyRewardValue* v = static_cast<DailyRewardValue*>(list->objectAtIndex(i));
            out.push_back(std::to_string(v->getType()) + "/" + std::to_string(v->getValue()) + "/" +
                          std::to_string(v->getIsGet()));
        }
        return out;
    }

    zrtest::LoopbackGameServer server;
    size_t skip = 0;
};

TEST_F(ItemMessages, RequestsAsSent)
{
    ASSERT_TRUE(connect());
    Deliver(10602, U8(1) + U8(1) + U16(4) + BagRecord(1, 11001) + BagRecord(2, 14002) + BagRecord(3, 14001) +
                       BagRecord(4, 14003));
    Deliver(10605, U16(2) + EquipRecord(5, 12001, 0x99ULL, 2) + EquipRecord(6, 14004, 0x99ULL, 4));

    // Nothing marked: a notice, and nothing is sent.
    manager->cs_item_sell();
    EXPECT_EQ(std::vector<std::string>{"未选择道具分解."}, dialogs.lites);
    EXPECT_EQ(std::vector<std::string>{}, received());

    // Item 1 is marked before item 3, yet the request lists 3 first: the order comes from the bag,
    // not from the marking.
    item(1)->setReadyForSell(true);
    item(3)->setReadyForSell(true);
    manager->cs_item_bag();
    manager->cs_item_equip();
    manager->cs_item_sell();
    manager->cs_item_up_equip(0x99ULL, 1, 1, 0);
    manager->cs_item_reinforce(5, 0x99ULL);
    manager->cs_item_max_reinforce(1, 0);
    manager->cs_item_up_rank(5, 1, 0x99ULL, 0);
    cocos2d::CCArray* foods = cocos2d::CCArray::create();
    foods->addObject(item(2));
    foods->addObject(item(4));
    // No general is passed here; the 0x99 in the expected frame comes from the record of item 6.
    manager->cs_item_eat(6, foods);
    manager->cs_item_treaUpRank(6, 0x99ULL, 2);
    manager->cs_daily_get_list();
    manager->cs_daily_draw(4);
    std::vector<std::string> expected = {
        frame(10601),
        frame(10604),
        frame(10607, U16(2) + U64(3) + U64(1)), // in bag order
        frame(10611, U64(0x99) + U8(1) + U64(1) + U64(0)),
        frame(10620, U64(5) + U64(0x99)),
        frame(10622, U64(1) + U64(0)),
        frame(10625, U64(5) + U64(1) + U64(0x99) + U64(0)),
        frame(10633, U64(6) + U64(0x99) + U16(2) + U64(2) + U64(4)),
        frame(10635, U64(6) + U64(0x99) + U64(2)),
        frame(11001),
        frame(11005, U8(4)),
    };
    // Comparing the whole list also checks the order of the requests and that there are no extra
    // ones.
    EXPECT_EQ(expected, received());
    EXPECT_EQ(std::vector<float>{15.0f}, dialogs.waits); // only the put-on waits
    EXPECT_EQ(0x99ULL, manager->getItemForgeGerID());
    // The position was not an argument of cs_item_up_rank. It is the 2 in the record of item 5,
    // kept for the forge reply that comes later; the treasure position 4 below comes from item 6
    // in the same way.
    EXPECT_EQ(2, manager->getItemForgePos());
    EXPECT_EQ(0x99ULL, manager->getTreaForgeGerID());
    EXPECT_EQ(4, manager->getTreaForgePos());
    EXPECT_EQ((std::vector<unsigned long long>{2, 4}), Uids(manager->getRefineFoodArray()));
}

TEST_F(ItemMessages, DailyList)
{
    ASSERT_TRUE(connect());
    ZR_RoleData* role = ZR_RoleData::getInstance();
    role->setRoleLongBoardLimit(20);
    // The level equals the limit, which is already enough for the request to be sent.
    role->setLevel(20);

    Deliver(11002, U16(2) + U8(1) + U8(3) + U8(0) + U8(2) + U8(5) + U8(1));
    EXPECT_EQ((std::vector<std::string>{"1/3/0", "2/5/1"}), daily());
    EXPECT_EQ(std::vector<std::string>{frame(13403)}, received()); // the Changban state at its level

    // An empty list empties and asks nothing; below the level nothing is asked either.
    Deliver(11002, U16(0));
    EXPECT_TRUE(daily().empty());
    role->setLevel(19);
    Deliver(11002, U16(1) + U8(4) + U8(2) + U8(0));
    // Covers both replies since the last call: the empty list at level 20 and the filled one at
    // level 19.
    EXPECT_EQ(std::vector<std::string>{}, received());

    // A short list keeps its whole entries; an absurd count is not believed beyond the bytes.
    Deliver(11002, U16(3) + U8(1) + U8(3) + U8(0) + U8(2) + U8(5));
    // A count of 3 calls for nine bytes, but five came. The first entry is whole; the second lacks
    // its state byte and is dropped.
    EXPECT_EQ(std::vector<std::string>{"1/3/0"}, daily());
    Deliver(11002, U16(0xFFFF) + U8(3) + U8(10) + U8(0));
    EXPECT_EQ(std::vector<std::string>{"3/10/0"}, daily());
    // Even the count is absent here, and the list from the previous reply must still be cleared.
    Deliver(11002, "");
    EXPECT_TRUE(daily().empty());
}

TEST_F(ItemMessages, DailyDrawAndGuildPush)
{
    Deliver(11002, U16(3) + U8(1) + U8(3) + U8(0) + U8(2) + U8(5) + U8(0) + U8(3) + U8(10) + U8(0));
    // The cases run one after another on the same list, so each expectation builds on the one
    // before. First 1/3/0 leaves the front and returns at the end as 1/3/1, then 4/2/1 is added,
    // and the last three replies must leave that list as it is.
    struct Case {
        const char* what;
        std::string payload;
        std::vector<std::string> expected;
    } draws[] = {
        {"a kind in the list moves to the end", U8(1) + U8(1) + U8(3) + U8(1), {"2/5/0", "3/10/0", "1/3/1"}},
        {"a new kind is appended", U8(1) + U8(4) + U8(2) + U8(1), {"2/5/0", "3/10/0", "1/3/1", "4/2/1"}},
        {"not drawn", U8(0) + U8(2) + U8(5) + U8(1), {"2/5/0", "3/10/0", "1/3/1", "4/2/1"}},
        {"ends inside the state", U8(1) + U8(2) + U8(6), {"2/5/0", "3/10/0", "1/3/1", "4/2/1"}},
        {"empty", "", {"2/5/0", "3/10/0", "1/3/1", "4/2/1"}},
    };
    for (const Case& c : draws)
    {
        Deliver(11006, c.payload);
        EXPECT_EQ(c.expected, daily()) << c.what;
    }

    // A byte that did not arrive counts as 0 and replaces the old value: the second push has just
    // a state, so the level falls from 3 to 0. Level 200 does not fit a signed byte and must not
    // turn negative.
    struct Guild {
        std::string payload;
        int state, level;
    } pushes[] = {{U8(1) + U8(3), 1, 3}, {U8(1), 1, 0}, {"", 0, 0}, {U8(2) + U8(200), 2, 200}};
    for (const Guild& g : pushes)
    {
        Deliver(11004, g.payload);
        EXPECT_EQ(g.state, manager->getDailyGuildState()) << g.payload;
        EXPECT_EQ(g.level, manager->getDailyGuildLv()) << g.payload;
    }
    manager->setGetDailyType(1);
    EXPECT_EQ(1, manager->getGetDailyType());
}

}  // namespace

// The item replies of the data bootstrap say once, naming the reply, when they
// end before their last record; a whole reply says nothing.
TEST_F(ItemMessages, CutBootstrapRepliesAreLoggedOnce)
{
    struct Case {
        unsigned short id;
        std::string whole;
    } cases[] = {
        {10602, U8(1) + U8(1) + U16(2) + BagRecord(1, 11001) + BagRecord(2, 14002)},
        {14028, U8(1) + U8(1) + U16(1) + BagRecord(3, 14001)},
        {10605, U16(2) + EquipRecord(5, 12001, 0x99ULL, 2) + EquipRecord(6, 14004, 0x99ULL, 4)},
    };
    for (const Case& c : cases) {
        const std::string line = "zr_log_ reply " + std::to_string(c.id) + " cut short";
        zrtest::Bytes bytes = zrtest::HexBytes(c.whole);
        // One cut loses the final byte, so the last record is incomplete; the other keeps just the
        // first byte and ends before any record.
        const std::string cuts[] = {zrtest::ToHex(zrtest::Bytes(bytes.begin(), bytes.end() - 1)),
                                    zrtest::ToHex(zrtest::Bytes(bytes.begin(), bytes.begin() + 1))};
        for (const std::string& payload : {c.whole, cuts[0], cuts[1]}) {
            // Capturing starts right before the delivery, so the log holds nothing from earlier
            // replies.
            testing::internal::CaptureStderr();
            Deliver(c.id, payload);
            std::string log = testing::internal::GetCapturedStderr();
            size_t found = 0;
            // Counts all occurrences by searching again one character further on, since a line
            // logged twice has to fail as well.
            for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++found;
            EXPECT_EQ(payload == c.whole ? 0u : 1u, found) << c.id << " " << payload << "\n" << log;
        }
    }
}

}  // namespace test_item_messages
