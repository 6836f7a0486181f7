// The lieutenant slots: their three tables, the aid replies 10451-10477 from
// byte fixtures (refused and cut-short ones included), the pending lock, the
// free refreshes, the batch results and the lock and activity questions.

#include "TeamTestSupport.h"

#include "Game/Team/LiBoxTemlete.h"
#include "Game/Team/p_ger_lieu_info.h"

namespace test_team_lieutenant {

using namespace teamtest;

namespace {

// One attribute record: slot 1-6, the three template ids and their locks.
std::string Record(int pos, int special, int lock1, int atk, int lock2, int hp, int lock3)
{
    // The fields alternate id and lock in the same order that columns() returns them, so the
    // numbers passed here can be compared directly with a slot's columns. A record is one slot
    // byte followed by three pairs of a 16-bit id and an 8-bit lock, ten bytes in all; the
    // cut-short cases below rely on that length.
    return U8(pos) + U16(special) + U8(lock1) + U16(atk) + U8(lock2) + U16(hp) + U8(lock3);
}

// Fixture with three generals and three items on top of the shared team setup. Its helpers flatten
// the slots and the batch list into plain vectors, so one comparison covers all six slots and also
// catches changes to a slot the reply did not name.
class LieutenantTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        // The three types matter: the items built from 701 and 702 fit a lieutenant's first and
        // second equipment place, while 741 gives the treasure that a lieutenant must refuse.
        loadItems("<Item Id=\"701\" Type=\"1\"/><Item Id=\"702\" Type=\"2\"/><Item Id=\"741\" Type=\"4\"/>");
        // The last figure is the fight power the bonus test depends on: 20000 earns a bonus and
        // 4000 stays below the first threshold. Template 10001 is the one that special attribute
        // 101 names, so general 1001 can make a slot active.
        addGer(1001, 10001, 10, 0, 20000);
        addGer(1002, 10002, 10, 0, 4000);
        addGer(1003, 10003);
        addItem(2001, 701, 1);
        addItem(2002, 702, 2);
        addItem(2003, 741, 4);
    }

    std::vector<unsigned long long> generals()
    {
        std::vector<unsigned long long> ids;
        // An empty slot reads as 0, which no general in this fixture uses as its id.
        for (int i = 0; i < 6; ++i) ids.push_back(aid(i)->getGer() ? aid(i)->getGer()->getGerID() : 0);
        return ids;
    }

    std::vector<int> columns(int index)
    {
        LieutenantData* a = aid(index);
        return {a->getSpecialID(), a->getLock1(), a->getAtkID(), a->getLock2(), a->getHP(), a->getLock3()};
    }

    std::vector<int> batchSlots()
    {
        std::vector<int> slots;
        cocos2d::CCArray* batch = team->getBatRefreshData();
        // Order and duplicates are kept, since several batch results may belong to the same slot.
        // getPos() gives the zero-based index, so wire slot 4 shows up here as 3.
        for (unsigned int i = 0; i < batch->count(); ++i)
            slots.push_back(static_cast<p_ger_lieu_info*>(batch->objectAtIndex(i))->getPos());
        return slots;
    }
};

