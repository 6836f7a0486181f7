// The one-on-one final stage from its shipped layouts: bracket placement and
// the hidden lines, the phase and buttons per Status, the champion, the games
// of a match, support, report paging and the popups' and screens' lifetimes.

#include "OnesTestSupport.h"
#include "../Window/DialogTestSupport.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "Scenario.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include <algorithm>
#include <map>

#include "CCDirector.h"
#include "Game/CrossServer/ZR_LayerOnesFight.h"
#include "Game/Window/ZR_Message.h"
#include "Game/CrossServer/ZR_LayerOnesReplay.h"
#include "Game/CrossServer/ZR_LayerOnesReport.h"
#include "Game/CrossServer/ZR_LayerOnesSupport.h"
#include "Game/CrossServer/ZR_NodeOnesBet.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCControlExtension/CCControlButton.h"

namespace test_ones_bracket {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace onestest;

namespace {

// Fixture for the bracket screen and its popups. Tests fill the manager behind data(), or an array
// of their own, with records decoded from wire bytes, then read results back from the node tree,
// from dialogs (the notices shown) and from sent() (the payloads of requests by message id).
class OnesBracketTest : public OnesTest
{
protected:
    // Builds the screen from whatever the manager holds at that moment, so status and matches must
    // be set before this call. The scene owns the screen, and one frame has already run when it is
    // returned.
    ZR_LayerOnesFight* open()
    {
        ZR_LayerOnesFight* screen = ZR_LayerOnesFight::create();
        scene->addChild(screen);
        zrtest::PumpFrames(1);
        return screen;
    }
    // A match decoded from its bytes, owned by `into`.
    static ZR_OnesRec* add(CCArray* into, const Match& m)
    {
        SerBuffer buffer;
        fill(buffer, match(m));
        ZR_OnesRec* rec = ZR_OnesRec::create(&buffer);
        into->addObject(rec);
        // create() hands its caller a reference and the array takes its own, so this release
        // leaves the array as the owner. The returned pointer is good only while the array keeps
        // the record.
        rec->release();
        return rec;
    }
    // Collects the strings of the labels under a node in the order the tree walk meets them.
    // Callers that index the result depend on the child order of the layout.
    static std::vector<std::string> texts(CCNode* root)
    {
        std::vector<std::string> out;
        for (CCLabelTTF* l : gerscreens::all<CCLabelTTF>(root))
            out.push_back(l->getString());
        return out;
    }
};

const char* const kNames[] = {"A", "B", "C", "D", "E", "F", "G", "H"};

// Eight qualifier matches won by A to H (role ids 1 to 8), in that order.
void qualifiers(CCArray* list)
{
    for (unsigned int i = 0; i < 8; ++i)
    {
        SerBuffer buffer;
        // Round 4 is the round that leaves eight players. A single result of 1 means the first
        // named side won, so each lettered player beats an opponent called "x" plus the letter,
        // with ids from 100 up.
        fill(buffer, match(between(kNames[i], i + 1, std::string("x") + kNames[i], 100 + i, 4, {1})));
        ZR_OnesRec* rec = ZR_OnesRec::create(&buffer);
        list->addObject(rec);
        rec->release();
    }
}

}  // namespace

// arrange() is tested on a bare array, without a screen. Expected placement: round 4 winners fill
// heads 0 to 7 in list order, matches 0 to 3 hold quarter-finals, 4 and 5 semi-finals, 6 the
// final. A line is hidden for the player who won the match it leads to.
TEST_F(OnesBracketTest, QuarterFinalsGoUnderTheSlotsOfTheirWinnersAndHideTheirLines)
{
    CCArray* list = CCArray::create();
    qualifiers(list);
    ZR_OnesRec* qfC = add(list, between("C", 3, "D", 4, 3, {1}));   // sent first, belongs to slots 3-4
    ZR_OnesRec* qfA = add(list, between("A", 1, "B", 2, 3, {1}));
    ZR_OnesRec* qfNone = add(list, between("E", 5, "F", 6, 3, {1, 1}));  // 1:1, no winner yet
    ZR_OnesRec* sfA = add(list, between("A", 1, "C", 3, 2, {1}));
    // Even games are attacked by the first side, odd ones by the second, and a result says whether
    // that game's attacker won. So {0, 1} gives G both games: A fails in game 1, then G attacks
    // and wins game 2.
    ZR_OnesRec* final = add(list, between("A", 1, "G", 7, 1, {0, 1}));   // won by G: no semi-final has G
    const ZR_LayerOnesFight::Bracket b = ZR_LayerOnesFight::arrange(list);
    for (int p = 0; p < 8; ++p)
    {
        ASSERT_NE(nullptr, b.heads[p]);
        EXPECT_STREQ(kNames[p], b.heads[p]->getName());
    }
    EXPECT_EQ(qfA, b.matches[0]);
    EXPECT_EQ(qfC, b.matches[1]) << "C's quarter-final becomes the second";
    // An undecided match still takes its place, here the third for the players of slots 5 and 6,
    // but it hides no slot line because nobody has advanced.
    EXPECT_EQ(qfNone, b.matches[2]);
    EXPECT_EQ(nullptr, b.matches[3]);
    EXPECT_EQ(sfA, b.matches[4]);
    EXPECT_EQ(final, b.matches[6]);
    // A and C won their quarter-finals from slots 1 and 3. E and F stand at 1:1, so neither of
    // their lines goes.
    const bool slots[8] = {true, false, true, false, false, false, false, false};
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(slots[p], b.slotLineHidden[p]) << "slot line " << p + 1;
    // Only A has won a semi-final, and A came out of the first pair of slots.
    const bool pairs[4] = {true, false, false, false};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pairs[k], b.pairLineHidden[k]) << "pair line " << k + 1;
    // The final's winner G is in no semi-final of this list, so there is no half to hide, although
    // the final itself is decided.
    EXPECT_FALSE(b.halfLineHidden[0]);
    EXPECT_FALSE(b.halfLineHidden[1]);

