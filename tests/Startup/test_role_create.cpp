// Role creation from its shipped layouts and name table: the checks before
// request 10003, what it sends, the 10004 results, the gender buttons and the
// random names, the invite-code layout.

#include "NewRoleTestSupport.h"
#include "../Window/DialogTestSupport.h"

#include "DataFixtures.h"
#include "EditBoxTyping.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneRoleCreate.h"
#include "Game/Startup/ZR_SceneStory.h"
#include "ZR_DirtyWordsCheck.h"
#include "ZR_TextMgr.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

namespace test_role_create {

// Opens the role creation window and drives it by its handlers, by taps and by typing, with the
// dialogs recorded and a loopback server taking the requests. RoleCreateTest::show presents a new
// window and commit fills the name box and confirms; the tests then compare the recorded dialogs,
// the text in the box and the payloads of 10003. Replies are either handed to sc_account_create
// directly or sent by the server. Some tests write their own name table, which has to be in place
// before show, because a window takes its lists from the table when it is built.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace newrole_test;

namespace {

// The layout's control button titled `title` under `node` (depth first; edit boxes are no buttons).
cocos2d::extension::CCControlButton* buttonTitled(cocos2d::CCNode* node, const std::string& title)
{
    cocos2d::extension::CCControlButton* button = dynamic_cast<cocos2d::extension::CCControlButton*>(node);
    // CCEditBox derives from CCControlButton, so the cast above succeeds for the name box too. It
    // must be left out, above all when the search is for an empty title.
    if (button && !dynamic_cast<cocos2d::extension::CCEditBox*>(node))
    {
        // A button with no title string counts as titled "", which is how the dice is found.
        cocos2d::CCString* text = button->getTitleForState(cocos2d::extension::CCControlStateNormal);
        if ((text ? std::string(text->getCString()) : std::string()) == title)
            return button;
    }
    // A null node ends up here as well and gives nullptr, so a caller may pass a window that is
    // not there.
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (cocos2d::extension::CCControlButton* hit =
                buttonTitled(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), title))
            return hit;
    return nullptr;
}

// The payload of 10003: the name as a counted string, then the sex.
std::string createPayload(const std::string& name, unsigned char sex)
{
    zrtest::Bytes b;
    // The count is in bytes, high byte first: a name of three Chinese characters has nine bytes of
    // UTF-8 and starts with 00 09.
    b.push_back((unsigned char)(name.size() >> 8));
    b.push_back((unsigned char)name.size());
    b.insert(b.end(), name.begin(), name.end());
    b.push_back(sex);
    return zrtest::ToHex(b);
}

// The window marks the chosen gender by giving the button's normal image the frame of its selected
// image, so the two frames are compared. An image that is missing or is no sprite gives false.
bool showsSelected(CCMenuItemImage* button)
{
    CCSprite* normal = dynamic_cast<CCSprite*>(button->getNormalImage());
    CCSprite* selected = dynamic_cast<CCSprite*>(button->getSelectedImage());
    return normal && selected && normal->isFrameDisplayed(selected->displayFrame());
}

// Whether `name` is a first part followed by a second part of list `type`.
bool composedOf(const ZR_SceneRoleCreate* window, const std::string& name, int type)
{
    // The joined name has no mark where the parts meet, so the pairs are tried one by one. If
    // either list is empty the answer is false, even for a name made of one part.
    for (const std::string& first : window->getNames(ZR_SceneRoleCreate::kNameFirst))
        for (const std::string& second : window->getNames(type))
            if (first + second == name)
                return true;
    return false;
}

// Adds to NewRoleTest the state that role creation reads from singletons and from the name table
// file. That state outlives a window, so it is put back on both sides of a test; the base is set
// up first and torn down last.
class RoleCreateTest : public NewRoleTest {
protected:
    void SetUp() override
    {
        NewRoleTest::SetUp();
        // Selects the layout without the invite code box; the server list is a singleton and would
        // carry the flag of an earlier test.
        ZR_ServerList::getInstance()->setIsShowCode(0);
        ZR_DirtyWordsCheck::destroyInstance();
        // The expected text of the character check notice is looked up by its id, so the table
        // must be loaded.
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
    }
    void TearDown() override
    {
        ZR_ServerList::getInstance()->setIsShowCode(0);
        ZR_DirtyWordsCheck::destroyInstance();
        // Takes away a name table written by a test, so that the next one does not draw from it.
        // It runs after tests that wrote none, too.
        zrtest::RemoveDataFile("xml/role_name.xb");
        NewRoleTest::TearDown();
    }
    // Returns a value, so it can't use ASSERT; it records the failure and may return nullptr,
    // which callers must check before they go on.
    ZR_SceneRoleCreate* show()
    {
        zr_test::presentScene(ZR_SceneRoleCreate::scene());
        ZR_SceneRoleCreate* window = onRunningScene<ZR_SceneRoleCreate>();
        EXPECT_NE(nullptr, window);
        if (window)
            EXPECT_NE(nullptr, window->getNameBox()) << "the layout binds no name box";
        return window;
    }
    // setText puts the name in without the limit that typing meets, so names longer than five
    // characters can be committed. The button handler is called directly, without a tap.
    void commit(ZR_SceneRoleCreate* window, const char* name)
    {
        window->getNameBox()->setText(name);
        window->onCommitClicked(nullptr, 0);
    }
};

TEST_F(RoleCreateTest, CommitChecksTheNameBeforeSending)
{
    const std::string bad = "含有非法字符，请修改您的名字";
    // The bytes after the first character are U+1F600 in UTF-8, a character of four bytes.
    const std::string emoji = "李\xF0\x9F\x98\x80";
    // One commit in a new window. Together box, lite and sentAs name the whole expected outcome:
    // whatever a row leaves empty or false must not happen.
    struct Row {
        const char* what;
        std::string typed;
        std::string box;     // message box text, "" none
        bool lite;           // the character-check notice
        std::string sentAs;  // the name sent, "" when nothing is sent
    };
    // The order of the checks shows in the rows. Three spaces get the text for a bad name and not
    // the one for an empty box, so emptiness is judged on the raw text. The word split by a space
    // is refused, so the spaces go before the word check.
    const Row rows[] = {
        {"empty", "", "请输入用户名", false, ""},
        {"only spaces", "   ", bad, false, ""},
        {"forbidden word", "王傻逼", bad, false, ""},
        {"forbidden word after the spaces go", "傻 逼", bad, false, ""},
        {"emoji", emoji, "", true, ""},
        // No length check in the client: the server's result 5 answers a long name.
        {"too long", "欧阳长风破浪千山万里", "", false, "欧阳长风破浪千山万里"},
        {"spaces dropped", "李 白", "", false, "李白"},
    };
    // Asks the device check itself about the emoji: false means it refuses the text. Where it lets
    // the emoji pass, the row for it can't hold and is skipped.
    const bool checkDone = !DeviceHelper::safeContentChect(emoji.c_str());
    // Collects the payloads over all rows, since the server keeps its frames from row to row. The
    // connection keeps their order, so a request wrongly sent by an earlier row would arrive
    // before that of the last row and show up in the comparison.
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        if (row.lite && !checkDone) {
            printf("[ skip ] %s: the device character check still lets every text pass\n", row.what);
            continue;
        }
        SCOPED_TRACE(row.what);
        ZR_SceneRoleCreate* window = show();
        ASSERT_NE(nullptr, window);
        // Cleared after the window is up, so that only what the commit brings is counted.
        dialogs.clear();
        commit(window, row.typed.c_str());
        if (row.box.empty()) {
            EXPECT_TRUE(dialogs.boxes.empty());
        } else {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ("错误", dialogs.boxes[0].title);
            EXPECT_EQ(row.box, dialogs.boxes[0].text);
            EXPECT_EQ("确定", dialogs.boxes[0].button);
        }
        if (row.lite) {
            ASSERT_EQ(1u, dialogs.lites.size());
            EXPECT_EQ(ZR_TextMgr::getText("50000131"), dialogs.lites[0]);
            EXPECT_FALSE(dialogs.lites[0].empty());
        } else {
            EXPECT_TRUE(dialogs.lites.empty());
        }
        if (!row.sentAs.empty()) {
            // Female, because a new window starts with that sex and the rows never change it.
            expected.push_back(createPayload(row.sentAs, ZR_SceneRoleCreate::kSexFemale));
            ASSERT_EQ(1u, dialogs.waits.size());
            EXPECT_EQ(10.0f, dialogs.waits[0].seconds);
            // No frame is run between the commit and this check, so the name is stored while the
            // commit is handled, not when the answer comes.
            EXPECT_EQ(row.sentAs, ZR_RoleData::getInstance()->getName());
            EXPECT_EQ(row.sentAs, window->getNameBox()->getText()) << "the box shows the name as sent";
        } else {
            EXPECT_TRUE(dialogs.waits.empty());
        }
    }
    // The rows that were sent, in order, and nothing else (the last row is sent).
    ASSERT_TRUE(waitSent(10003, expected.size()));
    EXPECT_EQ(expected, sent(10003));
}

