// The top-eight replays list: its rows from a 10807 reply, at most ten, the
// first at the top; from its shipped layout.

#include <gtest/gtest.h>

#include "ArenaTabTestSupport.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "SerBuffer.h"
#include "ZR_ReplyHead.h"

#include "Game/Arena/ZR_LyaerReportTop8.h"
#include "Game/Battle/ZR_NodeReportBox.h"

namespace test_report_top8 {

// Feeds the list encoded 10807 replies and reads back the rows it builds. Each payload is framed
// as the server would send it and stripped to its body before setData(), which expects the buffer
// to stand at the first body byte. Rows are then found by tag, which equals the entry's index, and
// checked for content, order and scroll position.
USING_NS_CC;
USING_NS_CC_EXT;
using arenatab::Top8;
using zrtest::HexOf;

namespace {

class ReportTop8Test : public arenatab::ArenaTabTest
{
protected:
    // The list built from a 10807 payload.
    ZR_LyaerReportTop8* listOf(const std::string& payload)
    {
        // Shown before it gets its data, so setData() works on a list that is already on the
        // stage.
        ZR_LyaerReportTop8* list = show(ZR_LyaerReportTop8::create());
        if (!list)
            return nullptr;
        SerBuffer buffer;
        zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::LoopbackGameServer::Frame(10807, zrtest::HexBytes(payload))));
        unsigned short id = 0;
        // Consumes the message head; without it setData() would read head bytes as the first
        // entry's fields.
        zr_replyBodyOf(&buffer, &id);
        list->setData(&buffer);
        return list;
    }
    static ZR_NodeReportBox* rowOf(ZR_LyaerReportTop8* list, int i)
    {
        // Null both for a missing tag and for a child that is not a report row.
        return list->getContainer() ? dynamic_cast<ZR_NodeReportBox*>(list->getContainer()->getChildByTag(i)) : nullptr;
    }
    static CCScrollView* viewOf(ZR_LyaerReportTop8* list)
    {
        std::vector<CCScrollView*> views = gerscreens::all<CCScrollView>(list->getLayout());
        return views.empty() ? nullptr : views[0];
    }
};

}  // namespace

TEST_F(ReportTop8Test, ShowsOneRowPerEntryUpToTenWithTheFirstAtTheTop)
{
    struct Case
    {
        unsigned int entries;
        unsigned int rows;
    };
    // 10 and 12 entries both give 10 rows, one at the limit and one past it, while 0 entries must
    // still leave an empty container.
    for (const Case& c : {Case{8, 8}, Case{12, 10}, Case{10, 10}, Case{1, 1}, Case{0, 0}})
    {
        SCOPED_TRACE(c.entries);
        ZR_LyaerReportTop8* list = listOf(arenatab::top8Reply(arenatab::top8Entries(c.entries), c.entries));
        ASSERT_NE(nullptr, list);
        ASSERT_NE(nullptr, list->getContainer());
        EXPECT_EQ(c.rows, list->getContainer()->getChildrenCount());
        CCScrollView* view = viewOf(list);
        ASSERT_NE(nullptr, view);
        // Higher than any row, so the first comparison passes and each later one tests the order.
        float lastY = 1e9f;
        // Used for the expected offset at the end: a view 500 high with ten rows of 120 gives 500
        // - 1200 = -700. One row gives 380, so a short list also sits at the top of the view.
        // Without rows the height stays 0 and the offset equals the view's height.
        float height = 0.0f;
        for (unsigned int i = 0; i < c.rows; ++i)
        {
            ZR_NodeReportBox* row = rowOf(list, (int)i);
            ASSERT_NE(nullptr, row) << i;
            EXPECT_TRUE(row->isVisible()) << i;
            p_pvp_replay_info info;
            row->getReportInfo(info);
            EXPECT_EQ("攻方" + std::to_string(i), info.attackerName);
            EXPECT_EQ(7000u + i, row->getReportUid());
            EXPECT_LT(row->getPositionY(), lastY) << "each row below the one before";
            lastY = row->getPositionY();
            CCSize cell;
            row->getNodeSize(cell);
            height = cell.height;
        }
        // The view starts at the top row.
        EXPECT_FLOAT_EQ(view->getViewSize().height - c.rows * height, view->getContentOffset().y);
        list->removeFromParent();
    }
}

TEST_F(ReportTop8Test, AnAbsentNameReadsEmptyAndAnEntryCutShortStaysHidden)
{
    std::vector<Top8> entries = arenatab::top8Entries(3);
    entries[1].name1 = "";
    std::string payload = arenatab::top8Reply(entries, 3);
    // The third entry loses its time.
    zrtest::Bytes bytes = zrtest::HexBytes(payload);
    // Dropping the last four bytes touches the last entry alone; the two before it remain
    // complete.
    bytes.resize(bytes.size() - 4);
    payload = zrtest::ToHex(bytes);
    ZR_LyaerReportTop8* list = listOf(payload);
    ASSERT_NE(nullptr, list);
    ZR_NodeReportBox* second = rowOf(list, 1);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->isVisible());
    p_pvp_replay_info info;
    second->getReportInfo(info);
    // An empty name must not shift the fields after it, which the defender's name below confirms.
    EXPECT_EQ("", info.attackerName);
    EXPECT_EQ("守方1", info.defenderName);
    ZR_NodeReportBox* third = rowOf(list, 2);
    // The cut entry still gets a row under its tag, but that row is hidden.
    ASSERT_NE(nullptr, third);
    EXPECT_FALSE(third->isVisible());
}

}  // namespace test_report_top8
