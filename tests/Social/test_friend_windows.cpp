// The friends window, the friend search, the invitation window and the
// invited players' list from their shipped layouts: rows and counts per tab,
// the delete box per tab and its request, the mail buttons, the emperor mark,
// the last-online texts, the search box, the invite code and its entry, the
// invite replies and the share texts through the platform stand-ins.

#include "FriendWireTestSupport.h"
#include "MailTestSupport.h"

#include "../support/DataFixtures.h"

#include "GUI/CCEditBox/CCEditBox.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "SmsComposer.h"
#include "WeChatApi.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCFileUtils.h"

#include "ZR_ReplyHead.h"

#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Social/ZR_FriendRow.h"
#include "Game/Social/ZR_LayerFriend.h"
#include "Game/Social/ZR_LayerFriendAdd.h"
#include "Game/Social/ZR_LayerInvite.h"
#include "Game/Social/ZR_LayerInviteHelp.h"
#include "Game/Social/ZR_LayerInviteUnite.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Social/ZR_NodeUnitInvite.h"
#include "Game/Window/ZR_MessageBox.h"

namespace test_friend_windows {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace mailtest;
using friendwire::player;
using gerscreens::all;
using gerscreens::shown;

namespace {

// The rows of a scroll view's list, top first.
std::vector<CCNode*> rowsOf(CCScrollView* view)
{
    // Every child of the container counts as a row. Children are held in the order they were
    // added, not by place, so they are sorted by height; in cocos2d y grows upwards, so the
    // greatest y is the top row. A container without children may have a null array, which gives
    // an empty result.
    std::vector<CCNode*> out;
    CCArray* rows = view && view->getContainer() ? view->getContainer()->getChildren() : nullptr;
    for (unsigned int i = 0; rows && i < rows->count(); ++i)
        out.push_back((CCNode*)rows->objectAtIndex(i));
    std::sort(out.begin(), out.end(), [](CCNode* a, CCNode* b) { return a->getPositionY() > b->getPositionY(); });
    return out;
}

// The shown texts of a row's labels, in tree order.
std::vector<std::string> textsOf(CCNode* row)
{
    // Hidden labels and labels with null or empty text are left out, so a text found here is one
    // the player can see.
    std::vector<std::string> out;
    for (CCLabelTTF* label : all<CCLabelTTF>(row))
        if (shown(label, row) && label->getString() && *label->getString())
            out.push_back(label->getString());
    return out;
}

bool has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The handler is a protected member with no getter. Naming it through a derived struct is allowed
// and yields a pointer to a member of CCMenuItem, which then works on any menu item; no ItemPeek
// object is ever made.
struct ItemPeek : CCMenuItem
{
    static SEL_MenuHandler handlerOf(CCMenuItem* item) { return item->*(&ItemPeek::m_pfnSelector); }
};

// The shown menu item of a row whose handler is `handler`.
CCMenuItem* buttonOf(CCNode* row, SEL_MenuHandler handler)
{
    // Buttons are told apart by the method they call, not by position or image. The selector
    // includes the class, so the mail button of the friends window and the invite button of the
    // search window cannot be mixed up. Hidden buttons are skipped.
    for (CCMenuItem* item : all<CCMenuItem>(row))
        if (shown(item, row) && ItemPeek::handlerOf(item) == handler)
            return item;
    return nullptr;
}

// Adds the friend manager to the mail fixture. A reply usually has two receivers, the manager,
// which stores the data, and the window, which redraws from it; the tests name both, in that
// order, when the window must follow.
class FriendWindowsTest : public MailTest
{
protected:
    void SetUp() override
    {
        MailTest::SetUp();
        // The emperor's name lives in a singleton, so it is cleared here to keep a name set by one
        // test from marking a row in another.
        ZR_MoneyEevntManager::getInstance()->getSignEmperor()->setEmperor("");
    }
    ZR_FriendManager* friends() { return ZR_FriendManager::getInstance(); }
    // Fills the manager's list of this kind, 1 for friends and 2 for enemies, without telling any
    // window. Call it before creating the window, or send the reply to the window as well.
    void list(unsigned char kind, const std::vector<friendwire::Player>& players)
    {
        reply(11702, zrtest::HexOf(kind, 1) + " " + friendwire::list(players), friends());
    }
    std::string count(ZR_LayerFriend* window) { return window->getItemCount()->getString(); }
};

}  // namespace

// The largest unit that fits is shown, rounded down: 150 seconds are 2 minutes, 3 hours 59 minutes
// are 3 hours, 25 hours are 1 day. Anything below a minute reads as 1 minute, and a logout time of
// 0 means online now. The last case lies 600 seconds ahead of now; a plain unsigned subtraction
// would wrap round to more than 49000 days, but the text stays at 1 minute.
TEST(FriendRow, LastOnlineTextsCountWholeDaysHoursAndMinutes)
{
    const unsigned int now = 1700000000u;
    struct Case
    {
        unsigned int logout;
        const char* text;
    } cases[] = {
        {0, "当前在线"},
        {now - 59, "1分钟前在线"},
        {now - 150, "2分钟前在线"},
        {now - (3 * 3600 + 59 * 60), "3小时前在线"},
        {now - 25 * 3600, "1天前在线"},
        {now + 600, "1分钟前在线"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, ZR_FriendRow::lastOnlineText(c.logout, now)) << c.logout;
}

TEST_F(FriendWindowsTest, EachTabListsItsArrayWithItsCountAndAShownTabSendsNothing)
{
    list(1, {player(5, "甲", "青龙会"), player(6, "乙"), player(7, "丙")});
    ZR_LayerFriend* window = show(ZR_LayerFriend::create());
    ASSERT_TRUE(window && window->getScrollView());
    EXPECT_EQ("3/100", count(window));
    EXPECT_TRUE(shown(window->getListCmd()));
    std::vector<CCNode*> rows = rowsOf(window->getScrollView());
    ASSERT_EQ(3u, rows.size());
    EXPECT_TRUE(has(textsOf(rows[0]), "甲"));
    EXPECT_TRUE(has(textsOf(rows[0]), "联盟:青龙会"));
    EXPECT_TRUE(has(textsOf(rows[0]), "Lv.30"));
    EXPECT_TRUE(has(textsOf(rows[0]), "52005"));
    EXPECT_TRUE(has(textsOf(rows[2]), "丙"));
    // Both windows can list players, so the row is checked for the mail button and for the absence
    // of the search window's invite button.
    EXPECT_NE(nullptr, buttonOf(rows[0], menu_selector(ZR_LayerFriend::onMailClicked)));
    EXPECT_EQ(nullptr, buttonOf(rows[0], menu_selector(ZR_LayerFriendAdd::onInviteClicked)));

    // The friend tab is already shown, so this first click must send nothing; the second one
    // switches to the enemies and sends their kind, 02.
    window->onFriendClicked(nullptr);
    window->onEnemyClicked(nullptr);
    EXPECT_EQ(2, window->getFriendType());
    ASSERT_TRUE(waitFor(11701, 1));
    // Waiting for one frame does not prove that there is no second one. The fence lets anything
    // else already sent arrive before the requests are counted.
    fence();
    EXPECT_EQ(std::vector<std::string>{"02"}, sent(11701)) << "the shown tab asks for nothing";
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].second);

