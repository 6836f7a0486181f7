// The compose window: the 84-byte cut at a whole character, the checks before
// sending and their order, the recipient cleaned of U+2006, and the close on a
// successful send.

#include "MailTestSupport.h"

#include "ZR_TextMgr.h"
#include "text_input_node/CCIMEDispatcher.h"

#include "Game/Social/ZR_LayerFriend.h"
#include "Game/Social/ZR_MailEdit.h"

namespace test_mail_edit {

// Drives the compose window as a player would: text goes in through the keyboard dispatcher, the
// send and friend handlers are called directly, and the outcome is read from the fields, the
// recorded notices and the bytes sent. The window cuts the content while it is typed but checks it
// for refused characters only on sending, so text that fits can still be turned down. Its closing
// hangs on the server's reply, which is given to both the mail data and the window.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace mailtest;

namespace {

class MailEditTest : public MailTest
{
protected:
    // An empty name takes the overload without a recipient, so a case table can pass "" for a
    // window whose name box starts empty.
    ZR_MailEdit* edit(const std::string& name = "")
    {
        ZR_MailEdit* window = name.empty() ? ZR_MailEdit::create() : ZR_MailEdit::create(name);
        return show(window);
    }
    // Types `text` into the content field through the keyboard.
    static void type(ZR_MailEdit* window, const std::string& text)
    {
        // The dispatcher hands text only to the field attached to the keyboard. Without this click
        // the insert below would reach no field and the content would stay empty.
        window->onInputClick(nullptr);
        CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), (int)text.size());
    }
    static std::string content(ZR_MailEdit* window) { return window->getContentField()->getString(); }
};

// A count of zero or less gives an empty string.
std::string repeat(const std::string& piece, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += piece;
    return out;
}

}  // namespace

