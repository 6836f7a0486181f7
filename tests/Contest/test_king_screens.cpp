// The king contest's screen and windows from their shipped layouts: the place
// of the last edition, the panel for each state, the countdown and its one
// enter at zero, the live table and its replays, the report page's lines,
// tabs, own fights and paging, the ranking's places, own row and paging, the
// buff text from its table, the help window, the leave message of the newest
// screen only and the windows forgotten however they go.

#include "KingScreensTestSupport.h"
#include "SerBuffer.h"

#include <cstdlib>

#include "CCFileUtils.h"
#include "SerBuffer.h"
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "DataFixtures.h"
#include "RichBox.h"
#include "ShippedResources.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Contest/ZR_KingRankUnit.h"
#include "Game/Contest/ZR_LayerKing.h"
#include "Game/Contest/ZR_LayerKingAddBuffer.h"
#include "Game/Contest/ZR_LayerKingHelp.h"
#include "Game/Contest/ZR_LayerKingRank.h"
#include "Game/Contest/ZR_LayerKingReport.h"
#include "Game/Contest/ZR_LayerRpUnit.h"
#include "Game/Role/ZR_RoleData.h"
#include "SerBuffer.h"

namespace test_king_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace kingtest;

namespace {

// Fixed server time for each test here. The countdown tests set their begin relative to it, so
// kNow + 2 is a fight two seconds away whatever the clock of the machine says.
const unsigned int kNow = 1700000000;

// Fixture for the contest screen and the windows it opens. A test feeds packet bodies through
// reply(), straight into the handlers of the manager and the open screen, pumps frames so the
// scene settles, then reads labels, nodes and dialogs on one side and the requests collected by
// sent() on the other.
class KingScreenTest : public KingTest
{
protected:
    void SetUp() override
    {
        KingTest::SetUp();
        setServerTime(kNow);
    }
    // The state of an enter reply, as both the manager and an open screen get it.
    void entered(const Enter& e, ZR_LayerKing* screen = nullptr)
    {
        // With no screen, only the manager takes the reply. Tests do this before open(), so the
        // new screen has to build itself from the state the manager already holds; with a screen,
        // both get it and the screen must change in place.
        if (screen)
            reply(12102, enter(e), data(), screen);
        else
            reply(12102, enter(e), data());
    }
    // The scene's child list holds the screen after this. A test that lets a window take the
    // screen's place and still uses the pointer afterwards must retain it itself and release it at
    // the end.
    ZR_LayerKing* open()
    {
        ZR_LayerKing* screen = ZR_LayerKing::create();
        EXPECT_NE(nullptr, screen);
        scene->addChild(screen);
        zrtest::PumpFrames(1);
        return screen;
    }
    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    static std::string title(CCControlButtonWithFX* button)
    {
        CCString* t = button ? button->getTitleForState(CCControlStateNormal) : nullptr;
        return t ? t->getCString() : "<none>";
    }
    // The fight rows a table shows.
    static std::vector<ZR_LayerRpUnit*> fightRows(CCNode* table)
    {
        std::vector<ZR_LayerRpUnit*> out;
        // Headings and champion lines use the same row class but carry no record, so the record is
        // what tells a fight from them. Only fight rows can be clicked for a replay.
        for (ZR_LayerRpUnit* row : gerscreens::all<ZR_LayerRpUnit>(table))
            if (row->getRecord())
                out.push_back(row);
        return out;
    }
    // A report page of 12151.
    static std::string page(const std::vector<std::string>& fights)
    {
        // Body layout: a two-byte count, then the fights one after another. It carries neither
        // edition nor start place, so those have to come from the request made before it.
        std::string out = HexOf(fights.size(), 2);
        for (const std::string& f : fights)
            out += " " + f;
        return out;
    }
    // A ranking row of 12161 with k scores.
    static std::string rankRow(unsigned int total, const std::vector<unsigned short>& scores, const std::string& name)
    {
        // Row layout: four bytes of total, two bytes for the number of scores, two bytes for each
        // score, then the name. The total is given apart from the scores and need not be their
        // sum.
        std::string out = HexOf(total, 4) + " " + HexOf(scores.size(), 2);
        for (unsigned short s : scores)
            out += " " + HexOf(s, 2);
        return out + " " + str(name);
    }
};

}  // namespace

TEST_F(KingScreenTest, TheLastPlaceShowsChampionRunnerUpOrThePowerOfTwoAbove)
{
    struct Case
    {
        unsigned short rank;
        const char* shown;
    };
    // Places 1 and 2 have names of their own; from 3 to 512 the place goes up to the next power of
    // two, so 3 and 4 give 4强, 5 gives 8强 and 257 gives 512强. Zero and everything above 512 count
    // as no place, which the pairs 512/513 and 0/1 pin down at both edges.
    const Case cases[] = {{0, "--"},     {1, "冠军"},     {2, "亚军"},       {3, "4强"},
                          {4, "4强"},    {5, "8强"},      {257, "512强"},    {512, "512强"},
                          {513, "--"},   {65535, "--"}};
    ZR_LayerKing* screen = open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(c.shown, ZR_LayerKing::lastRankText(c.rank));
        Enter e;
        e.lastRank = c.rank;
        entered(e, screen);
        zrtest::PumpFrames(1);
        EXPECT_EQ(c.shown, text(screen->getNowRank()));
    }
    // Below the VIP level the place is not shown, whatever it was.
    ZR_RoleData::getInstance()->setVipLevel(1);
    Enter e;
    e.lastRank = 1;
    entered(e, screen);
    zrtest::PumpFrames(1);
    EXPECT_EQ("--", text(screen->getNowRank()));
}