    // Remembers the count so far, because only the removal caused by the reply matters here.
    const int removals = dialogs.removals;
    list(2, {player(9, "敌")});
    // The call above stored the enemies in the manager; the same reply now goes to the window,
    // which takes the wait box away and redraws from the manager. The new count is read after one
    // frame.
    reply(11702, "02 " + friendwire::list({player(9, "敌")}), window);
    zrtest::PumpFrames(1);
    EXPECT_GT(dialogs.removals, removals);
    EXPECT_EQ("1/100", count(window)) << "the enemies count against 100";
    EXPECT_FALSE(shown(window->getListCmd()));
    EXPECT_EQ(1u, rowsOf(window->getScrollView()).size());

    // The enemy tab is now the shown one, so a further click must leave the number of requests at
    // one.
    window->onEnemyClicked(nullptr);
    fence();
    EXPECT_EQ(1u, sent(11701).size());
}

// No reply was delivered, so the window is built on an empty array. It must come up with a count
// and no rows instead of failing.
TEST_F(FriendWindowsTest, AnEmptyListShowsNoRowsAndZeroOfAHundred)
{
    ZR_LayerFriend* window = show(ZR_LayerFriend::create());
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("0/100", count(window));
    EXPECT_TRUE(rowsOf(window->getScrollView()).empty());
}

