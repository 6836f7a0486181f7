// Device services: background reminders on a pinned device clock and server
// clock, the night mute, the reminder list, the character check, the view
// stretch, directories, reachability and the device identifier.

#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_MoneyEventEnergy.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_NotificationManager.h"

#include "Common/SocketClient.h"
#include "Common/SocketHeartBit.h"
#include "Common/SocketRequest.h"
#include "Common/SocketResponse.h"
#include "Common/ZR_Settings.h"

#include "AdvertisingId.h"
#include "ScopedTimeZone.h"
#include "DeviceClock.h"
#include "LocalNotifications.h"
#include "Reachability.h"
#include "SystemApp.h"

#include "HexBytes.h"
#include "NodesStage.h"
#include "ServicesTempDir.h"

#include "support/user_default/CCUserDefault.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace test_device_helper {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// This falls in January 2021, while the device clock is pinned to 10 March 2024. A delay worked
// out by subtracting one clock from the other would be off by years, so the expected values also
// show which clock a reminder is measured against.
const unsigned int kServerTime = 0x60000000u;

// A local time of the fixed test zone (UTC+8, no daylight saving).
time_t localAt(int year, int month, int day, int hour, int minute, int second)
{
    // mktime reads the process time zone, so the result is UTC+8 only while the fixture's zone
    // member is alive. struct tm counts years from 1900 and months from 0, hence the two
    // subtractions, and a tm_isdst of -1 leaves the daylight saving question to the zone's own
    // rules.
    std::tm t = std::tm();
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

// The date is the one SetUp pins the device clock to, so differences between two of these values
// stay within one day.
time_t today(int hour, int minute, int second = 0)
{
    return localAt(2024, 3, 10, hour, minute, second);
}

// Moves the server clock without a network by handing a hand-built message straight to the
// heartbeat handler. The last four bytes carry the seconds, highest byte first: 0x60000000 becomes
// 60 00 00 00.
void setServerTime(unsigned int seconds)
{
    char hex[64];
    // The shift by 24 leaves at most 0xFF of an unsigned int, so the top byte needs no mask,
    // unlike the two middle ones. The text takes 26 characters and a terminator, well within the
    // buffer.
    snprintf(hex, sizeof hex, "00 09 00 27 1E %02X %02X %02X %02X", seconds >> 24, (seconds >> 16) & 0xFF,
             (seconds >> 8) & 0xFF, seconds & 0xFF);
    std::vector<unsigned char> frame = zrtest::HexBytes(hex);
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    // The local reference is given up once the response has been built on the request; from here
    // the request lives by whatever reference the response holds.
    request->release();
    // The first two bytes of the frame are left out, so the response starts at the third. The
    // vector lives to the end of the function, so its bytes stay valid throughout the handler
    // call.
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    SocketClient::getInstance()->getSocketHeartBit()->onServerMsgRecv(nullptr, response);
    response->release();
}

// Gives each test a fixed noon, a known server time and a role for whom the other reminders are
// quiet, so that a test switches on just what it examines. The boss limits lie above the level,
// and energy and discovery tries are full.
class DeviceReminders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Notifications and singletons outlive a single test, so leftovers go first. The role and
        // the claims must be fetched after their destroyInstance calls, or the settings below
        // would land in objects that are already gone.
        notes()->reset();
        ZR_NotificationManager::purgeData();
        ZR_RoleData::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
        role = ZR_RoleData::getInstance();
        role->setLevel(1);
        // A limit of 100 against level 1 keeps both boss reminders away until a test raises the
        // level or lowers the limits.
        role->setRoleHulaoLimit(100);
        role->setRoleNanMLimit(100);
        role->setEnergy(10);
        role->setEnergyMax(10);
        role->setDiscoveryTimes(5);
        role->setDiscoveryTimesMax(5);
        // With this flag false, going to the background or returning from it leaves the
        // notifications alone, so most tests here need it set.
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
        CCUserDefault::sharedUserDefault()->setBoolForKey("adventure", true);
        // The two claims stay active in the whole fixture, so a background trip schedules their
        // reminders too. Tests therefore look notifications up by name instead of counting them
        // after such a trip.
        claim(0)->setStartTime((int)today(12, 30));
        claim(1)->setStartTime((int)today(18, 0));
        setServerTime(kServerTime);
        DeviceClock::set(today(12, 0));
    }
    void TearDown() override
    {
        DeviceClock::clear();
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
        ZR_NotificationManager::purgeData();
        ZR_RoleData::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
        SocketClient::destroyInstance();
        notes()->reset();
    }
    static LocalNotifications* notes() { return LocalNotifications::shared(); }
    // Fetches the manager anew at each call, since destroyInstance would leave a stored pointer
    // dangling.
    static ZR_MoneyEventEnergy* claim(int i) { return ZR_MoneyEevntManager::getInstance()->getEventEnergyByIndex(i); }
    // Seconds from the pinned now to the notification of that name; -1 when none.
    static long long delayOf(const char* key)
    {
        // Both times are widened to a signed type before subtracting, so a fire date behind the
        // clock shows as a negative number and not as a huge one.
        const LocalNotifications::Notification* n = notes()->find(key);
        return n ? (long long)n->fireDate - (long long)DeviceClock::now() : -1;
    }
    // Lists every notification of the name in the order they are held, which shows duplicates that
    // a search for a single one would hide.
    static std::vector<long long> delaysOf(const char* key)
    {
        std::vector<long long> out;
        for (const LocalNotifications::Notification& n : notes()->scheduled())
            if (n.key == key) out.push_back((long long)n.fireDate - (long long)DeviceClock::now());
        return out;
    }
    // Reads the record of cancel calls, not the scheduled list, so a cancelled reminder can be
    // told from one that was never scheduled.
    static bool wasCancelled(const char* key)
    {
        for (const std::string& k : notes()->cancelledKeys())
            if (k == key) return true;
        return false;
    }

    // As a member it is set before SetUp runs and restored after TearDown, so it covers all local
    // times computed in the test.
    zrtest::ScopedTimeZone zone{"CST-8"};
    // Borrowed from the singleton; TearDown destroys the object, so the pointer must not be
    // deleted or kept beyond the test.
    ZR_RoleData* role = nullptr;
};

