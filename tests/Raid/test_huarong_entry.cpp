// The HuaRong entry screen: the countdown on the server clock (never below
// zero, one state request when it ends), the open state with lives, best
// score and stars, the battle button, the refusals and the trial-end box.

#include "RaidTrialTestSupport.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Raid/ZR_LayerHuaRong.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_NodeHuaRong.h"

namespace test_huarong_entry {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace hubtest;
using namespace raidtest;
using namespace zrtest;

namespace {

// A fixed clock value makes the remaining times exact. It leaves room below the signed 32-bit
// limit, so the casts to int keep the opening times positive.
const unsigned int kNow = 0x5F000000;

// Adds only a way to put the entry screen straight on the hub. Tests that expect the screen to be
// replaced place it with inCampaign instead, since the replacement is read from the campaign's sub
// layer.
class HuaRongEntryTest : public RaidTrialTest {
protected:
    ZR_LayerHuaRong* open(ZR_SceneMain* hub)
    {
        ZR_LayerHuaRong* entry = ZR_LayerHuaRong::create();
        EXPECT_NE(nullptr, entry);
        if (entry)
            hub->addChild(entry);
        return entry;
    }
};

}  // namespace

TEST_F(HuaRongEntryTest, TheCountdownRunsOnTheServerClockAndAsksOnceAtZero)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    setServerTime(kNow);
    // The opening is 3725 seconds ahead, 3600 + 2 * 60 + 5, which gives 01:02:05. Clock and
    // opening time are both set before the screen opens, because its first text is checked without
    // a tick.
    huarong()->setBeginTime((int)(kNow + 3725));
    ZR_SceneMain* hub = present();
    ZR_LayerHuaRong* entry = open(hub);
    ASSERT_NE(nullptr, entry);
    EXPECT_TRUE(entry->getNotActive()->isVisible());
    EXPECT_FALSE(entry->getNodeActive()->isVisible());
    EXPECT_STREQ("01:02:05", entry->getTimeStart()->getString());

    // The second row jumps 3723 seconds in a single tick, so the text must come from the server
    // clock and not from counting ticks. The last row is 65 seconds past the opening and must stay
    // at zero.
    struct Tick {
        unsigned int now;
        const char* shown;
    } ticks[] = {{kNow + 1, "01:02:04"}, {kNow + 3724, "00:00:01"}, {kNow + 3725, "00:00:00"},
                 {kNow + 3790, "00:00:00"}};
    for (const Tick& t : ticks) {
        setServerTime(t.now);
        entry->tickCount(1.0f);
        EXPECT_STREQ(t.shown, entry->getTimeStart()->getString()) << t.now - kNow;
    }
    ASSERT_TRUE(waitForFramesOf(server, 11301, 1));
    // Two ticks ran at or past zero. The extra frames give a second request the chance to show up
    // before the exact comparison.
    PumpFrames(3);
    // The frame is 5 bytes long with no payload, and 2C 25 is 11301.
    EXPECT_EQ(std::vector<std::string>{"00 05 00 2C 25"}, framesOf(server, 11301));
}

// An opening time already behind the clock shows zero, never a negative time.
TEST_F(HuaRongEntryTest, APassedOpeningShowsZero)
{
    setServerTime(kNow);
    huarong()->setBeginTime((int)(kNow - 4000));
    ZR_SceneMain* hub = present();
    ZR_LayerHuaRong* entry = open(hub);
    ASSERT_NE(nullptr, entry);
    EXPECT_STREQ("00:00:00", entry->getTimeStart()->getString());
    // 130 frames at 60 per second are a little over two seconds, long enough for a once-a-second
    // update to run and try to go below zero.
    PumpFrames(130, 1.0f / 60.0f);
    EXPECT_STREQ("00:00:00", entry->getTimeStart()->getString());
}

TEST_F(HuaRongEntryTest, TheOpenStateShowsLivesScoreStarsAndTheBattleLook)
{
    ZR_SceneMain* hub = present();
    // Both buttons are enabled by the lives alone, so zero lives disables them. A nonzero stage
    // means a run is in progress and switches the look to continuing.
    struct Case {
        unsigned char lives;
        short best;
        unsigned char star;
        unsigned short stage;
        bool enabled;
        bool goOn;
    } cases[] = {{3, 12, 2, 0, true, false}, {0, 0, 0, 0, false, false}, {1, 5, 4, 4, true, true}};
    for (const Case& c : cases) {
        ZR_EventData2* event = huarong();
        // An opening time of 0 gives the open state, with no countdown.
        event->setBeginTime(0);
        event->setChallengeTimes(c.lives);
        event->setBestScore(c.best);
        event->setStar(c.star);
        event->setCurDungeonNum(c.stage);
        ZR_LayerHuaRong* entry = open(hub);
        ASSERT_NE(nullptr, entry);
        EXPECT_TRUE(entry->getNodeActive()->isVisible());
        EXPECT_FALSE(entry->getNotActive()->isVisible());
        // The star count lights sprites from the left: with 2, indexes 0 and 1 are visible and 2
        // and 3 are hidden.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(i < c.star, entry->getStarSprite(i)->isVisible()) << i;
        EXPECT_EQ(c.enabled, entry->getNext()->isEnabled());
        EXPECT_EQ(c.enabled, entry->getNextGoOn()->isEnabled());
        EXPECT_EQ(c.goOn, entry->getNextGoOn()->isVisible());
        EXPECT_EQ(!c.goOn, entry->getNormal()->isVisible());
        // The values are set before each opening, so the old screen is removed and every row is
        // checked on a newly built one.
        entry->removeFromParentAndCleanup(true);
    }
}

