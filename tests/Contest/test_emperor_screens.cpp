// The emperor contest's screens from their shipped layouts, with a set server
// clock, time zone and random source: the stage line and replay buttons, the
// bet buttons of the day, the bracket lines, the live view and its close, the
// bet popup's cap, the bet results, the replay list and the screens' lifetimes.

#include <cstdlib>
#include <memory>
#include <ctime>

#include "../Arena/ArenaTabTestSupport.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "ScopedTimeZone.h"
#include "SocketHeartBit.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_EmperorLiveData.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/Contest/ZR_LayerEmperor.h"
#include "Game/Contest/ZR_LayerEmperorBet.h"
#include "Game/Contest/ZR_LayerEmperorGuess.h"
#include "Game/Contest/ZR_LayerEmperorHelp.h"
#include "Game/Contest/ZR_LayerEmperorReplay.h"
#include "Game/Contest/ZR_NodeEmperorRpUnit.h"

namespace test_emperor_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using arenatab::str;
using zrtest::HexOf;

namespace {

// Friday 18 December 2026, 19:59:00 UTC.
const unsigned int kFriday1959 = 1797623940u;

// Each test puts state into the manager, opens the bracket in the shared scene, feeds it server
// replies, and then checks the labels, the short dialogs and the requests that went out.
class EmperorScreensTest : public arenatab::ArenaTabTest
{
protected:
    void SetUp() override
    {
        // With UTC0 the local time equals UTC, so kFriday1959 reads as Friday 19:59 on every
        // machine. The weekday and hour cases below depend on that, so the zone is set before
        // anything else is built.
        m_zone.reset(new zrtest::ScopedTimeZone("UTC0"));
        std::srand(1);
        arenatab::ArenaTabTest::SetUp();
        ZR_EmperorDataManager::getInstance();
    }
    void TearDown() override
    {
        // The screens go first: the bracket's destructor sends its quit through
        // the manager, which would otherwise be made anew for the next test.
        arenatab::ArenaTabTest::TearDown();
        // Dropping the manager also drops the round, bet and player list a test has set, so the
        // next test starts from a new one.
        ZR_EmperorDataManager::destoryInstance();
        m_zone.reset();  // the zone the run was given comes back
    }
    std::unique_ptr<zrtest::ScopedTimeZone> m_zone;
    ZR_EmperorDataManager* data() { return ZR_EmperorDataManager::getInstance(); }

