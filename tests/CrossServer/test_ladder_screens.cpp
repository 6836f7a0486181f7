// The ladder arena's screens on their shipped layouts with a set server
// clock: the countdowns, the sign-up checks, the fighter cell's tap order,
// the slots for 0 to 4 opponents and a spectator, the queued tab switch,
// the guess bars and stakes, and the buy popup.

#include "LadderDataFixture.h"

#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCProgressTimer.h"

#include "Game/CrossServer/ZR_LayerWorldGuess.h"
#include "Game/CrossServer/ZR_LayerWorldWarBuy.h"
#include "Game/CrossServer/ZR_LayerWorldWarGuessBuy.h"
#include "Game/CrossServer/ZR_LayerWorldWarMain.h"
#include "Game/CrossServer/ZR_LayerWorldWarRegister.h"
#include "Game/CrossServer/ZR_LayerWorldWarReport.h"
#include "Game/CrossServer/ZR_NodeWorldWarComboRank.h"
#include "Game/CrossServer/ZR_NodeWorldWarFighter.h"
#include "Game/CrossServer/ZR_NodeWorldWarReport.h"

namespace test_ladder_screens {

using namespace laddertest;

namespace {

// The server clock for these tests. Every end, protection and record time below is given relative
// to it, so the expected texts don't depend on the real time.
const unsigned int kNow = 1700000000;
// Putting this fighter into a 14634 reply makes the player a participant. A test that leaves it
// out gets a spectator.
const Fighter kMe = {90001, "演示主公", 7};

// Every label text under a node, in tree order.
void texts(cocos2d::CCNode* node, std::vector<std::string>& out)
{
    if (cocos2d::CCLabelTTF* label = dynamic_cast<cocos2d::CCLabelTTF*>(node))
        out.push_back(label->getString());
    // A null node gives a null list here and the cast above gives null too, so the walk ends
    // quietly. A node without children may also have no array at all, hence the check inside the
    // loop condition.
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        texts(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), out);
}

// Matches a label's whole text, not a part of it: a label reading "剩余挑战次数:3" isn't found by "3".
// An empty text is found only if some label is empty.
bool shows(cocos2d::CCNode* node, const std::string& text)
{
    std::vector<std::string> all;
    texts(node, all);
    return std::find(all.begin(), all.end(), text) != all.end();
}

ZR_FighterInfo* fighter(unsigned int id, unsigned int rank, unsigned int protect = 0)
{
    ZR_FighterInfo* f = new ZR_FighterInfo();
    // Hands the first reference to the autorelease pool, so tests don't delete the fighter
    // themselves.
    f->autorelease();
    f->setRoleID(id);
    f->setRank(rank);
    f->setCanBeAtkTime(protect);
    f->setRoleName("甲");
    return f;
}

}  // namespace

class LadderScreensTest : public LadderDataTest
{
protected:
    void SetUp() override
    {
        LadderDataTest::SetUp();
        // Set before any window is made, since windows work out their countdowns from this clock.
        hubtest::setServerTime(kNow);
    }
    template <class T>
    T* show(T* window)
    {
        // The base node keeps the window alive, so the returned pointer is good until the window
        // is removed. The frame of zero length lets the window settle without moving time on.
        base->addChild(window);
        zr_test::runFrame(0);
        return window;
    }
    std::vector<std::string> framesBy(const std::function<void()>& act)
    {
        std::vector<std::string> out;
        // Each byte is two digits and a space, so offset 9 skips three bytes: the length in two
        // and one more. From "00 06 00 39 30 05" this takes "39 30", which is message 14640.
        for (const std::string& f : sentBy(act))
            out.push_back(f.substr(9, 5));  // the message id
        return out;
    }
};

