// The one-on-one sign-up and preliminary screen from its shipped layout: the
// countdown forms and its one request at zero, the phase texts, the live list
// from the two pushes, the lists after the preliminary, the list popup from
// 12925 and the leave message of the newest screen only.

#include "OnesTestSupport.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/CrossServer/ZR_LayerOnesJonin.h"
#include "Game/CrossServer/ZR_LayerOnesRankList.h"
#include "Game/CrossServer/ZR_NodeUnitOnesShow.h"
#include "Game/Role/ZR_RoleData.h"

namespace test_ones_signup {

USING_NS_CC;
using namespace onestest;

namespace {

// The fixed server time. End times in the tests are written relative to it, so kNow + 100 means
// 100 seconds left, whatever the real clock says.
const unsigned int kNow = 1700000000;

class OnesSignUpTest : public OnesTest
{
protected:
    // The server flag is set to 1 because 0 replaces the phase texts with the one about syncing
    // servers; only the cases that want that text clear it.
    void SetUp() override
    {
        OnesTest::SetUp();
        setServerTime(kNow);
        data()->setIsAllServerOK(1);
    }
    // Call it after the data is set: the screen draws from the manager's state, and the one pumped
    // frame lets it settle. The scene keeps the screen until the test removes it.
    ZR_LayerOnesJonin* open()
    {
        ZR_LayerOnesJonin* screen = ZR_LayerOnesJonin::create();
        scene->addChild(screen);
        zrtest::PumpFrames(1);
        return screen;
    }
    bool showing(CCNode* root, const std::string& text) { return gerscreens::labelShowing(root, text) != nullptr; }
    // The texts of the table's rows from top to bottom, as the cells show them.
    static std::vector<std::string> lineTexts(ZR_LayerOnesJonin* screen)
    {
        std::vector<std::string> out;
        CCArray* lines = screen->getLines();
        for (unsigned int i = 0; lines && i < lines->count(); ++i)
        {
            // Headings and name lines share one row class and give their text; a row of another
            // class counts as a fight. A screen without lines gives an empty vector.
            if (ZR_KingFightUnitDescrible* d = dynamic_cast<ZR_KingFightUnitDescrible*>(lines->objectAtIndex(i)))
                out.push_back(d->getDescrible());
            else
                out.push_back("fight");
        }
        return out;
    }
};

}  // namespace

TEST_F(OnesSignUpTest, TheCountdownShowsDaysFromADayOnAndTheClockBelowIt)
{
    struct Case
    {
        long long remain;
        const char* shown;
    };
    // 3725 is 1 hour, 2 minutes and 5 seconds. 86399 is the last value in clock form; from 86400
    // on the text is the whole days plus one, so 90061 (one day and a bit) gives 2 and 172800
    // gives 3.
    const Case cases[] = {
        {3725, "01:02:05"}, {86399, "23:59:59"}, {86400, "2天"}, {90061, "2天"}, {172800, "3天"},
    };
    data()->setStatus(2);
    ZR_LayerOnesJonin* screen = open();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remain);
        EXPECT_EQ(c.shown, ZR_LayerOnesJonin::countdownText(c.remain));
        // The manager holds the end as a point in time, not a duration. Adding the remainder to
        // the fixed clock makes the redraw show the same text as the static function.
        data()->setLeftSeconds(kNow + (unsigned int)c.remain);
        screen->onResetWnd();
        EXPECT_TRUE(showing(screen, c.shown));
    }
}

TEST_F(OnesSignUpTest, ACountdownAtZeroAsksOnceAndARedrawAlreadyPastAsksNothing)
{
    data()->setStatus(3);
    data()->setLeftSeconds(0);
    ZR_LayerOnesJonin* screen = open();
    // 120 frames of 1/60 are two seconds: enough for a tick to fire if a zero end had started a
    // countdown.
    zrtest::PumpFrames(120, 1.0f / 60);
    // One second is left here, so this redraw starts a real countdown. The end is then moved into
    // the past while that countdown is still pending.
    data()->setLeftSeconds(kNow + 1);
    screen->onResetWnd();
    // Replies whose end is already past redraw the screen without a request each.
    data()->setLeftSeconds(kNow - 5);
    for (int i = 0; i < 5; ++i)
        reply(12921, info(Info{3, kNow - 6, 3}), data(), screen);
    zrtest::PumpFrames(3);
    // The fence comes before each look at the sent messages, so that a request still on its way is
    // counted too.
    fence();
    EXPECT_TRUE(sent(12920).empty()) << "no countdown and redraws send nothing";
    // The scheduled tick then asks once and stops.
    zrtest::PumpFrames(120, 1.0f / 60);
    fence();
    EXPECT_EQ((std::vector<std::string>{"00"}), sent(12920));
    EXPECT_TRUE(showing(screen, "00:00:00"));
    EXPECT_EQ(std::make_pair(std::string(""), 15.0f), dialogs.waits.back());
}