    // Sets the clock as the server does, by a 10014 reply with four bytes of seconds to the
    // heartbeat object. A failed ASSERT here leaves just this helper; the calling test runs on,
    // already marked as failed.
    void setServerTime(unsigned int seconds)
    {
        SocketHeartBit* heart = SocketClient::getInstance()->getSocketHeartBit();
        ASSERT_NE(nullptr, heart);
        reply(10014, HexOf(seconds, 4), heart);
        ASSERT_EQ(seconds, SocketClient::getInstance()->getServerTime());
    }
    // Players 1 to 8 (role ids 101 to 108), with their RoundNum.
    void bracket(const std::vector<unsigned char>& roundNums)
    {
        // This is the manager's own list, changed in place. The tests fill it before open(),
        // because the screen draws its heads and lines from it.
        CCArray* list = data()->getBetArray();
        list->removeAllObjects();
        for (size_t i = 0; i < roundNums.size(); ++i)
        {
            ZR_EmperorData* p = new ZR_EmperorData();
            p->setRoleID(101 + (unsigned int)i);
            p->setRoleName((std::string("主公") + std::to_string(i + 1)).c_str());
            p->setRoundNum(roundNums[i]);
            list->addObject(p);
            // The array retained the player when it was added. Giving up the reference from new
            // leaves the array as its sole owner, so removeAllObjects() can free it.
            p->release();
        }
    }
    // The scene owns the screen after addChild, so a test ends it with removeFromParent() and must
    // not use the pointer afterwards. The one frame lets the opening settle before the checks.
    ZR_LayerEmperor* open()
    {
        ZR_LayerEmperor* screen = ZR_LayerEmperor::create();
        scene->addChild(screen);
        zrtest::PumpFrames(1);
        return screen;
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    // Which of the seven replay (or bet) buttons show, as "1234567" digits.
    static std::string shownButtons(ZR_LayerEmperor* screen, bool bets)
    {
        std::string out;
        for (int i = 0; i < 7; ++i)
        {
            // Index 0 gives digit 1. By the expected values below, 1 to 4 are the quarter-finals,
            // 5 and 6 the semi-finals and 7 the final. A missing button fails the test but is not
            // dereferenced.
            CCControlButton* b = bets ? screen->getBetButton(i) : screen->getReplayButton(i);
            EXPECT_NE(nullptr, b);
            if (b && b->isVisible())
                out += char('1' + i);
        }
        return out;
    }
    // The lines of the live list: "[heading]" or "attacker-defender".
    static std::vector<std::string> liveRows(ZR_LayerEmperor* screen)
    {
        std::vector<std::string> out;
        CCArray* list = screen->getLiveList();
        // A null list gives no rows, which is the state after the live view has closed.
        for (unsigned int i = 0; list && i < list->count(); ++i)
        {
            CCObject* o = list->objectAtIndex(i);
            // The list mixes two kinds of object, told apart by their class. A heading also gets
            // its type number behind the bracket, as in "[...]2", so the expected rows check the
            // type too.
            if (ZR_KingFightUnitDescrible* d = dynamic_cast<ZR_KingFightUnitDescrible*>(o))
                out.push_back("[" + std::string(d->getDescrible()) + "]" + std::to_string(d->getType()));
            else if (ZR_EmperorLiveData* f = dynamic_cast<ZR_EmperorLiveData*>(o))
                out.push_back(std::string(f->getAttackName()) + "-" + f->getDefineName());
        }
        return out;
    }
    // The body of one 12806 broadcast: both names, the match position, the game number and an
    // eight-byte fight id. The id is fixed at 2A, and a replay request for the row must send the
    // same eight bytes back.
    static std::string liveFight(const std::string& atk, const std::string& def, unsigned char pos,
                                 unsigned char lround)
    {
        return str(atk) + " " + str(def) + " 01 " + HexOf(pos, 1) + " " + HexOf(lround, 1) + " 00 00 00 00 00 00 00 2A";
    }
    // The bet popup opened as the bracket's 12816 handler opens it.
    ZR_LayerEmperorBet* offer(ZR_LayerEmperor* screen, unsigned int worth0, unsigned int silver0, unsigned int roleId1 = 102,
                              unsigned int worth1 = 5)
    {
        // Player one is 00 00 00 65, role id 101, the first player bracket() makes; player two is
        // 102 by default. Only the first stake varies, the others stay at 5000 and 10000 silver.
        reply(12816,
              "01 01 " + HexOf(silver0, 4) + " 02 00 00 13 88 03 00 00 27 10 00 00 00 65 " + HexOf(worth0, 4) + " " +
                  HexOf(roleId1, 4) + " " + HexOf(worth1, 4),
              data(), screen);
        zrtest::PumpFrames(1);
        // Returns the first popup found, or null if the offer opened none. The tests close an
        // earlier popup before the next offer, as otherwise the old one could be returned.
        for (ZR_LayerEmperorBet* bet : gerscreens::all<ZR_LayerEmperorBet>(scene))
            return bet;
        return nullptr;
    }
};

}  // namespace

TEST_F(EmperorScreensTest, TheStageLineAndReplayButtonsFollowRoundAndGame)
{
    struct Case
    {
        unsigned char round, lround;
        int secondsLeft;
        const char* line;
        const char* replays;
    };
    // With time left the line names the coming game, lround + 1, after two spaces; at zero it
    // names the running game, lround, after one. So 1/1 reads game 2 with 100 seconds left but
    // game 1 at zero. A stage's replay buttons come once one of its games is over: 2/2 at zero has
    // game 1 behind it and shows 5 and 6, while 2/0 still shows just 1 to 4.
    const Case cases[] = {
        {1, 0, 100, "四强赛  第1局", ""},
        {1, 1, 0, "四强赛 第1局", ""},
        {1, 1, 100, "四强赛  第2局", "1234"},
        {2, 0, 100, "半决赛  第1局", "1234"},
        {2, 2, 0, "半决赛 第2局", "123456"},
        {3, 1, 0, "决赛 第1局", "123456"},
        {3, 1, 5, "决赛  第2局", "1234567"},
        {4, 0, 3600, "下一届开始时间", "1234567"},
        {5, 0, 3600, "下一届开始时间", ""},
        {0, 0, 3600, "  第1局", ""},
    };
    setServerTime(kFriday1959);
    for (const Case& c : cases)
    {
        // Names the round, game and seconds of the row in a failure message, since all rows share
        // the same checks.
        SCOPED_TRACE(std::to_string(c.round) + "/" + std::to_string(c.lround) + "/" + std::to_string(c.secondsLeft));
        data()->setRound(c.round);
        data()->setLround(c.lround);
        data()->setNextFIghtTime(kFriday1959 + c.secondsLeft);
        ZR_LayerEmperor* screen = open();
        EXPECT_NE(nullptr, gerscreens::labelShowing(screen, c.line)) << "the stage line";
        EXPECT_EQ(c.replays, shownButtons(screen, false));
        screen->removeFromParent();
    }
}

TEST_F(EmperorScreensTest, TheCountdownShowsDaysOrAClockAndPlayingAtZero)
{
    struct Case
    {
        int secondsLeft;
        const char* shown;
    };
    // 90061 is one day plus 01:01:01, and from a full day on only the days are shown. 86399 is one
    // second short of a day and still gives a clock. Zero and less both mean the game is being
    // played.
    const Case cases[] = {{90061, "1天后开启"}, {3661, "01:01:01"}, {86399, "23:59:59"}, {0, "比赛中"}, {-5, "比赛中"}};
    setServerTime(kFriday1959);
    data()->setRound(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.secondsLeft);
        // The sum is made in unsigned 32 bits before it is widened, so -5 wraps round to five
        // seconds before the clock and not to a huge value.
        data()->setNextFIghtTime((unsigned long long)(kFriday1959 + c.secondsLeft));
        ZR_LayerEmperor* screen = open();
        EXPECT_NE(nullptr, gerscreens::labelShowing(screen, c.shown));
        screen->removeFromParent();
    }
    // Round 1 matters here: in round 4, between two editions, a time that has run out does make
    // the screen ask with 12803, as a later test shows.
    fence();
    EXPECT_TRUE(sent(12803).empty()) << "a running stage does not ask again at zero";
}

TEST_F(EmperorScreensTest, BetButtonsAreTheDaysMatchesUntilEightInTheEvening)
{
    struct Case
    {
        unsigned int now;
        unsigned short isBet;
        const char* bets;
    };
    // The round stays 1 throughout, so it is the weekday that picks the buttons: Thursday the
    // quarter-finals, Friday the semi-finals, Saturday the final and Sunday none. Friday's pair of
    // rows, 60 seconds apart, pins the limit at 20:00 itself.
    const Case cases[] = {
        {kFriday1959, 2, "56"},
        {kFriday1959 + 60, 2, ""},             // Friday 20:00
        {1797760800u, 2, ""},                  // Sunday 10:00
        {1797501600u, 2, "1234"},              // Thursday 10:00
        {1797674400u, 2, "7"},                 // Saturday 10:00
        {kFriday1959, 1, ""},                  // a bet already placed
    };
    data()->setRound(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.now) + " IsBet " + std::to_string(c.isBet));
        setServerTime(c.now);
        data()->setIsBet(c.isBet);
        // The game is kept an hour ahead in every case, because a countdown at zero hides the bet
        // buttons too and would blur what the day decides.
        data()->setNextFIghtTime(c.now + 3600);
        ZR_LayerEmperor* screen = open();
        EXPECT_EQ(c.bets, shownButtons(screen, true));
        if (c.isBet == 2)
        {
            // While no bet has been placed, the bet texts show dashes in place of a player and a
            // stake.
            EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "--"));
        }
        screen->removeFromParent();
    }
}

