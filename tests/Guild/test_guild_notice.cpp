// The notice editor: typing is held to 30 bytes of whole characters, spaces go
// when the input ends, the change request goes out once until its reply or
// until its wait box lapses, and a layout without the text field's host.

#include "GuildMembersTestSupport.h"

#include <cstdio>

#include "CcbiWriter.h"
#include "DataFixtures.h"
#include "platform/CCFileUtils.h"
#include "text_input_node/CCIMEDispatcher.h"

#include "Game/Guild/ZR_LayerGuildDeclaration.h"

namespace test_guild_notice {

// Drives the notice editor the way a player does: the notice is set in the guild manager, the
// editor is opened over the opener, text is typed through the input dispatcher, and the change
// button is pressed. What the editor did is read from the field's text, the recorded dialogs and
// the request ids that were sent. Replies are delivered straight to the editor, so each test
// decides when an answer comes and whether it is a refusal. The last test swaps in a bare layout
// for its own duration.
USING_NS_CC;
using namespace guildtest;

namespace {

std::string repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Goes through the global dispatcher, which passes the text to the attached field, so
// `onInputClick` has to come first. The length is in bytes: one "汉" counts as 3 in UTF-8.
void type(const std::string& text)
{
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), (int)text.size());
}

class NoticeEditorTest : public GuildScreensTest
{
protected:
    // The notice is set before the editor is created, because the field is expected to show it
    // from the start. Returns null, with nothing pushed, when creation fails.
    ZR_LayerGuildDeclaration* openEditor(const char* notice)
    {
        ZR_GuildDataManager::getInstance()->setGuildNotice(notice);
        ZR_LayerGuildDeclaration* editor = ZR_LayerGuildDeclaration::create();
        if (editor)
            opener->pushLayer(editor, false);
        return editor;
    }
};

}  // namespace

TEST_F(NoticeEditorTest, TypingStopsAtThirtyBytesOfWholeCharacters)
{
    // Each piece is one insertion, as a key press or a paste would be. In the second case "ab" and
    // nine "汉" make 2 + 27 = 29 bytes; a tenth would make 32, so it is dropped whole and one byte
    // stays free. In the last case 27 + 2 = 29 leaves room for "c", and only "d" is refused.
    const struct
    {
        const char* what;
        std::vector<std::string> pieces;
        std::string kept;
        size_t refusals;
    } cases[] = {
        {"ten CJK, then an eleventh", {repeat("汉", 10), "字"}, repeat("汉", 10), 1},
        {"two letters, then ten CJK pasted", {"ab", repeat("汉", 10)}, "ab" + repeat("汉", 9), 1},
        {"thirty letters, then a thirty-first", {repeat("a", 30), "b"}, repeat("a", 30), 1},
        {"twenty-nine letters and one more", {repeat("a", 29), "b"}, repeat("a", 29) + "b", 0},
        {"a letter past a full CJK text", {repeat("汉", 9) + "ab", "c", "d"}, repeat("汉", 9) + "abc", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_LayerGuildDeclaration* editor = openEditor("");
        ASSERT_NE(nullptr, editor);
        ASSERT_NE(nullptr, editor->getTextField());
        dialogs.lites.clear();
        editor->onInputClick(nullptr);
        for (const std::string& piece : c.pieces)
            type(piece);
        EXPECT_EQ(c.kept, std::string(editor->getTextField()->getString()));
        EXPECT_EQ(c.refusals, dialogs.lites.size());
        for (const std::string& lite : dialogs.lites)
            EXPECT_EQ("不能再输入了", lite);
        // Detaches the field before the editor goes, so the next case's typing reaches the next
        // editor's field.
        editor->getTextField()->detachWithIME();
        editor->popLayer(false);
        zrtest::PumpFrames(1);
    }
}

TEST_F(NoticeEditorTest, TheEndOfInputRemovesSpacesAndAnEmptyNoticeIsNotSent)
{
    ZR_LayerGuildDeclaration* editor = openEditor("");
    ASSERT_NE(nullptr, editor);
    editor->onInputClick(nullptr);
    type("   ");
    type("\n");
    EXPECT_FALSE(editor->getTextField()->isAttached()) << "the return key ends the input";
    EXPECT_EQ("", std::string(editor->getTextField()->getString()));
    // One message for each of the three spaces typed; the return key adds none.
    EXPECT_EQ((std::vector<std::string>{"联盟名字含有非法字符", "联盟名字含有非法字符", "联盟名字含有非法字符"}),
              dialogs.lites);
    dialogs.lites.clear();
    editor->onChangeClick(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"主公，联盟公告不能为空哦"}, dialogs.lites);
    expectNothingMoreThan(0);
}