TEST_F(LieutenantTest, ShippedTables)
{
    // These checks run against the tables the game ships with. Later tests lean on the same rows,
    // for example 204 as an attack worth 1800, so a change to the shipped data can break them too.
    LiBoxTemlete* attack = team->getLiBoxTemleteByID(204);
    ASSERT_NE(nullptr, attack);
    EXPECT_EQ(2, attack->getType());
    EXPECT_EQ(4, attack->getStar());
    EXPECT_EQ(1800, attack->getValue());
    EXPECT_STREQ("攻击", attack->getName());
    EXPECT_STRNE("", attack->getIcon());
    LiBoxTemlete* special = team->getLiBoxTemleteByID(101);
    ASSERT_NE(nullptr, special);
    // The value of a special attribute is a general's template id, not an amount; isActive()
    // depends on this link.
    EXPECT_EQ(10001, special->getValue());
    EXPECT_EQ(nullptr, team->getLiBoxTemleteByID(0));

    for (int i = 0; i < 6; ++i) {
        EXPECT_GT(aid(i)->getLockLevel(), 0) << i;
        EXPECT_GT(aid(i)->getReputation(), 0) << i;
        // Equal levels for neighbouring slots are allowed; a later slot just may not open earlier
        // than the one before it.
        if (i > 0) EXPECT_GE(aid(i)->getLockLevel(), aid(i - 1)->getLockLevel()) << i;
    }
    for (int locks = 0; locks < 3; ++locks) {
        LieuLockCost cost = team->getCostByLockNum(locks);
        EXPECT_GT(cost.costNum, 0) << locks;
        EXPECT_NE(nullptr, items->getItemTempleteByID(cost.costItemID)) << locks;
        EXPECT_GT(cost.gold, 0u) << locks;
    }
    // A lock count outside 0-2 gives a zeroed cost, so callers get defined values rather than a
    // read outside the table.
    for (int locks : {-1, 3}) {
        LieuLockCost cost = team->getCostByLockNum(locks);
        EXPECT_EQ(0, cost.costNum);
        EXPECT_EQ(0, cost.costItemID);
        EXPECT_EQ(0u, cost.gold);
    }
}

TEST_F(LieutenantTest, TableRowsOutsideTheirRangeAreIgnored)
{
    // Loading succeeds although the table holds a repeated id, an element with another name and a
    // row with no attributes. Such rows are skipped one by one and do not fail the whole file.
    ASSERT_TRUE(team->initLiBoxTemlete(writeTable("libox",
        "<libox liid=\"7\" type=\"2\" name=\"甲\" icon=\"a.png\" star=\"3\" value=\"1200\"/>"
        "<libox liid=\"7\" type=\"3\" name=\"乙\" value=\"1\"/>"   // the first row of an id answers
        "<other liid=\"8\"/><libox/>").c_str()));
    ASSERT_NE(nullptr, team->getLiBoxTemleteByID(7));
    EXPECT_STREQ("甲", team->getLiBoxTemleteByID(7)->getName());
    EXPECT_EQ(nullptr, team->getLiBoxTemleteByID(8));
    EXPECT_EQ(nullptr, team->getLiBoxTemleteByID(204));  // the table was replaced

    // Slot 2's level is saved first because the new table has no row for it. Unlike the attribute
    // table, this one is laid over the existing slots: index 1 goes to aid(0), 0 and 7 are
    // dropped, and slots without a row keep their values.
    const int level2 = aid(1)->getLockLevel();
    ASSERT_TRUE(team->initLiAssistant(writeTable("ant",
        "<ant index=\"1\" level=\"12\" reputation=\"34\"/><ant index=\"0\" level=\"99\" reputation=\"99\"/>"
        "<ant index=\"7\" level=\"99\" reputation=\"99\"/>").c_str()));
    EXPECT_EQ(12, aid(0)->getLockLevel());
    EXPECT_EQ(34, aid(0)->getReputation());
    EXPECT_EQ(level2, aid(1)->getLockLevel());

    // Here pos is zero-based and runs 0-2, unlike the one-based index of the slot table. The gold
    // of 4000000000 is above the signed 32-bit limit of 2147483647, so it has to stay unsigned all
    // the way from parsing to the cost struct.
    ASSERT_TRUE(team->initLiAssistantLock(writeTable("lock",
        "<lock pos=\"2\" costtype=\"701\" costnum=\"5\" gold=\"4000000000\"/><lock pos=\"3\" costtype=\"1\" costnum=\"1\" gold=\"1\"/>"
        "<lock pos=\"-1\" costtype=\"1\" costnum=\"1\" gold=\"1\"/>").c_str()));
    EXPECT_EQ(5, team->getCostByLockNum(2).costNum);
    EXPECT_EQ(701, team->getCostByLockNum(2).costItemID);
    EXPECT_EQ(4000000000u, team->getCostByLockNum(2).gold);
    EXPECT_EQ(0u, team->getCostByLockNum(3).gold);

    // A file that cannot be loaded is reported as false and leaves the values from the last good
    // load in place.
    EXPECT_FALSE(team->initLiAssistant("xml/item/no_such_table.xml"));
    EXPECT_EQ(12, aid(0)->getLockLevel());
}

