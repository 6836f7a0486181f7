// The god challenge's table, its counters on the role data and the decoders of
// its replies, from XML written by the tests and hex fixtures.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GodFixtures.h"
#include "ServicesTempDir.h"

#include "../Role/HubScreensTestSupport.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Explore/ZR_GodData.h"
#include "Game/Explore/ZR_GodDataManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "cocoa/CCArray.h"

namespace test_god_data {

using namespace godtest;

namespace {

// Holds a message body alone, without length or message id, which is what the static decoders
// take. The caller owns the buffer. An empty string gives an empty buffer, used below for replies
// with nothing in them.
std::unique_ptr<SerBuffer> payload(const std::string& hex)
{
    std::unique_ptr<SerBuffer> buffer(new SerBuffer());
    for (unsigned char b : zrtest::HexBytes(hex))
        buffer->WriteUINT8(b);
    return buffer;
}

// Flattens the linked drop list in its order. The nodes are copied by value, so their next
// pointers still lead into the reward's own list and must not be followed once that has been
// freed.
std::vector<p_drop> dropsOf(const p_reward& reward)
{
    std::vector<p_drop> out;
    for (p_drop* d = reward.dropList; d; d = d->next)
        out.push_back(*d);
    return out;
}

// Each test gets its own temporary directory, which lives as long as the test object and so
// outlasts TearDown. The managers are destroyed there so that rows and counters don't reach the
// next test.
class GodDataTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ZR_GodDataManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
    }
    zr_test::ServicesTempDir dir;
};

}  // namespace

TEST_F(GodDataTest, TheTableKeepsTheDungeonRowsInFileOrderAndTheFirstOfARepeatedId)
{
    const std::string file = dir.write("chapter_10000.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dungeons>\n"
        "  <Dungeon ID=\"30001\" Name=\"甲\" dropitem1=\"11002\" dropitem2=\"13001\" dungeon_icon=\"10002\" boss_postion=\"000001\"/>\n"
        "  <Other ID=\"30009\" Name=\"不是一行\"/>\n"
        "  <Dungeon boss_postion=\"9\" dungeon_icon=\"10003\" Name=\"乙\" ID=\"30002\" extra=\"7\"/>\n"
        "  <Dungeon ID=\"30001\" Name=\"重复\" dropitem1=\"1\"/>\n"
        "  <Dungeon ID=\"95539\" Name=\"低16位\" dropitem1=\"12x\" dropitem2=\"x\"/>\n"
        "  <Dungeon Name=\"无编号\"/>\n"
        "</dungeons>\n");
    ZR_GodDataManager* gods = ZR_GodDataManager::getInstance();
    // The manager may hold rows before the test file is read, so the count is taken first and the
    // check is on the difference.
    const unsigned int shipped = gods->getGodDatas()->count();
    EXPECT_TRUE(gods->readFromFile(file.c_str()));
    // All five Dungeon elements are stored, including the repeated id and the row without one;
    // just the Other element is passed over. The first of a repeated id wins at lookup, not by
    // dropping the later row.
    ASSERT_EQ(shipped + 5, gods->getGodDatas()->count());

    ZR_GodData* first = gods->getGodDataByDungeonID(30001);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("甲", first->getName());
    EXPECT_EQ(11002, first->getDropItem1());
    EXPECT_EQ(13001, first->getDropItem2());
    EXPECT_EQ(10002, first->getDungeonIcon());
    EXPECT_STREQ("000001", first->getBossPostion());

    // Attributes are found by name in any order; others are ignored.
    ZR_GodData* second = gods->getGodDataByDungeonID(30002);
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ("乙", second->getName());
    EXPECT_EQ(10003, second->getDungeonIcon());
    // This row has no dropitem1, so the field keeps its default of 0.
    EXPECT_EQ(0, second->getDropItem1());

    // The leading digits, cut to 16 bits.
    ZR_GodData* wide = gods->getGodDataByDungeonID(95539 & 0xFFFF);
    // 95539 - 65536 = 30003 is the id to look for. Its drop "12x" reads as 12, and "x", having no
    // leading digit, reads as 0.
    ASSERT_NE(nullptr, wide);
    EXPECT_EQ(12, wide->getDropItem1());
    EXPECT_EQ(0, wide->getDropItem2());

    EXPECT_EQ(nullptr, gods->getGodDataByDungeonID(30009));
    EXPECT_EQ(nullptr, gods->getGodDataByDungeonID(31234));
}

TEST_F(GodDataTest, AMissingTableLeavesTheTableAsItWas)
{
    // A file that isn't there still returns true, so callers can't use the result to learn whether
    // rows were read. What matters is that the rows already held stay.
    ZR_GodDataManager* gods = ZR_GodDataManager::getInstance();
    const unsigned int before = gods->getGodDatas()->count();
    EXPECT_TRUE(gods->readFromFile((dir.path() + "none.xml").c_str()));
    EXPECT_EQ(before, gods->getGodDatas()->count());
}