// A first click sends 11304 and waits, and the run screen appears only with the reply. Once a
// stage is set, a click opens the run screen with no request.
TEST_F(HuaRongEntryTest, BattleStartsARunOrContinuesTheOneInProgress)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    ZR_SceneMain* hub = present();
    huarong()->setChallengeTimes(2);

    ZR_LayerHuaRong* entry = ZR_LayerHuaRong::create();
    ZR_LayerMainCampaign* campaign = inCampaign(hub, entry);
    ASSERT_NE(nullptr, campaign);
    entry->onBattleClick(nullptr, 0);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    ASSERT_TRUE(waitForFramesOf(server, 11304, 1));

    // The stage is set by hand because the reply delivered next has no payload. It also makes the
    // second click below a continued run.
    huarong()->setCurDungeonNum(4);
    deliver(entry, 11305);
    EXPECT_NE(nullptr, dynamic_cast<ZR_NodeHuaRong*>(campaign->getSubLayer()));

    // A run in progress goes straight to the run screen.
    ZR_LayerHuaRong* again = ZR_LayerHuaRong::create();
    // The reply replaced the first entry screen, so a new one is put in the run screen's place for
    // the second click.
    campaign->getSubLayer()->replaceLayer(again, false);
    dialogs = Dialogs();
    again->onBattleClick(nullptr, 0);
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_NE(nullptr, dynamic_cast<ZR_NodeHuaRong*>(campaign->getSubLayer()));
    PumpFrames(2);
    // The count is still the one request from the first click, checked after two more frames so
    // that a late one would be seen.
    EXPECT_EQ(1u, framesOf(server, 11304).size());
}

TEST_F(HuaRongEntryTest, ARefusedStartShowsItsReason)
{
    ZR_SceneMain* hub = present();
    ZR_LayerHuaRong* entry = open(hub);
    ASSERT_NE(nullptr, entry);
    // Three codes have their own text in a box. 07 has none, so no box may appear, yet the wait
    // box must still go.
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {{"01", "活动未开始"},
                 {"02", "你闯关次数不够"},
                 {"03", "你正在进行活动中，请继续上一次闯关"},
                 {"07", nullptr}};
    for (const Case& c : cases) {
        dialogs = Dialogs();
        deliver(entry, 11306, c.code);
        if (c.text) {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.code;
            EXPECT_EQ("闯关失败", dialogs.boxes[0].title);
            EXPECT_EQ(c.text, dialogs.boxes[0].text);
            EXPECT_EQ("确定", dialogs.boxes[0].button1);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_EQ(1, dialogs.removals) << "the wait box goes all the same";
        }
    }
}

TEST_F(HuaRongEntryTest, TheTrialStopShowsTheTrialEndBox)
{
    ZR_SceneMain* hub = present();
    huarong()->setCurDungeonNum(5);
    ZR_LayerHuaRong* entry = open(hub);
    ASSERT_NE(nullptr, entry);
    // The payload holds two 16-bit numbers, the stages passed and the rank. 000C 0003 reads as 12
    // stages and rank 3, while a rank of 0 is shown as not ranked.
    struct Case {
        const char* payload;
        const char* text;
    } cases[] = {
        {"0000 0000", "主公，华容道的闯关时间到了：4 \n本次通过的关数为：0\n当前的最好成绩排名为：未上榜 \r\n "
                      "<最好成绩相同者，先达成的排名靠前>\n"},
        {"000C 0003", "主公，华容道的闯关时间到了：4 \n本次通过的关数为：12\n当前的最好成绩排名为：3 \r\n "
                      "<最好成绩相同者，先达成的排名靠前>\n"},
    };
    for (const Case& c : cases) {
        dialogs = Dialogs();
        deliver(entry, 11341, c.payload);
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ("闯关结束", dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
    }
}

// On 11305 with a pass reward waiting the run screen's first redraw adds the
// pass-reward screen; the entry screen adds no second one.
TEST_F(HuaRongEntryTest, TheRunStateOpensTheRunScreenWithOnePassRewardScreen)
{
    ZR_SceneMain* hub = present();
    ZR_LayerHuaRong* entry = ZR_LayerHuaRong::create();
    ZR_LayerMainCampaign* campaign = inCampaign(hub, entry);
    ASSERT_NE(nullptr, campaign);
    // Set before the reply is delivered, because the run screen reads it in its first redraw.
    huarong()->setIsHaveSyccReward(1);
    dialogs = Dialogs();
    deliver(entry, 11305);
    EXPECT_GE(dialogs.removals, 1);
    EXPECT_NE(nullptr, dynamic_cast<ZR_NodeHuaRong*>(campaign->getSubLayer()));
    // The whole scene is searched, so a second reward screen would be counted wherever it had been
    // added.
    EXPECT_EQ(1u, onScene<ZR_LayerHuarongReward>().size());
}

}  // namespace test_huarong_entry
