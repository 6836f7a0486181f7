// The demo server's guild replies, played as the server plays them: the role
// has no guild at login, finds a page of guilds, creates its guild and then
// holds what the join burst asks for, every reply decoded whole; an applicant
// agreed joins it.

#include "GuildDataFixture.h"

#include "Scenario.h"
#include "ShippedResources.h"

namespace test_guild_data_demo {

using namespace guildtest;

namespace {

class GuildDemo : public GuildDataTest
{
protected:
    void SetUp() override
    {
        GuildDataTest::SetUp();
        // The shipped tables, not the small ones.
        ZR_GuildDataManager::destroyInstance();
        removeTables();
        zrtest::UseShippedResources();
        guild = ZR_GuildDataManager::getInstance();
        std::string error;
        ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
        responder.reset(new zrdemo::Responder(scenario, kNow));
    }
    void TearDown() override
    {
        zrtest::DropShippedResources();
        GuildDataTest::TearDown();
    }
    // Hands the demo server's answer to `request` to the managers, frame by
    // frame; returns the reply ids.
    std::vector<unsigned short> ask(unsigned short request, const std::string& payloadHex = "")
    {
        const std::vector<unsigned char> payload = zrtest::HexBytes(payloadHex);
        zrdemo::Answer answer = responder->answer(request, payload, kNow);
        EXPECT_TRUE(answer.matched) << request;
        std::vector<unsigned short> ids;
        const zrdemo::Bytes& f = answer.frames;
        for (size_t at = 0; at + 5 <= f.size();)
        {
            const size_t length = (f[at] << 8) | f[at + 1];
            if (length < 5 || at + length > f.size())
            {
                ADD_FAILURE() << "a frame of " << request << " runs past the answer";
                break;
            }
            const unsigned short id = (unsigned short)((f[at + 3] << 8) | f[at + 4]);
            const std::string body = zrtest::ToHex(&f[at + 5], length - 5);
            ids.push_back(id);
            if (id == 10102)
                hubtest::deliver(ZR_RoleData::getInstance(), id, body);
            else
                deliver(id, body);
            at += length;
        }
        return ids;
    }

