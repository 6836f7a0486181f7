// The guild boss manager: the level table, the slot and rank replies read
// whole record by record, the pushes that patch a slot and ask for the slots
// again, and the requests that carry the selected boss position.

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "../Guild/GuildDataFixture.h"
#include "GuildBossTestSupport.h"

#include "Game/GuildWar/ZR_UnionBossData.h"

namespace test_boss_data {

using namespace bosstest;

namespace {

const char* const kTable = "xml/union_boss.xb";

class BossDataTest : public guildtest::GuildDataTest
{
protected:
    void SetUp() override
    {
        GuildDataTest::SetUp();
        boss = over(kSmallTable);
    }
    void TearDown() override
    {
        ZR_UnionBossData::destoryInstance();
        zrtest::RemoveDataFile(kTable);
        GuildDataTest::TearDown();
    }
    ZR_UnionBossData* over(const std::string& body)
    {
        ZR_UnionBossData::destoryInstance();
        zrtest::RemoveDataFile(kTable);
        if (!body.empty())
            zrtest::WriteScrambledDataFile(kTable, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body);
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        return ZR_UnionBossData::getInstance();
    }
    void toBoss(unsigned short id, const std::string& payload) { hubtest::deliver(boss, id, payload); }
    std::vector<unsigned short> bossSentAfter(unsigned short id, const std::string& payload)
    {
        return sentBy([&] { toBoss(id, payload); });
    }

    static constexpr const char* kSmallTable =
        "<union_boss>"
        "<boss id=\"1\" lv=\"1\" cost=\"1000\"><item typeid=\"19001\" num=\"2\" type=\"1\"/>"
        "<item typeid=\"10011\" num=\"1\" type=\"2\"/><other typeid=\"1\"/></boss>"
        "<boss id=\"1\" lv=\"2\" cost=\"2000\" extra=\"9\"/>"
        "<boss id=\"1\" lv=\"2\" cost=\"99\"/>"
        "<boss lv=\"3\"/>"
        "<boss id=\"2\" cost=\"abc\"><item num=\"4\"/></boss>"
        "<notboss id=\"3\" lv=\"1\" cost=\"5\"/>"
        "</union_boss>";

    ZR_UnionBossData* boss = nullptr;
};

}  // namespace

// Rows in file order with their defaults; the first of two equal rows wins
// the look-up while the level list names both; an item lacking an attribute
// takes 0 for it. Without a file there is no row.
TEST_F(BossDataTest, TheLevelTableKeepsFileOrderDefaultsAndFirstMatches)
{
    const std::vector<ZR_UnionBossTemplete>& rows = boss->GetUnionBossTempletes();
    ASSERT_EQ(5u, rows.size());
    struct Row
    {
        int id, lv, cost;
        size_t items;
    } want[] = {{1, 1, 1000, 2}, {1, 2, 2000, 0}, {1, 2, 99, 0}, {-1, 3, 0, 0}, {2, 0, 0, 1}};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(want[i].id, rows[i].getID());
        EXPECT_EQ(want[i].lv, rows[i].getLV());
        EXPECT_EQ(want[i].cost, rows[i].getCost());
        EXPECT_EQ(want[i].items, rows[i].items.size());
    }
    const ZR_UnionBossTemplete* first = boss->GetUnionBossTemplete(1, 1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1, first->items[0].getType());
    EXPECT_EQ(19001, first->items[0].getValueID());
    EXPECT_EQ(2u, first->items[0].getNumber());
    EXPECT_EQ(2, first->items[1].getType());
    const RewardTempleteValue& bare = rows[4].items[0];
    EXPECT_EQ(0, bare.getType());
    EXPECT_EQ(0, bare.getValueID());
    EXPECT_EQ(4u, bare.getNumber());

    ASSERT_NE(nullptr, boss->GetUnionBossTemplete(1, 2));
    EXPECT_EQ(2000, boss->GetUnionBossTemplete(1, 2)->getCost());
    EXPECT_EQ(nullptr, boss->GetUnionBossTemplete(3, 1));
    EXPECT_EQ((std::vector<int>{1, 2, 2}), boss->GetLvVec(1));
    EXPECT_TRUE(boss->GetLvVec(4).empty());

    boss = over("");
    EXPECT_TRUE(boss->GetUnionBossTempletes().empty());
    EXPECT_EQ(1, boss->getCurBossPos());
}