    // A final won by the player of semi-final 2 hides half line 2 only.
    CCArray* second = CCArray::create();
    add(second, between("A", 1, "C", 3, 2, {1}));
    add(second, between("G", 7, "E", 5, 2, {1}));
    // One game with result 0 goes to the second named side, so G wins this final and came from the
    // second semi-final.
    add(second, between("A", 1, "G", 7, 1, {0}));
    const ZR_LayerOnesFight::Bracket c = ZR_LayerOnesFight::arrange(second);
    EXPECT_FALSE(c.halfLineHidden[0]);
    EXPECT_TRUE(c.halfLineHidden[1]);
}

// Checks each status twice: through the static phaseName() and replayButtonsShown(), and through
// what the opened screen really shows, so that the rules and the layout cannot drift apart.
TEST_F(OnesBracketTest, EachStatusShowsItsPhaseAndReplayButtons)
{
    struct Case
    {
        unsigned char status;
        const char* phase;
        int buttons;
        bool heads;
    };
    // Replay buttons appear once a round is over: four after the quarter-finals, two more after
    // the semi-finals, one more after the final. Heads appear from status 7, when the eight
    // players are known. Statuses 0 and 12 both mean the edition has ended.
    const Case cases[] = {
        {5, "八强资格争夺战", 0, false}, {6, "距离八强资格争夺战", 0, false}, {7, "距离四强赛", 0, true},
        {8, "四强赛", 0, true},          {9, "距离半决赛", 4, true},          {10, "半决赛", 4, true},
        {11, "距离决赛", 6, true},       {0, "本届已结束", 7, true},          {12, "本届已结束", 7, true},
    };
    qualifiers(data()->getArray());
    data()->setIsAllServerOK(1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.status));
        data()->setStatus(c.status);
        ZR_LayerOnesFight* screen = open();
        EXPECT_EQ(c.phase, std::string(ZR_LayerOnesFight::phaseName(c.status)));
        EXPECT_EQ(c.buttons, ZR_LayerOnesFight::replayButtonsShown(c.status));
        EXPECT_NE(nullptr, gerscreens::labelShowing(screen, c.phase));
        // Buttons are counted by their title and by being visible. The null check is needed
        // because a button may have no title for the normal state.
        int shown = 0;
        for (CCControlButton* b : gerscreens::all<CCControlButton>(screen))
            if (gerscreens::shown(b) && b->getTitleForState(CCControlStateNormal) &&
                std::string(b->getTitleForState(CCControlStateNormal)->getCString()) == "回放")
                ++shown;
        EXPECT_EQ(c.buttons, shown);
        // The list holds only the eight qualifiers, so even the ended statuses give exactly eight
        // heads: without a final there is no champion's head to make it nine.
        EXPECT_EQ(c.heads ? 8u : 0u, gerscreens::all<ZR_NodeOnesBet>(screen).size());
        // Each case must build its screen afresh from the new status, so the one just checked is
        // taken out of the scene first.
        screen->removeFromParent();
    }
}