TEST_F(OnesSignUpTest, EachPhaseShowsItsTextsAndTheSignUpButtonOnlyWhileOpen)
{
    struct Case
    {
        const char* name;
        unsigned char status, isSign, preOver, allOk;
        const char* des;
        const char* limit;
        bool button;
    };
    const Case cases[] = {
        {"sign-up open", 2, 0, 0, 1, "报名剩余时间", "30级以上主公可报名参加", true},
        {"signed up while open", 2, 1, 0, 1, "报名剩余时间", "已报名", false},
        {"not open yet", 1, 0, 0, 1, "距离报名开始时间还剩", nullptr, false},
        {"not open, servers syncing", 1, 0, 0, 0, "正在同步其他服务器", nullptr, false},
        {"closed, signed up", 3, 1, 0, 1, "距离预选赛开始还剩", "已报名", false},
        {"preliminary running", 4, 1, 0, 1, "预选赛进行中", "  ", false},
        {"preliminary over", 4, 0, 1, 1, "正赛开始倒计时:", "  ", false},
        {"preliminary, servers syncing", 4, 0, 0, 0, "正在同步其他服务器", nullptr, false},
    };
    // The limit 30 is the number the open phase puts into its text.
    ZR_RoleData::getInstance()->setRoleOnesSignLimit(30);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        data()->setStatus(c.status);
        data()->setIsSign(c.isSign);
        data()->setIsPreOver(c.preOver);
        data()->setIsAllServerOK(c.allOk);
        data()->setSessionID(5);
        data()->setLeftSeconds(kNow + 100);
        ZR_LayerOnesJonin* screen = open();
        EXPECT_TRUE(showing(screen, "第5届 问鼎预选赛"));
        EXPECT_TRUE(showing(screen, c.des));
        if (c.limit)
            EXPECT_NE(nullptr, gerscreens::labelShowing(screen, c.limit));
        // The lookup has to match a label's whole text: the signed-up cases show a longer label
        // that contains these two characters and still expect no button.
        EXPECT_EQ(c.button, gerscreens::labelShowing(screen, "报名") != nullptr);
        // Without the removal the next case would find the labels of this screen too.
        screen->removeFromParent();
    }
}

TEST_F(OnesSignUpTest, PushedFightsGetRoundHeadingsAndListsComeTwoNamesToALine)
{
    data()->setStatus(4);
    ZR_LayerOnesJonin* screen = open();
    for (unsigned char r : {5, 5, 4})
        reply(12901, match(between("a", 1, "b", 2, r, {1})), screen);
    // A heading appears only where the round changes: 5, 5, 4 makes two headings and three fights,
    // five rows, and the table holds as many cells.
    EXPECT_EQ((std::vector<std::string>{"-------------32进16-------------", "fight", "fight",
                                        "-------------16进8-------------", "fight"}),
              lineTexts(screen));
    EXPECT_EQ(5u, screen->getTable()->getContainer()->getChildrenCount());

    reply(12907, names({"天1", "天2", "天3", "天4", "天5"}) + " " + names({"a", ""}), screen);
    // The lists replace the fights. Five names take three lines, the last with one name alone; an
    // empty name beside a filled one is drawn as dashes.
    EXPECT_EQ((std::vector<std::string>{"-----------进入天榜的主公-----------", "天1       天2", "天3       天4", "天5",
                                        "-----------进入地榜的主公-----------", "a       ------"}),
              lineTexts(screen));
    reply(12907, names({""}) + " " + names({}), screen);
    // One empty name still takes a line of dashes, while a list of no names leaves just its
    // heading.
    EXPECT_EQ((std::vector<std::string>{"-----------进入天榜的主公-----------", "-----",
                                        "-----------进入地榜的主公-----------"}),
              lineTexts(screen));
    // A cut push shows what was read whole.
    reply(12907, hex(names({"x", "y"})).substr(0, 3 * 7), screen);
    // The cut falls inside the second name, so only the first is shown, and the second list gets
    // no heading because it was never reached.
    EXPECT_EQ((std::vector<std::string>{"-----------进入天榜的主公-----------", "x"}), lineTexts(screen));
}

