// The guild requests on the wire with their wait boxes, the follow-up
// requests the manager sends after its replies (the join burst in its order,
// an accepted applicant's, the gifts lists, the experience push), and
// receive-all as a sequence spread over frames.

#include "GuildDataFixture.h"

#include "CCDirector.h"

namespace test_guild_data_requests {

using namespace guildtest;

// Drives the guild manager from both ends and compares the exact ids, in order, that leave the
// client. Calls made through sentBy show what a request puts on the wire, while replies fed in
// through sentAfter show what the manager sends next on its own. The receive-all tests also run
// the director's main loop by hand with fixed frame times, because that sequence advances with the
// frames. The manager, the role data and the recorded dialogs are shared state, so the tests reset
// the parts they count and rely on the order of deliveries for the rest.
TEST_F(GuildDataTest, RequestsCarryTheirPayloadsBehindTheirWaitBoxes)
{
    const struct
    {
        const char* name;
        std::function<void()> send;
        unsigned short id;
        // Hex text of the bytes after the frame header, numbers high byte first: start 20 and
        // count 10 give "00 14 00 0A". A string carries a two-byte length first, so "ab" followed
        // by a 0 byte is "00 02 61 62 00".
        std::string payload;
        float wait;  // 0: none
    } cases[] = {
        {"list page", [&] { guild->cs_family_get_list(20, 10); }, 13205, "00 14 00 0A", 0},
        {"create for gold", [&] { guild->cs_family_create("龙骧营", 1); }, 13207, str("龙骧营") + "01", 60},
        {"create for silver", [&] { guild->cs_family_create("ab", 0); }, 13207, "00 02 61 62 00", 60},
        {"ask to join", [&] { guild->cs_family_request_join(0x01020304); }, 13209, "01 02 03 04", 0},
        {"cancel", [&] { guild->cs_family_cancel_join(201); }, 13211, "00 00 00 C9", 0},
        {"accept", [&] { guild->cs_family_agree_join(501); }, 13213, "00 00 01 F5", 35},
        {"refuse", [&] { guild->cs_family_refuse_join(501); }, 13215, "00 00 01 F5", 15},
        {"create prices", [&] { guild->cs_family_create_consume(); }, 13221, "", 5},
        {"requests", [&] { guild->cs_family_request_list(); }, 13227, "", 0},
        {"search", [&] { guild->cs_family_search_by_family_name("虎"); }, 13239, str("虎"), 45},
        {"info", [&] { guild->cs_family_get_info(); }, 13217, "", 0},
        {"kick", [&] { guild->cs_family_kick(502); }, 13219, "00 00 01 F6", 5},
        {"leave", [&] { guild->cs_family_leave(); }, 13223, "", 35},
        {"notice", [&] { guild->cs_family_change_notice("今晚"); }, 13225, str("今晚"), 15},
        {"office", [&] { guild->cs_family_change_member_power(502, 2); }, 13241, "00 00 01 F6 00 02", 45},
        {"permissions", [&] { guild->cs_family_get_member_power(); }, 13250, "", 0},
        {"impeach", [&] { guild->cs_family_owner_impeach(); }, 13264, "", 0},
        {"rice", [&] { guild->cs_family_wallet(); }, 13266, "", 0},
        {"log", [&] { guild->cs_family_get_log_list(); }, 13230, "", 0},
        {"building info", [&] { guild->cs_family_get_contribute_info(); }, 13232, "", 0},
        {"build", [&] { guild->cs_family_do_contribute(2); }, 13236, "00 02", 45},
        {"send energy", [&] { guild->cs_family_send_role_energy(502); }, 13244, "00 00 01 F6", 15},
        {"claim energy", [&] { guild->cs_family_get_role_energy("甲"); }, 13246, str("甲"), 15},
        {"sent list", [&] { guild->cs_family_get_role_send_energy_list(); }, 13248, "", 0},
        {"gifts", [&] { guild->cs_family_get_send_role_energy_list(); }, 13252, "", 0},
        {"all-zone rank", [&] { guild->cs_familyfight_rankerlist(); }, 13525, "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Start from empty records, or a box opened by an earlier case would count towards this
        // one.
        dialogs = hubtest::Dialogs();
        EXPECT_EQ(std::vector<unsigned short>({c.id}), sentBy(c.send));
        std::string payload = c.payload;
        // str() ends in a space so that pieces can be joined, but a captured payload has none;
        // trim before comparing.
        while (!payload.empty() && payload.back() == ' ')
            payload.pop_back();
        EXPECT_EQ(payload, lastPayload(c.id));
        if (c.wait == 0)
            EXPECT_TRUE(dialogs.waits.empty());
        else
        {
            // Stops here when no box was opened, since the next line indexes the first one.
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_FLOAT_EQ(c.wait, dialogs.waits[0].seconds);
        }
    }
    // The start position from the first case has to survive every request sent after it.
    EXPECT_EQ(20, guild->getGuildListStartPos());
    EXPECT_EQ(502u, guild->getSendRoleID());
}

TEST_F(GuildDataTest, ACreatedGuildSendsTheJoinBurstInOrderWithTheRoleInIt)
{
    Info created;
    created.members = {{90001, "演示主公", 1}};
    for (const char* result : {"00 ", "09 "})
    {
        SCOPED_TRACE(result);
        // Back to no guild before each round, so the 1 read below must come from this reply and
        // not from the previous round.
        ZR_RoleData::getInstance()->setClan(0);
        // Results 0 and 9 both count as created and lead to the same burst. The vector comparison
        // covers order as well as content, so a swapped or an extra request fails.
        EXPECT_EQ(std::vector<unsigned short>({10101, 13257, 13230, 13227, 13250, 13248, 13252, 13232, 13266}),
                  sentAfter(13208, result + info(created) + HexOf(0, 4)));
        EXPECT_EQ(1, ZR_RoleData::getInstance()->getClan());
        // The role's own member entry went out with office 1, and the leader's 1 is stored as 3.
        EXPECT_EQ(3, guild->getGuildOfficalPosition());
    }
    EXPECT_TRUE(sentAfter(13208, "03").empty());
    // Three characters make one byte, so 39 characters leave 13 bytes of the guild info. A reply
    // cut there must not start the burst even though its result says success.
    EXPECT_TRUE(sentAfter(13208, "00 " + info(created).substr(0, 39)).empty());
}

TEST_F(GuildDataTest, RepliesSendTheirFollowUpsLogBeforeRequestList)
{
    Info g;
    // The role itself has to be among the members, as the replies carrying this info describe the
    // role's own guild.
    g.members = {{90001, "演示主公", 1}};
    const struct
    {
        const char* name;
        unsigned short id;
        std::string payload;
        std::vector<unsigned short> sent;
    } cases[] = {
        {"an applicant accepted", 13214, "00 00 " + info(g), {13227, 13230, 13250, 13248, 13232, 13266, 13257}},
        {"asked to join", 13210, "05 00", {13230, 13227}},
        {"join request withdrawn by the role", 13212, "00 00 00 00 00 01", {13230, 13227}},
        {"refused", 13216, "00 00", {13230, 13227}},
        {"guild info", 13218, "00 " + info(g), {13266, 13230}},
        {"guild info failed", 13218, "01", {13230}},
        {"notice", 13226, "01 00", {13230}},
        {"request list", 13228, "00 00 00", {13230}},
        {"request withdrawn", 13229, "00 00 00 01", {13230}},
        {"guild changed", 13243, info(g), {13230}},
        {"gift claimed", 13247, "01", {13230}},
        {"sent list", 13249, "00 00", {13252, 13230}},
        {"sent list cut", 13249, "00 02 00 00", {13252, 13230}},
        {"experience push", 13238, HexOf(10, 4) + HexOf(1, 2), {13232}},
        {"experience push cut", 13238, "00", {13232}},
        {"contribution log", 13255, "00 00", {13230}},
        {"guild list", 13206, "00 00 00", {}},
        {"log", 13231, "00 00 00", {}},
        {"building info", 13233, buildingInfo(1, {}, {}), {}},
        {"permissions", 13251, "00 00", {}},
        {"gifts", 13253, "00 00", {}},
        {"rice", 13267, "00 00 00 00 00 00 00 01", {}},
        {"a request id in the range", 13217, "", {}},
        {"an id the manager does not answer", 13234, "00", {}},
    };
    // The cases run on one manager without a reset between them, so state left by an earlier reply
    // is still there for the later ones.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Order matters here too: 13210 is followed by 13230 then 13227, while an accepted
        // applicant sends 13227 first. A short reply does not suppress the follow-ups: "00 02 00
        // 00" announces two entries and ends early, yet 13252 and 13230 still go out.
        EXPECT_EQ(c.sent, sentAfter(c.id, c.payload));
    }
    EXPECT_EQ(1, ZR_RoleData::getInstance()->getClan()) << "the accepted applicant is in the guild";
}

TEST_F(GuildDataTest, ReceiveAllClaimsAndGivesBackOneGiftPerStepThenAsksTheSentList)
{
    Info g;
    // Two of the three givers below are members, 501 and 503; the middle name matches nobody, so
    // there is no role id to send energy back to.
    g.members = {{90001, "演示主公", 1}, {501, "甲"}, {503, "丙"}};
    deliver(13243, info(g));
    deliver(13253, "00 03 " + str("甲") + str("走了的") + str("丙"));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    std::vector<unsigned short> sent = sentBy([&] { guild->receiveAllEnergy(); });
    EXPECT_EQ(std::vector<unsigned short>({13246, 13244}), sent) << "the first gift's pair at once";
    EXPECT_TRUE(guild->isReceivingAllEnergy());
    guild->receiveAllEnergy();  // a second tap while it runs adds nothing
    // The next frame starts the step clock; 20 ms on nothing more; past 31 ms the
    // next gift, whose giver left: no gift back.
    EXPECT_EQ(std::vector<unsigned short>(), sentBy([&] {
                    director->mainLoop(0.02f);
                    director->mainLoop(0.02f);
                }));
    // The frame that started the clock adds nothing, so the second brings it to 20 ms and this one
    // to 40 ms, past the 31 ms step.
    EXPECT_EQ(std::vector<unsigned short>({13246}), sentBy([&] { director->mainLoop(0.02f); }));
    // A single 40 ms frame is long enough for one step, and it handles one gift, not several.
    EXPECT_EQ(std::vector<unsigned short>({13246, 13244}), sentBy([&] { director->mainLoop(0.04f); }));
    EXPECT_EQ("甲,走了的,丙", giftNames()) << "the gifts stay until the run ends";
    dialogs = hubtest::Dialogs();
    // The run needs one more step after the last gift. That step asks for the sent list, takes the
    // box down, empties the gifts and clears the running flag.
    EXPECT_EQ(std::vector<unsigned short>({13248}), sentBy([&] { director->mainLoop(0.04f); }));
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ("", giftNames());
    EXPECT_FALSE(guild->isReceivingAllEnergy());
    // Even a long frame sends nothing once the run is over, so no step may stay scheduled.
    EXPECT_TRUE(sentBy([&] { director->mainLoop(0.1f); }).empty());

    std::vector<std::string> claims = hubtest::framesOf(server, 13246);
    ASSERT_EQ(3u, claims.size());
    // The first 15 characters are five header bytes in spaced hex; the payload starts after them.
    // The added space matches the one str() leaves at the end.
    EXPECT_EQ(str("甲"), claims[0].substr(15) + " ");
    EXPECT_EQ(str("走了的"), claims[1].substr(15) + " ");
    EXPECT_EQ(str("丙"), claims[2].substr(15) + " ");
    std::vector<std::string> backs = hubtest::framesOf(server, 13244);
    ASSERT_EQ(2u, backs.size());
    // 501 is 0x01F5 and 503 is 0x01F7. The giver who left has no frame between them.
    EXPECT_EQ("00 00 01 F5", backs[0].substr(15));
    EXPECT_EQ("00 00 01 F7", backs[1].substr(15));

    // The replies then find their own gifts and members in request order.
    deliver(13253, "00 02 " + str("甲") + str("丙"));
    // The reply carries no name, only a result, so the manager pairs it with the oldest unanswered
    // claim. The first removes 甲; the second belongs to 走了的, which the new list lacks, and must
    // not take 丙 instead.
    deliver(13247, "01");  // 甲
    deliver(13247, "01");  // 走了的: none left
    EXPECT_EQ("丙", giftNames());
    // Energy replies are paired the same way: one success marks 501, the first member sent to, and
    // 503 stays unmarked until its own reply.
    deliver(13245, "01");
    EXPECT_TRUE(guild->isMemberSendedEnergy(501));
    EXPECT_FALSE(guild->isMemberSendedEnergy(503));
}

TEST_F(GuildDataTest, ReceiveAllWithNoGiftsOnlyAsksTheSentList)
{
    // With nothing to claim, the closing request goes out within the call itself, without waiting
    // for a frame.
    EXPECT_EQ(std::vector<unsigned short>({13248}), sentBy([&] { guild->receiveAllEnergy(); }));
    EXPECT_FALSE(guild->isReceivingAllEnergy());
}

TEST_F(GuildDataTest, ARunningReceiveAllEndsWithTheManager)
{
    // Two gifts, so that one is still pending after the immediate first step and the run is really
    // under way when the manager goes.
    deliver(13253, "00 02 " + str("甲") + str("乙"));
    guild->receiveAllEnergy();
    ZR_GuildDataManager::destroyInstance();
    // A step left scheduled would fire in this 100 ms frame and work on a destroyed manager.
    EXPECT_EQ(std::vector<unsigned short>(), sentBy([&] { cocos2d::CCDirector::sharedDirector()->mainLoop(0.1f); }));
    // The fixture's pointer still refers to the destroyed instance; take a new one before anything
    // uses it again.
    guild = ZR_GuildDataManager::getInstance();
}

}  // namespace test_guild_data_requests