TEST_F(NoticeEditorTest, AChangeGoesOutOnceUntilItsWaitLapsesThenMayGoAgain)
{
    ZR_LayerGuildDeclaration* editor = openEditor("同心协力");
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ("同心协力", std::string(editor->getTextField()->getString()));
    editor->onChangeClick(nullptr, 0);
    editor->onChangeClick(nullptr, 0);
    // Two presses but one request: the second falls within the first one's wait.
    EXPECT_EQ((std::vector<unsigned short>{13225}), sent(1));
    expectNothingMoreThan(1);
    EXPECT_TRUE(editor->isWaiting());
    // The wait box lapses after 15 s without an answer.
    zrtest::PumpFrames(15 * 20 + 2, 1.0f / 20.0f);
    EXPECT_FALSE(editor->isWaiting());
    editor->onChangeClick(nullptr, 0);
    EXPECT_EQ((std::vector<unsigned short>{13225, 13225}), sent(2));
}

TEST_F(NoticeEditorTest, ASuccessfulChangeStoresTheNoticeAndClosesTheEditor)
{
    ZR_LayerGuildDeclaration* editor = openEditor("同心协力");
    ASSERT_NE(nullptr, editor);
    // The successful reply takes the editor off its parent, which could free it; this reference
    // keeps it valid for the checks after that.
    editor->retain();
    editor->onChangeClick(nullptr, 0);
    hubtest::deliver(editor, 13226, "03 00");
    EXPECT_FALSE(editor->isWaiting()) << "a refusal clears the request too";
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("你不是盟主，无权修改", dialogs.boxes[0].text);
    EXPECT_EQ(opener, editor->getParent()) << "a refusal keeps the editor open";

    // Emptied so that the next check can pass only if the reply stores the editor's text in the
    // manager again.
    ZR_GuildDataManager::getInstance()->setGuildNotice("");
    hubtest::deliver(editor, 13226, "00 00");
    EXPECT_EQ("同心协力", std::string(ZR_GuildDataManager::getInstance()->getGuildNotice()));
    EXPECT_EQ(nullptr, editor->getParent());
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ("修改联盟公告成功", dialogs.boxes[1].text);
    EXPECT_EQ("确定", dialogs.boxes[1].button1);
    editor->release();
}

TEST_F(NoticeEditorTest, ALayoutWithoutTheFieldsHostStillOpensAndSendsNothing)
{
    // A layout with a close button in a menu and nothing that could hold the text field.
    ccbi::Document doc("CCLayer");
    doc.root().contentSize(320, 480);
    doc.root().child("CCMenu").child("CCMenuItemImage").block("block", "onCloseClicked", ccbi::kOwner);
    const std::string path = zrtest::WriteDataFile("ccbfiles/gui_coalition_bulletin_01.ccbi", doc.byteString());
    // Drops cached files and paths, so the editor loads the layout just written and not one read
    // earlier.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    // The destructor also runs when a failed ASSERT leaves the test early. It deletes the written
    // layout and purges the cache again, so later tests do not load it.
    struct Removal
    {
        std::string path;
        ~Removal()
        {
            std::remove(path.c_str());
            CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        }
    } removal{path};

    ZR_LayerGuildDeclaration* editor = openEditor("同心协力");
    ASSERT_NE(nullptr, editor);
    EXPECT_EQ(nullptr, editor->getTextField());
    editor->onInputClick(nullptr);
    editor->onChangeClick(nullptr, 0);
    // With no field there is no text to read, so the change is turned down as an empty notice,
    // although the manager holds one.
    EXPECT_EQ(std::vector<std::string>{"主公，联盟公告不能为空哦"}, dialogs.lites);
    hubtest::deliver(editor, 13226, "00 00");
    expectNothingMoreThan(0);
}

}  // namespace test_guild_notice