TEST_F(DeviceReminders, EnergyReminderFromRefillTimes)
{
    struct Case {
        unsigned short energy, max;
        // Signed, so that a row can place the next point before the server time.
        long long next;  // relative to the server time
        std::vector<long long> delays;  // of the "role_energy_full" notifications after the trip
        bool cancelled;
    } cases[] = {
        {10, 20, 100, {600, 9 * 1800 + 100}, false},
        {19, 20, 10, {600, 10}, false},
        {19, 20, 9, {600}, false},     // under 10 s to full: neither scheduled nor cancelled
        {19, 20, -500, {600}, false},  // next point already behind the server clock: no wrapped delay
        {20, 20, 100, {}, true},       // full: the earlier one is cancelled
        {25, 20, 100, {}, true},
    };
    // A missing point costs 1800 s, except the next one, which comes at its own time. For 10 of 20
    // with the next in 100 s, nine full intervals remain: 9 * 1800 + 100 = 16300 s.
    for (const Case& c : cases) {
        notes()->reset();
        // Planted before the trip to show what happens to an existing reminder: a new one joins
        // it, so both delays are listed, while full energy removes it.
        DeviceHelper::setLocalTips("earlier", 600, "role_energy_full");
        role->setEnergy(c.energy);
        role->setEnergyMax(c.max);
        // The sum is formed in a signed 64-bit type first, so the negative offset of one row is
        // applied before the cast back to unsigned.
        role->setNextEnergyTime((unsigned int)((long long)kServerTime + c.next));
        DeviceHelper::EnterBackGroud();
        SCOPED_TRACE(testing::Message() << c.energy << "/" << c.max << " next " << c.next);
        EXPECT_EQ(c.cancelled, wasCancelled("role_energy_full"));
        EXPECT_EQ(c.delays, delaysOf("role_energy_full"));
    }
    notes()->reset();
    role->setEnergy(10);
    role->setEnergyMax(20);
    // The next point is still 100 s ahead of the server time, as the last row left it, so this
    // trip schedules a reminder again.
    DeviceHelper::EnterBackGroud();
    const LocalNotifications::Notification* made = notes()->find("role_energy_full");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("主公，您的体力已经恢复，请速速前来点兵待战。", made->alertBody);
    EXPECT_EQ(1, made->badgeNumber);
    EXPECT_EQ("default", made->sound);
    EXPECT_FALSE(made->repeats);
}

