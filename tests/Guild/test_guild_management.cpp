// Who may open the member management pop-up from a member row, which of its
// buttons show and react for each viewer, target and permission set, and the
// questions of the guild management pop-up's leave and disband buttons.

#include "GuildMembersTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCString.h"

#include "Game/Guild/ZR_LayerGuildManager.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_LayerGuildMemberManager.h"
#include "Game/Guild/ZR_LayerGuildNumberItem.h"
#include "../Window/WindowTestSupport.h"

namespace test_guild_management {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildtest;

namespace {

// Walks the tree depth first and adds a node before its children, so `out` holds the buttons in
// child-array order. The walk goes on below a button it has found, and it gathers hidden buttons
// too; visibility is left to shownUpTo.
void collectButtons(CCNode* node, std::vector<CCControlButton*>& out)
{
    if (!node)
        return;
    if (CCControlButton* b = dynamic_cast<CCControlButton*>(node))
        out.push_back(b);
    // A cocos2d-x node that has had no child added returns a null array here, which is why the
    // loop condition tests `children` on each pass.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        collectButtons(static_cast<CCNode*>(children->objectAtIndex(i)), out);
}

// Returns the first button in walk order whose normal-state title equals `title` byte for byte, or
// null. The normal-state title is used because it can be read while the button is disabled, so
// enabledSet can find greyed buttons as well.
CCControlButton* buttonTitled(CCNode* root, const std::string& title)
{
    std::vector<CCControlButton*> all;
    collectButtons(root, all);
    for (CCControlButton* b : all)
        if (CCString* t = b->getTitleForState(CCControlStateNormal))
            if (title == t->getCString())
                return b;
    return nullptr;
}

// A hidden parent hides its children but leaves their own visible flags on, so each ancestor below
// `root` has to be asked. The flag of `root` itself is not read. A null node, or one outside the
// tree of `root`, ends the walk at null and gives false.
bool shownUpTo(CCNode* node, CCNode* root)
{
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    return node == root;
}

// The member pop-up's buttons, in the order kick, demote, promote, hand-over, impeach.
const char* const kMemberButtons[] = {"踢出联盟", "降职", "升职", "转移盟主", "弹劾盟主"};

// Packs the visibility of the five buttons into one string, a digit for each entry of
// kMemberButtons: "01100" means that demote and promote show and the rest do not. A button that is
// missing altogether reads "0", the same as a hidden one.
std::string shownSet(CCNode* popup)
{
    std::string out;
    for (const char* title : kMemberButtons)
    {
        CCControlButton* b = buttonTitled(popup, title);
        out += b && shownUpTo(b, popup) ? "1" : "0";
    }
    return out;
}

// Counts a button only when it is both visible and enabled, so a "1" here implies a "1" at the
// same place in shownSet. A button that is enabled but hidden reads "0".
std::string enabledSet(CCNode* popup)
{
    std::string out;
    for (const char* title : kMemberButtons)
    {
        CCControlButton* b = buttonTitled(popup, title);
        out += b && shownUpTo(b, popup) && b->isEnabled() ? "1" : "0";
    }
    return out;
}

// The flags live in the guild data singleton and outlast a loop pass, so the three are written
// together and no case inherits one from the case before.
void setFlags(bool kick, bool power, bool owner)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    guild->setGuildCanKickout(kick);
    guild->setGuildCanChangePower(power);
    guild->setGuildCanTurnOwner(owner);
}

ZR_LayerGuildNumberItem* memberRow(ZR_LayerGuildMember* screen, unsigned int index)
{
    CCTableView* table = screen ? screen->getTable() : nullptr;
    CCTableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
    return findIn<ZR_LayerGuildNumberItem>(cell);
}

}  // namespace

