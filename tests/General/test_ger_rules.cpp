// The roster rules: level from experience at the table's edges, experience
// progress, attack and HP, feed experience, the roster order with the lineup,
// names with rank marks, spare counts and the sell marks.

#include "GeneralTestSupport.h"
#include "ShippedResources.h"

#include "Game/General/GerTemplete.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "SocketClient.h"

#include <gtest/gtest.h>

namespace test_ger_rules {

using gertest::AddGer;
using gertest::RosterIds;
using gertest::WriteTable;

namespace {

// Each test starts from a new ZR_GerManager whose general table holds just the five rows below, so
// a test that needs an owned general without a template uses type 999.
class GerRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        manager = ZR_GerManager::getInstance();
        // The star value is what the feed and sorting tests build on. Types 963 and 964 share star
        // 3 so that the type number can decide a tie, and 966 has star 6, for which feed
        // experience is 0.
        ASSERT_TRUE(manager->initTemplete(
            WriteTable("general", "<general gertypeid=\"961\" gername=\"一星\" gestar=\"1\"/>"
                                  "<general gertypeid=\"963\" gername=\"三星\" gestar=\"3\"/>"
                                  "<general gertypeid=\"964\" gername=\"三星乙\" gestar=\"3\"/>"
                                  "<general gertypeid=\"965\" gername=\"五星\" gestar=\"5\"/>"
                                  "<general gertypeid=\"966\" gername=\"无星\" gestar=\"6\"/>")
                .c_str()));
    }
    void TearDown() override
    {
        // The manager, the team data and the socket client are singletons, so a roster or lineup
        // left behind would show up in the next test.
        ZR_GerManager::destroyInstance();
        ZR_TeamData::destroyInstance();
        cocos2d::extension::SocketClient::destroyInstance();
    }
    // A failed ASSERT here returns from this helper only; the test that called it goes on.
    void loadExp(const std::string& rows) { ASSERT_TRUE(manager->initExp(WriteTable("exp", rows).c_str())); }
    // Puts an owned general at a lineup position.
    void standUp(int position, GerData* ger)
    {
        // The slot drops its old general and retains the new one, so the lineup holds a reference
        // of its own. The sorting test gives that reference back when it empties the slot.
        TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(position);
        CC_SAFE_RELEASE_NULL(member->ger);
        member->ger = ger;
        ger->retain();
    }

    ZR_GerManager* manager = nullptr;
};

TEST_F(GerRules, LevelFromExperienceAtTheTableEdges)
{
    std::string rows = "<level value=\"0\" exp=\"0\"/><level value=\"1\" exp=\"100\"/><level value=\"2\" exp=\"250\"/>";
    // Level 3 needs 1250, and each later level 1000 more, up to 250 + 248 * 1000 at level 250.
    for (int level = 3; level <= 250; ++level)
        rows += "<level value=\"" + std::to_string(level) + "\" exp=\"" + std::to_string(250 + (level - 2) * 1000) + "\"/>";
    loadExp(rows);
    const unsigned long long top = manager->getExpByLevel(250); // 248250
    struct Case
    {
        unsigned long long exp;
        unsigned short level;
    };
    // Reaching the experience of a level opens the next one: 99 is still level 1, while 100 is
    // level 2. At the top the result stays at 250, even for the largest 64-bit value.
    const Case cases[] = {{0, 1}, {99, 1}, {100, 2}, {249, 2}, {250, 3}, {top - 1, 250}, {top, 250},
                          {~0ull, 250}};
    for (const Case& c : cases)
        EXPECT_EQ(c.level, manager->calLevelByExp(c.exp)) << c.exp;

    struct Progress
    {
        unsigned short level;
        unsigned long long exp;
        float percent;
    };
    // Progress is the part of the step already covered. Level 2 runs from 100 to 250, so 175 gives
    // 75 / 150 = 0.5, and 400 would give 2 but is held at 1. Level 251 lies outside the table and
    // gives 0.
    const Progress progress[] = {
        {0, 50, 0.0f},    // no step below level 0
        {1, 0, 0.0f},     {1, 50, 0.5f}, {2, 175, 0.5f}, {2, 400, 1.0f}, {251, 1, 0.0f},
    };
    for (const Progress& p : progress)
        EXPECT_FLOAT_EQ(p.percent, manager->calExpPercent(p.level, p.exp)) << p.level << " " << p.exp;

    // A short table: levels past its end have a step of 0.
    loadExp("<level value=\"1\" exp=\"100\"/>");
    // The second load replaces the long table instead of merging with it. If level 2 still held
    // 250, the result here would be 50 / 150, and 100 experience would mean level 2 instead of
    // 250.
    EXPECT_FLOAT_EQ(0.0f, manager->calExpPercent(2, 150));
    EXPECT_EQ(250, manager->calLevelByExp(100));
}

