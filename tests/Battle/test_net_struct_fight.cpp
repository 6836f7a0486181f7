// Fight records and fight rewards decoded from hex fixtures.

#include <gtest/gtest.h>

#include "Game/Battle/ZR_ActionData.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "ShippedResources.h"
#include "Game/Role/ZR_RoleData.h"
#include "HexBytes.h"
#include "SerBuffer.h"
#include "SocketClient.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace test_net_struct_fight {

// Decodes fight records and reward blocks from hex text and checks each field, the list order and
// what a cut buffer yields. The text becomes a SerBuffer, which the methods of ZR_NetStructFight
// read from front to back, so a reward and its star score have to be read in that order from the
// same buffer. A cut fight record gives null, while a cut reward block of a fight gives an empty
// reward. Decoded structures belong to the test, which hands them to freeFight or freeReward.
USING_NS_CC_EXT;

namespace {

// Writes the bytes one by one, so multi-byte values stand in the text in wire order, highest byte
// first: 27 11 is 10001.
std::unique_ptr<SerBuffer> bufferOf(const std::string& hex)
{
    std::unique_ptr<SerBuffer> buffer(new SerBuffer());
    for (unsigned char b : zrtest::HexBytes(hex))
        buffer->WriteUINT8(b);
    return buffer;
}

// Walks the linked list; an empty list is a null head and gives 0.
int fighters(const sc_fight* fight)
{
    int n = 0;
    for (const p_fighter* f = fight->fighterList; f; f = f->next)
        ++n;
    return n;
}

int actions(const sc_fight* fight)
{
    int n = 0;
    for (const p_action* a = fight->actionList; a; a = a->next)
        ++n;
    return n;
}

// 24 bytes: id 10 in 8 bytes, type 10001 in 2, position 1 in one, then 4 bytes each for hit points
// 4500, maximum 4500 and anger 100, and quality 5 in the last.
const char* kFighterA = "00 00 00 00 00 00 00 0A 27 11 01 00 00 11 94 00 00 11 94 00 00 00 64 05";
// The same layout with signed values: position FA is -6, hit points FF FF FF FF are -1, the
// maximum is 900, and quality FE is -2.
const char* kFighterB = "00 00 00 00 00 00 00 0B 27 1E FA FF FF FF FF 00 00 03 84 00 00 00 00 FE";

class NetStructFightTest : public ::testing::Test
{
protected:
    // Decoding looks up actions by id, so the shipped tables have to be in reach.
    void SetUp() override { zrtest::UseShippedResources(); }
    void TearDown() override
    {
        // Drops the singletons a test may have created, so that a role level set in one does not
        // reach the next.
        ZR_ActionData::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
    }
};

TEST_F(NetStructFightTest, FightRecords)
{
    struct Row
    {
        const char* what;
        std::string hex;
        // When false, a null fight is expected and the counts and the result of the row are not
        // looked at.
        bool whole;
        int fighters;
        int actions;
        int result;
    };
    // The actions of the first row read as follows: 01 acts with action 03 on one target (00 01,
    // FA), anger 19 is +25, hit points 0, state 40. Then FA acts with 00 on no target, anger 0,
    // hit points FF FF FC 7C, which is -900, state 10. The last byte 01 is the result.
    const Row rows[] = {
        {"whole", std::string("00 02 ") + kFighterA + " " + kFighterB +
                      " 00 02 01 03 00 01 FA 19 00 00 00 00 40  FA 00 00 00 00 FF FF FC 7C 10 01",
         true, 2, 2, 1},
        {"lost", std::string("00 01 ") + kFighterA + " 00 00 00", true, 1, 0, 0},
        {"no fighters, actions kept", "00 00 00 01 FA 00 00 00 00 FF FF FC 7C 10 01", true, 0, 1, 1},
        // Counts are signed: 0x8000 reads as none.
        {"negative count", "80 00 00 00 01", true, 0, 0, 1},
        // A record cut anywhere gives no fight at all.
        {"cut in the second fighter", std::string("00 02 ") + kFighterA + " 00 00 00 00 00 00", false, 0, 0, 0},
        {"cut in an action", std::string("00 01 ") + kFighterA + " 00 02 01 03 00 01 FA 19 00 00 00 00 40 FA 00",
         false, 0, 0, 0},
        {"cut in the targets", "00 00 00 01 01 02 00 05 FF FE 00", false, 0, 0, 0},
        {"no result byte", std::string("00 01 ") + kFighterA + " 00 00", false, 0, 0, 0},
        {"empty", "", false, 0, 0, 0},
    };
    // One decoder serves all rows, so a record cut short must not disturb the next one.
    ZR_NetStructFight net;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::unique_ptr<SerBuffer> buffer = bufferOf(row.hex);
        sc_fight* fight = net.sc_fight_request(buffer.get());
        if (!row.whole)
        {
            EXPECT_EQ(nullptr, fight);
            continue;
        }
        ASSERT_NE(nullptr, fight);
        EXPECT_EQ(row.fighters, fighters(fight));
        EXPECT_EQ(row.actions, actions(fight));
        EXPECT_EQ(row.result, fight->result);
        EXPECT_EQ(0, fight->fightKind);
        // Compared by length, six characters, without counting on a terminator. They are all "0"
        // here because the decoder has no boss list.
        EXPECT_EQ("000000", std::string(fight->bossMarks, 6));
        ZR_NetStructFight::freeFight(fight);
    }