TEST_F(KingScreenTest, EachStateShowsOnePanel)
{
    // The order must match the panels array below, because the loop compares the array index with
    // this value. A new panel has to go into both at the same position.
    enum Panel { kJoin, kNeedVip, kFull, kJoined, kGoing };
    struct Case
    {
        const char* name;
        unsigned char state, vip, joined;
        Panel panel;
    };
    // The rows fix an order of precedence. State 3 wins over everything, even a VIP level of 0;
    // then a level below 2 hides the rest, even for a player who signed up; then a signed-up
    // player sees the joined panel; only then does state 1 offer the sign-up, and other states,
    // such as 2 and 255, show the full panel.
    const Case cases[] = {
        {"sign-up open", 1, 3, 0, kJoin},
        {"sign-up closed", 2, 3, 0, kFull},
        {"state not known", 255, 3, 0, kFull},
        {"signed up while open", 1, 3, 1, kJoined},
        {"signed up, between rounds", 2, 2, 1, kJoined},
        {"below the VIP level", 1, 1, 1, kNeedVip},
        {"fights running, signed up", 3, 3, 1, kGoing},
        {"fights running, below the VIP level", 3, 0, 0, kGoing},
    };
    ZR_LayerKing* screen = open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_RoleData::getInstance()->setVipLevel(c.vip);
        Enter e;
        e.state = c.state;
        e.joined = c.joined;
        entered(e, screen);
        zrtest::PumpFrames(1);
        CCNode* panels[] = {screen->getNodeJoin(), screen->getNodeNeedVip(), screen->getNodeFull(),
                            screen->getNodeJoined(), screen->getGoing()};
        for (int p = 0; p < 5; ++p)
        {
            ASSERT_NE(nullptr, panels[p]);
            EXPECT_EQ(p == c.panel, panels[p]->isVisible()) << "panel " << p;
        }
        EXPECT_EQ(c.state == 3, screen->getTable() != nullptr);
    }
}

TEST_F(KingScreenTest, TheRoundDecidesTheReportButtonAndTheEditionItAsksFor)
{
    struct Case
    {
        unsigned char round;
        const char* title;
        const char* rank;
        const char* request;
    };
    // The request bytes are edition, round, a two-byte start and a page size of 0x40 = 64. Edition
    // 2 is the current one and 1 the last. Round 0 shares its title with round 1 but asks for
    // edition 2, and only round 1 shows "-" in place of the rank.
    const Case cases[] = {
        {0, "上届战报", "33", "02 01 00 00 40"},
        {1, "上届战报", "-", "01 01 00 00 40"},
        {2, "本届战报", "33", "02 01 00 00 40"},
    };
    ZR_LayerKing* screen = open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.round);
        Enter e;
        e.round = c.round;
        entered(e, screen);
        zrtest::PumpFrames(1);
        EXPECT_EQ(c.title, title(screen->getButton()));
        EXPECT_TRUE(gerscreens::labelShowing(screen, c.rank));
        EXPECT_TRUE(gerscreens::labelShowing(screen, "300"));
        EXPECT_TRUE(gerscreens::labelShowing(screen, "+40%战斗力"));
        screen->onReportClick(nullptr, 0);
        EXPECT_EQ(std::make_pair(std::string(""), 60.0f), dialogs.waits.back());
    }
    // Each read of sent() in these tests comes after a fence(), so keep the two together when
    // adding a check on requests, above all on one that expects nothing to have been sent.
    fence();
    std::vector<std::string> want;
    for (const Case& c : cases)
        want.push_back(arenatab::hex(c.request));
    EXPECT_EQ(want, sent(12150));
    EXPECT_TRUE(gerscreens::labelShowing(screen, "第8届 皇权争霸战"));
    EXPECT_TRUE(gerscreens::labelShowing(screen, "第7届"));
    EXPECT_TRUE(gerscreens::labelShowing(screen, "曹孟德"));
}

TEST_F(KingScreenTest, TheCountdownSendsOneEnterAtZero)
{
    // 3725 is 1 * 3600 + 2 * 60 + 5. Hours are not padded, minutes and seconds take two digits.
    // For -1 the hours and minutes come to zero and the sign stays on the seconds, which gives
    // 0:00:-1.
    EXPECT_EQ("1:02:05", ZR_LayerKing::countdownText(3725));
    EXPECT_EQ("0:00:-1", ZR_LayerKing::countdownText(-1));
    Enter e;
    // Set before open(), so the first frame must already show the two seconds from the manager's
    // state without waiting for a new reply.
    e.begin = kNow + 2;
    entered(e);
    ZR_LayerKing* screen = open();
    EXPECT_EQ("0:00:02", text(screen->getTimeStr()));
    EXPECT_EQ("战斗开始倒计时", text(gerscreens::labelShowing(screen, "战斗开始倒计时")));
    // 50 frames of 0.02 s make one second, half of the two seconds left, so no enter may have gone
    // out yet.
    zrtest::PumpFrames(50, 0.02f);
    fence();
    EXPECT_TRUE(sent(12101).empty());
    // Another four seconds, well past zero. The enter has an empty body and opens no wait box,
    // unlike requests made by a click.
    zrtest::PumpFrames(200, 0.02f);
    fence();
    EXPECT_EQ((std::vector<std::string>{""}), sent(12101)) << "one enter, without a wait box";
    EXPECT_TRUE(dialogs.waits.empty());
    // Four more seconds with no reply to the enter. A timer still running after zero would send
    // again here and raise the count above one.
    zrtest::PumpFrames(200, 0.02f);
    fence();
    EXPECT_EQ(1u, sent(12101).size()) << "the timer stopped itself";

    // A begin already past shows its negative value for a second, then asks once.
    e.begin = SocketClient::getInstance()->getServerTime() - 1;
    // A new enter reply starts the countdown anew although the old timer has stopped. sent() keeps
    // what went out earlier, so one more request makes two below.
    entered(e, screen);
    zrtest::PumpFrames(1);
    EXPECT_EQ("0:00:-1", text(screen->getTimeStr()));
    zrtest::PumpFrames(300, 0.02f);
    fence();
    EXPECT_EQ(2u, sent(12101).size());
}