TEST_F(MailEditTest, TheContentStopsAtTheLastWholeCharacterWithin84Bytes)
{
    struct Case
    {
        const char* name;
        std::string before;  // typed first, whole
        std::string typed;
        std::string kept;
        bool notice;
    };
    // The limit is counted in bytes of UTF-8. 28 characters of three bytes fill 84 exactly, so the
    // 29th and 30th go; 82 + 3 and 81 + 4 both come to 85, so the whole character is dropped and
    // no stray bytes are left; 80 + 4 is 84 and fits.
    const Case cases[] = {
        {"30 Chinese characters keep 28", "", repeat("汉", 30), repeat("汉", 28), true},
        {"84 ASCII characters pass", repeat("a", 83), "b", repeat("a", 83) + "b", false},
        {"the 85th is refused", repeat("a", 84), "c", repeat("a", 84), true},
        {"a three-byte character across the edge", repeat("a", 82), "汉", repeat("a", 82), true},
        {"an emoji across the edge", repeat("a", 81), "\xF0\x9F\x98\x80", repeat("a", 81), true},
        {"an emoji that fits", repeat("a", 80), "\xF0\x9F\x98\x80", repeat("a", 80) + "\xF0\x9F\x98\x80", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_MailEdit* window = edit();
        ASSERT_TRUE(window && window->getContentField());
        if (!c.before.empty())
            type(window, c.before);
        // The text typed first is only preparation, so its notices are cleared. One insert then
        // gives at most one notice, even where two characters are dropped.
        dialogs.lites.clear();
        type(window, c.typed);
        EXPECT_EQ(c.kept, content(window));
        EXPECT_EQ(c.notice ? std::vector<std::string>{"不能再输入了"} : std::vector<std::string>{}, dialogs.lites);
        // Detaching frees the keyboard before the window goes, so the next round's window can
        // attach its own field.
        window->getContentField()->detachWithIME();
        window->removeFromParent();
    }
}

TEST_F(MailEditTest, ReturnEndsTheInputWithoutInsertingIt)
{
    ZR_MailEdit* window = edit();
    ASSERT_NE(nullptr, window);
    EXPECT_STREQ("请输入内容", window->getContentField()->getPlaceHolder()) << "never the labels' font name";
    // The text and the line break arrive in one insert. What stands before the break is kept, the
    // break is dropped, and the field lets go of the keyboard.
    type(window, "你好\n");
    EXPECT_EQ("你好", content(window));
    EXPECT_FALSE(window->getContentField()->isAttached());
    EXPECT_STREQ("请输入内容", window->getContentField()->getPlaceHolder());
}

TEST_F(MailEditTest, SendingChecksContentThenRecipientThenCharacters)
{
    struct Case
    {
        const char* name;
        std::string recipient, typed;
        std::string notice;  // empty: sent
    };
    // Each case passes the checks before the one it names. With both fields empty two notices
    // would be possible, and only the content's may appear. The emoji is let into the field, since
    // 6 + 4 bytes are far below the limit, and is refused on sending.
    const Case cases[] = {
        {"both empty: the content first", "", "", "主公，不能发送空邮件哦！"},
        {"no recipient", "", "你好", "主公，收件人不能为空！"},
        {"a character the check refuses", "孙仲谋", "你好\xF0\x9F\x98\x80", ZR_TextMgr::getText("50000131")},
        {"sent", "孙仲谋", "你好", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_MailEdit* window = edit(c.recipient);
        ASSERT_NE(nullptr, window);
        if (!c.typed.empty())
            type(window, c.typed);
        window->getContentField()->detachWithIME();
        dialogs.lites.clear();
        // The record of sent messages grows over the rounds, so each round compares with its own
        // starting size. A refused mail must leave it unchanged.
        const size_t before = sent(11410).size();
        window->OnClickSend(nullptr, 0);
        fence();
        if (!c.notice.empty())
        {
            EXPECT_EQ(std::vector<std::string>{c.notice}, dialogs.lites);
            EXPECT_EQ(before, sent(11410).size());
        }
        else
        {
            ASSERT_EQ(before + 1, sent(11410).size());
            // Four zero bytes come first, then the recipient, then the content.
            EXPECT_EQ(hex("00 00 00 00 " + str(c.recipient) + " " + str(c.typed)), sent(11410).back());
        }
        window->removeFromParent();
    }
}

TEST_F(MailEditTest, TheRecipientLosesItsSixPerEmSpacesWhenEditingEnds)
{
    // The bytes E2 80 86 are U+2006 in UTF-8, a space that is hard to see in the box but would
    // make the name differ from the real one.
    const std::string given = "孙\xE2\x80\x86仲谋";
    ZR_MailEdit* window = edit(given);
    ASSERT_TRUE(window && window->getNameBox());
    EXPECT_EQ(given, window->getNameBox()->getText()) << "a given name is not cleaned until edited";
    window->dirty();
    zrtest::PumpFrames(1);
    EXPECT_EQ(given, window->getNameBox()->getText()) << "and survives a redraw";
    // Setting the text does not itself clean it, so the end-of-editing callback is called by hand.
    // Two spaces are put in to show that the cleaning does not stop at the first.
    window->getNameBox()->setText("周\xE2\x80\x86公\xE2\x80\x86瑾");
    window->editBoxEditingDidEnd(window->getNameBox());
    EXPECT_STREQ("周公瑾", window->getNameBox()->getText());
}

TEST_F(MailEditTest, OnlyASuccessfulSendClosesTheWindow)
{
    ZR_MailEdit* window = edit("孙仲谋");
    ASSERT_NE(nullptr, window);
    type(window, "你好");
    window->OnClickSend(nullptr, 0);
    // The reply goes to the window as well as the data, because the window has to learn the result
    // in order to close. A refusal must leave the typed text, so the player can correct the
    // recipient and send again.
    reply(11411, "03", data(), window);
    EXPECT_EQ(scene, window->getParent()) << "refused: open, the text as typed";
    EXPECT_EQ("你好", content(window));
    reply(11411, "01", data(), window);
    // A frame is run before the scene is searched, so the check does not depend on the window
    // being removed within the reply itself.
    zrtest::PumpFrames(1);
    EXPECT_TRUE(gerscreens::all<ZR_MailEdit>(scene).empty());
}

TEST_F(MailEditTest, TheFriendButtonPutsTheFriendsWindowInItsPlace)
{
    ZR_MailEdit* window = edit();
    ASSERT_NE(nullptr, window);
    // Both halves of the swap are checked after one frame: the compose window is gone and exactly
    // one friends window stands in the scene, so neither stacking nor a double opening passes.
    window->OnClickFriend(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_TRUE(gerscreens::all<ZR_MailEdit>(scene).empty());
    EXPECT_EQ(1u, gerscreens::all<ZR_LayerFriend>(scene).size());
}

}  // namespace test_mail_edit