// Deleting takes three steps: the button opens a confirmation worded for the tab, confirming sends
// the kind and the role id, and the reply removes the row. The role id has its top bit set to
// check that it comes through all of them unchanged.
TEST_F(FriendWindowsTest, DeleteAsksPerTabAndSendsTheShownKindAndRoleId)
{
    struct Case
    {
        int tab;
        const char* title;
        const char* text;
        const char* payload;
    } cases[] = {
        {1, "删除好友", "主公，请确认是否要和甲割袍断义？", "01 80 00 00 05"},
        {2, "删除仇人", "主公，请确认是否要和甲化干戈为玉帛？", "02 80 00 00 05"},
    };
    // Counts the delete requests over both cases, since the frames of the first are still recorded
    // when the second one waits.
    size_t sends = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        list((unsigned char)c.tab, {player(0x80000005u, "甲"), player(6, "乙")});
        ZR_LayerFriend* window = ZR_LayerFriend::create();
        // The tab is chosen before the window is shown, and onResetWnd then builds the rows of
        // that tab.
        window->setFriendType(c.tab);
        show(window);
        window->onResetWnd();
        CCMenuItem* del = buttonOf(rowsOf(window->getScrollView())[0], menu_selector(ZR_LayerFriend::onDelClicked));
        ASSERT_NE(nullptr, del);
        dialogs.boxes.clear();
        dialogs.waits.clear();
        window->onDelClicked(del);
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ(c.title, dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
        EXPECT_EQ("确定", dialogs.boxes[0].button);
        // A node's tag is a signed int, in which 0x80000005 is negative; reading it back as
        // unsigned must restore the same id.
        EXPECT_EQ(0x80000005u, window->getDelRoleID()) << "ids of 2^31 and above survive the tag";
        // The box is only recorded by the test, so the method behind its confirm button is called
        // directly.
        window->cs_friend_delete();
        ASSERT_TRUE(waitFor(11730, ++sends));
        EXPECT_EQ(arenatab::hex(c.payload), sent(11730).back());
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(15.0f, dialogs.waits[0].second);

        // A success byte in front of the kind and id just sent makes the reply, 01 01 80 00 00 05
        // in the first case. The manager gets it first, so that the window redraws from a list
        // already down to one.
        reply(11731, std::string("01 ") + c.payload, friends(), window);
        zrtest::PumpFrames(1);
        EXPECT_EQ("1/100", count(window));
        // Takes this window out of the scene so that the next case works with its own window only.
        window->removeFromParent();
    }
}

TEST_F(FriendWindowsTest, AMailButtonOpensTheComposeWindowToItsRowInTheWindowsPlace)
{
    list(1, {player(5, "甲"), player(6, "乙")});
    ZR_LayerFriend* window = show(ZR_LayerFriend::create());
    ASSERT_NE(nullptr, window);
    // The click takes the window out of the scene, which could free it. This reference keeps it
    // alive for the getParent check and is given back at the end.
    window->retain();
    // The second row is used, so a window that always took the first player would fill in the
    // wrong name.
    CCMenuItem* mail = buttonOf(rowsOf(window->getScrollView())[1], menu_selector(ZR_LayerFriend::onMailClicked));
    ASSERT_NE(nullptr, mail);
    window->onMailClicked(mail);
    std::vector<ZR_MailEdit*> edits = all<ZR_MailEdit>(scene);
    ASSERT_EQ(1u, edits.size());
    ASSERT_NE(nullptr, edits[0]->getNameBox());
    EXPECT_STREQ("乙", edits[0]->getNameBox()->getText());
    EXPECT_EQ(nullptr, window->getParent()) << "the compose window stands in its place";
    window->release();
}

TEST_F(FriendWindowsTest, TheEmperorMarkFollowsTheNameAndAPushGrowsTheList)
{
    // The name is set before the window is built, since the mark is decided by comparing it with
    // each row's player name: 乙 gets it and 甲 does not.
    ZR_MoneyEevntManager::getInstance()->getSignEmperor()->setEmperor("乙");
    list(1, {player(5, "甲"), player(6, "乙")});
    ZR_LayerFriend* window = show(ZR_LayerFriend::create());
    ASSERT_NE(nullptr, window);
    std::vector<CCNode*> rows = rowsOf(window->getScrollView());
    ASSERT_EQ(2u, rows.size());
    EXPECT_FALSE(has(textsOf(rows[0]), "帝"));
    EXPECT_TRUE(has(textsOf(rows[1]), "帝"));

    friendwire::Player pushed = player(8, "丁");
    pushed.withGuild = false;
    // The pushed record has no guild name at its end and is still accepted. It goes to the manager
    // and then to the window, and the new player stands last, in the third row.
    reply(11740, "01 " + friendwire::record(pushed), friends(), window);
    zrtest::PumpFrames(1);
    EXPECT_EQ("3/100", count(window));
    EXPECT_TRUE(has(textsOf(rowsOf(window->getScrollView())[2]), "丁"));
}

