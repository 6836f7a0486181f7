// The chat data: channels of 50, the own world push, recent lists sorted and
// swept, the gag list, templates with the built-in fallback, talk results and
// the send interval.

#include "ChatTestSupport.h"

#include "../support/DataFixtures.h"
#include "../support/ShippedResources.h"

namespace test_chat_data {

// Drives the chat data manager with hand-made server records and checks what its world, guild and
// gag arrays hold afterwards. Records go in through push(), reply() or a Reply buffer given to
// sc_talk_world_message(), and said() and names() turn the arrays into strings such as "甲2@1002",
// a name and its time. In the other direction the cs_ methods send requests, and fence() is called
// before sent() reads them back. ChatDataTest works on the shipped tables, while ChatFilesTest
// writes its own XML before it first asks for the manager. Both use singletons, so state left by
// one test would reach the next unless it is torn down.
USING_NS_CC;
using namespace chattest;

namespace {

class ChatDataTest : public ChatTest
{
};

}  // namespace

TEST_F(ChatDataTest, TheFiftyFirstMessageOfAChannelPushesOutItsOldest)
{
    // Each channel gets 51 messages with times 1001 to 1051. The 51st makes the array one too long
    // and the message of time 1001 goes, so the front is number 2 and the back is number 51.
    for (unsigned char channel : {kChatChannelWorld, kChatChannelGuild})
    {
        CCArray* array = chat()->getChannelArray(channel);
        for (unsigned int i = 1; i <= 51; ++i)
            push({channel, "甲" + std::to_string(i), "话", 1000 + i, 50000 + i});
        ASSERT_EQ(50u, array->count()) << (int)channel;
        EXPECT_EQ("甲2@1002", said(array).front()) << (int)channel;
        EXPECT_EQ("甲51@1051", said(array).back()) << (int)channel;
    }
    EXPECT_EQ(50u, chat()->getTalkArray()->count()) << "the channels do not share their 50";
}

TEST_F(ChatDataTest, PushesAreKeptByChannelAndSpeaker)
{
    // The recent flag is handed on to sc_talk_world_message(): false is a live push, true a record
    // out of a recent list. The role's own world line is dropped when pushed, because the window
    // adds that line itself on the talk result, but is kept from a recent list. Own guild lines
    // are kept as pushes. An empty name or channel 2 drops the record, while an empty message does
    // not.
    struct Case
    {
        Said push;
        bool recent;
        bool stored;
    } cases[] = {
        {{1, "本人", "自己的世界话", 10, kOwnId}, false, false},
        {{3, "本人", "自己的联盟话", 11, kOwnId}, false, true},
        {{1, "本人", "最近列表里的", 12, kOwnId}, true, true},
        {{1, "", "无名", 13, 5}, false, false},
        {{1, "", "无名", 14, 5}, true, false},
        {{2, "乙", "别的频道", 15, 6}, false, false},
        {{1, "乙", "", 16, 6}, false, true},
    };
    for (const Case& c : cases)
    {
        chat()->getTalkArray()->removeAllObjects();
        chat()->getGuildArray()->removeAllObjects();
        Reply r(12603, record(c.push));
        ASSERT_TRUE(r.buffer);
        // The return value tells that the record was read, not that it was stored, so it is true
        // for the dropped rows too. A loop over a recent list relies on this: a nameless record in
        // the middle must not end the loop.
        EXPECT_TRUE(chat()->sc_talk_world_message(r.buffer, c.recent));
        const unsigned int held = chat()->getTalkArray()->count() + chat()->getGuildArray()->count();
        EXPECT_EQ(c.stored ? 1u : 0u, held) << c.push.message;
    }
    // A record cut short stores nothing.
    chat()->getTalkArray()->removeAllObjects();
    const std::string whole = record({1, "丙", "完整", 20, 7});
    // Three bytes are missing at the end, so the record cannot be read whole. A message with only
    // some of its fields filled must not reach the array.
    reply(12603, whole.substr(0, whole.size() - 3), chat());
    EXPECT_EQ(0u, chat()->getTalkArray()->count());
}

TEST_F(ChatDataTest, ANameOfZeroBytesOrSixPerEmSpacesIsAnEmptyName)
{
    // Built with a count because a plain "\0" literal would give an empty string: construction
    // from a C string stops at the first zero byte.
    const std::string nul(1, '\0');
    const std::string sixPerEm = "\xE2\x80\x86";
    struct Case
    {
        std::string name;
        unsigned char channel;
        bool recent;
        const char* held;  // the name held, or null when the record is dropped
    } cases[] = {
        {nul + nul, 1, false, nullptr},
        {nul + nul + nul, 1, true, nullptr},
        {nul + nul, 3, false, nullptr},
        {sixPerEm, 1, false, nullptr},
        {nul + sixPerEm + nul + sixPerEm, 1, true, nullptr},
        {nul + "乙", 1, false, "乙"},
        {"乙" + sixPerEm, 1, false, "乙\xE2\x80\x86"},
        {"本" + nul + "人", 1, false, nullptr},  // the role's own world push
        {"本" + nul + "人", 3, false, "本人"},
    };
    // Zero bytes are taken out of a name wherever they stand, so "本", a zero byte and "人" becomes
    // the role's own name and its world push is dropped. The speaker id is 8 in each row, and the
    // "乙" rows with that id are stored, so here it is the name that marks a push as the role's
    // own. Six-per-em spaces only count as empty when nothing else is left: the one after "乙"
    // stays in the held name.
    for (const Case& c : cases)
    {
        chat()->getTalkArray()->removeAllObjects();
        chat()->getGuildArray()->removeAllObjects();
        Reply r(12603, record({c.channel, c.name, "话", 30, 8}));
        ASSERT_TRUE(r.buffer);
        EXPECT_TRUE(chat()->sc_talk_world_message(r.buffer, c.recent)) << zrtest::ToHex(c.name.data(), c.name.size());
        std::vector<std::string> held = said(chat()->getChannelArray(c.channel));
        if (c.held)
            EXPECT_EQ(std::vector<std::string>{std::string(c.held) + "@30"}, held) << zrtest::ToHex(c.name.data(), c.name.size());
        else
            EXPECT_TRUE(held.empty()) << zrtest::ToHex(c.name.data(), c.name.size());
    }
}

TEST_F(ChatDataTest, ARecentListIsSortedByTimeAndHoldsEachMessageOnce)
{
    // This message arrives as a push first and again inside the list below, with the same name,
    // text, time and id. It must end up in the array once.
    push({1, "甲", "推送的", 200, 11});
    // The times come in as 300, 200, 250, 100, 250, 50. The nameless record at 100 is dropped, and
    // the two at 250 keep the order in which they arrived, so the sort must be stable: 丙 before 丁.
    const std::string list = recentList(1, {
                                               {1, "乙", "三", 300, 12},
                                               {1, "甲", "推送的", 200, 11},
                                               {1, "丙", "同时一", 250, 13},
                                               {1, "", "无名", 100, 14},
                                               {1, "丁", "同时二", 250, 15},
                                               {1, "戊", "最早", 50, 16},
                                           });
    Reply r(12609, list);
    ASSERT_TRUE(r.buffer);
    unsigned char channel = 0;
    unsigned short count = 0;
    // The list opens with a channel byte and a two-byte count. They have to be read first, as each
    // call below takes one record from the buffer and leaves it at the start of the next.
    ASSERT_TRUE(r.buffer->ReadUINT8(&channel) && r.buffer->ReadUINT16(&count));
    for (unsigned int i = 0; i < count; ++i)
        ASSERT_TRUE(chat()->sc_talk_world_message(r.buffer, true)) << i;
    EXPECT_EQ((std::vector<std::string>{"戊@50", "甲@200", "丙@250", "丁@250", "乙@300"}), said(chat()->getTalkArray()));
}

TEST_F(ChatDataTest, ACopyInTheRecentListDoesNotPushOutAnOlderRealMessage)
{
    for (unsigned int i = 1; i <= 50; ++i)
        push({1, "甲" + std::to_string(i), "话", 1000 + i, 50000 + i});
    // Same name, text, time and id as the 30th push. The channel is already full, so adding the
    // copy first and trimming before the duplicate is noticed would cost the message of time 1001.
    const std::string copy = record({1, "甲30", "话", 1030, 50030});
    Reply r(12603, copy);
    ASSERT_TRUE(r.buffer && chat()->sc_talk_world_message(r.buffer, true));
    std::vector<std::string> held = said(chat()->getTalkArray());
    ASSERT_EQ(50u, held.size());
    EXPECT_EQ("甲1@1001", held.front()) << "the oldest real message stays";
    EXPECT_EQ("甲50@1050", held.back());

    // A new one, older than all, is the one that goes.
    Reply older(12603, record({1, "早", "话", 5, 9}));
    // Time 5 sorts in front of 1001, which makes the new record the oldest of 51 and the one
    // trimmed. Trimming before sorting would remove 甲1 instead.
    ASSERT_TRUE(older.buffer && chat()->sc_talk_world_message(older.buffer, true));
    held = said(chat()->getTalkArray());
    EXPECT_EQ(50u, held.size());
    EXPECT_EQ("甲1@1001", held.front());
}

TEST_F(ChatDataTest, TheGagListTakesANameOnceAndUngagOfAnAbsentNameChangesNothing)
{
    // The body is a two-byte count of 3, then names with a two-byte length in front. The middle
    // length is 0, and that empty name keeps its entry, unlike a chat message without a speaker.
    reply(12607, "00 03 " + str("甲") + " 00 00 " + str("乙"), chat());
    EXPECT_EQ((std::vector<std::string>{"甲", "", "乙"}), names(chat()->getGagArray()));
    chat()->getGagArray()->removeAllObjects();

    chat()->cs_gag_one("丙");
    // The name enters the local list at the call, without a reply from the server. The second call
    // finds it there and adds nothing, but still sends its request.
    chat()->cs_gag_one("丙");
    EXPECT_EQ((std::vector<std::string>{"丙"}), names(chat()->getGagArray()));
    EXPECT_TRUE(chat()->isCheckIsInGAG("丙"));
    // Names are compared whole: a gagged name that is only the beginning of another does not gag
    // the longer one.
    EXPECT_FALSE(chat()->isCheckIsInGAG("丙丙"));
    chat()->cs_ungag_one("丁");
    EXPECT_EQ((std::vector<std::string>{"丙"}), names(chat()->getGagArray()));
    chat()->cs_ungag_one("丙");
    EXPECT_TRUE(names(chat()->getGagArray()).empty());
    fence();
    EXPECT_EQ((std::vector<std::string>{hex(str("丙")), hex(str("丙"))}), sent(12604)) << "the request goes again";
    EXPECT_EQ((std::vector<std::string>{hex(str("丁")), hex(str("丙"))}), sent(12605));

    // A list cut inside a name keeps the names before it.
    reply(12607, "00 02 " + str("戊") + " 00 09 E5", chat());
    // The second name announces nine bytes and only one follows, so reading stops there with the
    // first name already in the list.
    EXPECT_EQ((std::vector<std::string>{"戊"}), names(chat()->getGagArray()));
}

TEST_F(ChatDataTest, RequestsCarryTheirChannelAndText)
{
    chat()->cs_talk_world("你好");
    chat()->cs_talk_guild("集合");
    chat()->cs_talk_recent_list(3);
    chat()->cs_get_gag_list();
    fence();
    EXPECT_EQ((std::vector<std::string>{hex("01 " + str("你好")), hex("03 " + str("集合"))}), sent(12601));
    EXPECT_EQ((std::vector<std::string>{"03"}), sent(12608));
    // One request with an empty body, which differs from no request at all: that would give an
    // empty vector.
    EXPECT_EQ((std::vector<std::string>{""}), sent(12606));
    // Four calls leave three wait entries, so one of the requests goes out without a wait box. The
    // first entry belongs to the world line, the first call made.
    ASSERT_EQ(3u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].second);
    EXPECT_EQ(3.0f, dialogs.waits[2].second);
}