TEST_F(LadderScreensTest, TheSignUpCountdownShowsHoursMinutesAndSecondsAndDashesForMissingDates)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, so each field of the countdown has its own
    // value and a swapped pair would show.
    ladder->setRegisterCountDown(kNow + 3725);
    ladder->setVipLimit(3);
    ladder->setLevelLimit(300);
    ZR_LayerWorldWarRegister* page = show(ZR_LayerWorldWarRegister::create());
    EXPECT_TRUE(shows(page, "报名倒计时:01:02:05"));
    EXPECT_TRUE(shows(page, "1)VIP 限制：VIP3"));
    EXPECT_TRUE(shows(page, "2)等级限制：300"));
    EXPECT_TRUE(shows(page, "--"));
    EXPECT_EQ("--", ZR_LayerWorldWarRegister::dayText(0));
    // The day text depends on the local zone. The clock stands at 22:13 in UTC, so a zone two
    // hours ahead would already give 11.15. tzset makes the C library read the changed variable.
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ("11.14", ZR_LayerWorldWarRegister::dayText(kNow));
    unsetenv("TZ");
    tzset();
    // A past end shows zero and keeps ticking; an end of 0 stops the label where it was.
    ladder->setRegisterCountDown(kNow - 5);
    page->timeTick(1);
    EXPECT_TRUE(shows(page, "报名倒计时:00:00:00"));
    ladder->setRegisterCountDown(0);
    page->timeTick(1);
    EXPECT_TRUE(shows(page, "报名倒计时:00:00:00"));
}

TEST_F(LadderScreensTest, SignUpChecksTheVipLevelBeforeTheLevel)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The first row fails both limits and gets only the recharge question, which shows that the
    // VIP level is checked first. The third row meets both limits exactly, so they are inclusive.
    // In the last row the VIP level is too low again yet nothing appears, so being signed up ends
    // the click before either check.
    const struct
    {
        const char* name;
        unsigned char vip, level, registered;
        const char* box;
        const char* lite;
        bool sends;
    } cases[] = {
        {"both too low: the recharge question", 0, 10, 0, "vip3以上玩家才能参加斩将台，是否前往充值", "", false},
        {"level too low", 3, 10, 0, "", "等级不足", false},
        {"both met", 3, 20, 0, "", "", true},
        {"signed up already", 0, 10, 1, "", "", false},
    };
    ladder->setVipLimit(3);
    ladder->setLevelLimit(20);
    ZR_LayerWorldWarRegister* page = show(ZR_LayerWorldWarRegister::create());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts each row with no recorded dialogs, or a box from an earlier row would be read as
        // this one's.
        dialogs = hubtest::Dialogs();
        role->setVipLevel(c.vip);
        role->setLevel(c.level);
        // The page was made before these values were set, so the click has to read the current
        // ones and not copies taken at creation.
        ladder->setRegisterState(c.registered);
        const std::vector<std::string> sent = framesBy([&] { page->onRegisterClick(nullptr); });
        EXPECT_EQ(c.sends ? std::vector<std::string>({"39 1D"}) : std::vector<std::string>(), sent);
        EXPECT_EQ(c.box, dialogs.boxes.empty() ? std::string() : dialogs.boxes[0].text);
        EXPECT_EQ(c.lite, lastLite());
    }
}

TEST_F(LadderScreensTest, TheMainTabFillsOnlyTheSlotsItHasOpponentsForAndNoOwnCellForASpectator)
{
    // Runs one past the three slots: with four opponents all three slots hold one cell and the
    // fourth opponent gets none. The player isn't in these lists, so the own container stays empty
    // each time.
    for (unsigned int n = 0; n <= 4; ++n)
    {
        SCOPED_TRACE(n);
        std::vector<Fighter> list;
        for (unsigned int k = 0; k < n; ++k)
            list.push_back({501 + k, "对手", k + 1});
        deliver(14634, group(list));
        ZR_LayerWorldWarMain* main = show(ZR_LayerWorldWarMain::create());
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(k < (int)n ? 1u : 0u, main->getSlot(k)->getChildrenCount()) << k;
        EXPECT_EQ(0u, main->getOwnContainer()->getChildrenCount());
        // A new tab is built for each count, so the old one is taken out before the next is shown.
        main->removeFromParent();
    }
    deliver(14634, group({kMe}));
    ZR_LayerWorldWarMain* main = show(ZR_LayerWorldWarMain::create());
    EXPECT_EQ(1u, main->getOwnContainer()->getChildrenCount());
}