    // Decodes the first row once more to look at the single fields.
    std::unique_ptr<SerBuffer> buffer = bufferOf(rows[0].hex);
    sc_fight* fight = net.sc_fight_request(buffer.get());
    const p_fighter* a = fight->fighterList;
    EXPECT_EQ(10u, a->gerID);
    EXPECT_EQ(10001, a->gerTypeID);
    EXPECT_EQ(1, a->gerPos);
    EXPECT_EQ(4500, a->gerHp);
    EXPECT_EQ(100, a->gerSp);
    EXPECT_EQ(5, a->gerQuality);
    const p_fighter* b = a->next;
    EXPECT_EQ(-6, b->gerPos);
    EXPECT_EQ(-1, b->gerHp);
    EXPECT_EQ(0, b->gerQuality) << "a negative quality is kept as 0";
    // The wire holds the actions last to first: the death read second plays first.
    const p_action* death = fight->actionList;
    EXPECT_EQ(-6, death->actorPos);
    EXPECT_EQ(-900, death->addHp);
    EXPECT_EQ(0x10, death->state);
    // A target list ends at the first 0, so a 0 in front means no targets.
    EXPECT_EQ(0, death->targets[0]);
    const p_action* hit = death->next;
    ASSERT_NE(nullptr, hit);
    EXPECT_EQ(1, hit->actorPos);
    EXPECT_EQ(3, hit->actionID);
    EXPECT_NE(nullptr, hit->action) << "id 3 is in the shipped action table";
    EXPECT_EQ(-6, hit->targets[0]);
    EXPECT_EQ(0, hit->targets[1]);
    EXPECT_EQ(25, hit->addSp);
    EXPECT_EQ(0x40, hit->state);
    EXPECT_EQ(nullptr, hit->next);
    ZR_NetStructFight::freeFight(fight);
}

TEST_F(NetStructFightTest, ExplicitSnapshotCopiesTheBossList)
{
    // The list is cut to "010001x", and the fight below takes the first six characters of it as
    // its marks.
    ZR_NetStructFight net(9, 1234, "010001xyz", 30, 2, 3, 15);
    ASSERT_NE(nullptr, net.bossList);
    EXPECT_STREQ("010001x", net.bossList) << "at most 7 characters";
    std::unique_ptr<SerBuffer> buffer = bufferOf("00 00 00 00 01");
    sc_fight* fight = net.sc_fight_request(buffer.get());
    ASSERT_NE(nullptr, fight);
    EXPECT_EQ("010001", std::string(fight->bossMarks, 6));
    ZR_NetStructFight::freeFight(fight);
}

TEST_F(NetStructFightTest, RewardCutShortIsKeptEmpty)
{
    ZR_NetStructFight net;
    std::unique_ptr<SerBuffer> buffer =
        bufferOf("00 01 00 00 00 64 00 00 00 0A 00 02 01 00 00 00 05 01 02 00 00");
    // The block says two experience entries, but the second ends after 02 00 00. Coin 100 and
    // experience 10 came before the cut and are dropped as well, so no half-filled reward is
    // shown.
    p_reward* reward = net.sc_fight_reward(buffer.get());
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(0u, reward->coin);
    EXPECT_EQ(0u, reward->roleExp);
    EXPECT_EQ(nullptr, reward->gerExpList);
    ZR_NetStructFight::freeReward(reward);
}

TEST_F(NetStructFightTest, ARewardBodyCutAtACountIsRefused)
{
    // Coin 100, experience 10, one general experience entry, a third amount,
    // one item, one general.
    const std::string exps = "00 00 00 64 00 00 00 0A";
    // One entry: position 1, experience 5, level-up flag 1; then the third amount, 7.
    const std::string other = exps + " 00 01 01 00 00 00 05 01 00 00 00 07";
    // One item: type 52 6C, which is 21100, level 3, rank 4, number 9.
    const std::string items = other + " 00 01 52 6C 03 04 00 09";
    // One general: rank 00 02, level 00 0F, which is 15, type 10001.
    const std::string whole = items + " 00 01 00 02 00 0F 27 11";
    const struct
    {
        std::string body;
        bool whole;
    } cases[] = {
        {whole, true},
        {items, false},          // no general count
        {items + " 00", false},  // half of it
        {other, false},          // no item count
        {exps, false},           // no experience count
        {exps + " 00", false},
    };
    for (const auto& c : cases)
    {
        // A sweep or ten-times body: refused, its lists freed.
        p_reward* body = (p_reward*)calloc(1, sizeof(p_reward));
        std::unique_ptr<SerBuffer> buffer = bufferOf(c.body);
        EXPECT_EQ(c.whole, ZR_NetStructFight::sc_sweep_reward(buffer.get(), body)) << c.body;
        EXPECT_EQ(c.whole, body->dropList != nullptr) << c.body;
        EXPECT_EQ(c.whole, body->gerExpList != nullptr) << c.body;
        // The body stays with the caller even when the decoder refused it.
        ZR_NetStructFight::freeReward(body);

        // A fight's reward block behind its presence count: kept empty.
        ZR_NetStructFight net;
        // The same bytes behind the presence count 00 01 take the other route, where a cut gives
        // an empty reward instead of a refusal.
        buffer = bufferOf("00 01 " + c.body);
        p_reward* reward = net.sc_fight_reward(buffer.get());
        ASSERT_NE(nullptr, reward);
        EXPECT_EQ(c.whole ? 100u : 0u, reward->coin) << c.body;
        EXPECT_EQ(c.whole, reward->dropList != nullptr) << c.body;
        ZR_NetStructFight::freeReward(reward);
    }
}