TEST_F(DeviceReminders, HulaoAndNanManNextTimes)
{
    // Level and limits are equal, so both bosses are open: the limit itself counts as reached.
    role->setLevel(30);
    role->setRoleHulaoLimit(30);
    role->setRoleNanMLimit(30);
    struct Case {
        int h, m, s;
        long long hulao, nanm;
    } cases[] = {
        {12, 28, 59, 1, 7 * 3600 + 30 * 60 + 1},
        {12, 29, 0, 86400, 7 * 3600 + 30 * 60},
        {15, 0, 0, 86400 - (2 * 3600 + 31 * 60), 4 * 3600 + 59 * 60},
        {9, 45, 0, 2 * 3600 + 44 * 60, 10 * 3600 + 14 * 60},
        {19, 59, 0, 86400 - (7 * 3600 + 30 * 60), 86400},
        {0, 0, 0, 12 * 3600 + 29 * 60, 19 * 3600 + 59 * 60},
    };
    // The reminders are due at 12:29 and 19:59 local time. One second before, the delay is 1;
    // exactly on the minute it is a full day, since a time that is not strictly ahead moves to
    // tomorrow. From 15:00 the first lies 86400 - 9060 = 77340 s away.
    for (const Case& c : cases) {
        notes()->reset();
        DeviceClock::set(today(c.h, c.m, c.s));
        DeviceHelper::EnterBackGroud();
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
        EXPECT_EQ(c.hulao, delayOf("role_hulao"));
        EXPECT_EQ(c.nanm, delayOf("role_nanm"));
    }
    const LocalNotifications::Notification* n = notes()->find("role_hulao");
    ASSERT_NE(nullptr, n);
    EXPECT_EQ("启禀主公，各路诸侯已在虎牢关外整装待战，请速速归来指挥联军攻打虎牢关！", n->alertBody);
}

TEST_F(DeviceReminders, WorldBossesOnlyFromTheirLevels)
{
    // Level 29 is one short of the first limit and equal to the second, so one trip shows both
    // sides of the comparison.
    role->setLevel(29);
    role->setRoleHulaoLimit(30);
    role->setRoleNanMLimit(29);
    DeviceHelper::EnterBackGroud();
    EXPECT_EQ(nullptr, notes()->find("role_hulao"));
    EXPECT_NE(nullptr, notes()->find("role_nanm"));
}