TEST_F(RoleCreateTest, TheKeyboardsSyllableSpacesAreDroppedWhenTypingEnds)
{
    ZR_SceneRoleCreate* window = show();
    ASSERT_NE(nullptr, window);
    // E2 80 86 is U+2006, a narrow space other than the ASCII one in the commit rows. One stands
    // between the characters and one at the end, and both must go.
    window->getNameBox()->setText("李\xE2\x80\x86" "白\xE2\x80\x86");
    // setText alone does not end an edit, so the box's delegate call is made by hand.
    window->editBoxEditingDidEnd(window->getNameBox());
    EXPECT_STREQ("李白", window->getNameBox()->getText());
}

TEST_F(RoleCreateTest, RefusedResultsShowTheirTextAndKeepTheScene)
{
    struct Row {
        const char* reply;  // wire frame of 10004
        std::string text;
    };
    // 27 14 is 10004 and the last byte is the result. Result 1 is left out as it accepts the role.
    // Codes without a text of their own are shown by number, and FF reads as 255, so the byte is
    // taken as unsigned.
    const Row rows[] = {
        {"00 06 00 27 14 00", "创建失败"},
        {"00 06 00 27 14 02", "未知错误"},
        {"00 06 00 27 14 03", "角色名称已经被使用"},
        {"00 06 00 27 14 04", "非法字符"},
        {"00 06 00 27 14 05", "角色名称长度为1~5个汉字"},
        {"00 06 00 27 14 06", "用户已经创建角色"},
        {"00 06 00 27 14 07", "主公创建错误号：7"},
        {"00 06 00 27 14 09", "主公创建错误号：9"},
        {"00 06 00 27 14 FF", "主公创建错误号：255"},
    };
    ZR_SceneRoleCreate* window = show();
    ASSERT_NE(nullptr, window);
    window->getNameBox()->setText("张三");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply);
        // Also sets the count of removals back to 0, so that each reply must close the wait box
        // exactly once.
        dialogs.clear();
        std::unique_ptr<SerBuffer> reply = ReplyAfterId(row.reply);
        window->sc_account_create(reply.get());
        EXPECT_EQ(1, dialogs.removals) << "the wait box closes";
        ASSERT_EQ(1u, dialogs.lites.size());
        EXPECT_EQ(row.text, dialogs.lites[0]);
        // A scene change takes effect with the next frame, so one is run before checking that the
        // window is still there.
        zr_test::runFrame(0.0f);
        EXPECT_EQ(window, onRunningScene<ZR_SceneRoleCreate>());
        EXPECT_STREQ("张三", window->getNameBox()->getText()) << "the typed name stays";
    }
    // A reply without its result closes the wait box and shows nothing.
    dialogs.clear();
    // The frame ends after its id: its length of 5 covers the header alone.
    std::unique_ptr<SerBuffer> empty = ReplyAfterId("00 05 00 27 14");
    window->sc_account_create(empty.get());
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_TRUE(dialogs.lites.empty());
}

