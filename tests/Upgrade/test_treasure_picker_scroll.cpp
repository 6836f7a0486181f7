// The treasure pickers (the refine screen's food picker and the forge's material
// picker) over a bag of 500 treasures, scrolled from the top row to the last with
// frames driven by hand: every row comes into view, and no frame's own work takes
// longer than a frame of a 60 Hz screen.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <vector>

#include "TreasureUpgradeTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "Game/Item/ZR_NodeItemUnit.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace treasuretest;

namespace {

// The sanitizer build (ZR_ASAN) compiles with -fsanitize=address, which defines
// __SANITIZE_ADDRESS__ (gcc) or address_sanitizer (clang).
#if defined(__SANITIZE_ADDRESS__)
#define ZR_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZR_TEST_UNDER_ASAN 1
#endif
#endif

// A frame of a 60 Hz screen, on a plain build.
const double kFrameBudgetMs = 16.0;
// The sanitizer build does the same frame about three times slower (making a
// row's nodes about four times, drawing about two and a half); its budget is the
// plain one times this.
#ifdef ZR_TEST_UNDER_ASAN
const double kSanitizerBuildSlowdown = 4.0;
#else
const double kSanitizerBuildSlowdown = 1.0;
#endif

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

    // The frames run with a fixed delta; the wall clock only measures them.
    // Scrolls from the top to the bottom by nine tenths of a row each frame (a fast
    // flick: a new row nearly every frame), `passes` times over, the rows made anew each
    // time. A frame's time is the step and the director's frame; of the same
    // frame in each pass the shortest counts, so that the machine's other work
    // does not count as the frame's. Returns the slowest frame in milliseconds
    // and every row seen on the way.
    double scrollThrough(CCTableView* table, int passes, std::set<unsigned long long>& seen)
    {
        const float top = table->minContainerOffset().y;
        const float bottom = table->maxContainerOffset().y;
        const float step = table->getDataSource()->cellSizeForTable(table).height * 0.9f;
        std::vector<double> frames;
        for (int pass = 0; pass < passes; ++pass)
        {
            table->reloadData();
            table->setContentOffset(ccp(0, top));
            zr_test::runFrame(kDelta);
            size_t frame = 0;
            for (float y = top;; ++frame)
            {
                y = std::min(bottom, y + step);
                const std::chrono::steady_clock::time_point begin = std::chrono::steady_clock::now();
                table->setContentOffset(ccp(0, y));
                zr_test::runFrame(kDelta);
                const double took =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
                if (frame == frames.size())
                    frames.push_back(took);
                else
                    frames[frame] = std::min(frames[frame], took);
                const std::set<unsigned long long> now = shownRows(table);
                seen.insert(now.begin(), now.end());
                if (y >= bottom)
                    break;
            }
        }
        return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    }
};

}  // namespace

TEST_F(PickerScrollTest, FiveHundredTreasuresScrollWithinAFrameEach)
{
    const double budget = kFrameBudgetMs * kSanitizerBuildSlowdown;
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
        const double slowest = scrollThrough(table, 3, seen);
        std::printf("[ %s ] slowest frame %.2f ms (budget %.1f ms)\n", c.name, slowest, budget);
        EXPECT_LT(slowest, budget);
        EXPECT_EQ(kTreasureCount, seen.size()) << "every row comes into view";
        EXPECT_EQ(0u, seen.count(1)) << "the treasure in hand is not offered";
        EXPECT_LT(shownRows(table).size(), 20u) << "only the rows in view are made";

        picker->removeFromParent();
        zr_test::runFrame(kDelta);
        foods->release();
    }
}