TEST_F(DeviceReminders, EnergyClaimsAMinuteBeforeTheirStart)
{
    // Claims start at 12:30 and 18:00: reminders at 12:29 and 17:59.
    struct Case {
        int h, m;
        long long noon, evening;
    } cases[] = {
        {11, 0, 89 * 60, 6 * 3600 + 59 * 60},
        {12, 5, 24 * 60, 5 * 3600 + 54 * 60},  // still ahead within the same hour: today
        {12, 29, 86400, 5 * 3600 + 30 * 60},
        {18, 30, 86400 - (6 * 3600 + 1 * 60), 86400 - 31 * 60},
    };
    // The evening start of 18:00 has no minutes to take one from, so the hour drops as well, to
    // 17:59. At 12:29 the noon reminder is due at that very moment and moves a day on, while the
    // evening one is still 5 h 30 min ahead.
    for (const Case& c : cases) {
        notes()->reset();
        DeviceClock::set(today(c.h, c.m));
        DeviceHelper::EnterBackGroud();
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m);
        EXPECT_EQ(c.noon, delayOf("role_get_energy_noon"));
        EXPECT_EQ(c.evening, delayOf("role_get_energy_evening"));
    }
    EXPECT_EQ("主公，神医华佗刚刚云游到我中军大帐，带来体力神丹，赶快回来领取吧！",
              notes()->find("role_get_energy_evening")->alertBody);
    // A claim start with seconds keeps only its hour and minute.
    notes()->reset();
    // Were the 45 seconds kept, the delay from 11:00 would be 5385 s instead of 5340.
    claim(0)->setStartTime((int)today(12, 30, 45));
    DeviceClock::set(today(11, 0));
    DeviceHelper::EnterBackGroud();
    EXPECT_EQ(89 * 60, delayOf("role_get_energy_noon"));
}

TEST_F(DeviceReminders, DiscoveryReminderGoesThroughTheList)
{
    // Three tries are missing. The next comes in 50 s and the other two take 360 s each, giving
    // 770 s.
    role->setDiscoveryTimes(2);
    role->setDiscoveryTimesMax(5);
    role->setNextDscvTime(kServerTime + 50);
    DeviceHelper::EnterBackGroud();
    EXPECT_EQ(2 * 360 + 50, delayOf("role_discovry_full"));
    ASSERT_EQ(1u, ZR_NotificationManager::getInstence()->getTips()->count());

    // Back and away again 100 s later: the first record stays in force.
    DeviceHelper::EnterFront();
    EXPECT_EQ(0u, notes()->scheduled().size());
    DeviceClock::advance(100);
    // Both clocks move by the same 100 s, as they would in real time; 770 - 100 leaves 670 s.
    setServerTime(kServerTime + 100);
    DeviceHelper::EnterBackGroud();
    EXPECT_EQ(2 * 360 + 50 - 100, delayOf("role_discovry_full"));

    // Tries full: the record goes; the system notification of this trip stays.
    role->setDiscoveryTimes(5);
    DeviceHelper::EnterBackGroud();
    EXPECT_EQ(0u, ZR_NotificationManager::getInstence()->getTips()->count());
}

TEST_F(DeviceReminders, NothingBeforeLoadingHasFinished)
{
    DeviceHelper::setLocalTips("earlier", 600, "role_energy_full");
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
    // Level 100 meets both boss limits, and full energy would cancel the planted reminder. An
    // unchanged notification list and an empty cancel record therefore show that the flag stops
    // the whole trip.
    role->setLevel(100);
    DeviceHelper::EnterBackGroud();
    EXPECT_EQ(1u, notes()->scheduled().size());
    EXPECT_TRUE(notes()->cancelledKeys().empty());
    DeviceHelper::EnterFront();
    EXPECT_EQ(0, notes()->cancelAllCount());
    EXPECT_EQ(1u, notes()->scheduled().size());

    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
    DeviceHelper::EnterFront();
    EXPECT_EQ(1, notes()->cancelAllCount());
    EXPECT_TRUE(notes()->scheduled().empty());
}

