// The battle-report list of the arena and treasure-rob screens: reports plus
// the load-more row, rows made once per report, the empty more-history reply,
// its list area stretched on a taller screen, and a tap on the load-more button
// over the list.

#include "MailTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"

#include <algorithm>

#include "../Window/DialogTestSupport.h"
#include "GUI/CCControlExtension/CCControlButton.h"

#include "Game/Social/ZR_MailList.h"
#include "Game/Social/ZR_MailReportSubItem.h"
#include "Game/Social/ZR_MailSelectMore.h"
#include "GUI/CCControlExtension/CCControlButton.h"

namespace test_mail_list {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace mailtest;

namespace {

// Uids count down from 1000, so reports(3) holds 1000, 999 and 998 and the first entry has the
// highest. ScrollingDownAndBack relies on this when it expects uid 1000 in the first cached row.
// Up to 1000 reports no uid is 0, the value that marks a row without a report.
std::vector<Report> reports(unsigned int n)
{
    std::vector<Report> out;
    for (unsigned int i = 0; i < n; ++i)
        out.push_back(Report{1000ull - i, 0x90, "对手" + std::to_string(i), 30000 + i, 0, 1});
    return out;
}

class MailListTest : public MailTest
{
protected:
    // Shows a new list, then picks its table and runs one frame, so a caller gets a list that has
    // already drawn that table. Returns null if the list could not be made, so callers assert on
    // it before use.
    ZR_MailList* list(int table)
    {
        ZR_MailList* l = show(ZR_MailList::create());
        if (l)
        {
            l->setCurrentTable(table);
            zrtest::PumpFrames(1);
        }
        return l;
    }
};

}  // namespace

TEST_F(MailListTest, ReportsFillTheCellsAndTheLoadMoreRowClosesThem)
{
    ZR_MailList* l = list(4);
    ASSERT_TRUE(l && l->getTableView());
    // No report has arrived yet, so the one cell is the load-more row, whose button stays hidden.
    EXPECT_EQ(1u, l->numberOfCellsInTableView(l->getTableView()));
    EXPECT_FALSE(gerscreens::shown(l->getMoreItem()->getMoreButton())) << "nothing to page from";
    // The same 4 is the table given to list(). Three reports and the load-more row make four
    // cells, so the last one has index 3.
    reply(11502, histReply(4, true, reports(3)), data(), l);
    zrtest::PumpFrames(1);
    EXPECT_EQ(4u, l->numberOfCellsInTableView(l->getTableView()));
    // cellAtIndex() gives null for a cell that is not in view, so the null check also requires the
    // load-more row to be on screen without scrolling.
    CCTableViewCell* last = l->getTableView()->cellAtIndex(3);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(1u, gerscreens::all<ZR_MailSelectMore>(last).size());
    EXPECT_EQ(4, l->getMoreItem()->getCurrentTable());
    EXPECT_TRUE(gerscreens::shown(l->getMoreItem()->getMoreButton()));
    std::vector<ZR_MailReportSubItem*> rows = gerscreens::all<ZR_MailReportSubItem>(l->getRows());
    ASSERT_EQ(3u, rows.size());
}

TEST_F(MailListTest, ScrollingDownAndBackMakesNoMoreRowsThanReports)
{
    ZR_MailList* l = list(5);
    ASSERT_TRUE(l && l->getTableView());
    reply(11502, histReply(5, true, reports(20)), data(), l);
    zrtest::PumpFrames(1);
    CCTableView* table = l->getTableView();
    // Counted after the first frame and before any scrolling. A row for each of the 20 reports at
    // this point would mean that rows are made for cells out of view.
    const size_t made = l->getRowCache().size();
    EXPECT_LT(made, 20u) << "only the cells in view";
    // The minimum offset shows the first row and the maximum the far end, so the list goes to its
    // last cells and back. Cells leave and return on the way, which is when a second row for the
    // same report could be made.
    table->setContentOffset(table->maxContainerOffset(), false);
    zrtest::PumpFrames(1);
    table->setContentOffset(table->minContainerOffset(), false);
    zrtest::PumpFrames(1);
    EXPECT_LE(l->getRowCache().size(), 20u);
    std::vector<unsigned long long> held;
    // Rows with uid 0 show no report, and several can be free at once, so they are left out.
    // Otherwise two free rows would count as a duplicate.
    for (ZR_MailSubItem* row : l->getRowCache())
        if (row->getMailUid() != 0)
            held.push_back(row->getMailUid());
    // adjacent_find() compares neighbours only, so equal uids have to be sorted next to each other
    // first.
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held.end(), std::adjacent_find(held.begin(), held.end())) << "one row per report";
    // A redraw frees them all and hands them out again in cache order.
    const std::vector<ZR_MailSubItem*> cache = l->getRowCache();
    // The cache was copied before this, so the comparison below is between row pointers from
    // before and after the redraw: same rows, same order. The first cached row then goes to the
    // first cell, which shows uid 1000.
    l->dirty();
    zrtest::PumpFrames(1);
    EXPECT_EQ(cache, l->getRowCache());
    EXPECT_EQ(1000u, l->getRowCache()[0]->getMailUid());
}