TEST_F(FriendWindowsTest, TheSearchAsksForRecommendedPlayersWhenEmptyAndSendsTheCleanedName)
{
    ZR_LayerFriendAdd* window = show(ZR_LayerFriendAdd::create());
    ASSERT_TRUE(window && window->getAccountBox());
    // Nothing was clicked yet: the window asks for recommended players by itself when it opens
    // with nothing to list.
    ASSERT_TRUE(waitFor(11706, 1));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].second);

    // The second recommended player is the player's own role, which is listed like the other and
    // is needed for the refusal further down.
    reply(11707, friendwire::list({player(5, "甲"), player(kOwnId, "本人")}), friends(), window);
    zrtest::PumpFrames(1);
    std::vector<CCNode*> rows = rowsOf(window->getScrollView());
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(nullptr, buttonOf(rows[0], menu_selector(ZR_LayerFriend::onMailClicked)));

    window->getAccountBox()->setText("");
    window->onSearchClicked(nullptr);
    ASSERT_TRUE(waitFor(11706, 2)) << "an empty box asks for the recommended players again";

    // The bytes E2 80 86 are U+2006, a narrow space that some input methods leave between typed
    // syllables. It must go wherever it stands, here in the middle and at the end.
    window->getAccountBox()->setText("诸\xE2\x80\x86葛\xE2\x80\x86");
    window->editBoxEditingDidEnd(window->getAccountBox());
    EXPECT_STREQ("诸葛", window->getAccountBox()->getText());
    // This time the search starts without an end of editing, so the search itself has to clean the
    // name before sending it.
    window->getAccountBox()->setText("诸\xE2\x80\x86葛");
    window->onSearchClicked(nullptr);
    ASSERT_TRUE(waitFor(11720, 1));
    EXPECT_EQ(arenatab::hex(arenatab::str("诸葛")), sent(11720)[0]);
    // A search may take 60 seconds, four times the 15 allowed for the recommended list.
    EXPECT_EQ(60.0f, dialogs.waits.back().second);

    CCMenuItem* own = buttonOf(rows[1], menu_selector(ZR_LayerFriendAdd::onInviteClicked));
    ASSERT_NE(nullptr, own);
    // For the own id no request goes out and so no reply will come to take the wait box away; the
    // refusal has to remove it itself.
    const int removals = dialogs.removals;
    dialogs.lites.clear();
    window->onInviteClicked(own);
    EXPECT_EQ(std::vector<std::string>{"不能添加自己"}, dialogs.lites);
    EXPECT_GT(dialogs.removals, removals) << "the wait box goes at once";
    window->onInviteClicked(buttonOf(rows[0], menu_selector(ZR_LayerFriendAdd::onInviteClicked)));
    ASSERT_TRUE(waitFor(11708, 1));
    EXPECT_EQ(std::vector<std::string>{"00 00 00 05"}, sent(11708)) << "only the other player's request goes out";
}