TEST_F(DeviceReminders, NightMuteBounds)
{
    struct Case {
        int h, m;
        bool tomorrow;
        bool scheduledWhenMuted;
    } cases[] = {
        {23, 10, false, false}, {7, 59, true, false}, {8, 0, true, true},
        {22, 59, false, true},  {0, 0, true, false},  {23, 0, false, false},
    };
    // The mute looks at when the tip would fire, not at the current time, which is noon
    // throughout. It covers 23:00 up to but not including 08:00: 22:59 and 08:00 pass, 23:00 and
    // 07:59 do not. A muted tip is dropped, not postponed, and the call returns false.
    for (bool mute : {true, false}) {
        role->setisPushNightMute(mute);
        for (const Case& c : cases) {
            notes()->reset();
            time_t fire = c.tomorrow ? localAt(2024, 3, 11, c.h, c.m, 0) : today(c.h, c.m);
            // Whole seconds of less than a day are exact in a float, so a time on the minute does
            // not slip across a bound.
            float seconds = (float)(fire - DeviceClock::now());
            bool expected = !mute || c.scheduledWhenMuted;
            SCOPED_TRACE(testing::Message() << "mute " << mute << " at " << c.h << ":" << c.m);
            EXPECT_EQ(expected, DeviceHelper::setLocalTips("tip", seconds, "night"));
            EXPECT_EQ(expected ? 1u : 0u, notes()->scheduled().size());
        }
    }
}

TEST_F(DeviceReminders, CancelTakesTheFirstOfTheNameOnly)
{
    // Tips set directly may share a name. Cancelling takes away "a" and leaves "b", so clearing
    // all tips of a name needs one call for each; an unknown name changes nothing.
    DeviceHelper::setLocalTips("a", 100, "same");
    DeviceHelper::setLocalTips("b", 200, "same");
    DeviceHelper::setLocalTips("c", 300, "other");
    DeviceHelper::cancelLocalTips("same");
    ASSERT_EQ(2u, notes()->scheduled().size());
    EXPECT_EQ("b", notes()->scheduled()[0].alertBody);
    DeviceHelper::cancelLocalTips("missing");
    EXPECT_EQ(2u, notes()->scheduled().size());
    DeviceHelper::removeAllMessage();
    EXPECT_TRUE(notes()->scheduled().empty());
}

// The reminder list on its own.
class ReminderList : public DeviceReminders {
protected:
    // Asks for the instance at each use, because purgeData discards the current one and the next
    // call has to reach its successor.
    ZR_NotificationManager* list() { return ZR_NotificationManager::getInstence(); }
};

TEST_F(ReminderList, ASecondRecordOfANameIsRefused)
{
    // The fraction is cut off, not rounded: 600.9 is stored as 600.
    EXPECT_TRUE(list()->setLocalTips("first", 600.9f, "role_discovry_full", 0));
    DeviceClock::advance(50);
    EXPECT_FALSE(list()->setLocalTips("second", 300, "role_discovry_full", 0));
    ASSERT_EQ(1u, list()->getTips()->count());
    ZR_NotificationData* tip = (ZR_NotificationData*)list()->getTips()->objectAtIndex(0);
    EXPECT_STREQ("first", tip->getMessage());
    EXPECT_EQ(600, tip->getTime());
    EXPECT_EQ((long long)today(12, 0), tip->getRecordTime());
    // The remaining time is counted from when the record was made: 600 - 50 = 550 s. A refused
    // second record changes neither the message nor this start.
    list()->loadTips();
    EXPECT_EQ(550, delayOf("role_discovry_full"));
}

TEST_F(ReminderList, LoadDropsDueOnesAndSchedulesOnlyExplorationOnes)
{
    // The last argument is the kind: records of kind 0 are scheduled on loading, while the one of
    // kind 1 merely stays in the list.
    list()->setLocalTips("due", 100, "a_closetime", 0);
    list()->setLocalTips("ahead", 500, "b_closetime", 0);
    list()->setLocalTips("other kind", 1000, "kind1", 1);
    // Exactly at 100 s the first tip has nothing left and counts as due, so it is dropped. The
    // second has 500 - 100 = 400 s to go.
    DeviceClock::advance(100);
    list()->loadTips();
    EXPECT_EQ(nullptr, notes()->find("a_closetime"));
    EXPECT_EQ(400, delayOf("b_closetime"));
    EXPECT_EQ(nullptr, notes()->find("kind1"));
    EXPECT_EQ(2u, list()->getTips()->count());

    // With the exploration switch off nothing is scheduled, but due ones still go.
    notes()->reset();
    CCUserDefault::sharedUserDefault()->setBoolForKey("adventure", false);
    // 500 s have now passed since recording, so the second tip is due as well, while the one of
    // kind 1 still has 500 s left and stays.
    DeviceClock::advance(400);
    list()->loadTips();
    EXPECT_TRUE(notes()->scheduled().empty());
    ASSERT_EQ(1u, list()->getTips()->count());
    EXPECT_STREQ("kind1", ((ZR_NotificationData*)list()->getTips()->objectAtIndex(0))->getMessageName());
}