TEST_F(MailListTest, AnEmptyMoreHistoryReplySaysSoAndKeepsThePlace)
{
    ZR_MailList* l = list(4);
    ASSERT_NE(nullptr, l);
    reply(11502, histReply(4, true, reports(3)), data(), l);
    zrtest::PumpFrames(1);
    // The first byte is the table and the rest carries no report. The data answers this with a
    // short notice and the list stays as it is.
    reply(11511, "04 00 00 00 00", data(), l);
    EXPECT_EQ((std::vector<std::string>{"没有更多内容了"}), dialogs.lites);
    // A reply that does carry a report adds it to the three already held and raises no second
    // notice. Four reports and the load-more row make five cells.
    reply(11511, "04 " + reportList({Report{5, 0x10, "新", 1, 0, 1}}) + " 00 00", data(), l);
    zrtest::PumpFrames(1);
    EXPECT_EQ(1u, dialogs.lites.size());
    EXPECT_EQ(5u, l->numberOfCellsInTableView(l->getTableView()));
}

TEST_F(MailListTest, OnATallerScreenTheListGrowsAtBothEnds)
{
    ZR_MailList* on480 = list(4);
    ASSERT_TRUE(on480 && on480->getLayoutNode());
    // Size and position are copied because this list is taken off the scene before the taller one
    // is made.
    const CCSize size480 = on480->getLayoutNode()->getContentSize();
    const float y480 = on480->getLayoutNode()->getPositionY();
    on480->removeFromParent();
    // The stage has to change before the second list is created, since the comparison is between
    // two lists laid out at different heights. The extra height is 568 - 480 = 88 points. The
    // height grows by all of it while y drops by half, 44, which leaves the other 44 for the top.
    zr_test::ScopedStage tall(zr_test::portraitStage(568));
    ZR_MailList* on568 = list(4);
    ASSERT_TRUE(on568 && on568->getLayoutNode());
    EXPECT_FLOAT_EQ(size480.height + 88, on568->getLayoutNode()->getContentSize().height);
    EXPECT_FLOAT_EQ(size480.width, on568->getLayoutNode()->getContentSize().width);
    EXPECT_FLOAT_EQ(y480 - 44, on568->getLayoutNode()->getPositionY()) << "44 points at each end";
    // The table's own view has to grow with the layout node. If only the node grew, the rows would
    // still be clipped to the old height.
    EXPECT_FLOAT_EQ(size480.height + 88, on568->getTableView()->getViewSize().height);
}

TEST_F(MailListTest, AHistoryReplyThatCameBeforeTheListRegisteredStillShows)
{
    // The screen asks, then makes the list: a quick reply reaches only the mail data.
    ZR_MailList* l = list(4);
    ASSERT_NE(nullptr, l);
    // toData() leaves the list out, unlike reply() with l as its last argument. The list drew its
    // empty table inside list(), so the two rows can only come from it noticing the changed data
    // by the next frame.
    toData(11502, histReply(4, true, reports(2)));
    zrtest::PumpFrames(1);
    EXPECT_EQ(2u, gerscreens::all<ZR_MailReportSubItem>(l->getRows()).size());
}

TEST_F(MailListTest, AnEmptyMoreHistoryReplyLeavesTheListWhereItWas)
{
    ZR_MailList* l = list(5);
    ASSERT_NE(nullptr, l);
    reply(11502, histReply(5, true, reports(20)), data(), l);
    zrtest::PumpFrames(1);
    CCTableView* table = l->getTableView();
    // The far end is used because it differs from the place where the list opens. A redraw that
    // jumped back to the first row would go unnoticed from there.
    table->setContentOffset(table->maxContainerOffset(), false);
    zrtest::PumpFrames(1);
    const float at = table->getContentOffset().y;
    reply(11511, "05 00 00 00 00", data(), l);
    zrtest::PumpFrames(1);
    // Compared exactly, not within a tolerance, because the offset should not be touched at all.
    EXPECT_EQ(at, table->getContentOffset().y);
}

TEST_F(MailListTest, ATapOnTheLoadMoreButtonOverTheListAsksForMore)
{
    struct Case
    {
        int table;
        unsigned short request;
    };
    // Both report tables ask with the same request, so the second round must count from what the
    // first one already sent.
    for (const Case& c : {Case{4, 11510}, Case{5, 11510}})
    {
        SCOPED_TRACE(c.table);
        ZR_MailList* l = list(c.table);
        ASSERT_TRUE(l && l->getTableView());
        reply(11502, histReply(c.table, true, reports(2)), data(), l);
        zrtest::PumpFrames(1);
        CCControlButton* more = l->getMoreItem()->getMoreButton();
        ASSERT_TRUE(gerscreens::shown(more));
        const size_t before = sent(c.request).size();
        const CCRect box = more->boundingBox();
        // boundingBox() is in the coordinates of the button's parent, so the parent does the
        // conversion to the world point that the finger needs.
        const CCPoint at = more->getParent()->convertToWorldSpace(CCPoint(box.getMidX(), box.getMidY()));
        const CCSize win = CCDirector::sharedDirector()->getWinSize();
        // A tap outside the window could not reach the button, and the failure would then wrongly
        // point at the list beneath it.
        ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < win.width && at.y < win.height) << "the button is off the screen";
        window_test::Finger finger;
        // The tap goes through touch handling instead of calling OnClickMore(), because the list
        // also covers this point and the test is about which of the two gets the touch.
        finger.tap(at.x, at.y);
        fence();
        EXPECT_EQ(before + 1, sent(c.request).size()) << "the list beneath took the tap";
        // Taken away so that the next round's tap meets only its own list.
        l->removeFromParent();
    }
}

}  // namespace test_mail_list