TEST_F(KingScreenTest, TheLiveTableGrowsWithThePushesAndGoesWithTheRound)
{
    Enter e;
    e.state = 3;
    entered(e);
    ZR_LayerKing* screen = open();
    ASSERT_NE(nullptr, screen->getTable());
    EXPECT_EQ(" ", text(screen->getTimeStr()));
    EXPECT_TRUE(gerscreens::labelShowing(screen, "战斗进行中"));
    // The low seven bits are the stage as a power of two: 1 is the final, 2 the semi-final, 3 the
    // round of eight. The high bit says that the first name won. 0x82 and 0x02 are thus two
    // semi-finals with different winners under one heading, and 0x81 is a final won by 甲. The
    // pushes go to the screen alone, and the manager's list is checked to see that it was filled
    // through it.
    for (unsigned char t : {0x82, 0x02, 0x81})
        reply(12130, fight("甲", "乙", t, 100 + t), screen);
    zrtest::PumpFrames(1);
    EXPECT_EQ((std::vector<std::string>{"[-----------------半决赛-----------------]", "甲-乙/130", "甲-乙/2",
                                        "[-----------------决赛-----------------]", "甲-乙/129",
                                        "[恭喜甲获得了本轮的冠军]"}),
              rows(data()->getFightList()));
    // Three fights, two stage headings and the champion line make six rows, of which only the
    // three fights carry a record.
    EXPECT_EQ(6u, screen->getRowCount());
    EXPECT_EQ(3u, fightRows(screen->getTable()).size());
    // The next enter reply ends the live view.
    e.state = 2;
    entered(e, screen);
    zrtest::PumpFrames(1);
    EXPECT_EQ(nullptr, screen->getTable());
    EXPECT_FALSE(screen->getGoing()->isVisible());
}

TEST_F(KingScreenTest, TheLiveTableFollowsItsEndOrKeepsTheReadersPlace)
{
    Enter e;
    e.state = 3;
    entered(e);
    ZR_LayerKing* screen = open();
    CCTableView* table = screen->getTable();
    ASSERT_NE(nullptr, table);
    // The row height is read from a throwaway row, so the steps below follow the layout instead of
    // a number written here. That row is in no table and goes with the autorelease pool.
    const float c = ZR_LayerRpUnit::create(nullptr)->getUnitSize().height;
    const float h = table->getViewSize().height;
    const int fit = (int)(h / c);
    ASSERT_GE(fit, 3);
    ASSERT_GT(h, fit * c) << "the steps below want a view with room left under its last whole row";
    // Adds one fight of the same stage and returns the vertical offset after a frame. The first
    // call makes two rows, the stage heading and the fight; later calls make one each, because the
    // stage does not change.
    auto push = [&]() {
        reply(12130, fight("甲", "乙", 0x83), screen);
        zrtest::PumpFrames(1);
        return table->getContentOffset().y;
    };
    // A short list shows from its first row: the table's own top position.
    push();
    // One row comes with each turn, so the loop ends with exactly as many rows as fit whole. The
    // next push is then the first one to overflow the view.
    while (screen->getRowCount() < (unsigned int)fit)
    {
        SCOPED_TRACE(screen->getRowCount());
        EXPECT_EQ(h - screen->getRowCount() * c, push());
    }
    // Once it overflows, the end comes into sight, and stays while the reader is there.
    EXPECT_EQ(0, push());
    EXPECT_EQ(0, push());
    // A reader scrolled back keeps the rows in sight: the offset moves by the new row.
    struct Case
    {
        const char* name;
        float scrolledTo;
    };
    // The first offset is the top position for the fit + 2 rows present now. The second leaves
    // exactly one row below the view, the smallest step back that must count as reading.
    const Case cases[] = {{"at the first row", h - (fit + 2) * c}, {"one row above the end", -c}};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        table->setContentOffset(CCPoint(0, k.scrolledTo), false);
        // A row added at the lower end lifts all the others by one row height, so the offset has
        // to drop by the same amount to keep them still. With c = 60 and h = 200, five rows have
        // their top at -100, and after the push the same rows stand at -160, the top position of
        // six.
        EXPECT_EQ(k.scrolledTo - c, push());
    }
}

TEST_F(KingScreenTest, AFightOfTheLiveTableReplaysAndReplaysAgain)
{
    Enter e;
    e.state = 3;
    entered(e);
    ZR_LayerKing* screen = open();
    reply(12130, fight("关云长", "张翼德", 0x83, 0x1234), screen);
    zrtest::PumpFrames(1);
    std::vector<ZR_LayerRpUnit*> fights = fightRows(screen->getTable());
    ASSERT_EQ(1u, fights.size());
    fights[0]->onClickReport(nullptr);
    EXPECT_EQ(std::make_pair(std::string(""), 60.0f), dialogs.waits.back());
    // The click stores the fight in the manager as the one being replayed. The 12141 reply depends
    // on it, and the battle takes its replay id from there.
    ASSERT_NE(nullptr, data()->getNowReplayData());
    reply(12141, arenatab::fight(1), data(), screen);
    ZR_SceneGame* battle = battleOnStage();
    ASSERT_NE(nullptr, battle);
    EXPECT_TRUE(slide.slideInFromRight);
    EXPECT_FLOAT_EQ(0.2f, slide.duration);
    EXPECT_EQ(1, battle->getReplayType());
    EXPECT_EQ(0x1234u, battle->getReplayID());
    EXPECT_EQ(7, battle->getFight()->fightKind);
    battle->rePlay();
    fence();
    // The id travels as eight bytes, highest first. Two equal requests are expected, one from the
    // click and one from rePlay() in the battle, which must still know the id after the contest
    // screen has given way.
    const std::string id = arenatab::hex("00 00 00 00 00 00 12 34");
    EXPECT_EQ((std::vector<std::string>{id, id}), sent(12140));
}

// No row was clicked, so the manager holds no fight to replay. The same reply that opens a battle
// in the test above must then be dropped; two frames are pumped so that a scene change would have
// shown.
TEST_F(KingScreenTest, AReplayWithoutAHeldFightShowsNothing)
{
    ZR_LayerKing* screen = open();
    reply(12141, arenatab::fight(1), data(), screen);
    zrtest::PumpFrames(2);
    EXPECT_TRUE(gerscreens::all<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene()).empty());
}

