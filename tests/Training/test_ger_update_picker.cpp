// The level-up food picker: what it lists, the ticks of the chosen food, the
// ninth choice, and its two buttons over the level-up screen.

#include "GerUpdateTestSupport.h"
#include "support/CCPointExtension.h"
#include "support/CCPointExtension.h"

#include "Game/General/ZR_NodeGerUnit.h"
#include "support/CCPointExtension.h"

namespace test_ger_update_picker {

// Each test stocks the roster with owned(), opens the level-up screen for the target and lets
// onListClick put the picker in as the scene's last child. Rows are found through the table and
// ticked with onChooseClick, which writes straight into the food list the picker shares with the
// screen. A choice therefore outlives the picker however it is left, while the screen's slots and
// experience line change only on onSoldClick. Frames are pumped after opening or scrolling, before
// rows are looked up.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace levelup;

namespace {

const unsigned long long kTarget = 1;

class PickerTest : public LevelUpTest
{
protected:
    // The screen for the target and the picker it opens in its place.
    ZR_NodeUpdateGerList* openPicker()
    {
        // Kept in the fixture because tests go on to check the screen after the picker has taken
        // its place.
        screen = screenFor(kTarget);
        screen->onListClick(nullptr);
        ZR_NodeUpdateGerList* picker = dynamic_cast<ZR_NodeUpdateGerList*>(scene->getChildren()->lastObject());
        EXPECT_NE(nullptr, picker);
        zrtest::PumpFrames(1);
        return picker;
    }

    static ZR_NodeGerUnit* rowOf(ZR_NodeUpdateGerList* picker, unsigned long long id)
    {
        // Walks the nodes the table holds now, so a row scrolled out of view gives null. A row
        // pointer must be looked up again after scrolling, since its cell may by then stand for
        // another general.
        for (ZR_NodeGerUnit* row : all<ZR_NodeGerUnit>(picker->getTableView()))
            if (row->getGerID() == id && gerscreens::shown(row))
                return row;
        return nullptr;
    }

    // Whether the row's check mark shows (toggled and back).
    static bool ticked(ZR_NodeGerUnit* row)
    {
        // changeSel flips the mark and returns the new state, so the old state is its opposite: a
        // ticked row returns false here and the method gives true. The second call puts the mark
        // back.
        bool now = row->changeSel();
        row->changeSel();
        return !now;
    }

    ZR_LayerGerUpdate* screen = nullptr;
};

// General 2 stands in the lineup, 3 is a lieutenant and 1 is the target, which leaves 4, 5 and 6
// to be listed.
TEST_F(PickerTest, ListsTheRosterBackwardsWithoutTheLineupTheLieutenantsAndTheTarget)
{
    owned(kTarget, kTargetType, 22);
    owned(2, typeOfStar(1));
    owned(3, typeOfStar(2));
    owned(4, typeOfStar(5), 30);
    owned(5, typeOfStar(1));
    owned(6, typeOfStar(3));
    standUp(1, 2);
    cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(10451, "00 01 " + hex64(3) + " 01 00 00");
    ZR_TeamData::getInstance()->onServerMsgRecv(nullptr, r);
    r->release();
    // Checks that the message really placed general 3, so a misread payload fails here and not
    // later as an unexplained extra row.
    ASSERT_TRUE(ZR_TeamData::getInstance()->checkInTeam(ZR_GerManager::getInstance()->getGerDataByUID(3)));

    screen = screenFor(kTarget);
    // Chosen before the picker opens, so exactly one of the three rows has to start out ticked.
    choose(screen, {5});
    screen->onListClick(nullptr);
    ZR_NodeUpdateGerList* picker = dynamic_cast<ZR_NodeUpdateGerList*>(scene->getChildren()->lastObject());
    ASSERT_NE(nullptr, picker);
    EXPECT_EQ(screen, picker->getLogicParent());
    EXPECT_EQ(screen->getFoodList(), picker->getSoldList()) << "edited in place";
    zrtest::PumpFrames(1);
    // the roster (sorted by the stand-up) from its end
    std::vector<unsigned long long> expected;
    // The expected order is read from the live roster because standing up re-sorts it; the order
    // of the owned() calls would not do.
    std::vector<unsigned long long> roster = ids(ZR_GerManager::getInstance()->getGerDataArray());
    for (auto it = roster.rbegin(); it != roster.rend(); ++it)
        if (*it > 3)
            expected.push_back(*it);
    ASSERT_EQ(3u, expected.size());
    EXPECT_EQ(expected, ids(picker->getGerArray()));
    EXPECT_EQ(3u, picker->numberOfCellsInTableView(picker->getTableView()));
    for (unsigned long long id : {4ULL, 5ULL, 6ULL})
    {
        ZR_NodeGerUnit* row = rowOf(picker, id);
        ASSERT_NE(nullptr, row) << id;
        EXPECT_EQ(ZR_NodeGerUnit::kModeUpdateFood, row->getUnitType()) << id;
        EXPECT_FALSE(row->getIsHeadCanClick()) << id;
        EXPECT_EQ(id == 5, ticked(row)) << id;
    }
    scene->removeAllChildrenWithCleanup(true);

    // Nobody but the lineup and the target: an empty list.
    ZR_GerManager::getInstance()->removeGerByUID(4);
    ZR_GerManager::getInstance()->removeGerByUID(5);
    ZR_GerManager::getInstance()->removeGerByUID(6);
    // The roster still holds 1, 2 and 3, so the empty list comes from the exclusions and not from
    // an empty roster.
    picker = openPicker();
    EXPECT_EQ(0u, picker->numberOfCellsInTableView(picker->getTableView()));
}

TEST_F(PickerTest, TicksComeBackWhenTheirRowsScrollBackIntoView)
{
    owned(kTarget, kTargetType, 22);
    // Twenty generals, 100 to 119, are more than the view holds, which forces cells to be reused
    // on the way down.
    for (int i = 0; i < 20; ++i)
        owned(100 + i, typeOfStar(1 + i % 5));
    ZR_NodeUpdateGerList* picker = openPicker();
    // the first rows (top down): 119, 118, ...
    ZR_NodeGerUnit* top = rowOf(picker, 119);
    ZR_NodeGerUnit* second = rowOf(picker, 118);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, second);
    top->onChooseClick(nullptr);
    EXPECT_EQ((std::vector<unsigned long long>{119}), ids(picker->getSoldList()));

