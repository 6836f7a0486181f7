// The roster and sell screens as the player sees them on the phone stage:
// rows inside the list area, the list area between the hub's header and its
// command bar, every shown button on the screen. ZR_KEEP_RENDERS=1 writes their
// pictures to general-renders-out/ beside the test program.

#include "GeneralScreensTestSupport.h"

#include "../Window/PortraitTestSupport.h"
#include "Game/General/ZR_LayerGerSell.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"

#include <cstdlib>

namespace test_general_roster_layouts {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace gerscreens;
namespace ic = zr_image_compare;

namespace {

class RosterLayoutTest : public GeneralScreensTest
{
protected:
    void SetUp() override
    {
        GeneralScreensTest::SetUp();
        const unsigned short types[] = {10001, 10003, 10010, 10005, 10012, 10008};
        const unsigned short qualities[] = {12, 0, 3, 21, 0, 7};
        for (int i = 0; i < 6; ++i)
            addGer(200 + i, types[i], qualities[i], (unsigned short)(10 + 7 * i));
        standUp(1, 200);
    }
    void keep(CCNode* node, const std::string& name)
    {
        const char* keepRenders = getenv("ZR_KEEP_RENDERS");
        if (keepRenders && *keepRenders == '1')
            ic::savePng(zrtest::renderPicture(node), ic::outputFolder("general-renders-out") + "/" + name + ".png");
    }
    void checkOnScreen(CCNode* screen, CCTableView* table)
    {
        ASSERT_NE(nullptr, table);
        CCSize win = CCDirector::sharedDirector()->getWinSize();
        // the scroll view's content is the rows; its view is the list area
        CCPoint origin = table->convertToWorldSpace(CCPointZero);
        CCRect list(origin.x, origin.y, table->getViewSize().width, table->getViewSize().height);
        // between the hub's header (64 points) and its command bar (58 points)
        EXPECT_GE(list.getMinY(), 58.0f) << zrtest::describeBox(list);
        EXPECT_LE(list.getMaxY(), win.height - 64.0f) << zrtest::describeBox(list);
        EXPECT_GE(list.getMinX(), 0.0f);
        EXPECT_LE(list.getMaxX(), win.width);
        for (CCMenuItem* item : all<CCMenuItem>(screen))
        {
            if (!shown(item, screen))
                continue;
            bool inRow = false;
            for (CCNode* n = item; n; n = n->getParent())
                inRow = inRow || dynamic_cast<ZR_NodeGerUnit*>(n) != nullptr;
            CCRect box = zrtest::worldBox(item);
            if (inRow)
            {
                if (box.getMaxY() > list.getMinY() && box.getMinY() < list.getMaxY())  // rows on screen
                    EXPECT_TRUE(zrtest::within(box, CCRect(list.origin.x, 0, list.size.width, win.height), 1.0f))
                        << labelOf(item) << " " << zrtest::describeBox(box);
                continue;
            }
            EXPECT_TRUE(zrtest::within(box, CCRect(0, 0, win.width, win.height))) << labelOf(item);
            EXPECT_GE(box.size.height, 24.0f) << labelOf(item);
        }
    }
};

TEST_F(RosterLayoutTest, RosterFitsThePhoneScreen)
{
    ZR_NodeGerList* list = show(ZR_NodeGerList::create(0, 0, 1));
    zrtest::PumpFrames(1);
    checkOnScreen(list, list->getTableView());
    EXPECT_EQ(ZR_NodeGerUnit::kModeRoster, all<ZR_NodeGerUnit>(list).at(0)->getUnitType());
    keep(scene, "roster_320x480");
}

TEST_F(RosterLayoutTest, SellScreenFitsThePhoneScreen)
{
    ZR_LayerGerSell* sell = show(ZR_LayerGerSell::create());
    ASSERT_TRUE(tapItem(sell, "自动选择"));
    zrtest::PumpFrames(1);
    checkOnScreen(sell, sell->getTableView());
    keep(scene, "sell_320x480");
}

}  // namespace

}  // namespace test_general_roster_layouts
