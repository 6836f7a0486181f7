// The explorer manager's replies from hex fixtures: explore steps, the encounter
// list, dungeon states, the auto-explore level and the explorer shops' share of
// the shop replies.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Startup/ZR_NotificationManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

namespace test_explorer_replies {

using namespace cocos2d;
using cocos2d::extension::SocketClient;
using cocos2d::extension::SocketRequest;
using cocos2d::extension::SocketResponse;
using zrtest::HexOf;

namespace {

// Builds reply bodies from small hex helpers, feeds them to the explorer manager and checks what
// changes in its active list, dungeons, shops and the item bag. The fixture writes a chapter file
// that supplies the templates, and a bag with five refresh tokens. A reply names an encounter or
// shop by id; the manager looks up the template and makes that same object active, so tests can
// read results through either lookup. Replies without a template, cut short or not asked for are
// mixed in to show that state stays as it was. Most tests go through deliver, and the explore step
// calls its handler directly.
const unsigned short kGerShop = 32;
// Replies use these shop ids, while the active list holds chapter ids. The shopid attributes
// written in SetUp link them: 32 belongs to chapter 6666 and 31 to chapter 8888.
const unsigned short kItemShop = 31;

// A box is recorded as title, text and button joined by bars, a light message as its bare text, so
// the expected string also shows which call was made.
struct Boxes : ZR_MessageSink
{
    std::vector<std::string> shown;
    void removeALLMessage() override {}
    void showBox(const char* title, const char* text, const char* button1, const char*, CCObject*, SEL_MenuHandler,
                 SEL_MenuHandler, CCPoint*) override
    {
        shown.push_back(std::string(title) + "|" + text + "|" + button1);
    }
    void showLite(const char* text) override { shown.push_back(text); }
};

std::string U16(unsigned v) { return HexOf(v, 2); }
std::string U32(unsigned v) { return HexOf(v, 4); }
std::string U8(unsigned v) { return HexOf(v, 1); }
// One encounter in a reply takes 2 + 4 + 4 + 1 = 11 bytes: id, close time, collect end time and
// the collected flag.
std::string entry(unsigned id, unsigned close, unsigned end, unsigned collected)
{
    return U16(id) + U32(close) + U32(end) + U8(collected);
}
// One shop in a reply: shop id, close time, the number of sell ids and the ids themselves. Two
// sell ids make 2 + 4 + 2 + 4 = 12 bytes.
std::string block(unsigned shop, unsigned close, std::vector<unsigned> sells)
{
    std::string out = U16(shop) + U32(close) + U16((unsigned)sells.size());
    for (unsigned s : sells)
        out += U16(s);
    return out;
}

std::unique_ptr<SerBuffer> payload(const std::string& hex)
{
    std::unique_ptr<SerBuffer> buffer(new SerBuffer());
    for (unsigned char b : zrtest::HexBytes(hex))
        buffer->WriteUINT8(b);
    return buffer;
}

// Bytes left to read.
int left(SerBuffer* buffer)
{
    // Counting consumes the buffer up to the first failed read, so this has to be the last use of
    // it.
    int n = 0;
    unsigned char b = 0;
    while (buffer->ReadUINT8(&b))
        ++n;
    return n;
}

class ExplorerReplies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZR_Message::setSink(&boxes);
        CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
        zrtest::DataFixtureDir();
        // The file is written and the cached paths are purged before the manager is rebuilt, so
        // its templates come from here. Ids such as 9 and 55 are left out on purpose of the tests
        // that need an encounter without a template.
        zrtest::WriteScrambledDataFile("xml/chapter/adventurelist.xb", R"(<?xml version="1.0" encoding="utf-8"?>
<chapters>
  <chapter id="1" type="1" name="甲"/><chapter id="2" type="1" name="乙"/><chapter id="4" type="4"/>
  <chapter id="7" type="1"/>
  <chapter id="6666" type="3" shopid="32"/><chapter id="8888" type="2" shopid="31"/>
</chapters>)");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_ExplorerManager::destroyInstance();
        ZR_NotificationManager::purgeData();
        manager = ZR_ExplorerManager::getInstance();
        bag = ItemManager::getInstance();
        // The bag is emptied first so that the single stack of five is the whole token count a
        // test starts from.
        bag->getItemDataArray()->removeAllObjects();
        ItemData* stack = new ItemData();
        stack->setItemUID(1);
        stack->setItemID(ZR_ExplorerManager::kRefreshTokenItem);
        stack->setItemNumber(5);
        bag->getItemDataArray()->addObject(stack);
        stack->release();
        bag->updateSubArray();
    }
    // The sink is cleared while boxes still exists. The cached paths are purged after the file is
    // removed, so a later lookup does not rely on a file that is gone.
    void TearDown() override
    {
        ZR_ExplorerManager::destroyInstance();
        ZR_NotificationManager::purgeData();
        ItemManager::destroyInstance();
        ZR_Message::setSink(nullptr);
        SocketClient::destroyInstance();
        zrtest::RemoveDataFile("xml/chapter/adventurelist.xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // Puts a five-byte header before the body: a two-byte length, a zero byte and the message id.
    // The length is left at 0 here.
    void deliver(unsigned short id, const std::string& body)
    {
        SocketRequest* request = new SocketRequest();
        SocketResponse* response = new SocketResponse(request);
        zrtest::FillReplyBuffer(*response->getResponseData(), U16(0) + U8(0) + U16(id) + body);
        manager->onServerMsgRecv(nullptr, response);
        response->release();
        request->release();
    }
    // Ids come in list order, so the expected vectors also check that a newly active encounter is
    // appended at the end.
    std::vector<unsigned short> activeIds()
    {
        std::vector<unsigned short> ids;
        CCArray* list = manager->getExplorerArray();
        for (unsigned int i = 0; i < list->count(); ++i)
            ids.push_back(static_cast<ZR_ExplorerData*>(list->objectAtIndex(i))->getID());
        return ids;
    }
    // Searches the templates, not the active list, so a shop is found before it is active. An
    // unknown id or a plain encounter gives null.
    ZR_ExplorerShop* shop(unsigned short id)
    {
        return dynamic_cast<ZR_ExplorerShop*>(manager->getExplorerInAllDataByID(id));
    }
    unsigned int tokens() { return bag->getItemEntityCount(ZR_ExplorerManager::kRefreshTokenItem); }
    // A missing shop or one without a stock list reads as empty, so a failed lookup shows up as a
    // mismatch and not a crash.
    std::vector<unsigned short> sells(ZR_ExplorerShop* s)
    {
        std::vector<unsigned short> out;
        for (unsigned int i = 0; s && s->getShopItems() && i < s->getShopItems()->count(); ++i)
            out.push_back(static_cast<ZR_ExplorerShopItemData*>(s->getShopItems()->objectAtIndex(i))->getSellID());
        return out;
    }
    Boxes boxes;
    ZR_ExplorerManager* manager = nullptr;
    ItemManager* bag = nullptr;
};

// Three u32 values and a byte, 13 bytes in all, which is the count left over in the rows where the
// handler reads the entries and stops.
const std::string kTrailer = U32(10) + U32(20) + U32(30) + U8(2);

// The rows share one manager, so 1 and 2 stay active after the first row. Id 9 has no template and
// result 6 activates nothing, yet their entries are still read, or more than 13 bytes would
// remain. In the cut row id 7 is complete but must not become active: entries are applied after
// the whole list has been read. There the id 00 04 is taken, the four-byte close time fails and
// one byte is left.
TEST_F(ExplorerReplies, ExploreStepResults)
{
    struct Row
    {
        const char* name;
        std::string body;
        // The result byte is signed: 0xF9 is 249, and 249 - 256 = -7. A body that is too short
        // gives -1.
        int result;
        std::vector<unsigned short> active;
        int leftAfter;  // bytes the panel still reads
        const char* shown;
    } rows[] = {
        {"two found", U8(1) + U16(2) + entry(1, 500, 0, 0) + entry(2, 600, 0, 1) + kTrailer, 1, {1, 2}, 13, nullptr},
        {"found again is not listed twice", U8(1) + U16(2) + entry(2, 700, 0, 0) + entry(9, 1, 1, 1) + kTrailer, 1,
         {1, 2}, 13, nullptr},
        {"result 6 drops its entries", U8(6) + U16(1) + entry(7, 500, 0, 0) + kTrailer, 6, {1, 2}, 13, nullptr},
        {"no times", U8(3) + "FF", 3, {1, 2}, 1, "探索|探索次数不足|确定"},
        {"list full", U8(2), 2, {1, 2}, 0, "探索|激活上限已满|确定"},
        {"cooling", U8(4), 4, {1, 2}, 0, "探索|探索未冷却|确定"},
        {"unknown error", U8(5), 5, {1, 2}, 0, "探索|未知错误|确定"},
        {"other result", U8(0xF9), -7, {1, 2}, 0, nullptr},
        {"cut in the second entry", U8(1) + U16(2) + entry(7, 500, 0, 0) + "00 04 00", -1, {1, 2}, 1, nullptr},
        {"empty", "", -1, {1, 2}, 0, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        boxes.shown.clear();
        std::unique_ptr<SerBuffer> buffer = payload(row.body);
        // Called directly because the return value and the read position matter, and deliver
        // exposes neither.
        EXPECT_EQ(row.result, manager->sc_explore_one(buffer.get()));
        EXPECT_EQ(row.active, activeIds());
        EXPECT_EQ(row.leftAfter, left(buffer.get()));
        if (row.shown)
            EXPECT_EQ(std::vector<std::string>{row.shown}, boxes.shown);
        else
            EXPECT_TRUE(boxes.shown.empty());
    }
    ZR_ExplorerData* second = manager->getExplorerDataByID(2);
    // Both values come from the second row, which updated the entry already listed: the close time
    // went from 600 to 700 and the collected flag from 1 to 0. The later rows left them alone.
    EXPECT_EQ(700, second->getCloseTime());
    EXPECT_FALSE(second->getIsCollected());
    EXPECT_EQ(-1, second->getPos());
    EXPECT_EQ(manager->getExplorerInAllDataByID(2), second) << "the template itself is active";
}

TEST_F(ExplorerReplies, EncounterListReplacesTheActiveListAndResetsDungeons)
{
    // Score 3 and state 0 differ from a fresh record, so the reset to 0 and 100 can be seen.
    CCArray* dungeons = CCArray::create();
    for (unsigned short id : {11, 12})
    {
        ZR_ExpDungeonData* d = new ZR_ExpDungeonData();
        d->setID(id);
        d->setBestScore(3);
        d->setState(0);
        dungeons->addObject(d);
        d->release();
    }
    manager->setDungeonArray(7, dungeons);
    // Encounter 7 has only a close time and 4 only an end time, so swapping the two fields would
    // show.
    deliver(10513, U16(3) + entry(7, 900, 0, 0) + entry(4, 0, 800, 1) + entry(55, 1, 1, 1));
    EXPECT_EQ((std::vector<unsigned short>{7, 4}), activeIds()) << "an id without template is dropped";
    EXPECT_EQ(900, manager->getExplorerDataByID(7)->getCloseTime());
    EXPECT_EQ(800, manager->getExplorerDataByID(4)->getCollectEndTime());
    EXPECT_TRUE(manager->getExplorerDataByID(4)->getIsCollected());
    for (unsigned int i = 0; i < 2; ++i)
    {
        ZR_ExpDungeonData* d = static_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(i));
        EXPECT_EQ(0, d->getBestScore());
        EXPECT_EQ(100, d->getState());
    }
    // Activating the shop appends chapter 6666 to the list, which gives the next replies a shop to
    // keep or clear.
    deliver(10711, U16(1) + block(kGerShop, 5000, {3}));
    ASSERT_NE(nullptr, manager->getGerShop());
    // A cut-short list changes nothing; an empty one empties it and clears the shops.
    deliver(10513, U16(2) + entry(1, 1, 1, 1));
    EXPECT_EQ((std::vector<unsigned short>{7, 4, 6666}), activeIds());
    // A count of 0 is a complete reply, unlike the cut one, and so it does take effect.
    deliver(10513, U16(0));
    EXPECT_TRUE(activeIds().empty());
    EXPECT_EQ(nullptr, manager->getGerShop());
    EXPECT_EQ(nullptr, manager->getItemShop());
}

// The body is the chapter, a count, pairs of dungeon id and score, then one state byte. Dungeons
// with a score get state 0, the first one without gets the state byte, and the rest stay at 100.
// In the first row 11 scores 3 and becomes 0, 12 is listed with score 0 and so takes the 2, and 13
// stays at 100. When all three have scores the state byte 5 goes nowhere.
TEST_F(ExplorerReplies, DungeonStatesFollowTheScoredOnes)
{
    struct Row
    {
        const char* name;
        std::string body;
        std::vector<int> best, state;
        // Becomes true when the reply is applied, even if the first dungeon has no score, and
        // stays false for the cut reply and the chapter without dungeons.
        bool firstTouch;
    } rows[] = {
        {"two scored then state 2", U16(7) + U16(2) + U16(11) + U8(3) + U16(12) + U8(0) + U8(2), {3, 0, 0},
         {0, 2, 100}, true},
        {"no entries, state 1", U16(7) + U16(0) + U8(1), {0, 0, 0}, {1, 100, 100}, true},
        {"all scored: no target", U16(7) + U16(3) + U16(11) + U8(1) + U16(12) + U8(2) + U16(13) + U8(1) + U8(5),
         {1, 2, 1}, {0, 0, 0}, true},
        {"cut short", U16(7) + U16(2) + U16(11) + U8(3), {0, 0, 0}, {100, 100, 100}, false},
        {"chapter not loaded", U16(8) + U16(0) + U8(1), {0, 0, 0}, {100, 100, 100}, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CCArray* dungeons = CCArray::create();
        for (unsigned short id : {11, 12, 13})
        {
            ZR_ExpDungeonData* d = new ZR_ExpDungeonData();
            d->setID(id);
            dungeons->addObject(d);
            d->release();
        }
        // Each row replaces the list of chapter 7 with fresh records, so no score or state carries
        // over.
        manager->setDungeonArray(7, dungeons);
        deliver(10505, row.body);
        for (unsigned int i = 0; i < 3; ++i)
        {
            ZR_ExpDungeonData* d = static_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(i));
            EXPECT_EQ(row.best[i], d->getBestScore()) << i;
            EXPECT_EQ(row.state[i], d->getState()) << i;
        }
        EXPECT_EQ(row.firstTouch, static_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(0))->getIsCanTouch());
    }
}

TEST_F(ExplorerReplies, AutoExploreLevelAndDeletePush)
{
    deliver(10519, U8(5));
    EXPECT_EQ(5, manager->getAutoExplorerVipLimit());
    deliver(10519, "");
    EXPECT_EQ(5, manager->getAutoExplorerVipLimit()) << "a cut reply keeps the level";
    // Two encounters are made active so that the push for 1 can be seen to leave 2 in place.
    deliver(10513, U16(2) + entry(1, 0, 0, 0) + entry(2, 0, 0, 0));
    deliver(10509, U16(1));
    EXPECT_EQ((std::vector<unsigned short>{2}), activeIds());
}

TEST_F(ExplorerReplies, ShopListAndNewShopPush)
{
    // The dropped item shop block comes between the other two, so its bytes still have to be read
    // for the reply to stay in step.
    deliver(10711, U16(3) + block(kGerShop, 5000, {3, 4}) + block(kItemShop, 6000, {}) + block(99, 1, {1}));
    EXPECT_EQ((std::vector<unsigned short>{6666}), activeIds()) << "an empty block and a foreign one are dropped";
    EXPECT_EQ(shop(6666), manager->getGerShop());
    EXPECT_EQ(nullptr, manager->getItemShop());
    EXPECT_EQ((std::vector<unsigned short>{3, 4}), sells(shop(6666)));
    EXPECT_EQ(5000, shop(6666)->getCloseTime());

    // A push for an active shop keeps its stock and close time; one for another shop activates it.
    deliver(10713, block(kGerShop, 9000, {8}));
    EXPECT_EQ((std::vector<unsigned short>{3, 4}), sells(shop(6666)));
    EXPECT_EQ(5000, shop(6666)->getCloseTime());
    deliver(10713, block(kItemShop, 7000, {5}));
    EXPECT_EQ(shop(8888), manager->getItemShop());
    EXPECT_EQ((std::vector<unsigned short>{6666, 8888}), activeIds());
    deliver(10713, block(77, 7000, {5}));
    EXPECT_EQ((std::vector<unsigned short>{6666, 8888}), activeIds());
    // The shop list again does not list a shop twice.
    deliver(10711, U16(1) + block(kItemShop, 7100, {6, 7}));
    EXPECT_EQ((std::vector<unsigned short>{6666, 8888}), activeIds());
    EXPECT_EQ((std::vector<unsigned short>{6, 7}), sells(shop(8888)));
}

TEST_F(ExplorerReplies, TimesBoughtAndPurchases)
{
    deliver(10711, U16(2) + block(kGerShop, 5000, {3, 4}) + block(kItemShop, 5000, {5}));
    // Four records of shop id, sell id and times bought. The second names an item that shop 31
    // does not sell and the third an unknown shop; both are skipped, and the fourth must still be
    // applied.
    deliver(10702, U16(4) + U16(kGerShop) + U16(4) + U16(2) + U16(kItemShop) + U16(9) + U16(1) + U16(50) + U16(3) +
                       U16(7) + U16(kItemShop) + U16(5) + U16(1));
    EXPECT_TRUE(shop(6666)->getIsInit());
    EXPECT_TRUE(shop(8888)->getIsInit());
    EXPECT_EQ(0, shop(6666)->getItemByID(3)->getBuyTimes());
    EXPECT_EQ(2, shop(6666)->getItemByID(4)->getBuyTimes());
    EXPECT_EQ(1, shop(8888)->getItemByID(5)->getBuyTimes());

    // Not pending: the reply is the shop's or the guild shop's.
    deliver(10705, U8(9));
    EXPECT_TRUE(boxes.shown.empty());
    // Times start at 2 from the reply above. The first success makes 3, and nothing after it may
    // count: failures, a sell id the shop lacks, and item 4 bought from the item shop, which must
    // not be credited to the other shop's item 4.
    struct Row
    {
        unsigned short shopId, sell;
        unsigned char result;
        int times;
        const char* shown;
    } rows[] = {
        {kGerShop, 4, 1, 3, nullptr},
        {kGerShop, 4, 9, 3, "奇遇|主公您不拥有该奇遇|关闭"},
        {kGerShop, 4, 2, 3, "奇遇|元宝不足|关闭"},
        {kGerShop, 4, 0x0C, 3, "奇遇|未知错误|关闭"},
        {kGerShop, 99, 1, 3, nullptr},
        {kItemShop, 4, 1, 3, nullptr},
    };
    for (const Row& row : rows)
    {
        // The cast makes the result print as a number instead of a character.
        SCOPED_TRACE(::testing::Message() << row.shopId << " " << row.sell << " " << (int)row.result);
        boxes.shown.clear();
        // The request marks a purchase as pending, which ties the next reply to this shop and
        // item. Success and failure both clear the mark.
        manager->cs_shop_buy(row.shopId, row.sell, 1);
        EXPECT_TRUE(manager->isBuyPending());
        deliver(10705, U8(row.result));
        EXPECT_FALSE(manager->isBuyPending());
        EXPECT_EQ(row.times, shop(6666)->getItemByID(4)->getBuyTimes());
        if (row.shown)
            EXPECT_EQ(std::vector<std::string>{row.shown}, boxes.shown);
        else
            EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(ExplorerReplies, RefreshTakesATokenOnlyForItsOwnRequest)
{
    deliver(10711, U16(1) + block(kGerShop, 5000, {3}));
    ASSERT_EQ(5u, tokens());
    // Another window's refresh: nothing changes, nothing is taken.
    deliver(10721, U8(1) + U16(1) + block(kGerShop, 8000, {9}));
    EXPECT_EQ(5u, tokens());
    EXPECT_EQ((std::vector<unsigned short>{3}), sells(shop(6666)));

    // With a request pending, the same kind of reply takes one token, 5 to 4, and replaces both
    // stock and close time.
    manager->cs_shop_refresh(kGerShop);
    deliver(10721, U8(1) + U16(1) + block(kGerShop, 8000, {9, 10}));
    EXPECT_EQ(4u, tokens());
    EXPECT_EQ((std::vector<unsigned short>{9, 10}), sells(shop(6666)));
    EXPECT_EQ(8000, shop(6666)->getCloseTime());
    EXPECT_FALSE(manager->isRefreshPending());

    // Failures take no token. Their texts arrive as light messages and pile up because boxes.shown
    // is not cleared in between.
    manager->cs_shop_refresh(kGerShop);
    deliver(10721, U8(2));
    EXPECT_EQ(std::vector<std::string>{"元宝不足"}, boxes.shown);
    manager->cs_shop_refresh(kGerShop);
    deliver(10721, U8(3));
    EXPECT_EQ((std::vector<std::string>{"元宝不足", "未知错误"}), boxes.shown);
    EXPECT_EQ(4u, tokens());

    // A block for a shop that is no template's is not taken as the item shop.
    manager->cs_shop_refresh(kGerShop);
    deliver(10721, U8(1) + U16(1) + block(400, 8000, {1}));
    EXPECT_EQ(nullptr, manager->getItemShop());
    EXPECT_EQ(4u, tokens());
}

TEST_F(ExplorerReplies, RestockPushForAnotherShopChangesNothing)
{
    deliver(10711, U16(1) + block(kGerShop, 5000, {3}));
    // The body is a single block without a result or a count. An unknown shop is ignored, and an
    // inactive one is activated with its stock.
    deliver(10730, block(500, 9000, {7}));
    EXPECT_EQ((std::vector<unsigned short>{3}), sells(shop(6666)));
    EXPECT_EQ(nullptr, manager->getItemShop());
    deliver(10730, block(kItemShop, 9000, {7}));
    EXPECT_EQ(shop(8888), manager->getItemShop());
    EXPECT_EQ((std::vector<unsigned short>{7}), sells(shop(8888)));
    // For a shop already active this push replaces stock and close time, where the new shop push
    // 10713 would keep both.
    deliver(10730, block(kGerShop, 9100, {8}));
    EXPECT_EQ((std::vector<unsigned short>{8}), sells(shop(6666)));
    EXPECT_EQ(9100, shop(6666)->getCloseTime());
    EXPECT_EQ(5u, tokens()) << "a restock takes no token";
}

}  // namespace

}  // namespace test_explorer_replies
