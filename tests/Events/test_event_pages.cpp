// The energy claim page and the emperor audience page on their shipped layouts,
// with a set server clock and the device in a fixed time zone (UTC+8): the claim
// button per window state, windows of another day, the claim and its results;
// the day stamps and their animation, the two parts, the box states and the
// visit text in both reward entry forms.

#include "EventsDataFixtures.h"

#include "../Role/HubScreensTestSupport.h"

#include "CCBReader/CCBAnimationManager.h"
#include "DataFixtures.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LayerEventEmperor.h"
#include "Game/Events/ZR_LayerEventRecoveryEnergy.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "ZR_Settings.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "particle_nodes/CCParticleSystemQuad.h"

namespace test_event_pages {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace eventsdata;

namespace {

// One step at 60 frames per second. Replies run two of these, while the clock tests pump whole
// seconds instead.
const float kFrame = 1.0f / 60.0f;

// Joins a client connected to a loopback server with the event manager. A test delivers server
// packets to the manager, builds a page that reads them, and then looks at the page's nodes, at
// the dialogs the base fixture records in `dialogs`, and at the requests that reached `server`.
class EventPagesTest : public hubtest::HubScreensTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the client connects before any page can send a
        // request. The item and general tables are loaded because the visit text takes reward
        // names from them.
        hubtest::HubScreensTest::SetUp();
        ASSERT_TRUE(zrtest::ConnectClient(server));
        events = ZR_MoneyEevntManager::getInstance();
        ASSERT_TRUE(ItemManager::getInstance()->initItemTemplete());
        ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete());
    }
    void TearDown() override
    {
        // The visit text test changes a setting that outlives it, so every test puts the settings
        // back. Destroying the manager and the item tables keeps one test's windows, audience
        // state and replaced items out of the next.
        ZR_Settings::getInstance()->reset();
        hubtest::HubScreensTest::TearDown();
        ZR_MoneyEevntManager::destroyInstance();
        ItemManager::destroyInstance();
    }

    // Seconds of hour:minute:second on 15 November 2023 in the device's zone, `days` later.
    static unsigned int at(int hour, int minute = 0, int second = 0, int days = 0)
    {
        // `tm_year` counts from 1900 and `tm_mon` from 0, so 123 and 10 are November 2023.
        // `mktime` carries a day out of range into the neighbouring month and reads the fields in
        // the zone that `zone` has set.
        struct tm day = {};
        day.tm_year = 123;
        day.tm_mon = 10;
        day.tm_mday = 15 + days;
        day.tm_hour = hour;
        day.tm_min = minute;
        day.tm_sec = second;
        day.tm_isdst = -1;
        return (unsigned int)mktime(&day);
    }

    // Noon 12-14 (10 energy at `multiple`), afternoon 18-20 (claimed), late night 21-24, `days` from the 15th.
    static std::string dayWindows(int days = 0, unsigned char multiple = 2)
    {
        // A count, then one record per window: id, start, end, energy, state and multiple. State 2
        // marks the afternoon as claimed, and the late window ends at 0:00 of the next day, not at
        // an hour 24.
        return U16(3) + Window(1, at(12, 0, 0, days), at(14, 0, 0, days), 10, 0, multiple) +
               Window(2, at(18, 0, 0, days), at(20, 0, 0, days), 5, 2, 1) +
               Window(3, at(21, 0, 0, days), at(0, 0, 0, days + 1), 5, 0, 1);
    }
    void windows(int days = 0, unsigned char multiple = 2)
    {
        // Only the manager hears this, so it has to run before the page is built; a page already
        // on screen gets its windows through `reply`.
        hubtest::deliver(events, 11944, dayWindows(days, multiple));
    }

    template <class Page>
    Page* show(Page* page)
    {
        // The fatal ASSERT macros need a function returning void, so this only records the failure
        // and passes the null on. Callers stop the test with their own ASSERT.
        EXPECT_NE(nullptr, page);
        if (page)
            CCDirector::sharedDirector()->getRunningScene()->addChild(page);
        // A frame of zero seconds lets the page enter the scene without moving its timers or
        // animations forward.
        zrtest::PumpFrames(1, 0.0f);
        return page;
    }

    // A reply as the dispatcher serves it: the manager first, then the page.
    template <class Page>
    void reply(Page* page, unsigned short id, const std::string& payload)
    {
        // The order matters: the page reads its state from the manager, so with the calls swapped
        // it would redraw from the data before this reply.
        hubtest::deliver(events, id, payload);
        hubtest::deliver(page, id, payload);
        zrtest::PumpFrames(2, kFrame);
    }

    // The frames of `id` the server got, after a marker request that follows them.
    std::vector<std::string> sent(unsigned short id)
    {
        // Every request before a marker has arrived once the marker has.
        zrtest::SendRequest(2);
        // The server's frames pile up over the whole test, so a call waits for as many markers as
        // have been sent so far. The second call needs two; with one it would accept the first
        // call's marker and could miss requests still on their way.
        const size_t markers = ++m_markers;
        EXPECT_TRUE(zrtest::WaitUntil([&] {
            size_t seen = 0;
            for (const zrtest::Bytes& f : server.frames())
                if (f.size() >= 5 && f[3] == 0 && f[4] == 2)
                    ++seen;
            return seen >= markers;
        }));
        std::vector<std::string> out;
        // Bytes 3 and 4 of a frame hold the request id, high byte first, and the payload starts at
        // byte 5. Request 11943 is 0x2EA7, so it is matched by 0x2E and 0xA7. The payload is
        // returned as hex.
        for (const zrtest::Bytes& f : server.frames())
            if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id)
                out.push_back(zrtest::ToHex(std::vector<unsigned char>(f.begin() + 5, f.end())));
        return out;
    }

    // In a POSIX zone string the offset is what is added to local time to reach UTC, so "CST-8"
    // lies eight hours east. `at` depends on this member being alive.
    FixedZone zone{"CST-8"};
    zrtest::LoopbackGameServer server;
    size_t m_markers = 0;
    // Borrowed from the singleton: valid from SetUp until TearDown destroys the instance.
    ZR_MoneyEevntManager* events = nullptr;
};