// Worked through: 36 is 0 + 1 * 36, so its digits are 0 then 1 and four z follow. 35 is the single
// digit z and 1295 is the two digits zz, so both read zzzzzz once padded. 4294967295 has seven
// digits in base 36, of which the six lowest are kept.
TEST(InviteCode, SixDigitsOfBase36LeastSignificantFirstPaddedWithZ)
{
    struct Case
    {
        unsigned int id;
        const char* code;
    } cases[] = {
        {0, "0zzzzz"}, {35, "zzzzzz"}, {36, "01zzzz"}, {1295, "zzzzzz"},
        {2147483648u, "kz0kiz"}, {4294967295u, "3z141z"},
    };
    for (const Case& c : cases)
    {
        const std::string code = ZR_LayerInviteHelp::selfCode(c.id);
        EXPECT_EQ(c.code, code) << c.id;
        // Only lower-case letters and digits may appear. The code entry compares letter case too,
        // as the next test shows with 01ZZZZ.
        EXPECT_EQ(std::string::npos, code.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz")) << c.id;
    }
}

TEST_F(FriendWindowsTest, TheCodeEntryRefusesEmptyAndOwnCodesAndSendsTheRestAsTyped)
{
    // Role id 36 has the code 01zzzz, worked out in the test above. It is set before the window is
    // created, because the label is filled from it.
    ZR_RoleData::getInstance()->setUID(36);
    ZR_LayerInviteHelp* window = show(ZR_LayerInviteHelp::create());
    ASSERT_TRUE(window && window->getCodeLabel());
    EXPECT_STREQ("01zzzz", window->getCodeLabel()->getString());
    // getSelfCode writes into the caller's buffer, which needs room for six characters and the
    // closing zero.
    char code[8] = {0};
    window->getSelfCode(code);
    EXPECT_STREQ("01zzzz", code);
    ASSERT_TRUE(waitFor(11801, 1)) << "it asks for the invitation record";

    // The own code is recognised only in exactly this letter case. 01ZZZZ therefore counts as
    // another code and goes out as typed, without being turned into lower case.
    struct Case
    {
        const char* typed;
        const char* lite;  // null: sent
    } cases[] = {{"", "输入为空"}, {"01zzzz", "不能用自己的邀请码"}, {"01ZZZZ", nullptr}};
    size_t sends = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        dialogs.lites.clear();
        dialogs.waits.clear();
        window->onInputCodeClick(nullptr, 0);
        // The entry box is found in the scene. Exactly one must be there in each round, which also
        // proves that the box of the round before has closed.
        std::vector<ZR_MessageBox5*> boxes = all<ZR_MessageBox5>(scene);
        ASSERT_EQ(1u, boxes.size());
        ASSERT_NE(nullptr, boxes[0]->getEditBox());
        boxes[0]->getEditBox()->setText(c.typed);
        boxes[0]->onConfirmClicked2(nullptr, 0);
        // The box is gone only after a frame has run, so the check for its removal comes after
        // this.
        zrtest::PumpFrames(1);
        EXPECT_TRUE(all<ZR_MessageBox5>(scene).empty());
        if (c.lite)
        {
            EXPECT_EQ(std::vector<std::string>{c.lite}, dialogs.lites);
            EXPECT_TRUE(dialogs.waits.empty());
            continue;
        }
        ASSERT_TRUE(waitFor(11820, ++sends));
        EXPECT_EQ(arenatab::hex(arenatab::str(c.typed)), sent(11820).back());
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(15.0f, dialogs.waits[0].second);
    }
    // Lets late frames arrive, so that the total of one also covers the two refused entries.
    fence();
    EXPECT_EQ(1u, sent(11820).size());
}

// The first byte is the result. 4 shows the same success text as 1 but brings no name and changes
// nothing; 2 and 3 show an error and 9 shows no text. Only 1 followed by the inviter's name marks
// the code as entered, swaps the two nodes and shows the reward node. That case has to come last,
// since the mark stays in the role data.
TEST_F(FriendWindowsTest, TheCodeReplyNoticesAndOnlyASuccessWithANameChangesTheRoleData)
{
    ZR_LayerInviteHelp* window = show(ZR_LayerInviteHelp::create());
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(shown(window->getInvite1()));
    EXPECT_FALSE(shown(window->getInvite2()));
    struct Case
    {
        const char* payload;
        const char* lite;  // null: none
        bool entered;
    } cases[] = {
        {"04", "邀请码验证成功", false},
        {"02", "邀请码格式错误", false},
        {"03", "邀请码错误", false},
        {"09", nullptr, false},
        {"01 00 06 E5 BC A0 E4 B8 89", "邀请码验证成功", true},
    };
    ZR_RoleData* role = ZR_RoleData::getInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.payload);
        dialogs.lites.clear();
        reply(11821, c.payload, window);
        zrtest::PumpFrames(1);
        // Comparing the whole list also catches a second notice, and for a null text it demands
        // that there is none.
        EXPECT_EQ(c.lite ? std::vector<std::string>{c.lite} : std::vector<std::string>{}, dialogs.lites);
        EXPECT_EQ(c.entered, role->getisInputInviteCode());
        EXPECT_EQ(c.entered, shown(window->getInvite2()));
        EXPECT_EQ(!c.entered, shown(window->getInvite1()));
        EXPECT_EQ(c.entered, shown(window->getIsGetNode()));
    }
    EXPECT_STREQ("张三", role->getWhoInviteYou());
    EXPECT_STREQ("张三", window->getInviterLabel()->getString());
}