TEST_F(LieutenantTest, AidPositionListPlacesGeneralsAndEquipment)
{
    // This earlier state shows what the position list wipes and what it spares. General 1003 in
    // slot 4 must also disappear, because the list replaces the whole formation.
    aid(0)->setLock2(1);
    aid(0)->setIsUlock(1);
    aid(0)->setAtkID(204);
    aid(3)->setGer(gers->getGerDataByUID(1003));
    // Each entry holds a general id, a one-based slot, an item count and that many item ids.
    // General 1001 goes to slot 1 with three items, 1002 to slot 6 with none, and 1003 names slot
    // 0 and is dropped.
    Deliver(10451, U16(3) + U64(1001) + U8(1) + U16(3) + U64(2001) + U64(2002) + U64(2003) +
                   U64(1002) + U8(6) + U16(0) + U64(1003) + U8(0) + U16(0));
    EXPECT_EQ((std::vector<unsigned long long>{1001, 0, 0, 0, 0, 1002}), generals());
    EXPECT_EQ(2001u, aid(0)->getEquip1()->getItemUID());
    EXPECT_EQ(2002u, aid(0)->getEquip2()->getItemUID());
    EXPECT_EQ(nullptr, aid(0)->getEquip3());  // a treasure does not go on a lieutenant
    // ids are cleared, locks and the unlocked flag stay
    EXPECT_EQ((std::vector<int>{0, 0, 0, 1, 0, 0}), columns(0));
    EXPECT_EQ(1, aid(0)->getIsUlock());
    EXPECT_TRUE(team->checkInTeam(gers->getGerDataByUID(1001)));
    EXPECT_FALSE(team->checkInTeam(gers->getGerDataByUID(1003)));

    // cut short: nothing changes
    Deliver(10451, U16(1) + U64(1003) + U8(2) + U16(1));
    // The entry announces one item id but the bytes end there. General 1003 must not appear in
    // slot 2, so the reply has to be read completely before anything is applied.
    EXPECT_EQ((std::vector<unsigned long long>{1001, 0, 0, 0, 0, 1002}), generals());
}

TEST_F(LieutenantTest, AidStandUp)
{
    // The item goes on before the general changes, so the reply has to hand the slot's existing
    // equipment over to the newcomer: item 2001 must end up naming 1001 as its owner.
    team->equipUpLiByItemUID(2, 2001);
    aid(2)->setGer(gers->getGerDataByUID(1002));
    Deliver(10453, U8(1) + U8(3) + U64(1001));
    EXPECT_EQ(1001u, aid(2)->getGer()->getGerID());
    EXPECT_EQ(1001u, aid(2)->getEquip1()->getItemGerID());

    struct Case {
        std::string payload;
        const char* lite;
    } cases[] = {
        {U8(2), "请求数据错误"}, {U8(3), "该武将不存在"}, {U8(4), "不能上阵相同武将"},
        {U8(5), "副将未解锁"},   {U8(6), nullptr},       {U8(1) + U8(3), nullptr},
        {U8(1) + U8(9) + U64(1003), nullptr},
    };
    // Besides the refusals, the cases include an accepted reply without its general id and one
    // that names slot 9. All must leave 1001 in slot 3, and each must still bring exactly one
    // dialog removal, or the waiting dialog would stay up.
    for (const Case& c : cases) {
        dialogs.clear();
        Deliver(10453, c.payload);
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ((std::vector<unsigned long long>{0, 0, 1001, 0, 0, 0}), generals()) << c.payload;
        EXPECT_EQ(c.lite ? 1u : 0u, dialogs.lites.size()) << c.payload;
        // The emptiness check keeps a missing message a plain failure of the count above, instead
        // of an access past the end of the list.
        if (c.lite && !dialogs.lites.empty()) EXPECT_EQ(c.lite, dialogs.lites[0]);
    }
}

