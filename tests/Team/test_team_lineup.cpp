// The lineup replies decoded from byte fixtures (position list, stand-up,
// move, fight-power push), cut-short and refused replies, the equipment
// bookkeeping, the lookups other screens ask, the unlock and bonus tables.

#include "TeamTestSupport.h"

#include "Game/General/GerTemplete.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Team/ZR_FightDataCover.h"

namespace test_team_lineup {

using namespace teamtest;

namespace {

class LineupTest : public TeamTest
{
protected:
    void SetUp() override
    {
        TeamTest::SetUp();
        loadItems("<Item Id=\"701\" Type=\"1\"/><Item Id=\"702\" Type=\"2\"/><Item Id=\"703\" Type=\"3\"/>"
                  "<Item Id=\"741\" Type=\"4\"/><Item Id=\"742\" Type=\"4\"/><Item Id=\"751\" Type=\"5\"/>");
        addGer(1001, 10001, 10, 0, 1500);
        addGer(1002, 10002, 20, 3, 2500);
        addGer(1003, 10003, 30, 0, 4000);
        addItem(2001, 701, 1);
        addItem(2002, 702, 2);
        addItem(2003, 741, 4);
        addItem(2004, 751, 5);
    }

    // The 10412 payload: entries of (general, position, items).
    struct Entry {
        unsigned long long ger;
        unsigned char pos;
        std::vector<unsigned long long> items;
    };
    static std::string posList(const std::vector<Entry>& entries)
    {
        std::string hex = U16(entries.size());
        for (const Entry& e : entries) {
            hex += U64(e.ger) + U8(e.pos) + U16(e.items.size());
            for (unsigned long long item : e.items) hex += U64(item);
        }
        return hex;
    }

