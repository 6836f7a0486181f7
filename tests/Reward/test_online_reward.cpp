// The online reward on a set server clock: its deadline (14102), the claim
// (14103/14104), the main screen's node, the window and the confirmation.

#include "../Role/HubScreensTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"
#include "../Window/DialogTestSupport.h"
#include "TaskTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "CCBReader/CCBAnimationManager.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "support/CCNotificationCenter.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_LayerOnlineReward.h"
#include "Game/Reward/ZR_NodeOnlineReward.h"
#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

namespace test_online_reward {

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Coin 1000, gold 50, items 11001 x1 and 12001 x2, general 10001.
const char* const kBundle =
    "00 00 03 E8 00 00 00 00 00 00 00 00 00 00 00 32 00 00 00 00 "
    "00 02 2A F9 01 00 00 01 2E E1 01 00 00 02 "
    "00 01 00 00 00 01 27 11";
// Five four-byte amounts of zero, an item count of 0, then one general: four bytes, then its type
// id 27 11 (10001). With nothing ahead of it, the general is the bundle's only entry.
const char* const kOneGeneral = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 27 11";

// Builds the 14102 reply for a pending reward: flag 01, seconds until it is due, its id, then the
// bundle. The flag comes first because a reply without a reward is just "00" and carries none of
// the other fields.
std::string pending(unsigned int seconds, unsigned short id, const std::string& bundle)
{
    return "01 " + hubtest::hex32(seconds) + " " + tasktest::hex16(id) + " " + bundle;
}

// The notification centre calls a member function on a CCObject, so the counter has to derive from
// it. The centre does not retain its observers, so a counter on the stack must be removed before
// it goes out of scope.
struct Counter : CCObject
{
    int posts = 0;
    void onPost(CCObject*) { ++posts; }
};

class OnlineRewardTest : public hubtest::HubScreensTest
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ItemManager::getInstance();
        data = ZR_OnlineRewardData::getInstance();
        // The deadlines the tests expect count from this moment: a reply of 600 seconds falls due
        // at 5600.
        hubtest::setServerTime(5000);
    }
    // The base goes first, so the singletons still exist while it takes its screens down.
    // Destroying them afterwards gives each test a fresh reward object that has had no reply yet,
    // which the announcement test depends on.
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_OnlineRewardData::destroyInstance();
        ZR_TaskManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    // Hands the reply to the data object alone. A test that wants a node or window to react has to
    // deliver the same payload to it separately.
    void info(const std::string& payload) { tasktest::deliver(data, 14102, payload); }
    // The hub with its main screen; the online node on it.
    ZR_LayerMain* main()
    {
        // Also stores the hub in the fixture. The result is null when no hub came up or its open
        // window is of another type, so callers assert on it before going on.
        hub = present();
        return hub ? dynamic_cast<ZR_LayerMain*>(hub->getSubLayer()) : nullptr;
    }
    // Returns the first node met in a parent-before-children walk of the screen, or null when
    // there is none.
    ZR_NodeOnlineReward* node(ZR_LayerMain* screen)
    {
        std::vector<ZR_NodeOnlineReward*> found;
        screensizesCollect(screen, found);
        return found.empty() ? nullptr : found.front();
    }
    static void screensizesCollect(CCNode* n, std::vector<ZR_NodeOnlineReward*>& out)
    {
        if (ZR_NodeOnlineReward* o = dynamic_cast<ZR_NodeOnlineReward*>(n))
            out.push_back(o);
        // A cocos2d-x node that never had a child may return a null array, so the loop checks the
        // pointer before each count. A null node ends the walk here as well.
        CCArray* children = n ? n->getChildren() : nullptr;
        for (unsigned int i = 0; children && i < children->count(); ++i)
            screensizesCollect((CCNode*)children->objectAtIndex(i), out);
    }
    // The reward window is the main screen's sub-layer, so null here is how the tests see that it
    // has closed.
    ZR_LayerOnlineReward* window(ZR_LayerMain* screen)
    {
        return dynamic_cast<ZR_LayerOnlineReward*>(screen->getSubLayer());
    }
    // Lists the names of the visible slots in slot order. A visible slot whose name label is
    // missing or hidden adds an empty string instead of being skipped, so a slot without a name
    // still makes the comparison fail.
    static std::vector<std::string> shownNames(const ZR_OnlineRewardSlots& slots)
    {
        std::vector<std::string> out;
        for (int i = 0; i < ZR_OnlineRewardSlots::kSlots; ++i)
            if (slots.nodeAt(i) && slots.nodeAt(i)->isVisible())
                out.push_back(slots.nameAt(i) && slots.nameAt(i)->isVisible() ? slots.nameAt(i)->getString() : "");
        return out;
    }

    // As an initialised member, the stage is set before SetUp runs and is given back only after
    // TearDown.
    zr_test::ScopedStage stage{zr_test::portraitStage()};
    ZR_OnlineRewardData* data = nullptr;
    ZR_SceneMain* hub = nullptr;
};

}  // namespace