TEST_F(KingScreenTest, AReportPageGetsItsHeadingsAndChampionLineForABottomUpFill)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> fights;
        std::vector<std::string> lines;
    };
    // Fights arrive from the final backwards and the lines fill the window from the bottom, so a
    // heading comes after its stage's fights to stand above them. If the page starts with the
    // final, the champion line comes first; 0x01 has the high bit clear, so the second name, 乙,
    // won. If it starts at a later stage, the heading of the stage one nearer the final comes
    // first: 0x09 opens with 256进128 and closes with 512进256. Exponents 0 and 127 get the general
    // heading.
    const Case cases[] = {
        {"the final only",
         {fight("甲", "乙", 0x81)},
         {"[经过一场大战，本轮的冠军得主是甲]", "甲-乙/129", "[-----------------决赛-----------------]"}},
        {"a full round from the final",
         {fight("甲", "乙", 0x01), fight("甲", "丙", 0x82), fight("乙", "丁", 0x02), fight("甲", "戊", 0x83)},
         {"[经过一场大战，本轮的冠军得主是乙]", "甲-乙/1", "[-----------------决赛-----------------]", "甲-丙/130",
          "乙-丁/2", "[-----------------半决赛-----------------]", "甲-戊/131",
          "[-----------------8进4-----------------]"}},
        {"a later page without the final",
         {fight("甲", "乙", 0x09), fight("丙", "丁", 0x09)},
         {"[-----------------256进128-----------------]", "甲-乙/9", "丙-丁/9",
          "[-----------------512进256-----------------]"}},
        {"stage exponents off the scale",
         {fight("甲", "乙", 0x00), fight("丙", "丁", 0x7F)},
         {"[-----------------淘汰赛-----------------]", "甲-乙/0", "[-----------------淘汰赛-----------------]",
          "丙-丁/127", "[-----------------淘汰赛-----------------]"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCArray* fights = CCArray::create();
        SerBuffer buffer;
        for (unsigned char b : zrtest::HexBytes(page(c.fights)))
            buffer.WriteUINT8(b);
        // The body was written through the same buffer, so it has to be set back to its start
        // before readHistory() reads the count and the fights.
        buffer.Reset();
        ASSERT_TRUE(ZR_KingDataManager::readHistory(&buffer, fights));
        EXPECT_EQ(c.lines, rows(ZR_LayerKing::reportLines(fights)));
    }
}

TEST_F(KingScreenTest, TheReportWindowShowsAStagesHeadingAboveItsFightsAndTheChampionBelowTheFinal)
{
    ZR_LayerKing* screen = open();
    // The report window takes the screen's place in the scene, which drops the scene's hold on the
    // screen. This reference keeps getReport() usable until the release() at the end.
    screen->retain();
    reply(12151, page({fight("甲", "乙", 0x01), fight("丙", "丁", 0x82)}), data(), screen);
    zrtest::PumpFrames(1);
    ASSERT_NE(nullptr, screen->getReport());
    const char* const topDown[] = {"-----------------半决赛-----------------", "丙 对阵 丁",
                                   "-----------------决赛-----------------", "甲 对阵 乙",
                                   "经过一场大战，本轮的冠军得主是乙"};
    float above = 1e9f;
    for (const char* text : topDown)
    {
        SCOPED_TRACE(text);
        CCLabelTTF* label = gerscreens::labelShowing(screen->getReport(), text);
        ASSERT_NE(nullptr, label);
        // The labels sit in different rows, so their own positions cannot be compared. In world
        // coordinates y grows upwards, and each text of the list must therefore lie lower than the
        // one before.
        const float y = label->getParent()->convertToWorldSpace(label->getPosition()).y;
        EXPECT_LT(y, above);
        above = y;
    }
    screen->release();
}

TEST_F(KingScreenTest, TheReportWindowHighlightsTheRoundsTabAndListsOwnFights)
{
    ZR_LayerKing* screen = open();
    screen->onReportClick(nullptr, 0);
    entered(Enter(), screen);
    // The player appears once as the first name and once as the second, with a foreign fight in
    // between, so the own-fights filter has to look at both sides. The six rows are the champion
    // line, three fights and two headings.
    const std::string fights = page({fight("本人", "乙", 0x81), fight("丙", "丁", 0x82), fight("戊", "本人", 0x02)});
    reply(12151, fights, data(), screen);
    zrtest::PumpFrames(1);
    ZR_LayerKingReport* report = screen->getReport();
    ASSERT_NE(nullptr, report);
    EXPECT_EQ(report, gerscreens::all<ZR_LayerKingReport>(scene).front()) << "in the contest screen's place";
    EXPECT_TRUE(gerscreens::labelShowing(report, "第8届 战报"));
    EXPECT_EQ(3, report->getArrayCount());
    EXPECT_EQ(6u, report->getRowCount());

    // The selected tab is recognised by its image: its normal sprite uses the same texture as the
    // selected frame. All three tabs are read, so a highlight left behind on an old tab shows up
    // as a second entry.
    auto highlighted = [&]() {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
        {
            CCSprite* image = dynamic_cast<CCSprite*>(report->getTab(i)->getNormalImage());
            if (image && image->getTexture() == report->getSelectedFrame()->getTexture())
                out.push_back(i);
        }
        return out;
    };
    struct Tab
    {
        int round;
        std::vector<int> highlighted;
    };
    // Rounds 1 to 3 map to tabs 0 to 2 and any other round tested to no tab. Valid and invalid
    // rounds alternate, so 0 after 3 and 4 after 2 also prove that the earlier highlight is taken
    // away.
    const Tab tabs[] = {{1, {0}}, {3, {2}}, {0, {}}, {2, {1}}, {4, {}}, {255, {}}};
    for (const Tab& t : tabs)
    {
        SCOPED_TRACE(t.round);
        report->reSetData(report->getLines(), 2, t.round, 0);
        EXPECT_EQ(t.highlighted, highlighted());
        EXPECT_EQ(t.round >= 1 && t.round <= 3 ? t.round - 1 : -1, report->getSelectedTab());
    }

    // The own view holds fights only, without headings or champion line, and does not page:
    // previousPageStart() is -1. Switching back must bring all six rows again from the lines kept.
    report->onRankSelfClick(nullptr, 0);
    EXPECT_TRUE(report->isOwnOnly());
    EXPECT_EQ((std::vector<std::string>{"本人-乙/129", "戊-本人/2"}), rows(report->getOwnFights()));
    EXPECT_EQ(2u, report->getRowCount());
    EXPECT_EQ(2u, fightRows(report->getTable()).size());
    EXPECT_EQ(-1, report->previousPageStart());
    report->onRankAllClick(nullptr, 0);
    EXPECT_EQ(6u, report->getRowCount());

    // This edition's later rounds open only once they are over.
    report->onStarTowListClick(nullptr);
    report->onStarThreeListClick(nullptr);
    EXPECT_EQ((std::vector<std::string>{"本轮还未结束不能查看", "本轮还未结束不能查看"}), dialogs.lites);
    // The last edition's are always there.
    report->reSetData(report->getLines(), 1, 1, 0);
    EXPECT_TRUE(gerscreens::labelShowing(report, "第7届 战报"));
    report->onStarThreeListClick(nullptr);
    fence();
    EXPECT_EQ(arenatab::hex("01 03 00 00 40"), sent(12150).back());
    // One request came from the report click at the start of the test and one from the last
    // edition's third tab. The two refused tabs showed a notice and sent nothing.
    EXPECT_EQ(2u, sent(12150).size());
}

TEST_F(KingScreenTest, ReportPagesTurnByPullingPastEitherEnd)
{
    struct Case
    {
        unsigned short start;
        int fights;
        bool ownOnly;
        int previous, next;
    };
    // The page before starts 64 earlier but not below 0, so 30 gives 0; at 0 there is none, shown
    // as -1. The next page needs a full page of 64 and a start below 512, so 448 gives 512, while
    // 512 itself and the ten fights at 128 give -1. The own view pages in neither direction, even
    // from a full page in the middle.
    const Case cases[] = {
        {0, 64, false, -1, 64},  {30, 64, false, 0, 94},   {64, 64, false, 0, 128},
        {448, 64, false, 384, 512}, {512, 64, false, 448, -1}, {128, 10, false, 64, -1},
        {64, 64, true, -1, -1},
    };
    ZR_LayerKingReport* report = ZR_LayerKingReport::create();
    ASSERT_NE(nullptr, report);
    scene->addChild(report);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.start);
        // The number of fights is handed over apart from the lines, since lines also include
        // headings. Here the line list is empty and the paging still has to follow the count.
        report->setArrayCount(c.fights);
        report->reSetData(CCArray::create(), 2, 2, c.start);
        if (c.ownOnly)
            report->onRankSelfClick(nullptr, 0);
        EXPECT_EQ(c.previous, report->previousPageStart());
        EXPECT_EQ(c.next, report->nextPageStart());
    }

    // A pull past the bottom (the page's first lines) asks for the page before; past the top for the next.
    CCArray* lines = CCArray::create();
    for (int i = 0; i < 64; ++i)
    {
        // The array retains the unit, so the release() gives up the reference from new and leaves
        // the array as the only owner.
        ZR_KingFightUnit* f = new ZR_KingFightUnit();
        lines->addObject(f);
        f->release();
    }
    report->setArrayCount(64);
    // The last case above left the window showing own fights, where paging is off. The requests
    // expected below show that fresh data brings it back to the full list.
    report->reSetData(lines, 2, 2, 64);
    CCTableView* table = report->getTable();
    ASSERT_NE(nullptr, table);
    const float c = ZR_LayerRpUnit::create(nullptr)->getUnitSize().height;
    const float h = table->getViewSize().height;
    // The content rests with its lower end at 0, so c means pulled one row past the bottom. The
    // container is moved directly and the handler called by hand, so no touch is needed. From
    // start 64 this asks for start 0, and the position must be put back to 0.
    table->getContainer()->setPosition(CCPoint(0, c));
    report->scrollViewDidScroll(table);
    EXPECT_EQ(0, table->getContainer()->getPositionY());
    // With 64 rows the top position is h - 64 * c, and one more row height down is past the top.
    // The request asks for start 0x80 = 128, and the list returns to its top position.
    table->getContainer()->setPosition(CCPoint(0, h - 65 * c));
    report->scrollViewDidScroll(table);
    EXPECT_EQ(h - 64 * c, table->getContainer()->getPositionY());
    fence();
    EXPECT_EQ((std::vector<std::string>{arenatab::hex("02 02 00 00 40"), arenatab::hex("02 02 00 80 40")}),
              sent(12150));
}