TEST_F(EmperorScreensTest, TheBetButtonsGoWhenTheGameStartsAndTheDayMovesOn)
{
    // A tick after 20:00 keeps the buttons the redraw showed; only zero hides them.
    setServerTime(kFriday1959 + 30);
    data()->setRound(2);
    data()->setIsBet(2);
    // The game is 60 seconds ahead of the clock set above. The 40 one-second frames leave 20 to
    // go, and the next 30 pass the start by ten.
    data()->setNextFIghtTime(kFriday1959 + 90);
    ZR_LayerEmperor* screen = open();
    EXPECT_EQ("56", shownButtons(screen, true));
    zrtest::PumpFrames(40, 1.0f);  // 20:00:10, the game still ahead
    EXPECT_EQ("56", shownButtons(screen, true));
    zrtest::PumpFrames(30, 1.0f);  // past the game's start
    EXPECT_EQ("", shownButtons(screen, true));
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "比赛中"));
}

TEST_F(EmperorScreensTest, PlayersWhoWentThroughHideTheirLinesAndTheEmperorHisHalf)
{
    setServerTime(kFriday1959);
    data()->setRound(4);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    // Slot 2 won its quarter-final, slot 6 its semi-final too and is the emperor.
    bracket({0, 2, 1, 0, 1, 3, 0, 0});
    // bracket() numbers its players from 101, so 106 is slot 6, in the third pair and the second
    // half.
    data()->setemperorID(106);
    data()->setBetRoleID(102);
    data()->setBetMoney(3000);
    data()->setIsBet(1);
    ZR_LayerEmperor* screen = open();
    // A slot's line goes from RoundNum 2 on: slots 2 and 6 lose theirs, while slots 3 and 5 with
    // RoundNum 1 keep them.
    const bool slots[8] = {true, false, true, true, true, false, true, true};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(slots[i], screen->getSlotLine(i)->isVisible()) << "slot line " << i + 1;
    // A pair's line goes when one of its two players has RoundNum 3. Slot 6 has index 5, and 5 / 2
    // gives pair index 2. Slot 2 with RoundNum 2 leaves its pair's line in place.
    const bool pairs[4] = {true, true, false, true};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pairs[k], screen->getPairLine(k)->isVisible()) << "pair line " << k + 1;
    // The half is chosen by the emperor's slot: index 5 / 4 gives half 1, so the first half keeps
    // its line.
    EXPECT_TRUE(screen->getHalfLine(0)->isVisible());
    EXPECT_FALSE(screen->getHalfLine(1)->isVisible());
    EXPECT_EQ(9u, gerscreens::all<ZR_NodeEmperorHead>(screen).size()) << "eight slots and the emperor";
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "主公6")) << "the emperor's name";
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "主公2")) << "the bet player";
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "3000")) << "the stake";

    // A bet player not in the bracket leaves the bet texts as they were.
    data()->setBetRoleID(999);
    data()->setBetMoney(7000);
    // Redraws the open screen from the manager. The stake must not change alone, or 7000 would
    // stand beside the name of the earlier player.
    screen->onResetWnd();
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "3000"));
    EXPECT_EQ(nullptr, gerscreens::labelShowing(screen, "7000"));
}

TEST_F(EmperorScreensTest, TappingOnesOwnHeadComparesNothing)
{
    setServerTime(kFriday1959);
    data()->setRound(1);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    bracket({0, 0});
    // Slot 1 becomes the player himself, before the screen is opened, so that the two heads cover
    // both outcomes of a tap.
    static_cast<ZR_EmperorData*>(data()->getBetArray()->objectAtIndex(0))->setRoleID(kOwnId);
    ZR_LayerEmperor* screen = open();
    std::vector<ZR_NodeEmperorHead*> heads = gerscreens::all<ZR_NodeEmperorHead>(screen);
    ASSERT_EQ(2u, heads.size());
    gerscreens::tapNode(heads[0]);
    EXPECT_EQ((std::vector<std::string>{"不能对比自己"}), dialogs.lites);
    gerscreens::tapNode(heads[1]);
    fence();
    EXPECT_TRUE(sent(10419).size() == 1u);
    // The request is the tapped player's role id in four bytes, 102 being 66 in hex, and two zero
    // bytes. A single request also shows that the tap on one's own head sent none.
    EXPECT_EQ(arenatab::hex(HexOf(102, 4) + " 00 00"), sent(10419).at(0));
}

