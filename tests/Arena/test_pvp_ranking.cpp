// The arena ranking list and its opponent rows: the opening scroll, the
// tutorial row, the rebuild after a challenge, the marks and buttons of a row,
// the fight and view buttons; from their shipped layouts.

#include <gtest/gtest.h>

#include "ArenaTabTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"

#include "Game/Arena/ZR_LayerPVPRanking.h"
#include "Game/Arena/ZR_NodePVPInfo.h"
#include "Game/Events/ZR_MoneySignEmperor.h"

namespace test_pvp_ranking {

// Drives the ranking list and single opponent rows against records placed in the shared arena
// manager, then checks what is drawn and which requests reach the test server. Tests of the list
// fill the rank array first, because the list takes its rows, opening scroll and tutorial row from
// it. Tests of one row skip the table and hand a record straight to the row. Data managers are
// singletons shared by the cases of a loop, so each loop that depends on their contents empties
// them before refilling.
USING_NS_CC;
USING_NS_CC_EXT;
using zrtest::HexOf;

namespace {

std::string text(CCLabelTTF* label)
{
    return label && label->getString() ? label->getString() : "<none>";
}

// A null node counts as hidden, so marks that a row never made and marks that it hid give the same
// answer.
bool shown(CCNode* node)
{
    return node && node->isVisible();
}

// Serves the friend list and the enemy list alike, since both hold the same record type. The array
// retains the record, which keeps it alive after this function returns.
void addFriend(CCArray* list, unsigned int roleId)
{
    ZR_DataFriend* f = ZR_DataFriend::create();
    f->setRoleID(roleId);
    list->addObject(f);
}

class PvpRankingTest : public arenatab::ArenaTabTest
{
protected:
    ZR_LayerPVPRanking* ranking() { return show(ZR_LayerPVPRanking::create()); }

    // The index of the row at the top of the table's view.
    static int topRow(ZR_LayerPVPRanking* list)
    {
        // The offset is that of the container's bottom edge and goes negative as the content grows
        // taller than the view, so the row has to be worked out from the top of the view.
        CCTableView* table = list->getTable();
        const float h = list->getCellSize().height;
        const unsigned int n = list->numberOfCellsInTableView(table);
        // Fill from the top: row i spans (n - i - 1) h .. (n - i) h in the container.
        const float viewTop = -table->getContentOffset().y + table->getViewSize().height;
        // With 31 rows of height 100 in a view 400 high, an offset of -1700 gives a viewTop of
        // 2100, which is 21 rows up from the bottom, so row 10 is at the top. Rounding absorbs
        // float error in the division.
        return (int)n - (int)std::lround(viewTop / h);
    }
    // The row a cell of index i holds.
    static ZR_NodePVPInfo* rowAt(ZR_LayerPVPRanking* list, unsigned int i)
    {
        // Asks the list for the cell as its data source, not the table for a cell on show, so rows
        // scrolled out of view can be read too.
        CCTableViewCell* cell = list->tableCellAtIndex(list->getTable(), i);
        CCArray* children = cell ? cell->getChildren() : nullptr;
        // The row must be the cell's first child; an empty cell or a child of another type gives
        // null.
        return children && children->count() ? dynamic_cast<ZR_NodePVPInfo*>(children->objectAtIndex(0)) : nullptr;
    }
    ZR_NodePVPInfo* row(ZR_DataPVPRank* record, bool tutorial = false)
    {
        // Null when the row could not be made. Otherwise the test's scene holds it, and loops
        // remove it before the next case.
        ZR_NodePVPInfo* r = ZR_NodePVPInfo::create(record, tutorial);
        if (r)
            scene->addChild(r);
        return r;
    }
};

}  // namespace

// The numbers fit index = rank - 470: 31 rows run from rank 470 at index 0 to the player's 500 at
// index 30. Rank 480 is then index 10, and the tutorial row, two above the player's own, is index
// 28 with rank 498.
TEST_F(PvpRankingTest, APlayerAt500OpensAtTheRank480RowWithRow498FlaggedForTheTutorial)
{
    fillAround(500);
    ZR_LayerPVPRanking* list = ranking();
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, list->getTable());
    EXPECT_GT(list->getCellSize().height, 0.0f);
    EXPECT_EQ(31u, list->numberOfCellsInTableView(list->getTable()));
    EXPECT_EQ(30, list->getOwnIndex());
    EXPECT_EQ(10, topRow(list)) << "rank 480, the first the player may challenge";
    EXPECT_EQ(28, list->tutorialIndex());
    ZR_NodePVPInfo* flagged = rowAt(list, 28);
    ASSERT_NE(nullptr, flagged);
    EXPECT_EQ(498, flagged->getRecord()->getRoleRank());
    EXPECT_TRUE(flagged->isTutorial());
    // The neighbouring row is read as well, since a flag set on every row would pass the check
    // above.
    ZR_NodePVPInfo* other = rowAt(list, 27);
    ASSERT_NE(nullptr, other);
    EXPECT_FALSE(other->isTutorial());
}