TEST_F(LieutenantTest, UnlockASlot)
{
    aid(1)->setGer(gers->getGerDataByUID(1001));
    // The second record names slot 8 and is dropped without spoiling the first. Unlocking also
    // empties the slot, which is why a general was placed there beforehand.
    Deliver(10457, U8(1) + U16(2) + Record(2, 102, 0, 203, 1, 301, 0) + Record(8, 1, 1, 1, 1, 1, 1));
    EXPECT_EQ(1, aid(1)->getIsUlock());
    EXPECT_EQ((std::vector<int>{102, 0, 203, 1, 301, 0}), columns(1));
    EXPECT_EQ(nullptr, aid(1)->getGer());

    struct Case {
        std::string payload;
        const char* lite;
    } cases[] = {{U8(2), "等级不足"}, {U8(3), "消耗品不足"}, {U8(4), "未知错误"}, {U8(7), nullptr}};
    for (const Case& c : cases) {
        dialogs.clear();
        Deliver(10457, c.payload);
        EXPECT_EQ(c.lite ? 1u : 0u, dialogs.lites.size()) << c.payload;
        if (c.lite && !dialogs.lites.empty()) EXPECT_EQ(c.lite, dialogs.lites[0]);
    }
    // cut short in the records: nothing applied
    Deliver(10457, U8(1) + U16(1) + Head(Record(3, 102, 0, 203, 1, 301, 0), 5));
    // The count promises one record, but only five of its ten bytes arrive, so the slot may be
    // neither marked unlocked nor partly filled.
    EXPECT_EQ(0, aid(2)->getIsUlock());
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0}), columns(2));
}

TEST_F(LieutenantTest, AttributesAndBatchResultsAtLogin)
{
    // This reply carries two lists: the current attributes, written into the slots, and the
    // pending batch results, kept apart for the player to choose from. Two results for slot 4 are
    // both kept.
    Deliver(10460, U16(2) + Record(1, 101, 1, 204, 0, 305, 1) + Record(6, 112, 0, 201, 0, 301, 0) +
                   U16(3) + Record(4, 103, 0, 202, 0, 302, 0) + Record(4, 104, 0, 203, 0, 303, 0) +
                   Record(0, 1, 0, 1, 0, 1, 0));
    EXPECT_EQ((std::vector<int>{101, 1, 204, 0, 305, 1}), columns(0));
    EXPECT_EQ((std::vector<int>{112, 0, 201, 0, 301, 0}), columns(5));
    EXPECT_EQ((std::vector<int>{3, 3}), batchSlots());  // slot index, the record of position 0 dropped
    EXPECT_TRUE(team->checkBatDataRefresh());
    EXPECT_TRUE(team->checkBatDataRefresh(3));
    EXPECT_FALSE(team->checkBatDataRefresh(0));
    EXPECT_EQ(3, team->getRefreshGerIndex());
    p_ger_lieu_info* first = static_cast<p_ger_lieu_info*>(team->getBatRefreshData()->objectAtIndex(0));
    EXPECT_EQ(103, first->getSpecialID());
    EXPECT_EQ(202, first->getAtkID());
    EXPECT_EQ(302, first->getHP());

    // cut short in the batch part: nothing changes
    Deliver(10460, U16(1) + Record(1, 105, 0, 205, 0, 305, 0) + U16(1) + U8(4));
    // The attribute list in this payload is complete and only the batch list breaks off, yet slot
    // 1 keeps 101. Both lists have to be read before either is applied.
    EXPECT_EQ((std::vector<int>{101, 1, 204, 0, 305, 1}), columns(0));
    EXPECT_EQ((std::vector<int>{3, 3}), batchSlots());

    Deliver(10460, U16(0) + U16(0));
    EXPECT_FALSE(team->checkBatDataRefresh());
    EXPECT_FALSE(team->checkBatDataRefresh(0));
    // With no results the index is 0, the same answer as for results on the first slot. Callers
    // need checkBatDataRefresh() to tell the two apart.
    EXPECT_EQ(0, team->getRefreshGerIndex());
}