// The pop-up opens when the row is not the viewer's own and either side is the leader (3). So 2 on
// 3 opens, for impeachment among others, while 2 on 0 does not: a deputy has no pop-up for plain
// members. The own row stays shut even for the leader.
TEST_F(GuildScreensTest, AMemberRowOpensTheManagementPopUpOnlyWhereTheViewerMayAct)
{
    const struct
    {
        unsigned char own, target;
        bool ownRow, opens;
    } cases[] = {
        {3, 0, false, true},  {3, 2, false, true},  {3, 3, true, false},  {2, 3, false, true},
        {0, 3, false, true},  {2, 0, false, false}, {2, 2, false, false}, {0, 0, false, false},
        {0, 2, false, false}, {2, 2, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "own " << (int)c.own << " target " << (int)c.target
                                        << (c.ownRow ? " (own row)" : ""));
        CCArray* members = ZR_GuildDataManager::getInstance()->getGuildMemberArray();
        members->removeAllObjects();
        ZR_GuildDataManager::getInstance()->setGuildOfficalPosition(c.own);
        // Whether a row is the viewer's own follows from the role ID, not from the office. That is
        // what tells the two cases with 2 on 2 apart.
        addMember(c.ownRow ? kOwnID : 40001, "赵子龙", c.target);
        ZR_LayerGuildMember* screen = ZR_LayerGuildMember::create(vqGuildPage_Member);
        ASSERT_NE(nullptr, screen);
        opener->pushLayer(screen, true);
        zrtest::PumpFrames(1);
        ZR_LayerGuildNumberItem* row = memberRow(screen, 0);
        ASSERT_NE(nullptr, row);
        // Clearing just before the tap makes the count below that of the tap alone, without any
        // wait box from opening the screen.
        dialogs.waits.clear();
        row->onMemberFunctionClicked(nullptr);
        ZR_LayerGuildMemberManager* popup = dynamic_cast<ZR_LayerGuildMemberManager*>(screen->getSubLayer());
        EXPECT_EQ(c.opens, popup != nullptr);
        if (popup)
        {
            EXPECT_EQ(1u, dialogs.waits.size()) << "the wait box until the pop-up has loaded";
            // The size check above does not stop the test when it fails, so the conditional keeps
            // an empty vector from being indexed.
            EXPECT_EQ(45.0f, dialogs.waits.empty() ? 0.0f : dialogs.waits[0].seconds);
            // A second tap while it is open opens no other.
            row->onMemberFunctionClicked(nullptr);
            EXPECT_EQ(popup, screen->getSubLayer());
            EXPECT_EQ(1, hubtest::childrenOf<ZR_LayerGuildMemberManager>(screen).size());
        }
        screen->popLayer(false);
        zrtest::PumpFrames(1);
    }
}

// With a target below the leader each flag shows its own buttons: kick the first, power the demote
// and promote pair, owner the hand-over. Within that pair only the possible step is enabled, so a
// member (0) can only rise and a deputy (2) only fall. Against the leader all five show whatever
// the flags, and impeach stays enabled throughout.
TEST_F(GuildScreensTest, TheMemberPopUpShowsAndEnablesItsButtonsByViewerTargetAndFlags)
{
    const struct
    {
        const char* what;
        unsigned char own, target;
        bool kick, power, owner;
        const char* shown;    // kick, demote, promote, hand-over, impeach
        const char* enabled;
    } cases[] = {
        {"leader on a member, all flags", 3, 0, true, true, true, "11110", "10110"},
        {"leader on a member, no flags", 3, 0, false, false, false, "00000", "00000"},
        {"leader on a member, kick only", 3, 0, true, false, false, "10000", "10000"},
        {"leader on a deputy, all flags", 3, 2, true, true, true, "11110", "11010"},
        {"leader on a deputy, office changes only", 3, 2, false, true, false, "01100", "01000"},
        {"deputy on the leader, all flags", 2, 3, true, true, true, "11111", "10011"},
        {"deputy on the leader, no flags", 2, 3, false, false, false, "11111", "00001"},
        {"member on the leader, all flags", 0, 3, true, true, true, "11111", "00001"},
        {"member on the leader, no flags", 0, 3, false, false, false, "11111", "00001"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_GuildDataManager::getInstance()->getGuildMemberArray()->removeAllObjects();
        ZR_GuildDataManager::getInstance()->setGuildOfficalPosition(c.own);
        setFlags(c.kick, c.power, c.owner);
        addMember(40001, "赵子龙", c.target);
        // Office, flags and member record are all set before create, because the buttons are read
        // straight afterwards: the pop-up is not pushed and no frame runs in between.
        ZR_LayerGuildMemberManager* popup = ZR_LayerGuildMemberManager::create("赵子龙", 40001);
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.shown, shownSet(popup));
        EXPECT_EQ(c.enabled, enabledSet(popup));
    }
}

TEST_F(GuildScreensTest, AMemberWhoLeftBeforeThePopUpOpenedLeavesOnlyTheCloseButton)
{
    ZR_GuildDataManager::getInstance()->setGuildOfficalPosition(3);
    // With the leader's office and all flags on, a listed plain member would give "11110". The
    // zeros below therefore come from role 40001 having no record; only 40002 is in the array.
    setFlags(true, true, true);
    addMember(40002, "关云长", 0);
    ZR_LayerGuildMemberManager* popup = ZR_LayerGuildMemberManager::create("赵子龙", 40001);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("00000", shownSet(popup));
    EXPECT_EQ(1, dialogs.removals) << "the row's wait box goes when the pop-up has loaded";
}