// Puts only a final in the list, so no slot gets a head and the single head that may appear is the
// champion's.
TEST_F(OnesBracketTest, TheChampionIsTheFinalsBetterSideAndDrawnOnce)
{
    struct Case
    {
        std::vector<unsigned char> results;
        const char* champion;
    };
    // Three results of 1 give A games 1 and 3, so A wins 2:1. Two give 1:1, and the screen then
    // shows the defending side G, although getWinner() names nobody for such a match.
    const Case cases[] = {{{1, 1, 1}, "A"}, {{1, 1}, "G"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.champion);
        data()->getArray()->removeAllObjects();
        add(data()->getArray(), between("A", 1, "G", 7, 1, c.results));
        data()->setStatus(0);
        ZR_LayerOnesFight* screen = open();
        // open() has already drawn the screen. Resetting it again must replace the champion's
        // head, and the count below would be 2 if the old one stayed.
        screen->onResetWnd();
        EXPECT_NE(nullptr, gerscreens::labelShowing(screen, c.champion));
        EXPECT_EQ(1u, gerscreens::all<ZR_NodeOnesBet>(screen).size()) << "one head in the champion's place";
        screen->removeFromParent();
    }
}

// Follows a replay button from the bracket to the popup and on to the request. The only match is
// in round 2, so it sits in the first semi-final place; the second semi-final and the final are
// empty.
TEST_F(OnesBracketTest, AnEmptySlotsReplayButtonSaysThereIsNoReportAndAFullOneOpensItsGames)
{
    data()->setStatus(0);
    // The last argument is the replay id of the first game. The following games count up from it,
    // so the three games have ids 70, 71 and 72.
    add(data()->getArray(), between("A", 1, "B", 2, 2, {1, 0, 1}, 70));
    ZR_LayerOnesFight* screen = open();
    screen->onReplay2_2Click(nullptr, 0);
    screen->onReplay3_1Click(nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"没有战报", "没有战报"}), dialogs.lites);
    screen->onReplay2_1Click(nullptr, 0);
    zrtest::PumpFrames(1);
    std::vector<ZR_LayerOnesReplay*> popups = gerscreens::all<ZR_LayerOnesReplay>(scene);
    ASSERT_EQ(1u, popups.size());
    ZR_LayerOnesReplay* popup = popups[0];
    ASSERT_EQ(3u, popup->numberOfCellsInTableView(nullptr));
    // Results 1, 0, 1: the attacker won all three, the sides taking turns.
    const std::vector<std::vector<std::string>> rows = {
        {"A", "", "1", "B", "", "0"}, {"B", "", "0", "A", "", "2"}, {"A", "", "3", "B", "", "0"}};
    for (unsigned int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        CCTableViewCell* cell = popup->tableCellAtIndex(popup->getTable(), i);
        std::vector<ZR_NodeOnesRplayUnit*> units = gerscreens::all<ZR_NodeOnesRplayUnit>(cell);
        ASSERT_EQ(1u, units.size());
        // The indexes into t follow the layout's label order, which has the right side's score at
        // 4 before its name at 5, so they differ from the indexes into rows.
        std::vector<std::string> t = texts(units[0]);
        EXPECT_EQ(rows[i][0], t.at(0));
        EXPECT_EQ(rows[i][2], t.at(2));
        EXPECT_EQ(rows[i][3], t.at(5));
        EXPECT_EQ(rows[i][5], t.at(4));
        EXPECT_EQ(70u + i, units[0]->getRplayID());
    }
    // Game 2's replay names its attacker B first.
    CCTableViewCell* cell = popup->tableCellAtIndex(popup->getTable(), 1);
    gerscreens::all<ZR_NodeOnesRplayUnit>(cell).at(0)->onClickReport(nullptr, 0);
    // The click stores the two names in the manager before the request goes out, because the
    // replay's answer takes the names for the battle from there.
    EXPECT_STREQ("B", data()->getAtkName());
    EXPECT_STREQ("A", data()->getDefName());
    // sent() is read after fence(), so that requests already made are counted.
    fence();
    // Eight bytes of replay id, then the preliminary flag. 0x47 is 71, the id of game 2, and the
    // flag is 0 for a match of the bracket.
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 47 00"}), sent(12905));
}