TEST_F(LieutenantTest, AidMoveSwapsGeneralsAndEquipmentNotAttributes)
{
    aid(1)->setGer(gers->getGerDataByUID(1002));
    aid(1)->setSpecialID(102);  // names 10002: active
    aid(4)->setSpecialID(101);
    team->equipUpLiByItemUID(1, 2001);
    ASSERT_TRUE(aid(1)->isActive());
    dialogs.clear();
    // The bytes are the result, the source slot and the target slot, so index 1 moves to index 4.
    // Generals and equipment change places while the attributes belong to the slot.
    Deliver(10462, U8(1) + U8(2) + U8(5));
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ((std::vector<unsigned long long>{0, 0, 0, 0, 1002, 0}), generals());
    EXPECT_EQ(2001u, aid(4)->getEquip1()->getItemUID());
    EXPECT_EQ(nullptr, aid(1)->getEquip1());
    EXPECT_EQ(102, aid(1)->getSpecialID());
    // Special 101 stayed on this slot and names 10001, but the general that arrived has template
    // 10002, so the slot is inactive.
    EXPECT_FALSE(aid(4)->isActive());

    // A refusal, a missing target, slot 7 and an empty reply: none may move anything.
    for (const std::string& payload : {U8(0) + U8(5) + U8(2), U8(1) + U8(5), U8(1) + U8(5) + U8(7), std::string()}) {
        Deliver(10462, payload);
        EXPECT_EQ((std::vector<unsigned long long>{0, 0, 0, 0, 1002, 0}), generals()) << payload;
    }
}

TEST_F(LieutenantTest, LockAndUnlockApplyToThePendingColumn)
{
    // The reply holds just a result byte, so the slot and column come from this preceding request.
    // Calling it before delivering the reply is what makes the lock land on slot 3, column 2.
    team->cs_ger_lieu_lock_clo(3, 2);
    Deliver(10464, U8(1));
    EXPECT_EQ(1, aid(2)->getLock2());
    team->cs_ger_lieu_lock_clo(3, 3);
    Deliver(10464, U8(5));
    EXPECT_EQ(0, aid(2)->getLock3());
    team->cs_ger_lieu_unlock_clo(3, 2);
    Deliver(10466, U8(1));
    EXPECT_EQ(0, aid(2)->getLock2());
    // a column outside 1-3 or a slot outside 1-6 changes nothing
    team->cs_ger_lieu_lock_clo(3, 4);
    Deliver(10464, U8(1));
    team->cs_ger_lieu_lock_clo(0, 1);
    Deliver(10464, U8(1));
    // Checking all six slots shows that an invalid request is not redirected to some neighbouring
    // slot or column.
    for (int i = 0; i < 6; ++i) EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0}), columns(i)) << i;

    struct Case {
        unsigned short id;
        int result;
        const char* lite;
    } cases[] = {
        {10464, 2, "该格子已锁定"}, {10464, 3, "该格子未解锁"}, {10464, 4, "资源不足,无法锁定"},
        {10464, 5, "不能锁定更多的格子"}, {10464, 6, nullptr},
        {10466, 2, "该格子未锁定"}, {10466, 3, "该格子未解锁"}, {10466, 4, "未知错误"}, {10466, 5, nullptr},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        Deliver(c.id, U8(c.result));
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(c.lite ? 1u : 0u, dialogs.lites.size()) << c.id << " " << c.result;
        if (c.lite && !dialogs.lites.empty()) EXPECT_EQ(c.lite, dialogs.lites[0]);
    }
}