TEST_F(GodDataTest, TheCountersReplySetsTheRoleFields)
{
    // Counters takes free, paid, position and price in that order. The total isn't an argument of
    // its own: it is free plus paid, as in 3 + 5 = 8.
    struct Case
    {
        std::string hex;
        unsigned short total, free, paid;
        unsigned char pos;
        unsigned short price;
    } cases[] = {
        {Counters(3, 5, 2, 20), 8, 3, 5, 2, 20},
        {Counters(0, 7, 0, 255), 7, 0, 7, 0, 255},
        {Counters(10, 0, 6, 0), 10, 10, 0, 6, 0},
    };
    for (const Case& c : cases)
    {
        // The same role object serves all cases, so a later reply has to overwrite the earlier
        // one, zeros included: the second case must bring the free count from 3 to 0.
        ZR_RoleData* role = ZR_RoleData::getInstance();
        hubtest::deliver(role, 12702, c.hex);
        EXPECT_EQ(c.total, role->getChallengeGodTimes()) << c.hex;
        EXPECT_EQ(c.free, role->getChallengeFreeTimes()) << c.hex;
        EXPECT_EQ(c.paid, role->getChallengePayTimes()) << c.hex;
        EXPECT_EQ(c.pos, role->getChallengeGerPos()) << c.hex;
        EXPECT_EQ(c.price, role->getChallengeEachPayPrice()) << c.hex;
    }
}

TEST_F(GodDataTest, OnlyResultTwoAcceptsTheChallenger)
{
    // Result 1, which means success in the two challenge replies, is a refusal here. An empty body
    // must be refused too and not read as some leftover value.
    const struct
    {
        const char* hex;
        bool accepted;
    } cases[] = {{"02", true}, {"01", false}, {"00", false}, {"03", false}, {"", false}};
    // The buffer is a temporary that lives to the end of the statement, so the raw pointer stays
    // valid for the whole decoder call.
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, ZR_GodDataManager::decodeSelectGer(payload(c.hex).get())) << c.hex;
}

TEST_F(GodDataTest, ASingleChallengeGivesAFightOfKindOneWithThePreFightValues)
{
    // In order: level, experience, energy, discovery and best score from before the fight. The
    // reply doesn't carry them, so the decoder copies them from here into the reward.
    const ZR_GodSnapshot snapshot = {31, 330000, 80, 12, 1};
    Gain gain;
    gain.coin = 1500;
    gain.exp = 300;
    gain.items = {{11002, 2}};
    // A lost fight is still a valid reply, but it gets level -1 and zero energy and discovery.
    // Experience and best score are carried over either way.
    const struct
    {
        bool won;
        short level;
        int energy, discovery;
    } cases[] = {{true, 31, 80, 12}, {false, -1, 0, 0}};
    for (const auto& c : cases)
    {
        ZR_GodFight out;
        ASSERT_TRUE(ZR_GodDataManager::decodeChallengeOnce(payload(Once(c.won, gain)).get(), snapshot, &out));
        ASSERT_NE(nullptr, out.fight);
        ASSERT_NE(nullptr, out.reward);
        // Two results are at play: this one says the server accepted the request, while
        // fight->result says who won. A lost fight therefore has 1 here and 0 there.
        EXPECT_EQ(1, out.result);
        EXPECT_EQ(1, out.fight->fightKind);
        EXPECT_EQ(c.won ? 1 : 0, out.fight->result);
        EXPECT_EQ(1500u, out.reward->coin);
        EXPECT_EQ(300u, out.reward->roleExp);
        EXPECT_EQ(0, out.reward->score);  // the star score read is dropped
        EXPECT_EQ(1, out.reward->bestScoreBefore);
        EXPECT_EQ(c.level, out.reward->levelBefore);
        EXPECT_EQ(330000, out.reward->expBefore);
        EXPECT_EQ(c.energy, out.reward->energyBefore);
        EXPECT_EQ(c.discovery, out.reward->discoveryBefore);
        // On success the decoder hands both objects over to the caller, who must free each with
        // its own function.
        ZR_NetStructFight::freeFight(out.fight);
        ZR_NetStructFight::freeReward(out.reward);
    }
}

