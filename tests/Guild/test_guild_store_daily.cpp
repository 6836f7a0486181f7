// The guild row of the daily reward window, the table of every guild level
// and its rows, from their shipped layouts: the row's look by today's level
// and state, its texts, the claim with its busy flag, the granted reward's
// pop-up and the push that closes the claim.

#include "../Reward/DailyRewardTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Guild/ZR_LayerDailyGuildItem.h"
#include "Game/Guild/ZR_LayerDailyGuildUnit.h"
#include "Game/Guild/ZR_LayerGuildDailyReward.h"
#include "Game/Reward/ZR_DailyRewardRows.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_guild_store_daily {

// The tests run the guild's daily reward from a small table of three levels, which the fixture
// writes over the loaded one. Some build a single row directly and read its look; others open the
// daily window or the level table and find the row in its cells. The state and level set with
// setGuild have to be in place before a row is created, as the row takes its look from them. A
// claim then goes through a request, a grant reply that shows the reward and a separate state push
// that closes the button.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace dailytest;

namespace {

class GuildDailyTest : public DailyRewardTest
{
protected:
    void SetUp() override
    {
        DailyRewardTest::SetUp();
        CCArray* table = items()->getGuildRewardTempleteArray();
        // The table is emptied first, so that position and level stay in step: position 0 is level
        // 1 and position 2 is level 3.
        table->removeAllObjects();
        // Level 1: silver; 2: silver and a general; 3: three items, one unknown.
        addTemplete(table, 1, {{1, 21100, 10000}});
        addTemplete(table, 2, {{1, 21100, 20000}, {2, 10004, 1}});
        // Each reward is a type (1 item, 2 general), an id and an amount. The id 60000 has no
        // template and sits in the middle, so the tests can see whether the reward after it keeps
        // its slot.
        addTemplete(table, 3, {{1, 21101, 30}, {1, 60000, 5}, {1, 21102, 150}});
    }
    RewardTemplete* row(int position) { return zr_daily::templeteAt(items()->getGuildRewardTempleteArray(), position); }
    ZR_LayerDailyGuildUnit* unit(int position)
    {
        // The second argument is the row of the next level. For the last position it lies past the
        // end of the table, which the unit shows as having no next level.
        ZR_LayerDailyGuildUnit* u = ZR_LayerDailyGuildUnit::create(row(position), row(position + 1));
        // The scene's reference keeps the unit alive after the autorelease pool is emptied. A
        // failed create is returned as null for the caller to check.
        if (u)
            scene->addChild(u);
        return u;
    }
};

}  // namespace

TEST_F(GuildDailyTest, TheGuildRowIsClaimableOnlyForTodaysLevelInStateOne)
{
    // Claimable needs state 1 and a level equal to the row's position plus one. In the third case
    // the state is right, but the guild is at level 2 and the row at position 2 is for level 3.
    const struct {
        int state, level, rowPosition;
        bool claimable;
    } cases[] = {
        {1, 3, 2, true}, {2, 3, 2, false}, {1, 2, 2, false}, {0, 3, 2, false}, {3, 3, 2, false}, {1, 1, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", level " + std::to_string(c.level));
        setGuild(c.state, c.level);
        ZR_LayerDailyGuildUnit* u = unit(c.rowPosition);
        ASSERT_NE(nullptr, u);
        EXPECT_EQ(c.claimable, u->getGetButton()->isEnabled());
        EXPECT_EQ(c.claimable, shown(u->getNodeGet()));
        // The two nodes exclude each other, so a row that cannot be claimed shows the second one
        // even in state 0, where nothing was claimed.
        EXPECT_EQ(!c.claimable, shown(u->getNodeGetAlready()));
        // Taken off the scene, so the rows of earlier cases do not pile up under the next.
        u->removeFromParent();
    }
    // A next row alone is not enough: without a row of its own there is no unit.
    EXPECT_EQ(nullptr, ZR_LayerDailyGuildUnit::create(nullptr, row(0)));
}

