// The daily reward window and its rows, the upcoming rewards and the guild
// window: the rows a guild reward adds, claim-all and the hub's announcing
// mode, the rows' own claims and their pop-ups, the day wrap, empty tables and
// the windows standing in for one another before the opener.

#include "DailyRewardTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Guild/ZR_LayerDailyGuildUnit.h"
#include "Game/Guild/ZR_LayerGuildDailyReward.h"
#include "Game/Reward/ZR_DailyRewardRows.h"
#include "Game/Reward/ZR_LayerDailyPVPUnit.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Reward/ZR_LayerDailyRewardWill.h"
#include "Game/Reward/ZR_LayerLevelReward.h"
#include "Game/Reward/ZR_LayerTitleReward.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_daily_reward {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace dailytest;

namespace {

// Finds a row's content through the table cell at the index. cellAtIndex yields only cells the
// table holds at that moment, so a null result can mean a missing row as well as a row of another
// type.
template <class Row>
Row* rowOf(ZR_LayerDailyReward* window, unsigned int index)
{
    CCTableViewCell* cell = window && window->getTableView() ? window->getTableView()->cellAtIndex(index) : nullptr;
    return findIn<Row>(cell);
}

// Every test starts with seven login rewards, five title rewards and five guild rewards. Tests
// that depend on a longer, shorter or empty table replace these before they create a window.
class DailyWindowTest : public DailyRewardTest
{
protected:
    void SetUp() override
    {
        DailyRewardTest::SetUp();
        fillTable(items()->getDailyRewardTempleteArray(), 7);
        fillTable(items()->getTitleRewardTempleteArray(), 5);
        fillTable(items()->getGuildRewardTempleteArray(), 5);
    }
};

}  // namespace