// A missing label gives a text no layout is expected to show, so the comparison fails with a
// readable message and nothing dereferences null.
std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }

// The sequence a layout root runs now, "" when none.
std::string running(CCNode* root)
{
    // The CCB reader leaves a layout's animation manager as the root's user object. Its running
    // sequence becomes null again when the timeline ends, so "" also means an animation that has
    // finished.
    CCBAnimationManager* timelines = root ? dynamic_cast<CCBAnimationManager*>(root->getUserObject()) : nullptr;
    const char* name = timelines ? timelines->getRunningSequenceName() : nullptr;
    return name ? name : "";
}

// Null for a null or childless node. The count is asked first because a node has no child array
// until its first child is added.
CCNode* firstChild(CCNode* node)
{
    return node && node->getChildrenCount() ? static_cast<CCNode*>(node->getChildren()->objectAtIndex(0)) : nullptr;
}

// The first label's text under `node`.
std::string firstText(CCNode* node)
{
    // A label answers for itself and its own children are not searched, even when its text is
    // empty.
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
        return label->getString();
    for (unsigned int i = 0; node && i < node->getChildrenCount(); ++i) {
        std::string found = firstText(static_cast<CCNode*>(node->getChildren()->objectAtIndex(i)));
        // An empty label doesn't end the search; the next sibling is tried, depth first.
        if (!found.empty())
            return found;
    }
    return "";
}

// Depth first, with `node` itself tried before its children. Null when nothing under it is a menu
// item, or when `node` is null.
CCMenuItem* firstItem(CCNode* node)
{
    if (CCMenuItem* item = dynamic_cast<CCMenuItem*>(node))
        return item;
    for (unsigned int i = 0; node && i < node->getChildrenCount(); ++i)
        if (CCMenuItem* found = firstItem(static_cast<CCNode*>(node->getChildren()->objectAtIndex(i))))
            return found;
    return nullptr;
}

}  // namespace

// ---- energy claim page ----------------------------------------------------------------

