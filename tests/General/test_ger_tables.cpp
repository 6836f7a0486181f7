// The general, cost, title, skill and destiny tables read from small table
// files, and the shipped tables holding together.

#include "GeneralTestSupport.h"
#include "ShippedResources.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_DestinyAttribute.h"
#include "Game/General/ZR_DestinyData.h"
#include "Game/General/ZR_DestinyManager.h"
#include "Game/General/ZR_GerQualityCostSpecialTemplete.h"
#include "Game/General/ZR_GerQualityCostTemplete.h"
#include "Game/General/ZR_SkillData.h"
#include "Game/General/ZR_SkillManager.h"
#include "Game/Team/ZR_TeamData.h"
#include "SocketClient.h"

#include <gtest/gtest.h>

namespace test_ger_tables {

using gertest::WriteTable;

namespace {

// Names for attribute types 1, 2 and 17 only. The tests also use types missing here, such as 9 and
// 99, to see that their name comes out as an empty string.
const char* const kNames = "<Attribute Type=\"1\" Name=\"攻击\"/><Attribute Type=\"2\" Name=\"生命\"/>"
                           "<Attribute Type=\"17\" Name=\"攻击加成\"/>";

// Unlike a fixture with its own small tables, this one loads nothing in SetUp, so the manager
// starts with the shipped tables and each test replaces or extends what it needs. The last test
// relies on that untouched state.
class GerTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        manager = ZR_GerManager::getInstance();
    }
    void TearDown() override
    {
        ZR_GerManager::destroyInstance();
        ZR_TeamData::destroyInstance();
        // The skill and destiny managers are not destroyed like the others, so their default
        // tables are loaded again. Without this the small tables, or the empty skill table left by
        // a failed load, would still be there when the shipped tables are checked.
        ZR_SkillManager::getInstance()->initSkillData();
        ZR_DestinyManager::getInstance()->initDestinyData();
        cocos2d::extension::SocketClient::destroyInstance();
    }
    ZR_GerManager* manager = nullptr;
};