TEST(DailyDayWrap, DaysPastTheTableRunOnFromDayThirtyAndNeverLoop)
{
    // Positions count from zero. Inside the table they stay as they are; past its end the expected
    // values follow 30 + (position - count) % (count - 30). For 38 of 37 that is 30 + 1 % 7 = 31,
    // and for 44 of 37 it is 30 + 7 % 7 = 30. A negative position gives -1.
    const struct { int position, count, expected; } cases[] = {
        {0, 37, 0},   {36, 37, 36}, {37, 37, 30}, {38, 37, 31}, {44, 37, 30},
        {39, 40, 39}, {40, 40, 30}, {50, 40, 30}, {48, 40, 38},
        // Thirty days or fewer have nowhere to run on to; nor has an empty table.
        {5, 7, 5},    {7, 7, -1},   {30, 30, -1}, {200, 30, -1}, {0, 0, -1}, {-1, 10, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, zr_daily::wrapDay(c.position, c.count)) << c.position << " of " << c.count;
}

TEST_F(DailyWindowTest, AGuildRewardAddsTheThirdRowUnlessTheRoleHasNone)
{
    // Level 0 gives no guild row even in state 1, and state 3 gives none even at level 2. States
    // 0, 1 and 2 with a level above zero add the row.
    const struct { int state, level; unsigned int rows; } cases[] = {
        {1, 0, 2}, {3, 2, 2}, {1, 2, 3}, {0, 2, 3}, {2, 5, 3},
    };
    for (const auto& c : cases)
    {
        setGuild(c.state, c.level);
        ZR_LayerDailyReward* window = ZR_LayerDailyReward::create();
        ASSERT_NE(nullptr, window);
        EXPECT_EQ(c.rows, window->numberOfCellsInTableView(window->getTableView())) << c.state << "/" << c.level;
        // The row count and the row itself must agree: the guild unit stands at index 2 exactly
        // when there are three rows.
        EXPECT_EQ(c.rows == 3, rowOf<ZR_LayerDailyGuildUnit>(window, 2) != nullptr);
    }
}

TEST_F(DailyWindowTest, ClaimAllSendsTheOpenKindsInOrderThenAsksTheListAndLeavesTheNoticesToTheHub)
{
    // Each triple is kind, value and claim state. Kind 1 is the title reward, kind 2 the login
    // reward, and state 0 means open to claim.
    setStates({{1, 2, 0}, {2, 3, 0}});
    setGuild(1, 2);
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ASSERT_NE(nullptr, window);
    // Claim-all takes the window off the scene, and the checks below still read its fields, so the
    // test holds its own reference until the end.
    window->retain();
    window->onCommitClicked(nullptr, 0);

    // One for each open kind here: title, login and guild.
    EXPECT_EQ(3, window->getIsAllGet());
    EXPECT_TRUE(window->getPVPCanGet());
    EXPECT_TRUE(window->getItemCanGet());
    // Claim-all leaves 1 here, while a claim made from a single row leaves 0. That value tells the
    // two ways of claiming apart.
    EXPECT_EQ(1, items()->getGetDailyType());
    EXPECT_EQ(opener, inPlace()) << "claim-all closes the window";
    // The server gets the frames some time after the click returns, so the test waits for all four
    // before it compares their order.
    ASSERT_TRUE(zrtest::WaitUntil([&] { return idsReceived().size() >= 4; }));
    EXPECT_EQ((std::vector<unsigned short>{11005, 11005, 11005, 11001}), idsReceived());
    // The payload is the kind alone: title, then login, then the guild's 04. The list request
    // 11001 must come after the last claim.
    EXPECT_EQ((std::vector<std::string>{"01", "02", "04"}), framesOf(11005));
    EXPECT_TRUE(dialogs.lites.empty());
    window->release();
}

TEST_F(DailyWindowTest, ClaimAllWithNothingOpenSaysComeTomorrowAndAsksNothing)
{
    // Both kinds are already claimed (state 1) and guild state 3 offers nothing, so no claim is
    // left to send.
    setStates({{1, 2, 1}, {2, 3, 1}});
    setGuild(3, 2);
    // Only the scene holds the window: closing it frees it before the notice.
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ASSERT_NE(nullptr, window);
    window->onCommitClicked(nullptr, 0);

    EXPECT_EQ(opener, inPlace());
    EXPECT_EQ(std::vector<std::string>{"主公请明日再登录领取登录奖励"}, dialogs.lites);
    // A few frames give a stray request time to reach the server; checking at once could pass too
    // early.
    zrtest::PumpFrames(3);
    EXPECT_TRUE(idsReceived().empty());
}

TEST_F(DailyWindowTest, ARewardClaimedFromItsRowIsNotClaimedAgainByClaimAll)
{
    // The title is already claimed and only the login reward is open, so any claim that claim-all
    // sent would have to be a repeat of the row's.
    setStates({{1, 2, 1}, {2, 3, 0}});
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ZR_LayerDailyRewardUnit* login = rowOf<ZR_LayerDailyRewardUnit>(window, 0);
    ZR_LayerDailyPVPUnit* title = rowOf<ZR_LayerDailyPVPUnit>(window, 1);
    ASSERT_NE(nullptr, login);
    ASSERT_NE(nullptr, title);
    window->retain();

    login->onCommitClicked(nullptr);
    EXPECT_EQ(0, items()->getGetDailyType());
    // The flag marks this row as the one waiting for an answer. It decides later whether the row
    // shows a pop-up.
    EXPECT_TRUE(login->getCanGet());
    ASSERT_EQ(std::vector<std::string>{"02"}, payloadsOf(11005, 1));
    // The payload reads as success, kind 2, value 3, state 1. It goes to the window as well as the
    // rows, because claim-all reads the window's own record of what is open.
    reply(11006, "01 02 03 01", window, login, title);
    // Once answered, the window no longer holds the login reward as open, and this is what keeps
    // claim-all from sending it a second time.
    EXPECT_EQ(zr_daily::kNoRecord, window->getItemIsGet());

    window->onCommitClicked(nullptr, 0);
    EXPECT_EQ(0, window->getIsAllGet());
    // The list still holds just the claim sent from the row, so claim-all added nothing to it.
    EXPECT_EQ(std::vector<std::string>{"02"}, payloadsOf(11005, 0));
    EXPECT_EQ(std::vector<std::string>{"主公请明日再登录领取登录奖励"}, dialogs.lites);
    window->release();
}

TEST_F(DailyWindowTest, ARowShowsItsPopUpOnlyForItsOwnClaimAndOnlyInTheDailyWindow)
{
    setStates({{1, 2, 0}, {2, 3, 0}});
    items()->getDailyRewardTempleteArray()->removeAllObjects();
    // Two entries a day give the pop-up more than one reward to show. Day 3, today's value in this
    // test, holds 300 of item 21100 and 30 of item 21101.
    for (int id = 1; id <= 7; ++id)
        addTemplete(items()->getDailyRewardTempleteArray(), (unsigned char)id,
                    {{1, 21100, 100u * id}, {1, 21101, 10u * id}});
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ZR_LayerDailyRewardUnit* login = rowOf<ZR_LayerDailyRewardUnit>(window, 0);
    ZR_LayerDailyPVPUnit* title = rowOf<ZR_LayerDailyPVPUnit>(window, 1);
    ASSERT_NE(nullptr, login);
    ASSERT_NE(nullptr, title);
    // The pop-ups take the window's place and the rows are redrawn afterwards. These references
    // keep all three pointers usable through each change of layer.
    login->retain();
    title->retain();
    window->retain();

    // The title's claim answered: the login row did not claim, so it only redraws.
    title->onCommitClicked(nullptr);
    // All three owners get the answer, but only the title row has a claim waiting. Exactly one
    // pop-up may follow, which is why closing it once must bring the window back.
    reply(11006, "01 01 02 01", window, login, title);
    EXPECT_FALSE(title->getCanGet());
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerRewardMore*>(inPlace())) << "the title row's pop-up";
    ZR_LayerRewardMore* titlePopup = static_cast<ZR_LayerRewardMore*>(inPlace());
    titlePopup->onCommitClicked(nullptr, 0);
    EXPECT_EQ(window, inPlace());
    // The claimed state and the disabled button are read only after the returned window has had
    // frames to redraw its rows.
    zrtest::PumpFrames(2);
    EXPECT_EQ(zr_daily::kClaimed, title->getIsGet());
    EXPECT_FALSE(title->getGetButton()->isEnabled());

    // A refusal clears the claim and shows nothing.
    login->onCommitClicked(nullptr);
    // A refusal is the single byte 00, with no kind or value after it. The waiting flag must still
    // be cleared, or a later answer would be taken for this claim.
    reply(11006, "00", window, login, title);
    EXPECT_FALSE(login->getCanGet());
    EXPECT_EQ(window, inPlace());

    // Its own claim: the multi-reward pop-up of today's entries in the window's place.
    login->onCommitClicked(nullptr);
    // The same kind of answer as the title's, now for kind 2 and value 3. The flag was set again
    // by the second click, so this time the login row reacts.
    reply(11006, "01 02 03 01", window, login, title);
    ZR_LayerRewardMore* popup = dynamic_cast<ZR_LayerRewardMore*>(inPlace());
    ASSERT_NE(nullptr, popup);
    EXPECT_FALSE(login->getCanGet());
    popup->onCommitClicked(nullptr, 0);
    EXPECT_EQ(window, inPlace());
    zrtest::PumpFrames(2);
    EXPECT_EQ(zr_daily::kClaimed, login->getIsGet());
    EXPECT_TRUE(shown(login->getNodeGetAlready()));
    EXPECT_FALSE(login->getGetButton()->isEnabled());

    // A row outside any daily window pushes its pop-up onto nothing else.
    ZR_LayerDailyRewardUnit* loose = ZR_LayerDailyRewardUnit::create(window->getTodayTemplete(), nullptr, 0);
    ASSERT_NE(nullptr, loose);
    opener->addChild(loose);
    // The answer above left the login reward claimed, so it is opened again; otherwise the loose
    // row would have nothing to claim and the check would prove nothing.
    setStates({{2, 3, 0}});
    loose->onResetWnd();
    loose->onCommitClicked(nullptr);
    reply(11006, "01 02 03 01", loose);
    // The window stays on show and the opener, which holds the loose row, gains no pop-up either.
    EXPECT_EQ(window, inPlace());
    EXPECT_EQ(nullptr, findIn<ZR_LayerRewardMore>(opener));
    login->release();
    title->release();
    window->release();
}