// Every field of a slot record in wire order, the blood whole in 64 bits; a
// later reply replaces the list, count 0 and a refusal empty it, a cut record
// is dropped with the ones after it.
TEST_F(BossDataTest, SlotRepliesReplaceTheListRecordByRecord)
{
    Slot a;
    a.pos = 2;
    a.isOpen = 1;
    a.attackTimes = 2;
    a.state = 3;
    a.level = 300;
    a.bossTypeID = 0xFFFE;
    a.startTime = 0xF0000001u;
    a.curHp = (1ull << 40) + 7;
    a.maxHp = ~0ull;
    a.maxAttackTimes = 200;
    a.isKilled = 1;
    a.fightDuration = 3600;
    a.fightTime = 1700000000;
    Slot b;
    b.pos = 4;
    toBoss(14302, baseInfo({a, b}));
    ASSERT_EQ(2u, boss->GetUnionBossInfoList().size());
    ZR_UnionBossInfoUnit* r = boss->GetUnionBossInfo(2);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(1, r->isOpen);
    EXPECT_EQ(2, r->attackTimes);
    EXPECT_EQ(3, r->state);
    EXPECT_EQ(300, r->level);
    EXPECT_EQ(0xFFFE, r->bossTypeID);
    EXPECT_EQ((int)0xF0000001u, r->startTime);
    EXPECT_EQ((1ull << 40) + 7, r->curHp);
    EXPECT_EQ(~0ull, r->maxHp);
    EXPECT_EQ(200, r->maxAttackTimes);
    EXPECT_EQ(1, r->isKilled);
    EXPECT_EQ(3600, r->fightDuration);
    EXPECT_EQ(1700000000, r->fightTime);
    EXPECT_NE(nullptr, boss->GetUnionBossInfo(4));
    EXPECT_EQ(nullptr, boss->GetUnionBossInfo(1));

    struct Case
    {
        const char* what;
        std::string payload;
        size_t kept;
    } cases[] = {
        {"count 0", "01 0000", 0},
        {"refused", "00", 0},
        {"refused with records after", "02 0001 " + slot(a), 0},
        {"empty", "", 0},
        {"second record cut", baseInfo({a, b}).substr(0, baseInfo({a, b}).size() - 9), 1},
        {"count past the records", "01 0009 " + slot(a), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        toBoss(14302, baseInfo({a, b}));
        toBoss(14302, c.payload);
        EXPECT_EQ(c.kept, boss->GetUnionBossInfoList().size());
        for (int pos = 1; pos <= 4 && c.kept == 0; ++pos)
            EXPECT_EQ(nullptr, boss->GetUnionBossInfo(pos));
    }
}

// Rank entries in wire order with the damage whole in 64 bits (2^32 + 5 is
// not 5); a refusal or a new reply replaces the list, a cut entry is dropped.
TEST_F(BossDataTest, RankRepliesKeepTheWholeDamage)
{
    toBoss(14315, rankList({{77, 1, (1ull << 32) + 5, "张飞"}, {78, 11, 12345, ""}, {79, 2, ~0ull, "关羽"}}));
    const std::vector<ZR_UnionBossUserRankUnit>& ranks = boss->GetUnionBossUserRank();
    ASSERT_EQ(3u, ranks.size());
    EXPECT_EQ(77, ranks[0].unitID);
    EXPECT_EQ(1, ranks[0].rank);
    EXPECT_EQ((1ull << 32) + 5, ranks[0].harm);
    EXPECT_EQ("张飞", ranks[0].name);
    EXPECT_EQ(11, ranks[1].rank);
    EXPECT_EQ("", ranks[1].name);
    EXPECT_EQ(~0ull, ranks[2].harm);

    const std::string two = rankList({{1, 1, 10, "甲"}, {2, 2, 20, "乙"}});
    struct Case
    {
        const char* what;
        std::string payload;
        size_t kept;
    } cases[] = {
        {"refused", "02", 0},
        {"count 0", "01 00 0000", 0},
        {"name cut", two.substr(0, two.size() - 3), 1},
        {"count cut", "01 07 00", 0},
        {"two", two, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        toBoss(14315, rankList({{5, 1, 1, "x"}, {6, 2, 2, "y"}, {7, 3, 3, "z"}}));
        toBoss(14315, c.payload);
        EXPECT_EQ(c.kept, boss->GetUnionBossUserRank().size());
    }
}

// The pushes patch the slot they name, then ask exactly once for the slots;
// a position without a record changes nothing but still asks. The replies
// read by the screens change nothing here.
TEST_F(BossDataTest, PushesPatchTheirSlotThenAskForTheSlotsOnce)
{
    Slot two, three;
    two.pos = 2;
    two.state = 3;
    two.curHp = 500;
    two.maxHp = 600;
    three.pos = 3;
    three.state = 1;
    boss->setCurBossPos(3);
    const std::vector<unsigned short> once = {14301};

    toBoss(14302, baseInfo({two, three}));
    EXPECT_EQ(once, bossSentAfter(14318, "02 01"));
    EXPECT_EQ(4, boss->GetUnionBossInfo(2)->state);
    EXPECT_EQ(0u, boss->GetUnionBossInfo(2)->curHp);
    EXPECT_EQ(600u, boss->GetUnionBossInfo(2)->maxHp);
    EXPECT_EQ(1, boss->GetUnionBossInfo(3)->state);

    EXPECT_EQ(once, bossSentAfter(14312, "03"));
    EXPECT_EQ(3, boss->GetUnionBossInfo(3)->state);

    EXPECT_EQ(once, bossSentAfter(14313, "03 " + h(1ull << 33, 8) + h((1ull << 34) + 1, 8)));
    EXPECT_EQ(1, boss->GetUnionBossInfo(3)->state);
    EXPECT_EQ(1ull << 33, boss->GetUnionBossInfo(3)->curHp);
    EXPECT_EQ((1ull << 34) + 1, boss->GetUnionBossInfo(3)->maxHp);

    for (unsigned short id : {14317, 14319, 14320})
        EXPECT_EQ(once, bossSentAfter(id, "")) << id;
    EXPECT_EQ(once, bossSentAfter(14318, "01 02"));
    EXPECT_EQ(once, bossSentAfter(14312, ""));
    EXPECT_EQ(2u, boss->GetUnionBossInfoList().size());

    for (unsigned short id : {14305, 14307, 14309, 14311})
    {
        EXPECT_TRUE(bossSentAfter(id, "01 0000").empty()) << id;
        EXPECT_EQ(2u, boss->GetUnionBossInfoList().size());
    }
    EXPECT_EQ(3, boss->getCurBossPos());
}

// Each boss request carries the current position as it stands when sent.
TEST_F(BossDataTest, BossRequestsCarryTheCurrentPosition)
{
    struct Case
    {
        unsigned short id;
        std::function<void()> send;
        std::string extra;
    } cases[] = {
        {14304, [&] { boss->cs_familyBoss_attack(); }, ""},
        {14306, [&] { boss->cs_familyBoss_hatch_egg(); }, ""},
        {14308, [&] { boss->cs_familyBoss_feed_boss(); }, ""},
        {14310, [&] { boss->cs_familyBoss_set_boss_time(0x6553F100); }, " 65 53 F1 00"},
        {14314, [&] { boss->cs_familyBoss_get_rank(); }, ""},
    };
    for (int pos : {1, 4, 2})
    {
        boss->setCurBossPos(pos);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.id) + " at " + std::to_string(pos));
            EXPECT_EQ(std::vector<unsigned short>{c.id}, sentBy(c.send));
            EXPECT_EQ(zrtest::ToHex(std::vector<unsigned char>{(unsigned char)pos}) + c.extra, lastPayload(c.id));
        }
    }
    EXPECT_EQ(std::vector<unsigned short>{14301}, sentBy([&] { boss->cs_familyBoss_base_info(); }));
    EXPECT_EQ("", lastPayload(14301));
    // The position outlives the screens: only the manager's end resets it.
    EXPECT_EQ(2, ZR_UnionBossData::getInstance()->getCurBossPos());
}

// The damage number takes the wire damage clamped to its int range.
TEST(BossDamageNumber, DamageIsClampedNeverWrapped)
{
    struct Case
    {
        unsigned long long damage;
        int shown;
    } cases[] = {{0, 0},
                 {12345, 12345},
                 {(unsigned long long)INT_MAX, INT_MAX},
                 {(unsigned long long)INT_MAX + 1, INT_MAX},
                 {(1ull << 32) + 7, INT_MAX},
                 {~0ull, INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, zr_bossDamageForNumber(c.damage)) << c.damage;
}

}  // namespace test_boss_data
