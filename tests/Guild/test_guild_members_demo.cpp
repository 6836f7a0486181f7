// The demo server's answers to the member screens' requests, decoded by the
// guild manager as the client decodes them.

#include "GuildMembersTestSupport.h"

#include "Scenario.h"

namespace test_guild_members_demo {

using namespace guildtest;

namespace {

// Plays the client's side of several guild exchanges against the demo responder without a network.
// Each step puts rows or a notice in the guild manager, passes a request to `ask`, and checks what
// the manager holds once it has decoded the reply. The responder and its scenario live for the
// whole test, so a guild founded by one request changes the answers to later ones. One fixed time
// is used throughout.
const unsigned long long kNow = 1773144000ull;

class MemberScreensDemo : public GuildScreensTest
{
protected:
    void SetUp() override
    {
        GuildScreensTest::SetUp();
        std::string error;
        ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
        responder.reset(new zrdemo::Responder(scenario, kNow));
    }
    // The demo's one reply to `request`, handed to the manager; its payload.
    std::string ask(unsigned short request, unsigned short reply, const std::string& payloadHex = "")
    {
        zrdemo::Answer answer = responder->answer(request, zrtest::HexBytes(payloadHex), kNow);
        EXPECT_TRUE(answer.matched) << request;
        const zrdemo::Bytes& f = answer.frames;
        // The frame opens with its total length, high byte first, and carries the reply id in
        // bytes 3 and 4, so 13247 arrives as 33 BF. The size test comes first because the other
        // tests index those bytes.
        if (f.size() < 5 || ((f[0] << 8) | f[1]) != (int)f.size() || ((f[3] << 8) | f[4]) != reply)
        {
            ADD_FAILURE() << "not one reply " << reply << " to " << request;
            return "";
        }
        const std::string body = zrtest::ToHex(&f[5], f.size() - 5);
        hubtest::deliver(ZR_GuildDataManager::getInstance(), reply, body);
        return body;
    }

    zrdemo::Scenario scenario;
    std::unique_ptr<zrdemo::Responder> responder;
};

}  // namespace

TEST_F(MemberScreensDemo, GiftsNoticeRefusalsAndOfficeChangesAreAnswered)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    addMember(40001, "赵云", 0);
    addGift("赵云");
    guild->cs_family_get_role_energy("赵云");
    ask(13246, 13247, str("赵云"));
    EXPECT_EQ(0u, guild->getGuildGetEnergyArray()->count()) << "the claimed gift goes";

    guild->cs_family_send_role_energy(40001);
    // 00 00 9C 41 is the member id 40001, high byte first.
    ask(13244, 13245, "00 00 9C 41");
    EXPECT_TRUE(guild->isMemberSendedEnergy(40001));

    guild->setGuildNotice("旧公告");
    ask(13225, 13226, str("同心协力"));
    EXPECT_STREQ("同心协力", guild->getGuildNotice()) << "the notice as sent";

    // Refusals need the guild the role founds: without one the demo refuses them.
    addRequest(50001, "马超", 1393635900);
    ask(13215, 13216, "00 00 00 00");
    EXPECT_EQ(1u, guild->getGuildRequestArray()->count()) << "no guild: nothing refused";
    // This founds the guild inside the responder: a two-byte length of 4, the name "ABCD", then
    // one more byte. The reply is not delivered, so the manager's request row stays for the next
    // refusal to remove.
    EXPECT_TRUE(responder->answer(13207, zrtest::HexBytes("0004 41424344 01"), kNow).matched);
    ask(13215, 13216, "00 00 00 00");
    EXPECT_EQ(0u, guild->getGuildRequestArray()->count());

    dialogs.lites.clear();
    ask(13241, 13242, "00 00 9C 41 02");
    EXPECT_EQ(std::vector<std::string>{"保护时间内不能修改"}, dialogs.lites);
}

}  // namespace test_guild_members_demo
