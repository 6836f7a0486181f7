// Against the loopback game server, as a person meets it: a kick the server
// refuses closes the member pop-up and leaves the role's guild screens open;
// when the role is later expelled itself, the guild screens close and the
// daily list is asked again (11001).

#include "GuildMembersTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"

#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_LayerGuildMemberManager.h"
#include "Game/Guild/ZR_LayerGuildNumberItem.h"
#include "Game/Item/ItemManager.h"

namespace test_guild_expulsion_road {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildtest;

namespace {

// The guild-info block of the demo guild with `members` (offices as on the wire: 1 the leader).
std::string guildInfo(const std::vector<Member>& members)
{
    Info g;
    g.ownerId = g.creatorId = 40009;
    g.memberCount = (unsigned short)members.size();
    g.members = members;
    return info(g);
}

zrtest::Bytes frame(unsigned short id, const std::string& hex)
{
    return zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(hex));
}

class ExpulsionRoadTest : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        // The daily list the expulsion asks for has its manager, as on the loading scene.
        ItemManager::getInstance();
    }
    void TearDown() override
    {
        GuildScreensTest::TearDown();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_F(ExpulsionRoadTest, AFailedKickKeepsTheScreensAndTheRolesOwnExpulsionLeavesThem)
{
    std::vector<Member> guild(3);
    guild[0].roleId = 40009;
    guild[0].office = 1;
    guild[1].roleId = kOwnID;
    guild[1].office = 2;
    guild[2].roleId = 40001;
    guild[2].name = "赵子龙";
    // The guild as the info reply leaves it: the role a deputy with the kick permission.
    hubtest::deliver(ZR_GuildDataManager::getInstance(), 13218, "00 " + guildInfo(guild));
    ZR_GuildDataManager::getInstance()->setGuildCanKickout(true);
    ASSERT_EQ(3u, ZR_GuildDataManager::getInstance()->getGuildMemberArray()->count());
    ASSERT_EQ(2, ZR_GuildDataManager::getInstance()->getGuildOfficalPosition());

    ZR_LayerGuildMember* screen = ZR_LayerGuildMember::create(vqGuildPage_Member);
    ASSERT_NE(nullptr, screen);
    opener->pushLayer(screen, true);
    zrtest::PumpFrames(1);

    // The deputy expels an ordinary member: the server refuses.
    ZR_LayerGuildMemberManager* popup = ZR_LayerGuildMemberManager::create("赵子龙", 40001);
    ASSERT_NE(nullptr, popup);
    screen->pushLayer(popup, false);
    peer->answerOnce(13219, frame(13220, "05 00"));
    popup->onKickClicked(nullptr, 0);
    ASSERT_TRUE(hubtest::pumpUntil([&] { return screen->getSubLayer() == nullptr; })) << "the kick reply closes the pop-up";
    EXPECT_FALSE(ZR_RoleData::getInstance()->getRoleIsKickGuild()) << "a refused kick ends the role's own kick";
    zrtest::PumpFrames(2);
    EXPECT_EQ(screen, inPlace()) << "the member screen stays";
    EXPECT_EQ(1, ZR_RoleData::getInstance()->getClan());

    // Later the leader expels the role: the push names a guild without it.
    peer->send(frame(13220, "00 00 " + guildInfo({guild[0], guild[2]})));
    ASSERT_TRUE(hubtest::pumpUntil([&] { return ZR_RoleData::getInstance()->getClan() == 0; }));
    zrtest::PumpFrames(2);
    EXPECT_EQ(opener, inPlace()) << "the guild screens close";
    ASSERT_TRUE(hubtest::waitForFramesOf(*peer, 11001, 1));
    EXPECT_EQ(1u, hubtest::framesOf(*peer, 13219).size());
}

}  // namespace test_guild_expulsion_road
