// The guild manager's rules on small tables: member caps, experience per
// level, offices (the leader's 1 read back as 3), the experience adjustment
// with its floor at 0, the member and request orders, the building day, and
// the shipped tables.

#include "GuildDataFixture.h"

#include "ShippedResources.h"

namespace test_guild_data_rules {

using namespace guildtest;


TEST_F(GuildDataTest, TablesKeepTheFirstRowOfAKeyAndAnswerMissesWithZero)
{
    const struct
    {
        int level, members, experience;
    } cases[] = {
        {0, 0, 1},  {1, 20, 1},   // level 1 or less needs 1, whatever the table says
        {2, 25, 1000},            // the repeated level 2 keeps its first row
        {3, 0, 3000},             // a row of another element is not a level row
        {4, 0, 0},                // an empty value reads 0; level 4 has no experience row
        {11, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(c.members, guild->getGuildMembersByLevel(c.level));
        EXPECT_EQ(c.experience, guild->getGuildExperienceByLevel(c.level));
    }
}

TEST_F(GuildDataTest, OfficesReadTheLeadersStoredThreeAsRowOne)
{
    const struct
    {
        int office;
        const char* name;  // null: no row
    } cases[] = {{3, "盟主"}, {1, "盟主"}, {2, "副盟主"}, {0, nullptr}, {4, nullptr}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.office);
        ZR_GuildOfficalPositionTemplete* row = guild->getOfficalPositionNameByID(c.office);
        if (!c.name)
        {
            EXPECT_EQ(nullptr, row);
            continue;
        }
        ASSERT_NE(nullptr, row);
        EXPECT_STREQ(c.name, row->getOfficalPositionName());
    }

    // On the wire the leader is 1: the member reads back 3, and so does the
    // role's own office when the member is the role.
    Info g;
    g.members = {{90001, "演示主公", 1}, {90002, "副手", 2}, {90003, "兵", 0}};
    deliver(13243, info(g));
    ASSERT_EQ("90001,90002,90003", memberIds());
    EXPECT_EQ(3, at<ZR_GuildMemberTemplete>(guild->getGuildMemberArray(), 0)->getMemberOfficalPosition());
    EXPECT_EQ(2, at<ZR_GuildMemberTemplete>(guild->getGuildMemberArray(), 1)->getMemberOfficalPosition());
    EXPECT_EQ(3, guild->getGuildOfficalPosition());
    ZR_RoleData::getInstance()->setUID(90002);
    deliver(13243, info(g));
    EXPECT_EQ(2, guild->getGuildOfficalPosition());
}

TEST_F(GuildDataTest, ExperienceIsCountedFromTheLevelsNeedAndNeverBelowZero)
{
    const struct
    {
        const char* name;
        unsigned short level;
        unsigned int received;
        unsigned short storedLevel;
        unsigned int stored;
    } cases[] = {
        {"level 1 keeps the value", 1, 700, 1, 700},
        {"level 0 is level 1", 0, 700, 1, 700},
        {"level 2 counts from 1000", 2, 1800, 2, 800},
        {"level 3 counts from 3000", 3, 3000, 3, 0},
        {"below the need is 0, not a wrap", 3, 2500, 3, 0},
        {"a level beyond the table is 0", 9, 123456, 9, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Info g;
        g.level = c.level;
        g.experience = c.received;
        deliver(13243, info(g));
        EXPECT_EQ(c.storedLevel, guild->getGuildLevel());
        EXPECT_EQ(c.stored, guild->getGuildContribution());
        // The guild experience push applies the same rule.
        guild->setGuildContribution(77);
        deliver(13238, HexOf(c.received, 4) + HexOf(c.level, 2));
        EXPECT_EQ(c.storedLevel, guild->getGuildLevel());
        EXPECT_EQ(c.stored, guild->getGuildContribution());
    }
}

TEST_F(GuildDataTest, MembersComeByOfficeThenLevelThenEarliestJoin)
{
    const struct
    {
        const char* name;
        std::vector<Member> members;
        const char* order;
    } cases[] = {
        {"one member", {{5, "a", 0, 30, 100}}, "5"},
        {"offices first, the leader on top",
         {{1, "a", 0, 90, 100}, {2, "b", 2, 10, 100}, {3, "c", 1, 5, 100}, {4, "d", 0, 95, 100}},
         "3,2,4,1"},
        {"same office: higher level first", {{1, "a", 0, 20, 100}, {2, "b", 0, 40, 300}, {3, "c", 0, 30, 200}},
         "2,3,1"},
        {"same office and level: earlier join first",
         {{1, "a", 0, 30, 300}, {2, "b", 0, 30, 100}, {3, "c", 0, 30, 200}},
         "2,3,1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Info g;
        g.members = c.members;
        deliver(13243, info(g));
        EXPECT_EQ(c.order, memberIds());
    }
}

TEST_F(GuildDataTest, RequestsSortByTimeBothWays)
{
    auto times = [&] {
        std::string out;
        cocos2d::CCArray* list = guild->getGuildRequestArray();
        for (unsigned int i = 0; i < list->count(); ++i)
            out += (i ? "," : "") + std::to_string(at<ZR_GuildRequestTemplete>(list, i)->getGuildRequestTime());
        return out;
    };
    // The request list arrives earliest first.
    deliver(13228, "00 00 03 " + request({11, 1}) + request({12, 3}) + request({13, 2}));
    EXPECT_EQ("1,2,3", times());
    guild->reorderGuildRequestByTimeDown();
    EXPECT_EQ("3,2,1", times());
    guild->reorderGuildRequestByTimeUp();
    EXPECT_EQ("1,2,3", times());
    // A guild list page turns it latest first, whatever its result.
    deliver(13206, "01");
    EXPECT_EQ("3,2,1", times());
    // Times above 2^31 are unsigned.
    deliver(13228, "00 00 02 " + request({11, 0x80000000u}) + request({12, 5}));
    EXPECT_EQ("5,2147483648", times());
}

TEST(GuildBuildingDay, TheDayOfAContributionFallsOnTheLocalDateOfItsTime)
{
    // 2026-03-10 02:00 in UTC+8 is 2026-03-09 18:00 UTC; 22:00 in UTC-5 is
    // 03:00 UTC of the next day: server time / 86400 names another local date
    // in both.
    const struct
    {
        const char* zone;
        unsigned int now;
    } cases[] = {
        {"CST-8", 1773079200u},   // 2026-03-09 18:00:00 UTC
        {"EST5", 1773198000u},    // 2026-03-11 03:00:00 UTC
        {"UTC0", 1773100800u},    // midnight
        {"CST-8", 1773100799u},   // 07:59:59 local
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.now));
        ScopedTimeZone zone(c.zone);
        const unsigned int day = ZR_GuildDataManager::contributionDayOf(c.now);
        EXPECT_TRUE(ZR_GuildDataManager::isContributionDay(day, c.now));
        EXPECT_FALSE(ZR_GuildDataManager::isContributionDay(day - 1, c.now));
        EXPECT_FALSE(ZR_GuildDataManager::isContributionDay(day + 1, c.now));
    }
}

TEST_F(GuildDataTest, ADayAlreadyUsedStaysUsedWhateverTheTimeZone)
{
    for (const char* zone : {"CST-8", "EST5"})
    {
        SCOPED_TRACE(zone);
        ScopedTimeZone pinned(zone);
        // 02:00 local in UTC+8, 22:00 local in UTC-5.
        hubtest::setServerTime(std::string(zone) == "CST-8" ? 1773079200u : 1773198000u);
        guild->setGuildCanContribution(true);
        deliver(13237, "06");
        EXPECT_FALSE(guild->getGuildCanContribution());
        EXPECT_EQ("今日建设次数已用尽，请明天再进行建设", lastLite());
        // The building info of the same day, carrying that day number, keeps it used.
        deliver(13233, buildingInfo(guild->getGuildLastContributionTime(), {}, {}));
        EXPECT_FALSE(guild->getGuildCanContribution());
        // The day before opens it again.
        deliver(13233, buildingInfo(guild->getGuildLastContributionTime() - 1, {}, {}));
        EXPECT_TRUE(guild->getGuildCanContribution());
    }
}

TEST(GuildShippedTables, TheShippedTablesGiveEveryLevelACapAndARisingNeed)
{
    zrtest::UseShippedResources();
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    int top = 0;
    for (int level = 2; guild->getGuildExperienceByLevel(level) > 0; ++level)
    {
        EXPECT_GT(guild->getGuildExperienceByLevel(level), guild->getGuildExperienceByLevel(level - 1)) << level;
        top = level;
    }
    EXPECT_GE(top, 5);
    for (int level = 1; level <= top; ++level)
        EXPECT_GT(guild->getGuildMembersByLevel(level), 0) << level;
    ASSERT_NE(nullptr, guild->getOfficalPositionNameByID(3));
    ASSERT_NE(nullptr, guild->getOfficalPositionNameByID(2));
    EXPECT_STRNE(guild->getOfficalPositionNameByID(3)->getOfficalPositionName(),
                 guild->getOfficalPositionNameByID(2)->getOfficalPositionName());
    ZR_GuildDataManager::destroyInstance();
    cocos2d::extension::SocketClient::destroyInstance();
    zrtest::DropShippedResources();
}

}  // namespace test_guild_data_rules
