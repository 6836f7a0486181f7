// The chat window and its lines: line templates by channel, emperor, self or
// other, prefixes cut at "[", escaped names and messages, the level gate, the
// own line after a world send, the send countdown over hand-driven frames,
// tabs and their recent lists, gagged speakers left out.

#include "ChatTestSupport.h"

#include "../support/DataFixtures.h"
#include "../support/ShippedResources.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "ZR_Format.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Social/ZR_LayerChatBoard.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Social/ZR_LayerGagList.h"
#include "Game/Social/ZR_NodeChatInformation.h"

namespace test_chat_window {

// Checks how stored chat messages become lines of text and how the chat window shows, sends and
// rebuilds them. The text tests call ZR_NodeChatInformation directly on messages made by
// message(). The window tests open a ZR_LayerChatList, hand server replies to the manager, the
// window or both, and read the result through shownNames() and the buttons. The manager stores the
// messages and the window draws from its arrays, so pushes go to both. ChatWindowTest runs on the
// shipped tables, ChatLineFilesTest on tables it writes before anything reads them.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace chattest;

namespace {

// Makes a message without passing through a server record, so none of the manager's rules for
// dropping records apply. The object is autoreleased, as is usual for create() in cocos2d-x: it
// has to be added to an array or retained to last beyond the current pool.
ZR_ChatData* message(unsigned char channel, const char* name, const char* text, unsigned long long time,
                     unsigned int roleId, unsigned char title = 0, unsigned char job = 0)
{
    ZR_ChatData* d = ZR_ChatData::create();
    d->setChannel(channel);
    d->setRoleName(name);
    d->setMessage(text);
    d->setTime(time);
    d->setRoleID(roleId);
    d->setTitle(title);
    d->setGuildJob(job);
    return d;
}

std::string disabledTitle(CCControlButton* button)
{
    CCString* s = button ? button->getTitleForState(CCControlStateDisabled) : nullptr;
    return s ? s->getCString() : "<none>";
}

std::string normalTitle(CCControlButton* button)
{
    CCString* s = button ? button->getTitleForState(CCControlStateNormal) : nullptr;
    return s ? s->getCString() : "<none>";
}

class ChatWindowTest : public ChatTest
{
protected:
    void SetUp() override
    {
        ChatTest::SetUp();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // The level gate compares against this 10. The clan is set so that guild sends pass, and
        // the two gold values add up to the 125 expected in the money label.
        role->setRoleChatLimit(10);
        role->setClan(7);
        role->setGold(120);
        role->setGoldBoune(5);
        // The recent lists count as received unless a test says otherwise.
        chat()->setAskWorldRecentList(true);
        chat()->setAskGuildRecentList(true);
    }
    // Adds the window to the scene under tag 111 and runs one frame. When creation fails the test
    // is marked as failed and null is returned, so callers check the pointer before they use it.
    ZR_LayerChatList* open(int channel)
    {
        ZR_LayerChatList* window = ZR_LayerChatList::create(channel);
        EXPECT_NE(nullptr, window);
        if (window)
            scene->addChild(window, 7, 111);
        zrtest::PumpFrames(1);
        return window;
    }
    // The speakers of the lines the window shows, top to bottom.
    static std::vector<std::string> shownNames(ZR_LayerChatList* window)
    {
        std::vector<std::pair<float, std::string>> lines;
        // The y axis points up in cocos2d-x, so the highest line has the largest y. Sorting by the
        // negated value puts it first, whatever order the nodes have in the container.
        for (ZR_NodeChatInformation* line : gerscreens::all<ZR_NodeChatInformation>(window->getScrollView()))
            lines.push_back({-line->getPositionY(), line->getChatData()->getRoleName()});
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> out;
        for (auto& l : lines)
            out.push_back(l.second);
        return out;
    }
};

}  // namespace

TEST_F(ChatWindowTest, EachLineTakesTheTemplateOfItsChannelAndSpeaker)
{
    setEmperor("皇上");
    // In the world channel the emperor's template comes before the own one, as the row with the
    // emperor's name and the own id shows. The guild channel has a single template for everybody,
    // emperor and own role included.
    const struct
    {
        unsigned char channel;
        const char* name;
        unsigned int roleId;
        unsigned short templete;
    } cases[] = {
        {1, "路人", 9, ZR_ChatDataManager::kTempleteWorld}, {1, "本人", kOwnId, ZR_ChatDataManager::kTempleteOwn},
        {1, "皇上", 9, ZR_ChatDataManager::kTempleteEmperor}, {1, "皇上", kOwnId, ZR_ChatDataManager::kTempleteEmperor},
        {3, "皇上", 9, ZR_ChatDataManager::kTempleteGuild}, {3, "本人", kOwnId, ZR_ChatDataManager::kTempleteGuild},
    };
    for (const auto& c : cases)
    {
        // The time is 5 hours and 65 seconds, which gives the 5, 1 and 5 filled in below.
        ZR_ChatData* d = message(c.channel, c.name, "嗨", 3600 * 5 + 65, c.roleId, 1, 1);
        EXPECT_EQ(c.templete, ZR_NodeChatInformation::templeteIdFor(d)) << c.name << " " << (int)c.channel;
        std::string want = chat()->getTempleteByID(c.templete);
        // The templates are stored with braces, because a raw "<" is not allowed in an XML
        // attribute, while the finished line carries angle brackets.
        for (char& ch : want)
            ch = ch == '{' ? '<' : ch == '}' ? '>' : ch;
        const std::string prefix = c.channel == 3 ? "盟主" : "校尉";
        // The emperor's template has no place for a prefix and takes five values instead of six.
        // With six, the prefix would land where the name belongs and each later value would shift
        // by one.
        want = c.templete == ZR_ChatDataManager::kTempleteEmperor
                   ? ZR_Format::fill(want, {c.name, "嗨", 5, 1, 5})
                   : ZR_Format::fill(want, {prefix, c.name, "嗨", 5, 1, 5});
        EXPECT_EQ(want, ZR_NodeChatInformation::lineText(d)) << c.name << " " << (int)c.channel;
    }
    // No emperor known: nobody's line is the emperor's.
    setEmperor("");
    // Both the emperor and the speaker are empty here. A plain comparison would call them equal,
    // so an empty emperor must match nobody.
    EXPECT_EQ(ZR_ChatDataManager::kTempleteWorld, ZR_NodeChatInformation::templeteIdFor(message(1, "", "x", 0, 9)));
}

TEST_F(ChatWindowTest, NamesAndMessagesCannotAddMarkup)
{
    // The name and the message both carry a font tag, and the message adds a "/n" and three
    // conversions. The tag and the "/n" must not survive into the line, where they would act as
    // markup.
    ZR_ChatData* d = message(1, "<prop ffff0000-40>坏", "/n<prop ffff0000-40>%s%n%x", 0, 9);
    const std::string line = ZR_NodeChatInformation::lineText(d);
    EXPECT_EQ(std::string::npos, line.find("<prop ffff0000-40>")) << line;
    EXPECT_EQ(std::string::npos, line.find("/n")) << line;
    EXPECT_NE(std::string::npos, line.find("%s%n%x")) << "conversions in a message are copied as they are";
    // The node must also be built from such a text, not only the string.
    EXPECT_NE(nullptr, ZR_NodeChatInformation::create(d));
}

// Lines from the test's own title, office and template tables.
class ChatLineFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::DropShippedResources();
        // The clock in a line is local time, so the zone is fixed to make the expected hours hold
        // on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // Three kinds of title: one with text before its bracket, one that starts with the
        // bracket, and one of 200 letters without any.
        zrtest::WriteDataFile("xml/title.xml", "<titles><title titleId=\"1\" titleName=\"将军[金]\"/>"
                                               "<title titleId=\"2\" titleName=\"[空]\"/>"
                                               "<title titleId=\"3\" titleName=\"" + std::string(200, 'T') +
                                                   "\"/></titles>");
        zrtest::WriteDataFile("xml/coalition_position.xml",
                              "<coalitionposition><position type=\"1\" describe=\"盟主[正]\"/></coalitionposition>");
        // Only ids 0 and 3 have a row. The emperor's template is missing on purpose and falls back
        // on the built-in text.
        zrtest::WriteDataFile("xml/description/chat_content.xml",
                              "<root><chat cid=\"0\" des=\"{%s}%s:%s %02d:%02d:%02d\"/>"
                              "<chat cid=\"3\" des=\"G{%s}%s:%s %02d:%02d:%02d\"/></root>");
        // Drops titles that an earlier test may have loaded, so the file written above is read.
        ZR_TitleManager::destroyInstance();
        // The role gets id 1 while the speakers below have id 5, so no line counts as the role's
        // own and takes the own template, which this file lacks.
        ZR_RoleData::getInstance()->setUID(1);
    }
    void TearDown() override
    {
        // Each of these singletons may hold tables or role data of this test, so they go together
        // with the files.
        ZR_ChatDataManager::destroyInstance();
        ZR_GuildDataManager::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
        ZR_TitleManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        for (const char* f : {"xml/title.xml", "xml/coalition_position.xml", "xml/description/chat_content.xml"})
            zrtest::RemoveDataFile(f);
        cocos2d::extension::SocketClient::destroyInstance();
    }
};

