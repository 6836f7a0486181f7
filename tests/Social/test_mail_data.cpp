// The mail data: the two list forms from wire bytes, the lookups, the requests
// and their gating, the replies and the replay of a battle report.

#include "MailTestSupport.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"

namespace test_mail_data {

// Feeds server replies as hex text into the mail data and reads the result back through its
// lookups, unread counts and per-table id lists. Requests run the other way: a call on data() is
// followed by fence(), and sent() then gives the bytes that went out under a message number.
// Notices, boxes and wait boxes are recorded in dialogs, so a case can tell a silent reply from
// one that speaks. Several replies depend on what the preceding request left in the data, so the
// request has to come before its reply.
USING_NS_CC;
using namespace mailtest;

namespace {

class MailDataTest : public MailTest
{
};

// Gives mails that differ only in their id unless a case passes more, so a failed comparison
// points at the field under test. Attachments stay unset here; a case that needs them sets the
// flag and the lists itself.
Mail plain(unsigned long long uid, const std::string& content = "正文", int kind = 1)
{
    Mail m;
    m.uid = uid;
    m.kind = kind;
    m.roleId = 77;
    m.name = "发件人";
    m.content = content;
    m.sendTime = 1000;
    return m;
}

}  // namespace

TEST_F(MailDataTest, AMailListMergesByIdAndKeepsTheLargestIdFirst)
{
    toData(11402, infoReply(1, false, {plain(5, "旧"), plain(9)}));
    // The second list repeats 5 with new values and brings an id with the top bit set.
    toData(11402, infoReply(1, false, {plain(5, "新"), plain(0x8000000000000001ull), plain(7)}));
    // Four ids remain from five entries because 5 is merged, not added twice. The top-bit id must
    // come first: compared as signed 64-bit numbers it would be negative and fall behind 5.
    EXPECT_EQ((std::vector<unsigned long long>{0x8000000000000001ull, 9, 7, 5}), uids(1));
    ASSERT_NE(nullptr, data()->queryMail(5));
    EXPECT_EQ("新", data()->queryMail(5)->content);
}

TEST_F(MailDataTest, AttachmentsReadAsTheFlagSaysAndARepeatedIdKeepsItsFirstNumber)
{
    Mail with = plain(3, "", 2);
    with.attachments = true;
    // Item 12 comes first with 1 and again with 9. The reward map must hold 12 as 1, so a later
    // entry neither overwrites nor adds up to 10.
    with.items = {{12, 1}, {10, 3}, {12, 9}};
    with.generals = {{10001, 2}};
    Mail empty = plain(2, "", 2);
    empty.attachments = true;  // two zero counts
    Mail none = plain(1);      // flag 0: no lists on the wire
    toData(11402, infoReply(1, false, {with, empty, none}));
    // The mails lie one after another in the reply, so reading too many or too few bytes for one
    // attachment form would shift the ids that follow. Checking all three ids covers the filled,
    // the zero-count and the absent lists together.
    ASSERT_EQ((std::vector<unsigned long long>{3, 2, 1}), uids(1)) << "every mail read whole";
    const sMailCell* cell = data()->queryMail(3);
    EXPECT_EQ((std::map<unsigned int, unsigned int>{{10, 3}, {12, 1}}), cell->reward.items);
    EXPECT_EQ((std::map<unsigned int, unsigned int>{{10001, 2}}), cell->reward.generals);
    EXPECT_TRUE(data()->queryMail(2)->reward.items.empty());
    EXPECT_TRUE(data()->queryMail(1)->reward.generals.empty());
}

TEST_F(MailDataTest, AReportListSetsTheKindFromBitFourAndTheTemplateFromTheFlags)
{
    // 0x10 has bit four set, which gives kind 7, and the whole byte gives template 16. 0x80 has
    // that bit clear, which gives kind 8 and template 128.
    Report a{12, 0x10, "甲", 5, 100, 236};
    Report b{11, 0x80, "乙", 6, 200, 101};
    toData(11502, histReply(4, false, {a, b}, 3));
    const sMailCell* ka = data()->queryMail(12);
    const sMailCell* kb = data()->queryMail(11);
    ASSERT_TRUE(ka && kb);
    EXPECT_EQ(7, ka->mailType);
    EXPECT_EQ(16, ka->templateId);
    EXPECT_EQ(8, kb->mailType);
    EXPECT_EQ(128, kb->templateId);
    EXPECT_EQ("乙", kb->roleName);
    EXPECT_EQ(6u, kb->roleId);
    EXPECT_EQ(101, kb->reportValue);
    EXPECT_EQ(3, data()->queryMailUnRead(4));
    EXPECT_TRUE(data()->isTableLoaded(4));
}

TEST_F(MailDataTest, ATableByteOutsideOneToFiveChangesNoTable)
{
    // 0 and 6 are the nearest values on either side of the valid range.
    for (int table : {0, 6})
    {
        SCOPED_TRACE(table);
        // The baseline is taken anew in each round because the recorder keeps counting. Five
        // replies follow, so exactly five removals are expected even though their contents are
        // dropped.
        const int removals = dialogs.removals;
        // The reply also carries an unread count of 4 for each of the five valid tables. Those
        // must be dropped too, so a bad table byte has to stop the reply before its counts are
        // applied.
        toData(11402, infoReply(table, true, {plain(1)}, {4, 4, 4, 4, 4}));
        toData(11431, "01 " + HexOf(table, 1) + " " + mailList({plain(2)}) + " " + counts({4, 4, 4, 4, 4}));
        toData(11502, histReply(table, true, {Report{3, 0x10, "甲", 1, 1, 1}}, 4));
        toData(11511, HexOf(table, 1) + " " + reportList({Report{4, 0x10, "甲", 1, 1, 1}}) + " 00 04");
        toData(11531, HexOf(table, 1) + " 00 04");
        for (int t = 1; t <= 5; ++t)
        {
            EXPECT_TRUE(data()->getMails(t).empty()) << t;
            EXPECT_EQ(0, data()->queryMailUnRead(t)) << t;
            EXPECT_FALSE(data()->isTableLoaded(t)) << t;
        }
        EXPECT_EQ(removals + 5, dialogs.removals) << "the wait box goes all the same";
    }
}

TEST_F(MailDataTest, LookupsOfAnIdNoTableHolds)
{
    toData(11402, infoReply(3, false, {plain(40)}));
    EXPECT_EQ(3, data()->queryMailTabel(40));
    // Table 2 is the answer for an unknown id, so the number alone does not prove that the mail
    // exists. queryMail is the lookup that tells the two apart, by returning null.
    EXPECT_EQ(2, data()->queryMailTabel(41));
    EXPECT_EQ(nullptr, data()->queryMail(41));
    EXPECT_EQ("", data()->queryMailRbfContent(41));
}

TEST_F(MailDataTest, ClearingATableKeepsItsUnreadCount)
{
    toData(11402, infoReply(1, false, {plain(1), plain(2)}, {2, 0, 0, 0, 0}));
    // The true flag makes the list replace the table, so 1 and 2 go and only 3 is left. With
    // false, as in the reply before, the mails would be merged.
    toData(11402, infoReply(1, true, {plain(3)}, {2, 0, 0, 0, 0}));
    EXPECT_EQ((std::vector<unsigned long long>{3}), uids(1));
    // The unread count is set by replies and is not derived from the mails held, so emptying the
    // table leaves it at 2.
    data()->getOperator(1)->removeAll();
    EXPECT_TRUE(uids(1).empty());
    EXPECT_EQ(2, data()->queryMailUnRead(1));
}

TEST_F(MailDataTest, UnreadCountsSetTablesOneToFiveFromTheFirstFive)
{
    toData(11421, counts({1, 2, 3, 4, 5, 6, 7}));
    for (int t = 1; t <= 5; ++t)
        EXPECT_EQ(t, data()->queryMailUnRead(t));
    // 1 + 2 + 3 + 4 + 5 is 15. Letting the sixth and seventh counts in would make it 28.
    EXPECT_EQ(15, data()->queryMailTotalUnRead());
    toData(11421, counts({9}));
    EXPECT_EQ(9, data()->queryMailUnRead(1));
    EXPECT_EQ(2, data()->queryMailUnRead(2)) << "counts the list does not carry stay";
}

// A request is held back only when the table is loaded and its unread count is zero. The steps
// pass through not loaded, loaded with nothing unread, and loaded with one unread, and the number
// sent goes 1, 1, 3.
TEST_F(MailDataTest, ListRequestsGoOutOnlyWhileUnreadOrNotLoaded)
{
    data()->cs_mail_info(1);
    fence();
    ASSERT_EQ(1u, sent(11401).size());
    EXPECT_EQ("01 00 00 00 00 00 00 00 00", sent(11401)[0]) << "an empty table asks from id 0";
    toData(11402, infoReply(1, false, {plain(20), plain(8)}));
    data()->cs_mail_info(1);
    fence();
    EXPECT_EQ(1u, sent(11401).size()) << "loaded, nothing unread: nothing sent";
    toData(11421, counts({1, 0, 0, 0, 0}));
    // No reply comes between these two calls, so the unread count is still 1 and both go out. The
    // id they carry is 20, which is 0x14 on the wire.
    data()->cs_mail_info(1);
    data()->cs_mail_info(1);
    fence();
    ASSERT_EQ(3u, sent(11401).size()) << "unread: asked each time";
    EXPECT_EQ("01 00 00 00 00 00 00 00 14", sent(11401)[2]) << "with the largest id held";
    EXPECT_EQ(3u, dialogs.waits.size()) << "a wait box after each request sent";
}

TEST_F(MailDataTest, AFailedListReplyLetsTheTabAskAgain)
{
    data()->cs_mail_info(2);
    // A failed reply is just its result byte and names no table. Table 2 must stay unloaded, since
    // otherwise the gate would hold back the second request and the tab would stay empty.
    toData(11402, "05");
    EXPECT_FALSE(data()->isTableLoaded(2));
    ASSERT_EQ(1u, dialogs.boxes.size());
    data()->cs_mail_info(2);
    fence();
    EXPECT_EQ(2u, sent(11401).size());
}

TEST_F(MailDataTest, PagingAndIdRequestsCarryTheirFieldsInTheirOrder)
{
    data()->cs_mail_more(1);
    data()->cs_hist_more(4);
    fence();
    EXPECT_TRUE(sent(11430).empty() && sent(11510).empty()) << "an empty table has nothing to page from";
    // The paging request takes the smallest id held, here 0x21, to ask for what lies below it. The
    // list request takes the largest instead.
    toData(11402, infoReply(1, false, {plain(0x30), plain(0x21)}));
    toData(11502, histReply(4, false, {Report{0x50, 0x10, "甲", 1, 1, 1}, Report{0x41, 0x10, "乙", 1, 1, 1}}));
    data()->cs_mail_more(1);
    data()->cs_hist_more(4);
    data()->cs_hist_get_list(5);
    data()->cs_mail_delete(0x30);
    // 0x99 is in no table, yet the request still goes out, with the fallback table 2 as its last
    // byte.
    data()->cs_mail_delete(0x99);
    data()->cs_mail_draw_reward(0x21);
    // 0x22 is not held either, and the request carries the id without a table.
    data()->cs_mail_agree_friend(0x22);
    sNewMail mail;
    mail.roleName = "收件";
    mail.content = "你好";
    data()->cs_mail_new(mail);
    // This is the last request made, so the pending id ends as 0x50. The replay id and table are
    // stored beside it for when the fight arrives.
    data()->cs_hist_replay(4, 0x50);
    fence();
    EXPECT_EQ((std::vector<std::string>{"01 00 00 00 00 00 00 00 21"}), sent(11430)) << "table, smallest id";
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 41 04"}), sent(11510)) << "smallest id, table";
    EXPECT_EQ((std::vector<std::string>{"05 00 00 00 00 00 00 00 00"}), sent(11501));
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 30 01", "00 00 00 00 00 00 00 99 02"}), sent(11408))
        << "the table holding the id, 2 when none does";
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 21"}), sent(11406));
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 22"}), sent(11440));
    EXPECT_EQ((std::vector<std::string>{hex("00 00 00 00 " + str("收件") + " " + str("你好"))}), sent(11410));
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 50 04"}), sent(11520));
    EXPECT_EQ(0x50u, data()->getPendingMailUid());
    EXPECT_EQ(0x50u, data()->getReplayUid());
    EXPECT_EQ(4, data()->getReplayTable());
}

// The reply is a single result byte with no id, so the mail to drop is known only from the request
// before it. Result 1 is the success; the other values used here leave the mail in place and open
// a box.
TEST_F(MailDataTest, ClaimDeleteAndAgreeRepliesDropTheMailOnlyWhenDone)
{
    struct Case
    {
        const char* name;
        unsigned short reply;
        unsigned char result;
        bool kept;
        bool box;
    };
    const Case cases[] = {
        {"claim refused", 11407, 3, true, true},
        {"claim taken", 11407, 1, false, false},
        {"delete refused", 11409, 2, true, true},
        {"delete done, with its text", 11409, 1, false, true},
        {"agree refused", 11441, 2, true, true},
        {"agree done, with its text", 11441, 1, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The true flag rebuilds table 2 in each round, because the successful cases remove 61.
        // Mail 60 is there to show that nothing but the requested mail goes.
        toData(11402, infoReply(2, true, {plain(61), plain(60)}));
        if (c.reply == 11407)
            data()->cs_mail_draw_reward(61);
        else if (c.reply == 11409)
            data()->cs_mail_delete(61);
        else
            data()->cs_mail_agree_friend(61);
        // Cleared after the request, so that the boxes counted below come from this reply alone.
        dialogs.boxes.clear();
        toData(c.reply, HexOf(c.result, 1));
        EXPECT_EQ(c.kept, data()->queryMail(61) != nullptr);
        EXPECT_NE(nullptr, data()->queryMail(60));
        ASSERT_EQ(c.box ? 1u : 0u, dialogs.boxes.size());
        if (c.reply == 11409 && c.result == 1)
            EXPECT_EQ("删除成功", dialogs.boxes[0].text) << "the success row of its table";
        // A replay reply, by contrast, sets the pending id back to 0.
        EXPECT_EQ(61u, data()->getPendingMailUid()) << "kept after the reply";
    }
}

TEST_F(MailDataTest, SendResultsAreLiteNoticesAndTouchNoTable)
{
    toData(11402, infoReply(2, true, {plain(61)}));
    toData(11411, "01");
    toData(11411, "02");
    EXPECT_EQ((std::vector<std::string>{"发送成功", "收件人不存在"}), dialogs.lites);
    EXPECT_EQ(1u, uids(2).size());
}

TEST_F(MailDataTest, EveryReplyButTheUnreadCountsRemovesTheOpenBox)
{
    const int before = dialogs.removals;
    toData(11421, counts({1}));
    EXPECT_EQ(before, dialogs.removals);
    // Table 4 is followed by a two-byte count, high byte first, so 00 02 is 2 unread.
    toData(11531, "04 00 02");
    EXPECT_EQ(before + 1, dialogs.removals);
    EXPECT_EQ(2, data()->queryMailUnRead(4));
}

namespace {

// The battle layer of the running scene once a pushed scene has come, or null.
ZR_SceneGame* battleOnStage()
{
    // A pushed scene becomes the running one only when the director draws its next frame, so
    // looking at once would still find the old scene.
    zrtest::PumpFrames(2);
    for (ZR_SceneGame* layer : gerscreens::all<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene()))
        return layer;
    return nullptr;
}

}  // namespace

TEST_F(MailDataTest, AReplayWithoutAFightOrExpiredShowsNoBattle)
{
    toData(11502, histReply(4, true, {Report{9, 0x90, "甲", 1, 1, 1}}));
    data()->cs_hist_replay(4, 9);
    // The result is success but no fight follows; a reply that carries one has 01 in the last of
    // these three bytes. Nothing is shown or said, and the pending id is still cleared.
    toData(11521, "01 00 00");
    EXPECT_EQ(nullptr, battleOnStage());
    EXPECT_EQ(0u, data()->getPendingMailUid());
    EXPECT_TRUE(dialogs.lites.empty());
    // The first reply set the pending id to 0, so a new request is needed for the check after the
    // expired reply to mean anything.
    data()->cs_hist_replay(4, 9);
    toData(11521, "02");
    EXPECT_EQ(nullptr, battleOnStage());
    EXPECT_EQ((std::vector<std::string>{"该战报已过期，需要刷新页面"}), dialogs.lites);
    EXPECT_EQ(0u, data()->getPendingMailUid());
}

TEST_F(MailDataTest, AReplayPlaysTheFightWithTheDefenderNamedFirst)
{
    struct Case
    {
        const char* name;
        bool held;
        unsigned char flags;
        const char* defender;
        const char* attacker;
    };
    // 0x90 and 0x10 differ only in bit 0x80, and that bit marks the role as the defender. When the
    // report is no longer held, the opponent's name cannot be looked up, so the defender becomes a
    // single space and the role is named as the attacker.
    const Case cases[] = {
        {"the role defended", true, 0x90, "本人", "对头"},
        {"the role attacked", true, 0x10, "对头", "本人"},
        {"the report has gone", false, 0x10, " ", "本人"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The true flag replaces table 5 in each round. Without it the third case would still find
        // report 9 from the round before and show its name.
        toData(11502, histReply(5, true, c.held ? std::vector<Report>{Report{9, c.flags, "对头", 1, 1, 1}}
                                                : std::vector<Report>{}));
        data()->cs_hist_replay(5, 9);
        toData(11521, "01 00 01 " + arenatab::fight(1));
        ZR_SceneGame* battle = battleOnStage();
        ASSERT_NE(nullptr, battle);
        // The first name goes to the opposing side's label, the second to the role's.
        EXPECT_STREQ(c.defender, battle->getAttackName());
        EXPECT_STREQ(c.attacker, battle->getDefenceName());
        EXPECT_EQ(7, battle->getFight()->fightKind);
        EXPECT_EQ(9u, battle->getReplayID());
        EXPECT_EQ(5, battle->getTable());
        EXPECT_EQ(0, battle->getReplayType());
        EXPECT_EQ(0u, data()->getPendingMailUid());
        // The battle must leave the stage before the next round, or battleOnStage() could find the
        // old layer. The pop also takes effect only with a later frame, hence the pump.
        CCDirector::sharedDirector()->popScene();
        zrtest::PumpFrames(2);
    }
}

}  // namespace test_mail_data