TEST_F(DailyWindowTest, TheLoginRowShowsTodaysIconsAndTheNextDayWrappingAtTheTableEnd)
{
    fillTable(items()->getDailyRewardTempleteArray(), 37);
    // The value counts days from one, so the next day sits at position value. Value 36 gives
    // position 36, ID 37; value 37 is past the end, wraps to position 30 and gives ID 31; value 38
    // gives position 31, ID 32.
    const struct { int value; int nextID; } cases[] = {{3, 4}, {36, 37}, {37, 31}, {38, 32}};
    for (const auto& c : cases)
    {
        setStates({{2, (int)c.value, 0}});
        ZR_LayerDailyReward* window = ZR_LayerDailyReward::create();
        ZR_LayerDailyRewardUnit* row = rowOf<ZR_LayerDailyRewardUnit>(window, 0);
        ASSERT_NE(nullptr, row);
        ASSERT_NE(nullptr, row->getNextTemplete()) << c.value;
        EXPECT_EQ(c.nextID, row->getNextTemplete()->getID()) << c.value;
        // The filled table pays 100 times the ID, so the text shows that the wrapped entry itself
        // is drawn and not just looked up.
        EXPECT_EQ("银两:" + std::to_string(100 * c.nextID), textOf(row->getNextDesc(0))) << c.value;
    }
}

