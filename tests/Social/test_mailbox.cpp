// The mailbox and the mail button: badges, tabs and their requests, the list
// of n mails plus the load-more row with rows reused by mail id, and the
// reward pop-up after a claim.

#include "MailTestSupport.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Social/ZR_MailEdit.h"
#include "Game/Social/ZR_MailEnter.h"
#include "Game/Social/ZR_MailMainView.h"
#include "Game/Social/ZR_MailSelectMore.h"
#include "Game/Social/ZR_MailSubItem.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"

namespace test_mailbox {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace mailtest;

namespace {

// A missing label or string becomes a visible marker, because building a std::string from null is
// undefined.
std::string text(CCLabelFX* label)
{
    return label && label->getString() ? label->getString() : "<none>";
}

// The attachment flag is set even when items is empty. The claim test needs such a mail to see
// that no pop-up opens for it.
Mail mailWith(unsigned long long uid, std::vector<std::pair<unsigned short, unsigned int>> items)
{
    Mail m;
    m.uid = uid;
    m.kind = 2;
    m.name = "系统";
    m.content = "奖励";
    m.attachments = true;
    m.items = items;
    return m;
}

// Uids count up from 100, while the list shows the highest first: mails(3) appears as 102, 101,
// 100.
std::vector<Mail> mails(unsigned int n)
{
    std::vector<Mail> out;
    for (unsigned int i = 0; i < n; ++i)
        out.push_back(mailWith(100 + i, {}));
    return out;
}

class MailboxTest : public MailTest
{
protected:
    ZR_MailMainView* box() { return show(ZR_MailMainView::create()); }
    // The row in cell `index` of the list, or null.
    static ZR_MailSubItem* rowAt(ZR_MailMainView* view, unsigned int index)
    {
        // Asks the mailbox for the cell as the table would, so the call itself may assign or
        // create a row. shownRow() below only looks at cells already in view.
        CCTableViewCell* cell = view->tableCellAtIndex(view->getTableView(), index);
        std::vector<ZR_MailSubItem*> rows = gerscreens::all<ZR_MailSubItem>(cell);
        return rows.empty() ? nullptr : rows.front();
    }
    // The row the list shows in cell `index`, or null.
    static ZR_MailSubItem* shownRow(ZR_MailMainView* view, unsigned int index)
    {
        // cellAtIndex() gives null for a cell out of view, hence the check before searching it.
        CCTableViewCell* cell = view->getTableView()->cellAtIndex(index);
        std::vector<ZR_MailSubItem*> rows;
        if (cell)
            rows = gerscreens::all<ZR_MailSubItem>(cell);
        return rows.empty() ? nullptr : rows.front();
    }
};

}  // namespace

TEST_F(MailboxTest, BadgesShowTheUnreadMailOfTheirTableAndTheButtonTheSumOfTheThree)
{
    // One count for each of the five tables, in the data before the screen is made. Tables 1 to 3
    // have a tab and a badge. The mail button adds up just these, 3 + 0 + 2 = 5, and leaves out
    // the 7 and 9.
    toData(11421, counts({3, 0, 2, 7, 9}));
    ZR_MailMainView* view = box();
    ASSERT_NE(nullptr, view);
    for (int t = 1; t <= 3; ++t)
        ASSERT_TRUE(view->getBadge(t) && view->getBadgeLabel(t) && view->getTab(t)) << t;
    EXPECT_TRUE(gerscreens::shown(view->getBadge(1)));
    EXPECT_EQ("3", text(view->getBadgeLabel(1)));
    EXPECT_FALSE(gerscreens::shown(view->getBadge(2)));
    EXPECT_TRUE(gerscreens::shown(view->getBadge(3)));
    EXPECT_EQ("2", text(view->getBadgeLabel(3)));
    EXPECT_TRUE(view->getTab(1)->isSelected());
    EXPECT_FALSE(view->getTab(2)->isSelected());

    ZR_MailEnter* button = show(ZR_MailEnter::create());
    ASSERT_TRUE(button && button->getNumNode() && button->getEffectNode());
    EXPECT_TRUE(gerscreens::shown(button->getNumNode()));
    EXPECT_TRUE(gerscreens::shown(button->getEffectNode()));
    EXPECT_EQ("5", text(button->getNumLabel())) << "the report tables do not count";

    // New counts redraw the badges without touching the list.
    reply(11421, counts({0, 4, 0, 1, 1}), data(), view);
    EXPECT_FALSE(gerscreens::shown(view->getBadge(1)));
    EXPECT_EQ("4", text(view->getBadgeLabel(2)));
    button->dirty();
    zrtest::PumpFrames(1);
    EXPECT_EQ("4", text(button->getNumLabel()));
    // Only the report tables have unread entries now. The sum over the mail tables is 0, so the
    // button hides both its number and its effect.
    reply(11421, counts({0, 0, 0, 5, 5}), data());
    button->dirty();
    zrtest::PumpFrames(1);
    EXPECT_FALSE(gerscreens::shown(button->getNumNode()));
    EXPECT_FALSE(gerscreens::shown(button->getEffectNode()));
}

TEST_F(MailboxTest, OpeningAsksForTheSystemMailAndTabsAskOnlyWhenUnreadOrNew)
{
    ZR_MailMainView* view = box();
    ASSERT_NE(nullptr, view);
    fence();
    // The request starts with the table, here 1, and the eight zero bytes after it are the same
    // for a table not loaded before.
    EXPECT_EQ((std::vector<std::string>{"01 00 00 00 00 00 00 00 00"}), sent(11401));
    reply(11402, infoReply(1, true, mails(2)), data(), view);
    // Table 2 has not been loaded, so this tab sends the second request. Going back to the system
    // tab sends none, which keeps the total at two.
    view->OnSelectPreson(nullptr);
    reply(11402, infoReply(2, true, {}), data(), view);
    view->OnSelectSystem(nullptr);
    zrtest::PumpFrames(1);
    fence();
    EXPECT_EQ(2u, sent(11401).size()) << "the system table, loaded and read, is not asked again";
    EXPECT_EQ(1, view->getCurrentTable());
    EXPECT_TRUE(view->getTab(1)->isSelected());
    EXPECT_FALSE(view->getTab(2)->isSelected());
    // Two mails and the load-more row. The empty reply for table 2 must not have replaced the
    // mails of table 1.
    EXPECT_EQ(3u, view->numberOfCellsInTableView(view->getTableView()));
    EXPECT_EQ(view->getTableView()->minContainerOffset().y, view->getTableView()->getContentOffset().y)
        << "back at the first row";
    view->OnSelectUnion(nullptr);
    fence();
    EXPECT_EQ("03 00 00 00 00 00 00 00 00", sent(11401).back());
}

TEST_F(MailboxTest, TheListHoldsEveryMailAndTheLoadMoreRowLast)
{
    ZR_MailMainView* view = box();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(1u, view->numberOfCellsInTableView(view->getTableView())) << "an empty table: the load-more row";
    reply(11402, infoReply(1, true, mails(3)), data(), view);
    zrtest::PumpFrames(1);
    EXPECT_EQ(4u, view->numberOfCellsInTableView(view->getTableView()));
    // The index equals the number of mails, which is one past the last of them.
    CCTableViewCell* last = view->tableCellAtIndex(view->getTableView(), 3);
    EXPECT_EQ(1u, gerscreens::all<ZR_MailSelectMore>(last).size());
    EXPECT_EQ(1, view->getMoreItem()->getCurrentTable());
}

TEST_F(MailboxTest, RowsAreReusedByMailIdAndFreedAtEachRedraw)
{
    ZR_MailMainView* view = box();
    ASSERT_NE(nullptr, view);
    reply(11402, infoReply(1, true, mails(3)), data(), view);
    zrtest::PumpFrames(1);
    ZR_MailSubItem* first = rowAt(view, 0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(102u, first->getMailUid());
    EXPECT_EQ(first, rowAt(view, 0)) << "asked again, the row that shows it";
    EXPECT_EQ(101u, rowAt(view, 1)->getMailUid());
    EXPECT_EQ(100u, rowAt(view, 2)->getMailUid());
    // The cells have been asked for more than once by now, by the table and by this test, and
    // still no more than three rows may exist.
    EXPECT_LE(view->getItemCache().size(), 3u);
    // A copy, so that the pointers can be compared after the redraw.
    const std::vector<ZR_MailSubItem*> before = view->getItemCache();
    // A claim takes the first mail away: the rows are handed out again in list order.
    data()->removeMail(102);
    // The reset frees the rows. Asking for the two cells that are left then takes rows from the
    // front of the cache, so the row that showed 102 now shows 101.
    view->onResetWnd();
    for (unsigned int i = 0; i < 2; ++i)
        rowAt(view, i);
    EXPECT_EQ(before, view->getItemCache()) << "no row dropped, none made";
    EXPECT_EQ(101u, view->getItemCache()[0]->getMailUid());
    EXPECT_EQ(100u, view->getItemCache()[1]->getMailUid());
}

TEST_F(MailboxTest, AClaimOpensThePopUpOfItsRewards)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<unsigned short, unsigned int>> items;
        unsigned char result;
        size_t one, more;
    };
    // Result 1 accepts the claim and 2 refuses it. One item opens the single-reward window and two
    // open the window for several, never both.
    const Case cases[] = {
        {"no attachment redraws only", {}, 1, 0, 0},
        {"one attachment", {{21100, 500}}, 1, 1, 0},
        {"two attachments", {{21101, 5}, {21100, 500}}, 1, 0, 1},
        {"a refused claim shows none", {{21100, 500}}, 2, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_MailMainView* view = box();
        ASSERT_NE(nullptr, view);
        reply(11402, infoReply(1, true, {mailWith(9, c.items)}), data(), view);
        zrtest::PumpFrames(1);
        ZR_MailSubItem* row = shownRow(view, 0);
        ASSERT_NE(nullptr, row);
        row->OnClickTake(nullptr);
        fence();
        EXPECT_EQ("00 00 00 00 00 00 00 09", sent(11406).back());
        // Checked before the reply arrives: the tap itself collects the rewards. That has to
        // happen early, because an accepted claim removes the mail they are read from.
        ASSERT_EQ(c.items.size(), view->getRewardArray()->count());
        reply(11407, HexOf(c.result, 1), data(), view);
        std::vector<ZR_LayerRewardOne*> ones = gerscreens::all<ZR_LayerRewardOne>(view);
        EXPECT_EQ(c.one, ones.size());
        EXPECT_EQ(c.more, gerscreens::all<ZR_LayerRewardMore>(view).size());
        if (!ones.empty())
        {
            EXPECT_EQ(10003, ones[0]->getShareType());
        }
        // An accepted claim takes the mail out of table 1, and a refused one leaves it there to be
        // claimed again.
        EXPECT_EQ(c.result == 1 ? 0u : 1u, data()->getMails(1).size());
        // The next round makes its own mailbox and counts pop-ups under that one only.
        view->removeFromParent();
    }
}

TEST_F(MailboxTest, ReplyAndWriteOpenTheComposeWindowInTheMailboxsPlace)
{
    Mail from;
    from.uid = 4;
    from.kind = 5;
    from.name = "孙仲谋";
    from.content = "来信";
    ZR_MailMainView* view = box();
    ASSERT_NE(nullptr, view);
    // The mail is in table 2 before its tab is selected, so the tab has a row to reply from after
    // one frame.
    reply(11402, infoReply(2, true, {from}), data(), view);
    view->OnSelectPreson(nullptr);
    zrtest::PumpFrames(1);
    // The compose window takes the mailbox off its parent, which could free it. The test holds its
    // own reference because it checks and uses the mailbox afterwards, and gives it back at the
    // end.
    view->retain();
    ASSERT_NE(nullptr, shownRow(view, 0));
    shownRow(view, 0)->OnClickReply(nullptr);
    zrtest::PumpFrames(1);
    // Searched from the scene, because the compose window stands in the mailbox's place and not
    // inside it.
    std::vector<ZR_MailEdit*> edits = gerscreens::all<ZR_MailEdit>(scene);
    ASSERT_EQ(1u, edits.size());
    EXPECT_EQ(nullptr, view->getParent()) << "the compose window took its place";
    EXPECT_EQ("孙仲谋", edits[0]->getDefaultName());
    EXPECT_STREQ("孙仲谋", edits[0]->getNameBox()->getText());
    edits[0]->OnClickClose(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_EQ(scene, view->getParent()) << "closing it brings the mailbox back";
    // A new mail is written after the reply so that a sender's name left over from it would show
    // up in the default name.
    view->OnWriteNewMail(nullptr);
    zrtest::PumpFrames(1);
    edits = gerscreens::all<ZR_MailEdit>(scene);
    ASSERT_EQ(1u, edits.size());
    EXPECT_EQ("", edits[0]->getDefaultName());
    view->release();
}

}  // namespace test_mailbox