TEST_F(PvpRankingTest, OpensAtTheTopWhenThePlayerIsFirstOrNothingCanBeChallenged)
{
    struct Case
    {
        const char* name;
        bool ownFirst;
        bool anyChallenge;
    };
    // The first case has challengeable rows but must ignore them: rank 2 sits at index 1, below
    // the player's own row, and the list still opens at index 0. In the second there is nothing to
    // scroll to.
    const Case cases[] = {{"own rank 1 first, rank 2 challengeable", true, true},
                          {"no challengeable row", false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_DataPVPManager* arena = ZR_DataPVPManager::getInstance();
        // The rank array outlives the list, so without this the second case would still hold the
        // first one's challengeable ranks.
        arena->getPVPRankArray()->removeAllObjects();
        if (c.ownFirst)
            addRank(kOwnId, 1, false, "本人");
        // Ranks 2 to 6 are open to challenge in the first case, none in the second.
        for (unsigned short r = 2; r <= 16; ++r)
            addRank(40000 + r, r, c.anyChallenge && r <= 6);
        ZR_LayerPVPRanking* list = ranking();
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(0, topRow(list));
        list->removeFromParent();
    }
}

TEST_F(PvpRankingTest, TheTutorialRowIsTheTwelfthWithoutTheOwnRowAndNoneInAShortList)
{
    ZR_DataPVPManager* arena = ZR_DataPVPManager::getInstance();
    // None of these records carries the player's id, hence the own index of -1 below. The tutorial
    // then falls on index 11, the last of the twelve.
    for (unsigned short r = 1; r <= 12; ++r)
        addRank(40000 + r, r, false);
    ZR_LayerPVPRanking* list = ranking();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(-1, list->getOwnIndex());
    EXPECT_EQ(11, list->tutorialIndex());
    list->removeFromParent();

    // With no records the list must still be created, with zero cells and -1 for the tutorial row.
    arena->getPVPRankArray()->removeAllObjects();
    list = ranking();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(0u, list->numberOfCellsInTableView(list->getTable()));
    EXPECT_EQ(-1, list->tutorialIndex());
}

TEST_F(PvpRankingTest, AChallengeReplyRebuildsTheTableAtTheFirstChallengeableRow)
{
    fillAround(500);
    ZR_LayerPVPRanking* list = ranking();
    ASSERT_NE(nullptr, list);
    CCTableView* table = list->getTable();
    // The maximum offset shows the end of the list. The move is not animated, so it has taken
    // effect by the next line.
    table->setContentOffset(table->maxContainerOffset(), false);
    // Makes sure the list really left its opening position; otherwise the check after the reply
    // would pass even if nothing had scrolled.
    ASSERT_NE(10, topRow(list));
    // Kept for its address alone. The rebuild may free this row, so it must not be dereferenced
    // after the reply.
    ZR_NodePVPInfo* before = rowAt(list, 12);
    reply(10805, "00", list);
    zrtest::PumpFrames(2);
    EXPECT_EQ(10, topRow(list));
    EXPECT_NE(before, rowAt(list, 12)) << "rows made anew";
}

// Each case pairs a record's state with the marks and buttons expected from it. Friendship and
// enmity come from the friend manager by role id, the emperor mark from a name, and the rest from
// the record.
TEST_F(PvpRankingTest, ARowShowsItsPlayerWithTheRightMarksAndButton)
{
    struct Case
    {
        const char* name;
        unsigned int roleId;
        bool canFight;
        std::string guild;
        bool isFriend, isEnemy, emperor;
        // shown
        bool battle, check, friendMark, enemyMark;
        const char* guildLine;
    };
    // Two cases settle conflicts: a friend who is also an enemy shows just the friend mark, and
    // the player's own row shows neither button although its record says it can be fought. In the
    // other cases exactly one of the two buttons is visible, chosen by canFight.
    const Case cases[] = {
        {"challengeable, no guild", 50001, true, "", false, false, false, true, false, false, false, ""},
        {"not challengeable, a guild", 50002, false, "龙骧营", false, false, false, false, true, false, false,
         "联盟:龙骧营"},
        {"a friend who is also an enemy", 50003, true, "", true, true, false, true, false, true, false, ""},
        {"an enemy", 50004, false, "", false, true, false, false, true, false, true, ""},
        {"the emperor", 50005, true, "", false, false, true, true, false, false, false, ""},
        {"the player's own row", kOwnId, true, "", false, false, false, false, false, false, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_FriendManager* friends = ZR_FriendManager::getInstance();
        // Both lists belong to a singleton, so marks from the previous case would otherwise carry
        // over.
        friends->getFriendArray()->removeAllObjects();
        friends->getEnemyArray()->removeAllObjects();
        if (c.isFriend)
            addFriend(friends->getFriendArray(), c.roleId);
        if (c.isEnemy)
            addFriend(friends->getEnemyArray(), c.roleId);
        const std::string name = "玩家" + std::to_string(c.roleId);
        // The emperor is matched by name, not by role id. Names are built from the id, as in
        // 玩家50005, so the substitute name 别人 matches no row here.
        ZR_MoneyEevntManager::getInstance()->getSignEmperor()->setEmperor(c.emperor ? name.c_str() : "别人");
        ZR_DataPVPRank* record = addRank(c.roleId, 37, c.canFight, name, c.guild);
        ZR_NodePVPInfo* r = row(record);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.battle, shown(r->getNodeBattle()));
        EXPECT_EQ(c.check, shown(r->getNodeCheck()));
        EXPECT_EQ(c.friendMark, shown(r->getNodeFriend()));
        EXPECT_EQ(c.enemyMark, shown(r->getNodeEnemy()));
        EXPECT_EQ(c.emperor, shown(r->getIsEmper()));
        EXPECT_EQ(c.guildLine, text(r->getUnion()));
        EXPECT_EQ(name, text(r->getRoleName()));
        EXPECT_EQ("37", text(r->getRoleRank()));
        r->removeFromParent();
    }
}

TEST_F(PvpRankingTest, EveryRankHasARowLayout)
{
    // Takes in rank 0 and both sides of 3/4 and 10/11. Whatever layout a rank gets, it must have a
    // label with the plain number and a visible fight button.
    for (unsigned short rank : {0, 1, 2, 3, 4, 10, 11, 500})
    {
        SCOPED_TRACE(rank);
        ZR_NodePVPInfo* r = row(addRank(50000 + rank, rank, true));
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(std::to_string(rank), text(r->getRoleRank()));
        EXPECT_TRUE(shown(r->getNodeBattle()));
        r->removeFromParent();
    }
}

TEST_F(PvpRankingTest, TheFightButtonChallengesWithTriesAndOffersTriesWithout)
{
    ZR_DataPVPRank* record = addRank(50010, 480, true, "对手甲", "龙骧营");
    ZR_NodePVPInfo* r = row(record);
    ASSERT_NE(nullptr, r);

    ZR_RoleData::getInstance()->setPVPTimes(0);
    r->onFightClicked(nullptr);
    // A check that nothing was sent comes after fence(); waitFor() is for requests that are
    // expected.
    fence();
    EXPECT_TRUE(sent(10804).empty()) << "no tries: nothing is sent";
    // Either kind of message satisfies this; it fails when both lists are empty.
    EXPECT_FALSE(dialogs.boxes.empty() && dialogs.lites.empty()) << "the buy-tries prompt";

    ZR_RoleData::getInstance()->setPVPTimes(3);
    // Drops earlier wait boxes, so the one read at the end belongs to this click.
    dialogs.waits.clear();
    r->onFightClicked(nullptr);
    ASSERT_TRUE(waitFor(10804, 1));
    // The request is six bytes: role id 50010 in four, then rank 480 in two.
    EXPECT_EQ(arenatab::hex(HexOf(50010, 4) + HexOf(480, 2)), sent(10804)[0]);
    // The challenged player is also kept in the arena manager, with the same id and rank as the
    // request.
    ZR_DataPVPRank* target = ZR_DataPVPManager::getInstance()->getTarget();
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(50010u, target->getRoleID());
    EXPECT_EQ(480, target->getRoleRank());
    ASSERT_FALSE(dialogs.waits.empty());
    EXPECT_EQ(60.0f, dialogs.waits.back().second);
}

TEST_F(PvpRankingTest, TheViewButtonsAskForTheOtherPlayersLineupButNotTheOwn)
{
    ZR_NodePVPInfo* other = row(addRank(50020, 400, false));
    ZR_NodePVPInfo* own = row(addRank(kOwnId, 500, false, "本人"));
    ASSERT_NE(nullptr, other);
    ASSERT_NE(nullptr, own);
    // The own row is clicked first. Anything it sent would raise the total above the two requests
    // that the other row accounts for.
    own->onCheckClicked(nullptr);
    own->onCompareClick(nullptr);
    other->onCheckClicked(nullptr);
    other->onCompareClick(nullptr);
    ASSERT_TRUE(waitFor(10419, 2));
    fence();
    const std::vector<std::string> asked = sent(10419);
    ASSERT_EQ(2u, asked.size());
    // Both buttons send the same body: the role id in four bytes, then two zero bytes.
    for (const std::string& a : asked)
        EXPECT_EQ(arenatab::hex(HexOf(50020, 4) + "00 00"), a);
}

TEST_F(PvpRankingTest, ATapOnAVisibleFightButtonChallengesThroughTheTable)
{
    fillAround(500);
    ZR_LayerPVPRanking* list = ranking();
    ASSERT_NE(nullptr, list);
    zrtest::PumpFrames(2);
    // The top row's fight button, as a person taps it.
    CCTableViewCell* cell = list->getTable()->cellAtIndex(10);
    // cellAtIndex() gives null for a row that is not on show, so this also confirms that index 10
    // is in view after opening.
    ASSERT_NE(nullptr, cell);
    ZR_NodePVPInfo* top = gerscreens::all<ZR_NodePVPInfo>(cell).empty() ? nullptr : gerscreens::all<ZR_NodePVPInfo>(cell)[0];
    ASSERT_NE(nullptr, top);
    CCMenuItem* fight = nullptr;
    for (CCMenuItem* item : gerscreens::all<CCMenuItem>(top->getNodeBattle()))
        fight = item;
    ASSERT_NE(nullptr, fight);
    gerscreens::tapNode(fight);
    ASSERT_TRUE(waitFor(10804, 1));
    // Rank 480 carries role id 40480 in the filled list, which proves that the tap reached the top
    // row and not a neighbour.
    EXPECT_EQ(arenatab::hex(HexOf(40480, 4) + HexOf(480, 2)), sent(10804)[0]);
}

}  // namespace test_pvp_ranking