TEST_F(DailyWindowTest, TodaysRowShowsThreeEntriesWithIconsAndAnotherKindLeavesItsSlotEmpty)
{
    CCArray* daily = items()->getDailyRewardTempleteArray();
    daily->removeAllObjects();
    // The third entry has type 9, which the row does not draw. Slot 2 then stays hidden, and the
    // fourth entry does not move up to fill it.
    addTemplete(daily, 1, {{1, 21101, 50}, {2, 10010, 1}, {9, 1, 1}, {1, 21100, 7}});
    setStates({{2, 1, 0}});
    ZR_LayerDailyRewardUnit* row = rowOf<ZR_LayerDailyRewardUnit>(ZR_LayerDailyReward::create(), 0);
    ASSERT_NE(nullptr, row);
    // A visible slot must hold exactly one child, its icon; a second child would mean that icons
    // pile up on redraw.
    EXPECT_TRUE(shown(row->getIcon(0)) && row->getIcon(0)->getChildrenCount() == 1);
    EXPECT_TRUE(shown(row->getIcon(1)) && row->getIcon(1)->getChildrenCount() == 1);
    EXPECT_FALSE(shown(row->getIcon(2)));
    EXPECT_FALSE(shown(row->getDesc(2)));
    EXPECT_EQ("元宝:50", textOf(row->getDesc(0)));
    EXPECT_EQ("陆伯言:1", textOf(row->getDesc(1)));
    EXPECT_TRUE(row->getGetButton()->isEnabled());
}