TEST_F(ChatLineFilesTest, PrefixesStopAtTheirFirstBracketAndStayBounded)
{
    // A prefix ends before its first bracket: "将军[金]" gives 将军 and "[空]" gives nothing. The
    // unknown title 9 is empty as well, and 200 letters are cut to 127. In the guild, job 3 has no
    // row of its own and still gives the text of type 1, while job 9 gives 成员.
    const struct
    {
        unsigned char channel, title, job;
        std::string want;
    } cases[] = {
        {1, 1, 0, "<将军>甲:话 01:02:03"},
        {1, 2, 0, "<>甲:话 01:02:03"},
        {1, 9, 0, "<>甲:话 01:02:03"},
        {1, 3, 0, "<" + std::string(127, 'T') + ">甲:话 01:02:03"},
        {3, 0, 1, "G<盟主>甲:话 01:02:03"},
        {3, 0, 3, "G<盟主>甲:话 01:02:03"},
        {3, 0, 9, "G<成员>甲:话 01:02:03"},
    };
    for (const auto& c : cases)
    {
        // Only the low 32 bits of the time count: they leave 3723 seconds, which is 01:02:03. The
        // full 64-bit value would show 07:30:19 in UTC.
        ZR_ChatData* d = message(c.channel, "甲", "话", 0x100000000ull + 3723, 5, c.title, c.job);
        EXPECT_EQ(c.want, ZR_NodeChatInformation::lineText(d)) << (int)c.channel << " " << (int)c.title << " "
                                                                << (int)c.job;
    }
}