TEST_F(RoleCreateTest, AcceptedRoleKeepsTheInviteCodeOfTheCodeLayoutAndOpensStoryPartTwo)
{
    // Result 1 comes back for each 10003, so here the reply takes the whole way through the socket
    // and its dispatch.
    server.answer(10003, zrtest::LoopbackGameServer::Frame(10004, zrtest::HexBytes("01")));
    struct Row {
        unsigned char showCode;
        bool hasKeyBox;
        std::string inviteAfter;
    };
    // With the code layout the typed code replaces "earlier"; without it there is no box to read
    // and the old code must stay.
    const Row rows[] = {{1, true, "QD2024"}, {0, false, "earlier"}};
    for (const Row& row : rows) {
        SCOPED_TRACE((int)row.showCode);
        // Has to come before show: the flag decides which layout the new window is built from.
        ZR_ServerList::getInstance()->setIsShowCode(row.showCode);
        ZR_ServerList::getInstance()->setInviteCode("earlier");
        ZR_SceneRoleCreate* window = show();
        ASSERT_NE(nullptr, window);
        ASSERT_EQ(row.hasKeyBox, window->getKeyBox() != nullptr);
        if (window->getKeyBox())
            window->getKeyBox()->setText("QD2024");
        commit(window, "赵子义");
        // The reply arrives from the socket thread and the scene changes on a later frame, so
        // frames are run until story part 2 is up. The old window is gone by then and its pointer
        // must not be used.
        ASSERT_TRUE(framesUntil([] {
            ZR_SceneStory* story = onRunningScene<ZR_SceneStory>();
            return story && story->getPart() == kStoryPart2;
        }));
        EXPECT_EQ(nullptr, onRunningScene<ZR_SceneRoleCreate>());
        EXPECT_EQ(row.inviteAfter, ZR_ServerList::getInstance()->getInviteCode());
    }
}