TEST_F(GuildDailyTest, TheGuildRowShowsTwoRewardsAndTheNextLevelsAsTexts)
{
    // The row is for level 2 and previews level 3. That level has three rewards and the row has
    // two slots for a level, so the third one, 21102, does not appear in it.
    setGuild(1, 2);
    ZR_LayerDailyGuildUnit* second = unit(1);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("lv.2", textOf(second->getCurName()));
    EXPECT_EQ("银两*20000", textOf(second->getDesc(0)));
    EXPECT_EQ("诸葛青:1", textOf(second->getDesc(1)));
    EXPECT_TRUE(shown(second->getIcon(0)) && shown(second->getIcon(1)));
    EXPECT_TRUE(shown(second->getHighLevel()));
    EXPECT_EQ("元宝*30", textOf(second->getNextDesc(0)));
    EXPECT_FALSE(shown(second->getNextDesc(1))) << "an unknown item writes nothing";

    // The last level: no next row.
    ZR_LayerDailyGuildUnit* last = unit(2);
    ASSERT_NE(nullptr, last);
    EXPECT_EQ("元宝*30", textOf(last->getDesc(0)));
    EXPECT_FALSE(shown(last->getDesc(1))) << "an item without its template has no text";
    EXPECT_FALSE(shown(last->getHighLevel()));
    EXPECT_FALSE(shown(last->getNextDesc(0)) || shown(last->getNextDesc(1)));
}

TEST_F(GuildDailyTest, TheTableShowsEveryLevelWithUpToThreeRewards)
{
    ZR_LayerGuildDailyReward* table = open(ZR_LayerGuildDailyReward::create());
    ASSERT_NE(nullptr, table);
    ASSERT_NE(nullptr, table->getTableView());
    EXPECT_EQ(3u, table->numberOfCellsInTableView(table->getTableView()));
    // An unknown reward leaves its slot empty and the later ones do not move up: level 3 has text
    // in slots 0 and 2.
    const struct {
        unsigned int index;
        const char* day;
        std::vector<std::string> texts;
    } cases[] = {
        {0, "等级:1级", {"银两*10000"}},
        {1, "等级:2级", {"银两*20000", "诸葛青:1"}},
        {2, "等级:3级", {"元宝*30", "", "声望*150"}},
    };
    for (const auto& c : cases)
    {
        // A table view gives only the cells it has in use, so this also needs all three levels to
        // be on view at once.
        ZR_LayerDailyGuildItem* item = findIn<ZR_LayerDailyGuildItem>(table->getTableView()->cellAtIndex(c.index));
        ASSERT_NE(nullptr, item) << c.index;
        EXPECT_EQ(c.day, textOf(item->getDay()));
        for (int k = 0; k < ZR_LayerDailyGuildItem::kSlots; ++k)
        {
            // Slots past the end of the expected texts count as empty: for level 1 that is slots 1
            // and 2, which have to be hidden.
            const std::string want = (size_t)k < c.texts.size() ? c.texts[k] : "";
            EXPECT_EQ(!want.empty(), shown(item->getDesc(k))) << c.index << "/" << k;
            if (!want.empty())
                EXPECT_EQ(want, textOf(item->getDesc(k)));
        }
    }
}