TEST_F(FriendWindowsTest, TheInviteListOpensInTheWindowsPlaceAndSetsTheCount)
{
    // The starting count differs from the one in the reply, so the change from 7 to 0 shows that
    // the reply sets the count.
    ZR_RoleData::getInstance()->setInvireNum(7);
    ZR_LayerInviteHelp* window = show(ZR_LayerInviteHelp::create());
    ASSERT_NE(nullptr, window);
    EXPECT_STREQ("已邀请好友：7人", window->getInviteNumLabel()->getString());
    // The window leaves the scene while the list is shown and is looked at again afterwards, so
    // the test keeps its own reference until the end.
    window->retain();
    window->onInvateRecordClick(nullptr, 0);
    ASSERT_TRUE(waitFor(11830, 1));
    EXPECT_EQ(15.0f, dialogs.waits.back().second);

    // The payload is a count of 0 with no records. The list opens all the same, with no rows.
    reply(11831, "00 00", window);
    std::vector<ZR_LayerInvite*> lists = all<ZR_LayerInvite>(scene);
    ASSERT_EQ(1u, lists.size());
    EXPECT_EQ(0u, lists[0]->getPlayers()->count());
    EXPECT_EQ(0u, lists[0]->getTableView()->getContainer()->getChildrenCount());
    EXPECT_EQ(0, ZR_RoleData::getInstance()->getInvireNum());
    EXPECT_STREQ("已邀请好友：0人", window->getInviteNumLabel()->getString());
    EXPECT_EQ(nullptr, window->getParent());
    // The window still receives replies while it is out of the scene. A repeated one must not put
    // a second list on top of the first.
    reply(11831, "00 00", window);
    EXPECT_EQ(1u, all<ZR_LayerInvite>(scene).size()) << "a second list while the first is shown opens nothing";
    // Closing the list puts the invitation window back into the same scene.
    lists[0]->onCloseClicked(nullptr);
    EXPECT_EQ(scene, window->getParent());
    window->release();
}

TEST_F(FriendWindowsTest, InviteRecordsReadMaleAndPaidOnlyFromOneAndStopAtACutRecord)
{
    // Writes one invitation record: a four-byte role id, the male byte, the level byte, a zero
    // byte, the name and the paid byte.
    auto entry = [](unsigned int id, int male, int level, const std::string& name, int paid) {
        return zrtest::HexOf(id, 4) + " " + zrtest::HexOf(male, 1) + " " + zrtest::HexOf(level, 1) + " 00 " +
               arenatab::str(name) + " " + zrtest::HexOf(paid, 1);
    };
    // Announces four records, but the last ends after its id and male byte. The flags take the
    // values 1, 2 and 0 to show that only 1 counts as yes.
    const std::string bytes = "00 04 " + entry(0x80000001u, 1, 18, "新兵甲", 1) + " " + entry(2, 2, 12, "新兵乙", 2) +
                              " " + entry(3, 0, 9, "", 0) + " 00 00 00 04 01";
    cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(11831, bytes);
    unsigned short id = 0;
    unsigned short count = 0;
    // Returns the records read whole and writes the announced count through the pointer, so the
    // two can differ: 3 records here against a count of 4.
    CCArray* players = ZR_LayerInviteHelp::parseInviteList(zr_replyBody(r, &id), &count);
    r->release();
    EXPECT_EQ(4, count);
    ASSERT_EQ(3u, players->count()) << "the cut fourth record is dropped";
    inviteData* first = static_cast<inviteData*>(players->objectAtIndex(0));
    inviteData* second = static_cast<inviteData*>(players->objectAtIndex(1));
    // The id has its top bit set, so it is compared as unsigned.
    EXPECT_EQ(0x80000001u, (unsigned int)first->getRoleID());
    EXPECT_TRUE(first->getisMale());
    EXPECT_TRUE(first->getIspay());
    EXPECT_FALSE(second->getisMale()) << "a male byte of 2 is female";
    EXPECT_FALSE(second->getIspay()) << "a paid byte of 2 is not paid";

    ZR_LayerInvite* list = show(ZR_LayerInvite::create(players));
    ASSERT_NE(nullptr, list);
    list->retain();
    std::vector<ZR_LayerInviteUnite*> rows = all<ZR_LayerInviteUnite>(list);
    ASSERT_EQ(3u, rows.size());
    // Rows are picked out by player name, because the order in which the tree yields them need not
    // be the order of the list.
    ZR_LayerInviteUnite* paid = nullptr;
    ZR_LayerInviteUnite* unpaid = nullptr;
    for (ZR_LayerInviteUnite* row : rows)
    {
        if (std::string(row->getNameLabel()->getString()) == "新兵甲") paid = row;
        if (std::string(row->getNameLabel()->getString()) == "新兵乙") unpaid = row;
    }
    ASSERT_TRUE(paid && unpaid);
    EXPECT_STREQ("Lv.18", paid->getLevelLabel()->getString());
    EXPECT_TRUE(shown(paid->getPaidLabel()));
    EXPECT_FALSE(shown(paid->getNotPaidLabel()));
    EXPECT_FALSE(shown(unpaid->getPaidLabel()));
    EXPECT_TRUE(shown(unpaid->getNotPaidLabel()));

    // Mail is started from the row itself. The compose window takes the place of the whole list,
    // which is why the list was retained above.
    unpaid->onMailClick(nullptr);
    std::vector<ZR_MailEdit*> edits = all<ZR_MailEdit>(scene);
    ASSERT_EQ(1u, edits.size());
    EXPECT_STREQ("新兵乙", edits[0]->getNameBox()->getText());
    EXPECT_EQ(nullptr, list->getParent());
    list->release();
}