TEST_F(RoleCreateTest, FirstShownFemaleWithNoGlowAndGenderClicksDrawFromTheirList)
{
    ZR_SceneRoleCreate* window = show();
    ASSERT_NE(nullptr, window);
    ASSERT_NE(nullptr, window->getMaleButton());
    ASSERT_NE(nullptr, window->getFemaleButton());
    ASSERT_NE(nullptr, window->getGlow(ZR_SceneRoleCreate::kSexMale));
    ASSERT_NE(nullptr, window->getGlow(ZR_SceneRoleCreate::kSexFemale));
    // With no first parts composedOf could not be true for any name, so the checks below would
    // fail for the wrong reason.
    ASSERT_FALSE(window->getNames(ZR_SceneRoleCreate::kNameFirst).empty());

    EXPECT_EQ(ZR_SceneRoleCreate::kSexFemale, window->getSex());
    EXPECT_TRUE(showsSelected(window->getFemaleButton()));
    EXPECT_FALSE(showsSelected(window->getMaleButton()));
    // Female is chosen at the start but neither glow shows; it takes a click on a gender to light
    // one.
    EXPECT_FALSE(window->getGlow(ZR_SceneRoleCreate::kSexMale)->isVisible());
    EXPECT_FALSE(window->getGlow(ZR_SceneRoleCreate::kSexFemale)->isVisible());
    EXPECT_FALSE(window->getMaleButton()->getIsScale());
    EXPECT_TRUE(composedOf(window, window->getNameBox()->getText(), ZR_SceneRoleCreate::kNameFemale))
        << window->getNameBox()->getText();

    window->onMaleClicked(nullptr);
    EXPECT_EQ(ZR_SceneRoleCreate::kSexMale, window->getSex());
    EXPECT_TRUE(showsSelected(window->getMaleButton()));
    EXPECT_FALSE(showsSelected(window->getFemaleButton()));
    EXPECT_TRUE(window->getGlow(ZR_SceneRoleCreate::kSexMale)->isVisible());
    EXPECT_FALSE(window->getGlow(ZR_SceneRoleCreate::kSexFemale)->isVisible());
    // Copied, so that the name can be compared after the next click has had its chance to change
    // the box.
    const std::string male = window->getNameBox()->getText();
    EXPECT_TRUE(composedOf(window, male, ZR_SceneRoleCreate::kNameMale)) << male;

    // The chosen gender again keeps the name.
    window->onMaleClicked(nullptr);
    EXPECT_EQ(male, window->getNameBox()->getText());

    // A change of gender draws a new name, now with a second part from the female list.
    window->onFemaleClicked(nullptr);
    EXPECT_TRUE(window->getGlow(ZR_SceneRoleCreate::kSexFemale)->isVisible());
    EXPECT_FALSE(window->getGlow(ZR_SceneRoleCreate::kSexMale)->isVisible());
    EXPECT_TRUE(composedOf(window, window->getNameBox()->getText(), ZR_SceneRoleCreate::kNameFemale));

    // The dice keeps to the chosen gender, female since the click above.
    window->onRandomClicked(nullptr, 0);
    EXPECT_TRUE(composedOf(window, window->getNameBox()->getText(), ZR_SceneRoleCreate::kNameFemale));
}