TEST_F(ReminderList, RemovalByNameAndAll)
{
    list()->removeTips();
    EXPECT_TRUE(notes()->cancelledKeys().empty());
    list()->setLocalTips("a", 100, "a", 0);
    list()->setLocalTips("b", 100, "b", 0);
    list()->removeTipsByName("never");
    EXPECT_EQ(2u, list()->getTips()->count());
    // Removal by name takes the record out without cancelling the system notification, which is
    // why "a" is absent from the cancelled names below. Removing all cancels each remaining name
    // in list order.
    list()->removeTipsByName("a");
    EXPECT_EQ(1u, list()->getTips()->count());
    list()->setLocalTips("c", 100, "c", 0);
    list()->removeTips();
    EXPECT_EQ(0u, list()->getTips()->count());
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), notes()->cancelledKeys());
    ZR_NotificationManager::purgeData();
    EXPECT_EQ(0u, list()->getTips()->count());
}

TEST(DeviceHelperText, SafeContentRanges)
{
    // The rows sit on the edges of the accepted ranges: U+036E passes and U+036F fails, U+FFEF
    // passes and U+FFF0 fails. Chinese characters and punctuation pass, Korean and Japanese
    // syllables do not. Bytes that are not well-formed UTF-8 are refused: C0 AF would decode to a
    // plain slash, yet its form is invalid.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"", true},
        {"Player_01 !?", true},
        {"赵云子龙", true},
        {"你好，世界！（）", true},       // full-width punctuation
        {"「名字」、。", true},          // CJK punctuation
        {"—…※", true},                 // general punctuation and symbols
        {"é\xcd\xae", true},           // U+036E, the last allowed combining mark
        {"\xcd\xaf", false},            // U+036F
        {"abc😀", false},               // emoji: beyond the basic plane
        {"한국어", false},
        {"ひらがな", false},
        {"カタカナ", false},
        {"赵云\xe2\xad\x90", true},      // U+2B50, a symbol of the basic plane
        {"\xe2\xb0\x80", false},         // U+2C00
        {"\xef\xbf\xaf", true},          // U+FFEF
        {"\xef\xbf\xb0", false},         // U+FFF0
        {"\xff\xfe", false},             // not UTF-8
        {"\xe4\xb8", false},             // cut short
        {"\xc0\xaf", false},             // over-long form
    };
    // The message shows the text as hex, since some rows hold bytes that cannot be printed as
    // text.
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, DeviceHelper::safeContentChect(c.text)) << zrtest::ToHex(c.text, strlen(c.text));
}

// The view and the director are shared by the whole process, so TearDown puts the usual headless
// view back for the tests that follow.
class ScrollViewStretch : public ::testing::Test {
protected:
    void TearDown() override
    {
        zr_test::useHeadlessView();
    }
    static void useHeight(float height)
    {
        zr_test::useHeadlessView();
        // Exact fit scales the two axes separately and leaves the design size as given, so the
        // window height the code sees is the requested one.
        CCEGLView::sharedOpenGLView()->setDesignResolutionSize(320, height, kResolutionExactFit);
        CCDirector::sharedDirector()->setOpenGLView(CCEGLView::sharedOpenGLView());
    }
};