TEST_F(GuildDailyTest, AClaimSendsKindFourOnceUntilItsReplyAndShowsTheGrantedLevelsRewards)
{
    setGuild(1, 2);
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ASSERT_NE(nullptr, window);
    // The guild's row is the cell at index 2 of the daily window.
    ZR_LayerDailyGuildUnit* guild = findIn<ZR_LayerDailyGuildUnit>(window->getTableView()->cellAtIndex(2));
    ASSERT_NE(nullptr, guild);
    // Set to something other than 0, so that the click can be seen to reset it.
    items()->setGetDailyType(1);
    guild->onCommitClicked(nullptr);
    // The second click falls in the wait for the reply: the row is busy, so no second request goes
    // out and no listener is registered twice.
    guild->onCommitClicked(nullptr);
    EXPECT_TRUE(guild->isBusy());
    EXPECT_EQ(0, items()->getGetDailyType());
    EXPECT_EQ(std::vector<std::string>{"04"}, payloadsOf(11005, 1));
    EXPECT_EQ(1, hubtest::registrations(guild, {11004}));
    EXPECT_EQ(1, hubtest::registrations(guild, {11006}));

    // The bytes begin with result 1, kind 4 and level 2. The level picks the rewards to show,
    // which is why a level outside the table shows nothing in the next test.
    reply(11006, "01 04 02 01", guild);
    EXPECT_FALSE(guild->isBusy());
    // The grant listener goes with the reply, while the one for the state push 11004 stays, as
    // that push comes on its own.
    EXPECT_EQ(0, hubtest::registrations(guild, {11006}));
    ZR_LayerRewardMore* popup = dynamic_cast<ZR_LayerRewardMore*>(inPlace());
    ASSERT_NE(nullptr, popup) << "pushed in the daily window's place";
    EXPECT_EQ(window, popup->getLogicParent());
    EXPECT_TRUE(guild->getGetButton()->isEnabled()) << "the state push closes the claim, not the reply";

    // State 1 at level 2 is what the row shows already. The push still uses up the listener, so a
    // new claim has to be made below before another push can reach the row.
    reply(11004, "01 02", guild);
    EXPECT_TRUE(guild->getGetButton()->isEnabled()) << "state 1 changes nothing";
    EXPECT_EQ(0, hubtest::registrations(guild, {11004}));
    setGuild(1, 2);
    guild->onCommitClicked(nullptr);
    payloadsOf(11005, 2);
    reply(11006, "01 04 02 01", guild);
    // State 2 for the same level is the push that turns the row to its claimed look.
    reply(11004, "02 02", guild);
    EXPECT_FALSE(guild->getGetButton()->isEnabled());
    EXPECT_TRUE(shown(guild->getNodeGetAlready()));
    EXPECT_FALSE(shown(guild->getNodeGet()));
}

TEST_F(GuildDailyTest, ARefusedOrForeignGrantShowsNothing)
{
    // A grant counts only with result 1, kind 4 and a level from the table. The last case ends
    // before the level can be read.
    const struct {
        const char* what;
        const char* reply;
    } cases[] = {
        {"refused", "00"}, {"another kind", "01 02 02 01"}, {"a level not in the table", "01 04 09 01"},
        {"cut after the result", "01 04"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setGuild(1, 2);
        ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
        ZR_LayerDailyGuildUnit* guild = findIn<ZR_LayerDailyGuildUnit>(window->getTableView()->cellAtIndex(2));
        ASSERT_NE(nullptr, guild);
        guild->onCommitClicked(nullptr);
        ASSERT_TRUE(guild->isBusy());
        reply(11006, c.reply, guild);
        EXPECT_FALSE(guild->isBusy()) << "any reply ends the wait";
        EXPECT_EQ(window, inPlace());
        EXPECT_TRUE(guild->getGetButton()->isEnabled());
        // The window is closed and a frame is run, so that the next case opens its own window over
        // the opener.
        window->popLayer(false);
        zrtest::PumpFrames(1);
    }
}

TEST_F(GuildDailyTest, TheLevelsButtonPutsTheTableInTheDailyWindowsPlace)
{
    setGuild(1, 2);
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ZR_LayerDailyGuildUnit* guild = findIn<ZR_LayerDailyGuildUnit>(window->getTableView()->cellAtIndex(2));
    ASSERT_NE(nullptr, guild);
    guild->onGuildClicked(nullptr, CCControlEventTouchUpInside);
    zrtest::PumpFrames(1);
    ZR_LayerGuildDailyReward* table = dynamic_cast<ZR_LayerGuildDailyReward*>(inPlace());
    ASSERT_NE(nullptr, table);
    // The table takes over the daily window's place and its parent as well, unlike the reward
    // pop-up, whose parent is the window itself. Closing it therefore leads back to the opener.
    EXPECT_EQ(opener, table->getLogicParent());
    table->onCloseClicked(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_EQ(opener, inPlace());

    // A row outside a daily window opens nothing.
    ZR_LayerDailyGuildUnit* alone = unit(0);
    alone->onGuildClicked(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(opener, inPlace());
}

}  // namespace test_guild_store_daily