TEST_F(GuildScreensTest, ExpelAndImpeachSendTheirOwnRequestsAndOnlyTheExpelMarksTheRole)
{
    ZR_GuildDataManager::getInstance()->setGuildOfficalPosition(3);
    addMember(40001, "赵子龙", 0);
    ZR_LayerGuildMemberManager* popup = ZR_LayerGuildMemberManager::create("赵子龙", 40001);
    ASSERT_NE(nullptr, popup);
    // The two handlers differ by two letters and do different things. onKickClick sends 13264 and
    // leaves the role's kick mark alone; onKickClicked sends 13219 and sets the mark. Swapping
    // them in a layout would send the wrong request.
    popup->onKickClick(nullptr, 0);
    EXPECT_FALSE(ZR_RoleData::getInstance()->getRoleIsKickGuild());
    ASSERT_EQ((std::vector<unsigned short>{13264}), sent(1));
    popup->onKickClicked(nullptr, 0);
    EXPECT_TRUE(ZR_RoleData::getInstance()->getRoleIsKickGuild());
    ASSERT_EQ((std::vector<unsigned short>{13264, 13219}), sent(2));
    // The body is the target's role ID in four bytes, high byte first: 40001 is 0x9C41.
    EXPECT_EQ((std::vector<std::string>{"00 00 9C 41"}), payloadsOf(13219));
    EXPECT_EQ(std::vector<std::string>{""}, payloadsOf(13264));
}

// Only an owner with a count of exactly 1 is told that leaving dissolves the guild. A count of 0
// gets the ordinary leader's question, and for anyone else the count makes no difference.
TEST_F(GuildScreensTest, TheLeaveQuestionFollowsOwnershipAndTheMemberCount)
{
    const struct
    {
        bool owner;
        unsigned short members;
        const char* text;
    } cases[] = {
        {true, 1, "主公你是否要退出联盟，退出联盟后联盟将自动解散除"},
        {true, 2, "盟主是否要退出联盟"},
        {true, 0, "盟主是否要退出联盟"},
        {false, 1, "主公是否要退出联盟"},
        {false, 30, "主公是否要退出联盟"},
    };
    // One pop-up serves all five cases, so outGuild has to read owner and count at the moment of
    // the press, not when the pop-up was created.
    ZR_LayerGuildManager* popup = ZR_LayerGuildManager::create();
    ASSERT_NE(nullptr, popup);
    for (const auto& c : cases)
    {
        ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
        guild->setGuildOwerRoleID(c.owner ? kOwnID : 40001);
        guild->setGuildMemberNumber(c.members);
        dialogs.boxes.clear();
        popup->outGuild(nullptr, 0);
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ("温馨提示", dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text) << c.owner << "/" << c.members;
        EXPECT_EQ("是", dialogs.boxes[0].button1);
        EXPECT_EQ("否", dialogs.boxes[0].button2);
    }
    // "是" sends the leave request.
    (dialogs.boxes[0].target->*dialogs.boxes[0].onButton1)(nullptr);
    // The box pressed is the last case's, since boxes are cleared only at the start of a pass. A
    // single request after five questions also shows that asking alone sends nothing.
    EXPECT_EQ((std::vector<unsigned short>{13223}), sent(1));
}

// The permission is tested first, and without it a short notice appears and no box. With it,
// counts of 0 and 1 both lead to the question, unlike the leave button, where 0 is not treated as
// being alone. From 2 on the box only explains.
TEST_F(GuildScreensTest, DisbandingAsksOnlyForALoneLeaderAndOtherwiseExplainsOrRefuses)
{
    const struct
    {
        bool may;
        unsigned short members;
        const char* lite;
        const char* text;
        bool asks;
    } cases[] = {
        {false, 1, "主公，你不是会长，无权进行操作", "", false},
        {true, 1, "", "主公是否要解散联盟", true},
        {true, 0, "", "主公是否要解散联盟", true},
        {true, 2, "", "盟主你需要将联盟里面的成员踢出才能解散联盟", false},
    };
    ZR_LayerGuildManager* popup = ZR_LayerGuildManager::create();
    ASSERT_NE(nullptr, popup);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.may << "/" << c.members);
        ZR_GuildDataManager::getInstance()->setGuildCanBreakOut(c.may);
        ZR_GuildDataManager::getInstance()->setGuildMemberNumber(c.members);
        dialogs.boxes.clear();
        dialogs.lites.clear();
        popup->onCannelFamily(nullptr, 0);
        if (*c.lite)
        {
            EXPECT_EQ(std::vector<std::string>{c.lite}, dialogs.lites);
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ("温馨提示", dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
        // A question is told from an explanation by two signs that must agree: it has a second
        // button, and its first button has a handler. The explaining box has neither.
        EXPECT_EQ(c.asks, !dialogs.boxes[0].button2.empty());
        EXPECT_EQ(c.asks, dialogs.boxes[0].onButton1 != nullptr);
    }
    expectNothingMoreThan(0);
}