TEST_F(EmperorScreensTest, LiveFightsGetAHeadingPerGameByTheirMatch)
{
    setServerTime(kFriday1959);
    data()->setRound(2);
    // A start time ten seconds in the past means the game is being played, which is when live
    // fights arrive.
    data()->setNextFIghtTime(kFriday1959 - 10);
    ZR_LayerEmperor* screen = open();
    EXPECT_FALSE(screen->getNodeLive()->isVisible());
    reply(12806, liveFight("甲", "乙", 5, 2), data(), screen);
    EXPECT_TRUE(screen->getNodeLive()->isVisible());
    EXPECT_FALSE(screen->getNodeClose()->isVisible());
    reply(12806, liveFight("丙", "丁", 6, 2), data(), screen);
    reply(12806, liveFight("甲", "乙", 5, 3), data(), screen);
    reply(12806, liveFight("戊", "己", 7, 3), data(), screen);
    reply(12806, liveFight("庚", "辛", 1, 1), data(), screen);
    reply(12806, str("cut") + " 00", data(), screen);  // not read whole: no row
    // A new heading comes when the game number changes, not with each match: positions 5 and 6
    // share game 2, and position 7 stays under the game 3 heading that position 5 opened. The
    // position of the first fight gives the heading its stage name. Three headings and five fights
    // make the eight cells counted below.
    EXPECT_EQ((std::vector<std::string>{"[-------------半决赛  第2局-------------]2", "甲-乙", "丙-丁",
                                        "[-------------半决赛  第3局-------------]2", "甲-乙", "戊-己",
                                        "[-------------8进4  第1局-------------]2", "庚-辛"}),
              liveRows(screen));
    zrtest::PumpFrames(2);
    EXPECT_EQ(8u, screen->numberOfCellsInTableView(screen->getLiveTable()));
    // A live row's replay holds its fight in the manager for the battle scene's replay-again.
    ZR_NodeEmperorRpUnit* fightRow = nullptr;
    // Heading rows have no record, so the loop takes the first row that has one.
    for (ZR_NodeEmperorRpUnit* row : gerscreens::all<ZR_NodeEmperorRpUnit>(screen->getLiveTable()))
        if (row->getRecord() && !fightRow)
            fightRow = row;
    ASSERT_NE(nullptr, fightRow);
    fightRow->onClickReport(nullptr);
    fence();
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 2A"}), sent(12817));
    // Compares pointers, not contents: the manager must hold the very record that the row shows.
    EXPECT_EQ(fightRow->getRecord(), data()->getNowData());
}

TEST_F(EmperorScreensTest, TheLiveViewFollowsTheNewestFightOrKeepsTheReadersRows)
{
    setServerTime(kFriday1959);
    data()->setRound(1);
    data()->setNextFIghtTime(kFriday1959 - 10);
    ZR_LayerEmperor* screen = open();
    reply(12806, liveFight("甲", "乙", 1, 1), data(), screen);
    CCTableView* table = screen->getLiveTable();
    ASSERT_NE(nullptr, table);
    // The heights are taken from the shipped layout, so the test fills exactly as many rows as
    // that view holds. The heading counts as a row too. All fights are position 1, game 1, so no
    // second heading upsets the count.
    const float view = table->getViewSize().height;
    const float cell = screen->cellSizeForTable(table).height;
    ASSERT_GT(cell, 0.0f);
    ASSERT_GT(view, 2 * cell) << "the live view holds a few rows";
    // Fill while the next row still fits.
    while ((screen->getLiveList()->count() + 1) * cell < view)
        reply(12806, liveFight("丙", "丁", 1, 1), data(), screen);

    struct Case
    {
        const char* what;
        float before, after;  // offset y as the reader left it, and after one more fight
    };
    // Offset 0 shows the newest row at the bottom. One more row pushes the older ones up by a
    // cell, so a reader who is to keep his rows needs an offset one cell lower: -2 cells becomes
    // -3. The first case goes to 0 from any offset, because until then all rows fitted. Each case
    // builds on the rows the one before it added, so their order matters.
    const Case cases[] = {
        {"the first row that no longer fits shows the newest", -5.0f, 0.0f},
        {"a reader at the newest row follows", 0.0f, 0.0f},
        {"a reader further up keeps his rows", -2 * cell, -3 * cell},
        {"and again", -3 * cell, -4 * cell},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without animation the offset holds at once, so the next fight finds the reader where the
        // case puts him.
        table->setContentOffset(CCPoint(0, c.before), false);
        const unsigned int rows = screen->getLiveList()->count();
        reply(12806, liveFight("丙", "丁", 1, 1), data(), screen);
        ASSERT_EQ(rows + 1, screen->numberOfCellsInTableView(table)) << "one more row, no heading";
        EXPECT_FLOAT_EQ(c.after, table->getContentOffset().y);
    }
}

TEST_F(EmperorScreensTest, TheEndOfTheBroadcastClosesTheLiveViewAfterAMinuteAndAsksAgain)
{
    setServerTime(kFriday1959);
    data()->setRound(2);
    data()->setNextFIghtTime(kFriday1959 - 10);
    ZR_LayerEmperor* screen = open();
    reply(12806, liveFight("甲", "乙", 5, 1), data(), screen);
    // The end of the broadcast has an empty body. It leaves the rows on show, brings up the close
    // control and starts the minute.
    reply(12820, "", data(), screen);
    EXPECT_EQ((std::vector<std::string>{"1分钟后自动或点按钮关闭"}), dialogs.lites);
    EXPECT_TRUE(screen->getNodeClose()->isVisible());
    zrtest::PumpFrames(59, 1.0f);
    EXPECT_TRUE(screen->getNodeLive()->isVisible()) << "still open before the minute is over";
    fence();
    EXPECT_TRUE(sent(12803).empty());
    // Together with the 59 frames above this makes 61 seconds, one past the limit, so the check
    // does not hang on the exact frame in which the timer fires.
    zrtest::PumpFrames(2, 1.0f);
    EXPECT_FALSE(screen->getNodeLive()->isVisible());
    EXPECT_EQ(nullptr, screen->getLiveList());
    // The table may still ask for its cell count after the list is gone, so a null list must count
    // as no rows.
    EXPECT_EQ(0u, screen->numberOfCellsInTableView(nullptr));
    fence();
    EXPECT_EQ(1u, sent(12803).size());
    EXPECT_FALSE(dialogs.waits.empty());

    // The close control ends a new broadcast at once; the timer of the old one is gone.
    reply(12806, liveFight("丙", "丁", 6, 1), data(), screen);
    // The second broadcast begins with an empty list and its own heading; nothing of the first one
    // is carried over.
    EXPECT_EQ((std::vector<std::string>{"[-------------半决赛  第1局-------------]2", "丙-丁"}), liveRows(screen));
    screen->onCloseLiveClick(nullptr);
    EXPECT_FALSE(screen->getNodeLive()->isVisible());
    // Longer than a whole minute, so a timer left over from the first broadcast would have fired
    // and sent a third request.
    zrtest::PumpFrames(61, 1.0f);
    fence();
    EXPECT_EQ(2u, sent(12803).size()) << "closing twice asks twice, never a third time";
}

