// The world-boss screen on the server clock: countdowns, HP, the role's damage,
// broadcasts, the stop summary, the panels and the player's actions, for
// HuLao and for NanMan (its ids 1200 higher).

#include "RaidBossTestSupport.h"

#include "CCBReader/CCBAnimationManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "misc_nodes/CCProgressTimer.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Raid/ZR_NodeHuLao.h"
#include "Game/Raid/ZR_NodeHuLaoPreReport.h"
#include "Game/Raid/ZR_NodeHuLaoReport.h"
#include "Game/Raid/ZR_NodeHulaoDamage.h"
#include "Game/Raid/ZR_NodeNanMan.h"

namespace test_boss_screen {

// Runs each test once for HuLao and once for NanMan, with the message ids, record and settings
// taken from the Boss parameter. A test fills the event record, creates the screen on it, calls a
// button handler or delivers a server answer, and then checks the labels, the dialogs shown and
// the requests that reached the loopback server. Where an answer would change the record, the test
// changes it by hand before delivering. Request counts run on through a test, even across several
// screens, while `dialogs` is reset before a step whose boxes are counted. Countdowns follow the
// server clock, which the tests set directly.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace raidtest;
using hubtest::deliver;

namespace {

std::string text(CCLabelTTF* label)
{
    return label ? label->getString() : "<none>";
}

// What differs between the two bosses. `offset` is added to HuLao's message ids and, being zero
// only for HuLao, also tells the two apart when fight kinds and texts are chosen. `autoWait` is
// the length in seconds of the wait box for an automatic attack made when the revive countdown
// ends.
struct Boss
{
    const char* name;
    int index;
    unsigned short offset;
    std::function<ZR_NodeWorldBoss*()> make;
    const char* autoKey;
    float autoWait;
};

// The screens are made through functions because this table is built before any test has set up
// the director and the records. The casts give both functions the common base type.
const Boss kBosses[] = {
    {"HuLao", kRaidEventHulao, 0, [] { return (ZR_NodeWorldBoss*)ZR_NodeHuLao::create(); }, "autohulao", 15.0f},
    {"NanMan", kRaidEventNanMan, 1200, [] { return (ZR_NodeWorldBoss*)ZR_NodeNanMan::create(); }, "autonanman", 30.0f},
};

class BossScreenTest : public RaidBossTest, public ::testing::WithParamInterface<Boss>
{
protected:
    // Tests name HuLao's ids throughout; 11201 stays as it is for HuLao and becomes 12401 for
    // NanMan.
    unsigned short id(unsigned short hulao) const { return hulao + GetParam().offset; }
    ZR_EventData* event() { return record(GetParam().index); }
    // Makes a new screen on each call. Tests call it again after changing the record, to see the
    // screen as it is first drawn.
    ZR_NodeWorldBoss* screen() { return onStage(GetParam().make()); }
};

}  // namespace

// Hours are not wrapped into days, so 100 hours reads 100:00:00. A closed event shows the boss at
// full HP from its maximum and sends nothing until the countdown reaches zero, when it asks for
// the state once.
TEST_P(BossScreenTest, ClosedEventCountsDownOnTheServerClockAndAsksAtZero)
{
    ZR_EventData* e = event();
    e->setIsOpen(false);
    e->setMaxHp(5000);
    e->setBeginTime(kNow + 100 * 3600);
    ZR_NodeWorldBoss* boss = screen();
    ASSERT_NE(nullptr, boss);
    EXPECT_EQ("100:00:00", text(boss->getTimeStart()));
    EXPECT_EQ("5000/5000", text(boss->getBossBlood()));
    EXPECT_FLOAT_EQ(100.0f, boss->getBloodTimer()->getPercentage());
    EXPECT_TRUE(boss->getNotActive()->isVisible());
    EXPECT_FALSE(boss->getNodeActive()->isVisible());
    EXPECT_EQ(0u, sent(id(11201)));

    // Two seconds before the opening, then the opening.
    // The clock runs on with the frames.
    hubtest::setServerTime(e->getBeginTime() - 3);
    zrtest::PumpFrames(70, 1.0f / 60.0f);
    // 70 frames of 1/60 second take a little over one second off the clock, so the expected text
    // is worked out from the clock as it now stands rather than fixed.
    EXPECT_EQ("00:00:0" + std::to_string(e->getBeginTime() - (int)SocketClient::getInstance()->getServerTime()),
              text(boss->getTimeStart()));
    EXPECT_EQ(0u, sent(id(11201)));
    // Five seconds past the opening, the remaining time is -5 and must be shown as zero.
    hubtest::setServerTime(e->getBeginTime() + 5);
    dialogs = hubtest::Dialogs();
    zrtest::PumpFrames(70, 1.0f / 60.0f);
    EXPECT_EQ("00:00:00", text(boss->getTimeStart())) << "never negative";
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(30.0f, dialogs.waits[0].seconds);
    EXPECT_EQ(1u, sent(id(11201)));
    // The request waits for two answers, the open state and the current state, so both are
    // registered.
    EXPECT_EQ(2, hubtest::registrations(boss, {id(11202), id(11203)}));
    // Two more seconds with the countdown at zero must not repeat the request.
    zrtest::PumpFrames(120, 1.0f / 60.0f);
    EXPECT_EQ(1u, sent(id(11201))) << "asked once";
}

// 12345 of 1000000 is 1.2345%, shown as 1.23%, and 250000 of 1000000 fills a quarter of the bar.
// With a maximum of zero there is nothing to divide by, and both shares are shown as zero.
TEST_P(BossScreenTest, OpenEventShowsTheRolesShareAndAZeroMaximumAsNothing)
{
    ZR_EventData* e = event();
    openEvent(e, 1000000, 250000, 12345, 0);
    ZR_NodeWorldBoss* boss = screen();
    EXPECT_EQ("累计伤害:12345 (1.23%)", text(boss->getTotalDamage()));
    EXPECT_EQ("当前排名:7", text(boss->getRankLabel()));
    EXPECT_EQ("250000/1000000", text(boss->getBossBlood()));
    EXPECT_FLOAT_EQ(25.0f, boss->getBloodTimer()->getPercentage());
    // The HP text is drawn over the bar, not hidden beneath it.
    CCNode* bar = boss->getBloodTimer();
    // Positions in a child list say something about drawing order only between nodes with the same
    // parent.
    ASSERT_EQ(bar->getParent(), boss->getBossBlood()->getParent());
    // Children are sorted into drawing order when their parent is visited, so a frame is drawn
    // before their places are compared.
    zrtest::PumpFrames(1);
    CCArray* drawn = bar->getParent()->getChildren();
    EXPECT_GT(drawn->indexOfObject(boss->getBossBlood()), drawn->indexOfObject(bar));
    EXPECT_TRUE(boss->getNodeLife()->isVisible());
    EXPECT_FALSE(boss->getNodeDie()->isVisible());

    openEvent(e, 0, 0, 12345, 0);
    boss = screen();
    EXPECT_EQ("累计伤害:12345 (0.00%)", text(boss->getTotalDamage()));
    EXPECT_EQ("0/0", text(boss->getBossBlood()));
    EXPECT_FLOAT_EQ(0.0f, boss->getBloodTimer()->getPercentage());
}

// Two answers belong to one request. The open state alone says too little to draw an open event,
// so the wait box and the old view stay until the current state follows; a closed state is
// complete by itself.
TEST_P(BossScreenTest, AnOpenStateWaitsForTheCurrentState)
{
    ZR_EventData* e = event();
    e->setIsOpen(false);
    e->setBeginTime(kNow + 60);
    ZR_NodeWorldBoss* boss = screen();
    boss->cs_open(nullptr);
    // These are the values the two answers below carry: 3E8 is 1000 maximum HP, 384 is 900 HP left
    // and 64 is 100 damage.
    openEvent(e, 1000, 900, 100, 0);
    dialogs = hubtest::Dialogs();
    deliver(boss, id(11202), "01 000003E8 000C 00 0000 00 00000000");
    zrtest::PumpFrames(2);
    EXPECT_EQ(0, dialogs.removals);
    EXPECT_TRUE(boss->getNotActive()->isVisible()) << "not redrawn yet";
    // The open state has been used up; the current state is still awaited.
    EXPECT_EQ(1, hubtest::registrations(boss, {id(11202), id(11203)}));
    deliver(boss, id(11203), "00000384 00000064 00000007 00000000");
    zrtest::PumpFrames(2);
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_TRUE(boss->getNodeActive()->isVisible());
    EXPECT_EQ(0, hubtest::registrations(boss, {id(11202), id(11203)}));

    // A closed answer redraws at once.
    boss->cs_open(nullptr);
    e->setIsOpen(false);
    // No current state follows a closed event, so its registration must be dropped here too, or it
    // would stay behind.
    deliver(boss, id(11202), "00 000003E8 000C 00 0000 00 00000000");
    zrtest::PumpFrames(2);
    EXPECT_EQ(2, dialogs.removals);
    EXPECT_TRUE(boss->getNotActive()->isVisible());
    EXPECT_EQ(0, hubtest::registrations(boss, {id(11202), id(11203)}));
}

// Each hit in a broadcast becomes one damage number at a scattered place inside the zone. Fifty
// hits make a number outside the zone likely to be noticed. The upper bounds are exclusive, the
// lower ones are not.
TEST_P(BossScreenTest, BroadcastsFlyInOverTheBossButNotBehindABattle)
{
    openEvent(event(), 1000, 900, 100, 0);
    ZR_NodeWorldBoss* boss = screen();
    CCNode* zone = boss->getDamageZone();
    ASSERT_NE(nullptr, zone);
    const CCSize size = zone->getContentSize();
    std::vector<Hit> hits;
    for (int i = 0; i < 50; ++i)
        hits.push_back({"玩家" + std::to_string(i), 100 + i});
    deliver(boss, id(11221), broadcast(hits));
    ASSERT_EQ(50u, zone->getChildrenCount());
    for (unsigned int i = 0; i < zone->getChildrenCount(); ++i)
    {
        CCNode* n = static_cast<CCNode*>(zone->getChildren()->objectAtIndex(i));
        ASSERT_TRUE(dynamic_cast<ZR_NodeHulaoDamage*>(n));
        EXPECT_GE(n->getPositionX(), 0.0f);
        EXPECT_LT(n->getPositionX(), size.width);
        EXPECT_GE(n->getPositionY(), 0.0f);
        EXPECT_LT(n->getPositionY(), size.height);
    }
    // Emptied so that the next count covers only the next broadcast.
    zone->removeAllChildrenWithCleanup(true);

    // A zone under one point places everything at its corner.
    zone->setContentSize(CCSize(0.5f, 0.0f));
    deliver(boss, id(11221), broadcast({{"甲", 1}, {"乙", 2}}));
    ASSERT_EQ(2u, zone->getChildrenCount());
    for (unsigned int i = 0; i < 2; ++i)
        EXPECT_TRUE(static_cast<CCNode*>(zone->getChildren()->objectAtIndex(i))->getPosition().equals(CCPointZero));
    zone->removeAllChildrenWithCleanup(true);

    // Behind a battle nothing is read.
    CCScene* battle = CCScene::create();
    CCDirector::sharedDirector()->pushScene(battle);
    zrtest::PumpFrames(1);
    // Takes the screen through what happens when a battle covers it: it leaves the stage, and the
    // fight's answer arrives. After that it counts as out of view and adds no numbers.
    boss->onExit();
    boss->cs_fight();
    deliver(boss, id(11232), fightWon(1, kNow + 60, 10, 20));
    EXPECT_FALSE(boss->isInView());
    deliver(boss, id(11221), broadcast({{"丙", 3}}));
    EXPECT_EQ(0u, zone->getChildrenCount());
}

// The click opens a wait box and sends the request. The answer stores the revive time, pushes a
// battle scene with the coin and reputation gains as its two result values, and asks for the boss
// state again.
TEST_P(BossScreenTest, AFightPushesTheBattleAndStoresTheReviveTime)
{
    openEvent(event(), 1000, 900, 100, 0);
    ZR_NodeWorldBoss* boss = screen();
    CCScene* below = CCDirector::sharedDirector()->getRunningScene();
    dialogs = hubtest::Dialogs();
    boss->onBattleClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ("挑战", dialogs.waits[0].text);
    EXPECT_EQ(1u, sent(id(11231)));
    deliver(boss, id(11232), fightWon(0, kNow + 90, 1200, 35));
    EXPECT_EQ((int)(kNow + 90), event()->getRebornTime());
    // The pushed scene starts running with the next frame, so the battle is looked for only after
    // it.
    zrtest::PumpFrames(1);
    std::vector<ZR_SceneGame*> games = hubtest::childrenOf<ZR_SceneGame>(CCDirector::sharedDirector()->getRunningScene());
    ASSERT_EQ(1u, games.size());
    ZR_SceneGame* game = games[0];
    // The fight kind is what the result window later uses to find this boss's automatic-fight
    // switch.
    EXPECT_EQ(GetParam().offset ? 5 : 4, game->getFight()->fightKind);
    EXPECT_EQ(std::string("111111"), game->getFight()->bossMarks);
    EXPECT_EQ(1200, game->getResultValue1());
    EXPECT_EQ(35, game->getResultValue2());
    EXPECT_NE(below, CCDirector::sharedDirector()->getRunningScene());
    EXPECT_EQ(1u, sent(id(11201))) << "the state is asked again";

    // Refusals say why.
    struct Refusal
    {
        const char* result;
        const char* title;
    } refusals[] = {{"02", "失败"}, {"03", "挑战失败"}, {"04", "挑战失败"}, {"05", "失败"}, {"06", "失败"}, {"07", nullptr}};
    // A refused fight carries only its result byte. Results 2, 5 and 6 share one title, 3 and 4
    // the other, and 7 opens no box.
    for (const Refusal& r : refusals)
    {
        dialogs = hubtest::Dialogs();
        deliver(boss, id(11232), r.result);
        ASSERT_EQ(r.title ? 1u : 0u, dialogs.boxes.size()) << r.result;
        if (r.title)
            EXPECT_EQ(r.title, dialogs.boxes[0].title);
    }
}

// Goes through the switch in five situations on one event record. The request count tells them
// apart: one after the first switch-on, two after the countdown, and still two at the end.
TEST_P(BossScreenTest, AutoFightAttacksWhenTheRoleMayAndStopsWithTheEvent)
{
    const Boss& b = GetParam();
    // Switched on with no revive time: an attack at once.
    openEvent(event(), 1000, 900, 100, 0);
    ZR_NodeWorldBoss* boss = screen();
    dialogs = hubtest::Dialogs();
    boss->onAutoBattleClick(nullptr);
    // The default passed here is the opposite of the expected value, so a key that was not written
    // would fail the check. The same holds for the check after switching off.
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey(b.autoKey, false));
    EXPECT_EQ(1u, sent(id(11231)));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(30.0f, dialogs.waits[0].seconds);
    boss->onAutoBattleClick(nullptr);
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey(b.autoKey, true));
    EXPECT_EQ(1u, sent(id(11231))) << "switching off sends nothing";

    // Switched on while waiting to revive: the attack comes when the countdown ends.
    openEvent(event(), 1000, 900, 100, kNow + 3);
    boss = screen();
    EXPECT_TRUE(boss->getNodeDie()->isVisible());
    EXPECT_EQ("00:00:03", text(boss->getRebornLabel()));
    // Switching on during the revive wait is remembered but sends nothing yet; the count is still
    // the one from the first attack.
    boss->onAutoBattleClick(nullptr);
    EXPECT_EQ(1u, sent(id(11231)));
    dialogs = hubtest::Dialogs();
    // The clock is set to the revive time itself, and the frames give the countdown time to notice
    // it. The screen then clears the revive time, shows the living view and attacks.
    hubtest::setServerTime(kNow + 3);
    zrtest::PumpFrames(130);
    EXPECT_EQ(2u, sent(id(11231)));
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(b.autoWait, dialogs.waits[0].seconds);
    EXPECT_TRUE(boss->getNodeLife()->isVisible());
    EXPECT_EQ(0, event()->getRebornTime());

    // A new screen with the switch on does not attack by itself.
    hubtest::setServerTime(kNow);
    openEvent(event(), 1000, 900, 100, 0);
    boss = screen();
    // The switch was left on in the saved settings and the new screen reads it, but only a click
    // or the end of a countdown starts an attack.
    EXPECT_TRUE(boss->getAutoFight());
    EXPECT_EQ(2u, sent(id(11231)));

    // The stop push ends a running revive wait: no attack after the event.
    openEvent(event(), 1000, 900, 100, kNow + 2);
    boss = screen();
    // The screen is waiting to revive with the switch on, so without this push the next frames
    // would send a third attack.
    deliver(boss, id(11225), "00");
    // Three seconds past the revive time, so a countdown still running would surely have ended.
    hubtest::setServerTime(kNow + 5);
    zrtest::PumpFrames(130);
    EXPECT_EQ(2u, sent(id(11231)));
    // The setting outlives this test, and another one could otherwise start with the automatic
    // fight on.
    CCUserDefault::sharedUserDefault()->setBoolForKey(b.autoKey, false);
}