TEST_F(GodDataTest, AFailedOrCutSingleChallengeStartsNoFight)
{
    const ZR_GodSnapshot snapshot = {31, 330000, 80, 12, 1};
    // A good reply to cut from. Each byte takes three characters in the hex text, so the first 30
    // characters are ten bytes: the result 1 and a part of the fight.
    const std::string whole = Once(true, Gain());
    // The result byte is reported even when decoding fails, so the caller can show the matching
    // text. With no byte at all it stays 0. A body that breaks off after result 1 fails although
    // its code means success.
    const struct
    {
        std::string hex;
        unsigned char result;
    } cases[] = {{"02", 2}, {"03", 3}, {"04", 4}, {"09", 9}, {"", 0}, {"01", 1}, {whole.substr(0, 30), 1}};
    for (const auto& c : cases)
    {
        ZR_GodFight out;
        EXPECT_FALSE(ZR_GodDataManager::decodeChallengeOnce(payload(c.hex).get(), snapshot, &out)) << c.hex;
        EXPECT_EQ(c.result, out.result) << c.hex;
        // After a failure both pointers are null, so the caller has nothing to free, even where
        // the fight was partly read.
        EXPECT_EQ(nullptr, out.fight);
        EXPECT_EQ(nullptr, out.reward);
    }
}

TEST_F(GodDataTest, TenTimesListsItemsBeforeGeneralsWithCountMinusOne)
{
    Result r;
    r.result = 1;
    r.gain.coin = 900;
    r.gain.exp = 120;
    r.gain.items = {{11002, 3}, {13001, 1}};
    // Generals are sent apart from the items but end up in the same drop list, behind them. A num
    // of -1 tells the two kinds apart.
    r.gain.generals = {10003};
    Result lost;
    lost.result = 0;
    unsigned char result = 0;
    std::vector<p_challenge_result> records;
    ASSERT_TRUE(ZR_GodDataManager::decodeTenTimes(payload(TenTimes({r, lost})).get(), &result, &records));
    EXPECT_EQ(1, result);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(1, records[0].result);
    EXPECT_EQ(900u, records[0].reward.coin);
    EXPECT_EQ(120u, records[0].reward.roleExp);
    const std::vector<p_drop> drops = dropsOf(records[0].reward);
    ASSERT_EQ(3u, drops.size());
    EXPECT_EQ(11002, drops[0].typeID);
    EXPECT_EQ(3, drops[0].num);
    EXPECT_EQ(13001, drops[1].typeID);
    EXPECT_EQ(10003, drops[2].typeID);
    EXPECT_EQ(-1, drops[2].num);
    EXPECT_EQ(2, drops[2].rank);
    EXPECT_EQ(0, records[1].result);
    // A lost record stays in the list, so its index still matches the number of the fight; it just
    // has no drops.
    EXPECT_TRUE(dropsOf(records[1].reward).empty());
    // The drop lists belong to the records, so they are freed through this call and not by
    // clearing the vector. It also empties the vector.
    ZR_GodDataManager::freeResults(&records);
    EXPECT_TRUE(records.empty());
}

TEST_F(GodDataTest, TenTimesKeepsOnlyWholeRecordsAndNothingOnFailure)
{
    const std::string ten = TenTimes(TenFights());
    // The announced count is an upper limit: with 0xFFFF in front of ten records, ten are
    // returned. A record broken off anywhere is left out, while the whole ones before it are kept.
    // With a result other than 1 the rest is not read, as in "04 00 0A", where a count of ten
    // follows and no record is made.
    const struct
    {
        std::string hex;
        unsigned char result;
        size_t records;
    } cases[] = {
        {ten, 1, 10},
        {U8(1) + U16(0), 1, 0},
        {U8(1), 1, 0},
        {ten.substr(0, ten.size() - 3 * 5), 1, 9},  // the last record cut short
        {ten.substr(0, ten.size() - 3 * 7), 1, 9},  // ... inside its general count
        {ten.substr(0, ten.size() - 3 * 8), 1, 9},  // ... before its general count
        {U8(1) + U16(1) + U8(1) + U32(900) + U32(120) + U16(0) + U32(0), 1, 0},  // no item count
        {U8(1) + U16(0xFFFF) + ten.substr(3 * 3), 1, 10},
        {"02", 2, 0},
        {"04 00 0A", 4, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases)
    {
        unsigned char result = 0;
        std::vector<p_challenge_result> records;
        // The return value is left aside here; the cases are told apart by the result byte and the
        // number of records. Freeing afterwards must also work for an empty vector.
        ZR_GodDataManager::decodeTenTimes(payload(c.hex).get(), &result, &records);
        EXPECT_EQ(c.result, result) << c.hex;
        EXPECT_EQ(c.records, records.size()) << c.hex;
        ZR_GodDataManager::freeResults(&records);
    }
}

TEST_F(GodDataTest, FailureCodesHaveTheirTexts)
{
    // Code 1 is success and has an empty text, so nothing is shown for it. Codes outside 1 to 4
    // share one text for unknown errors, tried at 0 and at 200.
    const struct
    {
        unsigned char code;
        const char* text;
    } cases[] = {{1, ""}, {2, "元宝不足"}, {3, "DungeonID错误"}, {4, "次数不足"}, {0, "未知错误"}, {200, "未知错误"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, ZR_GodDataManager::resultText(c.code)) << (int)c.code;
}

}  // namespace test_god_data