TEST_F(OnesSignUpTest, TheListsAfterThePreliminaryComeFromTheManager)
{
    struct Case
    {
        std::vector<std::string> sky;
        size_t rows;
    };
    // Rows are the two headings plus one line for each two sky names, rounded up: 0 names give 2,
    // 1 gives 3, 5 give 2 + 3 = 5.
    const Case cases[] = {{{}, 2}, {{"甲"}, 3}, {{"1", "2", "3", "4", "5"}, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sky.size());
        Info i;
        i.status = 4;
        i.isPreOver = 1;
        i.sky = c.sky;
        toData(12921, info(i));
        ZR_LayerOnesJonin* screen = open();
        EXPECT_EQ(c.rows, lineTexts(screen).size());
        EXPECT_EQ(c.rows, screen->getTable()->getContainer()->getChildrenCount());
        screen->removeFromParent();
    }
}

TEST_F(OnesSignUpTest, AListReplyOpensThePopupWithTheNamesOrSaysThereIsNone)
{
    data()->setStatus(2);
    ZR_LayerOnesJonin* screen = open();
    // A count of zero gives the short message and no popup.
    reply(12925, "03 00 00", screen);
    EXPECT_EQ((std::vector<std::string>{"还没有榜单信息"}), dialogs.lites);
    EXPECT_EQ(nullptr, gerscreens::all<ZR_LayerOnesRankList>(scene).empty() ? nullptr : scene);

    // The count of 3 includes an empty middle name, and the name after it must still be read and
    // shown.
    reply(12925, "03 00 03 " + str("甲") + " 00 09 " + str("") + " " + str("乙") + " 00 09", screen);
    zrtest::PumpFrames(1);
    std::vector<ZR_LayerOnesRankList*> popups = gerscreens::all<ZR_LayerOnesRankList>(scene);
    ASSERT_EQ(1u, popups.size());
    EXPECT_TRUE(showing(popups[0], "地榜名单"));
    EXPECT_TRUE(showing(popups[0], "-----------进入地榜的主公-----------"));
    EXPECT_TRUE(showing(popups[0], "甲"));
    EXPECT_TRUE(showing(popups[0], "乙"));
}

TEST_F(OnesSignUpTest, TheListPopupPutsTheNamesTwoToARowUnderItsHeading)
{
    struct Case
    {
        int type;
        int names;
        unsigned int rows;
        const char* title;
    };
    // Rows are the heading plus half the names, rounded up: 4 give 3, 5 give 4, 1 gives 2, 0 gives
    // 1. The odd types carry one title, the even ones the other.
    const Case cases[] = {{3, 4, 3, "地榜名单"}, {0, 5, 4, "天榜名单"}, {2, 1, 2, "天榜名单"}, {1, 0, 1, "地榜名单"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        CCArray* names = CCArray::create();
        for (int i = 0; i < c.names; ++i)
            names->addObject(CCString::create("名" + std::to_string(i + 1)));
        ZR_LayerOnesRankList* popup = ZR_LayerOnesRankList::create(names, c.type);
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.rows, popup->numberOfCellsInTableView(nullptr));
        EXPECT_TRUE(showing(popup, c.title));
        EXPECT_FLOAT_EQ(ZR_NodeUnitOnesShow::create(1, " ")->getNodeSize().height,
                        popup->cellSizeForTable(nullptr).height);
        if (c.names == 5)
            EXPECT_TRUE(showing(popup, "名5"));
    }
}

TEST_F(OnesSignUpTest, OnlyTheNewestScreenThatFollowedThePreliminarySaysItLeaves)
{
    data()->setStatus(4);
    ZR_LayerOnesJonin* older = open();
    ZR_LayerOnesJonin* newer = open();
    // The older screen goes first, while the newer one is still open, so its leaving must stay
    // silent; only the newer one's removal sends the message.
    older->removeFromParent();
    zrtest::PumpFrames(2);
    fence();
    EXPECT_TRUE(sent(12923).empty()) << "a newer screen exists";
    newer->removeFromParent();
    zrtest::PumpFrames(2);
    fence();
    EXPECT_EQ(1u, sent(12923).size());

    data()->setStatus(2);
    ZR_LayerOnesJonin* never = open();
    never->removeFromParent();
    zrtest::PumpFrames(2);
    fence();
    // The count runs over the whole test, so 1 here means that this last screen added nothing.
    EXPECT_EQ(1u, sent(12923).size()) << "never showed the preliminary";
}

TEST_F(OnesSignUpTest, AStateReplyOfStatusZeroOnlySaysSo)
{
    data()->setStatus(2);
    ZR_LayerOnesJonin* screen = open();
    // With status 0 the reply brings a short message, and the open screen stays in the scene.
    reply(12921, info(Info{0}), data(), screen);
    EXPECT_EQ((std::vector<std::string>{"活动尚未开启"}), dialogs.lites);
    EXPECT_EQ(screen, gerscreens::all<ZR_LayerOnesJonin>(scene).at(0));
}

}  // namespace test_ones_signup