TEST_F(LieutenantTest, RefreshSingleAndBatchWithFreeTimes)
{
    Deliver(10473, U16(1));
    EXPECT_EQ(1, team->getFreeTimes());
    Deliver(10460, U16(0) + U16(1) + Record(2, 101, 0, 201, 0, 301, 0));
    // single refresh: applied to the slot, batch results untouched, one free refresh used
    Deliver(10468, U8(1) + U8(1) + U16(1) + Record(3, 103, 1, 205, 0, 302, 0));
    // The reply starts with the mode, 1 for single and 2 for batch, then the result, a count and
    // the records. A single refresh writes straight into the slot, locks included.
    EXPECT_EQ((std::vector<int>{103, 1, 205, 0, 302, 0}), columns(2));
    EXPECT_EQ((std::vector<int>{1}), batchSlots());
    EXPECT_EQ(0, team->getFreeTimes());
    // batch refresh: replaces the results; free times stay at 0
    Deliver(10468, U8(2) + U8(1) + U16(2) + Record(5, 101, 0, 202, 0, 303, 0) + Record(5, 102, 0, 203, 0, 304, 0));
    EXPECT_EQ((std::vector<int>{4, 4}), batchSlots());
    EXPECT_EQ(0, team->getFreeTimes());
    // Batch results wait in their own list; slot 5 itself stays untouched until one of them is
    // selected.
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0}), columns(4));
    // a batch refresh of no results empties them
    Deliver(10468, U8(2) + U8(1) + U16(0));
    EXPECT_TRUE(batchSlots().empty());

    struct Case {
        int result;
        const char* lite;
    } cases[] = {{2, "未解锁该副将"}, {3, "消耗品不足"}, {4, "需VIP等级达到5级"}, {9, nullptr}};
    // Starting from 2 leaves room to see a wrong deduction, which a count already at 0 would hide.
    team->setFreeTimes(2);
    for (const Case& c : cases) {
        dialogs.clear();
        Deliver(10468, U8(1) + U8(c.result));
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(c.lite ? 1u : 0u, dialogs.lites.size()) << c.result;
        if (c.lite && !dialogs.lites.empty()) EXPECT_EQ(c.lite, dialogs.lites[0]);
        EXPECT_EQ(2, team->getFreeTimes());
    }
    // cut short: nothing applied, no free refresh used
    Deliver(10468, U8(1) + U8(1) + U16(1) + Head(Record(3, 1, 1, 1, 1, 1, 1), 6));
    EXPECT_EQ((std::vector<int>{103, 1, 205, 0, 302, 0}), columns(2));
    EXPECT_EQ(2, team->getFreeTimes());
}

TEST_F(LieutenantTest, SelectAndGiveUpBatchResults)
{
    team->setFreeTimes(1);
    Deliver(10460, U16(0) + U16(2) + Record(2, 101, 0, 201, 0, 301, 0) + Record(2, 102, 0, 202, 0, 302, 0));
    Deliver(10477, U8(1));  // refused give-up keeps them
    EXPECT_EQ(2u, batchSlots().size());

    struct Case {
        int result;
        const char* lite;
    } cases[] = {{1, "没有批量刷新属性可选"}, {2, "选择属性索引参数错误"}, {3, "未解锁该副将"}, {4, nullptr}};
    for (const Case& c : cases) {
        dialogs.clear();
        Deliver(10475, U8(c.result));
        EXPECT_EQ(c.lite ? 1u : 0u, dialogs.lites.size()) << c.result;
        if (c.lite && !dialogs.lites.empty()) EXPECT_EQ(c.lite, dialogs.lites[0]);
        EXPECT_EQ(2u, batchSlots().size());
    }

    // For this reply and 10477 the success code is 0, not 1 as in the others. The chosen record
    // comes back in the reply, is written to slot 2, and the remaining results are discarded.
    Deliver(10475, U8(0) + Record(2, 102, 0, 202, 0, 302, 0));
    EXPECT_EQ((std::vector<int>{102, 0, 202, 0, 302, 0}), columns(1));
    EXPECT_TRUE(batchSlots().empty());
    EXPECT_EQ(0, team->getFreeTimes());

    Deliver(10460, U16(0) + U16(1) + Record(2, 101, 0, 201, 0, 301, 0));
    Deliver(10477, U8(0));
    EXPECT_TRUE(batchSlots().empty());
}

TEST_F(LieutenantTest, UnlockedSlotsAndFreeRefreshes)
{
    // The list holds one-based slots: 1 and 4 set indexes 0 and 3, and 7 is ignored.
    Deliver(10470, U16(3) + U8(1) + U8(4) + U8(7));
    std::vector<int> unlocked;
    for (int i = 0; i < 6; ++i) unlocked.push_back(aid(i)->getIsUlock());
    EXPECT_EQ((std::vector<int>{1, 0, 0, 1, 0, 0}), unlocked);
    Deliver(10470, U16(2) + U8(2));  // cut short: nothing applied
    EXPECT_EQ(0, aid(1)->getIsUlock());

    // 300 does not fit in one byte, so this fails if the count is read as 8 bits. The single byte
    // sent next is too short and must leave 300 in place.
    Deliver(10473, U16(300));
    EXPECT_EQ(300, team->getFreeTimes());
    Deliver(10473, U8(1));
    EXPECT_EQ(300, team->getFreeTimes());
}

