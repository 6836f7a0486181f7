// The guild tech manager: its two-level table, the info reply read whole
// record by record, and the level-up reply that adds the new row's bonus and spends its rice.

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "GuildDataFixture.h"
#include "GuildTechTestSupport.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_UnionScienceData.h"

namespace test_guild_tech {

using namespace guildtest;
using techtest::Tech;
using techtest::techInfo;

namespace {

const char* const kTable = "xml/coalition_ology.xb";

class GuildTechDataTest : public GuildDataTest
{
protected:
    void TearDown() override
    {
        ZR_UnionScienceData::destoryInstance();
        zrtest::RemoveDataFile(kTable);
        GuildDataTest::TearDown();
    }
    // A fresh manager over this table text ("" for no file).
    ZR_UnionScienceData* over(const std::string& body)
    {
        ZR_UnionScienceData::destoryInstance();
        zrtest::RemoveDataFile(kTable);
        if (!body.empty())
            zrtest::WriteScrambledDataFile(kTable, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body);
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        return ZR_UnionScienceData::getInstance();
    }
    void toTech(unsigned short id, const std::string& payload)
    {
        hubtest::deliver(ZR_UnionScienceData::getInstance(), id, payload);
    }
    // "id:level:bonus" of each record, in array order.
    std::string records()
    {
        std::string out;
        cocos2d::CCArray* list = ZR_UnionScienceData::getInstance()->GetUnionScienceData();
        for (unsigned int i = 0; i < list->count(); ++i)
        {
            ZR_UnionScienceDetailTemplete* t = at<ZR_UnionScienceDetailTemplete>(list, i);
            out += (i ? " " : "") + std::to_string(t->getTekID()) + ":" + std::to_string(t->getTekLevel()) + ":" +
                   std::to_string(t->getTekAdd());
        }
        return out;
    }
};

const char* const kSmallTable =
    "<ology>"
    "<ologyID id=\"1003\">"
    "<coalition pos=\"3\" type=\"1\" attribute=\"120\" consume=\"1500\"/>"
    "<coalition pos=\"4\" type=\"1\" attribute=\"150\" consume=\"2000\"/>"
    "<coalition pos=\"4\" type=\"1\" attribute=\"999\" consume=\"9\"/>"
    "<other pos=\"9\" attribute=\"7\"/>"
    "</ologyID>"
    "<ologyID id=\"1004\">"
    "<coalition consume=\"40\" pos=\"10\"/>"
    "<coalition pos=\"1\" attribute=\"200\"/>"
    "</ologyID>"
    "<ologyID><coalition pos=\"2\" attribute=\"5\"/></ologyID>"
    "<coalition pos=\"5\" attribute=\"1\"/>"
    "</ology>";

}  // namespace

// Rows by (level, tech): the first of a level wins, attributes in any order,
// absent ones 0, rows of a tech without id under 0; elements of other names
// make no row. The top level is the highest row's, 65535 for a rowless tech.
TEST_F(GuildTechDataTest, TheTableKeepsTheFirstRowOfEachLevelAndTheTopLevel)
{
    ZR_UnionScienceData* data = over(kSmallTable);
    struct Row
    {
        unsigned short level, tech;
        bool found;
        unsigned int add, consume;
    } rows[] = {
        {4, 1003, true, 150, 2000}, {3, 1003, true, 120, 1500}, {9, 1003, false, 0, 0},
        {10, 1004, true, 0, 40},    {1, 1004, true, 200, 0},    {2, 0, true, 5, 0},
        {5, 0, false, 0, 0},        {4, 1004, false, 0, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(std::to_string(r.tech) + " level " + std::to_string(r.level));
        ZR_UnionScienceTemplete* row = data->getUnionScienceTemplete(r.level, r.tech);
        ASSERT_EQ(r.found, row != nullptr);
        if (row)
        {
            EXPECT_EQ(r.add, row->getTekAdd());
            EXPECT_EQ(r.consume, row->getTekConsume());
        }
    }
    struct Top
    {
        unsigned short tech, level;
    } tops[] = {{1003, 4}, {1004, 10}, {0, 2}, {1005, 65535}};
    for (const Top& t : tops)
        EXPECT_EQ(t.level, data->getUnionScienceTempleteMaxLevel(t.tech)) << t.tech;

    // Without a file no tech has a row.
    data = over("");
    EXPECT_TRUE(data->getTempletes().empty());
    EXPECT_EQ(65535, data->getUnionScienceTempleteMaxLevel(1003));
}

// The info reply replaces the records, in reply order; a short reply keeps
// only the entries read whole.
TEST_F(GuildTechDataTest, InfoRepliesKeepTheEntriesReadWhole)
{
    over(kSmallTable);
    struct Case
    {
        const char* what;
        std::string payload;
        std::string records;
    } cases[] = {
        {"two techs", techInfo({{1005, 7, 1450}, {1001, 2, 250}}), "1005:7:1450 1001:2:250"},
        {"none", techInfo({}), ""},
        {"count above the entries", "0003" + techInfo({{1003, 3, 300}, {1004, 1, 200}}).substr(4) + "1005 0002",
         "1003:3:300 1004:1:200"},
        {"cut count", "00", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        toTech(14202, techInfo({{1008, 9, 9}}));
        toTech(14202, c.payload);
        EXPECT_EQ(c.records, records());
    }
    EXPECT_EQ(nullptr, ZR_UnionScienceData::getInstance()->getUnionScienceDetailTemplete(1001));
}

// A level-up adds the new level's row to the bonus held and spends its rice from the guild's; refusals show their
// text and change nothing.
TEST_F(GuildTechDataTest, ALevelUpAddsTheNewRowsBonusAndSpendsItsRice)
{
    over(kSmallTable);
    struct Case
    {
        const char* what;
        std::string payload;
        std::string records;
        std::string lite;
        unsigned long long rice = 2500, riceAfter = 2500;  // the guild's, before and after
    } cases[] = {
        {"level 4: its 2000 rice spent", "01 03EB 0004", "1003:4:450 1004:1:200", "", 2500, 500},
        {"level 4 with less rice than it cost", "01 03EB 0004", "1003:4:450 1004:1:200", "", 1999, 0},
        {"no row for the level", "01 03EB 0009", "1003:3:300 1004:1:200", ""},
        {"no record for the tech", "01 03ED 0004", "1003:3:300 1004:1:200", ""},
        {"cut short", "01 03EB 00", "1003:3:300 1004:1:200", ""},
        {"not in a guild", "02", "1003:3:300 1004:1:200", "主公您不在联盟中"},
        {"no right", "03", "1003:3:300 1004:1:200", "主公您没有升级联盟科技权限"},
        {"guild level", "04", "1003:3:300 1004:1:200", "主公联盟等级需要提升才可以进行升级"},
        {"rice", "05", "1003:3:300 1004:1:200", "主公联盟军粮不足不能进行升级"},
        {"other", "07", "1003:3:300 1004:1:200", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dialogs = hubtest::Dialogs();
        ZR_GuildDataManager::getInstance()->setRice(c.rice);
        toTech(14202, techInfo({{1003, 3, 300}, {1004, 1, 200}}));
        toTech(14205, c.payload);
        EXPECT_EQ(c.records, records());
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(c.riceAfter, ZR_GuildDataManager::getInstance()->getRice());
    }
}

// What the two requests carry.
TEST_F(GuildTechDataTest, RequestsCarryTheTech)
{
    ZR_UnionScienceData* data = over(kSmallTable);
    EXPECT_EQ(std::vector<unsigned short>{14201}, sentBy([&] { data->cs_familytek_info(); }));
    EXPECT_EQ("", lastPayload(14201));
    EXPECT_EQ(std::vector<unsigned short>{14204}, sentBy([&] { data->cs_familytek_uplevel(1006); }));
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("03 EE")), lastPayload(14204));
}

}  // namespace test_guild_tech