TEST_F(ChatLineFilesTest, AnEmperorsLineWithoutItsTemplateHasNoPrefix)
{
    ZR_MoneyEevntManager::getInstance()->getSignEmperor()->setEmperor("皇上");
    // The message carries title 1, which has a name in the table, yet no prefix appears. The
    // built-in text normally opens with a bracketed prefix, and that whole part is left out for
    // the emperor. The 65 seconds become 00:01:05.
    const std::string line = ZR_NodeChatInformation::lineText(message(1, "皇上", "平身", 65, 5, 1));
    EXPECT_EQ("<prop ffc3800a-12>[皇上]<prop fffbbe03-12>说：<prop ffffffff-12>平身。<prop ffffffff-12>[00:01:05] ",
              line);
    // A very long message is cut to the line buffer on a character boundary.
    const std::string longer = ZR_NodeChatInformation::lineText(message(1, "乙", std::string(300, 'x').append("好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好好").c_str(), 0, 5));
    // One byte of the buffer is kept for the closing zero.
    EXPECT_LE(longer.size(), ZR_NodeChatInformation::kLineBytes - 1);
    // Cutting at its own length returns the same text only if the line ends on a whole character.
    // The Chinese characters take three bytes each, so a line cut inside one would come back
    // shorter.
    EXPECT_EQ(longer, ZR_Format::cut(longer, longer.size()));
}