    static const unsigned long long kNow = 1773144000ull;
    zrdemo::Scenario scenario;
    std::unique_ptr<zrdemo::Responder> responder;
};

}  // namespace

TEST_F(GuildDemo, TheDemoRoleCreatesItsGuildAndThenSeesItsData)
{
    // Login: no guild, and the guild's replies say so.
    ask(10101);
    EXPECT_EQ(0, ZR_RoleData::getInstance()->getClan());
    for (unsigned short request : {13217, 13230, 13227, 13250, 13232, 13248, 13252})
        ask(request);
    EXPECT_EQ(0u, guild->getGuildID());
    EXPECT_EQ(0u, guild->getGuildMemberArray()->count());
    EXPECT_EQ(0u, guild->getGuildLogArray()->count());
    EXPECT_EQ(0u, guild->getGuildRequestArray()->count());
    EXPECT_FALSE(guild->getGuildCanContribution());

    // The list, a later page, the search and the prices.
    ask(13205, "00 00 00 0A");
    EXPECT_EQ(3u, guild->getGuildSummaryArray()->count());
    ask(13205, "00 0A 00 0A");
    EXPECT_EQ(0u, guild->getGuildSummaryArray()->count());
    dialogs = hubtest::Dialogs();
    ask(13239, str("虎"));
    EXPECT_EQ(1u, guild->getGuildSummaryArray()->count());
    EXPECT_EQ("查找成功", lastLite());
    ask(13221);
    EXPECT_GT(guild->getGuildCreateCoin(), 0u);
    EXPECT_GT(guild->getGuildCreateGold(), 0u);
    EXPECT_LE(guild->getGuildCreateGold(), 900u) << "the demo role's gold buys a guild";

    // Creating: the guild carries the typed name and the role leads it; the
    // gold and silver left follow.
    EXPECT_EQ(std::vector<unsigned short>({13208, 10111, 10109}), ask(13207, str("新的联盟") + "01"));
    EXPECT_EQ(1, ZR_RoleData::getInstance()->getClan());
    EXPECT_STREQ("新的联盟", guild->getGuildName());
    EXPECT_EQ(3, guild->getGuildOfficalPosition());

    // The join burst's replies, the role info keeping the guild.
    for (unsigned short request : {10101, 13257, 13230, 13227, 13250, 13248, 13252, 13232, 13266})
        ask(request);
    EXPECT_EQ(1, ZR_RoleData::getInstance()->getClan());
    ask(13217);
    EXPECT_STREQ("新的联盟", guild->getGuildName());
    // A new guild: level 1, the role its only member and leader.
    cocos2d::CCArray* members = guild->getGuildMemberArray();
    ASSERT_EQ(1u, members->count());
    EXPECT_EQ(1u, guild->getGuildMemberNumber());
    EXPECT_EQ(10001u, at<ZR_GuildMemberTemplete>(members, 0)->getMemberRoleID());
    EXPECT_EQ(3, at<ZR_GuildMemberTemplete>(members, 0)->getMemberOfficalPosition());
    EXPECT_EQ(1, guild->getGuildLevel());
    EXPECT_GT(guild->getGuildExperienceByLevel(guild->getGuildLevel() + 1), 0);
    EXPECT_STRNE("", guild->getGuildNotice());
    ASSERT_GE(guild->getGuildRequestArray()->count(), 1u);
    EXPECT_GE(guild->getGuildLogArray()->count(), 1u);
    EXPECT_TRUE(guild->getGuildCanAgreeJoin());
    EXPECT_TRUE(guild->getGuildCanChangeNotice());
    EXPECT_GT(guild->getRice(), 0u);
    EXPECT_EQ(0u, guild->getGuildGetEnergyArray()->count()) << "nobody to give energy yet";
    EXPECT_EQ(0u, guild->getGuildContributionLogArray()->count()) << "nobody built yet";

    // An applicant agreed joins as a member without an office, and the
    // follow-ups list him; his gift is a member's, so it stays.
    const unsigned int applicant = at<ZR_GuildRequestTemplete>(guild->getGuildRequestArray(), 0)->getGuildRoleID();
    char id[16];
    snprintf(id, sizeof id, "%08X", applicant);
    EXPECT_EQ(std::vector<unsigned short>({13214}), ask(13213, id));
    for (unsigned short request : {13227, 13230, 13250, 13248, 13252, 13232, 13266})
        ask(request);
    ASSERT_EQ(2u, members->count());
    EXPECT_EQ(2u, guild->getGuildMemberNumber());
    EXPECT_EQ(3, at<ZR_GuildMemberTemplete>(members, 0)->getMemberOfficalPosition()) << "the leader first";
    EXPECT_EQ(applicant, at<ZR_GuildMemberTemplete>(members, 1)->getMemberRoleID());
    EXPECT_EQ(0, at<ZR_GuildMemberTemplete>(members, 1)->getMemberOfficalPosition());
    for (unsigned int i = 0; i < members->count(); ++i)
        EXPECT_NE(nullptr, guild->getOfficalPositionNameByID(at<ZR_GuildMemberTemplete>(members, i)
                                                                 ->getMemberOfficalPosition()))
            << i;
    EXPECT_GT(guild->getGuildMembersByLevel(guild->getGuildLevel()), (int)members->count());
    EXPECT_NE(nullptr, guild->getMemberInfoByRoleID(applicant));
    for (unsigned int i = 0; i < guild->getGuildRequestArray()->count(); ++i)
        EXPECT_NE(applicant, at<ZR_GuildRequestTemplete>(guild->getGuildRequestArray(), i)->getGuildRoleID());
    ASSERT_EQ(1u, guild->getGuildGetEnergyArray()->count());
    const std::string gifts = giftNames();
    guild->checkArray();
    EXPECT_EQ(gifts, giftNames());
    // Building is open today, with options whose rewards hold the mility item.
    EXPECT_TRUE(guild->getGuildCanContribution());
    ASSERT_GE(guild->getGuildContributionArray()->size(), 1u);
    for (const auto& option : *guild->getGuildContributionArray())
    {
        ASSERT_NE(nullptr, option.second->getRewardInfo());
        EXPECT_GT(option.second->getMilityGet(), 0u) << option.first;
    }

    // A second guild is refused.
    dialogs = hubtest::Dialogs();
    ask(13207, str("又一个") + "01");
    EXPECT_EQ("你已经加入联盟", lastBox());
}

}  // namespace test_guild_data_demo