// The first payload byte tells whether the boss was beaten. If so, eight bytes of damage follow
// (F4240 is 1000000), then the silver (12C is 300) and the reputation (23 is 35); the text gives
// the reputation before the silver.
TEST_P(BossScreenTest, StopPushShowsTheSummaryOnTheNextFrame)
{
    openEvent(event(), 1000, 900, 100, 0);
    ZR_NodeWorldBoss* boss = screen();
    struct Case
    {
        std::string payload;
        std::string text;
    } cases[] = {
        {"00", GetParam().offset ? "南蛮坚不可摧，各路诸侯只好散去。" : "虎牢关坚不可摧，各路诸侯只好散去。"},
        {"01 00000000000F4240 0000012C 00000023",
         std::string(GetParam().offset ? "祝融已经被击杀。本次战南蛮" : "吕布已经被击杀。本次虎牢关") +
             "，主公您：\n累计输出伤害：1000000\n累计获得声望：35\n累计获得银两：300"},
    };
    // The screen may have asked for the state before, so the count is taken here and must grow by
    // one with each stop push.
    size_t asked = sent(id(11201));
    for (const Case& c : cases)
    {
        dialogs = hubtest::Dialogs();
        deliver(boss, id(11225), c.payload);
        EXPECT_TRUE(dialogs.boxes.empty());
        zrtest::PumpFrames(2);
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ("攻打结束", dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
        EXPECT_EQ(++asked, sent(id(11201)));
    }
}

// While the event is closed no push brings the new bonus, so the screen adds the tier's share to
// the shown 10% itself: 1 gives 11%, 2 gives 15% and 3 gives 40%.
TEST_P(BossScreenTest, DrumBoughtWhileClosedAddsItsTierAtOnce)
{
    struct Case
    {
        unsigned char tier;
        const char* shown;
    } cases[] = {{1, "+11%"}, {2, "+15%"}, {3, "+40%"}};
    for (const Case& c : cases)
    {
        ZR_EventData* e = event();
        e->setIsOpen(false);
        e->setBeginTime(kNow + 600);
        // The case before left the record marked as drummed, and the panel does not open in that
        // state.
        e->setIsBuffed(false);
        e->setBuffNum(10);
        ZR_NodeWorldBoss* boss = screen();
        EXPECT_EQ("+10%", text(boss->getBuffNum()));
        boss->onAddBuffClick(nullptr);
        ASSERT_NE(nullptr, boss->getAddBuffLayer());
        dialogs = hubtest::Dialogs();
        if (c.tier == 1)
            boss->onBufferOneClick(nullptr);
        else if (c.tier == 2)
            boss->onBufferTwoClick(nullptr);
        else
            boss->onBufferThreeClick(nullptr);
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_EQ(600.0f, dialogs.waits[0].seconds);
        const size_t drums = sent(id(11205));
        ASSERT_GE(drums, 1u);
        // The latest request must carry the chosen tier as a byte.
        EXPECT_NE(std::string::npos, hubtest::framesOf(server, id(11205)).back().find(" 0" + std::to_string(c.tier)));
        e->setIsBuffed(true);  // as the manager does on result 1
        // The answer is the tier followed by the result, 1 for success.
        deliver(boss, id(11206), HexOf(c.tier, 1) + "01");
        EXPECT_EQ(nullptr, boss->getAddBuffLayer());
        EXPECT_EQ(c.shown, text(boss->getBuffNum()));
        EXPECT_TRUE(boss->getDone()->isVisible());
        EXPECT_FALSE(boss->getWillDo()->isVisible());
    }
    // Beaten already: the notice, no panel.
    ZR_NodeWorldBoss* boss = screen();
    dialogs = hubtest::Dialogs();
    boss->onAddBuffClick(nullptr);
    EXPECT_EQ(nullptr, boss->getAddBuffLayer());
    EXPECT_EQ(std::vector<std::string>{"每次活动结束前，只能擂鼓1次。"}, dialogs.lites);
}

// During an open event the answer alone leaves the bonus at 10%. The new value comes with the
// push, where 000F is 15, so the tier is not counted twice.
TEST_P(BossScreenTest, DrumBoughtWhileOpenWaitsForItsPush)
{
    ZR_EventData* e = event();
    openEvent(e, 1000, 900, 100, 0);
    e->setIsBuffed(false);
    e->setBuffNum(10);
    ZR_NodeWorldBoss* boss = screen();
    boss->onAddBuffClick(nullptr);
    boss->onBufferTwoClick(nullptr);
    e->setIsBuffed(true);
    deliver(boss, id(11206), "02 01");
    EXPECT_EQ("+10%", text(boss->getBuffNum()));
    e->setBuffNum(15);
    deliver(boss, id(11224), "000F");
    EXPECT_EQ("+15%", text(boss->getBuffNum()));
}

// Both answers remove the wait box. Result 2 shows a short notice and leaves the role waiting;
// result 1 clears the revive time and brings back the living view.
TEST_P(BossScreenTest, ReviveAnswersFreeTheScreen)
{
    ZR_EventData* e = event();
    openEvent(e, 1000, 900, 100, kNow + 50);
    ZR_NodeWorldBoss* boss = screen();
    dialogs = hubtest::Dialogs();
    boss->onRelifeClick(nullptr);
    EXPECT_EQ(1u, sent(id(11241)));
    deliver(boss, id(11242), "02");
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ(std::vector<std::string>{"资源不足"}, dialogs.lites);
    EXPECT_TRUE(boss->getNodeDie()->isVisible());
    deliver(boss, id(11242), "01");
    EXPECT_EQ(2, dialogs.removals) << "the wait box goes on success too";
    EXPECT_TRUE(boss->getNodeLife()->isVisible());
    EXPECT_EQ(0, e->getRebornTime());
}

// The first click only sends the request, and the panel opens when the ranking's answer arrives.
// The second click closes it without the server.
TEST_P(BossScreenTest, RankPanelTogglesAndThePreviousBossTakesTheScreensPlace)
{
    ZR_EventData* e = event();
    openEvent(e, 20000, 900, 100, 0);
    fillHarms(e->getHarmList(), {{"曹孟德", 1500}});
    ZR_NodeWorldBoss* boss = screen();
    boss->onReportClick(nullptr);
    EXPECT_EQ(1u, sent(id(11216)));
    deliver(boss, id(11218), "");
    ASSERT_NE(nullptr, boss->getRankPanel());
    EXPECT_TRUE(boss->getBackScore()->isVisible());
    boss->onReportClick(nullptr);
    EXPECT_EQ(nullptr, boss->getRankPanel());
    EXPECT_FALSE(boss->getBackScore()->isVisible());
    EXPECT_EQ(1u, sent(id(11216))) << "closing asks nothing";

    // The drum panel blocks both panels' buttons.
    e->setIsBuffed(false);
    boss->onAddBuffClick(nullptr);
    boss->onReportClick(nullptr);
    boss->onPreReportClick(nullptr);
    EXPECT_EQ(1u, sent(id(11216)));
    EXPECT_EQ(0u, sent(id(11211)));
    boss->onDetailCloseClick(nullptr);

    // Four different bytes, so the check on the sent frame also proves their order, highest byte
    // first.
    e->setCurSaveInfoID(0x01020304);
    boss->onPreReportClick(nullptr);
    ASSERT_EQ(1u, sent(id(11211)));
    EXPECT_NE(std::string::npos, hubtest::framesOf(server, id(11211))[0].find("01 02 03 04"));
}

// A screen sends the close message when it is destroyed, but only if no newer screen has been made
// since. Here the screens are made without a stage and held by retain(), so each release()
// destroys its screen at a known moment.
TEST_P(BossScreenTest, OnlyTheNewestScreenClosesTheEventAndNeverAfterLogout)
{
    const unsigned short close = id(11204);
    openEvent(event(), 1000, 900, 100, 0);
    ZR_NodeWorldBoss* older = GetParam().make();
    older->retain();
    ZR_NodeWorldBoss* newer = GetParam().make();
    newer->retain();
    // Empties the autorelease pool, which leaves the test's own reference as the last one.
    zrtest::PumpFrames(1);
    older->release();
    EXPECT_EQ(0u, sent(close)) << "an older screen sends nothing";
    newer->onCloseClick(nullptr);
    EXPECT_EQ(1u, sent(close));
    newer->release();
    EXPECT_EQ(2u, sent(close)) << "the newest screen's end closes again";

    // After logout neither the socket client nor the manager comes back.
    const unsigned int held = event()->retainCount();
    ZR_NodeWorldBoss* last = GetParam().make();
    last->retain();
    zrtest::PumpFrames(1);
    EXPECT_EQ(held + 1, last->getEventData()->retainCount()) << "the screen holds its record";
    // Both singletons go while the screen is still alive. Its destructor must look whether they
    // exist before using them, since asking for an instance could create a new one.
    ZR_EventManager::destroyInstance();
    SocketClient::destroyInstance();
    last->release();
    EXPECT_FALSE(SocketClient::isAlive());
    EXPECT_FALSE(ZR_EventManager::hasInstance());
}

// The boss's name becomes the end of each test's name, so a failure shows which of the two it was.
INSTANTIATE_TEST_SUITE_P(Bosses, BossScreenTest, ::testing::ValuesIn(kBosses),
                         [](const ::testing::TestParamInfo<Boss>& info) { return std::string(info.param.name); });

}  // namespace test_boss_screen