TEST_F(KingScreenTest, AShortLaterReportPageStaysUntilItIsPulledPastItsEnd)
{
    ZR_LayerKing* screen = open();
    screen->retain();
    // The first page, then the round's last fight alone on the page after it.
    std::vector<std::string> full;
    for (int i = 0; i < 64; ++i)
        full.push_back(fight("甲", "乙", 0x83));
    reply(12151, page(full), data(), screen);
    ZR_LayerKingReport* report = screen->getReport();
    ASSERT_NE(nullptr, report);
    // Asking for start 64 first tells the manager which page the next reply is, because the reply
    // itself does not say. The open window must take the new page rather than a second window
    // appear.
    data()->cs_king_history(2, 1, 64, 64);
    reply(12151, page({fight("丙", "丁", 0x83)}), data(), screen);
    zrtest::PumpFrames(3);
    ASSERT_EQ(report, screen->getReport());
    EXPECT_EQ(3u, report->getRowCount()) << "the fight between its two headings";
    CCTableView* table = report->getTable();
    const float c = ZR_LayerRpUnit::create(nullptr)->getUnitSize().height;
    const float h = table->getViewSize().height;
    const float rest = h - 3 * c;
    ASSERT_GT(rest, c) << "the page is shorter than the view";
    // Shown, and at rest after a touch, it asks for nothing.
    table->setContentOffset(CCPoint(0, rest), false);
    zrtest::PumpFrames(3);
    fence();
    EXPECT_EQ(1u, sent(12150).size());
    // Pulled more than half a row past its bottom end, it asks for the page before.
    table->getContainer()->setPosition(CCPoint(0, rest + c));
    report->scrollViewDidScroll(table);
    fence();
    EXPECT_EQ((std::vector<std::string>{arenatab::hex("02 01 00 40 40"), arenatab::hex("02 01 00 00 40")}),
              sent(12150));
    screen->release();
}