// Verification shows by the join permission but is enabled by office, so an ordinary member with
// the permission sees it greyed. Disband shows by its own flag alone, and leave shows in each
// case.
TEST_F(GuildScreensTest, TheGuildPopUpShowsMemberVerificationAndDisbandByTheFlags)
{
    const struct
    {
        bool agree, breakOut;
        unsigned char office;
        bool verifyShown, verifyEnabled, breakShown;
    } cases[] = {
        {true, true, 3, true, true, true},
        {true, false, 2, true, true, false},
        {true, false, 0, true, false, false},
        {false, true, 3, false, true, true},
        {false, false, 0, false, false, false},
    };
    for (const auto& c : cases)
    {
        ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
        guild->setGuildCanAgreeJoin(c.agree);
        guild->setGuildCanBreakOut(c.breakOut);
        guild->setGuildOfficalPosition(c.office);
        ZR_LayerGuildManager* popup = ZR_LayerGuildManager::create();
        ASSERT_NE(nullptr, popup);
        CCControlButton* verify = buttonTitled(popup, "成员审核");
        CCControlButton* disband = buttonTitled(popup, "解散联盟");
        // Both buttons must exist even where they are expected hidden, because the search ignores
        // visibility. A missing button would otherwise pass for a hidden one.
        ASSERT_TRUE(verify && disband);
        EXPECT_EQ(c.verifyShown, shownUpTo(verify, popup));
        // The enabled state is compared only for a visible button; the value given in the cases
        // with verification hidden is not checked.
        if (c.verifyShown)
            EXPECT_EQ(c.verifyEnabled, verify->isEnabled());
        EXPECT_EQ(c.breakShown, shownUpTo(disband, popup));
        EXPECT_TRUE(shownUpTo(buttonTitled(popup, "退出联盟"), popup));
    }
}

// The success code differs by reply: 13220 succeeds with 0, while 13242 and 13265 succeed with 1.
// 13220 closes the pop-up even on failure (5) but then leaves the window below alone; a failed
// 13242 or 13265 keeps it open. 13218 does neither.
TEST_F(GuildScreensTest, TheMemberPopUpClosesOnTheRepliesThatSaySoAndRefreshesBelowOnlyOnSuccess)
{
    const struct
    {
        unsigned short id;
        const char* payload;
        bool closes, refreshes;
    } cases[] = {
        {13220, "00 00", true, true},  {13220, "05 00", true, false}, {13242, "01 00", true, true},
        {13242, "08 00", false, false}, {13242, "00 00", false, false}, {13265, "01", true, true},
        {13265, "00", false, false},    {13218, "01", false, false},
    };
    ZR_GuildDataManager::getInstance()->setGuildOfficalPosition(3);
    addMember(40001, "赵子龙", 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.payload);
        zrtest::CountingWindow* below = zrtest::CountingWindow::create();
        opener->pushLayer(below, true);
        zrtest::PumpFrames(2);
        // Taken after the frames that settle the push, so resets caused by opening the window are
        // not mistaken for a refresh by the reply.
        const int resetsBefore = below->resets;
        ZR_LayerGuildMemberManager* popup = ZR_LayerGuildMemberManager::create("赵子龙", 40001);
        ASSERT_NE(nullptr, popup);
        below->pushLayer(popup, false);
        hubtest::deliver(popup, c.id, c.payload);
        zrtest::PumpFrames(2);
        EXPECT_EQ(c.closes, below->getSubLayer() == nullptr);
        EXPECT_EQ(c.refreshes, below->resets > resetsBefore);
        below->popLayer(false);
        zrtest::PumpFrames(1);
    }
}

}  // namespace test_guild_management