TEST_F(ScrollViewStretch, UnchangedOnA480HighWindow)
{
    useHeight(480);
    // Checks the setup first; with another window height the results below would say nothing about
    // the stretch.
    ASSERT_FLOAT_EQ(480, CCDirector::sharedDirector()->getWinSize().height);
    CCNode* parent = CCNode::create();
    parent->setPosition(0, 100);
    CCNode* view = CCNode::create();
    parent->addChild(view);
    view->setContentSize(CCSize(300, 200));
    view->setPosition(10, 20);
    DeviceHelper::convertScollerViewSuitable(view);
    EXPECT_FLOAT_EQ(200, view->getContentSize().height);
    EXPECT_FLOAT_EQ(20, view->getPosition().y);
}

TEST_F(ScrollViewStretch, GrowsOnATallerWindow)
{
    useHeight(568);  // the design moves 44 away from each edge
    struct Case {
        float anchorY, scaleY;
        float height, y;
    } cases[] = {
        {0.0f, 1.0f, 200 + 88, 20 - 44},
        {0.5f, 1.0f, 200 + 88, 20},
        {1.0f, 1.0f, 200 + 88, 20 + 44},
        {0.0f, 2.0f, 200 + 44, 20 - 22},
    };
    // The 88 extra points are divided by the view's scale, so a scale of 2 adds 44. The position
    // moves by (anchor - 0.5) times the added height: 0 gives 20 - 44, 0.5 leaves 20 and 1 gives
    // 20 + 44, which grows the view equally at both ends.
    for (const Case& c : cases) {
        CCNode* parent = CCNode::create();
        parent->setPosition(0, 100);  // an offset parent measures the same extra height
        CCNode* view = CCNode::create();
        parent->addChild(view);
        view->setContentSize(CCSize(300, 200));
        view->setAnchorPoint(CCPoint(0, c.anchorY));
        view->setScaleY(c.scaleY);
        view->setPosition(10, 20);
        DeviceHelper::convertScollerViewSuitable(view);
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchorY << " scale " << c.scaleY);
        EXPECT_FLOAT_EQ(300, view->getContentSize().width);
        EXPECT_FLOAT_EQ(c.height, view->getContentSize().height);
        EXPECT_FLOAT_EQ(10, view->getPosition().x);
        EXPECT_FLOAT_EQ(c.y, view->getPosition().y);
    }
    // A null view is accepted and ignored.
    DeviceHelper::convertScollerViewSuitable(nullptr);
}

TEST_F(ScrollViewStretch, AListInACentredDesignKeepsItsDistancesToTheWindowsEdges)
{
    // A list 66 points above the bottom and 100 below the top of the 480-point design, in
    // the design's frame centred on the window, as the list screens lay it out.
    for (float height : {480.0f, 512.0f, 568.0f}) {
        useHeight(height);
        SCOPED_TRACE(height);
        CCNode* frame = CCNode::create();
        frame->setContentSize(CCSize(320, 480));
        frame->setAnchorPoint(CCPoint(0.5f, 0.5f));
        // Centring puts the frame's bottom at (height - 480) / 2, which is 44 for a height of 568.
        // The list then starts at 110 in the window, and the stretch has to bring it back down to
        // 66.
        frame->setPosition(160, height / 2);
        CCNode* list = CCNode::create();
        frame->addChild(list);
        list->setContentSize(CCSize(300, 314));
        list->setPosition(10, 66);
        DeviceHelper::convertScollerViewSuitable(list);
        CCPoint bottom = list->convertToWorldSpace(CCPoint(0, 0));
        // Must be read after the stretch, as it uses the new height. For 568 the list grows from
        // 314 to 402, and 66 + 402 = 468 = 568 - 100.
        CCPoint top = list->convertToWorldSpace(CCPoint(0, list->getContentSize().height));
        EXPECT_FLOAT_EQ(66, bottom.y);
        EXPECT_FLOAT_EQ(height - 100, top.y);
    }
}