    CCTableView* table = picker->getTableView();
    CCPoint start = table->getContentOffset();
    // The table fills from the top, so its smallest offset shows the first row and its largest the
    // last one, general 100.
    table->setContentOffset(table->maxContainerOffset(), false);
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, rowOf(picker, 119)) << "scrolled out: its cell is reused";
    ASSERT_NE(nullptr, rowOf(picker, 100));
    EXPECT_FALSE(ticked(rowOf(picker, 100))) << "a reused cell keeps no tick";
    table->setContentOffset(start, false);
    zrtest::PumpFrames(2);
    ASSERT_NE(nullptr, rowOf(picker, 119));
    EXPECT_TRUE(ticked(rowOf(picker, 119)));
    // The untouched neighbour proves that the tick follows the general's id and not the cell that
    // happens to show it.
    EXPECT_FALSE(ticked(rowOf(picker, 118)));
}

TEST_F(PickerTest, TheNinthChoiceIsRefused)
{
    owned(kTarget, kTargetType, 22);
    for (int i = 0; i < 9; ++i)
        owned(100 + i, typeOfStar(1));
    ZR_NodeUpdateGerList* picker = openPicker();
    CCTableView* table = picker->getTableView();
    for (int i = 0; i < 9; ++i)
    {
        // each row in view in turn
        unsigned long long id = 108 - i;
        // Starts at the top offset and moves one row height per step: i = 0 brings up general 108,
        // i = 8 general 100.
        table->setContentOffset(
            ccp(0, table->minContainerOffset().y + (float)i * picker->cellSizeForTable(table).height), false);
        zrtest::PumpFrames(1);
        ZR_NodeGerUnit* row = rowOf(picker, id);
        ASSERT_NE(nullptr, row) << id;
        row->onChooseClick(nullptr);
        // Indices 0 to 7 take the eight places; the ninth, general 100, must stay unticked.
        EXPECT_EQ(i < 8, ticked(row)) << id;
    }
    EXPECT_EQ((std::vector<unsigned long long>{108, 107, 106, 105, 104, 103, 102, 101}), ids(picker->getSoldList()));
    // One notice after nine clicks, so the eight accepted choices raised none.
    EXPECT_EQ(std::vector<std::string>{"只能选择8个武将"}, boxes.lites);
}

TEST_F(PickerTest, ConfirmShowsTheChoiceOnTheScreenAndCloseOnlyKeepsIt)
{
    owned(kTarget, kTargetType, 22);
    owned(2, typeOfStar(1), 1, 600);
    owned(3, typeOfStar(2));
    ZR_NodeUpdateGerList* picker = openPicker();
    // Holds the screen through the exchanges with the picker, as its pointer is used to the end;
    // the release below pairs with this.
    screen->retain();
    rowOf(picker, 2)->onChooseClick(nullptr);
    // Closing keeps general 2 in the shared list but does not redraw, so slot 0 stays empty and
    // the experience reads 0.
    picker->onListCloseClick(nullptr, 0);
    zrtest::PumpFrames(1);
    EXPECT_EQ(screen, scene->getChildren()->lastObject());
    EXPECT_EQ((std::vector<unsigned long long>{2}), ids(screen->getFoodList()));
    EXPECT_EQ(0u, screen->getFoodSlot(0)->getChildrenCount()) << "the slots as before";
    EXPECT_EQ("可获取经验：0", line(screen, "可获取经验："));

    screen->onListClick(nullptr);
    picker = dynamic_cast<ZR_NodeUpdateGerList*>(scene->getChildren()->lastObject());
    ASSERT_NE(nullptr, picker);
    zrtest::PumpFrames(1);
    // This is a newly opened picker, so the tick can only come from the screen's food list.
    EXPECT_TRUE(ticked(rowOf(picker, 2)));
    rowOf(picker, 3)->onChooseClick(nullptr);
    // Confirming redraws the screen with both choices, the one kept from the first picker and the
    // one just made.
    picker->onSoldClick(nullptr, 0);
    zrtest::PumpFrames(1);
    EXPECT_EQ(screen, scene->getChildren()->lastObject());
    EXPECT_EQ(1u, screen->getFoodSlot(0)->getChildrenCount());
    EXPECT_EQ(1u, screen->getFoodSlot(1)->getChildrenCount());
    EXPECT_EQ("可获取经验：330", line(screen, "可获取经验："));
    screen->release();
}

}  // namespace

}  // namespace test_ger_update_picker
