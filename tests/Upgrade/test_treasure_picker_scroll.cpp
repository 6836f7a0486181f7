// The treasure pickers (the refine screen's food picker and the forge's material
// picker) over a bag of 500 treasures, scrolled from the top row to the last with
// frames driven by hand: every row comes into view, and a frame makes only the
// rows that come into view in it, whatever the bag holds (the frames' time is
// the benchmarks' business, not a test's).

#include <algorithm>
#include "support/CCPointExtension.h"
#include <cstdio>
#include <set>
#include <vector>

#include "TreasureUpgradeTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "support/CCPointExtension.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "support/CCPointExtension.h"

namespace test_treasure_picker_scroll {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace treasuretest;

namespace {

const unsigned int kTreasureCount = 500;
const float kDelta = 1.0f / 60.0f;

class PickerScrollTest : public TreasureTest
{
protected:
    // The UIDs of the rows the table shows now.
    static std::set<unsigned long long> shownRows(CCTableView* table)
    {
        std::set<unsigned long long> out;
        for (ZR_NodeItemUnit* row : widgettest::nodesOf<ZR_NodeItemUnit>(table))
            out.insert(row->getItemUID());
        return out;
    }

    // The rows the table shows now, as nodes.
    static std::set<ZR_NodeItemUnit*> shownNodes(CCTableView* table)
    {
        const std::vector<ZR_NodeItemUnit*> rows = widgettest::nodesOf<ZR_NodeItemUnit>(table);
        return std::set<ZR_NodeItemUnit*>(rows.begin(), rows.end());
    }

    // Scrolls from the top to the bottom by nine tenths of a row each frame (a fast
    // flick: a new row nearly every frame), the rows made anew. Returns the most
    // rows one frame showed that the frame before did not (made or refilled in
    // it), and every row seen on the way.
    size_t scrollThrough(CCTableView* table, std::set<unsigned long long>& seen)
    {
        const float top = table->minContainerOffset().y;
        const float bottom = table->maxContainerOffset().y;
        const float step = table->getDataSource()->cellSizeForTable(table).height * 0.9f;
        table->reloadData();
        table->setContentOffset(ccp(0, top));
        zr_test::runFrame(kDelta);
        std::set<unsigned long long> before = shownRows(table);
        std::set<ZR_NodeItemUnit*> nodesBefore = shownNodes(table);
        size_t most = 0;
        for (float y = top;;)
        {
            y = std::min(bottom, y + step);
            table->setContentOffset(ccp(0, y));
            zr_test::runFrame(kDelta);
            const std::set<ZR_NodeItemUnit*> nodes = shownNodes(table);
            std::set<unsigned long long> now;
            for (ZR_NodeItemUnit* node : nodes)
                now.insert(node->getItemUID());
            size_t fresh = 0;
            for (unsigned long long uid : now)
                if (!before.count(uid))
                    ++fresh;
            size_t made = 0;
            for (ZR_NodeItemUnit* node : nodes)
                if (!nodesBefore.count(node))
                    ++made;
            most = std::max(most, std::max(fresh, made));
            seen.insert(now.begin(), now.end());
            before = now;
            nodesBefore = nodes;
            if (y >= bottom)
                break;
        }
        return most;
    }
};

}  // namespace

TEST_F(PickerScrollTest, FiveHundredTreasuresScrollMakingOnlyTheRowsComingIntoView)
{
    struct Case
    {
        const char* name;
        unsigned short kind;  // of the 500 listed treasures
    } cases[] = {
        {"food picker", kSigil},
        {"forge material picker", kCrown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager->getItemDataArray()->removeAllObjects();
        treasure(1, kCrown);  // the treasure refined or forged: never listed
        for (unsigned int i = 0; i < kTreasureCount; ++i)
            treasure(100 + i, c.kind);
        listed();

        CCArray* foods = CCArray::create();  // the refine screen's list; the picker borrows it
        foods->retain();
        ZR_LayerWindow* picker = nullptr;
        CCTableView* table = nullptr;
        if (c.kind == kSigil)
        {
            ZR_LayerListTreasureEnhance* p = ZR_LayerListTreasureEnhance::create(1, foods);
            picker = p;
            table = p ? p->getTableView() : nullptr;
        }
        else
        {
            ZR_LayerListForgeTreasure* p = ZR_LayerListForgeTreasure::create(1, 0);
            picker = p;
            table = p ? p->getTableView() : nullptr;
        }
        ASSERT_NE(nullptr, table);
        shownOnScene(picker);
        ASSERT_EQ(kTreasureCount, table->getDataSource()->numberOfCellsInTableView(table));

        std::set<unsigned long long> seen;
        // Nine tenths of a row a frame brings at most two rows into view.
        EXPECT_LE(scrollThrough(table, seen), 2u) << "a frame makes only the rows coming into view";
        EXPECT_EQ(kTreasureCount, seen.size()) << "every row comes into view";
        EXPECT_EQ(0u, seen.count(1)) << "the treasure in hand is not offered";
        EXPECT_LT(shownRows(table).size(), 20u) << "only the rows in view are made";

        picker->removeFromParent();
        zr_test::runFrame(kDelta);
        foods->release();
    }
}

}  // namespace test_treasure_picker_scroll