TEST_F(EmperorScreensTest, AnEnterReplyWithTheNextEditionAlreadyDueAsksOnlyFromTheScheduledTick)
{
    setServerTime(kFriday1959);
    // Round 4 is the wait between two editions. A start time already past then means the bracket
    // on show is out of date and has to be asked for again.
    data()->setRound(4);
    data()->setNextFIghtTime(kFriday1959 - 100);
    ZR_LayerEmperor* screen = open();
    fence();
    EXPECT_TRUE(sent(12803).empty()) << "opening does not ask at once";
    zrtest::PumpFrames(1, 1.0f);
    fence();
    EXPECT_EQ(1u, sent(12803).size()) << "the scheduled tick asks";
    // Each answer that is still past: no request from the handler itself.
    for (int i = 0; i < 3; ++i)
        reply(12804, "01", data(), screen);
    // Three replies have come and the count is still one. A handler that asked by itself would
    // have made it four, and with a server that keeps giving a past time, request and reply would
    // chase each other without pause.
    fence();
    EXPECT_EQ(1u, sent(12803).size());
    zrtest::PumpFrames(2, 1.0f);  // the timer starts on the first frame, fires on the next
    fence();
    EXPECT_EQ(2u, sent(12803).size()) << "one more only from the next scheduled tick";
}

TEST_F(EmperorScreensTest, TheBetCapAddsWorthAndStakeWideAndAStrangerIsWorthNothing)
{
    setServerTime(kFriday1959);
    data()->setRound(2);
    data()->setIsBet(2);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    bracket({0, 0});
    // Enough silver for every stake in the table, so a refusal can only come from the cap on a
    // player's worth and not from the player's purse.
    ZR_RoleData::getInstance()->setCoin(2000000000);
    ZR_LayerEmperor* screen = open();
    // Notes which match the bet is for. The position comes back as the first byte, 05, of the
    // 12813 request below.
    data()->cs_emperor_bet_info(5);
    struct Case
    {
        unsigned int worth, silver;
        bool sent;
    };
    // The cap is 2000000000 for worth and stake together: 1999999000 + 1000 just reaches it and
    // goes through, 1001 is refused. 4294967295 + 1000 would wrap to 999 in 32 bits and pass, so
    // the sum must be made in a wider type.
    const Case cases[] = {
        {1999999000u, 1000u, true},
        {1999999000u, 1001u, false},
        {4294967295u, 1000u, false},  // no wrap at 32 bits
        {0u, 2000000000u, true},
    };
    // sent() keeps the requests of the earlier cases, so the expected number grows with each
    // accepted bet and is not reset.
    size_t bets = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.worth) + "+" + std::to_string(c.silver));
        dialogs.lites.clear();
        ZR_LayerEmperorBet* bet = offer(screen, c.worth, c.silver);
        ASSERT_NE(nullptr, bet);
        bet->oFiCoin1Click(nullptr);
        // The popup draws its first player at random, so the test chooses player one itself;
        // otherwise the role id in the request could vary.
        bet->onRoleOneClick(nullptr);
        bet->onBetClick(nullptr, 0);
        fence();
        if (c.sent)
            ++bets;
        ASSERT_EQ(bets, sent(12813).size());
        if (c.sent)
            EXPECT_EQ("05 01 00 00 00 65", sent(12813).back());
        else
            EXPECT_EQ((std::vector<std::string>{"此身价已达上限，请选择其他主公"}), dialogs.lites);
        // A bet that was sent leaves the popup open until the server answers, so the test closes
        // it here before the next offer.
        bet->popLayer(false);
        zrtest::PumpFrames(1);
    }
    // Player two is not in the bracket: blank labels, worth 0 in the cap check.
    ZR_LayerEmperorBet* bet = offer(screen, 1, 1000, 4242, 2000000000u);
    ASSERT_NE(nullptr, bet);
    bet->onRoleTwoClick(nullptr);
    // The choice counts from zero, so 1 is player two, even though he is not in the bracket.
    EXPECT_EQ(1, bet->getChosenRole());
    EXPECT_NE(nullptr, gerscreens::labelShowing(bet, "主公1"));
    bet->onBetClick(nullptr, 0);
    fence();
    // Had his 2000000000 been counted, the stake of 1000 would have gone over the cap and nothing
    // would have been sent. The request still carries his real id, 4242, which is 10 92 in hex.
    ASSERT_EQ(bets + 1, sent(12813).size()) << "a stranger's worth counts 0";
    EXPECT_EQ("05 01 00 00 10 92", sent(12813).back());
}