TEST_F(RoleCreateTest, TapsOnTheLayoutsButtons)
{
    // One part in each list leaves nothing to chance: a male name can only be 周定远, a female one
    // only 周婉儿.
    zrtest::WriteScrambledDataFile("xml/role_name.xb",
                                   "<names><name type=\"0\" name=\"周\"/><name type=\"1\" name=\"定远\"/>"
                                   "<name type=\"2\" name=\"婉儿\"/></names>");
    // CCFileUtils remembers where it found a file, so without this the path of the shipped table
    // could be used instead of the new one.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_SceneRoleCreate* window = show();
    ASSERT_NE(nullptr, window);
    window_test::Finger finger;
    finger.tap(window->getMaleButton());
    EXPECT_EQ(ZR_SceneRoleCreate::kSexMale, window->getSex());
    EXPECT_STREQ("周定远", window->getNameBox()->getText());
    // A name the player put in is replaced by the draw when the dice is tapped.
    window->getNameBox()->setText("自己起的");
    ASSERT_NE(nullptr, buttonTitled(window, ""));
    finger.tap(buttonTitled(window, ""));  // the dice
    EXPECT_STREQ("周定远", window->getNameBox()->getText());
    ASSERT_NE(nullptr, buttonTitled(window, "进入游戏"));
    finger.tap(buttonTitled(window, "进入游戏"));
    ASSERT_TRUE(waitSent(10003, 1));
    EXPECT_EQ(createPayload("周定远", ZR_SceneRoleCreate::kSexMale), sent(10003)[0]);
}

