// The shop messages: requests on the wire with their dialogs, and the reply
// families decoded from hex fixtures into the manager's counts, queue and offers.

#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "SocketTestSupport.h"

#include "cocoa/CCArray.h"
#include "SocketConnection.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"
#include "Game/Window/ZR_Message.h"

namespace test_shop_messages {

// Hands reply bodies to the shop manager by message id, then compares the bought counts, reward
// queue and box offers it holds and the dialogs it raised. A sink records the dialogs as text
// lines. The manager loads its tables when it is created, so the fixture writes them first.
// Several tests run their cases against one manager, so a case there starts from what the one
// before it left. The last test sends real requests through a loopback server and compares the
// frames byte for byte.
USING_NS_CC_EXT;
using namespace shoptest;

namespace {

// In hex this is 5D C1, the bytes to look for in the request bodies and the cut offer below.
const unsigned short kBox = 24001;

class ShopMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZR_Message::setSink(&dialogs);
        WriteTables();
        // A manager left over would keep its old tables; a new one reads those just written and
        // starts with zero counts and an empty queue.
        ZR_ShopManager::destroyInstance();
        shop = ZR_ShopManager::getInstance();
        bag = ItemManager::getInstance();
        // Emptied first because one test calls SetUp again for each case, and the bag must then
        // hold exactly one stack of three boxes.
        bag->getItemDataArray()->removeAllObjects();
        ItemData* stack = new ItemData();
        stack->setItemUID(1);
        stack->setItemID(kBox);
        stack->setItemNumber(3);
        bag->getItemDataArray()->addObject(stack);
        // The array retains what is added, so dropping the creation reference leaves it as the
        // owner.
        stack->release();
        bag->updateSubArray();
    }
    void TearDown() override
    {
        ZR_ShopManager::destroyInstance();
        ItemManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        RemoveTables();
        // The sink points at a member of this fixture, so it is taken away before the fixture
        // dies.
        ZR_Message::setSink(nullptr);
        SocketClient::destroyInstance();
    }
    unsigned int boxes() { return bag->getItemEntityCount(kBox); }
    Dialogs dialogs;
    ZR_ShopManager* shop = nullptr;
    ItemManager* bag = nullptr;
};

}  // namespace

// Cases share the counts, so an expected number is often carried over from an earlier row. The cut
// case delivers (11, 1, 7) whole, yet goods 1 stays at 4: a reply that ends early changes nothing.
// The big count arrives as FF FF and must read as 65535, not -1.
TEST_F(ShopMessages, BoughtCountsSetWhatTheReplyNames)
{
    // A nonzero start shows that a reply without entries leaves the counts alone instead of
    // resetting them.
    shop->updateShopGoodsRealNum(11, 1, 4);
    const struct {
        const char* name;
        std::string payload;
        int one, two, three;
    } cases[] = {
        {"no entries", U16(0), 4, 0, 0},
        {"two entries", U16(2) + U16(11) + U16(3) + U16(1) + U16(12) + U16(2) + U16(2), 4, 2, 1},
        // Goods 2 is sold by both shops: either one sets the shared count.
        {"the other shop", U16(1) + U16(11) + U16(2) + U16(3), 4, 3, 1},
        {"pairs not in the table", U16(3) + U16(12) + U16(1) + U16(9) + U16(99) + U16(2) + U16(9) + U16(11) +
                                       U16(9) + U16(9), 4, 3, 1},
        {"cut in the second entry", U16(2) + U16(11) + U16(1) + U16(7) + U16(11) + U16(2), 4, 3, 1},
        {"more entries announced than sent", U16(0xFFFF) + U16(11) + U16(3) + U16(0), 4, 3, 1},
        {"a big count", U16(1) + U16(11) + U16(1) + U16(0xFFFF), 65535, 3, 1},
    };
    for (const auto& c : cases)
    {
        Deliver(10702, c.payload);
        EXPECT_EQ(c.one, Bought(1)) << c.name;
        EXPECT_EQ(c.two, Bought(2)) << c.name;
        EXPECT_EQ(c.three, Bought(3)) << c.name;
    }
    EXPECT_TRUE(dialogs.lines.empty());
}