TEST_F(OnlineRewardTest, TheDeadlineLiesOnTheServerClock)
{
    info(pending(600, 3, kBundle));
    EXPECT_TRUE(data->getHasReward());
    // getTimeLeft gives the moment of the deadline, not a duration: 5000 + 600 = 5600. The
    // remaining time comes from secondsLeft, which reads the clock at each call, so 5599 leaves 1
    // and 5600 leaves 0.
    EXPECT_EQ(5600, data->getTimeLeft());
    EXPECT_EQ(3, data->getRewardID());
    EXPECT_EQ(1000u, data->GetRewardData()->m_nCoin);
    EXPECT_EQ(2u, data->GetRewardData()->m_items.size());
    hubtest::setServerTime(5599);
    EXPECT_EQ(1, data->secondsLeft());
    hubtest::setServerTime(5600);
    EXPECT_EQ(0, data->secondsLeft());

    // None pending: the rest stays as it was, unshown.
    info("00");
    EXPECT_FALSE(data->getHasReward());
    EXPECT_EQ(5600, data->getTimeLeft());
    EXPECT_EQ(1000u, data->GetRewardData()->m_nCoin);

    // A reward due at once, on a clock now at 5600. The coin amount falls from 1000 to 0 because a
    // new bundle replaces the old one and is not added to it.
    info(pending(0, 4, kOneGeneral));
    EXPECT_TRUE(data->getHasReward());
    EXPECT_LT(data->secondsLeft(), 1);
    EXPECT_EQ(0u, data->GetRewardData()->m_nCoin);
    EXPECT_EQ(1u, data->GetRewardData()->m_gers.size());
}

TEST_F(OnlineRewardTest, TheFirstReplyIsAnnouncedOnce)
{
    Counter counter;
    // Registered ahead of the first reply, or its post would be missed. The single post is counted
    // over both replies, with and without a reward.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(&counter, callfuncO_selector(Counter::onPost),
                                                                  "onlineRwd_msg_main", nullptr);
    info("00");
    info(pending(600, 3, kBundle));
    EXPECT_EQ(1, counter.posts);
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&counter);
}