TEST_F(EmperorScreensTest, TheChosenPlayerAndStakeLookPressed)
{
    setServerTime(kFriday1959);
    data()->setRound(2);
    data()->setIsBet(2);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    bracket({0, 0});
    ZR_LayerEmperor* screen = open();
    ZR_LayerEmperorBet* bet = offer(screen, 100, 1000);
    ASSERT_NE(nullptr, bet);
    // The layout's buttons in order: two players, three stakes, close.
    std::vector<CCMenuItemImage*> items = gerscreens::all<CCMenuItemImage>(bet);
    ASSERT_EQ(6u, items.size());
    // Gives one digit per button, 1 where the normal image shows the same frame as the selected
    // one. That is how a choice stays looking pressed after the finger is lifted. The sixth
    // button, close, is left out.
    auto pressed = [&] {
        std::string out;
        for (int i = 0; i < 5; ++i)
        {
            CCSprite* normal = dynamic_cast<CCSprite*>(items[i]->getNormalImage());
            CCSprite* selected = dynamic_cast<CCSprite*>(items[i]->getSelectedImage());
            out += normal && selected && normal->isFrameDisplayed(selected->displayFrame()) ? '1' : '0';
        }
        return out;
    };
    // The first player is drawn at random, so the expected digits are worked out from the popup's
    // own choice.
    const std::string players = bet->getChosenRole() == 0 ? "10" : "01";
    EXPECT_EQ(players + "100", pressed()) << "the drawn player and the first stake";

    struct Case
    {
        int tap;
        const char* players;  // null: as drawn
        const char* stakes;
        int role, tier;
    };
    // The index of the player not drawn. It serves both as his role and as the place of his
    // button, since the two players come first in the list.
    const int other = 1 - bet->getChosenRole();
    // Stake buttons start at index 2, so the tier is the tap less two: tap 4 gives tier 2. A role
    // of -1 means the choice is not checked in that row. The rows run on one popup, so each starts
    // from what the last one left, and the repeated rows show that a second tap does not undo a
    // choice.
    const Case cases[] = {
        {3, nullptr, "010", -1, 1},
        {3, nullptr, "010", -1, 1},  // the chosen stake again changes nothing
        {4, nullptr, "001", -1, 2},  // bound as "oFiCoin3Click"
        {2, nullptr, "100", -1, 0},
        {other, other == 0 ? "10" : "01", "100", other, 0},
        {other, other == 0 ? "10" : "01", "100", other, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tap);
        gerscreens::tapNode(items[c.tap]);
        EXPECT_EQ(std::string(c.players ? c.players : players.c_str()) + c.stakes, pressed());
        EXPECT_EQ(c.tier, bet->getChosenTier());
        if (c.role >= 0)
            EXPECT_EQ(c.role, bet->getChosenRole());
    }
}

TEST_F(EmperorScreensTest, TheBetNeedsTheSilverAndASuccessRecordsItOnTheBracket)
{
    setServerTime(kFriday1959);
    data()->setRound(2);
    data()->setIsBet(2);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    bracket({0, 0});
    ZR_LayerEmperor* screen = open();
    data()->cs_emperor_bet_info(6);
    // One silver short of the second stake, so that the first attempt fails at the very edge and
    // the 5000 set later just suffices.
    ZR_RoleData::getInstance()->setCoin(4999);
    ZR_LayerEmperorBet* bet = offer(screen, 100, 1000);
    ASSERT_NE(nullptr, bet);
    bet->oFiCoin2Click(nullptr);  // 5000 silver
    EXPECT_EQ(1, bet->getChosenTier());
    bet->onBetClick(nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"银两不足，选择其他档位"}), dialogs.lites);
    ZR_RoleData::getInstance()->setCoin(5000);
    bet->onRoleTwoClick(nullptr);
    bet->onBetClick(nullptr, 0);
    fence();
    // Two clicks and one request: the refused bet never went out.
    ASSERT_EQ(1u, sent(12813).size());
    // Position 6, then the tier counted from one, so tier index 1 is sent as 02, then role id 102,
    // which is 66 in hex.
    EXPECT_EQ("06 02 00 00 00 66", sent(12813).at(0));
    dialogs.lites.clear();
    // The reply holds just a result byte. The stake and the player recorded in the manager
    // therefore come from what was chosen in the popup, which then closes and lets the bracket
    // show them.
    reply(12814, "01", data(), bet);
    zrtest::PumpFrames(2);
    EXPECT_EQ((std::vector<std::string>{"竞猜完成，扣除5000银两"}), dialogs.lites);
    EXPECT_EQ(1, data()->getIsBet());
    EXPECT_EQ(5000u, data()->getBetMoney());
    EXPECT_EQ(102u, data()->getBetRoleID());
    EXPECT_TRUE(gerscreens::all<ZR_LayerEmperorBet>(scene).empty());
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "主公2"));
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "5000"));
}

TEST_F(EmperorScreensTest, RefusedOffersShowTheirTextsAndOpenNothing)
{
    setServerTime(kFriday1959);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    ZR_LayerEmperor* screen = open();
    // The last body starts like a good offer but ends before the stakes and players are complete.
    // It must open no popup, and no text is expected of it here.
    const std::pair<const char*, const char*> cases[] = {
        {"02", "该位置不存在"}, {"03", "已下过注"}, {"04", "不在下注时间内"}, {"01 01 00 00", nullptr}};
    for (const auto& c : cases)
    {
        dialogs.lites.clear();
        reply(12816, c.first, screen);
        zrtest::PumpFrames(1);
        EXPECT_TRUE(gerscreens::all<ZR_LayerEmperorBet>(scene).empty()) << c.first;
        if (c.second)
            EXPECT_EQ((std::vector<std::string>{c.second}), dialogs.lites);
    }
}