TEST_F(DailyWindowTest, EmptyRewardTablesGiveEmptyRowsAndNothingToClaim)
{
    items()->getDailyRewardTempleteArray()->removeAllObjects();
    items()->getTitleRewardTempleteArray()->removeAllObjects();
    items()->getGuildRewardTempleteArray()->removeAllObjects();
    // The server state says both rewards are open, so the disabled buttons below can only come
    // from the empty tables.
    setStates({{1, 2, 0}, {2, 3, 0}});
    setGuild(1, 2);
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(nullptr, window->getTodayTemplete());
    EXPECT_EQ(nullptr, window->getTitleTemplete());
    ZR_LayerDailyRewardUnit* login = rowOf<ZR_LayerDailyRewardUnit>(window, 0);
    ZR_LayerDailyPVPUnit* title = rowOf<ZR_LayerDailyPVPUnit>(window, 1);
    ASSERT_NE(nullptr, login);
    ASSERT_NE(nullptr, title);
    EXPECT_FALSE(login->getGetButton()->isEnabled());
    EXPECT_FALSE(title->getGetButton()->isEnabled());
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_FALSE(shown(login->getIcon(k)));
        EXPECT_FALSE(shown(title->getIcon(k)));
    }
    EXPECT_EQ(nullptr, rowOf<ZR_LayerDailyGuildUnit>(window, 2)) << "no guild row without the guild table";

    // Claim-all claims the guild's alone.
    window->onCommitClicked(nullptr, 0);
    // Title and login need a table entry before they are sent, even with an open state. The
    // guild's claim goes by state and level, so it is sent although its table is empty and its row
    // is absent.
    EXPECT_EQ(std::vector<std::string>{"04"}, payloadsOf(11005, 1));
    ZR_LayerDailyRewardWill* upcoming = ZR_LayerDailyRewardWill::create();
    ASSERT_NE(nullptr, upcoming);
    // With no entries there is no position to wrap to, so each of the 29 rows reports -1.
    for (unsigned int i = 0; i < 29; ++i)
        EXPECT_EQ(-1, upcoming->positionOfRow(i));
}

TEST_F(DailyWindowTest, UpcomingDaysStartAtTheLoginValueAndWrapToDayThirty)
{
    fillTable(items()->getDailyRewardTempleteArray(), 40);
    const struct { int value; int firstWrapped; } cases[] = {{5, 29}, {20, 20}};
    for (const auto& c : cases)
    {
        setStates({{2, c.value, 1}});
        ZR_LayerDailyRewardWill* upcoming = ZR_LayerDailyRewardWill::create();
        ASSERT_NE(nullptr, upcoming);
        CCTableView* table = upcoming->getTableView();
        ASSERT_NE(nullptr, table);
        EXPECT_EQ(29u, upcoming->numberOfCellsInTableView(table));
        for (unsigned int i = 0; i < 29; ++i)
        {
            // Row i stands for position i + value. With 40 entries the wrap takes off 40 - 30 =
            // 10: at value 20, row 28 is position 48 and becomes 38. At value 5 the last row is
            // position 33, so nothing wraps.
            const int p = (int)i + c.value;
            EXPECT_EQ(p < 40 ? p : p - 10, upcoming->positionOfRow(i)) << c.value << " row " << i;
        }
        CCTableViewCell* cell = upcoming->tableCellAtIndex(table, 0);
        ZR_LayerDailyRewardUnitWill* row = findIn<ZR_LayerDailyRewardUnitWill>(cell);
        ASSERT_NE(nullptr, row);
        EXPECT_EQ("明日", textOf(row->getDay()));
        // Row 0 is tomorrow: its position equals the login value, and IDs run one ahead of
        // positions.
        EXPECT_EQ(c.value + 1, row->getTemplete()->getID());
        row = findIn<ZR_LayerDailyRewardUnitWill>(upcoming->tableCellAtIndex(table, 28));
        ASSERT_NE(nullptr, row);
        // The label counts from today and not from the login value: row i reads i + 2, so row 28
        // is day 30 and row 1 is day 3. Only row 0 has a word in place of a number.
        EXPECT_EQ("30日", textOf(row->getDay()));
        row = findIn<ZR_LayerDailyRewardUnitWill>(upcoming->tableCellAtIndex(table, 1));
        EXPECT_EQ("3日", textOf(row->getDay()));
    }
    // Value 20: row 20 would be position 40 and runs on from 30.
    setStates({{2, 20, 1}});
    ZR_LayerDailyRewardWill* upcoming = ZR_LayerDailyRewardWill::create();
    EXPECT_EQ(39, upcoming->positionOfRow(19));
    EXPECT_EQ(30, upcoming->positionOfRow(20));
    EXPECT_EQ(38, upcoming->positionOfRow(28));
}

