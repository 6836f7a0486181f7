// The level reward window: which gift the top shows and whether it may be
// claimed, the list of every gift, the claim and its pop-up.

#include "DailyRewardTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Reward/ZR_LayerLevelReward.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_level_reward {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace dailytest;

namespace {

// Three gifts, at levels 5, 10 and 15, replace whatever the table held. The middle one has four
// entries, one more than a window or row shows, and the outer two have one each.
class LevelRewardTest : public DailyRewardTest
{
protected:
    void SetUp() override
    {
        DailyRewardTest::SetUp();
        CCArray* gifts = items()->getLevelRewardTempleteArray();
        gifts->removeAllObjects();
        addTemplete(gifts, 5, {{1, 21100, 500}});
        addTemplete(gifts, 10, {{1, 21101, 10}, {2, 10010, 1}, {1, 21102, 30}, {1, 21100, 9}});
        addTemplete(gifts, 15, {{1, 21100, 1500}});
    }
};

}  // namespace

TEST_F(LevelRewardTest, TheTopShowsTheNextGiftAndWhetherItMayBeClaimed)
{
    // A claimed gift hands over to the next one: {3, 5, 1} moves to 10, and level 12 opens it
    // while level 8 leaves it locked (2). A recorded lock is weighed again against the level, so
    // {3, 10, 2} at level 10 becomes 0. After 15 there is no next gift, so it stays on show as
    // claimed.
    const struct { std::vector<std::vector<int>> states; int level; int value; int isGet; } cases[] = {
        {{{3, 5, 1}}, 12, 10, 0},   // claimed 5, level reached: 10 claimable
        {{{3, 5, 1}}, 8, 10, 2},    // level not reached: 10 locked
        {{{3, 10, 2}}, 10, 10, 0},  // locked 10 at level 10: claimable
        {{{3, 15, 1}}, 30, 15, 1},  // the last gift claimed
        {{}, 3, 5, 2},              // no record, below the first gift
        {{}, 5, 5, 0},
    };
    for (const auto& c : cases)
    {
        setStates(c.states);
        // Set before the window is created, since the level decides between open and locked.
        ZR_RoleData::getInstance()->setLevel(c.level);
        ZR_LayerLevelReward* window = ZR_LayerLevelReward::create();
        ASSERT_NE(nullptr, window);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " value " << c.value);
        EXPECT_EQ(c.value, window->getValue());
        EXPECT_EQ(c.isGet, window->getIsGet());
        // Open and locked both show the claim part and differ only in whether the button is
        // enabled; claimed swaps it for the other part.
        EXPECT_EQ(c.isGet != 1, shown(window->getNodeGet()));
        EXPECT_EQ(c.isGet == 1, shown(window->getNodeGetAlready()));
        EXPECT_EQ(c.isGet == 0, window->getGetButton()->isEnabled());
        EXPECT_EQ(std::to_string(c.value), textOf(window->getLevel()));
    }
}

TEST_F(LevelRewardTest, AGiftOfFourEntriesShowsThreeAtTheTopAndInItsRow)
{
    setStates({{3, 10, 0}});
    ZR_LayerLevelReward* window = ZR_LayerLevelReward::create();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ("元宝:10", textOf(window->getDesc(0)));
    EXPECT_EQ("陆伯言:1", textOf(window->getDesc(1)));
    EXPECT_EQ("声望:30", textOf(window->getDesc(2)));
    // Each of the three slots holds one icon; the gift's fourth entry, 9 of item 21100, has no
    // slot here.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(1u, window->getIcon(k)->getChildrenCount()) << k;

    CCTableView* table = window->getTableView();
    ASSERT_NE(nullptr, table);
    ASSERT_EQ(3u, window->numberOfCellsInTableView(table));
    // The list keeps the order of the table and shows every gift, whichever one the top is on.
    const char* levels[] = {"5", "10", "15"};
    for (unsigned int i = 0; i < 3; ++i)
    {
        ZR_LayerLevelRewardUnit* row = findIn<ZR_LayerLevelRewardUnit>(window->tableCellAtIndex(table, i));
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(levels[i], textOf(row->getLevel()));
    }
    // Index 1 is the level 10 gift, whose third entry must fill the row's last slot just as it
    // does at the top.
    ZR_LayerLevelRewardUnit* row = findIn<ZR_LayerLevelRewardUnit>(window->tableCellAtIndex(table, 1));
    EXPECT_TRUE(shown(row->getDesc(2)));
    EXPECT_EQ("声望:30", textOf(row->getDesc(2)));
}

TEST_F(LevelRewardTest, WithoutGiftsThereIsNothingToClaim)
{
    items()->getLevelRewardTempleteArray()->removeAllObjects();
    // The state says gift 10 is open, so the disabled button comes from the missing gift alone.
    setStates({{3, 10, 0}});
    ZR_LayerLevelReward* window = ZR_LayerLevelReward::create();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->getGetButton()->isEnabled());
    EXPECT_FALSE(shown(window->getIcon(0)));
    EXPECT_EQ(0u, window->numberOfCellsInTableView(window->getTableView()));
}

TEST_F(LevelRewardTest, AClaimShowsTheGiftsRewardsAndThenTheNextGift)
{
    // Level 25 is above every gift, so the gift after a claim is open at once.
    ZR_RoleData::getInstance()->setLevel(25);
    setStates({{3, 10, 0}});
    ZR_LayerLevelReward* window = open(ZR_LayerLevelReward::create());
    ASSERT_NE(nullptr, window);
    window->retain();

    // An answer to a claim this window did not send shows nothing.
    reply(11006, "01 03 0F 02", window);
    EXPECT_EQ(window, inPlace());
    // Puts gift 10 back as the open one before the real claim, because the answer above named 15.
    setStates({{3, 10, 0}});
    window->onResetWnd();

    window->onCommitClicked(nullptr);
    EXPECT_EQ(std::vector<std::string>{"03"}, payloadsOf(11005, 1));
    // The same bytes as before; only the click in between makes the pop-up appear.
    reply(11006, "01 03 0F 02", window);
    ZR_LayerRewardMore* popup = dynamic_cast<ZR_LayerRewardMore*>(inPlace());
    ASSERT_NE(nullptr, popup);
    popup->onCommitClicked(nullptr, 0);
    EXPECT_EQ(window, inPlace());
    zrtest::PumpFrames(2);
    EXPECT_EQ(15, window->getValue());
    // The answer gave 15 as locked (2), but level 25 reaches it, so the window offers it for
    // claiming.
    EXPECT_EQ(0, window->getIsGet());

    // A refusal changes nothing.
    window->onCommitClicked(nullptr);
    // The refusal comes while a claim is waiting, and still no pop-up may take the window's place.
    reply(11006, "00", window);
    EXPECT_EQ(window, inPlace());
    window->onCloseClicked(nullptr);
    EXPECT_EQ(opener, inPlace());
    // Closing took the window off the scene; the reference from the start of the test is given up
    // last.
    window->release();
}

}  // namespace test_level_reward