TEST_F(EventPagesTest, EnergyPageShowsWindowZerosClaimAndTheHoursInTheDeviceZone)
{
    // Here the second window ends at midnight and the last one at 23:00, which tells "ends at
    // midnight" apart from "is the last window".
    const std::string midnightAfternoon = U16(3) + Window(1, at(12), at(14), 7, 0, 3) + Window(2, at(18), at(0, 0, 0, 1)) +
                                          Window(3, at(21), at(23));
    // The energy shown is the first window's amount times its multiple: 10 x 2 = 20, 10 x 1 = 10,
    // 7 x 3 = 21. The marker appears only for a multiple above 1.
    struct Case {
        std::string windows;
        const char* energy;
        bool marker;
        const char* afternoon;
        const char* night;
    } cases[] = {
        {dayWindows(0, 2), "20", true, "下午:18～20点", "夜宵:21～24点"},  // midnight ends the last window at 24
        {dayWindows(0, 1), "10", false, "下午:18～20点", "夜宵:21～24点"},
        {midnightAfternoon, "21", true, "下午:18～0点", "夜宵:21～23点"},  // only the last window reads 24
    };
    for (const Case& c : cases) {
        hubtest::setServerTime(at(9));
        hubtest::deliver(events, 11944, c.windows);
        ZR_LayerEventRecoveryEnergy* page = show(ZR_LayerEventRecoveryEnergy::create());
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.energy, text(page->getRecoveryEnerger()));
        EXPECT_EQ(c.marker, page->getNodeTimes()->isVisible());
        EXPECT_EQ("中午:12～14点", text(page->getTime(0)));
        EXPECT_EQ(c.afternoon, text(page->getTime(1)));
        EXPECT_EQ(c.night, text(page->getTime(2)));
        EXPECT_FALSE(page->getEffect(0)->isVisible());
        EXPECT_FALSE(page->getEffect(1)->isVisible());
        // The page goes before the next case delivers its windows, so each case is read from a
        // page built on its own data.
        page->removeFromParent();
    }
}

TEST_F(EventPagesTest, EnergyButtonFollowsTheWindowsWithinASecond)
{
    // The page is built two seconds before the noon window opens, so every change of the button
    // below comes from its own updates and not from its construction.
    hubtest::setServerTime(at(11, 59, 58));
    windows();
    ZR_LayerEventRecoveryEnergy* page = show(ZR_LayerEventRecoveryEnergy::create());
    ASSERT_NE(nullptr, page);
    // The start of a window belongs to it and the end does not: 12:00:00 and 13:59:59 can be
    // claimed, 14:00:00 cannot. The last window still counts at 23:59:59 although its end carries
    // the next day's date.
    struct Case {
        unsigned int now;
        bool claimable;
    } cases[] = {
        {at(11, 59, 59), false}, {at(12), true},  {at(13, 59, 59), true}, {at(14), false},
        {at(18, 30), false},  // claimed already
        {at(20, 30), false},     {at(21), true},  {at(23, 59, 59), true},
    };
    for (const Case& c : cases) {
        hubtest::setServerTime(c.now);
        // One frame of a full second is all the page gets to notice the new clock.
        zrtest::PumpFrames(1, 1.0f);
        // On failure the case is named by its seconds since midnight; noon prints 43200.
        EXPECT_EQ(c.claimable, page->getBtGet()->isEnabled()) << c.now - at(0);
        EXPECT_EQ(c.claimable, page->getParticle()->isVisible()) << c.now - at(0);
    }
}

TEST_F(EventPagesTest, EnergyWindowsOfAnotherDayAskOnceAndLeaveTheButtonDisabled)
{
    // By time of day 12:30 lies inside the noon window, but the delivered windows carry
    // yesterday's date. Comparing hours alone would wrongly enable the button.
    hubtest::setServerTime(at(12, 30));
    windows(-1);
    ZR_LayerEventRecoveryEnergy* page = show(ZR_LayerEventRecoveryEnergy::create());
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->getBtGet()->isVisible());
    EXPECT_FALSE(page->getBtGet()->isEnabled());

    // The server answers with yesterday's windows again: no second request.
    reply(page, 11944, U16(1) + Window(1, at(12, 0, 0, -1), at(14, 0, 0, -1)));
    // Twelve seconds of updates against stale windows: a page that asked again on every tick would
    // have sent about a dozen requests by the count below.
    zrtest::PumpFrames(12, 1.0f);
    EXPECT_FALSE(page->getBtGet()->isEnabled());
    EXPECT_EQ(1u, sent(11943).size());

    // Today's windows enable it.
    reply(page, 11944, U16(1) + Window(1, at(12), at(14)));
    EXPECT_TRUE(page->getBtGet()->isEnabled());
    EXPECT_EQ(1u, sent(11943).size());
}