TEST_F(ChatWindowTest, TheWindowShowsTheChannelWithoutGaggedSpeakersOldestAtTheTop)
{
    push({1, "甲", "一", 100, 11});
    push({1, "乙", "二", 200, 12});
    push({1, "丙", "三", 300, 13});
    push({3, "丁", "盟", 150, 14});
    // Gagged after its message was stored, so the window has to leave the speaker out while
    // building its lines.
    chat()->getGagArray()->addObject(CCString::create("乙"));
    ZR_LayerChatList* window = open(1);
    ASSERT_TRUE(window && window->getScrollView() && window->getTab(1) && window->getTab(3));
    EXPECT_EQ((std::vector<std::string>{"甲", "丙"}), shownNames(window));
    EXPECT_TRUE(window->getTab(1)->isSelected());
    EXPECT_FALSE(window->getTab(3)->isSelected());
    EXPECT_EQ("125", std::string(window->getMoneyLabel()->getString()));
    // Few lines sit at the top of the list area.
    const CCSize area = window->getListArea()->getContentSize();
    // Two lines are lower than the list area, so the container is stretched to the area's height.
    // Otherwise they would sit at the bottom.
    EXPECT_EQ(area.height, window->getScrollView()->getContainer()->getContentSize().height);
    ZR_NodeChatInformation* top = gerscreens::all<ZR_NodeChatInformation>(window->getScrollView()).front();
    // The position is the lower edge of the line, so adding its height gives the upper edge, which
    // must touch the top of the area.
    EXPECT_FLOAT_EQ(area.height, top->getPositionY() + top->getContentSize().height);

    window->onGuildClicked(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_EQ((std::vector<std::string>{"丁"}), shownNames(window));
    EXPECT_TRUE(window->getTab(3)->isSelected());
    EXPECT_FALSE(window->getTab(1)->isSelected());

    // Many lines: the container is their height and the view shows the newest.
    window->onWorldClicked(nullptr);
    // The world channel already holds three messages, at 100, 200 and 300. The fifty new ones
    // start at 400 and push those three out, which leaves exactly the fifty counted below.
    for (unsigned int i = 0; i < 50; ++i)
        reply(12603, record({1, "戊" + std::to_string(i), "多", 400 + i, 20 + i}), chat(), window);
    EXPECT_EQ(50u, window->getShownArray()->count());
    CCNode* container = window->getScrollView()->getContainer();
    EXPECT_GT(container->getContentSize().height, area.height);
    // At y 0 the lower end of the container lines up with the view, and the newest lines are
    // there.
    EXPECT_FLOAT_EQ(0.0f, container->getPositionY());
    EXPECT_EQ("戊49", shownNames(window).back());
}

TEST_F(ChatWindowTest, RecentListsAreAskedOncePerLoginAndChannel)
{
    // Undoes what SetUp() marked, so the window has to ask for both lists.
    chat()->setAskWorldRecentList(false);
    chat()->setAskGuildRecentList(false);
    ZR_LayerChatList* window = open(1);
    ASSERT_NE(nullptr, window);
    window->onGuildClicked(nullptr);
    // Goes back to the world tab before any answer has come. The request sent when the window
    // opened must already count, or the world list would be asked for twice.
    window->onWorldClicked(nullptr);
    // These replies are given to the window alone, which passes the records on to the manager. The
    // guild list comes while the world tab is shown, so it is stored without changing the visible
    // lines.
    reply(12609, recentList(3, {{3, "丁", "盟", 150, 14}}), window);
    reply(12609, recentList(1, {{1, "甲", "旧", 90, 11}}), window);
    EXPECT_TRUE(chat()->getAskWorldRecentList());
    EXPECT_TRUE(chat()->getAskGuildRecentList());
    EXPECT_EQ((std::vector<std::string>{"甲"}), shownNames(window));
    window->removeFromParentAndCleanup(true);
    // A new window on the same manager. What was asked is remembered there and not in the window,
    // so neither tab sends another request.
    ZR_LayerChatList* again = open(3);
    again->onWorldClicked(nullptr);
    again->onGuildClicked(nullptr);
    fence();
    EXPECT_EQ((std::vector<std::string>{"01", "03"}), sent(12608));
    EXPECT_EQ((std::vector<std::string>{"丁"}), shownNames(again));
}

TEST_F(ChatWindowTest, SendingChecksTextGuildAndLevelFirst)
{
    ZR_LayerChatList* window = open(3);
    ASSERT_TRUE(window && window->getEditBox());
    struct Case
    {
        int channel;
        int clan;
        const char* text;
        const char* notice;
    } cases[] = {
        {1, 7, "", "主公，不能发送空信息哦！"},
        {3, 0, "集合", "主公，你还没有加入联盟哦！"},
    };
    // The role's clan is set before each send. The first row fails on its empty text although the
    // role has a guild, the second on the missing guild although it has a text.
    for (const Case& c : cases)
    {
        dialogs.lites.clear();
        ZR_RoleData::getInstance()->setClan(c.clan);
        c.channel == 1 ? window->onWorldClicked(nullptr) : window->onGuildClicked(nullptr);
        window->getEditBox()->setText(c.text);
        window->onCommitClicked(nullptr, 0);
        EXPECT_EQ(std::vector<std::string>{c.notice}, dialogs.lites) << c.text;
    }
    // Below the chat level the input takes no touches and the cover tells why.
    ZR_RoleData::getInstance()->setLevel(5);
    // Opened after the level drops to 5, below the 10 needed. The earlier window keeps its cover
    // disabled, as checked below, so the cover is settled when a window is made and does not
    // follow the level.
    ZR_LayerChatList* low = open(1);
    ASSERT_TRUE(low && low->getLevelItem());
    EXPECT_TRUE(low->getLevelItem()->isEnabled());
    dialogs.lites.clear();
    low->onSendTouch(nullptr);
    EXPECT_EQ(std::vector<std::string>{"主公10级才可以使用聊天功能"}, dialogs.lites);
    EXPECT_FALSE(window->getLevelItem()->isEnabled());
    // A U+2006 typed by the keyboard goes when editing ends.
    window->getEditBox()->setText("你\xE2\x80\x86好");
    window->editBoxEditingDidEnd(window->getEditBox());
    EXPECT_STREQ("你好", window->getEditBox()->getText());
    fence();
    // Neither refused send reached the server: the checks run before the request is made.
    EXPECT_TRUE(sent(12601).empty());
}

TEST_F(ChatWindowTest, AWorldSendShowsTheOwnLineAtOnceAndAGuildSendWaitsForThePush)
{
    ZR_LayerChatList* window = open(1);
    ASSERT_TRUE(window && window->getEditBox());
    window->getEditBox()->setText("大家好");
    window->onCommitClicked(nullptr, 0);
    fence();
    EXPECT_EQ((std::vector<std::string>{hex("01 " + str("大家好"))}), sent(12601));
    // The body is result 1 and channel 1. On this result the window builds the line from the text
    // just sent, without waiting for a push.
    reply(12602, "01 01", chat(), window);
    EXPECT_EQ((std::vector<std::string>{"本人"}), shownNames(window));
    ZR_ChatData* own = dynamic_cast<ZR_ChatData*>(chat()->getTalkArray()->lastObject());
    ASSERT_NE(nullptr, own);
    EXPECT_STREQ("大家好", own->getMessage());
    EXPECT_EQ(kOwnId, own->getRoleID());
    // The input is emptied on success only; the failed send at the end of this test keeps its
    // text.
    EXPECT_STREQ("", window->getEditBox()->getText());
    // The server's world push of it is not taken again.
    reply(12603, record({1, "本人", "大家好", 5, kOwnId}), chat(), window);
    // The manager drops the role's own world push, so the line added on the result stays the only
    // one. Storing both would show it twice.
    EXPECT_EQ(1u, chat()->getTalkArray()->count());

    window->onGuildClicked(nullptr);
    window->getEditBox()->setText("集合");
    window->onCommitClicked(nullptr, 0);
    reply(12602, "01 03", chat(), window);
    EXPECT_TRUE(shownNames(window).empty()) << "a guild line comes with its push";
    // The guild works the other way round: the push is stored, so a line added on the result would
    // be a duplicate.
    reply(12603, record({3, "本人", "集合", 6, kOwnId}), chat(), window);
    EXPECT_EQ((std::vector<std::string>{"本人"}), shownNames(window));

    // A failed send keeps the text.
    window->getEditBox()->setText("再来");
    window->onCommitClicked(nullptr, 0);
    // Result 3 is a refusal, so the player can send the same text again without typing it.
    reply(12602, "03 03", chat(), window);
    EXPECT_STREQ("再来", window->getEditBox()->getText());
}

TEST_F(ChatWindowTest, AfterAnyTalkResultTheSendButtonCountsDownTheInterval)
{
    ZR_LayerChatList* window = open(1);
    ASSERT_TRUE(window && window->getSendButton());
    // A success and a refusal both start the full interval again, so the second round begins at 10
    // like the first.
    for (const char* result : {"01 01", "02 01"})
    {
        reply(12602, result, chat(), window);
        EXPECT_FALSE(window->getSendButton()->isEnabled()) << result;
        EXPECT_EQ("10秒", disabledTitle(window->getSendButton())) << result;
        // Each frame lasts 0.02 seconds and the title shows the whole seconds left, rounded down.
        // After 1 frame 9.98 is left, which reads 9, and after 50 frames exactly 9. Frame 51
        // leaves 8.98, which reads 8. The steps add up to 499 frames, with 0.02 left, which reads
        // 0 while the button is still disabled.
        const struct
        {
            int frames;
            const char* title;
        } steps[] = {{1, "9秒"}, {49, "9秒"}, {1, "8秒"}, {448, "0秒"}};
        for (const auto& s : steps)
        {
            zrtest::PumpFrames(s.frames, 0.02f);
            EXPECT_EQ(s.title, disabledTitle(window->getSendButton())) << result << " " << window->getCountdown();
            EXPECT_FALSE(window->getSendButton()->isEnabled());
        }
        // Frame 500 completes the 10 seconds and gives the button back.
        zrtest::PumpFrames(1, 0.02f);
        EXPECT_TRUE(window->getSendButton()->isEnabled()) << result;
        EXPECT_EQ("发送", normalTitle(window->getSendButton()));
    }
}

TEST_F(ChatWindowTest, TouchingASpeakerOpensOneBoardAndNeverForTheRole)
{
    push({1, "甲", "一", 100, 11});
    ZR_ChatData* own = message(1, "本人", "我", 101, kOwnId);
    // Added directly, because a push of the role's own world line would be dropped by the manager.
    chat()->appendMessage(own);
    ZR_LayerChatList* window = open(1);
    ASSERT_NE(nullptr, window);
    std::vector<ZR_NodeChatInformation*> lines = gerscreens::all<ZR_NodeChatInformation>(window->getScrollView());
    ASSERT_EQ(2u, lines.size());
    // The lines are told apart by the message they hold, so the test does not depend on their
    // order in the container.
    ZR_NodeChatInformation* mine = lines[0]->getChatData() == own ? lines[0] : lines[1];
    ZR_NodeChatInformation* theirs = mine == lines[0] ? lines[1] : lines[0];
    mine->onClickRole(nullptr);
    EXPECT_EQ(nullptr, window->getSubLayer());
    theirs->onClickRole(nullptr);
    ZR_LayerChatBoard* board = dynamic_cast<ZR_LayerChatBoard*>(window->getSubLayer());
    ASSERT_NE(nullptr, board);
    EXPECT_EQ("甲", board->getName());
    EXPECT_EQ(11, board->getRoleId());
    theirs->onClickRole(nullptr);
    // The second touch must not stack another board on the first, so one board is counted under
    // the window.
    EXPECT_EQ(1u, gerscreens::all<ZR_LayerChatBoard>(window).size());
}

TEST_F(ChatWindowTest, ARebuildKeepsTheLinesOfMessagesStillShownAndDropsTheOthers)
{
    for (unsigned int i = 0; i < 50; ++i)
        push({1, "甲" + std::to_string(i), "话", 100 + i, 20 + i});
    ZR_LayerChatList* window = open(1);
    ASSERT_NE(nullptr, window);
    // Searches the container anew on each call, so a line removed by a rebuild gives null and not
    // an old pointer.
    auto lineOf = [&](const std::string& name) -> ZR_NodeChatInformation* {
        for (ZR_NodeChatInformation* line : gerscreens::all<ZR_NodeChatInformation>(window->getScrollView()))
            if (name == line->getChatData()->getRoleName())
                return line;
        return nullptr;
    };
    ZR_NodeChatInformation* kept = lineOf("甲10");
    ASSERT_NE(nullptr, kept);
    // The channel is full, so this message pushes out 甲0. The rebuild that follows has to remove
    // one line and add one.
    reply(12603, record({1, "乙", "新", 500, 99}), chat(), window);
    // Compares node pointers, not texts: the same node must still be there after the rebuild.
    EXPECT_EQ(kept, lineOf("甲10")) << "a line still shown is not made again";
    EXPECT_EQ(nullptr, lineOf("甲0")) << "the oldest went with its message";
    EXPECT_EQ(50u, gerscreens::all<ZR_NodeChatInformation>(window->getScrollView()).size());
    EXPECT_EQ("乙", shownNames(window).back());
    EXPECT_EQ("甲1", shownNames(window).front());
    // A gagged speaker's line goes at the next rebuild.
    chat()->cs_gag_one("甲10");
    // The gag changes only the list of names. The line leaves when the view is rebuilt, which
    // brings fifty lines down to 49 although the message stays stored.
    window->resetScrollView();
    EXPECT_EQ(nullptr, lineOf("甲10"));
    EXPECT_EQ(49u, gerscreens::all<ZR_NodeChatInformation>(window->getScrollView()).size());
}

}  // namespace test_chat_window