// Sends a refusal and then a success to the same popup, so the refusal must leave the popup able
// to support.
TEST_F(OnesBracketTest, ASuccessfulSupportRaisesThePriceAndRecordsItAndARefusalChangesNothing)
{
    data()->setStatus(5);
    ZR_LayerOnesSupport* popup = ZR_LayerOnesSupport::create();
    scene->addChild(popup);
    CCArray* list = CCArray::create();
    for (unsigned int id : {11u, 12u})
    {
        SerBuffer buffer;
        // The values are role id, name, male flag, level, fight power, price, title and server.
        // Both candidates start at price 1000, so a raise given to the wrong one shows.
        fill(buffer, candidate(Candidate{id, id == 11 ? "甲" : "乙", 1, 40, 9000, 1000, 0, 3}));
        ZR_OnesSupport* c = ZR_OnesSupport::create(&buffer);
        list->addObject(c);
        c->release();
    }
    popup->onResetData(0, list);
    zrtest::PumpFrames(1);
    // Walks the popup anew at each call instead of keeping row pointers, since rows may be rebuilt
    // when a reply comes in.
    auto betsShown = [&] {
        int n = 0;
        for (ZR_NodeOnesSupport* row : gerscreens::all<ZR_NodeOnesSupport>(popup))
            n += row->betShown() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(2, betsShown());
    // The first byte is the result. 04 brings the notice of too little silver, and both rows keep
    // their bet buttons.
    reply(12931, "04", popup);
    EXPECT_EQ((std::vector<std::string>{"银两不足"}), dialogs.lites);
    EXPECT_EQ(2, betsShown());

    // The cost comes from the price table: 0 with none, so the raise is checked by the record.
    const unsigned long long need = data()->getNowSuppotNeed();
    // Result 00 is followed by the four byte role id of the supported candidate: 0x0C is 12, the
    // second one.
    reply(12931, "00 00 00 00 0C", popup);
    zrtest::PumpFrames(1);
    // One support is all a role gets, so the bet button goes from both rows and not just from the
    // chosen one.
    EXPECT_EQ(0, betsShown());
    // The raise is written into the record that was handed to the popup, which is why the test can
    // read it from its own list.
    EXPECT_EQ(1000u + need, static_cast<ZR_OnesSupport*>(list->objectAtIndex(1))->getPrice());
    EXPECT_EQ(1000u, static_cast<ZR_OnesSupport*>(list->objectAtIndex(0))->getPrice());
    EXPECT_STREQ("乙", data()->getSupportName());
    EXPECT_EQ(3u, data()->getSupportServerID());
    // The manager keeps the role's own stake here, not the candidate's total of 1000 plus the
    // stake.
    EXPECT_EQ((unsigned int)need, data()->getSupportPrice());
}

TEST_F(OnesBracketTest, ThePriceTextTurnsToHundredMillionsAboveOne)
{
    // The limit is exclusive: exactly 100000000 stays in plain digits. Above it the amount is
    // divided by 100000000 and shown with two decimals, so 150000000 becomes 1.50.
    EXPECT_EQ("100000000", ZR_NodeOnesSupport::moneyText(100000000ull));
    EXPECT_EQ("1.50亿", ZR_NodeOnesSupport::moneyText(150000000ull));
    EXPECT_EQ("1.23亿", ZR_NodeOnesSupport::moneyText(123456789ull));
}

// Checks the page starts, where -1 means there is no such page. They are worked out from the
// position and the number of fights, and headings must not count as fights.
TEST_F(OnesBracketTest, APreliminaryReportPagesBy64FightsWithinTheFirst512)
{
    struct Case
    {
        int pos;
        int fights;
        int next;
        int previous;
    };
    // A full page of 64 leads to pos + 64 and a shorter one is the last. 448 still leads to 512,
    // but 512 leads nowhere even when full. Going back stops at 0: from 30 the start would be -34,
    // so 0 is used.
    const Case cases[] = {{0, 64, 64, -1}, {0, 40, -1, -1}, {448, 64, 512, 384}, {512, 64, -1, 448},
                          {64, 64, 128, 0}, {30, 10, -1, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pos);
        ZR_LayerOnesReport* report = ZR_LayerOnesReport::create(0);
        CCArray* list = CCArray::create();
        for (int i = 0; i < c.fights; ++i)
        {
            ZR_OnesRec* rec = new ZR_OnesRec();
            // Ten fights of round 5 and then round 4 give two headings once there are more than
            // ten fights. 64 fights make 66 rows, 40 make 42, and 10 make 11.
            rec->setRound(i < 10 ? 5 : 4);
            // addDescribe() takes over the reference from new, so there is no release here.
            ZR_OnesRec::addDescribe(list, rec);
        }
        report->setPos(c.pos);
        report->onResetData(list);
        EXPECT_EQ((unsigned int)(c.fights + (c.fights > 10 ? 2 : c.fights > 0 ? 1 : 0)),
                  report->numberOfCellsInTableView(nullptr))
            << "headings count as rows";
        EXPECT_EQ(c.next, report->nextPageStart());
        EXPECT_EQ(c.previous, report->previousPageStart());
    }
    ZR_LayerOnesReport* final = ZR_LayerOnesReport::create(1);
    // The same position in a preliminary report would give 0 as the previous page.
    final->setPos(64);
    EXPECT_EQ(-1, final->previousPageStart()) << "a final stage never pages";
}

// Sends history replies to the bracket, which must show a notice, open a report, refill the open
// one or replace it, depending on the count and the type byte.
TEST_F(OnesBracketTest, HistoryRepliesOpenOrFeedTheReportAndTheBracketForgetsItHoweverItGoes)
{
    data()->setStatus(12);
    ZR_LayerOnesFight* screen = open();
    // The test calls getReport() after several frames and after popping a layer, so it keeps its
    // own reference to the screen until the end.
    screen->retain();
    // One type byte and a two byte count. With a count of 0 there is nothing to show, so a notice
    // appears and no report opens.
    reply(12904, "00 00 00", screen);
    EXPECT_EQ((std::vector<std::string>{"没有更多战报了"}), dialogs.lites);
    EXPECT_EQ(nullptr, screen->getReport());

    // The reply does not carry its position. The request stores 64 in the manager, and the report
    // opened by the reply takes it from there.
    data()->cs_cross_history(0, 64);
    reply(12904, "00 00 02 " + match(between("a", 1, "b", 2, 5, {1})) + " " + match(between("c", 3, "d", 4, 5, {0})),
          screen);
    ZR_LayerOnesReport* report = screen->getReport();
    ASSERT_NE(nullptr, report);
    EXPECT_EQ(64, report->getPos());
    EXPECT_EQ(3u, report->numberOfCellsInTableView(nullptr));
    reply(12904, "00 00 01 " + match(between("e", 5, "f", 6, 4, {1})), screen);
    EXPECT_EQ(report, screen->getReport()) << "the next page of the same report";
    // One heading and one fight: the new page replaces the three old rows instead of being added
    // to them.
    EXPECT_EQ(2u, report->numberOfCellsInTableView(nullptr));
    reply(12904, "01 00 01 " + match(between("e", 5, "f", 6, 3, {1})), screen);
    ZR_LayerOnesReport* final = screen->getReport();
    ASSERT_NE(nullptr, final);
    // The type byte changed from 0 to 1, so a new report is opened. The old pointer is only
    // compared here, never followed, because that report may be gone.
    EXPECT_NE(report, final);
    EXPECT_EQ(1, final->gettype());
    zrtest::PumpFrames(2);
    // Closed some other way than by its button, it is forgotten all the same.
    final->popLayer(true);
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, screen->getReport());
    screen->release();
}