TEST_F(FriendWindowsTest, ShareTextsAreFilledSafelyAndReachTheirBridges)
{
    // Both platform entries carry the same templates, so the result does not depend on which of
    // them the build picks.
    zrtest::WriteScrambledDataFile("xml/role_weibo.xb",
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?><roleweibo>"
                                   "<weibos platform=\"1\"><weibo sina=\"%d区%s见，邀请码%s\" tc=\"%n%x%s%d%s%s%s\"/></weibos>"
                                   "<weibos platform=\"0\"><weibo sina=\"%d区%s见，邀请码%s\" tc=\"%n%x%s%d%s%s%s\"/></weibos>"
                                   "</roleweibo>");
    // CCFileUtils remembers where it found a file. Without clearing that, the lookup could still
    // lead to the file used before the fixture was written.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_RoleData::getInstance()->setUID(36);
    SmsComposer::shared()->reset();
    WeChatApi::shared()->reset();
    ZR_LayerInviteHelp* window = show(ZR_LayerInviteHelp::create());
    ASSERT_NE(nullptr, window);
    // Server name and id are read from the list instead of being fixed, so the expected text holds
    // whichever server is current.
    const std::string server = ZR_ServerList::getInstance()->getNowServerName();
    const std::string id = std::to_string(ZR_ServerList::getInstance()->getNowServerID());

    window->onSMSSendClick(nullptr, 0);
    const std::string text = id + "区" + server + "见，邀请码01zzzz";
    EXPECT_EQ(text, window->getShareText());
    ASSERT_FALSE(SmsComposer::shared()->calls().empty());
    EXPECT_EQ("present " + text, SmsComposer::shared()->calls().back());

    window->onWeiChatClicked(nullptr, 0);
    ASSERT_EQ(1u, WeChatApi::shared()->requests().size());
    EXPECT_TRUE(WeChatApi::shared()->requests()[0].bText);
    EXPECT_EQ(text, WeChatApi::shared()->requests()[0].text);
    // In the WeChat API scene 0 is a chat and scene 1 is the friends' timeline.
    EXPECT_EQ(0, WeChatApi::shared()->requests()[0].scene);

    dialogs.boxes.clear();
    window->onWeiBoSendClick(nullptr, 0);
    // The template is filled by replacing, not by handing it to printf, where %n would write
    // through an argument. So %n and %x stay as they are, the five %s and %d places yield the id,
    // server name and code in that order, and the two left over yield nothing.
    EXPECT_EQ("%n%x" + id + server + "01zzzz", window->getShareText()) << "only the expected placeholders are filled";
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("微信邀请", dialogs.boxes[0].title);
    EXPECT_EQ(window->getShareText(), dialogs.boxes[0].text);
    // The click has only opened a box with the text. This calls the method that follows its
    // confirmation, and just then the second request goes out.
    window->onShowMessage();
    ASSERT_EQ(2u, WeChatApi::shared()->requests().size());
    EXPECT_EQ(1, WeChatApi::shared()->requests()[1].scene);
    EXPECT_EQ(window->getShareText(), WeChatApi::shared()->requests()[1].text);

    struct Picture
    {
        // A pointer to a member function, so that both buttons run through the same checks.
        void (ZR_LayerInviteHelp::*tap)(CCObject*, CCControlEvent);
        int scene;
    } pictures[] = {{&ZR_LayerInviteHelp::onWebChatFriendClick, 0}, {&ZR_LayerInviteHelp::onWebChatGroupClick, 1}};
    for (const Picture& p : pictures)
    {
        // Requests pile up over the test, so each tap is measured against the count just before
        // it.
        const size_t before = WeChatApi::shared()->requests().size();
        (window->*p.tap)(nullptr, 0);
        // The click before this left the other template in the share text, so the first tap also
        // proves that the text is made anew.
        EXPECT_EQ(text, window->getShareText());
        ASSERT_EQ(before + 1, WeChatApi::shared()->requests().size()) << p.scene;
        EXPECT_FALSE(WeChatApi::shared()->requests().back().bText);
        EXPECT_EQ(p.scene, WeChatApi::shared()->requests().back().scene);
    }

    // A template longer than the share text's room is cut at a whole character.
    std::string longTemplate;
    // 150 characters of three bytes make 450 bytes, more than the share text holds. The cut falls
    // after 133 of them, at 399 bytes; the next one would need 402 and must not be split, as half
    // a character is not valid UTF-8.
    for (int i = 0; i < 150; ++i)
        longTemplate += "邀";
    zrtest::WriteScrambledDataFile("xml/role_weibo.xb",
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?><roleweibo>"
                                   "<weibos platform=\"1\"><weibo sina=\"" + longTemplate + "%s\" tc=\"\"/></weibos>"
                                   "<weibos platform=\"0\"><weibo sina=\"" + longTemplate + "%s\" tc=\"\"/></weibos>"
                                   "</roleweibo>");
    // The file was rewritten under the same name, so the cached lookup is cleared again before the
    // template is read.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    const std::string cut = window->makeShareText(0);
    EXPECT_EQ(399u, cut.size()) << "133 whole characters of three bytes";
    EXPECT_EQ(0u, longTemplate.compare(0, cut.size(), cut));
    SmsComposer::shared()->reset();
    WeChatApi::shared()->reset();
}