TEST_F(KingScreenTest, RankingPlacesRunAcrossPagesAndTheOwnRowIsGreen)
{
    ZR_LayerKing* screen = open();
    entered(Enter(), screen);
    screen->onRankClick(nullptr, 0);
    data()->cs_king_rank(2, 64, 64);
    // The three rows cover more scores than the row can show, no scores at all, and a score of
    // zero.
    const std::string rows = "00 00 03 " + rankRow(900, {300, 300, 300, 5}, "赵子龙") + " " +
                             rankRow(700, {}, "本人") + " " + rankRow(500, {200, 0}, "马孟起");
    reply(12161, rows, data(), screen);
    zrtest::PumpFrames(1);
    ZR_LayerKingRank* rank = screen->getRank();
    ASSERT_NE(nullptr, rank);
    EXPECT_TRUE(gerscreens::labelShowing(rank, "第8届 排名"));
    std::vector<ZR_LayerKingRankUnit*> units = gerscreens::all<ZR_LayerKingRankUnit>(rank->getTable());
    ASSERT_EQ(3u, units.size());
    struct Row
    {
        const char* place;
        const char* name;
        std::vector<std::string> scores;
        bool green;
    };
    // Places go on from the page's start, so with start 64 the first row is 65. At most three
    // scores are shown and the total follows them: the fourth score 5 is left out, a zero score is
    // not shown, and a row without scores shows its total alone.
    const Row want[] = {
        {"65", "赵子龙", {"300", "300", "300", "900"}, false},
        {"66", "本人", {"700"}, true},
        {"67", "马孟起", {"200", "500"}, false},
    };
    for (unsigned int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ZR_LayerKingRankUnit* u = nullptr;
        // Rows are looked up by name because the order in which the table holds its cells is not
        // the order on screen that the test wants to rely on.
        for (ZR_LayerKingRankUnit* candidate : units)
            if (gerscreens::labelShowing(candidate, want[i].name))
                u = candidate;
        ASSERT_NE(nullptr, u);
        EXPECT_TRUE(gerscreens::labelShowing(u, want[i].place));
        std::vector<std::string> scores;
        // What remains after place, name and empty labels are the scores and the total, compared
        // in the order they are found. The names and places chosen here differ from all the
        // numbers shown, so the filter cannot drop a score.
        for (CCLabelFX* label : gerscreens::all<CCLabelFX>(u))
            if (label->getString() != std::string(want[i].place) && label->getString() != std::string(want[i].name) &&
                !std::string(label->getString()).empty())
                scores.push_back(label->getString());
        EXPECT_EQ(want[i].scores, scores);
        const ccColor3B color = u->getBoard()->getColor();
        EXPECT_EQ(want[i].green, color.r == 0 && color.g == 255 && color.b == 0);
    }

    struct Page
    {
        unsigned short start;
        int rows;
        int previous, next;
    };
    // Paging follows the report's rule with an earlier end: a full page at 448 holds places 449 to
    // 512 and is the last, so it has no next page. A page of 63 rows is short and ends the ranking
    // as well.
    const Page pages[] = {{0, 64, -1, 64}, {30, 64, 0, 94}, {64, 64, 0, 128}, {384, 64, 320, 448},
                          {448, 64, 384, -1}, {128, 63, 64, -1}};
    for (const Page& p : pages)
    {
        SCOPED_TRACE(p.start);
        CCArray* page = CCArray::create();
        for (int i = 0; i < p.rows; ++i)
        {
            ZR_KingRankUnit* r = new ZR_KingRankUnit();
            page->addObject(r);
            r->release();
        }
        rank->resetData(2, page, p.start);
        EXPECT_EQ(p.previous, rank->previousPageStart());
        EXPECT_EQ(p.next, rank->nextPageStart());
    }
    // A pull past the top asks for the page before; past the bottom for the next.
    CCArray* full = CCArray::create();
    for (int i = 0; i < 64; ++i)
    {
        ZR_KingRankUnit* r = new ZR_KingRankUnit();
        full->addObject(r);
        r->release();
    }
    rank->resetData(2, full, 0);
    CCTableView* table = rank->getTable();
    const float c = ZR_LayerKingRankUnit::create()->getUnitSize().height;
    const float h = table->getViewSize().height;
    rank->resetData(2, rank->getRows(), 128);
    // The ranking fills from the top, so the two ends ask the opposite way to the report. The top
    // position is h - 64 * c; this lies half a row and one point beyond it, just over the limit,
    // and asks from start 128 for start 64.
    table->getContainer()->setPosition(CCPoint(0, h - 64.5f * c - 1));
    rank->scrollViewDidScroll(table);
    rank->resetData(1, rank->getRows(), 64);
    // One row past the bottom asks for the next page, from 64 to 0x80 = 128. The edition was
    // changed to 1 just before, so the request must also carry the edition of the page shown.
    table->getContainer()->setPosition(CCPoint(0, c));
    rank->scrollViewDidScroll(table);
    fence();
    EXPECT_EQ((std::vector<std::string>{arenatab::hex("02 00 00 40"), arenatab::hex("02 00 40 40"),
                                        arenatab::hex("02 00 40 40"), arenatab::hex("01 00 80 40")}),
              sent(12160));
}

TEST_F(KingScreenTest, EmptyPagesOnlyTellThatThereIsNoMore)
{
    ZR_LayerKing* screen = open();
    // A count of zero opens no window, as there would be nothing in it; the player only gets the
    // notice.
    reply(12151, "00 00", data(), screen);
    reply(12161, "00 00 00", data(), screen);
    EXPECT_EQ((std::vector<std::string>{"没有更多战报信息", "没有更多排名信息"}), dialogs.lites);
    EXPECT_EQ(nullptr, screen->getReport());
    EXPECT_EQ(nullptr, screen->getRank());
}