TEST_F(LadderScreensTest, TheMainTabCountsDownAndRefusesASpectatorsResetAndPurchase)
{
    ladder->setRecoveryTime(kNow + 3725);
    // 360000 seconds are exactly 100 hours. The hours aren't turned into days and may take three
    // digits.
    ladder->setWorldWarCountDown(kNow + 360000);
    ladder->setLeftTimes(3);
    ZR_LayerWorldWarMain* main = show(ZR_LayerWorldWarMain::create());
    EXPECT_TRUE(shows(main, "下次回复:01:02:05"));
    EXPECT_TRUE(shows(main, "结束剩余时间:100:00:00"));
    EXPECT_TRUE(shows(main, "剩余挑战次数:3"));
    EXPECT_TRUE(shows(main, "勇冠三军"));

    // No fighter list with the player has been delivered yet, so both buttons answer with the
    // spectator message before looking at time or price.
    main->onBtnResetClick(nullptr, 0);
    EXPECT_EQ("您处于观战状态", lastLite());
    main->onBtnBuyClick(nullptr, 0);
    EXPECT_EQ("您处于观战状态", lastLite());

    // The same tab stays open. The next click already treats the player as a participant, so that
    // state is looked up at the moment of the click.
    deliver(14634, group({kMe}));
    main->onBtnResetClick(nullptr, 0);
    EXPECT_EQ("还未到恢复时间", lastLite());
    // A recovery time equal to the server clock counts as reached: the click now asks for
    // confirmation instead of refusing.
    ladder->setRecoveryTime(kNow);
    main->onBtnResetClick(nullptr, 0);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("战术重置将会花费0元宝把最新的队形同步到战场中并回满血量，是否使用战术重置?", dialogs.boxes[0].text);
    // Ten seconds past the end must show zero, not a negative time. The tick is called by hand to
    // refresh the label.
    ladder->setRecoveryTime(kNow - 10);
    main->timeTick(1);
    EXPECT_TRUE(shows(main, "下次回复:00:00:00"));
}

TEST_F(LadderScreensTest, AChallengeAnsweredWithAMovedRankFetchesTheOpponentsAgain)
{
    ZR_LayerWorldWarMain* main = show(ZR_LayerWorldWarMain::create());
    // This reply goes to the screen, not to the data manager. Result 2 makes the screen ask for
    // the opponents again, while result 3 sends nothing.
    EXPECT_EQ(std::vector<std::string>({"39 09"}), framesBy([&] { hubtest::deliver(main, 14620, "02"); }));
    EXPECT_TRUE(framesBy([&] { hubtest::deliver(main, 14620, "03"); }).empty());
}

TEST_F(LadderScreensTest, TheTopFighterSwitchShowsTheListThatMatchesItsFlag)
{
    // The two lists differ in length on purpose of the check: two opponents fill slot 1, a single
    // top fighter leaves it empty, so slot 1 tells which list is on show.
    deliver(14634, group({{501, "对手", 1}, {502, "对手", 2}}));
    deliver(14605, group({{601, "强者", 1}}));
    ZR_LayerWorldWarMain* main = show(ZR_LayerWorldWarMain::create());
    // The click only sends the request. The slots and the button's text are checked after the
    // reply has reached the screen and a frame has run.
    EXPECT_EQ(std::vector<std::string>({"39 0C"}), framesBy([&] { main->onBtnRankClick(nullptr); }));
    hubtest::deliver(main, 14605, group({{601, "强者", 1}}));
    zr_test::runFrame(0);
    EXPECT_TRUE(shows(main, "返回"));
    EXPECT_EQ(1u, main->getSlot(0)->getChildrenCount());
    EXPECT_EQ(0u, main->getSlot(1)->getChildrenCount());
    EXPECT_EQ(std::vector<std::string>({"39 09"}), framesBy([&] { main->onBtnRankClick(nullptr); }));
    // The empty reply carries no fighters, so the two opponents that come back are those the
    // manager has held since the start.
    hubtest::deliver(main, 14602, "");
    zr_test::runFrame(0);
    EXPECT_EQ(1u, main->getSlot(1)->getChildrenCount());
    EXPECT_TRUE(shows(main, "勇冠三军"));
}