// Two brackets can overlap for a while when one replaces the other. If the older one sent the
// leave request 12923 on its way out, the server would be told that the role left while the newer
// one is still open.
TEST_F(OnesBracketTest, OnlyTheNewestBracketSaysItLeaves)
{
    data()->setStatus(12);
    ZR_LayerOnesFight* older = open();
    ZR_LayerOnesFight* newer = open();
    older->removeFromParent();
    zrtest::PumpFrames(2);
    // Without the fence an empty list could just mean that the request had not arrived yet.
    fence();
    EXPECT_TRUE(sent(12923).empty());
    newer->removeFromParent();
    zrtest::PumpFrames(2);
    fence();
    EXPECT_EQ(1u, sent(12923).size());
}

// The role's own id is recognised before anything is sent: a notice appears and the comparison
// request 10419 stays out.
TEST_F(OnesBracketTest, TheHeadOfTheRoleItselfComparesNothing)
{
    ZR_OnesRole* self = new ZR_OnesRole();
    self->autorelease();
    self->setRoleID(kOwnId);
    ZR_NodeOnesBet* head = ZR_NodeOnesBet::create(self);
    head->onCompareClick(nullptr);
    EXPECT_EQ((std::vector<std::string>{"不能对比自己"}), dialogs.lites);
    fence();
    EXPECT_TRUE(sent(10419).empty());
}