    std::vector<unsigned long long> lineup()
    {
        std::vector<unsigned long long> ids;
        for (int i = 0; i < 6; ++i) ids.push_back(gerAt(i) ? gerAt(i)->getGerID() : 0);
        return ids;
    }
};

TEST_F(LineupTest, PositionListFillsPositionsAndEquipment)
{
    Deliver(10412, posList({{1001, 1, {2001, 2002, 2003}},
                            {1002, 6, {2004, 9999}},    // an unknown item is skipped
                            {1003, 7, {}},              // a position outside 1-6 is skipped
                            {4242, 3, {}}}));           // an unknown general leaves the place empty
    EXPECT_EQ((std::vector<unsigned long long>{1001, 0, 0, 0, 0, 1002}), lineup());
    EXPECT_EQ(2001u, itemAt(0, 1)->getItemUID());
    EXPECT_EQ(2002u, itemAt(0, 2)->getItemUID());
    EXPECT_EQ(2003u, itemAt(0, 4)->getItemUID());
    EXPECT_EQ(nullptr, itemAt(0, 3));
    EXPECT_EQ(2004u, itemAt(5, 5)->getItemUID());
    EXPECT_EQ(4000u, team->getFightPower());
    // lineup members come first in the roster
    cocos2d::CCArray* roster = gers->getGerDataArray();
    EXPECT_TRUE(team->checkInTeam(static_cast<GerData*>(roster->objectAtIndex(0))));
    EXPECT_TRUE(team->checkInTeam(static_cast<GerData*>(roster->objectAtIndex(1))));
    EXPECT_FALSE(team->checkInTeam(static_cast<GerData*>(roster->objectAtIndex(2))));

    // a new list replaces the old one whole
    Deliver(10412, posList({{1003, 2, {}}}));
    EXPECT_EQ((std::vector<unsigned long long>{0, 1003, 0, 0, 0, 0}), lineup());
    EXPECT_EQ(nullptr, itemAt(0, 1));
}

TEST_F(LineupTest, CutShortPositionListKeepsTheLineup)
{
    Deliver(10412, posList({{1001, 1, {2001}}, {1002, 2, {}}}));
    const std::string full = posList({{1003, 1, {2002}}, {1002, 4, {2004}}});
    const size_t size = zrtest::HexBytes(full).size();
    for (size_t cut : {size_t(0), size_t(1), size_t(10), size_t(12), size_t(20), size - 1}) {
        Deliver(10412, Head(full, cut));
        EXPECT_EQ((std::vector<unsigned long long>{1001, 1002, 0, 0, 0, 0}), lineup()) << cut;
        EXPECT_EQ(2001u, itemAt(0, 1) ? itemAt(0, 1)->getItemUID() : 0) << cut;
    }
    Deliver(10412, full);
    EXPECT_EQ((std::vector<unsigned long long>{1003, 0, 0, 1002, 0, 0}), lineup());
}

TEST_F(LineupTest, StandUpReplacesTheGeneralAndKeepsTheItems)
{
    Deliver(10412, posList({{1001, 2, {2001, 2003}}}));
    GerData* old = gers->getGerDataByUID(1001);
    old->setGerAttack(1);
    old->setGerHpMax(1);
    GerTemplete* templete = gers->getGerTempleteByID(10001);
    ASSERT_NE(nullptr, templete);

    dialogs.clear();
    Deliver(10408, U8(1) + U8(2) + U64(1003));
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ(1003u, gerAt(1)->getGerID());
    EXPECT_EQ(1003u, itemAt(1, 1)->getItemGerID());
    EXPECT_EQ(1003u, itemAt(1, 4)->getItemGerID());
    // the general that left gets its own values back
    EXPECT_EQ((unsigned int)ZR_GerManager::calGerAttack(templete->getGerAttack(), 10, 0), old->getGerAttack());
    EXPECT_EQ((unsigned int)ZR_GerManager::calGerHP(templete->getGerHpMax(), 10, 0), old->getGerHpMax());
    EXPECT_FALSE(team->checkInTeam(old));
    EXPECT_TRUE(dialogs.lites.empty());
}

TEST_F(LineupTest, RefusedOrShortStandUpChangesNothing)
{
    Deliver(10412, posList({{1001, 1, {}}}));
    struct Case {
        std::string payload;
        const char* lite;
    } cases[] = {
        {U8(2), "请求数据错误"},
        {U8(3), "该武将不存在"},
        {U8(4), "不能上阵相同武将"},
        {U8(9), nullptr},
        {"", nullptr},
        {U8(1) + U8(1), nullptr},                   // cut short after the result
        {U8(1) + U8(0) + U64(1002), nullptr},       // position 0
        {U8(1) + U8(7) + U64(1002), nullptr},       // position 7
    };
    for (const Case& c : cases) {
        dialogs.clear();
        Deliver(10408, c.payload);
        EXPECT_EQ(1, dialogs.removals) << c.payload;  // the caller's wait box closes
        EXPECT_EQ((std::vector<unsigned long long>{1001, 0, 0, 0, 0, 0}), lineup()) << c.payload;
        if (c.lite) {
            ASSERT_EQ(1u, dialogs.lites.size()) << c.payload;
            EXPECT_EQ(c.lite, dialogs.lites[0]);
        } else {
            EXPECT_TRUE(dialogs.lites.empty()) << c.payload;
        }
    }
}

TEST_F(LineupTest, FightPowerPushAndStandUpPendingPower)
{
    Deliver(10412, posList({{1001, 1, {}}, {1002, 3, {}}}));
    // position 2 has no general: nothing stored for it, the flag still goes up
    Deliver(10440, U16(3) + U8(1) + U64(7000) + U8(2) + U64(8000) + U8(9) + U64(1));
    EXPECT_EQ(7000u, gers->getGerDataByUID(1001)->getGerFightPower());
    EXPECT_EQ(7000u + 2500u, team->getFightPower());
    // a stand-up on position 2 finds no pending power there: the new general keeps its own
    Deliver(10408, U8(1) + U8(2) + U64(1003));
    EXPECT_EQ(4000u, gerAt(1)->getGerFightPower());
    // a stand-up on position 1 takes the pending power and lowers the flag
    Deliver(10408, U8(1) + U8(1) + U64(1003));
    EXPECT_EQ(1003u, gerAt(0)->getGerID());
    EXPECT_EQ(7000u, gerAt(0)->getGerFightPower());
    gerAt(0)->setGerFightPower(10);
    Deliver(10408, U8(1) + U8(1) + U64(1003));
    EXPECT_EQ(10u, gerAt(0)->getGerFightPower());
    // an empty push raises the flag again
    Deliver(10440, U16(0));
    Deliver(10408, U8(1) + U8(1) + U64(1003));
    EXPECT_EQ(7000u, gerAt(0)->getGerFightPower());
}

TEST_F(LineupTest, CutShortFightPowerPushChangesNothing)
{
    Deliver(10412, posList({{1001, 1, {}}}));
    Deliver(10440, U16(2) + U8(1) + U64(7000) + U8(1));
    EXPECT_EQ(1500u, team->getFightPower());
    Deliver(10440, U16(1) + U8(1) + Head(U64(7000), 4));
    EXPECT_EQ(1500u, team->getFightPower());
}

TEST_F(LineupTest, MoveSwapsWholePositions)
{
    Deliver(10412, posList({{1001, 1, {2001}}, {1002, 4, {2002}}}));
    team->setCurIndex(0);
    Deliver(10410, U8(1) + U8(1) + U8(4));
    EXPECT_EQ((std::vector<unsigned long long>{1002, 0, 0, 1001, 0, 0}), lineup());
    EXPECT_EQ(2002u, itemAt(0, 2)->getItemUID());
    EXPECT_EQ(2001u, itemAt(3, 1)->getItemUID());
    EXPECT_EQ(nullptr, itemAt(0, 1));
    EXPECT_EQ(0, team->getCurIndex());  // the screen moves CurIndex, not the data

    // onto an empty position
    Deliver(10410, U8(1) + U8(4) + U8(6));
    EXPECT_EQ((std::vector<unsigned long long>{1002, 0, 0, 0, 0, 1001}), lineup());
}

TEST_F(LineupTest, RefusedMoveLeavesLineupAndCurIndex)
{
    Deliver(10412, posList({{1001, 1, {2001}}, {1002, 4, {}}}));
    team->setCurIndex(3);
    for (const std::string& payload : {U8(0) + U8(1) + U8(4), U8(2), std::string(), U8(1) + U8(1),
                                       U8(1) + U8(0) + U8(4), U8(1) + U8(1) + U8(7)}) {
        dialogs.clear();
        Deliver(10410, payload);
        EXPECT_EQ((std::vector<unsigned long long>{1001, 0, 0, 1002, 0, 0}), lineup()) << payload;
        EXPECT_EQ(2001u, itemAt(0, 1)->getItemUID()) << payload;
        EXPECT_EQ(3, team->getCurIndex()) << payload;
        EXPECT_TRUE(dialogs.lites.empty()) << payload;
    }
}

TEST_F(LineupTest, EquipmentBookkeeping)
{
    Deliver(10412, posList({{1001, 1, {}}}));
    // equipment slots take any item of their slot number and replace what was there
    EXPECT_TRUE(team->equipUpByItemUID(0, 2001));
    ItemData* other = addItem(2011, 701, 1);
    EXPECT_TRUE(team->equipUpByItemUID(0, 2011));
    EXPECT_EQ(other, itemAt(0, 1));
    // the same item again changes nothing and keeps its one reference from the position
    const unsigned int held = other->retainCount();
    EXPECT_TRUE(team->equipUpByItemUID(0, 2011));
    EXPECT_EQ(held, other->retainCount());
    team->equipDownByItemUID(0, 2011);
    EXPECT_EQ(held - 1, other->retainCount());
    EXPECT_TRUE(team->equipUpByItemUID(0, 2011));

    // misses
    EXPECT_FALSE(team->equipUpByItemUID(0, 9999));
    EXPECT_FALSE(team->equipUpByItemUID(6, 2001));
    EXPECT_FALSE(team->equipUpByItemUID(255, 2001));
    EXPECT_FALSE(team->equipDownByItemUID(0, 9999));
    EXPECT_FALSE(team->equipDownByItemUID(6, 2011));

    // treasures: two of the same item type never share a position
    EXPECT_TRUE(team->equipUpByItemUID(0, 2003));   // type 4 in slot 4
    addItem(2012, 742, 6);                          // type 4 in slot 6
    EXPECT_FALSE(team->equipUpByItemUID(0, 2012));
    EXPECT_EQ(nullptr, itemAt(0, 6));
    EXPECT_TRUE(team->equipUpByItemUID(0, 2004));   // type 5 in slot 5
    addItem(2013, 742, 4);                          // same type replacing slot 4 itself
    EXPECT_TRUE(team->canEquipTreasure(0, 4, 2013));
    EXPECT_TRUE(team->equipUpByItemUID(0, 2013));
    EXPECT_EQ(2013u, itemAt(0, 4)->getItemUID());
    // a treasure slot 7-11 is accepted and stored nowhere
    addItem(2014, 751, 8);
    EXPECT_FALSE(team->equipUpByItemUID(0, 2014));  // type 5 already in slot 5
    addItem(2015, 741, 9);
    EXPECT_FALSE(team->equipUpByItemUID(0, 2015));  // type 4 in slot 4
    addItem(2016, 702, 0);                          // slot 0
    EXPECT_FALSE(team->equipUpByItemUID(0, 2016));
    // a non-treasure in a treasure slot is refused
    addItem(2017, 701, 5);
    EXPECT_FALSE(team->equipUpByItemUID(0, 2017));

    // down clears the slot the item names, whatever it holds
    EXPECT_TRUE(team->equipDownByItemUID(0, 2001));
    EXPECT_EQ(nullptr, itemAt(0, 1));
    EXPECT_TRUE(team->equipDownByItemUID(0, 2013));
    EXPECT_EQ(nullptr, itemAt(0, 4));
    EXPECT_FALSE(team->equipDownByItemUID(0, 2014));  // slot 8
}

TEST_F(LineupTest, LookUps)
{
    Deliver(10412, posList({{1001, 2, {}}, {1002, 5, {}}}));
    aid(0)->setGer(gers->getGerDataByUID(1003));
    EXPECT_EQ(1, team->getGerPosByGerID(1001));
    EXPECT_EQ(4, team->getGerPosByGerID(1002));
    EXPECT_EQ(6, team->getGerPosByGerID(1003));  // only a lieutenant
    EXPECT_EQ(6, team->getGerPosByGerID(0));
    EXPECT_TRUE(team->checkInTeam(gers->getGerDataByUID(1003)));
    EXPECT_FALSE(team->checkInTeam(nullptr));
    GerData stranger;
    stranger.setGerID(77);
    EXPECT_FALSE(team->checkInTeam(&stranger));
    EXPECT_EQ(4000u, team->getFightPower());  // lieutenants do not count
    EXPECT_EQ(nullptr, team->getTeamMemberByIndex(-1));
    EXPECT_EQ(nullptr, team->getTeamMemberByIndex(6));
    EXPECT_EQ(nullptr, team->getLiMemberByIndex(6));

    dialogs.clear();
    EXPECT_FALSE(ZR_TeamData::isTeamNone());
    EXPECT_TRUE(dialogs.boxes.empty());
    Deliver(10412, U16(0));
    EXPECT_TRUE(ZR_TeamData::isTeamNone());
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("不能战斗", dialogs.boxes[0].title);
    EXPECT_EQ("没有安排队伍", dialogs.boxes[0].text);
    EXPECT_EQ("确定", dialogs.boxes[0].button1);
}

TEST_F(LineupTest, StandUpOutsideThePositionsIsRefused)
{
    EXPECT_FALSE(team->gerUpByGerID(0, 1001));
    EXPECT_FALSE(team->gerUpByGerID(7, 1001));
    team->exchangeGerPos(0, 3);
    team->exchangeGerPos(2, 9);
    EXPECT_EQ((std::vector<unsigned long long>{0, 0, 0, 0, 0, 0}), lineup());
}

TEST(TeamUnlocks, OpenPositionsAndLevels)
{
    const int levels[] = {1, 4, 5, 14, 15, 24, 25, 80};
    const int open[] = {3, 3, 4, 4, 5, 5, 6, 6};
    for (size_t i = 0; i < sizeof(levels) / sizeof(levels[0]); ++i)
        EXPECT_EQ(open[i], ZR_TeamData::getLimitGerByLevel(levels[i])) << levels[i];
    const int indexes[] = {-1, 0, 1, 2, 3, 4, 5, 6};
    const int opening[] = {99, 1, 1, 1, 5, 15, 25, 99};
    for (size_t i = 0; i < sizeof(indexes) / sizeof(indexes[0]); ++i)
        EXPECT_EQ(opening[i], ZR_TeamData::getLimitLevelByIndex(indexes[i])) << indexes[i];
    // an index opens exactly at the level where it fits under the limit
    for (int index = 0; index < 6; ++index) {
        int level = ZR_TeamData::getLimitLevelByIndex(index);
        EXPECT_GT(ZR_TeamData::getLimitGerByLevel(level), index);
        if (level > 1) EXPECT_LE(ZR_TeamData::getLimitGerByLevel(level - 1), index);
    }
}

TEST_F(LineupTest, FightPowerBonusTable)
{
    // the shipped table
    EXPECT_EQ(0, team->getFightPowerToAddByFightPower(4999));
    EXPECT_EQ(50, team->getFightPowerToAddByFightPower(5000));
    EXPECT_EQ(300, team->getFightPowerToAddByFightPower(4000000000u));

    struct Case {
        const char* rows;
        unsigned int power;
        int bonus;
    } cases[] = {
        {"<battle fightpower=\"1000\" toadd=\"50\"/><battle fightpower=\"5000\" toadd=\"120\"/>", 999, 0},
        {"<battle fightpower=\"1000\" toadd=\"50\"/><battle fightpower=\"5000\" toadd=\"120\"/>", 1000, 50},
        {"<battle fightpower=\"1000\" toadd=\"50\"/><battle fightpower=\"5000\" toadd=\"120\"/>", 4999, 50},
        {"<battle fightpower=\"1000\" toadd=\"50\"/><battle fightpower=\"5000\" toadd=\"120\"/>", 5000, 120},
        {"<battle fightpower=\"1000\" toadd=\"50\"/><battle fightpower=\"5000\" toadd=\"120\"/>", 90000, 120},
        // rows are walked in file order, not sorted
        {"<battle fightpower=\"5000\" toadd=\"120\"/><battle fightpower=\"1000\" toadd=\"50\"/>", 3000, 0},
        {"<battle fightpower=\"5000\" toadd=\"120\"/><battle fightpower=\"1000\" toadd=\"50\"/>", 6000, 50},
        // rows of other names or without attributes are not rows
        {"<other fightpower=\"1\" toadd=\"9\"/><battle/><battle fightpower=\"10\" toadd=\"7\"/>", 10, 7},
        {"", 100, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(team->initFightPowerToAddMap(writeTable("buff", c.rows).c_str()));
        EXPECT_EQ(c.bonus, team->getFightPowerToAddByFightPower(c.power)) << c.rows << " " << c.power;
    }
    EXPECT_FALSE(team->initFightPowerToAddMap("xml/no_such_buff_table.xml"));
    EXPECT_EQ(0, team->getFightPowerToAddByFightPower(100000));
}

TEST_F(LineupTest, OtherIdsAndEmptyResponsesAreIgnored)
{
    Deliver(10412, posList({{1001, 1, {}}}));
    Deliver(10411, posList({}));
    Deliver(10999, "");
    team->onServerMsgRecv(nullptr, nullptr);
    EXPECT_EQ((std::vector<unsigned long long>{1001, 0, 0, 0, 0, 0}), lineup());
}

}  // namespace

// The lineup of the data bootstrap says once, naming the reply, when it ends
// before its last entry; a whole list says nothing.
TEST_F(LineupTest, ACutLineupIsLoggedOnce)
{
    const std::string line = "zr_log_ reply 10412 cut short";
    const std::string whole = posList({{1001, 1, {2001}}, {1002, 2, {}}});
    const zrtest::Bytes bytes = zrtest::HexBytes(whole);
    struct Case {
        const char* what;
        std::string payload;
        size_t lines;
    } cases[] = {
        {"whole list", whole, 0},
        {"without its last byte", zrtest::ToHex(zrtest::Bytes(bytes.begin(), bytes.end() - 1)), 1},
        {"the count only", zrtest::ToHex(zrtest::Bytes(bytes.begin(), bytes.begin() + 2)), 1},
        {"empty", "", 1},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Deliver(10412, c.payload);
        std::string log = testing::internal::GetCapturedStderr();
        size_t found = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++found;
        EXPECT_EQ(c.lines, found) << c.what << "\n" << log;
    }
}

}  // namespace test_team_lineup
