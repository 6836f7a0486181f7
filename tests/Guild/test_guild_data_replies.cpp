// The guild replies decoded from hex fixtures, a table per message family:
// the guild list, search, create and joining; the own guild, its members and
// offices; building, energy gifts and logs. Each table holds short replies
// and the reply's own success code (1 for 13240, 13242, 13245, 13247, 13265,
// 0 for the rest).

#include "GuildDataFixture.h"

#include "ZR_TextMgr.h"

namespace test_guild_data_replies {

using namespace guildtest;

namespace {

// "id:name:request" of every listed guild, ";" between.
std::string listed(ZR_GuildDataManager* guild)
{
    // One string holds order, ids and request flags together, so a single comparison shows whether
    // a reply replaced, changed or kept the list. An empty list gives an empty string.
    std::string out;
    cocos2d::CCArray* list = guild->getGuildSummaryArray();
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_GuildTemplete* g = static_cast<ZR_GuildTemplete*>(list->objectAtIndex(i));
        out += (i ? ";" : "") + std::to_string(g->getGuildID()) + ":" + g->getGuildName() + ":" +
               std::to_string(g->getGuildIsRequest());
    }
    return out;
}

// Holds the count and the two guilds but no result byte; each case puts its own in front, since
// 13206 succeeds with 00 and 13240 with 01.
const std::string kPageOf2 = guilds({{101, "甲"}, {102, "乙"}});

}  // namespace

// Number fields wider than a byte mostly carry bytes that differ from one another, so a wrong byte
// order or two swapped fields would show in the values read back.
TEST_F(GuildDataTest, AGuildOfTheListIsReadInWireOrder)
{
    deliver(13206, "00 " + guilds({{0x01020304, "虎豹骑", "张辽", 0x0A0B, 0, 0x11121314, "招人", 1, 0x21222324,
                                    0x31323334}}));
    ASSERT_EQ(1u, guild->getGuildSummaryArray()->count());
    ZR_GuildTemplete* g = at<ZR_GuildTemplete>(guild->getGuildSummaryArray(), 0);
    EXPECT_EQ(0x01020304u, g->getGuildID());
    EXPECT_STREQ("虎豹骑", g->getGuildName());
    EXPECT_STREQ("张辽", g->getGuildOwnerRoleName());
    EXPECT_EQ(0x0A0B, g->getGuildMemberNumber());
    EXPECT_EQ(1, g->getGuildLevel()) << "level 0 is stored as 1";
    EXPECT_EQ(0x11121314u, g->getGuildRank());
    EXPECT_STREQ("招人", g->getGuildNotice());
    EXPECT_EQ(1, g->getGuildIsRequest());
    EXPECT_EQ(0x21222324u, g->getGuildOwerRoleID());
    EXPECT_EQ(0x31323334u, g->getGuildWorldRank());
}