TEST_F(KingScreenTest, TheScreenForgetsItsWindowsHoweverTheyGo)
{
    ZR_LayerKing* screen = open();
    // The screen leaves the scene each time a window takes its place, and in the second half
    // nothing puts it back. Without this reference the later addChild() calls would have no screen
    // to add.
    screen->retain();
    const std::string fights = page({fight("甲", "乙", 0x81)});
    const std::string rows = "00 00 01 " + rankRow(900, {300}, "赵子龙");

    // Closed by their buttons.
    reply(12151, fights, data(), screen);
    ASSERT_NE(nullptr, screen->getReport());
    screen->getReport()->onCloseClick(nullptr);
    EXPECT_EQ(nullptr, screen->getReport());
    reply(12161, rows, data(), screen);
    ASSERT_NE(nullptr, screen->getRank());
    screen->getRank()->onCloseClick(nullptr);
    EXPECT_EQ(nullptr, screen->getRank());
    zrtest::PumpFrames(1);

    // Taken away with the hub's page, not by their buttons.
    reply(12151, fights, data(), screen);
    ZR_LayerKingReport* report = screen->getReport();
    ASSERT_NE(nullptr, report);
    report->removeFromParentAndCleanup(true);
    zrtest::PumpFrames(1);
    EXPECT_EQ(nullptr, screen->getReport());
    // Closing a window by its button returns the screen to the scene, but removing the window from
    // outside does not. The test therefore adds the screen itself before the next window can take
    // its place.
    scene->addChild(screen);
    reply(12161, rows, data(), screen);
    ASSERT_NE(nullptr, screen->getRank());
    screen->getRank()->removeFromParentAndCleanup(true);
    zrtest::PumpFrames(1);
    EXPECT_EQ(nullptr, screen->getRank());

    // A later reply opens a new window again.
    scene->addChild(screen);
    reply(12151, fights, data(), screen);
    EXPECT_NE(nullptr, screen->getReport());
    EXPECT_EQ(1u, gerscreens::all<ZR_LayerKingReport>(scene).size());
    screen->release();
}

// Leaving is a message about the contest as a whole, not about one screen object. If an older
// screen sent it while a newer one is open, the player would be signed off from the updates the
// newer one still shows.
TEST_F(KingScreenTest, OnlyTheNewestScreenSendsTheLeaveMessage)
{
    ZR_LayerKing* older = open();
    ZR_LayerKing* newer = open();
    older->removeFromParentAndCleanup(true);
    zrtest::PumpFrames(1);
    fence();
    EXPECT_TRUE(sent(12106).empty()) << "an older screen closed after a newer one";
    newer->removeFromParentAndCleanup(true);
    zrtest::PumpFrames(1);
    fence();
    EXPECT_EQ((std::vector<std::string>{""}), sent(12106));
}

TEST_F(KingScreenTest, ANotBegunReplyClosesTheScreenInItsHandler)
{
    ZR_LayerKing* screen = open();
    reply(12103, "00 00 00 00", data(), screen);
    // The scene is searched instead of the pointer, because the handler took the screen out and it
    // may no longer exist. For the same reason nothing after the reply in this test may use the
    // pointer.
    EXPECT_TRUE(gerscreens::all<ZR_LayerKing>(scene).empty());
    EXPECT_EQ((std::vector<std::string>{"活动未开启"}), dialogs.lites);
    zrtest::PumpFrames(2);
    fence();
    EXPECT_EQ(1u, sent(12106).size());
}

TEST_F(KingScreenTest, AReportFightReplaysAndReplaysAgain)
{
    ZR_LayerKing* screen = open();
    screen->retain();
    reply(12151, page({fight("夏侯惇", "本人", 0x01, 0x55)}), data(), screen);
    zrtest::PumpFrames(1);
    ASSERT_NE(nullptr, screen->getReport());
    std::vector<ZR_LayerRpUnit*> fights = fightRows(screen->getReport()->getTable());
    ASSERT_EQ(1u, fights.size());
    fights[0]->onClickReport(nullptr);
    reply(12141, arenatab::fight(0), data(), screen);
    ZR_SceneGame* battle = battleOnStage();
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(0x55u, battle->getReplayID());
    EXPECT_STREQ("本人", data()->getNowReplayData()->getDefenderName());
    battle->rePlay();
    fence();
    const std::string id = arenatab::hex("00 00 00 00 00 00 00 55");
    EXPECT_EQ((std::vector<std::string>{id, id}), sent(12140));
    screen->release();
}

// ---------------------------------------------------------------------------
// Buff