TEST_F(DailyWindowTest, UpcomingDaysPastAShortTableAreEmptyRows)
{
    setStates({{2, 3, 0}});
    ZR_LayerDailyRewardWill* upcoming = ZR_LayerDailyRewardWill::create();
    ASSERT_NE(nullptr, upcoming);
    CCTableView* table = upcoming->getTableView();
    // The table has seven entries. At value 3, row 3 is position 6, the last one; row 4 would be
    // position 7, and a table this short has nothing to run on to.
    EXPECT_EQ(6, upcoming->positionOfRow(3));
    EXPECT_EQ(-1, upcoming->positionOfRow(4));
    ZR_LayerDailyRewardUnitWill* row = findIn<ZR_LayerDailyRewardUnitWill>(upcoming->tableCellAtIndex(table, 4));
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(nullptr, row->getTemplete());
    EXPECT_FALSE(shown(row->getIcon(0)));
    EXPECT_FALSE(shown(row->getDesc(0)));
    // The label needs no table entry, so an empty row still shows its day: 4 + 2 = 6.
    EXPECT_EQ("6日", textOf(row->getDay()));

    // Its claim button asks again whatever the state; the answer changes nothing here.
    upcoming->onCommitClicked(nullptr);
    EXPECT_EQ(std::vector<std::string>{"02"}, payloadsOf(11005, 1));
}