TEST_F(ShopMessages, PurchaseResultsCountOnlyThePendingRowAndAlwaysClearIt)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const struct {
        int result;
        const char* dialog;
    } cases[] = {
        {1, "lite 购买成功"},
        {2, "box 元宝不足|开启失败，元宝不足.|充值|取消"},
        {3, "lite 银两不足"},
        {4, "lite 声望不足"},
        {5, "lite 积分不足"},
        {6, "lite 其他货币不足"},
        {7, "lite vip等级不足"},
        {8, "lite 购买次数超过上限"},
        {9, "lite 你不拥有此商店,不能购买"},
        {0, "lite 未知错误"},
        {10, "lite 未知错误"},
        {255, "lite 未知错误"},
    };
    // Values without a text of their own, here 0, 10 and 255, fall back to the unknown-error line.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        ZR_ShopManager::destroyInstance();
        shop = ZR_ShopManager::getInstance();
        dialogs.lines.clear();
        // The reply carries just a result byte, so the row to count is the one this call leaves
        // pending.
        ASSERT_TRUE(shop->cs_shop_buy(12, 2, 1));
        Deliver(10705, U8(c.result));
        EXPECT_EQ((Lines{"wait  15", "remove", c.dialog}), dialogs.lines);
        EXPECT_EQ(c.result == 1 ? 1 : 0, Bought(2));
        // The pending purchase is gone: the next reply counts nothing.
        Deliver(10705, U8(1));
        EXPECT_EQ(c.result == 1 ? 1 : 0, Bought(2));
        // Lack of gold is the one result with a two-button box: the first button calls goCharge on
        // the role, the second has no callback.
        if (c.result == 2)
        {
            EXPECT_EQ(role, dialogs.target);
            EXPECT_EQ(menu_selector(ZR_RoleData::goCharge), dialogs.on1);
            EXPECT_EQ(nullptr, dialogs.on2);
        }
    }
}

TEST_F(ShopMessages, AReplyToAPurchaseSentElsewhereShowsItsResultAndCountsNothing)
{
    // Another shop of the game sent 10704 itself: nothing is pending here.
    Deliver(10705, U8(1));
    EXPECT_EQ(0, Bought(1) + Bought(2) + Bought(3));
    EXPECT_EQ((Lines{"remove", "lite 购买成功"}), dialogs.lines);
    dialogs.lines.clear();
    // A cut reply clears the pending purchase and the wait box too.
    ASSERT_TRUE(shop->cs_shop_buy(11, 1, 1));
    // With no result byte there is no text to show. The success after it meets nothing pending, so
    // goods 1 stays at 0.
    Deliver(10705, "");
    Deliver(10705, U8(1));
    EXPECT_EQ(0, Bought(1));
    EXPECT_EQ((Lines{"wait  15", "remove", "remove", "lite 购买成功"}), dialogs.lines);
}

TEST_F(ShopMessages, APurchaseAtItsLimitIsRefusedBeforeSending)
{
    // Three bought is the limit of goods 2; the request test below still buys it at 2.
    shop->updateShopGoodsRealNum(11, 2, 3);
    EXPECT_FALSE(shop->cs_shop_buy(11, 2, 1));
    EXPECT_FALSE(shop->cs_shop_buy(12, 4, 1));
    // Goods 1 is not sold in shop 12, and such a pair is refused with the same limit text.
    EXPECT_FALSE(shop->cs_shop_buy(12, 1, 1));
    EXPECT_EQ((Lines{"lite 购买次数已达到上限.", "lite 购买次数已达到上限.", "lite 购买次数已达到上限."}),
              dialogs.lines);
    // Nothing was left pending by the refusals.
    Deliver(10705, U8(1));
    EXPECT_EQ(3, Bought(2));
    // The limit-only rule: VIP 5 goods go out at VIP 0; the server decides.
    dialogs.lines.clear();
    EXPECT_TRUE(shop->cs_shop_buy(11, 3, 1));
    Deliver(10705, U8(1));
    EXPECT_EQ(1, Bought(3));
}