namespace {

class KingBuffTest : public KingScreenTest
{
protected:
    void TearDown() override
    {
        // The written table must not outlive the test, and the cached file lookups go with it, so
        // that a later test does not get an entry for a file that is gone.
        zrtest::RemoveDataFile("xml/king_buff.xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        KingScreenTest::TearDown();
    }
    void table(const std::string& body)
    {
        // Every test writes to the same path, some several times. The purge after writing makes
        // the next look-up go to the new file rather than to what was remembered for that path.
        zrtest::WriteScrambledDataFile("xml/king_buff.xb", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    std::string lookUp(unsigned char level)
    {
        // getDiscrible() takes no argument and reads the level from the manager, so the level has
        // to be set first.
        data()->setBufferLevel(level);
        char* text = ZR_LayerKingAddBuffer::getDiscrible();
        // The text is allocated for the caller, who copies it and then frees it. A level without a
        // description gives a null pointer, which free() accepts.
        std::string out = text ? text : "<none>";
        std::free(text);
        return out;
    }
};

}  // namespace

TEST_F(KingBuffTest, TheDescriptionIsTheFirstBuffWhoseValueIsFollowedByIt)
{
    table("<king_buff>"
          "<buff value=\"1\" buffdiscrble=\"一级\"/>"
          "<buff value=\"1\" buffdiscrble=\"一级又一条\"/>"
          "<buff buffdiscrble=\"描述在前\" value=\"2\"/>"
          "<buff value=\"2\" name=\"x\" buffdiscrble=\"隔了一个\"/>"
          "<buff value=\"2\" buffdiscrble=\"二级\"/>"
          "<other value=\"3\" buffdiscrble=\"不是激励\"/>"
          "<buff value=\"03\" buffdiscrble=\"三级\"/>"
          "<buff value=\"x\" buffdiscrble=\"不是数\"/>"
          "</king_buff>");
    struct Case
    {
        unsigned char level;
        const char* text;
    };
    // Level 1 has two rows and the first wins. Level 2 passes over a description placed before the
    // value and one with another attribute in between. Level 3 ignores the element that is not a
    // buff and reads "03" as a number. Level 0 finds nothing, so a value that is no number must
    // not count as zero.
    const Case cases[] = {{1, "一级"}, {2, "二级"}, {3, "三级"}, {0, "<none>"}, {4, "<none>"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE((int)c.level);
        EXPECT_EQ(c.text, lookUp(c.level));
    }
}

TEST_F(KingBuffTest, TheDescriptionIsBoundTo199BytesWithoutCuttingACharacter)
{
    struct Case
    {
        std::string text;
        std::string kept;
    };
    const std::string a196(196, 'a'), a197(197, 'a'), a198(198, 'a'), a199(199, 'a');
    // The Chinese characters take three bytes each in UTF-8. After 196 letters one of them ends
    // exactly at 199 and stays; after 197 or 198 it would pass the limit and is dropped whole,
    // leaving 197 or 198 bytes. A second one after the 199 bytes is dropped too.
    const Case cases[] = {
        {a199, a199},
        {a199 + "b", a199},
        {a196 + "中", a196 + "中"},
        {a197 + "中", a197},
        {a198 + "中", a198},
        {a196 + "中文", a196 + "中"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        table("<king_buff><buff value=\"5\" buffdiscrble=\"" + c.text + "\"/></king_buff>");
        EXPECT_EQ(c.kept, lookUp(5));
    }
}

TEST_F(KingBuffTest, AMissingTableGivesNoDescription)
{
    zrtest::RemoveDataFile("xml/king_buff.xb");
    zrtest::DropShippedResources();
    EXPECT_EQ("<none>", lookUp(1));
    ZR_LayerKingAddBuffer* popup = ZR_LayerKingAddBuffer::create();
    // The resources come back before the first ASSERT, which would end the test at once on failure
    // and leave the tests after it without them.
    zrtest::UseShippedResources();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(nullptr, popup->getDetail()) << "no layout without the resources";
}

TEST_F(KingBuffTest, ThePopupShowsTheLevelAndAfterAPurchaseTheNewDescription)
{
    table("<king_buff><buff value=\"0\" buffdiscrble=\"未激励\"/><buff value=\"5\" buffdiscrble=\"五级激励\"/>"
          "</king_buff>");
    data()->setBufferLevel(0);
    ZR_LayerKing* screen = open();
    screen->onAddBuffClick(nullptr, 0);
    ZR_LayerKingAddBuffer* popup = gerscreens::all<ZR_LayerKingAddBuffer>(screen).front();
    ASSERT_NE(nullptr, popup->getDetail());
    EXPECT_EQ("本轮激励：+0%战斗力（最大+100%）\n未激励", text(popup->getDetail()));
    popup->onBufferTowClick(nullptr, 0);
    EXPECT_EQ(std::make_pair(std::string(""), 60.0f), dialogs.waits.back());
    // Answer 02 refuses the purchase: a notice appears and the text stays as it was, with the
    // level still 0.
    reply(12121, "02", data(), popup);
    EXPECT_EQ((std::vector<std::string>{"激励已满，不能再激励"}), dialogs.lites);
    EXPECT_EQ("本轮激励：+0%战斗力（最大+100%）\n未激励", text(popup->getDetail()));
    // Answer 01 carries the new level in its last byte. Each level adds ten percent, so 5 gives
    // +50% and 6 gives +60%, and the description found for the level is used both as the notice
    // and as the second line.
    reply(12121, "01 00 05", data(), popup);
    EXPECT_EQ("五级激励", dialogs.lites.back());
    EXPECT_EQ("本轮激励：+50%战斗力（最大+100%）\n五级激励", text(popup->getDetail()));
    // A level without a description shows a blank line and no notice.
    const size_t notices = dialogs.lites.size();
    reply(12121, "01 00 06", data(), popup);
    EXPECT_EQ(notices, dialogs.lites.size());
    EXPECT_EQ("本轮激励：+60%战斗力（最大+100%）\n ", text(popup->getDetail()));
    fence();
    EXPECT_EQ((std::vector<std::string>{"02"}), sent(12120));
    // Closing it redraws the contest screen.
    popup->onDetailCloseClick(nullptr);
    EXPECT_TRUE(gerscreens::all<ZR_LayerKingAddBuffer>(screen).empty());
}

// ---------------------------------------------------------------------------
// Help

TEST_F(KingScreenTest, TheHelpClosesByItsOwnSelectorWithoutARedraw)
{
    ZR_LayerKing* screen = open();
    screen->retain();
    screen->onDetailClick(nullptr, 0);
    std::vector<ZR_LayerKingHelp*> helps = gerscreens::all<ZR_LayerKingHelp>(scene);
    ASSERT_EQ(1u, helps.size());
    ZR_LayerKingHelp* help = helps.front();
    EXPECT_TRUE(gerscreens::all<ZR_LayerKing>(scene).empty()) << "the help takes the screen's place";
    // The layout binds its menu items by selector name, so the help must resolve onTodayClick and
    // nothing for onCloseClick. A renamed handler would leave the button without effect.
    EXPECT_NE(nullptr, help->onResolveCCBCCMenuItemSelector(help, "onTodayClick"));
    EXPECT_EQ(nullptr, help->onResolveCCBCCMenuItemSelector(help, "onCloseClick"));
    ASSERT_NE(nullptr, help->getRichBox());
    EXPECT_NE(std::string::npos, help->getRichBox()->getRbContent()->text.find("皇权争霸规则"));
    // What the screen would show after a redraw.
    data()->setLastPeriodId(41);
    // No enter reply came in this test, so the heading still reads 第1届. The period id changed just
    // before would show in the heading if closing the help redrew the screen, so the old text
    // proves that it only puts the screen back.
    help->onTodayClick(nullptr);
    zrtest::PumpFrames(3);
    EXPECT_EQ(screen, gerscreens::all<ZR_LayerKing>(scene).front());
    EXPECT_TRUE(gerscreens::labelShowing(screen, "第1届 皇权争霸战")) << "no redraw asked";
    screen->release();
}

}  // namespace test_king_screens