// The countdown runs out and asks behind the wait box; a scene pushed over the
// bracket's before the answer came (a lineup comparison) leaves no wait box
// behind for when the bracket comes back.
TEST_F(OnesBracketTest, AnAnswerThatComesWhileAnotherSceneShowsTakesTheWaitBoxAway)
{
    // With the test's sink in place messages are only recorded. Taking it out lets a real wait box
    // be added to the scene, which this test looks for by its tag.
    ZR_Message::setSink(nullptr);
    setServerTime(1800000000u);
    data()->setStatus(12);
    // The field holds a moment in server time, not a duration. One second before now means the
    // countdown has run out, so the screen asks for the state in its first frame.
    data()->setLeftSeconds(1800000000u - 1);
    ZR_LayerOnesFight* screen = open();
    ASSERT_NE(nullptr, scene->getChildByTag(kZRMessageBoxTag)) << "the wait box of the ask";
    ASSERT_TRUE(waitFor(12920, 1));

    CCDirector* director = CCDirector::sharedDirector();
    CCScene* over = CCScene::create();
    // The director changes scenes when a frame runs, so frames must be pumped before the running
    // scene is checked. The bracket's scene stays on the stack with its wait box still in it.
    director->pushScene(over);
    zrtest::PumpFrames(2);
    ASSERT_EQ(over, director->getRunningScene());
    onestest::Info later;
    later.status = 12;
    // The new phase ends ten minutes ahead. With a past moment the bracket would ask again on its
    // return and put up another wait box.
    later.phaseEnd = 1800000000u + 600;
    reply(12921, info(later), data(), screen);
    director->popScene();
    zrtest::PumpFrames(2);
    ASSERT_EQ(scene, director->getRunningScene());
    EXPECT_EQ(nullptr, scene->getChildByTag(kZRMessageBoxTag));
    ZR_Message::setSink(&dialogs);
}