// A good reply holds the result, an entry count, the entries and then the id of the opened box. A
// box is taken only if reading gets as far as that id and it names kBox: 3 becomes 2, while 19001
// leaves 3.
TEST_F(ShopMessages, BoxOpeningQueuesTheRewardsAndTakesTheBox)
{
    // Kinds 1 to 5 carry a plain amount and queue as items 21100 to 21104. Kinds 6 and 7 pack an
    // id into the high 16 bits and a number into the low 16: (19001 << 16) | 2 becomes
    // "1:19001x2", and kind 7 gives the prefix 2 instead of 1.
    const std::string all = Entry(1, 1000) + Entry(2, 20) + Entry(3, 30) + Entry(4, 40) + Entry(5, 50) +
                            Entry(6, (19001u << 16) | 2) + Entry(7, (10001u << 16) | 1);
    const struct {
        const char* name;
        std::string payload;
        Lines queued;
        unsigned int boxesLeft;
        Lines dialogs;
    } cases[] = {
        {"every kind", U8(1) + U16(7) + all + U16(kBox),
         {"1:21100x1000", "1:21101x20", "1:21102x30", "1:21103x40", "1:21104x50", "1:19001x2", "2:10001x1"}, 2,
         {"remove"}},
        {"no entries", U8(1) + U16(0) + U16(kBox), {}, 2, {"remove"}},
        // The width of what follows an unknown kind is unknown: the entries
        // before it stay, the box id is never reached and the box stays.
        {"unknown kind", U8(1) + U16(3) + Entry(1, 5) + Entry(8, 9) + Entry(2, 6) + U16(kBox), {"1:21100x5"}, 3,
         {"remove"}},
        {"kind 0", U8(1) + U16(1) + Entry(0, 5) + U16(kBox), {}, 3, {"remove"}},
        {"cut entry", U8(1) + U16(2) + Entry(1, 5) + "06 00", {}, 3, {"remove"}},
        {"no box id", U8(1) + U16(1) + Entry(1, 5), {}, 3, {"remove"}},
        {"other box", U8(1) + U16(1) + Entry(2, 7) + U16(19001), {"1:21101x7"}, 3, {"remove"}},
        {"no items", U8(2), {}, 3, {"remove", "lite 开启失败,道具不足."}},
        {"refused", U8(3), {}, 3, {"remove", "lite 开启失败.!"}},
        {"empty", "", {}, 3, {"remove"}},
    };
    // Two failures differ: an unknown kind keeps the entries before it, but a cut entry or a
    // missing box id queues nothing, not even entries that arrived whole.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Run again by hand to refill the bag and get an empty queue. It does not reset the
        // recorded dialogs, hence the clear that follows.
        SetUp();
        dialogs.lines.clear();
        Deliver(12002, c.payload);
        EXPECT_EQ(c.queued, PopAll());
        EXPECT_EQ(c.boxesLeft, boxes());
        EXPECT_EQ(c.dialogs, dialogs.lines);
    }
}

TEST_F(ShopMessages, TheQueueKeepsEveryReplyOldestFirst)
{
    EXPECT_EQ(nullptr, shop->showRewardFromArray());
    Deliver(12002, U8(1) + U16(2) + Entry(1, 1) + Entry(1, 2) + U16(kBox));
    Deliver(12004, U8(1) + U16(1) + Entry(7, (10002u << 16) | 1));
    Deliver(12002, U8(1) + U16(1) + Entry(2, 3) + U16(kBox));
    // Takes the oldest reward off the queue, so PopAll then starts at the second one.
    RewardTempleteValue* first = shop->showRewardFromArray();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1u, first->getNumber());
    EXPECT_EQ((Lines{"1:21100x2", "2:10002x1", "1:21101x3"}), PopAll());
    EXPECT_EQ(nullptr, shop->showRewardFromArray());
    // The two 12002 replies took one box each; the 12004 reply names no box and takes none.
    EXPECT_EQ(1u, boxes());
}

TEST_F(ShopMessages, BoxDrawQueuesTheDrawnRewards)
{
    std::string ten;
    Lines tenQueued;
    // Id and number both vary with i, so a swapped or repeated entry shows: i = 3 packs (19003 <<
    // 16) | 3 and must queue as "1:19003x3".
    for (unsigned int i = 1; i <= 10; ++i)
    {
        ten += Entry(6, ((19000u + i) << 16) | i);
        tenQueued.push_back("1:" + std::to_string(19000 + i) + "x" + std::to_string(i));
    }
    const struct {
        const char* name;
        std::string payload;
        Lines queued;
        Lines dialogs;
    } cases[] = {
        {"one draw", U8(1) + U16(1) + Entry(7, (10003u << 16) | 1), {"2:10003x1"}, {"remove"}},
        {"ten draws", U8(1) + U16(10) + ten, tenQueued, {"remove"}},
        {"no entries", U8(1) + U16(0), {}, {"remove"}},
        {"no count", U8(1), {}, {"remove"}},
        {"unknown kind", U8(1) + U16(3) + Entry(3, 8) + Entry(9, 1) + Entry(3, 9), {"1:21102x8"}, {"remove"}},
        {"cut entry", U8(1) + U16(2) + Entry(3, 8) + "03 00 00", {}, {"remove"}},
        // The box replaces the wait box itself.
        {"no gold", U8(2), {}, {"box 元宝不足|开启失败，元宝不足.|充值|取消"}},
        {"refused", U8(4), {}, {"remove", "lite 开启失败.!"}},
        {"empty", "", {}, {"remove"}},
    };
    // PopAll empties the shared queue after each case, so nothing leaks into the next. Unknown
    // kinds and cut entries follow the same rules as in box opening.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs.lines.clear();
        Deliver(12004, c.payload);
        EXPECT_EQ(c.queued, PopAll());
        EXPECT_EQ(c.dialogs, dialogs.lines);
    }
    EXPECT_EQ(3u, boxes());
}