TEST_F(GerTables, TemplateReadsFieldsTalentsSkillsAndDestinies)
{
    std::string names = WriteTable("names", kNames);
    // The rows mix good entries with odd ones: attributes in either order, an unknown child, a
    // skill number beyond the slots, a skill and a destiny without an id, and more destinies than
    // fit. Reading must get past each of them and still fill the fields after it.
    std::string table = WriteTable(
        "general",
        "<general gertypeid=\"931\" gername=\"甲\" gerface=\"f.png\" gercard=\"c.png\" gerdescription=\"d\" gestar=\"4\""
        " gerkingdom=\"3\" gerAttack=\"500\" gerHpMax=\"4000\" gerCost=\"-7\" rankgod=\"41\" ranksaint=\"42\""
        " superstar=\"43\" superstar2=\"44\" gerletter1=\"45\" gerletter2=\"46\">"
        "  <Atrributes><Attribute Value=\"2.5\" Type=\"2\"/><Attribute Type=\"9\" Value=\"7\"/><x/></Atrributes>"
        "  <skills><skill3 skillID=\"300\"/><skill9 skillID=\"900\"/><skill7/></skills>"
        "  <destinys><destiny destinyID=\"1\"/><destiny/><destiny destinyID=\"3\"/><destiny destinyID=\"4\"/>"
        "    <destiny destinyID=\"5\"/><destiny destinyID=\"6\"/><destiny destinyID=\"7\"/></destinys>"
        "</general>"
        // no title attributes: both title nodes stay 0
        "<general gertypeid=\"932\" gername=\"乙\" gestar=\"1\"/>");
    ASSERT_TRUE(manager->initTemplete(table.c_str(), names.c_str()));

    GerTemplete* t = manager->getGerTempleteByID(931);
    ASSERT_NE(nullptr, t);
    EXPECT_STREQ("甲", t->getGerName());
    EXPECT_STREQ("f.png", t->getGerFace());
    EXPECT_STREQ("c.png", t->getGerCard());
    EXPECT_STREQ("d", t->getGerDescription());
    EXPECT_EQ(4, t->getGerStar());
    EXPECT_EQ(3, t->getGerKingdom());
    EXPECT_EQ(500u, t->getGerAttack());
    EXPECT_EQ(4000u, t->getGerHpMax());
    // The cost is signed, so a negative number has to come through unchanged.
    EXPECT_EQ(-7, t->getGerCost());
    EXPECT_EQ(41, t->getRankGodID());
    EXPECT_EQ(42, t->getRankSaintID());
    EXPECT_EQ(43, t->getSuperGer());
    EXPECT_EQ(44, t->getSuperGer2());
    EXPECT_EQ(45, t->getGerLetter());
    EXPECT_EQ(46, t->getGerLetter2());

    // The unknown child adds no talent, so two of the three children are kept, in file order.
    ASSERT_EQ(2u, t->getTalentList()->count());
    ZR_DestinyAttribute* hp = static_cast<ZR_DestinyAttribute*>(t->getTalentList()->objectAtIndex(0));
    EXPECT_EQ(2, hp->getType());
    EXPECT_FLOAT_EQ(2.5f, hp->getValue());
    EXPECT_STREQ("生命", hp->getName());
    ZR_DestinyAttribute* unnamed = static_cast<ZR_DestinyAttribute*>(t->getTalentList()->objectAtIndex(1));
    EXPECT_EQ(9, unnamed->getType());
    EXPECT_STREQ("", unnamed->getName());

    // The number in the element name picks the slot, not its position among the children: skill3
    // comes first but lands at index 2. skill9 has no slot and is dropped, and skill7 without an
    // id leaves its slot at 0.
    const int skills[] = {0, 0, 300, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(skills[i], t->getSkillIDByIndex(i)) << i;
    // An index outside the seven slots, on either side, gives 0, the same value as an empty slot.
    EXPECT_EQ(0, t->getSkillIDByIndex(7));
    EXPECT_EQ(0, t->getSkillIDByIndex(-1));
    // Five slots: the sixth and seventh destiny are not kept.
    const int destinies[] = {1, 0, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(destinies[i], t->getDestinyByIndex(i)) << i;
    EXPECT_EQ(0, t->getDestinyByIndex(5));

    GerTemplete* plain = manager->getGerTempleteByID(932);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(0, plain->getGerLetter());
    EXPECT_EQ(0, plain->getGerLetter2());
    // A general without talents has an empty list, not a null one, so callers can ask for its
    // count directly.
    EXPECT_EQ(0u, plain->getTalentList()->count());
}

TEST_F(GerTables, CostTablesKeepFileOrder)
{
    // Loading a cost table appends to the array, which already holds the shipped rows. The test
    // therefore counts from the old size and looks for its own rows behind it.
    unsigned int before = manager->getGerQualityCostArray()->count();
    std::string ranks = WriteTable("rank", "<rank star=\"3\" quality=\"12\" coin=\"9000000000\"/>"
                                           "<rank quality=\"1\" star=\"2\"/><rank/><rank star=\"1\"/>");
    ASSERT_TRUE(manager->initQualityCost(ranks.c_str()));
    cocos2d::CCArray* rows = manager->getGerQualityCostArray();
    // Four rows add only three entries, so the row count of a file can't be taken as the entry
    // count.
    ASSERT_EQ(before + 3, rows->count());
    ZR_GerQualityCostTemplete* first = static_cast<ZR_GerQualityCostTemplete*>(rows->objectAtIndex(before));
    EXPECT_EQ(3, first->getStar());
    EXPECT_EQ(12, first->getQuality());
    // This coin amount does not fit in 32 bits, so the value must stay 64 bits wide from reading
    // to getter.
    EXPECT_EQ(9000000000LL, first->getCoin());
    // out of order: "star" is passed over, "quality" read, then the reading ends
    ZR_GerQualityCostTemplete* second = static_cast<ZR_GerQualityCostTemplete*>(rows->objectAtIndex(before + 1));
    EXPECT_EQ(0, second->getStar());
    EXPECT_EQ(1, second->getQuality());

    before = manager->getGerGodArray()->count();
    std::string gods = WriteTable("god", "<ger id=\"7\"><item typeid=\"19001\" num=\"5\"/><item typeid=\"20001\"/>"
                                         "<item typeid=\"21100\" num=\"30000\"/></ger><ger/>");
    ASSERT_TRUE(manager->initGodCost(gods.c_str()));
    // The second element has no id and no items, and adds no entry.
    ASSERT_EQ(before + 1, manager->getGerGodArray()->count());
    ZR_GerQualityCostSpecialTemplete* entry =
        static_cast<ZR_GerQualityCostSpecialTemplete*>(manager->getGerGodArray()->objectAtIndex(before));
    EXPECT_EQ(7, entry->getCostID());
    // the item without its count is left out
    ASSERT_EQ(2u, entry->getCostArray()->count());
    ZR_GerQualityCostSpecialTempleteValue* silver =
        static_cast<ZR_GerQualityCostSpecialTempleteValue*>(entry->getCostArray()->objectAtIndex(1));
    EXPECT_EQ(21100, silver->getItemTypeID());
    EXPECT_EQ(30000u, silver->getNum());

    // A file that can't be found is reported by a false result from both loaders.
    EXPECT_FALSE(manager->initQualityCost("xml/no_such_rank.xml"));
    EXPECT_FALSE(manager->initGodCost("xml/no_such_god.xml"));
}

TEST_F(GerTables, ExperienceRowsOutsideTheLevelsChangeNothing)
{
    // Levels 0 to 250 are the valid range. The rows for 251 and -1 must be dropped without
    // touching a neighbouring level, and the last row shows that level 250 itself is still stored,
    // with a value beyond 32 bits.
    std::string exp = WriteTable("exp", "<level value=\"1\" exp=\"100\"/><level value=\"2\" exp=\"250\"/>"
                                        "<level value=\"251\" exp=\"1\"/><level value=\"-1\" exp=\"7\"/>"
                                        "<level exp=\"5\"/><level value=\"250\" exp=\"99999999999\"/>");
    ASSERT_TRUE(manager->initExp(exp.c_str()));
    EXPECT_EQ(5u, manager->getExpByLevel(0)); // a row without "value" is level 0
    EXPECT_EQ(100u, manager->getExpByLevel(1));
    EXPECT_EQ(250u, manager->getExpByLevel(2));
    EXPECT_EQ(0u, manager->getExpByLevel(3));
    EXPECT_EQ(99999999999ull, manager->getExpByLevel(250));
    // Asking outside the range gives 0, just like a level that has no row.
    EXPECT_EQ(0u, manager->getExpByLevel(251));
    EXPECT_EQ(0u, manager->getExpByLevel(-1));

    // A failed load does not keep the old table: level 1 held 100 before and is 0 afterwards.
    EXPECT_FALSE(manager->initExp("xml/no_such_exp.xml"));
    EXPECT_EQ(0u, manager->getExpByLevel(1));
}

TEST_F(GerTables, TitleCostStepsShiftByOneAndCloseAtTheTop)
{
    // The gerletter1 value of a general names the node whose openid holds its steps, so 941 uses
    // node 5 and 942 uses node 6.
    std::string generals = WriteTable("general", "<general gertypeid=\"941\" gername=\"a\" gerletter1=\"5\"/>"
                                                 "<general gertypeid=\"942\" gername=\"b\" gerletter1=\"6\"/>");
    ASSERT_TRUE(manager->initTemplete(generals.c_str()));
    // A row with level N describes the step from N - 1 to N and is stored under N - 1. The repeats
    // test that the first one wins, both for level 2 inside a node and for the second node 5. The
    // row with level 0 has no step before it and is left out.
    std::string letters = WriteTable(
        "letter",
        "<node openid=\"5\">"
        "  <attr level=\"1\" limitlevel=\"20\"><costitem typeid=\"21100\" num=\"1000\"/><costitem num=\"5\" typeid=\"21102\"/></attr>"
        "  <attr limitlevel=\"30\" level=\"2\"/>"
        "  <attr level=\"2\" limitlevel=\"99\"/>"
        "  <attr level=\"0\" limitlevel=\"77\"/>"
        "  <attr level=\"3\" limitlevel=\"40\"/>"
        "</node>"
        "<node openid=\"5\"><attr level=\"1\" limitlevel=\"1\"/></node>"
        "<node><attr level=\"1\" limitlevel=\"1\"/></node>"
        "<node openid=\"6\"><attr level=\"1\" limitlevel=\"11\"/></node>");
    ASSERT_TRUE(manager->initGerLetter(letters.c_str()));

    struct Case
    {
        unsigned short type, level;
        bool found;
        unsigned short limit;
        size_t costs;
    };
    // For 941, level 0 has the limit 20 from row 1, level 1 has 30 and not the 99 of the repeat,
    // and level 2 has 40. Level 3 is the added closing step, with limit 0 and no costs. For 942
    // the closing step sits at 2, so level 1 finds nothing. Type 943 has no template and gives
    // null.
    const Case cases[] = {
        {941, 0, true, 20, 2}, {941, 1, true, 30, 0}, {941, 2, true, 40, 0}, {941, 3, true, 0, 0},
        {941, 4, false, 0, 0}, {942, 0, true, 11, 0}, {942, 1, false, 0, 0}, {942, 2, true, 0, 0},
        {943, 0, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        GerLetterData* step = manager->getGerLetterData(c.type, c.level);
        // This must be an ASSERT, since the lines below use the pointer. The skip after it is for
        // the cases where null is the right answer.
        ASSERT_EQ(c.found, step != nullptr) << c.type << " " << c.level;
        if (!step)
            continue;
        EXPECT_EQ(c.level, step->getGerLetterLevel());
        EXPECT_EQ(c.limit, step->getLevelUpLimitLevel()) << c.type << " " << c.level;
        EXPECT_EQ(c.costs, step->CostItemTypeIDs.size());
        // Types and counts are two parallel lists joined by index, so they must be equally long:
        // entry 0 is 1000 of item 21100, entry 1 is 5 of item 21102.
        EXPECT_EQ(c.costs, step->CostItemNums.size());
    }
    GerLetterData* first = manager->getGerLetterData(941, 0);
    EXPECT_EQ((std::vector<unsigned short>{21100, 21102}), first->CostItemTypeIDs);
    EXPECT_EQ((std::vector<unsigned int>{1000, 5}), first->CostItemNums);
    // the last node, with one row, sets the top level to 2
    EXPECT_EQ(2, manager->getGerLetterMaxLevel());
}

TEST_F(GerTables, TitleRanksHoldRunningTotals)
{
    // The rank table is linked by gerletter2, separately from the cost steps, which go by
    // gerletter1.
    std::string generals = WriteTable("general", "<general gertypeid=\"951\" gername=\"a\" gerletter2=\"8\"/>"
                                                 "<general gertypeid=\"952\" gername=\"b\" gerletter2=\"9\"/>");
    ASSERT_TRUE(manager->initTemplete(generals.c_str()));
    // Each row lists only what its level adds, while the loader stores the sum up to that level.
    // The repeated level 1 must neither rename the rank nor change the totals.
    std::string ranks = WriteTable(
        "rank2",
        "<node openid=\"8\">"
        "  <attr level=\"0\" name=\"士卒\"><addattr type=\"17\" value=\"0\"/><addattr type=\"18\" value=\"0\"/></attr>"
        "  <attr level=\"1\" name=\"伍长\"><addattr type=\"17\" value=\"5\"/><addattr value=\"3\" type=\"18\"/></attr>"
        "  <attr level=\"2\" name=\"什长\"><addattr type=\"17\" value=\"5\"/><addattr type=\"18\" value=\"3\"/></attr>"
        "  <attr level=\"1\" name=\"重复\"/>"
        "</node>"
        // a short level, and a level with more values than the running list
        "<node openid=\"9\">"
        "  <attr level=\"0\" name=\"a\"><addattr type=\"17\" value=\"10\"/><addattr type=\"18\" value=\"20\"/></attr>"
        "  <attr level=\"1\" name=\"b\"><addattr type=\"17\" value=\"1\"/></attr>"
        "  <attr level=\"2\" name=\"c\"><addattr type=\"17\" value=\"1\"/><addattr type=\"18\" value=\"1\"/>"
        "    <addattr type=\"19\" value=\"4\"/></attr>"
        "</node>");
    ASSERT_TRUE(manager->initGerLetter2(ranks.c_str()));

    struct Case
    {
        unsigned short type, level;
        const char* name;
        std::vector<unsigned short> values;
    };
    // In node 8, level 2 holds 5 + 5 = 10 and 3 + 3 = 6. In node 9, level 1 lists one value and so
    // shows only 10 + 1 = 11, but the running 20 is not lost: level 2 gives 11 + 1 = 12, 20 + 1 =
    // 21, and 4 for the value that first appears there. Node 9 starts from its own 10 and 20, not
    // from the totals of node 8.
    const Case cases[] = {
        {951, 0, "士卒", {0, 0}}, {951, 1, "伍长", {5, 3}}, {951, 2, "什长", {10, 6}},
        {952, 0, "a", {10, 20}},  {952, 1, "b", {11}},     {952, 2, "c", {12, 21, 4}},
    };
    for (const Case& c : cases)
    {
        GerLetterExData* rank = manager->getGerLetterExData(c.type, c.level);
        ASSERT_NE(nullptr, rank) << c.type << " " << c.level;
        EXPECT_EQ(c.name, rank->getRankName());
        EXPECT_EQ(c.values, rank->AddAttrValues) << c.type << " " << c.level;
    }
    // The ranks get no closing entry behind the last level, unlike the cost steps.
    EXPECT_EQ(nullptr, manager->getGerLetterExData(951, 3));

    // The lookup by id takes the type and the title level from the owned general, here 951 and 2.
    // An id that is not in the roster gives null for both kinds of title data.
    gertest::AddGer(77, 951)->setGerLetterLevel(2);
    ASSERT_NE(nullptr, manager->getGerLetterExDataByUID(77));
    EXPECT_EQ("什长", manager->getGerLetterExDataByUID(77)->getRankName());
    EXPECT_EQ(nullptr, manager->getGerLetterExDataByUID(78));
    EXPECT_EQ(nullptr, manager->getGerLetterDataByUID(78));
}

TEST_F(GerTables, SkillAndDestinyTables)
{
    // The second row repeats id 5 and must not replace the first. The third has another element
    // name, so id 6 stays unknown.
    std::string skills = WriteTable("skill", "<skill skillName=\"甲\" skillID=\"5\" skillDescription=\"一\" skillIcon=\"i.png\"/>"
                                             "<skill skillID=\"5\" skillName=\"乙\"/><other skillID=\"6\"/>");
    ZR_SkillManager* skillTable = ZR_SkillManager::getInstance();
    ASSERT_TRUE(skillTable->initSkillData(skills.c_str()));
    ZR_SkillData* skill = skillTable->getSkillDataByID(5);
    ASSERT_NE(nullptr, skill);
    EXPECT_STREQ("甲", skill->getSkillName());
    EXPECT_STREQ("一", skill->getSkillDescription());
    EXPECT_STREQ("i.png", skill->getSkillIcon());
    EXPECT_EQ(nullptr, skillTable->getSkillDataByID(6));
    EXPECT_EQ(nullptr, skillTable->getSkillDataByID(0));

    std::string names = WriteTable("names", kNames);
    // The attributes again come in both orders, and type 99 has no entry in the names file. The
    // second destiny repeats id 3 and must not overwrite the first.
    std::string destinies = WriteTable(
        "destiny",
        "<destiny destinyName=\"同心\" destinyID=\"3\" destinyType=\"1\" destinyNeed1=\"10001\" destinyNeed2=\"10002\""
        " destinyNeedlist4=\"10009\"><Attribute Type=\"17\" Value=\"500\"/><Attribute Value=\"1.5\" Type=\"2\"/>"
        "<Attribute Type=\"99\" Value=\"1\"/></destiny>"
        "<destiny destinyID=\"3\" destinyName=\"重复\"/>");
    ZR_DestinyManager* destinyTable = ZR_DestinyManager::getInstance();
    ASSERT_TRUE(destinyTable->initDestinyData(destinies.c_str(), names.c_str()));
    ZR_DestinyData* destiny = destinyTable->getDestinyDataByID(3);
    ASSERT_NE(nullptr, destiny);
    EXPECT_STREQ("同心", destiny->getDestinyName());
    EXPECT_EQ(1, destiny->getDestinyType());
    EXPECT_EQ(10001, destiny->getDestinyNeed1());
    EXPECT_EQ(10002, destiny->getDestinyNeed2());
    // A need that the row leaves out reads as 0.
    EXPECT_EQ(0, destiny->getDestinyNeed3());
    EXPECT_EQ(10009, destiny->getdestinyNeedlist4());
    cocos2d::CCArray* bonuses = destiny->getDestinyAttributeArray();
    ASSERT_EQ(3u, bonuses->count());
    // Names are joined by attribute type: 17 and 2 are found in the names file, while 99 gets an
    // empty string and still keeps its value.
    const char* expectedNames[] = {"攻击加成", "生命", ""};
    const float values[] = {500.0f, 1.5f, 1.0f};
    for (unsigned int i = 0; i < 3; ++i)
    {
        ZR_DestinyAttribute* bonus = static_cast<ZR_DestinyAttribute*>(bonuses->objectAtIndex(i));
        EXPECT_STREQ(expectedNames[i], bonus->getName()) << i;
        EXPECT_FLOAT_EQ(values[i], bonus->getValue()) << i;
    }
    EXPECT_EQ(nullptr, destinyTable->getDestinyDataByID(4));

    // A failed load leaves the skill table empty, so the skill found above is gone.
    EXPECT_FALSE(skillTable->initSkillData("xml/no_such_skill.xml"));
    EXPECT_EQ(nullptr, skillTable->getSkillDataByID(5));
}

// Every id the shipped templates name is in its shipped table.
TEST_F(GerTables, ShippedTablesHoldTogether)
{
    int templates = 0;
    for (unsigned short type = 10001; type <= 10014; ++type)
    {
        GerTemplete* t = manager->getGerTempleteByID(type);
        ASSERT_NE(nullptr, t) << type;
        ++templates;
        // The first skill slot must be filled; the others may be empty.
        EXPECT_NE(0, t->getSkillIDByIndex(0)) << type;
        // An id of 0 marks an empty slot, so the condition skips it and only real ids are looked
        // up.
        for (int slot = 0; slot < 7; ++slot)
            if (int id = t->getSkillIDByIndex(slot))
                EXPECT_NE(nullptr, ZR_SkillManager::getInstance()->getSkillDataByID(id)) << type << " " << id;
        for (int slot = 0; slot < 5; ++slot)
            if (int id = t->getDestinyByIndex(slot))
            {
                ZR_DestinyData* destiny = ZR_DestinyManager::getInstance()->getDestinyDataByID(id);
                ASSERT_NE(nullptr, destiny) << type << " " << id;
                // This check has to stop the test, because the next line takes the first element
                // of the array.
                ASSERT_GT(destiny->getDestinyAttributeArray()->count(), 0u);
                // A name that isn't empty shows that the attribute type was found in the shipped
                // names table.
                EXPECT_STRNE("", static_cast<ZR_DestinyAttribute*>(destiny->getDestinyAttributeArray()->objectAtIndex(0))
                                     ->getName());
            }
        for (unsigned int i = 0; i < t->getTalentList()->count(); ++i)
            EXPECT_STRNE("", static_cast<ZR_DestinyAttribute*>(t->getTalentList()->objectAtIndex(i))->getName());
        // A general at title level 0 needs both a cost step and a rank entry, so each type must
        // have them from the start.
        EXPECT_NE(nullptr, manager->getGerLetterData(type, 0)) << type;
        EXPECT_NE(nullptr, manager->getGerLetterExData(type, 0)) << type;
    }
    EXPECT_EQ(14, templates);
    // Experience must rise strictly from level to level. Two equal rows would make a step of 0,
    // for which there is no progress to compute.
    for (int level = 1; level <= 250; ++level)
        EXPECT_GT(manager->getExpByLevel(level), manager->getExpByLevel(level - 1)) << level;
    EXPECT_EQ(5, manager->getGerLetterMaxLevel());
    // These counts describe the shipped data and change with it. They also need a new manager,
    // because a cost table loaded by an earlier test would have added its rows to the same arrays.
    EXPECT_EQ(150u, manager->getGerQualityCostArray()->count());
    EXPECT_EQ(10u, manager->getGerGodArray()->count());
}

}  // namespace

}  // namespace test_ger_tables