TEST_F(GerRules, AttackAndHpInSinglePrecision)
{
    struct Case
    {
        int base;
        unsigned short level, quality;
        int expected;
    };
    // The results fit base * (1 + (level - 1) / 10) * 2^(quality / 10), cut to a whole number. For
    // 600, 22, 3 that is 600 * 3.1 * 1.2311 = 2289.9, so 2289. Level 0 takes a tenth off, and a
    // result too large for int stops at 2147483647.
    const Case cases[] = {
        {100, 1, 0, 100},   {100, 11, 10, 400}, {1000, 1, 5, 1414}, {100, 0, 0, 90},
        {600, 22, 3, 2289}, {0, 50, 20, 0},     {2000000000, 250, 29, 2147483647},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, ZR_GerManager::calGerAttack(c.base, c.level, c.quality)) << c.base << " " << c.level;
        EXPECT_EQ(c.expected, ZR_GerManager::calGerHP(c.base, c.level, c.quality)) << c.base << " " << c.level;
    }
}

TEST_F(GerRules, FeedExperienceByStar)
{
    AddGer(1, 963, 0, 1, 1000);
    AddGer(2, 961, 0, 1, 0);
    AddGer(3, 965, 0, 1, 3);
    AddGer(4, 966, 0, 1, 1000);
    AddGer(5, 999, 0, 1, 1000);
    struct Case
    {
        unsigned long long id, exp;
    };
    // The value is a base for the star plus half the general's own experience, rounded down: 50 +
    // 500 for star 3, 10 + 0 for star 1, 200 + 1 for star 5. Star 6, a type without a template and
    // an unknown id give 0.
    const Case cases[] = {{1, 550}, {2, 10}, {3, 201}, {4, 0}, {5, 0}, {6, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.exp, manager->calEatExpByUID(c.id)) << c.id;
}

TEST_F(GerRules, LineupFirstThenStarQualityLevelAndType)
{
    // The key is star * 10 + quality, highest first. Equal keys go by higher level, then by
    // smaller type.
    GerData* lineup = AddGer(1, 961, 0, 1);     // key 10, in the lineup
    AddGer(2, 965, 0, 1);                       // key 50
    AddGer(3, 963, 2, 10);                      // key 32
    AddGer(4, 963, 12, 1);                      // key 42
    AddGer(5, 964, 2, 10);                      // key 32, same level, larger type
    AddGer(6, 963, 2, 20);                      // key 32, higher level
    GerData* lieutenant = AddGer(7, 961, 0, 1); // in a lieutenant slot
    AddGer(8, 999, 9, 99);                      // no template: key of quality alone
    standUp(2, lineup);
    ZR_TeamData::getInstance()->getLiMemberByIndex(0)->setGer(lieutenant);
    manager->sortGerDataArray();
    EXPECT_EQ((std::vector<unsigned long long>{1, 7, 2, 4, 6, 3, 5, 8}), RosterIds());

    // The order stays until the next sort.
    CC_SAFE_RELEASE_NULL(ZR_TeamData::getInstance()->getTeamMemberByIndex(2)->ger);
    EXPECT_EQ(1u, RosterIds()[0]);
    manager->sortGerDataArray();
    // Without its slot, general 1 falls back to its key of 10, which still beats the 9 of general
    // 8 despite that one's level 99.
    EXPECT_EQ((std::vector<unsigned long long>{7, 2, 4, 6, 3, 5, 1, 8}), RosterIds());
}

TEST_F(GerRules, NamesCarryRankMarks)
{
    AddGer(1, 963, 0);
    AddGer(2, 963, 3);
    AddGer(3, 963, 10);
    AddGer(4, 963, 23);
    AddGer(5, 999, 3);
    struct Case
    {
        unsigned long long id;
        const char* spaced;
        const char* tight;
    };
    // Quality 10 to 19 is shown as [神] and 20 upwards as [圣], with the remainder as the plus
    // number: 23 becomes [圣] and +3. A remainder of 0 shows no number. A missing template or
    // general gives one space, not an empty string.
    const Case cases[] = {
        {1, "三星", "三星"},           {2, "三星 +3", "三星+3"},         {3, "[神] 三星", "[神]三星"},
        {4, "[圣] 三星 +3", "[圣]三星+3"}, {5, " ", " "}, {6, " ", " "},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.spaced, manager->getGerRealName(c.id)) << c.id;
        EXPECT_EQ(c.tight, manager->getGerRealNameNoSpace(c.id)) << c.id;
    }
    EXPECT_EQ("[神] 三星 +9", manager->getGerRealName((unsigned short)963, (unsigned short)19));
    EXPECT_EQ("三星", manager->getGerRealNameWithType(963));
    EXPECT_EQ(" ", manager->getGerRealNameWithType(999));
}