TEST_F(EmperorScreensTest, BetResultsShowTheGainOrWhatCameBack)
{
    struct Case
    {
        unsigned int money;
        unsigned char isRight;
        const char* result;
        const char* label;
        const char* coin;
    };
    // A right bet pays back double and a wrong one half, rounded down: 301 gives 602 or 150. Twice
    // 4000000000 does not fit in 32 bits, so the gain needs a wider type. While the match is
    // undecided, both texts are a single space.
    const Case cases[] = {
        {300, 1, "正确", "获得", "600 银两"},
        {300, 2, "错误", "返还", "150 银两"},
        {301, 2, "错误", "返还", "150 银两"},
        {301, 1, "正确", "获得", "602 银两"},
        {4000000000u, 1, "正确", "获得", "8000000000 银两"},
        {300, 3, "还没结束", " ", " "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.money) + "/" + std::to_string(c.isRight));
        ZR_EmperorBetInfoData* bet = new ZR_EmperorBetInfoData();
        // Hands the reference from new over to the pool. No frame runs inside this loop, so the
        // record outlives the checks on its row.
        bet->autorelease();
        bet->setRoleNameA("甲");
        bet->setRoleNameB("乙");
        bet->setRoleNameBet("甲");
        bet->setBetMoney(c.money);
        bet->setIsRight(c.isRight);
        ZR_NodeEmperorGuess* row = ZR_NodeEmperorGuess::create(bet);
        ASSERT_NE(nullptr, row);
        EXPECT_NE(nullptr, gerscreens::labelShowing(row, "甲  对阵  乙"));
        EXPECT_NE(nullptr, gerscreens::labelShowing(row, c.result));
        EXPECT_NE(nullptr, gerscreens::labelShowing(row, c.label));
        EXPECT_NE(nullptr, gerscreens::labelShowing(row, c.coin));
    }
}

TEST_F(EmperorScreensTest, TheBetResultsListOpensFromItsReplyOrSaysThereIsNoBet)
{
    setServerTime(kFriday1959);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    ZR_LayerEmperor* screen = open();
    // With no bet recorded in the manager the answer is given on the spot. The single 12810
    // request counted further down belongs to the second click, after IsBet is set to 1.
    screen->onBetResultClick(nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"主公您尚未参与竞猜"}), dialogs.lites);
    data()->setIsBet(1);
    screen->onBetResultClick(nullptr, 0);
    fence();
    EXPECT_EQ(1u, sent(12810).size());
    dialogs.lites.clear();
    reply(12811, "02", data(), screen);
    // A refusal gives two texts in this order: the one for the result code, then the one for
    // having no bets.
    EXPECT_EQ((std::vector<std::string>{"该位置不存在", "主公您尚未参与竞猜"}), dialogs.lites);
    // Two bets: 01 2C is 300 silver and right, 01 2D is 301 and wrong, which gives the 600 and 150
    // looked for below.
    reply(12811, "01 00 02 " + str("甲") + " " + str("乙") + " " + str("甲") + " 00 00 01 2C 01 " + str("丙") + " " +
                     str("丁") + " " + str("丁") + " 00 00 01 2D 02",
          data(), screen);
    zrtest::PumpFrames(2);
    std::vector<ZR_LayerEmperorGuess*> popups = gerscreens::all<ZR_LayerEmperorGuess>(scene);
    ASSERT_EQ(1u, popups.size());
    EXPECT_EQ(2u, popups[0]->numberOfCellsInTableView(popups[0]->getTable()));
    EXPECT_NE(nullptr, gerscreens::labelShowing(popups[0], "600 银两"));
    EXPECT_NE(nullptr, gerscreens::labelShowing(popups[0], "150 银两"));
    popups[0]->onCloseClick(nullptr);
    zrtest::PumpFrames(2);
    EXPECT_TRUE(gerscreens::all<ZR_LayerEmperorGuess>(scene).empty());
    EXPECT_FALSE(gerscreens::all<ZR_LayerEmperor>(scene).empty()) << "back to the bracket";

    // No bets yet in this contest: the list opens empty.
    reply(12811, "01 00 00", data(), screen);
    zrtest::PumpFrames(2);
    popups = gerscreens::all<ZR_LayerEmperorGuess>(scene);
    ASSERT_EQ(1u, popups.size());
    EXPECT_EQ(0u, popups[0]->numberOfCellsInTableView(popups[0]->getTable()));
}

TEST_F(EmperorScreensTest, AnOlderScreenClosedAfterANewerOneSendsNoQuit)
{
    setServerTime(kFriday1959);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    ZR_LayerEmperor* older = open();
    ZR_LayerEmperor* newer = open();
    // The older screen's destructor runs while the newer one is on show. A quit sent now would
    // speak for the contest the player is still looking at, so only the screen opened last may
    // send 12809.
    older->removeFromParent();
    zrtest::PumpFrames(1);
    fence();
    EXPECT_TRUE(sent(12809).empty());
    newer->removeFromParent();
    zrtest::PumpFrames(1);
    fence();
    EXPECT_EQ(1u, sent(12809).size());
}