TEST_F(LadderScreensTest, TheFighterCellChecksProtectionSpectatorOwnAndChallengesInOrder)
{
    // In fight mode the opponent's protection comes before the spectator check, as the first row
    // meets both and gets the protection text. Protection ending exactly at kNow no longer counts,
    // so the second row falls through to the spectator text. When only viewing, protection and
    // remaining challenges play no part: the top fighter row has a protected target and no
    // challenges left and still sends its request. A spectator is refused in both modes, and the
    // player's own cell stays silent in both.
    const struct
    {
        const char* name;
        bool fight;
        unsigned int target, targetProtect;
        bool spectator;
        unsigned int ownProtect;
        unsigned short left;
        const char* lite;
        const char* sent;
    } cases[] = {
        {"protected opponent, even for a spectator", true, 501, kNow + 1, true, 0, 1,
         "该玩家处于保护状态，无法被攻击，请稍后再试。", ""},
        {"spectator", true, 501, kNow, true, 0, 1, "您处于观战状态", ""},
        {"protected self", true, 501, 0, false, kNow + 5, 1, "您处于保护状态，无法攻击其他玩家，请稍后再试。", ""},
        {"own entry", true, 90001, 0, false, 0, 1, "", ""},
        {"no challenges left", true, 501, 0, false, 0, 0, "挑战次数不够", ""},
        {"one challenge left", true, 501, 0, false, 0, 1, "", "39 1B"},
        {"viewing the own cell", false, 90001, 0, false, 0, 1, "", ""},
        {"viewing a top fighter", false, 501, kNow + 9, false, 0, 0, "", "39 2D"},
        {"viewing as a spectator", false, 501, 0, true, 0, 1, "您处于观战状态", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialogs = hubtest::Dialogs();
        // Without a new manager, the player's own entry from an earlier row would survive and a
        // spectator row would run as a participant. The ladder pointer has to be fetched again
        // because the old object is gone.
        ZR_WorldWarData::destroyInstance();
        ladder = ZR_WorldWarData::getInstance();
        if (!c.spectator)
        {
            Fighter me = kMe;
            me.protect = c.ownProtect;
            deliver(14634, group({me}));
        }
        ladder->setLeftTimes(c.left);
        ZR_NodeWorldWarFighter* cell = show(ZR_NodeWorldWarFighter::create(fighter(c.target, 70000 + c.target, c.targetProtect)));
        cell->setIsFight(c.fight);
        const std::vector<std::string> sent = framesBy([&] { cell->onFighterClick(nullptr); });
        // An empty text in the table means that no message may go out.
        EXPECT_EQ(*c.sent ? std::vector<std::string>({c.sent}) : std::vector<std::string>(), sent);
        EXPECT_EQ(c.lite, lastLite());
        cell->removeFromParent();
    }
    // The rank goes out cut to 16 bits.
    deliver(14634, group({kMe}));
    ladder->setLeftTimes(1);
    // Rank 0x10005 is 65541, and its low 16 bits are 5, so the message ends in 00 05. Before it
    // comes the id 502 as four bytes, 00 00 01 F6. The leading 00 0B is the length, 11 bytes
    // including itself.
    ZR_NodeWorldWarFighter* cell = show(ZR_NodeWorldWarFighter::create(fighter(502, 0x10005)));
    cell->setIsFight(true);
    const std::vector<std::string> sent = sentBy([&] { cell->onFighterClick(nullptr); });
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(zrtest::ToHex(zrtest::HexBytes("00 0B 00 39 1B 00 00 01 F6 00 05")), sent[0]);
}

TEST_F(LadderScreensTest, TheCellPicksItsPortraitByRankAndFillsItsHpBar)
{
    const struct
    {
        unsigned int rank;
        const char* picture;
    } cases[] = {{0, nullptr},
                 {1, "car_ger/car_ger_11520.pvr.ccz"},
                 {2, "car_ger/car_ger_11519.pvr.ccz"},
                 {3, "car_ger/car_ger_11514.pvr.ccz"},
                 {6, "car_ger/car_ger_12101.pvr.ccz"},
                 {7, "car_ger/car_ger_11101.pvr.ccz"},
                 {11, "car_ger/car_ger_11105.pvr.ccz"}};
    for (const auto& c : cases)
    {
        // Rank 0 has no portrait and gives a null pointer. A std::string can't be built from null,
        // so both sides use "-" for it.
        const char* got = ZR_NodeWorldWarFighter::portraitForRank(c.rank);
        EXPECT_EQ(std::string(c.picture ? c.picture : "-"), std::string(got ? got : "-")) << c.rank;
    }
    // The protection ended 30 seconds ago, so the rest time in the cell has to read 0 and not a
    // negative or wrapped number.
    ZR_FighterInfo* f = fighter(501, 4, kNow - 30);
    // The two ends of the bar's range. The value is set before each cell is made, as the bar is
    // read right after creation.
    for (unsigned char hp : {0, 100})
    {
        f->setHPPercent(hp);
        ZR_NodeWorldWarFighter* cell = show(ZR_NodeWorldWarFighter::create(f));
        ASSERT_NE(nullptr, cell->getHPBar());
        EXPECT_FLOAT_EQ(hp, cell->getHPBar()->getPercentage());
        EXPECT_TRUE(shows(cell, "停战修整时间:0"));
        cell->removeFromParent();
    }
}

TEST_F(LadderScreensTest, AListReplySwitchesTabsOnTheNextFrame)
{
    ZR_LayerWorldWarMain* main = show(ZR_LayerWorldWarMain::create());
    EXPECT_EQ(std::vector<std::string>({"39 1F"}), framesBy([&] { main->onReportClick(nullptr); }));
    // The manager gets the reply first and the screen second, so the list is already stored when
    // the screen reacts and the report tab has its one row to show.
    deliver(14624, "00 01" + own({}));
    hubtest::deliver(main, 14624, "00 01" + own({}));
    // Still the main tab until the queued step runs.
    EXPECT_EQ(main, hubtest::childrenOf<ZR_LayerWorldWarMain>(base).empty() ? nullptr : hubtest::childrenOf<ZR_LayerWorldWarMain>(base)[0]);
    EXPECT_EQ(2u, main->getLayerType());
    // Once the queued step has run, the main tab is out of the base node. From here the test
    // searches the base node and no longer uses the main pointer.
    zr_test::runFrame(0);
    zr_test::runFrame(0);
    EXPECT_TRUE(hubtest::childrenOf<ZR_LayerWorldWarMain>(base).empty());
    std::vector<ZR_LayerWorldWarReport*> reports = hubtest::childrenOf<ZR_LayerWorldWarReport>(base);
    ASSERT_EQ(1u, reports.size());
    ASSERT_NE(nullptr, reports[0]->getTable());
    EXPECT_EQ(1u, reports[0]->numberOfCellsInTableView(reports[0]->getTable()));
}

TEST_F(LadderScreensTest, GuessBarsGrowOnePercentPerThousandBettorsAndStopAtFull)
{
    // The percentage is the bettors divided by 1000 with the rest dropped, so 999 gives 0 and 1000
    // gives 1. 150000 would give 150 and is held at 100. The label below still shows the full
    // count.
    const struct
    {
        unsigned int bettors;
        float percent;
    } cases[] = {{999, 0}, {1000, 1}, {150000, 100}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bettors);
        ladder->setGuessOddNum(c.bettors);
        ladder->setGuessEvenNum(c.bettors);
        ZR_LayerWorldGuess* guess = show(ZR_LayerWorldGuess::create());
        ASSERT_NE(nullptr, guess->getOddBar());
        EXPECT_FLOAT_EQ(c.percent, guess->getOddBar()->getPercentage());
        EXPECT_FLOAT_EQ(c.percent, guess->getEvenBar()->getPercentage());
        EXPECT_TRUE(shows(guess, "押注人数:" + std::to_string(c.bettors)));
        guess->removeFromParent();
    }
}