TEST_F(EventPagesTest, EnergyClaimWaitsSendsTheOpenWindowAndShowsEachResult)
{
    hubtest::setServerTime(at(12, 30));
    windows();
    ZR_LayerEventRecoveryEnergy* page = show(ZR_LayerEventRecoveryEnergy::create());
    ASSERT_NE(nullptr, page);

    // The refusals come first because they leave the button enabled for another try; success
    // disables it and has to be last. Result 7 has no text of its own, yet it must still close the
    // wait. The 20 points are the window's 10 at its multiple of 2.
    struct Case {
        unsigned char result;
        std::vector<std::string> lites;
    } cases[] = {
        {2, {"不在领取体力的时间段"}}, {3, {"已经领取过体力了"}}, {7, {}}, {1, {"成功领取，体力恢复20点。"}},
    };
    for (const Case& c : cases) {
        // Cleared on each round so that exactly one wait of 20 seconds must come from this click.
        dialogs.waits.clear();
        page->onGetClick(page->getBtGet(), CCControlEventTouchUpInside);
        ASSERT_EQ(1u, dialogs.waits.size());
        EXPECT_FLOAT_EQ(20.0f, dialogs.waits[0].seconds);
        dialogs.lites.clear();
        // The count only grows, so it is compared with its value before the reply. At least one
        // removal is required, whoever makes it.
        const int removals = dialogs.removals;
        reply(page, 10127, U8(c.result));
        EXPECT_EQ(c.lites, dialogs.lites) << int(c.result);
        EXPECT_LT(removals, dialogs.removals) << int(c.result);
        EXPECT_EQ(c.result == 1, page->getEffect(0)->isVisible()) << int(c.result);
        EXPECT_EQ(c.result == 1, page->getEffect(1)->isVisible()) << int(c.result);
        EXPECT_EQ(c.result != 1, page->getBtGet()->isEnabled()) << int(c.result);
    }
    EXPECT_FALSE(page->getParticle()->isVisible());
    // The successful claim is also written to the manager: window 1, at index 0, now has state 2,
    // the same value `dayWindows` uses for claimed.
    EXPECT_EQ(2, events->getEventEnergyByIndex(0)->getIsGet());
    // Four clicks, four requests, each carrying the single byte 01, the id of the window open at
    // 12:30.
    EXPECT_EQ((std::vector<std::string>(4, "01")), sent(10126));
}

// ---- emperor audience page ---------------------------------------------------------

TEST_F(EventPagesTest, AudienceStampsShowTheDaysAndTheNewDayPlaysOnce)
{
    // The fields are signed today, days so far, box taken, emperor or not, and the emperor's name.
    // This is three days with today's visit still to make.
    hubtest::deliver(events, 11946, Audience(0, 3, 0, 0, "曹操"));
    ZR_LayerEventEmperor* page = show(ZR_LayerEventEmperor::create());
    ASSERT_NE(nullptr, page);
    // One number per day node: 1 where a stamp has been added, 0 where the day is still open.
    auto stamps = [&] {
        std::vector<int> n;
        for (int i = 0; i < ZR_LayerEventEmperor::kDays; ++i)
            n.push_back((int)page->getDayNode(i)->getChildrenCount());
        return n;
    };
    EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 0}), stamps());
    // Stamps earned before the page was built stand still; only a day added while it is open plays
    // its timeline.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("", running(firstChild(page->getDayNode(i)))) << i;
    EXPECT_EQ("曹操", text(page->getRoleName()));
    EXPECT_TRUE(page->getVisitButton()->isEnabled());

    // Result 1 with an empty reward list. The visit raises the days from 3 to 4, so the fourth
    // stamp appears and plays while the third stays still.
    reply(page, 11950, U8(1) + U16(0));
    EXPECT_EQ((std::vector<int>{1, 1, 1, 1, 0}), stamps());
    EXPECT_EQ("Default Timeline", running(firstChild(page->getDayNode(3))));
    EXPECT_EQ("", running(firstChild(page->getDayNode(2))));
    EXPECT_EQ(4, page->getShownSignDay());
    EXPECT_FALSE(page->getVisitButton()->isEnabled());

    // A redraw of the same four days must show the new stamp at rest. Without a record of the day
    // already shown, each redraw would play it again.
    page->dirty();
    zrtest::PumpFrames(2, kFrame);
    EXPECT_EQ("", running(firstChild(page->getDayNode(3))));
    for (int i = 0; i < ZR_LayerEventEmperor::kDays; ++i)
        EXPECT_FALSE(page->getDayEffect(i)->isVisible()) << i;
}