TEST_F(OnlineRewardTest, TheCountdownReadsHoursMinutesAndSeconds)
{
    // 3725 is 1 * 3600 + 2 * 60 + 5. The hours are not cut to two digits or turned into days, so
    // 360000 seconds read 100 hours, and a deadline already past reads as zero.
    const std::pair<long long, const char*> cases[] = {
        {3725, "01:02:05"}, {360000, "100:00:00"}, {59, "00:00:59"}, {0, "00:00:00"}, {-7, "00:00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, ZR_OnlineRewardData::countdownText(c.first)) << c.first;
}

TEST_F(OnlineRewardTest, TheNodeCountsDownThenOffersTheRewardWithoutANewReply)
{
    ZR_LayerMain* screen = main();
    ASSERT_NE(nullptr, screen);
    ZR_NodeOnlineReward* online = node(screen);
    ASSERT_NE(nullptr, online);
    EXPECT_EQ(1002, online->getTag());
    // Before any reply the node sits on the screen but stays hidden.
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(online->isVisible());

    // The data gets the reply first, so it already holds the deadline 5002 when the node handles
    // its own copy.
    info(pending(2, 3, kBundle));
    tasktest::deliver(online, 14102, pending(2, 3, kBundle));
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_TRUE(online->isVisible());
    EXPECT_STREQ("00:00:02", online->getLabelTime()->getString());
    EXPECT_TRUE(online->getLabelTime()->isVisible());
    EXPECT_FALSE(online->getLabelTake()->isVisible());
    EXPECT_STREQ("empty", online->getTimelines()->getRunningSequenceName());

    // 5000 + 2 reaches the deadline. Only the clock moves and no reply follows, so the labels can
    // change places only if the node checks the time by itself.
    hubtest::setServerTime(5002);
    zr_test::runFrames(61, 1.0f / 60.0f);  // the next one-second tick
    EXPECT_TRUE(online->getLabelTake()->isVisible());
    EXPECT_FALSE(online->getLabelTime()->isVisible());
    hubtest::setServerTime(5003);
    zr_test::runFrames(62, 1.0f / 60.0f);
    // The timeline is checked one second later than the labels, after another tick past the
    // deadline.
    EXPECT_STREQ("full", online->getTimelines()->getRunningSequenceName());

    // No reward pending: hidden whatever the deadline.
    info("00");
    tasktest::deliver(online, 14102, "00");
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_FALSE(online->isVisible());
}

TEST_F(OnlineRewardTest, TheWindowShowsFourEntriesAndClosesWhileCountingDown)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    info(pending(10, 3, kBundle));
    ZR_LayerMain* screen = main();
    ASSERT_NE(nullptr, screen);
    screen->onOnlineRewardClick();
    ZR_LayerOnlineReward* shown = window(screen);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ((std::vector<std::string>{"银两*1000", "元宝*50", "青锋剑*1", "玄铁甲*2"}), shownNames(shown->getSlots()))
        << "coin, gold and the two items; the general has no slot";
    EXPECT_STREQ("00:00:10", shown->getLabelTime()->getString());
    EXPECT_TRUE(shown->getLabelBack()->isVisible());
    EXPECT_FALSE(shown->getLabelGet()->isVisible());

    // Closing takes the window off its parent, which may drop the last reference. The extra one
    // keeps the pointer valid for the getParent check.
    shown->retain();
    shown->onBackClick(nullptr);
    EXPECT_EQ(nullptr, shown->getParent());
    EXPECT_EQ(nullptr, window(screen));
    shown->release();
    // Request 2 serves as a marker. The connection keeps its order, so once this frame is in, a
    // claim sent earlier would be in too, and the empty list of 14103 frames proves that none was
    // sent.
    zrtest::SendRequest(2);
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 2, 1));
    EXPECT_TRUE(hubtest::framesOf(server, 14103).empty());
}

TEST_F(OnlineRewardTest, TheSecondSlotNamesTheItemAndAGeneralShowsWhenAlone)
{
    info(pending(10, 3, kBundle));
    ZR_LayerMain* screen = main();
    ASSERT_NE(nullptr, screen);
    screen->onOnlineRewardClick();
    ASSERT_NE(nullptr, window(screen));
    // The first window is closed so that the next click opens a new one, filled from the second
    // reply.
    window(screen)->popLayer(true);

    info(pending(10, 3, kOneGeneral));
    screen->onOnlineRewardClick();
    ZR_LayerOnlineReward* shown = window(screen);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(std::vector<std::string>{"赵云飞*1"}, shownNames(shown->getSlots()));
}