TEST_F(FriendWindowsTest, TheSettingsCellOpensTheInvitationWindowOnlyInsideTheSettings)
{
    ZR_NodeUnitInvite* loose = ZR_NodeUnitInvite::create();
    ASSERT_NE(nullptr, loose);
    // This cell has no settings window above it, so there is nothing to replace and the click must
    // pass without opening anything.
    loose->onRewardDetailClick(nullptr);
    EXPECT_TRUE(all<ZR_LayerInviteHelp>(scene).empty());

    ZR_LayerSettingMain* settings = show(ZR_LayerSettingMain::create());
    ASSERT_NE(nullptr, settings);
    // The click replaces the settings window, which would otherwise be freed before its parent is
    // checked. The cell is its child and lives as long as it does.
    settings->retain();
    ZR_NodeUnitInvite* cell = ZR_NodeUnitInvite::create();
    settings->addChild(cell);
    cell->onRewardDetailClick(nullptr);
    EXPECT_EQ(1u, all<ZR_LayerInviteHelp>(scene).size());
    EXPECT_EQ(nullptr, settings->getParent()) << "the invitation window stands in its place";
    settings->release();
}

// The table makes cells only for the rows in view and uses them again while scrolling. A cell that
// comes back must be filled with the player of its new row and not keep the old one.
TEST_F(FriendWindowsTest, AnInvitedRowScrolledAwayAndBackShowsItsPlayerAgain)
{
    CCArray* players = CCArray::create();
    for (unsigned int i = 0; i < 12; ++i)
    {
        inviteData* d = inviteData::create();
        d->setRoleName(("新兵" + std::to_string(i)).c_str());
        d->setlevel((unsigned char)(10 + i));
        players->addObject(d);
    }
    ZR_LayerInvite* list = show(ZR_LayerInvite::create(players));
    ASSERT_TRUE(list && list->getTableView());
    CCTableView* table = list->getTableView();
    // Reads the tree afresh on each call. The names are sorted because reused cells change their
    // order in the tree; only the set of shown players matters.
    auto names = [&] {
        std::vector<std::string> out;
        for (ZR_LayerInviteUnite* row : all<ZR_LayerInviteUnite>(table))
            out.push_back(row->getNameLabel()->getString());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<std::string> top = names();
    ASSERT_FALSE(top.empty());
    // If all twelve rows fitted, scrolling would reuse no cell and the rest of the test would
    // prove nothing.
    ASSERT_LT(top.size(), 12u) << "only the rows in view are made";
    // Top down: the first rows stand at the least offset, the last at the greatest.
    table->setContentOffset(table->maxContainerOffset());
    EXPECT_NE(top, names());
    EXPECT_TRUE(has(names(), "新兵11"));
    table->setContentOffset(table->minContainerOffset());
    // Back at the start exactly the first set of players must be shown, with neither a leftover
    // nor a gap.
    EXPECT_EQ(top, names());
    EXPECT_TRUE(has(names(), "新兵0"));
}

}  // namespace test_friend_windows
