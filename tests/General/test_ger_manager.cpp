// The general tables and the roster order.

#include "DataFixtures.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "ShippedResources.h"
#include "cocoa/CCArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_ger_manager {

namespace {

// Runs the general manager on the shipped table or on small tables written by the test. The
// manager is a singleton that keeps its rows and roster, so it is destroyed after each test.
class GerManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resources are chosen before the manager is first asked for; the shipped table test
        // loads nothing itself and relies on this order.
        zrtest::UseShippedResources();
        manager = ZR_GerManager::getInstance();
    }
    void TearDown() override { ZR_GerManager::destroyInstance(); }

    // Writes the rows to a file with a new number and loads it, so no two fixtures share a name.
    // The ASSERT leaves this helper but not the calling test, which goes on after the failure.
    void loadFixture(const std::string& rows)
    {
        static int serial = 0;
        std::string name = "xml/test_general_" + std::to_string(++serial) + ".xml";
        zrtest::WriteDataFile(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<generals>" + rows + "</generals>");
        ASSERT_TRUE(manager->initTemplete(name.c_str()));
    }

    ZR_GerManager* manager = nullptr;
};

TEST_F(GerManagerTest, ShippedTableHasItsGenerals)
{
    GerTemplete* first = manager->getGerTempleteByID(10001);
    ASSERT_NE(nullptr, first);
    EXPECT_STRNE("", first->getGerName());
    EXPECT_GE(first->getGerStar(), 1);
    EXPECT_STRNE("", first->getGerFace());
    EXPECT_STRNE("", first->getGerCard());
    for (unsigned short id = 10001; id <= 10012; ++id)
        EXPECT_NE(nullptr, manager->getGerTempleteByID(id)) << id;
}

TEST_F(GerManagerTest, LookUpsThatMissGiveNull)
{
    // 0 and 65535 are the two ends of the id's range.
    EXPECT_EQ(nullptr, manager->getGerTempleteByID(0));
    EXPECT_EQ(nullptr, manager->getGerTempleteByID(65535));
    EXPECT_FALSE(manager->initTemplete("xml/no_such_general_table.xml"));
}

TEST_F(GerManagerTest, RowsAreReadInColumnOrder)
{
    loadFixture("<general gertypeid=\"901\" gername=\"甲\" gestar=\"3\" gerkingdom=\"2\"/>"
                // out of order: reading stops at gertypeid, so the row lands under id 0
                "<general gername=\"乙\" gertypeid=\"902\" gerface=\"face.png\"/>"
                "<general gertypeid=\"901\" gername=\"丙\"/>"
                "<general/>"
                "<other gertypeid=\"903\"/>");
    GerTemplete* first = manager->getGerTempleteByID(901);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("甲", first->getGerName()); // the first row of an id stays
    EXPECT_EQ(3, first->getGerStar());
    EXPECT_EQ(2, first->getGerKingdom());
    // Nothing is stored under 902, since that id was not read, nor under 903, whose element has
    // another name.
    EXPECT_EQ(nullptr, manager->getGerTempleteByID(902));
    EXPECT_EQ(nullptr, manager->getGerTempleteByID(903));
    // The empty row carries no id either, but it does not replace the one already stored under 0.
    GerTemplete* stopped = manager->getGerTempleteByID(0);
    ASSERT_NE(nullptr, stopped);
    EXPECT_STREQ("乙", stopped->getGerName());
    EXPECT_STREQ("", stopped->getGerFace());
}

TEST_F(GerManagerTest, RealNameCarriesRankMarks)
{
    loadFixture("<general gertypeid=\"911\" gername=\"关长风\"/>");
    struct Case
    {
        unsigned short type;
        unsigned short rank;
        const char* expected;
    };
    // The tens of the rank choose the mark and the units the number: 15 is the second rank with
    // +5, and 10 has no number. Type 912 has no row, and its name comes back as a single space.
    const Case cases[] = {
        {911, 0, "关长风"},
        {911, 5, "关长风 +5"},
        {911, 10, "[神] 关长风"},
        {911, 15, "[神] 关长风 +5"},
        {911, 20, "[圣] 关长风"},
        {911, 25, "[圣] 关长风 +5"},
        {912, 5, " "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, manager->getGerRealName(c.type, c.rank)) << c.rank;
}

TEST_F(GerManagerTest, NewGeneralFlag)
{
    EXPECT_FALSE(manager->getGerNew());
    manager->setGerNew(true);
    EXPECT_TRUE(manager->getGerNew());
}

// The roster keeps the reference; the pointer returned is borrowed from it.
GerData* addGer(cocos2d::CCArray* roster, unsigned long long id, unsigned short type, unsigned short quality,
                unsigned short level)
{
    GerData* ger = new GerData();
    ger->setGerID(id);
    ger->setGerTypeID(type);
    ger->setGerQuallity(quality);
    ger->setGerLevel(level);
    roster->addObject(ger);
    ger->release();
    return ger;
}

// The key is ten times the star plus the quality, so quality 12 on three stars gives 42 and beats
// quality 2 with 32, but not a plain five-star's 50.
TEST_F(GerManagerTest, RosterSortsByStarAndQualityThenLevelThenType)
{
    loadFixture("<general gertypeid=\"921\" gername=\"a\" gestar=\"3\"/>"
                "<general gertypeid=\"922\" gername=\"b\" gestar=\"3\"/>"
                "<general gertypeid=\"923\" gername=\"c\" gestar=\"5\"/>");
    cocos2d::CCArray* roster = manager->getGerDataArray();
    addGer(roster, 1, 921, 2, 10);   // key 32
    addGer(roster, 2, 922, 12, 1);   // key 42
    addGer(roster, 3, 923, 0, 1);    // key 50
    addGer(roster, 4, 922, 2, 10);   // key 32, same level as 1, larger type
    addGer(roster, 5, 999, 0, 80);   // no template: key 0
    addGer(roster, 6, 921, 2, 20);   // key 32, higher level
    manager->sortGerDataArray();
    std::vector<unsigned long long> order;
    for (unsigned int i = 0; i < roster->count(); ++i)
        order.push_back(static_cast<GerData*>(roster->objectAtIndex(i))->getGerID());
    // Generals 6, 1 and 4 share key 32: level 20 goes first, then the smaller type 921 before 922.
    // General 5 has level 80 but key 0, so level does not lift it above a better key.
    EXPECT_EQ((std::vector<unsigned long long>{3, 2, 6, 1, 4, 5}), order);
}

}  // namespace

}  // namespace test_ger_manager
