// The arena-title row of the daily window and the title reward window: the
// row's states, today's and the next title's rewards, the highest title, the
// title rows' needs, and the window's claim with the state it takes from the
// kind-1 record.

#include "DailyRewardTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Reward/ZR_DailyRewardRows.h"
#include "Game/Reward/ZR_LayerDailyPVPUnit.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Reward/ZR_LayerTitleReward.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_title_reward {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace dailytest;

namespace {

// The fixture supplies the rows that the window tests read. SetUp fills the daily and title
// templates, a test then sets the role's title and the state records, and only after that creates
// the window, which builds its rows from that data.
class TitleRewardTest : public DailyRewardTest
{
protected:
    void SetUp() override
    {
        DailyRewardTest::SetUp();
        fillTable(items()->getDailyRewardTempleteArray(), 7);
        CCArray* titles = items()->getTitleRewardTempleteArray();
        // The list is emptied first because positions matter as much as IDs: the five titles must
        // sit at positions 0 to 4 for the next-title lookup and the row count to come out right.
        titles->removeAllObjects();
        // In the triples the last number is the amount shown after the colon: {1, 21100, 20000}
        // reads "银两:20000" and {2, 10010, 1} reads "陆伯言:1".
        addTemplete(titles, 1, {{1, 21100, 5000}});
        addTemplete(titles, 2, {{2, 10010, 1}, {1, 21102, 50}});
        addTemplete(titles, 3, {{1, 21100, 20000}, {1, 21102, 100}, {1, 21101, 5}});
        addTemplete(titles, 4, {{1, 21101, 20}, {1, 21102, 200}});
        // ID 9 follows 4 with a gap on purpose: at position 4 it is a reward whose ID has no row
        // in the title table, which the needs test relies on.
        addTemplete(titles, 9, {{1, 21101, 50}});
    }

    // The title row lives in the daily table's cell 1. A missing window, table or cell leads to a
    // null cell, so callers assert on the result before reading from it.
    ZR_LayerDailyPVPUnit* titleRow(ZR_LayerDailyReward* window)
    {
        CCTableViewCell* cell = window && window->getTableView() ? window->getTableView()->cellAtIndex(1) : nullptr;
        return findIn<ZR_LayerDailyPVPUnit>(cell);
    }
};

}  // namespace

TEST_F(TitleRewardTest, TheRowShowsItsStateByTheClaimedFlag)
{
    // A record holds the kind, the title and the claimed flag. Flag 0 gives state 0 with a live
    // button, flag 1 gives state 1 with the "already" node instead. With no record the state is 2:
    // the get node still shows, but its button is disabled.
    const struct { std::vector<std::vector<int>> states; int isGet; bool get, already, enabled; } cases[] = {
        {{{1, 2, 0}}, 0, true, false, true},
        {{{1, 2, 1}}, 1, false, true, false},
        {{}, 2, true, false, false},
    };
    for (const auto& c : cases)
    {
        setStates(c.states);
        ZR_LayerDailyPVPUnit* row = titleRow(ZR_LayerDailyReward::create());
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.isGet, row->getIsGet());
        EXPECT_EQ(c.get, shown(row->getNodeGet())) << c.isGet;
        EXPECT_EQ(c.already, shown(row->getNodeGetAlready())) << c.isGet;
        EXPECT_EQ(c.enabled, row->getGetButton()->isEnabled()) << c.isGet;
    }
}

TEST_F(TitleRewardTest, TodaysTitleRewardWithAGeneralFirstAndTwoTextsOfTheNextTitle)
{
    // Title 1 makes the next position 2, counted from 0 over the IDs 1, 2, 3, 4, 9, and that
    // position holds ID 3. Today's reward is ID 2, the same number as in the record.
    ZR_RoleData::getInstance()->setTitle(1);
    setStates({{1, 2, 0}});
    ZR_LayerDailyReward* window = ZR_LayerDailyReward::create();
    ZR_LayerDailyPVPUnit* row = titleRow(window);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(2, window->getTitleTemplete()->getID());
    EXPECT_EQ("校尉", textOf(row->getName()));
    EXPECT_TRUE(shown(row->getIcon(0)));
    EXPECT_EQ("陆伯言:1", textOf(row->getDesc(0)));
    // The template at position title + 1 is the next: three entries, two texts.
    ASSERT_NE(nullptr, row->getNextTemplete());
    EXPECT_EQ(3, row->getNextTemplete()->getID());
    EXPECT_EQ("银两:20000", textOf(row->getNextDesc(0)));
    EXPECT_TRUE(shown(row->getNextDesc(1)));
    EXPECT_EQ("下一官阶:", textOf(row->getHighLevel()));
}