TEST_F(EventPagesTest, AudienceShowsTheEmperorHisCourtAndOthersTheirVisit)
{
    // Both cases have signed today, so the button of the part on show is the disabled one: visit
    // for an ordinary role, court for the emperor.
    struct Case {
        unsigned char emperor;
        const char* stamp;
        bool visitEnabled, courtEnabled;
    } cases[] = {{0, "觐", false, true}, {1, "朝", true, false}};
    for (const Case& c : cases) {
        hubtest::deliver(events, 11946, Audience(1, 2, 0, c.emperor, "刘备"));
        ZR_LayerEventEmperor* page = show(ZR_LayerEventEmperor::create());
        ASSERT_NE(nullptr, page);
        EXPECT_EQ(c.emperor == 0, page->getNodeNormal()->isVisible()) << int(c.emperor);
        EXPECT_EQ(c.emperor == 1, page->getNodeEmperor()->isVisible()) << int(c.emperor);
        EXPECT_EQ(c.stamp, firstText(page->getDayNode(0))) << int(c.emperor);
        // Signed today: the day's button is off, the other one untouched.
        EXPECT_EQ(c.visitEnabled, page->getVisitButton()->isEnabled()) << int(c.emperor);
        EXPECT_EQ(c.courtEnabled, page->getCourtButton()->isEnabled()) << int(c.emperor);
        page->removeFromParent();
    }
}

TEST_F(EventPagesTest, AudienceBoxWaitsOpensOrStaysClosedAndATapAlwaysAsks)
{
    // The days are looked at before the taken flag: under five the box waits even when taken is
    // set, as in the 0/1 case. From five on, the flag chooses between open and closed.
    struct Case {
        unsigned char days, taken;
        const char* sequence;
    } cases[] = {{4, 0, "wait"}, {5, 0, "open"}, {6, 0, "open"}, {5, 1, "closed"}, {0, 1, "wait"}};
    int taps = 0;
    for (const Case& c : cases) {
        hubtest::deliver(events, 11946, Audience(0, c.days, c.taken, 0, "曹操"));
        ZR_LayerEventEmperor* page = show(ZR_LayerEventEmperor::create());
        ASSERT_NE(nullptr, page);
        CCNode* box = firstChild(page->getNodeBox());
        EXPECT_EQ(c.sequence, running(box)) << int(c.days) << "/" << int(c.taken);
        CCMenuItem* item = firstItem(box);
        ASSERT_NE(nullptr, item);
        // Runs the item's callback directly, without a touch.
        item->activate();
        ++taps;
        page->removeFromParent();
    }
    // All five taps reach the server, from waiting and closed boxes too; the page doesn't filter
    // them by the box state.
    EXPECT_EQ((size_t)taps, sent(11947).size());
}