TEST_F(LieutenantTest, HighAttributesLeftUnlocked)
{
    struct Case {
        int atk, lock2, hp, lock3, special;
        bool warned;
    } cases[] = {
        {204, 0, 301, 0, 0, true},    // attack 1800 unlocked
        {203, 0, 301, 0, 0, false},   // 1200 and 300
        {204, 1, 301, 0, 0, false},   // attack locked, HP low
        {204, 1, 205, 0, 0, true},    // attack locked, HP 2500 unlocked
        {204, 1, 205, 1, 0, false},   // both locked
        {0, 0, 999, 0, 0, false},     // templates not found do not count
        {201, 0, 301, 0, 112, false}, // the special column never counts
    };
    // All five columns are set again in each round, so no case inherits values from the one
    // before. A warning means an attack or HP column holds a high value and is not locked: in the
    // fourth case the locked 1800 is passed over, but the open 2500 counts.
    for (const Case& c : cases) {
        aid(2)->setAtkID(c.atk);
        aid(2)->setLock2(c.lock2);
        aid(2)->setHP(c.hp);
        aid(2)->setLock3(c.lock3);
        aid(2)->setSpecialID(c.special);
        EXPECT_EQ(c.warned, team->getUp4StarIsLocked(2)) << c.atk << " " << c.hp;
    }
    aid(2)->setAtkID(203);
    aid(2)->setLock2(0);
    // The limit is inclusive: 203 is worth 1200, so 1200 matches and 1201 does not. HP 301, left
    // over from the last case, is worth 300 and reaches neither. An index past the last slot
    // answers false even for a limit of 0.
    EXPECT_TRUE(team->getIsLockedByValue(2, 1200));
    EXPECT_FALSE(team->getIsLockedByValue(2, 1201));
    EXPECT_FALSE(team->getIsLockedByValue(6, 0));
}

TEST_F(LieutenantTest, ActivityAndFightPowerBonus)
{
    LieutenantData* slot = aid(0);
    // A slot becomes active when it has a general and its special attribute names that general's
    // template. The steps below add one condition at a time and then break it with 999, an id that
    // is not in the table.
    EXPECT_FALSE(slot->isActive());
    EXPECT_EQ(0, slot->getFighterChange());
    slot->setSpecialID(101);  // names 10001
    EXPECT_FALSE(slot->isActive());
    slot->setGer(gers->getGerDataByUID(1001));
    EXPECT_TRUE(slot->isActive());
    EXPECT_EQ(150, slot->getFighterChange());  // 20000 in the shipped bonus table
    slot->setSpecialID(999);
    EXPECT_FALSE(slot->isActive());
    slot->setGer(gers->getGerDataByUID(1002));
    EXPECT_EQ(0, slot->getFighterChange());   // 4000 is under the first threshold

    // A treasure, a slot index past the end and an unknown item id are all refused through the
    // return value. Taking equipment off reports a null item or a bad index in the same way.
    EXPECT_FALSE(team->equipUpLiByItemUID(0, 2003));  // treasure
    EXPECT_FALSE(team->equipUpLiByItemUID(6, 2001));
    EXPECT_FALSE(team->equipUpLiByItemUID(0, 9999));
    EXPECT_TRUE(team->equipUpLiByItemUID(0, 2002));
    EXPECT_FALSE(team->equipDownLiByItemUID(0, nullptr));
    EXPECT_FALSE(team->equipDownLiByItemUID(6, items->getItemDataByUID(2002)));
    EXPECT_TRUE(team->equipDownLiByItemUID(0, items->getItemDataByUID(2002)));
    EXPECT_EQ(nullptr, slot->getEquip2());
}

}  // namespace

}  // namespace test_team_lieutenant