TEST_F(TitleRewardTest, AtTheHighestTitleThereIsNoNextRewardToShow)
{
    // Title 4 asks for position 5, one past the last of the five templates, so there is no next
    // template; both texts hide and the label changes to the highest-title message.
    ZR_RoleData::getInstance()->setTitle(4);
    setStates({{1, 9, 1}});
    ZR_LayerDailyPVPUnit* row = titleRow(ZR_LayerDailyReward::create());
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(nullptr, row->getNextTemplete());
    EXPECT_FALSE(shown(row->getNextDesc(0)));
    EXPECT_FALSE(shown(row->getNextDesc(1)));
    EXPECT_EQ("主公已达到最高官阶", textOf(row->getHighLevel()));
}

TEST_F(TitleRewardTest, EachTitleRowReadsItsRankAndLevelNeeds)
{
    ZR_LayerTitleReward* window = ZR_LayerTitleReward::create();
    ASSERT_NE(nullptr, window);
    CCTableView* table = window->getTableView();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(5u, window->numberOfCellsInTableView(table));
    // The cell is asked for directly from the window, so the row can be checked without scrolling
    // it into view. Index 3 is the title with ID 4, whose first entry has the amount 20.
    ZR_LayerTitleRewardUnit* row = findIn<ZR_LayerTitleRewardUnit>(window->tableCellAtIndex(table, 3));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("大将军", textOf(row->getName()));
    EXPECT_EQ("争霸排位:100以前", textOf(row->getRank()));
    EXPECT_EQ("主公等级:40", textOf(row->getLevel()));
    EXPECT_EQ("元宝:20", textOf(row->getDesc(0)));
    // A title the title table does not know shows its reward and no needs.
    row = findIn<ZR_LayerTitleRewardUnit>(window->tableCellAtIndex(table, 4));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("", textOf(row->getRank()));
    EXPECT_EQ("元宝:50", textOf(row->getDesc(0)));
}

TEST_F(TitleRewardTest, TheWindowTakesItsStateFromTheTitleRecordAndShowsItsOwnClaim)
{
    setStates({{1, 3, 0}});
    ZR_LayerTitleReward* window = open(ZR_LayerTitleReward::create());
    ASSERT_NE(nullptr, window);
    // The popup later takes this window's place while the test goes on using it, so the test holds
    // its own reference until the release further down.
    window->retain();
    EXPECT_EQ(3, window->getValue());
    EXPECT_EQ(0, window->getIsGet());

    // A claim of another window's answer: nothing shown here.
    reply(11006, "01 01 03 01", window);
    EXPECT_EQ(window, inPlace());
    zrtest::PumpFrames(2);
    EXPECT_EQ(1, window->getIsGet());

    setStates({{1, 3, 0}});
    // The record is back to unclaimed, but the window still holds state 1 from the answer above;
    // the reset makes it ready to claim again before the click.
    window->onResetWnd();
    window->onCommitClicked(nullptr);
    EXPECT_EQ(std::vector<std::string>{"01"}, payloadsOf(11005, 1));
    // The same payload as before now follows the window's own request, and that is what makes the
    // rewards popup appear.
    reply(11006, "01 01 03 01", window);
    ZR_LayerRewardMore* popup = dynamic_cast<ZR_LayerRewardMore*>(inPlace());
    ASSERT_NE(nullptr, popup) << "the claimed title's rewards";
    // Committing the popup must bring the window back in place, not leave an empty scene.
    popup->onCommitClicked(nullptr, 0);
    EXPECT_EQ(window, inPlace());
    window->release();

    // Without a record: the first title, nothing to claim.
    setStates({});
    ZR_LayerTitleReward* none = ZR_LayerTitleReward::create();
    EXPECT_EQ(1, none->getValue());
    EXPECT_EQ(2, none->getIsGet());
}

}  // namespace test_title_reward