TEST_F(LadderScreensTest, StakesShowTheirAmountsAndABetNeedsTheSilver)
{
    // Only amounts above 10000 are written in 万, so 10000 itself stays in digits. The division
    // drops the rest: 10001 becomes 1万 and 25000 becomes 2万.
    const struct
    {
        int stake;
        const char* text;
    } cases[] = {{10000, "10000押注"}, {10001, "1万押注"}, {25000, "2万押注"}, {500, "500押注"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.text, ZR_LayerWorldWarGuessBuy::stakeText(c.stake)) << c.stake;

    // The end of the reply holds a count of 3 and the stakes as four bytes each: 3E8 is 1000, 2710
    // is 10000 and 61A8 is 25000. They belong to the left, medium and remaining choice in that
    // order.
    deliver(14614, "00 00 00 00 00 00 00 00 00 00 00 00 00 00 03 00 00 03 E8 00 00 27 10 00 00 61 A8");
    ZR_LayerWorldWarGuessBuy* even = show(ZR_LayerWorldWarGuessBuy::create(true));
    EXPECT_TRUE(shows(even, "双连斩竞猜"));
    EXPECT_TRUE(shows(even, "2万押注"));
    // One short of the medium stake of 10000 is refused without a message. Exactly 10000 is
    // enough.
    ZR_RoleData::getInstance()->setCoin(9999);
    EXPECT_TRUE(sentBy([&] { even->onMediumClick(nullptr); }).empty());
    EXPECT_EQ("银两不足", lastLite());
    ZR_RoleData::getInstance()->setCoin(10000);
    // After the message id come the stake, 00 00 27 10 for 10000, and one byte for the side: 01
    // for even here, 00 for odd below.
    EXPECT_EQ(std::vector<std::string>({zrtest::ToHex(zrtest::HexBytes("00 0A 00 39 17 00 00 27 10 01"))}),
              sentBy([&] { even->onMediumClick(nullptr); }));
    ZR_LayerWorldWarGuessBuy* odd = show(ZR_LayerWorldWarGuessBuy::create(false));
    EXPECT_EQ(std::vector<std::string>({zrtest::ToHex(zrtest::HexBytes("00 0A 00 39 17 00 00 03 E8 00"))}),
              sentBy([&] { odd->onLeftClick(nullptr); }));
}

TEST_F(LadderScreensTest, TheBuyPopupPricesItsChoiceAndNeedsTheGold)
{
    // Five purchases at 20 cost 100. Both kinds of gold count together: 60 + 39 = 99 is refused,
    // and 60 + 40 = 100 is just enough.
    ladder->setPrice(20);
    ZR_RoleData::getInstance()->setGold(60);
    ZR_RoleData::getInstance()->setGoldBoune(39);
    ZR_LayerWorldWarBuy* buy = show(ZR_LayerWorldWarBuy::create());
    buy->onFiveBuyClick(nullptr);
    zr_test::runFrame(0);
    EXPECT_TRUE(shows(buy, "100"));
    EXPECT_TRUE(sentBy([&] { buy->onCommitClick(nullptr); }).empty());
    EXPECT_EQ("元宝不足", lastLite());
    ZR_RoleData::getInstance()->setGoldBoune(40);
    // The message carries the number bought, 05, and not the price.
    EXPECT_EQ(std::vector<std::string>({zrtest::ToHex(zrtest::HexBytes("00 06 00 39 30 05"))}),
              sentBy([&] { buy->onCommitClick(nullptr); }));
}

TEST_F(LadderScreensTest, ReportAndRecordRowsTellWhatHappened)
{
    // The first number of a record tells whether the player was the challenger, the second whether
    // the player won. The final rank appears only in rows where the player made the challenge. A
    // won defence has no second line, and a lost one says the player fell to last place whatever
    // the number, here 9.
    const struct
    {
        Own record;
        const char* title;
        const char* first;
        const char* second;
    } cases[] = {
        {{1, 1, "乙", 3}, "挑战成功", "你向大将乙发起挑战，将其斩于马下。", "排名上升到:3"},
        {{0, 1, "乙", 3}, "防御成功", "乙在斩将台对你发起了挑战，但败在了你的手下。", ""},
        {{1, 0, "乙", 9}, "挑战失败", "你向大将乙发起挑战，被其斩于马下。", "你的排名降低到:9"},
        {{0, 0, "乙", 9}, "防御失败", "乙在斩将台对你发起了挑战，在挑战中战胜了你，", "你的排名掉到了最后。"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        // Each round sends one record and reads entry 0, so a reply has to replace the earlier
        // list. Appending to it would show the first record again.
        deliver(14624, "00 01" + own(c.record));
        ZR_NodeWorldWarReport* row =
            show(ZR_NodeWorldWarReport::create(static_cast<ZR_SelfRecord*>(ladder->getRecordList()->objectAtIndex(0))));
        EXPECT_TRUE(shows(row, c.title));
        EXPECT_TRUE(shows(row, c.first));
        EXPECT_TRUE(shows(row, c.second));
        row->removeFromParent();
    }
    // Age is counted in full days of 86400 seconds, not by calendar date: 86399 is still today,
    // 86400 is one day, and 259205 is three. An age of -50 means a record stamped 50 seconds ahead
    // of the server clock, which has to read as today and not wrap to a huge age.
    const struct
    {
        int age;
        const char* text;
    } ages[] = {{-50, "今天"}, {86399, "今天"}, {86400, "1天前"}, {3 * 86400 + 5, "3天前"}};
    for (const auto& a : ages)
        EXPECT_EQ(a.text, ZR_NodeWorldWarComboRank::ageText((unsigned int)(kNow - a.age))) << a.age;
}

}  // namespace test_ladder_screens