TEST_F(ShopMessages, BoxOffersAreReplacedByEachReply)
{
    const struct {
        const char* name;
        std::string payload;
        Lines offers;
    } cases[] = {
        // EndTime comes before OldValue on the wire.
        {"two offers", U16(2) + Offer(24001, 199, 1800, 1700000000, 280) + Offer(24002, 0, 0, 0, 100),
         {"24001 199 1800 280 1700000000", "24002 0 0 100 0"}},
        {"signed fields", U16(1) + Offer(24003, -1, -10, -5, -2), {"24003 -1 -10 -2 -5"}},
        // A cut reply leaves the offers as they were.
        {"cut offer", U16(2) + Offer(24004, 1, 2, 3, 4) + "5D C1 00 00", {"24003 -1 -10 -2 -5"}},
        {"no count", "", {"24003 -1 -10 -2 -5"}},
        {"no offers", U16(0), {}},
    };
    // The order matters: offer 24003 from the second case has to outlive the cut and the empty
    // reply, and a whole reply with count 0 then clears it.
    for (const auto& c : cases)
    {
        Deliver(12008, c.payload);
        EXPECT_EQ(c.offers, Offers()) << c.name;
    }
    EXPECT_TRUE(dialogs.lines.empty());
}

TEST_F(ShopMessages, RequestsOnTheWire)
{
    zrtest::LoopbackGameServer server;
    SocketConnection::setStartDelay(0);
    SocketClient::getInstance();
    zrtest::PumpFrames(1);
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_ShopManager::destroyInstance();
    shop = ZR_ShopManager::getInstance();  // registered with the connected client
    // The scripted count of 2 leaves room for one more purchase of goods 2.
    server.answerOnce(10701, zrtest::LoopbackGameServer::Frame(10702, zrtest::HexBytes(U16(1) + U16(11) + U16(2) + U16(2))));
    server.answerOnce(10704, zrtest::LoopbackGameServer::Frame(10705, zrtest::HexBytes(U8(1))));
    server.answerOnce(12007, zrtest::LoopbackGameServer::Frame(12008, zrtest::HexBytes(U16(1) + Offer(24001, 1, 2, 3, 4))));

    EXPECT_TRUE(shop->cs_shop_buy_num());
    // Replies arrive over later frames, so the test waits for the state they change. The purchase
    // must come after the count, or the step from 2 to 3 could not be seen.
    ASSERT_TRUE(zrtest::FramesUntil([&] { return Bought(2) == 2; }));
    EXPECT_TRUE(shop->cs_shop_buy(11, 2, 1));
    ASSERT_TRUE(zrtest::FramesUntil([&] { return Bought(2) == 3; }));
    EXPECT_TRUE(shop->cs_box_shop_info());
    ASSERT_TRUE(zrtest::FramesUntil([&] { return Offers().size() == 1; }));
    EXPECT_TRUE(shop->cs_box_item(kBox));
    EXPECT_TRUE(shop->cs_box_item_multi(kBox, 10));
    EXPECT_TRUE(shop->cs_box_shop(2, 24003));
    // 12003 is sent last and the connection keeps order, so once it is seen the earlier requests
    // are in too. Bytes 3 and 4 hold the message id, high byte first: 2E E3 is 12003.
    ASSERT_TRUE(zrtest::WaitUntil([&] {
        for (const zrtest::Bytes& frame : server.frames())
            if (frame.size() >= 5 && ((frame[3] << 8) | frame[4]) == 12003)
                return true;
        return false;
    }));

    std::vector<zrtest::Bytes> sent;
    for (const zrtest::Bytes& frame : server.frames())
    {
        const int id = frame.size() >= 5 ? ((frame[3] << 8) | frame[4]) : 0;
        if ((id >= 10701 && id <= 10705) || (id >= 12001 && id <= 12012))
            sent.push_back(frame);
    }
    // Numbers in the bodies go high byte first: 00 0B 00 02 01 is shop 11, goods 2, number 1.
    const std::vector<zrtest::Bytes> expected = {
        zrtest::LoopbackGameServer::Frame(10701),
        zrtest::LoopbackGameServer::Frame(10704, zrtest::HexBytes("00 0B 00 02 01")),
        zrtest::LoopbackGameServer::Frame(12007),
        zrtest::LoopbackGameServer::Frame(12001, zrtest::HexBytes("5D C1")),
        zrtest::LoopbackGameServer::Frame(12011, zrtest::HexBytes("5D C1 00 0A")),
        zrtest::LoopbackGameServer::Frame(12003, zrtest::HexBytes("02 5D C3")),
    };
    EXPECT_EQ(expected, sent);
    // The count request shows no dialog, the purchase accounts for three lines, and the box
    // requests add one blocker between them.
    EXPECT_EQ((Lines{"wait  15", "remove", "lite 购买成功", "blocker 30"}), dialogs.lines);
}

}  // namespace test_shop_messages