// The earth tab tapped on the demo server: its answer names the earth list, so the
// tab looks pressed and the bracket shows the earth list's players.
TEST_F(OnesBracketTest, TheEarthTabShowsTheEarthListOnTheDemoServer)
{
    const unsigned long long now = 1800000000ull;
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
    zrdemo::Responder demo(scenario, now);
    // Each frame of the demo's answer to `request`, to the manager and then the screen.
    auto play = [&](unsigned short request, const std::string& payload, ZR_LayerOnesFight* screen) {
        // The answer is a run of frames: a two byte length that includes the five byte header, one
        // byte that is skipped, a two byte message id, then the body. A length of 6 therefore
        // means one body byte. Only frames with id 12921 are passed on.
        const zrdemo::Bytes f = demo.answer(request, zrtest::HexBytes(payload), now).frames;
        for (size_t at = 0; at + 5 <= f.size();)
        {
            const size_t length = ((size_t)f[at] << 8) | f[at + 1];
            // A length below 5 would never move past the header and one beyond the end would read
            // outside the buffer, so both stop the loop.
            ASSERT_TRUE(length >= 5 && at + length <= f.size()) << request;
            const unsigned short id = (unsigned short)((f[at + 3] << 8) | f[at + 4]);
            const std::string body = zrtest::ToHex(zrdemo::Bytes(f.begin() + at + 5, f.begin() + at + length));
            if (id == 12921 && screen)
                reply(id, body, data(), screen);
            else if (id == 12921)
                reply(id, body, data());
            at += length;
        }
    };
    // The client's clock gets the same moment as the responder, so the phase ends in its answers
    // mean the same on both sides.
    setServerTime((unsigned int)now);
    // The earth list looked at ends the edition: the bracket opens on the sky list.
    demo.answer(12924, zrtest::HexBytes("03"), now);
    // No screen exists yet, so this answer goes to the manager alone and the bracket then opens on
    // the data already there.
    play(12920, "00", nullptr);
    ASSERT_EQ(12, data()->getStatus());
    // A player is drawn alike in every slot: the champion's head is the final's
    // record of him, the slots' heads those of the earlier rounds.
    std::map<std::string, int> male;
    CCArray* fights = data()->getArray();
    for (unsigned int i = 0; fights && i < fights->count(); ++i)
        if (ZR_OnesRec* rec = dynamic_cast<ZR_OnesRec*>(fights->objectAtIndex(i)))
            for (ZR_OnesRole* side : {rec->getAtk(), rec->getDef()})
            {
                // insert() leaves an existing entry as it is and returns it, so seen holds the
                // value from the player's first fight and each later fight is compared with that
                // one.
                auto seen = male.insert(std::make_pair(std::string(side->getName()), (int)side->getIsMale()));
                EXPECT_EQ(seen.first->second, (int)side->getIsMale()) << side->getName() << " in fight " << i;
            }
    // Guards against passing on an empty list, in which case the loop above would have compared
    // nothing.
    EXPECT_FALSE(male.empty());
    ZR_LayerOnesFight* screen = open();
    zrtest::PumpFrames(2);
    ASSERT_EQ(0, screen->getType());

    ASSERT_TRUE(window_test::tapItemBoundTo(screen, screen, menu_selector(ZR_LayerOnesFight::onEarthClick)));
    ASSERT_TRUE(waitFor(12920, 1));
    // Exactly one request with payload 01 shows that the tap asked for the earth list and that
    // opening the bracket asked for nothing by itself.
    EXPECT_EQ((std::vector<std::string>{"01"}), sent(12920));
    play(12920, "01", screen);
    zrtest::PumpFrames(2);

    EXPECT_EQ(1, screen->getType());
    CCMenuItemImage* earth = dynamic_cast<CCMenuItemImage*>(
        window_test::itemBoundTo(screen, screen, menu_selector(ZR_LayerOnesFight::onEarthClick)));
    CCMenuItemImage* sky = dynamic_cast<CCMenuItemImage*>(
        window_test::itemBoundTo(screen, screen, menu_selector(ZR_LayerOnesFight::onSkyClick)));
    ASSERT_NE(nullptr, earth);
    ASSERT_NE(nullptr, sky);
    CCSprite* earthShown = dynamic_cast<CCSprite*>(earth->getNormalImage());
    CCSprite* earthPressed = dynamic_cast<CCSprite*>(earth->getSelectedImage());
    CCSprite* skyShown = dynamic_cast<CCSprite*>(sky->getNormalImage());
    CCSprite* skyPressed = dynamic_cast<CCSprite*>(sky->getSelectedImage());
    ASSERT_TRUE(earthShown && earthPressed && skyShown && skyPressed);
    // A selected tab is drawn by giving its normal image the frame of its pressed image, so the
    // two frames are compared instead of a flag.
    EXPECT_TRUE(earthShown->isFrameDisplayed(earthPressed->displayFrame())) << "the earth tab looks pressed";
    EXPECT_FALSE(skyShown->isFrameDisplayed(skyPressed->displayFrame()));
    // One name found only in the earth list must be there and one from the sky list must not. Both
    // come from the scenario file, so this test has to follow changes to its players.
    const std::vector<std::string> shown = texts(screen);
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), std::string("孙策")));
    EXPECT_EQ(shown.end(), std::find(shown.begin(), shown.end(), std::string("马超"))) << "no sky list player";
}

}  // namespace test_ones_bracket