// A line too long for a frame is not sent: its wait box is closed at once
// and the player is told, through the game's dialogs.
TEST_F(ChatDataTest, ALineTooLongForAFrameIsRefusedWithANotice)
{
    const std::string line(65530, 'a');
    chat()->cs_talk_world(line.c_str());
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ((std::vector<std::string>{"内容太长了"}), dialogs.lites);
    chat()->cs_talk_world("短的");
    fence();
    // Only the short line is in the sent list, so no part of the long one went out and the
    // connection still takes lines after the refusal.
    EXPECT_EQ((std::vector<std::string>{hex("01 " + str("短的"))}), sent(12601));
}

TEST_F(ChatDataTest, TalkResultsShowTheirNoticeAndOthersAreLogged)
{
    // Result 1 is success and shows nothing. Results 2 to 6 have a notice each. Result 7 has none
    // and is only written to the log.
    const struct
    {
        unsigned char result;
        const char* notice;
    } cases[] = {{1, nullptr},     {2, "元宝不足"},           {3, "说话太快了"}, {4, "内容太长了"},
                 {5, "等级太低，未解锁该功能"}, {6, "被GM禁言了"}, {7, nullptr}};
    for (const auto& c : cases)
    {
        dialogs.lites.clear();
        // Captured anew for each case, so a log line can be tied to the result that caused it.
        testing::internal::CaptureStderr();
        reply(12602, HexOf(c.result, 1) + " 01", chat());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}, dialogs.lites)
            << (int)c.result;
        // Compares two booleans, so the log line has to be there for 7 and absent for 1 to 6.
        EXPECT_EQ(c.result == 7, log.find("talk error code 7") != std::string::npos) << (int)c.result;
    }
}