TEST_F(NetStructFightTest, TargetsPastSixAreReadAndDropped)
{
    ZR_NetStructFight net;
    std::unique_ptr<SerBuffer> buffer =
        bufferOf("00 00 00 01 01 02 00 08 FF FE FD FC FB FA F9 F8 05 00 00 00 07 00 01");
    // The record announces 8 targets and six are kept. The other two, F9 and F8, must still be
    // consumed: otherwise the anger would be read from F9 instead of the 05 behind them.
    sc_fight* fight = net.sc_fight_request(buffer.get());
    ASSERT_EQ(1, actions(fight));
    const p_action* a = fight->actionList;
    EXPECT_EQ(std::string("\xFF\xFE\xFD\xFC\xFB\xFA", 6), std::string((const char*)a->targets, 6));
    // The seventh place holds the 0 that ends a full list of six.
    EXPECT_EQ(0, a->targets[6]);
    EXPECT_EQ(5, a->addSp);
    EXPECT_EQ(7, a->addHp);
    EXPECT_EQ(1, fight->result);
    ZR_NetStructFight::freeFight(fight);
}

TEST_F(NetStructFightTest, RewardsAndTheStarScore)
{
    ZR_NetStructFight net;
    // Present: coin 100, experience 10, two general experience entries, a third
    // amount, one item, one general; then the star score.
    std::unique_ptr<SerBuffer> buffer = bufferOf(
        "00 01 00 00 00 64 00 00 00 0A"
        " 00 02 01 00 00 00 05 01 02 00 00 00 06 00"
        " 00 00 00 07"
        " 00 01 52 6C 03 04 00 09"
        " 00 01 00 02 00 0F 27 11"
        " 03");
    p_reward* reward = net.sc_fight_reward(buffer.get());
    ASSERT_NE(nullptr, reward);
    // The star score is the next byte in the same buffer and goes into the reward passed in, which
    // is also what comes back.
    EXPECT_EQ(reward, net.sc_fight_sore(buffer.get(), reward));
    EXPECT_EQ(100u, reward->coin);
    EXPECT_EQ(10u, reward->roleExp);
    EXPECT_EQ(7u, reward->otherValue);
    EXPECT_EQ(3, reward->score);
    ASSERT_NE(nullptr, reward->gerExpList);
    EXPECT_EQ(1, reward->gerExpList->pos);
    EXPECT_EQ(1, reward->gerExpList->isLevelUp);
    ASSERT_NE(nullptr, reward->gerExpList->next);
    EXPECT_EQ(6u, reward->gerExpList->next->addExp);
    const p_drop* item = reward->dropList;
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(21100, item->typeID);
    EXPECT_EQ(3, item->level);
    EXPECT_EQ(4, item->rank);
    EXPECT_EQ(9, item->num);
    // Items and generals share one list, generals behind the items. A general has -1 as its
    // number, which tells the two apart.
    const p_drop* general = item->next;
    ASSERT_NE(nullptr, general);
    EXPECT_EQ(10001, general->typeID);
    EXPECT_EQ(15, general->level);
    EXPECT_EQ(2, general->rank);
    EXPECT_EQ(-1, general->num);
    EXPECT_EQ(nullptr, general->next);
    ZR_NetStructFight::freeReward(reward);

    // Absent: nothing more is read, so the star score follows at once.
    std::unique_ptr<SerBuffer> absent = bufferOf("00 00 02");
    // The inner call consumes the presence count 00 00 before the outer one reads the score 02.
    reward = net.sc_fight_sore(absent.get(), net.sc_fight_reward(absent.get()));
    ASSERT_NE(nullptr, reward);
    EXPECT_EQ(0u, reward->coin);
    EXPECT_EQ(nullptr, reward->dropList);
    EXPECT_EQ(2, reward->score);
    ZR_NetStructFight::freeReward(reward);
}

TEST_F(NetStructFightTest, SnapshotTakesTheRoleLevel)
{
    // Set before the decoder is made, because the default constructor takes the level at that
    // moment.
    ZR_RoleData::getInstance()->setLevel(12);
    ZR_NetStructFight net;
    EXPECT_EQ(12, net.level);
    EXPECT_EQ(nullptr, net.bossList);
    EXPECT_EQ(0, net.dungeonLevel);
}

}  // namespace

}  // namespace test_net_struct_fight