TEST_F(EventPagesTest, AudienceVisitTextListsTheRewardsInEitherEntryForm)
{
    // Kinds 1 (1000 silver), 7 (general 10001, one), 9 (dropped) and 6 with a template the tables lack.
    auto rewards = [](bool padded) {
        // The padded form puts four extra bytes between kind and value. They are not zero, so
        // reading them as the value would show up in the text.
        const std::string pad = padded ? U32(0xDEADBEEF) : "";
        // A value packs the template id into the high 16 bits and the amount into the low 16,
        // except for silver, where the whole word is the amount. The kind 9 entry has no value
        // word. Dropped entries must not shift the ones after them or leave a stray comma.
        return U16(4) + U8(1) + pad + U32(1000) + U8(7) + pad + U32((10001u << 16) | 1) + U8(9) + pad + U8(6) + pad +
               U32((65000u << 16) | 2);
    };
    const std::string tail = "。\n连续觐见5天将会获得开启宝箱机会";
    struct Case {
        const char* form;
        unsigned char emperor;
        std::string rewards;
        const char* title;
        std::string text;
    } cases[] = {
        {"padded", 0, rewards(true), "觐见", "觐见皇帝时，受到皇帝打赏：银两x1000,赵云飞x1" + tail},
        {"packed", 0, rewards(false), "觐见", "觐见皇帝时，受到皇帝打赏：银两x1000,赵云飞x1" + tail},
        {nullptr, 0, rewards(true), "觐见", "觐见皇帝时，受到皇帝打赏：银两x1000,赵云飞x1" + tail},  // the default
        {"padded", 0, U16(0), "觐见", "觐见皇帝时，受到皇帝打赏：" + tail},
        {"packed", 1, U16(1) + U8(2) + U32(50), "上朝", "陛下你勤政爱民获得：元宝x50。\n连续上朝5天将会获得开启宝箱机会"},
    };
    // The case without a form follows a packed one, so the reset is what brings back the default,
    // and the padded bytes show which form that is.
    for (const Case& c : cases) {
        if (c.form)
            ZR_Settings::getInstance()->set("events.emperor_reward_form", c.form);
        else
            ZR_Settings::getInstance()->reset();
        hubtest::deliver(events, 11946, Audience(0, 1, 0, c.emperor, "曹操"));
        ZR_LayerEventEmperor* page = show(ZR_LayerEventEmperor::create());
        ASSERT_NE(nullptr, page);
        dialogs.boxes.clear();
        reply(page, 11950, U8(1) + c.rewards);
        ASSERT_EQ(1u, dialogs.boxes.size()) << c.text;
        EXPECT_EQ(c.title, dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
        EXPECT_EQ("确定", dialogs.boxes[0].button1);
        EXPECT_EQ("", dialogs.boxes[0].button2);
        // A refused visit shows nothing of the page's own.
        dialogs.boxes.clear();
        // The page is now past a successful visit; result 2 must not repeat the reward box.
        reply(page, 11950, U8(2));
        EXPECT_TRUE(dialogs.boxes.empty());
        page->removeFromParent();
    }
}

TEST_F(EventPagesTest, AudienceVisitTextTakesTableNamesAsTextNeverAsAFormat)
{
    // The item's name contains conversion specifiers. Passed as a format it would consume
    // arguments nobody supplied, and %n would even write through one, so the name may only be
    // inserted as text.
    ASSERT_TRUE(ItemManager::getInstance()->initItemTemplete(zrtest::WriteDataFile(
        "xml/item/events_format_items.xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Items>\n"
        "  <Item Id=\"29999\" Type=\"19\" Name=\"银%s%n%d两\" Desc=\"\" Icon=\"\" Card=\"\" Star=\"1\" RankMax=\"0\" "
        "Cost=\"0\" Stack=\"true\" ComposeItemID=\"0\" ComposeNeedNum=\"0\" ComposeCommonMaxNum=\"0\" newItemID=\"0\" "
        "breakthroughID=\"0\"/>\n</Items>\n").c_str()));
    hubtest::deliver(events, 11946, Audience(0, 1, 0, 0, "曹操"));
    ZR_LayerEventEmperor* page = show(ZR_LayerEventEmperor::create());
    ASSERT_NE(nullptr, page);
    // One entry in the default padded form: kind 6, four bytes of padding, then item 29999 with an
    // amount of 7.
    reply(page, 11950, U8(1) + U16(1) + U8(6) + U32(0) + U32((29999u << 16) | 7));
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("觐见皇帝时，受到皇帝打赏：银%s%n%d两x7。\n连续觐见5天将会获得开启宝箱机会", dialogs.boxes[0].text);
}

TEST_F(EventPagesTest, AudienceBoxRewardsGoOntoTheHallAbove)
{
    hubtest::deliver(events, 11946, Audience(1, 5, 0, 0, "曹操"));
    ZR_LayerAllEvent* hall = show(ZR_LayerAllEvent::create());
    ASSERT_NE(nullptr, hall);
    // This page sits two levels below the hall, inside a plain holder, so the hall has to be found
    // by walking up the parents and not by asking for the direct one.
    ZR_LayerEventEmperor* inHall = ZR_LayerEventEmperor::create();
    ASSERT_NE(nullptr, inHall);
    CCNode* holder = CCNode::create();
    hall->addChild(holder);
    holder->addChild(inHall);
    ZR_LayerEventEmperor* alone = show(ZR_LayerEventEmperor::create());

    const std::string box = U8(1) + U16(2) + U8(1) + U32(0) + U32(500) + U8(6) + U32(0) + U32((21300u << 16) | 2);
    hubtest::deliver(events, 11948, box);
    hubtest::deliver(inHall, 11948, box);
    // The page without a hall hears the same reply. The hall still ends up with exactly one reward
    // window and the scene with none.
    hubtest::deliver(alone, 11948, box);
    zrtest::PumpFrames(2, kFrame);
    EXPECT_EQ(1u, hubtest::childrenOf<ZR_LayerRewardMore>(hall).size());
    EXPECT_TRUE(hubtest::childrenOf<ZR_LayerRewardMore>(CCDirector::sharedDirector()->getRunningScene()).empty());
    EXPECT_EQ("closed", running(firstChild(inHall->getNodeBox())));
}

}  // namespace test_event_pages