TEST_F(RoleCreateTest, NameTableRowsAndEmptyLists)
{
    // A row without a type first takes the type of the row before it (1 for the first).
    zrtest::WriteScrambledDataFile("xml/role_name.xb",
                                   "<names>"
                                   "<name name=\"甲\"/>"
                                   "<name type=\"0\" name=\"李\"/>"
                                   "<name name=\"赵\"/>"
                                   "<name type=\"2\" name=\"月\"/>"
                                   "<name type=\"3\" name=\"不要\"/>"
                                   "<other type=\"0\" name=\"也不要\"/>"
                                   "<name type=\"x\" name=\"更不要\"/>"
                                   "<name type=\"1\" name=\"风\"/>"
                                   "</names>");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_SceneRoleCreate* window = show();
    ASSERT_NE(nullptr, window);
    // 甲 has no row before it and takes type 1, and 赵 takes type 0 from 李. The row of type 3, the
    // one of type "x" and the element that is no name end up in none of the lists.
    EXPECT_EQ((std::vector<std::string>{"李", "赵"}), window->getNames(ZR_SceneRoleCreate::kNameFirst));
    EXPECT_EQ((std::vector<std::string>{"甲", "风"}), window->getNames(ZR_SceneRoleCreate::kNameMale));
    EXPECT_EQ((std::vector<std::string>{"月"}), window->getNames(ZR_SceneRoleCreate::kNameFemale));
    // The numbers wrap round the list lengths: 3 over two first parts gives index 1, 赵, and 7 over
    // one female part gives index 0, 月.
    EXPECT_EQ("赵月", window->composeName(3, 7));
    // composeName takes its second part by the current sex. After the click 2 gives index 0, 李,
    // and 5 over two male parts gives index 1, 风.
    window->onMaleClicked(nullptr);
    EXPECT_EQ("李风", window->composeName(2, 5));

    // Lists missing or empty: nothing drawn, no division by their length.
    struct Row {
        const char* what;
        const char* table;
        const char* name;  // composeName(0, 0) for the female box
    };
    // When one list is empty the name is the other part alone; a table that can't be parsed counts
    // as one without rows.
    const Row rows[] = {
        {"no rows", "<names/>", ""},
        {"first parts only", "<names><name type=\"0\" name=\"王\"/></names>", "王"},
        {"second parts only", "<names><name type=\"2\" name=\"婉儿\"/></names>", "婉儿"},
        {"not a table", "<names", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        zrtest::WriteScrambledDataFile("xml/role_name.xb", row.table);
        // A new window for each row, because the lists are those of the table at the time the
        // window is built.
        ZR_SceneRoleCreate* w = show();
        ASSERT_NE(nullptr, w);
        EXPECT_EQ(row.name, w->composeName(0, 0));
        EXPECT_STREQ(row.name, w->getNameBox()->getText());
        w->getNameBox()->setText("自己起的");
        w->onRandomClicked(nullptr, 0);
        // With at most one part in each list the draw can only give row.name again. If that is
        // empty the box keeps what was typed.
        EXPECT_STREQ(*row.name ? row.name : "自己起的", w->getNameBox()->getText())
            << "nothing drawn leaves the typed name";
        // None of these tables has a male second part, so this draws from an empty list; it has to
        // get through without a crash.
        w->onMaleClicked(nullptr);
    }
}

}  // namespace

// A typed role name stops at the five characters the server takes.
TEST_F(RoleCreateTest, ATypedNameStopsAtFiveCharacters)
{
    // Typing goes through TypeInto here, because setText is not held to the limit, as the long
    // name in the commit test shows.
    ZR_SceneRoleCreate* window = show();
    ASSERT_NE(nullptr, window);
    window->getNameBox()->setText("");
    dialogs.lites.clear();
    zrtest::TypeInto(window->getNameBox(), "一二三四五六七");
    EXPECT_STREQ("一二三四五", window->getNameBox()->getText());
    // Two characters are over the limit, but the notice comes once.
    EXPECT_EQ(std::vector<std::string>{"不能再输入了"}, dialogs.lites);

    // A name that fits says nothing; one more character past the full field is refused with the notice.
    window->getNameBox()->setText("");
    dialogs.lites.clear();
    // The limit counts characters and not bytes: five letters fill the box just as the five
    // Chinese characters above did with fifteen bytes.
    zrtest::TypeInto(window->getNameBox(), "abcde");
    EXPECT_TRUE(dialogs.lites.empty());
    // Adds to the text already there, so the box is full before this letter comes.
    zrtest::TypeInto(window->getNameBox(), "f");
    EXPECT_STREQ("abcde", window->getNameBox()->getText());
    EXPECT_EQ(std::vector<std::string>{"不能再输入了"}, dialogs.lites);
}

}  // namespace test_role_create