// Each case starts from a list holding guild 201 alone. The expected string then tells a replaced
// list (101 and 102), a kept one (201) and an emptied one apart.
TEST_F(GuildDataTest, ListSearchAndJoinRepliesChangeTheListAsTheirResultsSay)
{
    // Cutting the tail off the hex text leaves the second guild incomplete while the count still
    // says 2. The guild read before the cut stays in the list, and the broken one is not added.
    const std::string cut = guildtest::guild({103, "丙"});
    // A join reply holds the result, one more byte, four bytes of protection end and then the
    // guild id. C9 is 201, the listed guild, so its request flag turns to 1; CA is 202, which is
    // not in the list, so nothing changes.
    const struct
    {
        const char* name;
        unsigned short id;
        std::string payload;
        std::string list;
        std::string lite;
        int box;  // boxes shown
    } cases[] = {
        {"page", 13206, "00 " + kPageOf2, "101:甲:0;102:乙:0", "", 0},
        {"page with a failure result keeps the list", 13206, "01 " + kPageOf2, "201:旧:0", "", 0},
        {"empty page", 13206, "00 00 00", "", "", 0},
        {"page cut in its second guild", 13206, "00 00 02 " + guildtest::guild({101, "甲"}) + cut.substr(0, cut.size() - 6),
         "101:甲:0", "", 0},
        {"page without a count", 13206, "00", "201:旧:0", "", 0},
        {"search found (success is 1)", 13240, "01 " + kPageOf2, "101:甲:0;102:乙:0", "查找成功", 0},
        {"search found nothing", 13240, "01 00 00", "", "查找成功", 0},
        {"search result 0 is no success", 13240, "00 " + kPageOf2, "201:旧:0", "", 0},
        {"search: no such name", 13240, "02", "201:旧:0", "主公你所查找的联盟名不存在或名字错误。", 0},
        {"search: wrong name", 13240, "03", "201:旧:0", "主公你所查找的联盟名不存在或名字错误", 0},
        {"asked to join", 13210, "00 00 00 00 00 00 00 00 00 C9", "201:旧:1", "", 0},
        {"asked to join a guild of another page", 13210, "00 00 00 00 00 00 00 00 00 CA", "201:旧:0", "", 0},
        {"ask cut before the guild id", 13210, "00 00 00 00 00 00", "201:旧:0", "", 0},
        {"ask: already in a guild", 13210, "01 00", "201:旧:0", "已有联盟", 0},
        {"ask: level", 13210, "02 00", "201:旧:0", "等级不足", 0},
        {"ask: no guild", 13210, "03 00", "201:旧:0", "没有此联盟", 0},
        {"ask: full", 13210, "04 00", "201:旧:0", "联盟人数已满", 0},
        {"ask: asked before", 13210, "05 00", "201:旧:0", "已经请求", 0},
        {"ask: own limit", 13210, "06 00", "201:旧:0", "你的请求数量超过上限", 0},
        {"ask: guild's limit", 13210, "07 00", "201:旧:0", "联盟的请求数量超过上限", 0},
        {"ask: protected", 13210, "08 00 00 00 00 00", "201:旧:0", "", 1},
        {"cancel", 13212, "00 00 00 00 00 C9", "201:旧:0", "", 0},
        {"cancel refused", 13212, "01 00 00 00 00 C9", "201:旧:1", "", 0},
        {"permissions empty the list", 13251, "00 00", "", "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cancel cases start with the request flag at 1 and the others at 0, so that setting
        // or clearing the flag is visible. Sending the list again also wipes what the previous
        // case left.
        deliver(13206, "00 " + guilds({{201, "旧", "", 1, 1, 1, "", (unsigned char)(c.id == 13212 ? 1 : 0)}}));
        // Reset after the list is seeded, so that the notices and boxes counted are those of the
        // reply under test.
        dialogs = hubtest::Dialogs();
        deliver(c.id, c.payload);
        EXPECT_EQ(c.list, listed(guild));
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ((size_t)c.box, dialogs.boxes.size());
    }
}

// The minutes are the seconds left divided by 60 and rounded down, with 1 as the least. 30 s gives
// 0 and shows 1, an end 600 s in the past also shows 1, 3599 s shows 59 and 7200 s shows 120.
TEST_F(GuildDataTest, ProtectionBoxesCountWholeMinutesLeftAndAtLeastOne)
{
    hubtest::setServerTime(1000000);
    // The end time stands at a different place in each reply: after two bytes in 13210, but behind
    // the whole guild info block in 13208. The last row therefore also proves that the block was
    // read to its exact end.
    const struct
    {
        unsigned short id;
        std::string payload;
        const char* text;
    } cases[] = {
        {13210, "08 00 " + HexOf(1000030, 4), "还在保护时间1分钟，请稍后再试"},
        {13210, "08 00 " + HexOf(1000000 - 600, 4), "还在保护时间1分钟，请稍后再试"},
        {13210, "08 00 " + HexOf(1000000 + 3599, 4), "还在保护时间59分钟，请稍后再试"},
        {13208, "09 " + info(Info()) + HexOf(1000000 + 7200, 4), "还在保护时间120分钟，请稍后再试"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        dialogs = hubtest::Dialogs();
        deliver(c.id, c.payload);
        // Must stop the test when no box came, because the lines below index the first one.
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ("温馨提示", dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
        EXPECT_EQ("确定", dialogs.boxes[0].button1);
    }
}

// Results 00 and 09 both enter the guild, and 09 shows the protection box as well. The other
// results leave the role without a guild, as does a success whose info block is cut.
TEST_F(GuildDataTest, CreateRepliesEnterTheNewGuildOrSayWhyNot)
{
    Info created;
    created.id = 77;
    created.name = "新盟";
    created.members = {{90001, "演示主公", 1}};
    hubtest::setServerTime(4970);  // the protection ends 30 s ahead
    // The guild info is required but the protection end behind it is not: without the end the role
    // still joins guild 77, while info cut after 30 characters leaves clan and guild id at 0. Rows
    // with no box text have empty button texts too.
    const struct
    {
        const char* name;
        std::string payload;
        int clan;
        unsigned int guildId;
        const char* box;
        const char* button1;
        const char* button2;
    } cases[] = {
        {"created", "00 " + info(created) + HexOf(5000, 4), 1, 77, "", "", ""},
        {"created, protection end missing", "00 " + info(created), 1, 77, "", "", ""},
        {"created inside a protection period", "09 " + info(created) + HexOf(5000, 4), 1, 77,
         "还在保护时间1分钟，请稍后再试", "确定", ""},
        {"created, info cut", "00 " + info(created).substr(0, 30), 0, 0, "", "", ""},
        {"bad name", "01", 0, 0, "联盟名字非法", "确定", ""},
        {"long name", "02", 0, 0, "联盟名字最多12个字符", "确定", ""},
        {"name taken", "03", 0, 0, "主公您所取的名字已经被使用，请重新输入新的名字", "确定", ""},
        {"level", "04", 0, 0, "主公，等级不够加油升级", "确定", ""},
        {"joined meanwhile", "05", 0, 0, "主公，你已经加入联盟,是否立即进入联盟", "确定", "取消"},
        {"gold", "06", 0, 0, "元宝不足，无法创建联盟", "充值", "取消"},
        {"silver", "07", 0, 0, "银两不足", "确定", ""},
        {"system", "08", 0, 0, "系统错误", "确定", ""},
        {"in a guild", "0A", 0, 0, "你已经加入联盟", "确定", ""},
        {"unknown", "0B", 0, 0, "", "", ""},
        {"empty", "", 0, 0, "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A successful row leaves clan 1 and guild 77 behind. Without this reset the next refusal
        // would seem to have entered a guild.
        ZR_RoleData::getInstance()->setClan(0);
        guild->setGuildID(0);
        dialogs = hubtest::Dialogs();
        deliver(13208, c.payload);
        EXPECT_EQ(1, dialogs.removals) << "the create wait box goes on every answer";
        EXPECT_EQ(c.clan, ZR_RoleData::getInstance()->getClan());
        EXPECT_EQ(c.guildId, guild->getGuildID());
        EXPECT_EQ(c.box, lastBox());
        // Some answers show no box, and then there is no last box whose buttons could be read.
        if (!dialogs.boxes.empty())
        {
            EXPECT_EQ(c.button1, dialogs.boxes.back().button1);
            EXPECT_EQ(c.button2, dialogs.boxes.back().button2);
        }
    }
    // The last rows of the table were refusals, so a good reply is played once more. The
    // protection end is stored as the absolute time received, 5000, not as the 30 s left.
    deliver(13208, "00 " + info(created) + HexOf(5000, 4));
    EXPECT_EQ(5000u, guild->getGuildProtectTime());
}

// Result 05 only offers to enter the guild. The request for the own guild, 13217, goes out when
// the confirm handler runs.
TEST_F(GuildDataTest, JoinedMeanwhileAsksForTheGuildOnConfirm)
{
    deliver(13208, "05");
    ASSERT_EQ(1u, dialogs.boxes.size());
    const hubtest::Dialogs::Box& box = dialogs.boxes[0];
    ASSERT_NE(nullptr, box.target);
    // Calls the handler through target and selector, as a press on the first button would, and
    // collects the ids of the requests it sends.
    EXPECT_EQ(std::vector<unsigned short>({13217}), sentBy([&] { (box.target->*box.onButton1)(nullptr); }));
}

// Results 02, 04, 05 and 07 ask for the own guild again with 13217; the other rows send nothing.
// The wait box has to go on each answer, known or not, or the player would stay behind it.
TEST_F(GuildDataTest, AcceptingAnApplicantEndsTheWaitOnEveryAnswer)
{
    // The last row is a single byte, one shorter than the others. It shows no notice and sends
    // nothing, but it still ends the wait.
    const struct
    {
        std::string payload;
        const char* lite;
        std::vector<unsigned short> sent;
    } cases[] = {
        {"01 00", "你没有联盟", {}},
        {"02 00", "没有此玩家的请求", {13217}},
        {"03 00", "你不是盟主", {}},
        {"04 00", "超过人数上限", {13217}},
        {"05 00", "此玩家已经进入你的联盟", {13217}},
        {"06 00", "系统错误", {}},
        {"07 00", "此玩家已经进入其他联盟", {13217}},
        {"08 00", "在保护时间内", {}},
        {"09 00", "正在处理上一条请求", {}},
        {"0A 00", "", {}},
        {"00", "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        dialogs = hubtest::Dialogs();
        EXPECT_EQ(c.sent, sentAfter(13214, c.payload));
        EXPECT_EQ(1, dialogs.removals);
        EXPECT_EQ(c.lite, lastLite());
        // The answer concerns the applicant, so the role's own clan value, 0 in this fixture, must
        // not move.
        EXPECT_EQ(0, ZR_RoleData::getInstance()->getClan());
    }
}

// Each case starts from the same three applicants and lists the role ids that remain, in the order
// the manager holds them.
TEST_F(GuildDataTest, RequestRepliesFillEmptyAndDropJoinRequests)
{
    auto ids = [&] {
        std::string out;
        cocos2d::CCArray* list = guild->getGuildRequestArray();
        for (unsigned int i = 0; i < list->count(); ++i)
            out += (i ? "," : "") + std::to_string(at<ZR_GuildRequestTemplete>(list, i)->getGuildRoleID());
        return out;
    };
    // The second number is the request time. Applicants 11, 12 and 13 asked at 30, 10 and 20, so
    // the list is kept oldest first as 12, 13, 11 and not in wire order.
    const std::string three = "00 00 03 " + request({11, 30}) + request({12, 10}) + request({13, 20});
    // 0D is 13, which leaves 12 and 11; 63 is 99, who never applied, so nothing goes. A list cut
    // in its second request keeps the first one, and a withdrawal one byte short of an id removes
    // nobody.
    const struct
    {
        const char* name;
        unsigned short id;
        std::string payload;
        std::string requests;
    } cases[] = {
        {"list", 13228, "00 00 01 " + request({21, 5}), "21"},
        {"list with a failure result keeps", 13228, "01 00 01 " + request({21, 5}), "12,13,11"},
        {"list cut in its second request", 13228, "00 00 02 " + request({21, 5}) + "00 00 00 16", "21"},
        {"withdrawn", 13229, "00 00 00 0D", "12,11"},
        {"withdrawn by no applicant", 13229, "00 00 00 63", "12,13,11"},
        {"withdrawn, cut", 13229, "00 00 0D", "12,13,11"},
        {"refused", 13216, "00 00", ""},
        {"refusal failed", 13216, "01 00", "12,13,11"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliver(13228, three);
        deliver(c.id, c.payload);
        EXPECT_EQ(c.requests, ids());
    }
    // A single request with wide, distinct values checks each field by itself, among them the
    // power, which takes eight bytes where the ids and the time take four.
    deliver(13228, "00 00 01 " + request({0x01020304, 0x0A0B0C0D, "投奔者", 0x1A1B, 0x0102030405060708ull, 0x2A2B2C2D}));
    ZR_GuildRequestTemplete* r = at<ZR_GuildRequestTemplete>(guild->getGuildRequestArray(), 0);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0x01020304u, r->getGuildRoleID());
    EXPECT_STREQ("投奔者", r->getGuildRoleName());
    EXPECT_EQ(0x1A1B, r->getGuildRoleLevel());
    EXPECT_EQ(0x0102030405060708ull, r->getGuildRolePower());
    EXPECT_EQ(0x0A0B0C0Du, r->getGuildRequestTime());
    EXPECT_EQ(0x2A2B2C2Du, r->getGuildRequestID());
}

// A swap of the two prices would go unnoticed with equal numbers, so they differ widely.
TEST_F(GuildDataTest, CreatePricesAreSilverThenGold)
{
    deliver(13222, HexOf(200000, 4) + HexOf(300, 4));
    EXPECT_EQ(200000u, guild->getGuildCreateCoin());
    EXPECT_EQ(300u, guild->getGuildCreateGold());
    EXPECT_EQ(1, dialogs.removals);
    // The silver price of 1 is complete here and the gold price is cut. Silver staying at 200000
    // shows that nothing is stored until both have been read.
    deliver(13222, HexOf(1, 4) + "00 00");
    EXPECT_EQ(200000u, guild->getGuildCreateCoin()) << "a cut reply changes nothing";
    // The dialogs are not reset in between, so this is the second removal: the cut reply ends the
    // wait too.
    EXPECT_EQ(2, dialogs.removals);
}

// --- Own guild, members and offices -------------------------------------------

TEST_F(GuildDataTest, TheInfoBlockReplacesTheGuildWholeAndStoresEmptyTextsEmpty)
{
    // The values differ within the guild and within its member, so a field read from its
    // neighbour's place would be noticed.
    Info g;
    g.id = 0x01020304;
    g.name = "龙骧营";
    g.level = 2;
    g.creatorId = 0x11121314;
    g.creatorName = "创始人";
    g.ownerId = 0x21222324;
    g.ownerName = "盟主甲";
    // The count field says 258 although a single member follows. It is stored as sent and is not
    // worked out from the member list.
    g.memberCount = 0x0102;
    // This is the total since level 1. The guild keeps the part gained within its level: at level
    // 2 the total of 1500 is read back as 500.
    g.experience = 1500;
    g.notice = "今晚打boss";
    g.members = {{0x31323334, "成员乙", 2, 0x4142, 0x51525354, 0x61626364, 0x71727374, 0x0A0B0C0D, 7, 0, 1,
                  0x0102030405060708ull, 0x1D1E1F20}};
    g.rank = 0x41424344;
    g.created = 0x51525354;
    g.warScore = 0x61626364;
    g.worldRank = 0x71727374;
    deliver(13218, "00 " + info(g));
    EXPECT_EQ(0x01020304u, guild->getGuildID());
    EXPECT_STREQ("龙骧营", guild->getGuildName());
    EXPECT_EQ(2, guild->getGuildLevel());
    EXPECT_EQ(0x11121314u, guild->getGuildCreatRoleID());
    EXPECT_STREQ("创始人", guild->getGuildCreateRoleName());
    EXPECT_EQ(0x21222324u, guild->getGuildOwerRoleID());
    EXPECT_STREQ("盟主甲", guild->getGuildOwnerRoleName());
    EXPECT_EQ(0x0102, guild->getGuildMemberNumber());
    EXPECT_EQ(500u, guild->getGuildContribution());
    EXPECT_STREQ("今晚打boss", guild->getGuildNotice());
    EXPECT_EQ(0x41424344u, guild->getGuildRank());
    EXPECT_EQ(0x51525354u, guild->getGuildCreateTime());
    EXPECT_EQ(0x61626364u, guild->getGuildWarScore());
    EXPECT_EQ(0x71727374u, guild->getGuildWorldRank());
    ZR_GuildMemberTemplete* m = at<ZR_GuildMemberTemplete>(guild->getGuildMemberArray(), 0);
    ASSERT_NE(nullptr, m);
    EXPECT_EQ(0x31323334u, m->getMemberRoleID());
    EXPECT_STREQ("成员乙", m->getMemberRoleName());
    EXPECT_EQ(0x61626364u, m->getMemberContribution());
    EXPECT_EQ(0x71727374u, m->getMemberContributionLeft());
    EXPECT_EQ(0x0A0B0C0Du, m->getMemberUseGoldTime());
    EXPECT_EQ(7, m->getMemberTitle());
    EXPECT_EQ(0, m->getMemberGender());
    EXPECT_EQ(1, m->getMemberIsOnline());
    EXPECT_EQ(0x4142, m->getMemberLevel());
    EXPECT_EQ(0x0102030405060708ull, m->getMemberPower());
    EXPECT_EQ(2, m->getMemberOfficalPosition());
    EXPECT_EQ(0x51525354u, m->getGuildJoinTime());
    EXPECT_EQ(0x1D1E1F20u, m->getGuildContributionWeekly());

    // A new guild with empty texts shows them empty, not the last guild's.
    Info bare;
    bare.name = "";
    bare.creatorName = "";
    bare.ownerName = "";
    bare.notice = "";
    // This block also has no members, so the list must end up empty: a new block replaces the old
    // members and does not add to them.
    deliver(13218, "00 " + info(bare));
    EXPECT_STREQ("", guild->getGuildName());
    EXPECT_STREQ("", guild->getGuildCreateRoleName());
    EXPECT_STREQ("", guild->getGuildOwnerRoleName());
    EXPECT_STREQ("", guild->getGuildNotice());
    EXPECT_EQ(0u, guild->getGuildMemberArray()->count());

    // A cut block or a failure result leaves the guild as it was.
    deliver(13218, "00 " + info(g));
    // Cut at the very end, after the name, the notice and the member have already been readable.
    // The guild keeping its old values shows that the block is decoded whole before any of it is
    // stored.
    const std::string whole = info(g);
    // Three replies that must change nothing: success with a cut block, a failure result with a
    // complete block of another guild, and an empty payload.
    for (const std::string& payload : {"00 " + whole.substr(0, whole.size() - 3), "01 " + info(bare), std::string()})
    {
        SCOPED_TRACE(payload.substr(0, 20));
        deliver(13218, payload);
        EXPECT_EQ(0x01020304u, guild->getGuildID());
        EXPECT_STREQ("今晚打boss", guild->getGuildNotice());
        EXPECT_EQ(1u, guild->getGuildMemberArray()->count());
    }
}

// The role learns of its own expulsion from the new member list: when its id 90001 is missing
// there, its clan becomes 0 and 11001 is sent. The kick flag does not decide this, since the role
// can be expelled while its own kick is pending.
TEST_F(GuildDataTest, AKickEndsTheKickFlagAndTellsTheExpelledRoleFirst)
{
    // The two blocks differ in one member, the role itself, so the same success code means either
    // that somebody else went or that the role did.
    Info without;
    without.members = {{90002, "甲", 1}};
    Info with = without;
    with.members.push_back({90001, "演示主公"});
    // The gift of a giver who is no member is dropped in the first row alone, where the role's own
    // kick succeeded. When another member did the kicking, or the kick failed, the gift list stays
    // as it was.
    const struct
    {
        const char* name;
        bool flag;
        std::string payload;
        int clan;
        std::vector<unsigned short> sent;
        std::string gifts;
        const char* lite;
        const char* box;
    } cases[] = {
        {"the role expelled someone", true, "00 00 " + info(with), 1, {}, "甲", "", ""},
        {"another member expelled someone", false, "00 00 " + info(with), 1, {}, "甲,走了的", "", ""},
        {"the role was expelled", false, "00 00 " + info(without), 0, {11001}, "甲,走了的", "", ""},
        {"the role was expelled while its own kick was pending", true, "00 00 " + info(without), 0, {11001},
         "甲,走了的", "", ""},
        {"the role's kick failed", true, "04 00", 1, {}, "甲,走了的", "没有此成员", ""},
        {"no guild", true, "01 00", 1, {}, "甲,走了的", "你没有联盟", ""},
        {"self", true, "02 00", 1, {}, "甲,走了的", "不能踢自己", ""},
        {"not the leader", true, "03 00", 1, {}, "甲,走了的", "你不是盟主", ""},
        {"busy", true, "05 00", 1, {}, "甲,走了的", "正在处理上一条请求", ""},
        {"signed up for the war", true, "06 00", 1, {}, "甲,走了的", "", "已报名联盟战"},
        {"cut", true, "00", 1, {}, "甲,走了的", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Seeds a guild that still holds the role and two gifts, the second from a name that is
        // not among the members.
        deliver(13243, info(with));
        deliver(13253, "00 02 " + str("甲") + str("走了的"));
        ZR_RoleData::getInstance()->setClan(1);
        ZR_RoleData::getInstance()->setRoleIsKickGuild(c.flag);
        dialogs = hubtest::Dialogs();
        EXPECT_EQ(c.sent, sentAfter(13220, c.payload));
        // The flag must fall on failures and cut replies as well; left set, it would make a later
        // kick by another member look like the role's own.
        EXPECT_FALSE(ZR_RoleData::getInstance()->getRoleIsKickGuild());
        EXPECT_EQ(c.clan, ZR_RoleData::getInstance()->getClan());
        EXPECT_EQ(c.gifts, giftNames());
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(c.box, lastBox());
        EXPECT_EQ(1, dialogs.removals);
    }
}

// As with a kick, the member list tells who left. If the role is still in it, the gifts of givers
// who are gone are dropped; if it is missing, the clan is cleared and 11001 is sent.
TEST_F(GuildDataTest, LeavingClearsTheRoleOnlyWhenItIsTheOneWhoLeft)
{
    Info without;
    without.members = {{90002, "甲", 1}};
    Info with = without;
    with.members.push_back({90001, "演示主公"});
    // Result 01 clears the clan as well, because the role is in no guild, but it sends nothing. A
    // success whose info is cut cannot tell who left, so the role keeps its guild.
    const struct
    {
        const char* name;
        std::string payload;
        int clan;
        std::vector<unsigned short> sent;
        std::string gifts;
        const char* box;
        const char* button;
    } cases[] = {
        {"another member left", "00 00 " + info(with), 1, {}, "甲", "", ""},
        {"the role left", "00 00 " + info(without), 0, {11001}, "甲,走了的", "", ""},
        {"not in a guild", "01", 0, {}, "甲,走了的", "", ""},
        {"the leader may not leave", "02", 1, {}, "甲,走了的", "主公你不能抛弃大义，离盟友而去啊", "泪流满面"},
        {"no such member", "04", 1, {}, "甲,走了的", "没有此成员", "确定"},
        {"not in the guild", "05", 1, {}, "甲,走了的", "玩家不在联盟", "确定"},
        {"signed up for the war", "06", 1, {}, "甲,走了的", "已报名联盟战", "确定"},
        {"left, info cut", "00 00 " + info(without).substr(0, 24), 1, {}, "甲,走了的", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        deliver(13243, info(with));
        deliver(13253, "00 02 " + str("甲") + str("走了的"));
        ZR_RoleData::getInstance()->setClan(1);
        // Only the number of chat entries matters here, so a plain node is enough to show whether
        // the guild chat was emptied.
        ZR_ChatDataManager::getInstance()->getGuildArray()->addObject(cocos2d::CCNode::create());
        dialogs = hubtest::Dialogs();
        EXPECT_EQ(c.sent, sentAfter(13224, c.payload));
        EXPECT_EQ(c.clan, ZR_RoleData::getInstance()->getClan());
        EXPECT_EQ(c.clan == 0 ? 0u : 1u, ZR_ChatDataManager::getInstance()->getGuildArray()->count())
            << "the guild chat goes with the guild";
        // The chat manager is a singleton, so an entry kept by this case would be counted again in
        // the next one.
        ZR_ChatDataManager::getInstance()->getGuildArray()->removeAllObjects();
        EXPECT_EQ(c.gifts, giftNames());
        EXPECT_EQ(c.box, lastBox());
        if (!dialogs.boxes.empty())
            EXPECT_EQ(c.button, dialogs.boxes.back().button1);
        // Refusals to leave appear as boxes, unlike most refusals of a kick, which are short
        // notices.
        EXPECT_TRUE(dialogs.lites.empty());
        EXPECT_EQ(1, dialogs.removals);
    }
}

// The notice reply 13226 succeeds with 0, the office reply 13242 and the impeach reply 13265 with
// 1. A success code carried over from one to the other would turn a refusal into a change.
TEST_F(GuildDataTest, NoticeOfficeImpeachAndRiceRepliesByTheirOwnSuccessCodes)
{
    // The table below looks up an impeach text while it is being built, so the shipped language
    // has to be loaded first.
    zrtest::UseShippedResources();
    ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
    // The notice reply asks for 13230 whatever its result, even when cut, while the other two ask
    // for 13250 on success alone. A notice of length 0 is a valid change to an empty text; one
    // that announces five bytes and brings one is not applied.
    const struct
    {
        const char* name;
        unsigned short id;
        std::string payload;
        const char* notice;
        std::vector<unsigned short> sent;
        std::string lite;
        int removals;
    } cases[] = {
        {"notice changed", 13226, "00 00 " + str("新公告"), "新公告", {13230}, "", 1},
        {"notice emptied", 13226, "00 00 00 00", "", {13230}, "", 1},
        {"notice cut", 13226, "00 00 00 05 41", "旧公告", {13230}, "", 1},
        {"notice too long", 13226, "01 00", "旧公告", {13230}, "超过最大长度", 1},
        {"notice: no guild", 13226, "02 00", "旧公告", {13230}, "没有联盟", 1},
        {"notice: not the leader", 13226, "03 00", "旧公告", {13230}, "你不是盟主", 1},
        {"office changed (success is 1)", 13242, "01", "旧公告", {13250}, "", 1},
        {"office result 0 is no success", 13242, "00", "旧公告", {}, "", 1},
        {"office: no guild", 13242, "02", "旧公告", {}, "失败,没有联盟", 1},
        {"office: rights", 13242, "03", "旧公告", {}, "失败,权限不足", 1},
        {"office: self", 13242, "04", "旧公告", {}, "失败,不能操作自己", 1},
        {"office: unknown", 13242, "05", "旧公告", {}, "失败,未知错误", 1},
        {"office: not in the guild", 13242, "06", "旧公告", {}, "失败,被操作对象不在联盟", 1},
        {"office: full", 13242, "07", "旧公告", {}, "失败,该类型成员数量已达上线", 1},
        {"office: protected", 13242, "08", "旧公告", {}, "保护时间内不能修改", 1},
        {"impeached (success is 1)", 13265, "01", "旧公告", {13250}, "", 0},
        {"impeach refused", 13265, "03", "旧公告", {}, ZR_TextMgr::getText("50000123"), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        guild->setGuildNotice("旧公告");
        dialogs = hubtest::Dialogs();
        EXPECT_EQ(c.sent, sentAfter(c.id, c.payload));
        EXPECT_STREQ(c.notice, guild->getGuildNotice());
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(c.removals, dialogs.removals);
    }
    // The refused row compares a looked-up text with the same lookup, so it would also pass if the
    // id were unknown. This line rules that out.
    EXPECT_NE(ZR_TextMgr::getText("50000123"), ZR_TextMgr::getText("99999999")) << "the impeach texts are shipped";

    // Rice is an eight-byte number. The shorter reply after it must keep the old value and not
    // store the three bytes it has.
    deliver(13267, "01 02 03 04 05 06 07 08");
    EXPECT_EQ(0x0102030405060708ull, guild->getRice());
    deliver(13267, "01 02 03");
    EXPECT_EQ(0x0102030405060708ull, guild->getRice());
    zrtest::DropShippedResources();
}

// A permission reply is a full replacement: a code that is not in it is taken away, even if an
// earlier reply had granted it.
TEST_F(GuildDataTest, PermissionsAreExactlyTheCodesReceived)
{
    auto held = [&] {
        ZR_GuildDataManager* g = guild;
        // The index is the permission code. Codes start at 1, and code 10 sets none of these
        // flags, so both places hold a fixed false to keep the later ones in step.
        const bool flags[] = {false,
                              g->getGuildCanAgreeJoin(),
                              g->getGuildCanKickout(),
                              g->getGuildCanTurnOwner(),
                              g->getGuildCanChangePower(),
                              g->getGuildCanWarReport(),
                              g->getGuildCanBreakOut(),
                              g->getGuildCanChangeNotice(),
                              g->getIsUnionBossCanLvUp(),
                              g->getIsUnionBossCanSetTime(),
                              false,
                              g->getGuildCanChangeScience(),
                              g->getGuildCanGiveStorage()};
        std::string out;
        for (int code = 1; code <= 12; ++code)
            if (flags[code])
                out += (out.empty() ? "" : ",") + std::to_string(code);
        return out;
    };
    // A two-byte count comes first, then one byte per code. In the third row 0A and 63 match no
    // flag and are passed over, which leaves 7. The last row promises five codes and brings one,
    // and that one counts.
    const struct
    {
        std::string payload;
        std::string held;
    } cases[] = {
        {"00 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C", "1,2,3,4,5,6,7,8,9,11,12"},
        {"00 00", ""},
        {"00 03 0A 63 07", "7"},
        {"00 02 01 0B", "1,11"},
        {"00 05 02", "2"},  // cut after its first code
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        // Starts with the permissions granted, so that a flag the next reply fails to clear would
        // remain visible.
        deliver(13251, "00 0C 01 02 03 04 05 06 07 08 09 0A 0B 0C");
        guild->setGuildCanContribution(true);
        deliver(13251, c.payload);
        EXPECT_EQ(c.held, held());
        EXPECT_TRUE(guild->getGuildCanContribution()) << "building is no permission";
    }
}

// --- Building, energy gifts and logs --------------------------------------------

TEST_F(GuildDataTest, BuildingInfoReadsTheOptionsWithTheirRewardsAndTheLog)
{
    // The building flag depends on the local calendar day. With the zone at UTC the day number is
    // the server time divided by 86400, rounded down, on whatever machine the test runs.
    ScopedTimeZone zone("UTC0");
    hubtest::setServerTime(1773100800u + 12 * 3600);  // noon of 2026-03-10, day 20522
    // After type, currency, price, rice and contribution come the five reward values 11 to 15,
    // then the reward items and the gers. Template 21153 appears twice, with 7 and 9, to show
    // which of the two is taken.
    Option silver{1, 1, 10000, 50, 10, 11, 12, 13, 14, 15, {{20001, 3, 4, 5}, {21153, 7}, {21153, 9}},
                  {{5001, 2, 6}}};
    Option gold{2, 2, 100, 500, 100};
    Option repeated{1, 2, 1, 1, 1};
    // Gold is sent before silver and type 1 comes twice. Options are found by type and not by
    // position, and the three sent leave two in the map.
    deliver(13233, buildingInfo(1, {gold, silver, repeated}, {{"甲", 1}, {"乙", 2}}));
    EXPECT_TRUE(guild->getGuildCanContribution()) << "day 1 is long past";
    EXPECT_EQ(1u, guild->getGuildLastContributionTime());
    ZR_GuildContributionMap* options = guild->getGuildContributionArray();
    ASSERT_EQ(2u, options->size());
    ZR_GuildContributionTemplete* o = guild->getContrbutionTempleteByType(1);
    ASSERT_NE(nullptr, o);
    EXPECT_EQ(1, o->getNeedType()) << "a repeated type keeps its first option";
    EXPECT_EQ(10000u, o->getNeedValue());
    EXPECT_EQ(50u, o->getRiceGet());
    EXPECT_EQ(10u, o->getContributionGet());
    EXPECT_EQ(7u, o->getMilityGet()) << "the first reward item of template 21153";
    // The reward holds a reputation value of 15, read below from the reward info; it is not copied
    // into the option's own reputation.
    EXPECT_EQ(0u, o->getReputationGet());
    ZR_RewardInfo* r = o->getRewardInfo();
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(11u, r->getCoinValeu());
    EXPECT_EQ(12u, r->getRoleExp());
    EXPECT_EQ(13u, r->getGerExp());
    EXPECT_EQ(14u, r->getGoldValue());
    EXPECT_EQ(15u, r->getReputationValue());
    ASSERT_EQ(3u, r->getItemViewArray()->count());
    ZR_ItemView* item = at<ZR_ItemView>(r->getItemViewArray(), 0);
    EXPECT_EQ(20001, item->getItemTypeID());
    EXPECT_EQ(3, item->getItemNum());
    EXPECT_EQ(4, item->getItemLevel());
    EXPECT_EQ(5, item->getItemRank());
    ASSERT_EQ(1u, r->getGerViewArray()->count());
    ZR_GerView* ger = at<ZR_GerView>(r->getGerViewArray(), 0);
    EXPECT_EQ(5001, ger->getGerTypeID());
    EXPECT_EQ(2, ger->getGerQuality());
    EXPECT_EQ(6, ger->getGerLevel());
    // This option was sent without reward items, so there is none to take the number from and it
    // stays 0.
    EXPECT_EQ(0u, guild->getContrbutionTempleteByType(2)->getMilityGet());
    ASSERT_EQ(2u, guild->getGuildContributionLogArray()->count());
    ZR_GuildContributionLogTemplete* line = at<ZR_GuildContributionLogTemplete>(guild->getGuildContributionLogArray(), 1);
    EXPECT_STREQ("乙", line->getContributionName());
    EXPECT_EQ(2, line->getTypeID());

    // Its day is today, unlike the seeded day 1. If a cut reply stored its day before failing, the
    // building flag would turn false and give it away.
    const std::string whole = buildingInfo(20522, {gold}, {{"丙", 2}});
    // A complete reply for today empties both lists and closes building, since today's turn is
    // used. The cut replies and the other results keep two options, two log lines and the open
    // flag.
    const struct
    {
        const char* name;
        std::string payload;
        size_t options, log;
        bool can;
        const char* lite;
    } cases[] = {
        {"today's day number", buildingInfo(20522, {}, {}), 0, 0, false, ""},
        // A cut reply changes nothing, its day number neither.
        {"an option cut in its reward", whole.substr(0, whole.size() - 36), 2, 2, true, ""},
        {"log cut", whole.substr(0, whole.size() - 3), 2, 2, true, ""},
        {"not open", "02", 2, 2, true, "功能尚未开放"},
        {"other result", "01", 2, 2, true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Day 1 lies long before the pinned date, so each case starts with building open, two
        // options and two log lines.
        deliver(13233, buildingInfo(1, {gold, silver}, {{"甲", 1}, {"乙", 2}}));
        dialogs = hubtest::Dialogs();
        deliver(13233, c.payload);
        EXPECT_EQ(c.options, guild->getGuildContributionArray()->size());
        EXPECT_EQ(c.log, guild->getGuildContributionLogArray()->count());
        EXPECT_EQ(c.can, guild->getGuildCanContribution());
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(0, dialogs.removals);
    }
}

// Results 00 and 04 both count as built, the second with the construction full, so both ask for
// the guild (13217) and then for the building info (13232). The refusals change nothing that would
// have to be fetched again.
TEST_F(GuildDataTest, ContributeRepliesAskForTheNewStateOnSuccess)
{
    const struct
    {
        std::string payload;
        const char* lite;
        std::vector<unsigned short> sent;
    } cases[] = {
        {"00", "建设成功", {13217, 13232}},
        {"01", "没有联盟", {}},
        {"02", "功能尚未开放", {}},
        {"03", "消耗不足", {}},
        {"04", "成功，建设已满", {13217, 13232}},
        {"05", "没有这个配置项", {}},
        {"06", "今日建设次数已用尽，请明天再进行建设", {}},
        {"07", "加入联盟当天不能够建设该联盟", {}},
        {"08", "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.payload);
        dialogs = hubtest::Dialogs();
        EXPECT_EQ(c.sent, sentAfter(13237, c.payload));
        EXPECT_EQ(c.lite, lastLite());
        EXPECT_EQ(1, dialogs.removals);
    }
}

// The guild log and the building log come in separate replies, 13231 and 13255, and neither may
// touch the other.
TEST_F(GuildDataTest, LogRepliesReplaceTheLogs)
{
    deliver(13231, "00 00 02 " + HexOf(1700000000, 4) + str("甲加入了联盟") + HexOf(1700000100, 4) + str("乙"));
    ASSERT_EQ(2u, guild->getGuildLogArray()->count());
    ZR_GuildLogTemplete* first = at<ZR_GuildLogTemplete>(guild->getGuildLogArray(), 0);
    EXPECT_EQ(1700000000u, first->getGuildLogTime());
    EXPECT_STREQ("甲加入了联盟", first->getLogContent());
    // A guild log cut in its second entry replaces the old two with the one entry it could read. A
    // failure result keeps the log, and a building log without its count keeps the old line.
    const struct
    {
        const char* name;
        unsigned short id;
        std::string payload;
        size_t log, contributionLog;
    } cases[] = {
        {"log failure keeps", 13231, "01 00 00", 2, 1},
        {"empty log", 13231, "00 00 00", 0, 1},
        {"log cut", 13231, "00 00 02 " + HexOf(1, 4) + str("丙") + HexOf(2, 4) + "00 09", 1, 1},
        {"contribution log", 13255, "00 02 " + str("甲") + "00 01 " + str("乙") + "00 02", 2, 2},
        {"contribution log cut", 13255, "00 02 " + str("甲") + "00 01 00", 2, 1},
        {"contribution log without count", 13255, "", 2, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The seeds have different sizes, two and one, so a reply written into the wrong log would
        // change a count.
        deliver(13231, "00 00 02 " + HexOf(1, 4) + str("x") + HexOf(2, 4) + str("y"));
        deliver(13255, "00 01 " + str("z") + "00 01");
        deliver(c.id, c.payload);
        EXPECT_EQ(c.log, guild->getGuildLogArray()->count());
        EXPECT_EQ(c.contributionLog, guild->getGuildContributionLogArray()->count());
    }
}

TEST_F(GuildDataTest, EnergyRepliesMatchTheirRequestsInOrder)
{
    // Gives the guild the members 501 and 502, the ones energy is sent to further down.
    deliver(13243, info([] {
                Info g;
                g.members = {{90001, "演示主公", 1}, {501, "甲"}, {502, "乙"}};
                return g;
            }()));
    // Gifts: an empty name is dropped.
    deliver(13253, "00 04 " + str("甲") + "00 00 " + str("乙") + str("甲"));
    EXPECT_EQ("甲,乙,甲", giftNames());
    // The second name announces five bytes and brings one. The name before it still replaces the
    // old gifts.
    deliver(13253, "00 02 " + str("乙") + "00 05 E7");
    EXPECT_EQ("乙", giftNames()) << "a cut name ends the list";
    deliver(13253, "00 03 " + str("甲") + str("乙") + str("甲"));

    // Two claims, then their replies: each removes its own giver's gift.
    guild->cs_family_get_role_energy("乙");
    guild->cs_family_get_role_energy("甲");
    dialogs = hubtest::Dialogs();
    // A claim reply carries only a result, so it belongs to the oldest claim still open. The first
    // claim was for 乙, whose gift goes; matched to the latest claim, it would have taken a gift of
    // 甲.
    deliver(13247, "01");
    EXPECT_EQ("甲,甲", giftNames());
    // A refusal also uses up its claim, here the one for 甲. If it did not, the next success would
    // be credited to that old claim.
    deliver(13247, "03");
    EXPECT_EQ("失败，没有这个体力项目", lastLite());
    EXPECT_EQ("甲,甲", giftNames()) << "the refused claim was the second one";
    guild->cs_family_get_role_energy("丁");
    deliver(13247, "01");
    EXPECT_EQ("甲,甲", giftNames()) << "no gift of that giver";
    // The three claims are answered by now, so this refusal meets an empty queue. It still shows
    // its notice and ends the wait.
    deliver(13247, "02");
    EXPECT_EQ("失败，不在联盟", lastLite());
    EXPECT_EQ(4, dialogs.removals);

    // Two sends, then their replies: each records its own member.
    guild->cs_family_send_role_energy(501);
    guild->cs_family_send_role_energy(502);
    // This holds the last member sent to and has already moved on to 502 while the reply for 501
    // is open, so it cannot tell whom a reply is about.
    EXPECT_EQ(502u, guild->getSendRoleID());
    // The refusal answers the send to 501 and the success after it the send to 502, so 502 alone
    // is recorded.
    deliver(13245, "02");
    EXPECT_EQ("失败，已赠送过该盟友", lastLite());
    deliver(13245, "01");
    EXPECT_FALSE(guild->isMemberSendedEnergy(501));
    EXPECT_TRUE(guild->isMemberSendedEnergy(502));
    guild->cs_family_send_role_energy(501);
    deliver(13245, "00");
    EXPECT_FALSE(guild->isMemberSendedEnergy(501)) << "success is 1";
    for (const auto& c : std::vector<std::pair<std::string, std::string>>{{"03", "失败，没有联盟"},
                                                                          {"04", "失败，该盟友不在本联盟"}})
    {
        // Each refusal needs a send of its own to answer, since a reply uses up one pending send.
        guild->cs_family_send_role_energy(501);
        deliver(13245, c.first);
        EXPECT_EQ(c.second, lastLite());
    }

    // The sent list is replaced as a whole.
    deliver(13249, "00 02 00 00 01 F5 00 00 00 07");
    EXPECT_TRUE(guild->isMemberSendedEnergy(501));
    EXPECT_TRUE(guild->isMemberSendedEnergy(7));
    EXPECT_FALSE(guild->isMemberSendedEnergy(502));
    // Announces two ids and is cut inside the second. The first, 8, is taken and the earlier list
    // is gone, so a cut list still replaces the old one.
    deliver(13249, "00 02 00 00 00 08 00 00");
    EXPECT_TRUE(guild->isMemberSendedEnergy(8));
    EXPECT_FALSE(guild->isMemberSendedEnergy(501));
}

}  // namespace test_guild_data_replies