TEST_F(EmperorScreensTest, AnEmptyReplayListSaysSoAndAFightReplaysAgainUnchanged)
{
    setServerTime(kFriday1959);
    data()->setRound(2);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    ZR_LayerEmperor* screen = open();
    screen->onReplay2_1Click(nullptr, 0);
    fence();
    // Positions run on through the stages: the four quarter-finals are 1 to 4, so the first
    // semi-final is 5.
    EXPECT_EQ((std::vector<std::string>{"05"}), sent(12807));
    reply(12808, "00 00", data(), screen);
    EXPECT_EQ((std::vector<std::string>{"本轮尚未结束"}), dialogs.lites);
    EXPECT_TRUE(gerscreens::all<ZR_LayerEmperorReplay>(scene).empty());

    // Three fights, the third cut: two rows.
    reply(12808, "00 03 " + str("攻") + " " + str("守") + " 02 00 00 00 00 00 00 30 39 " + str("攻2") + " " +
                     str("守2") + " 01 00 00 00 00 00 00 30 3A " + str("x"),
          data(), screen);
    zrtest::PumpFrames(2);
    std::vector<ZR_LayerEmperorReplay*> popups = gerscreens::all<ZR_LayerEmperorReplay>(scene);
    ASSERT_EQ(1u, popups.size());
    // The count in the reply says three, but a row is made only for a fight that was read whole.
    // The cell count does not need the table, so null will do.
    EXPECT_EQ(2u, popups[0]->numberOfCellsInTableView(nullptr));
    std::vector<ZR_NodeEmperorRpUnit*> rows = gerscreens::all<ZR_NodeEmperorRpUnit>(popups[0]->getTable());
    ASSERT_FALSE(rows.empty());
    std::vector<CCLabelFX*> labels = gerscreens::all<CCLabelFX>(rows[0]);
    bool winner = false;
    for (CCLabelFX* l : labels)
        winner = winner || std::string(l->getString()) == "胜利方: 守";
    EXPECT_TRUE(winner) << "IsWin 2 names the defender";

    // The row's replay through the loopback peer, then the battle scene's replay-again.
    peer->answer(12817, zrtest::LoopbackGameServer::Frame(12818, zrtest::HexBytes(arenatab::fight(1))));
    // The peer's answer is set up before the click, because the click sends the request that it
    // answers.
    rows[0]->onClickReport(nullptr);
    ZR_SceneGame* battle = nullptr;
    // The battle opens only after the answer has come over the connection, which takes an unknown
    // number of frames. The search starts from the running scene, as the battle is a scene of its
    // own and not a child of the test's.
    ASSERT_TRUE(gerscreens::pumpUntil([&] {
        for (ZR_SceneGame* b : gerscreens::all<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene()))
            battle = b;
        return battle != nullptr;
    }));
    EXPECT_STREQ("守", battle->getAttackName());
    EXPECT_EQ(2, battle->getReplayType());
    battle->rePlay();
    zrtest::PumpFrames(2);
    fence();
    // Both requests carry the row's own fight id, 30 39 or 12345, so replaying from the battle
    // asks for the same fight and not for another row's.
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 30 39", "00 00 00 00 00 00 30 39"}), sent(12817));
}

TEST_F(EmperorScreensTest, TheHelpShowsTheRulesAndClosesBackToADirtyBracket)
{
    setServerTime(kFriday1959);
    data()->setNextFIghtTime(kFriday1959 + 3600);
    ZR_LayerEmperor* screen = open();
    screen->onDetailClick(nullptr, 0);
    zrtest::PumpFrames(1);
    std::vector<ZR_LayerEmperorHelp*> help = gerscreens::all<ZR_LayerEmperorHelp>(scene);
    ASSERT_EQ(1u, help.size());
    std::string rules;
    help[0]->loadDetail(rules);
    EXPECT_NE(std::string::npos, rules.find("竞猜"));
    // No "<" may be left in the text, so any markup has been taken out by the time loadDetail()
    // hands over the rules.
    EXPECT_EQ(std::string::npos, rules.find('<'));
    // The stage moves on while the rules are read: the bracket shows it once back.
    data()->setRound(3);
    help[0]->onCloseClick(nullptr);
    zrtest::PumpFrames(1);
    EXPECT_TRUE(gerscreens::all<ZR_LayerEmperorHelp>(scene).empty());
    // Closing the help returns to the same bracket object, so the stage line checked next comes
    // from a redraw and not from a new screen.
    EXPECT_EQ(screen, gerscreens::all<ZR_LayerEmperor>(scene).at(0));
    EXPECT_NE(nullptr, gerscreens::labelShowing(screen, "决赛  第1局"));
}

TEST_F(EmperorScreensTest, TheBracketBeneathTheLiveViewTakesNoTapsUntilTheViewCloses)
{
    setServerTime(kFriday1959);
    data()->setRound(2);
    data()->setNextFIghtTime(kFriday1959 - 10);
    bracket({2, 0, 0, 2, 2, 0, 0, 2});
    ZR_LayerEmperor* screen = open();
    // Three fights of the same game give one heading and three fight rows, each with its own
    // replay button.
    for (int i = 0; i < 3; ++i)
        reply(12806, liveFight("甲", "乙", 5, 2), data(), screen);
    zrtest::PumpFrames(2);
    size_t taps = 0;
    for (ZR_NodeEmperorRpUnit* row : gerscreens::all<ZR_NodeEmperorRpUnit>(screen->getLiveTable()))
        if (row->getRecord())
            for (CCControlButton* button : gerscreens::all<CCControlButton>(row))
            {
                gerscreens::tapNode(button);
                zrtest::PumpFrames(1);
                ++taps;
            }
    // One button on each of the three fight rows. Without this check, a live view with no buttons
    // would let the comparison of taps and requests pass on zero.
    ASSERT_EQ(3u, taps);
    // The first quarter-final's replay button lies beneath the live view too.
    CCControlButton* quarterFinal = screen->getReplayButton(0);
    // In round 2 the quarter-finals are over, so their replay buttons show. The button must be
    // visible, or the missing request would prove nothing about the live view covering it.
    ASSERT_TRUE(quarterFinal->isVisible());
    gerscreens::tapNode(quarterFinal);
    zrtest::PumpFrames(1);
    fence();
    EXPECT_EQ(taps, sent(12817).size()) << "each tap replays its fight";
    EXPECT_TRUE(sent(10419).empty()) << "no head beneath the live view compares";
    EXPECT_TRUE(sent(12807).empty()) << "no bracket button beneath the live view answers";

    screen->onCloseLiveClick(nullptr);
    zrtest::PumpFrames(1);
    std::vector<ZR_NodeEmperorHead*> heads = gerscreens::all<ZR_NodeEmperorHead>(screen);
    ASSERT_FALSE(heads.empty());
    // The same kind of head and the very same button now answer. This shows that it was the open
    // live view that held the earlier taps back, and that closing it gives the bracket its taps
    // again.
    gerscreens::tapNode(heads.back());
    gerscreens::tapNode(quarterFinal);
    fence();
    EXPECT_EQ(1u, sent(10419).size());
    EXPECT_EQ((std::vector<std::string>{"01"}), sent(12807));
}

}  // namespace test_emperor_screens