TEST_F(OnlineRewardTest, OneClaimPerReadyTapAndAGrantShowsTheConfirmation)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    info(pending(0, 3, kBundle));
    ZR_LayerMain* screen = main();
    ASSERT_NE(nullptr, screen);
    screen->onOnlineRewardClick();
    ZR_LayerOnlineReward* shown = window(screen);
    ASSERT_NE(nullptr, shown);
    EXPECT_TRUE(shown->getLabelGet()->isVisible());
    EXPECT_FALSE(shown->getLabelBack()->isVisible());
    // The handler that closes the window during the countdown sends the claim once the reward is
    // due. The button is then disabled to bar a second claim, and the window stays open until the
    // answer comes.
    shown->onBackClick(nullptr);
    EXPECT_FALSE(shown->getButtonBack()->isEnabled());
    EXPECT_EQ(shown, window(screen));
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14103, 1));
    // 37 17 is 14103 in hex, and the last two bytes are the reward id 3 taken from the 14102
    // reply.
    EXPECT_EQ(std::vector<std::string>{"00 07 00 37 17 00 03"}, hubtest::framesOf(server, 14103));

    // Requests sent so far are counted first, so waiting for one more proves that the grant itself
    // asks for the next reward.
    const size_t asked = hubtest::framesOf(server, 14101).size();
    tasktest::deliver(data, 14104, "01");
    // The window closes on this reply and the test holds no reference to it, so the pointer is not
    // used from here on.
    tasktest::deliver(shown, 14104, "01");
    EXPECT_EQ(nullptr, window(screen));
    ZR_LayerOnlineRewardConfirm* confirm = nullptr;
    for (ZR_LayerOnlineRewardConfirm* c : hubtest::childrenOf<ZR_LayerOnlineRewardConfirm>(
             CCDirector::sharedDirector()->getRunningScene()))
        confirm = c;
    ASSERT_NE(nullptr, confirm);
    // The confirmation lists the same four entries after the grant has reached the data, so
    // handling 14104 must not empty the bundle before they are shown.
    EXPECT_EQ((std::vector<std::string>{"银两*1000", "元宝*50", "青锋剑*1", "玄铁甲*2"}), shownNames(confirm->getSlots()));
    EXPECT_NE(nullptr, confirm->getSlots().nodeAt(0));
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14101, asked + 1));
    EXPECT_TRUE(dialogs.lites.empty());
    confirm->onBackClick(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(nullptr, confirm->getParent());
}

TEST_F(OnlineRewardTest, ARefusalSaysSoAsksAgainAndCloses)
{
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    info(pending(0, 3, kBundle));
    ZR_LayerMain* screen = main();
    ASSERT_NE(nullptr, screen);
    screen->onOnlineRewardClick();
    ZR_LayerOnlineReward* shown = window(screen);
    ASSERT_NE(nullptr, shown);
    shown->onBackClick(nullptr);
    const size_t asked = hubtest::framesOf(server, 14101).size();
    tasktest::deliver(shown, 14104, "00");
    EXPECT_EQ(std::vector<std::string>{ZR_TextMgr::getText("80000055")}, dialogs.lites);
    // Without this check, a text missing from the table could let the comparison above pass on two
    // empty strings.
    EXPECT_FALSE(dialogs.lites[0].empty());
    EXPECT_EQ(nullptr, window(screen));
    EXPECT_TRUE(hubtest::childrenOf<ZR_LayerOnlineRewardConfirm>(CCDirector::sharedDirector()->getRunningScene())
                    .empty());
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 14101, asked + 1));
}

TEST_F(OnlineRewardTest, TheWindowTakesTheTapsMeantForTheScreenBeneathAndAnswersItsOwn)
{
    info(pending(10, 3, kBundle));
    ZR_LayerMain* screen = main();
    ASSERT_NE(nullptr, screen);
    window_test::MenuBeneath beneath;
    // Added before the window opens, so the window comes to lie above this menu and has to take
    // the tap at the same spot.
    beneath.addTo(screen, 60, 60, 80, 80);
    screen->onOnlineRewardClick();
    ZR_LayerOnlineReward* shown = window(screen);
    ASSERT_NE(nullptr, shown);
    zr_test::runFrames(2, 1.0f / 60.0f);
    window_test::Finger finger;
    finger.at(60, 60);
    finger.send(0);
    finger.send(2);
    EXPECT_EQ(0, beneath.taps);

    // Its own button still answers: counting down, it closes the window.
    CCPoint button = shown->getButtonBack()->convertToWorldSpace(
        ccp(shown->getButtonBack()->getContentSize().width / 2, shown->getButtonBack()->getContentSize().height / 2));
    // The point is the button's centre, half its width and height in its own coordinates, turned
    // into world coordinates. The window is retained because this tap removes it from its parent.
    shown->retain();
    finger.at(button.x, button.y);
    finger.send(0);
    finger.send(2);
    EXPECT_EQ(nullptr, shown->getParent());
    shown->release();
    // Still zero after the window has gone: the tap that closed it is not passed on to the menu
    // beneath.
    EXPECT_EQ(0, beneath.taps);
}

}  // namespace test_online_reward