TEST_F(GerRules, SpareCountLeavesOutRankedLevelledAndTeamGenerals)
{
    AddGer(1, 963, 0, 9);
    AddGer(2, 963, 1, 1);  // quality 1
    AddGer(3, 963, 0, 10); // level 10
    GerData* lieutenant = AddGer(4, 963, 0, 1);
    GerData* lineup = AddGer(5, 963, 0, 1);
    AddGer(6, 964, 0, 1);
    AddGer(7, 963, 0, 1);
    ZR_TeamData::getInstance()->getLiMemberByIndex(5)->setGer(lieutenant);
    standUp(0, lineup);
    // Generals 1 and 7 are the two that count. Level 9 is still spare and level 10 is not.
    EXPECT_EQ(2, manager->getGerNumByType(963));
    EXPECT_EQ(1, manager->getGerNumByType(964));
    EXPECT_EQ(0, manager->getGerNumByType(965));
}

TEST_F(GerRules, SellMarksAndRemovals)
{
    AddGer(1, 963);
    AddGer(2, 963)->setReadyForSold(true);
    AddGer(3, 963);
    AddGer(4, 963)->setReadyForSold(true);
    AddGer(5, 963);
    manager->removeGerAfterSell();
    EXPECT_EQ((std::vector<unsigned long long>{1, 3, 5}), RosterIds());
    // With no marks left, a second call must leave the roster as it is.
    manager->removeGerAfterSell();
    EXPECT_EQ((std::vector<unsigned long long>{1, 3, 5}), RosterIds());

    manager->getGerDataByUID(3)->setReadyForSold(true);
    manager->clearGerForSell();
    EXPECT_FALSE(manager->getGerDataByUID(3)->getReadyForSold());

    // Two generals now share id 3, of types 963 and 964. Removal takes the first match only, so
    // the later one survives at the end of the roster.
    AddGer(3, 964);
    EXPECT_TRUE(manager->removeGerByUID(3));
    EXPECT_EQ((std::vector<unsigned long long>{1, 5, 3}), RosterIds());
    EXPECT_EQ(964, manager->getGerDataByUID(3)->getGerTypeID());
    EXPECT_FALSE(manager->removeGerByUID(42));
}

}  // namespace

}  // namespace test_ger_rules