TEST(DeviceHelperFiles, CreatesTheDirectoryPart)
{
    zr_test::ServicesTempDir dir;
    std::string file = dir.path() + "a/b/c.txt";
    EXPECT_TRUE(DeviceHelper::createFileWithPath(file.c_str()));
    struct stat info;
    ASSERT_EQ(0, stat((dir.path() + "a/b").c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // False also means that the directory exists already, so a caller cannot take it as proof that
    // the path is unusable.
    EXPECT_FALSE(DeviceHelper::createFileWithPath(file.c_str()));  // already there
    // A directory part longer than 299 bytes is made too.
    std::string deep = dir.path() + std::string(200, 'x') + "/" + std::string(200, 'y') + "/f";
    EXPECT_TRUE(DeviceHelper::createFileWithPath(deep.c_str()));
    EXPECT_EQ(0, stat(deep.substr(0, deep.rfind('/')).c_str(), &info));
}

TEST(DeviceHelperNetwork, ReachabilityOfTheConfiguredHost)
{
    Reachability* probe = Reachability::shared();
    ZR_Settings::getInstance()->set("device.reachability_host", "probe.test");
    struct Case {
        Reachability::Status status;
        bool wifi, any;
    } cases[] = {
        {Reachability::kNotReachable, false, false},
        {Reachability::kReachableViaWiFi, true, true},
        {Reachability::kReachableViaWWAN, false, true},
    };
    for (const Case& c : cases) {
        probe->setScripted(c.status);
        // The record of hosts is emptied for each row, so exactly two entries remain: one question
        // from each of the two calls, both for the configured host.
        probe->clearRecord();
        EXPECT_EQ(c.wifi, DeviceHelper::isconnectWIFI()) << c.status;
        // Despite its name this is true for any connection, Wi-Fi included.
        EXPECT_EQ(c.any, DeviceHelper::isconnect3G()) << c.status;
        EXPECT_EQ((std::vector<std::string>{"probe.test", "probe.test"}), probe->hostsAsked());
    }
    // The probe and the settings are shared, so the scripted state and the host must not reach
    // later tests.
    probe->clearScripted();
    ZR_Settings::getInstance()->reset();
}

TEST(DeviceHelperStrings, IdentifierBySystemVersion)
{
    SystemApp* system = SystemApp::shared();
    AdvertisingId::shared()->set("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    // From system version 7 on, the identifier is the advertising one; 6.1 falls back to the
    // network hardware address.
    system->setSystemVersion("7.0");
    EXPECT_STREQ("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", DeviceHelper::getUniString());
    system->setSystemVersion("8.1");
    EXPECT_STREQ("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", DeviceHelper::getUniString());
    system->setSystemVersion("6.1");
    // The caller owns the returned array and frees it with delete[]. It may be null, in which case
    // an empty identifier is expected, and delete[] on null does nothing.
    char* mac = SocketClient::getMacAddress();
    std::string expected = mac ? mac : "";
    delete[] mac;
    EXPECT_EQ(expected, DeviceHelper::getUniString());
    // Puts the shared version back, so that later code does not run as if on 6.1.
    system->setSystemVersion("7.0");

    DeviceHelper::setDeviceTocken("0a1b2c");
    EXPECT_STREQ("0a1b2c", DeviceHelper::getDeviceTocken());
    EXPECT_STREQ("0", DeviceHelper::getProjectID());
    // True switches the idle timer off, which keeps the screen from locking by itself; false gives
    // the system its timer back.
    DeviceHelper::setLockSceen(true);
    EXPECT_TRUE(system->idleTimerDisabled());
    DeviceHelper::setLockSceen(false);
    EXPECT_FALSE(system->idleTimerDisabled());
    system->clearOpenedURLs();
    DeviceHelper::goUpdate("https://update.test/page");
    EXPECT_EQ((std::vector<std::string>{"https://update.test/page"}), system->openedURLs());
}

}  // namespace

}  // namespace test_device_helper