TEST_F(DailyWindowTest, TheWindowsStandInForOneAnotherAndClosingAnyBringsBackTheOpener)
{
    // Both rewards are open, but this test claims nothing; it only moves between windows.
    setStates({{1, 2, 0}, {2, 3, 0}});
    ZR_LayerDailyReward* daily = open(ZR_LayerDailyReward::create());
    ASSERT_NE(nullptr, daily);

    rowOf<ZR_LayerDailyRewardUnit>(daily, 0)->onLoginClicked(nullptr, 0);
    zrtest::PumpFrames(1);
    ZR_LayerDailyRewardWill* upcoming = dynamic_cast<ZR_LayerDailyRewardWill*>(inPlace());
    ASSERT_NE(nullptr, upcoming);
    // The new window must take over the opener as its logic parent, not the window it replaced. If
    // it kept the replaced one, closing would lead back to a window that is gone.
    EXPECT_EQ(opener, upcoming->getLogicParent());

    upcoming->onDetailClicked(nullptr, 0);
    zrtest::PumpFrames(1);
    // Going back gives a daily window that must be fetched again; the earlier pointer is not used
    // after the replacement.
    daily = dynamic_cast<ZR_LayerDailyReward*>(inPlace());
    ASSERT_NE(nullptr, daily);

    rowOf<ZR_LayerDailyPVPUnit>(daily, 1)->onBattleClicked(nullptr, 0);
    zrtest::PumpFrames(1);
    ZR_LayerTitleReward* titles = dynamic_cast<ZR_LayerTitleReward*>(inPlace());
    ASSERT_NE(nullptr, titles);
    EXPECT_EQ(opener, titles->getLogicParent());

    titles->onDetailClicked(nullptr, 0);
    zrtest::PumpFrames(1);
    daily = dynamic_cast<ZR_LayerDailyReward*>(inPlace());
    ASSERT_NE(nullptr, daily);
    // Three replacements have happened by now, yet a single close must reach the opener, since the
    // windows do not stack.
    daily->onCloseClicked(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_EQ(opener, inPlace());

    // The guild window goes the same way.
    ZR_LayerGuildDailyReward* guild = open(ZR_LayerGuildDailyReward::create());
    ASSERT_NE(nullptr, guild);
    guild->onDetailClicked(nullptr, 0);
    zrtest::PumpFrames(1);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerDailyReward*>(inPlace()));
    static_cast<ZR_LayerDailyReward*>(inPlace())->onCloseClicked(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_EQ(opener, inPlace());
    // The upcoming window closes back to the opener too.
    ZR_LayerDailyRewardWill* alone = open(ZR_LayerDailyRewardWill::create());
    alone->onCloseClicked(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_EQ(opener, inPlace());
}

TEST_F(DailyWindowTest, TheGuildRowClaimsKindFourAndShowsItsOwnPopUp)
{
    setGuild(1, 2);
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ZR_LayerDailyGuildUnit* guild = rowOf<ZR_LayerDailyGuildUnit>(window, 2);
    ASSERT_NE(nullptr, guild);
    EXPECT_TRUE(guild->getGetButton()->isEnabled());
    guild->onCommitClicked(nullptr);
    // A claim from a row leaves 0 here, as it does for the login row.
    EXPECT_EQ(0, items()->getGetDailyType());
    EXPECT_EQ(std::vector<std::string>{"04"}, payloadsOf(11005, 1));
    // Success for kind 4. The row shows its pop-up from this answer, but the button is checked
    // only after the guild state arrives.
    reply(11006, "01 04 02 01", window, guild);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerRewardMore*>(inPlace()));
    // The claim closes with the guild state's push.
    reply(11004, "02 02", guild);
    EXPECT_FALSE(guild->getGetButton()->isEnabled());
}

// The rows' buttons answer taps ahead of the list they stand in.
TEST_F(DailyWindowTest, TappingARowsButtonsInTheListOpensTheirWindows)
{
    setStates({{1, 2, 0}, {2, 3, 0}});
    ZR_LayerDailyReward* window = open(ZR_LayerDailyReward::create());
    ASSERT_NE(nullptr, window);
    zrtest::PumpFrames(5);
    window_test::Finger finger;
    // The row's first control button is the preview, which opens the upcoming rewards; the claim
    // button is reached through its own getter.
    CCControlButton* preview = findIn<CCControlButton>(rowOf<ZR_LayerDailyRewardUnit>(window, 0));
    ASSERT_NE(nullptr, preview);
    finger.tap(preview);
    zrtest::PumpFrames(2);
    ZR_LayerDailyRewardWill* upcoming = dynamic_cast<ZR_LayerDailyRewardWill*>(inPlace());
    ASSERT_NE(nullptr, upcoming) << "the login row's preview button";

    // Called directly, since this test is about taps on the rows; it brings back a daily window
    // with new rows to tap.
    upcoming->onDetailClicked(nullptr, 0);
    zrtest::PumpFrames(5);
    window = dynamic_cast<ZR_LayerDailyReward*>(inPlace());
    ASSERT_NE(nullptr, window);
    CCControlButton* titles = findIn<CCControlButton>(rowOf<ZR_LayerDailyPVPUnit>(window, 1));
    ASSERT_NE(nullptr, titles);
    finger.tap(titles);
    zrtest::PumpFrames(2);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerTitleReward*>(inPlace())) << "the title row's titles button";

    // The claim buttons too.
    setStates({{1, 2, 0}, {2, 3, 0}});
    ZR_LayerDailyReward* again = ZR_LayerDailyReward::create();
    // The title window is still on show, so the new daily window goes in its place and its rows
    // can take the touches.
    static_cast<ZR_LayerWindow*>(inPlace())->replaceLayer(again, false);
    zrtest::PumpFrames(5);
    ZR_LayerDailyRewardUnit* login = rowOf<ZR_LayerDailyRewardUnit>(again, 0);
    ASSERT_NE(nullptr, login);
    finger.tap(login->getGetButton());
    // No answer is delivered, so the waiting flag stays set and proves that the tap reached the
    // claim.
    EXPECT_TRUE(login->getCanGet());
}