TEST_F(ChatDataTest, TheShippedTemplatesAndIntervalAreRead)
{
    for (unsigned short id = 0; id <= 3; ++id)
        EXPECT_TRUE(chat()->hasTemplete(id)) << id;
    // The built-in text is also what a missing row gives, so a difference from it shows that id 0
    // came from the shipped file.
    EXPECT_NE(std::string(ZR_ChatDataManager::builtInTemplete()), chat()->getTempleteByID(0));
    EXPECT_EQ(10, chat()->getChatIntervalInstance()->get_interval_time());
}

// The data files written by the test itself.
class ChatFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { zrtest::DropShippedResources(); }
    void TearDown() override
    {
        // The manager keeps the tables it has read. Without this the next test would see the
        // templates and interval of the files removed below.
        ZR_ChatDataManager::destroyInstance();
        zrtest::RemoveDataFile("xml/description/chat_content.xml");
        zrtest::RemoveDataFile("xml/talk_interval.xml");
        cocos2d::extension::SocketClient::destroyInstance();
    }
};

TEST_F(ChatFilesTest, AMissingTemplateGivesTheBuiltInOneAndOneLogLine)
{
    // Id 0 appears twice and its first row wins. The row without attributes must not disturb the
    // others, and id 2 is left out on purpose for the fallback below.
    zrtest::WriteDataFile("xml/description/chat_content.xml",
                          "<root><chat cid=\"0\" des=\"第一\"/><chat cid=\"0\" des=\"第二\"/><chat/>"
                          "<chat cid=\"3\" des=\"联盟\"/></root>");
    // The interval follows the opposite rule: 5 is replaced by the later 12. A talk row without a
    // limit and the row of another element change nothing.
    zrtest::WriteDataFile("xml/talk_interval.xml",
                          "<root><talk limit=\"5\"/><talk/><other limit=\"9\"/><talk limit=\"12\"/></root>");
    // Asked for only after both files are written, so they are in place whenever the manager reads
    // them.
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    EXPECT_STREQ("第一", chat->getTempleteByID(0)) << "the first row of an id counts";
    EXPECT_STREQ("联盟", chat->getTempleteByID(3));
    testing::internal::CaptureStderr();
    EXPECT_STREQ(ZR_ChatDataManager::builtInTemplete(), chat->getTempleteByID(2));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("error not find chat 2"));
    // The first and the last position of the text are the same, so it occurs exactly once in the
    // log.
    EXPECT_EQ(log.find("error not find chat"), log.rfind("error not find chat")) << log;
    EXPECT_EQ(12, chat->getChatIntervalInstance()->get_interval_time()) << "the last limit counts";
}

TEST_F(ChatFilesTest, WithoutTheFilesEveryLineIsBuiltInAndThereIsNoWait)
{
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    for (unsigned short id = 0; id <= 3; ++id)
        EXPECT_STREQ(ZR_ChatDataManager::builtInTemplete(), chat->getTempleteByID(id)) << id;
    // With no table the interval is 0, so sending is not held back.
    EXPECT_EQ(0, chat->getChatIntervalInstance()->get_interval_time());
    // Spelled out in full because callers fill it by position: prefix, name, message, then hour,
    // minute and second. Changing the order or number of conversions here breaks each line that
    // falls back on it.
    EXPECT_EQ(std::string("{prop fffbbe03-12}[%s]{prop ffc3800a-12}[%s]{prop fffbbe03-12}说：{prop ffffffff-12}%s。"
                          "{prop ffffffff-12}[%02d:%02d:%02d] "),
              ZR_ChatDataManager::builtInTemplete());
}

}  // namespace test_chat_data
