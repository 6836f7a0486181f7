// The firecracker and limit-time god pages in the events hall and their windows, from
// their shipped layouts on the three design sizes with data in them
// (../Role/ScreenSizesTestSupport.h).

#include "TimedEventsFixtures.h"

#include "../Events/EventsHallTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_LayerBlessTenTimes.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRank.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRuleDetail.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGod.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodHelp.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodReward.h"
#include "Game/TimedEvents/ZR_MainLayerFireCracker.h"

namespace test_god_page_screen_sizes {

// Runs two parameterised tests, one for placement and one for buttons, over a table of screens in
// which each entry has a function that builds its page or window. Each test hands its helper the
// case and withEvents, which presents the hub, sets the server clock and delivers the event
// replies. Pages are reached through the events hall, while popups are created directly and put on
// the running scene. The managers are singletons, so the fixture creates them before a case and
// destroys them afterwards.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace timedtest;

namespace {

const unsigned int kNow = 1700000000u;

// Searches depth first, root included, and returns the first node that is a T. A null root or a
// tree without a T gives null, which is how hallOn tells whether a tab holds the wanted page.
template <class T>
T* findIn(CCNode* root)
{
    if (!root) return nullptr;
    if (T* t = dynamic_cast<T*>(root)) return t;
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (T* t = findIn<T>((CCNode*)children->objectAtIndex(i))) return t;
    return nullptr;
}

// The hall on its page of class T.
template <class T>
ZR_LayerAllEvent* hallOn(ZR_SceneMain* hub)
{
    hub->enterLayer(kMainLayerAllEvent, kSubLayerNone, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    // Pages are found by type and not by a fixed tab number, so this still works when tabs move.
    // With no hall the loop is skipped.
    for (int i = 0; hall && i < hall->getTabCount(); ++i)
        if (findIn<T>(hall->getPage(i)))
        {
            hall->changeSubLayer(i);
            zr_test::runFrames(20, 1.0f / 60.0f);
            return hall;
        }
    // ADD_FAILURE does not leave the function, so the caller still gets the hall on whatever page
    // it was showing, or null if there was no hall.
    ADD_FAILURE() << "no such page";
    return hall;
}

CCScene* running() { return CCDirector::sharedDirector()->getRunningScene(); }

// A null window is passed through without touching the scene, so a failed create reaches the
// caller as null.
CCNode* onScene(CCNode* window)
{
    if (window)
        running()->addChild(window, 4);
    return window;
}

// Makes the reward object from wire bytes. The bundle is wrapped in a frame, and its five header
// bytes (two of length, one more, two of id) must be consumed first, or create would read them as
// reward fields.
ZR_RewardData* bundle(const Bundle& b)
{
    SerBuffer buffer;
    zrtest::FillReplyBuffer(buffer, zrtest::ToHex(zrtest::LoopbackGameServer::Frame(1, zrtest::HexBytes(BundleHex(b)))));
    unsigned short id = 0;
    buffer.Reset();
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    buffer.ReadUINT16(&id);
    return ZR_RewardData::create(&buffer);
}

// Mixes rows that have a reward with place 3, which has none, and place 5, which has no name, mark
// or reward.
std::vector<CrackerRow> crackerRows()
{
    Bundle reward;
    reward.gold = 300;
    reward.items = {{14001, 3}};
    return {{1, "曹孟德", 260, true, reward}, {2, "刘玄德", 188, true, reward}, {3, "孙仲谋", 120, false, {}},
            {4, "演示主公", 96, true, reward}, {5, "", 0, false, {}}};
}

std::vector<PrayRanker> godRows()
{
    Bundle reward;
    reward.gold = 800;
    reward.coin = 5000;
    reward.items = {{14001, 6}};
    return {{0, 1, 980, "曹孟德", reward}, {0, 2, 860, "刘玄德", reward}, {0, 3, 700, "孙仲谋", reward},
            {0, 4, 520, "袁本初", reward}, {0, 5, 0, "", Bundle()}};
}

// The table is read when the suite is instantiated, before any test runs, so entries hold only
// functions and settings. Nodes are created when a test calls the function.
const std::vector<ScreenCase>& screens()
{
    static const std::vector<ScreenCase> cases = {
        {"timed_firecracker_page", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return hallOn<ZR_MainLayerFireCracker>(hub); }},
        {"timed_firecracker_rank", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             // The ranking is delivered before the window is created, so the rows are already
             // there when it is built.
             hallTest::deliverAll(13109, CrackerRanks(crackerRows()));
             return onScene(ZR_LayerFireCrackerRank::create());
         }},
        {"timed_firecracker_rules", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* { return onScene(ZR_LayerFireCrackerRuleDetail::create()); }},
        {"timed_firecracker_results", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             Bundle b;
             b.coin = 2000;
             b.items = {{14001, 1}};
             // Ten separate reward objects are made, one for each result, instead of one object
             // added ten times.
             CCArray* all = CCArray::create();
             for (int i = 0; i < 10; ++i)
                 all->addObject(bundle(b));
             ZR_LayerBlessTenTimes* w = ZR_LayerBlessTenTimes::create();
             onScene(w);
             w->setRewardContainer(all);
             return w;
         },
         nullptr, 400},
        {"timed_god_page", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return hallOn<ZR_LayerLimitTimeGod>(hub); }},
        {"timed_god_rank_rewards", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             hallTest::deliverAll(14412, PrayRanks(godRows()));
             return onScene(ZR_LayerLimitTimeGodReward::create());
         }},
        {"timed_god_help", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* { return onScene(ZR_LayerLimitTimeGodHelp::create()); }},
    };
    return cases;
}

class TimedScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // The managers are created here so that they exist before withEvents delivers replies to them.
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        ItemManager::getInstance()->initItemTemplete();
        ZR_KingTreasuresEventManager::getInstance();
        ZR_FireCrackerManager::getInstance();
        ZR_LimitTimeGodData::getInstance();
    }
    // The base teardown runs while the managers still exist. They are destroyed after it, so no
    // event state reaches the next case.
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_LimitTimeGodData::destroyInstance();
        ZR_FireCrackerManager::destroyInstance();
        ZR_KingTreasuresEventManager::destroyInstance();
        ZR_MoneyEevntManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    ZR_SceneMain* withEvents()
    {
        ZR_SceneMain* hub = present();
        hubtest::setServerTime(kNow);
        CrackerState s;
        s.start = kNow - 86400;
        // 90061 seconds is one day, one hour, one minute and one second, so a countdown to this
        // time has a non-zero value in every part.
        s.reward = kNow + 90061;
        s.close = kNow + 200000;
        s.serverCount = 180;
        s.own = 16;
        s.could = 1;
        s.returnGold = 12;
        s.marked = 20;
        s.traded = 18;
        hallTest::deliverAll(13102, CrackerOpen(s));
        PrayInfo p;
        p.start = kNow - 86400;
        // kNow lies between start and stop, so the prayer event has begun and has not yet stopped.
        p.stop = kNow + 90061;
        p.end = kNow + 200000;
        p.prayed = 18;
        p.total = 1260;
        p.rank = 12;
        p.showID = 10001;
        p.steps = {{10, 9}, {50, 8}, {100, 7}};
        p.payGold = 200;
        hallTest::deliverAll(14402, PrayInfoHex(p));
        hallTest::deliverAll(14408, PrayTicker({{1, 980, "曹孟德"}, {2, 860, "刘玄德"}, {3, 700, "孙仲谋"},
                                                 {4, 520, "袁本初"}, {5, 410, "马寿成"}, {6, 300, "吕奉先"},
                                                 {7, 240, "董仲颖"}, {8, 180, "演示主公"}}));
        return hub;
    }
};

}  // namespace

TEST_P(TimedScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return withEvents(); });
}

// hallOn finds a page by its type, but the entries below name a tab by number, so they have to
// follow any change in the tab order.
TEST_P(TimedScreenSizes, EveryButtonDoesSomething)
{
    // Each page's own tab in the hall's strip: the page already shown.
    tapEveryButton(GetParam(), [this] { return withEvents(); }, nullptr,
                   {{"timed_firecracker_page", {3}}, {"timed_god_page", {2}}});
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, TimedScreenSizes, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_god_page_screen_sizes