// The windows' own buttons answer taps ahead of their touch blockers.
TEST_F(DailyWindowTest, TappingTheWindowsButtonsSwitchesBetweenThem)
{
    setStates({{1, 2, 0}, {2, 3, 0}});
    window_test::Finger finger;
    ZR_LayerDailyRewardWill* upcoming = open(ZR_LayerDailyRewardWill::create());
    ASSERT_NE(nullptr, upcoming);
    zrtest::PumpFrames(5);
    // Relies on the switching button being the first control found in the window; a control added
    // ahead of it would receive the tap instead.
    finger.tap(findIn<CCControlButton>(upcoming));
    zrtest::PumpFrames(2);
    ZR_LayerDailyReward* daily = dynamic_cast<ZR_LayerDailyReward*>(inPlace());
    ASSERT_NE(nullptr, daily) << "the upcoming window's today's button";
    // Takes the daily window away, so that the next one is opened over the opener again.
    daily->popLayer(false);

    ZR_LayerTitleReward* titles = open(ZR_LayerTitleReward::create());
    zrtest::PumpFrames(5);
    finger.tap(findIn<CCControlButton>(titles));
    zrtest::PumpFrames(2);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerDailyReward*>(inPlace())) << "the title window's daily button";
    static_cast<ZR_LayerWindow*>(inPlace())->popLayer(false);

    ZR_LayerGuildDailyReward* guild = open(ZR_LayerGuildDailyReward::create());
    zrtest::PumpFrames(5);
    finger.tap(findIn<CCControlButton>(guild));
    zrtest::PumpFrames(2);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerDailyReward*>(inPlace())) << "the guild window's daily button";

    // Claim-all: the last control of the daily window, after its rows'.
    daily = static_cast<ZR_LayerDailyReward*>(inPlace());
    zrtest::PumpFrames(5);
    std::vector<CCControlButton*> controls;
    screensizes::collect<CCControlButton>(daily, controls);
    CCControlButton* claimAll = nullptr;
    for (CCControlButton* c : controls)
    {
        bool inRow = false;
        // Rows are windows themselves, so a control with a ZR_LayerWindow between it and the daily
        // window belongs to a row. The walk stops before the daily window, which would otherwise
        // count every control as a row's.
        for (CCNode* n = c; n && n != daily; n = n->getParent())
            inRow = inRow || dynamic_cast<ZR_LayerWindow*>(n);
        if (!inRow)
            claimAll = c;
    }
    ASSERT_NE(nullptr, claimAll);
    finger.tap(claimAll);
    EXPECT_EQ(opener, inPlace()) << "claim-all closes the window";
}

// The hub's entries open the reward windows in its place; the daily one asks the list again.
TEST_F(DailyWindowTest, TheHubsEntriesOpenTheRewardWindowsInItsPlace)
{
    ZR_LayerMain* hub = ZR_LayerMain::create();
    ASSERT_NE(nullptr, hub);
    // The hub takes the opener's place in the scene, so that inPlace finds the hub before and
    // after each window.
    opener->removeFromParent();
    scene->addChild(hub);
    zrtest::PumpFrames(1);

    hub->onDailyRewardClicked(nullptr);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerDailyReward*>(inPlace()));
    // The list request has no payload, so one empty string stands for exactly one request sent by
    // this entry.
    EXPECT_EQ(std::vector<std::string>{""}, payloadsOf(11001, 1));
    // Each window is closed before the next entry is used, and the hub must be back in place every
    // time.
    static_cast<ZR_LayerWindow*>(inPlace())->popLayer(true);
    EXPECT_EQ(hub, inPlace());

    hub->onTitleRewardClicked(nullptr);
    ASSERT_NE(nullptr, dynamic_cast<ZR_LayerTitleReward*>(inPlace()));
    static_cast<ZR_LayerWindow*>(inPlace())->popLayer(true);
    EXPECT_EQ(hub, inPlace());

    hub->onLevelRewardClicked(nullptr);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerLevelReward*>(inPlace()));
    EXPECT_TRUE(dialogs.lites.empty());
}

}  // namespace test_daily_reward
