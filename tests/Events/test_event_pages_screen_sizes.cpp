// The energy claim page and the emperor audience page from their shipped layouts
// in the hub's content on the three design sizes: between the hub's header and
// command bar, centred where the screen is wider (../Role/ScreenSizesTestSupport.h).

#include "EventsDataFixtures.h"

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Events/ZR_LayerEventEmperor.h"
#include "Game/Events/ZR_LayerEventRecoveryEnergy.h"
#include "Game/Events/ZR_MoneyEevntManager.h"

namespace test_event_pages_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace eventsdata;

namespace {

// `page` in place of the hub's content.
CCNode* inTheHub(ZR_SceneMain* hub, ZR_LayerWindow* page)
{
    // Null when the page could not be built or the hub has no content layer to put it in.
    if (!page || !hub->getSubLayer())
        return nullptr;
    hub->getSubLayer()->pushLayer(page, true);
    return page;
}

CCNode* energyPage(ZR_SceneMain* hub, unsigned char multiple)
{
    // The windows are laid out around the server clock: the first opened 30 seconds ago and runs
    // two more hours, so the claim button is live. They are delivered before the page is created
    // because it reads them from the manager.
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    hubtest::deliver(ZR_MoneyEevntManager::getInstance(), 11944,
                     U16(3) + Window(1, now - 30, now + 7200, 20, 0, multiple) + Window(2, now + 7200, now + 9000) +
                         Window(3, now + 9000, now + 10800));
    return inTheHub(hub, ZR_LayerEventRecoveryEnergy::create());
}

CCNode* audiencePage(ZR_SceneMain* hub, unsigned char days, unsigned char emperor)
{
    // The leading 0 means not signed today, which keeps the day's button enabled. Five days with
    // the box not taken makes the box open.
    hubtest::deliver(ZR_MoneyEevntManager::getInstance(), 11946, Audience(0, days, 0, emperor, "孙仲谋"));
    return inTheHub(hub, ZR_LayerEventEmperor::create());
}

const std::vector<ScreenCase>& pageScreens()
{
    // Built on first use, which is while the test suite is being registered. The lambdas therefore
    // only describe how to make a page; they need a hub and run later, inside a test.
    static const std::vector<ScreenCase> cases = {
        {"energy_claimable", Place::kBetweenBars, [](ZR_SceneMain* hub) { return energyPage(hub, 1); }},
        {"energy_multiple", Place::kBetweenBars, [](ZR_SceneMain* hub) { return energyPage(hub, 2); }},
        {"audience_visit", Place::kBetweenBars, [](ZR_SceneMain* hub) { return audiencePage(hub, 3, 0); }},
        {"audience_court_box", Place::kBetweenBars, [](ZR_SceneMain* hub) { return audiencePage(hub, 5, 1); }},
    };
    return cases;
}

// Runs each screen case as its own test, with the manager created up front and a clock that stands
// at the same second on every run, so the windows computed from it don't vary.
class EventPagesScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_MoneyEevntManager::getInstance();
        hubtest::setServerTime(1700000000u);
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        // Drops the windows and audience state, so the next case starts from a new manager.
        ZR_MoneyEevntManager::destroyInstance();
    }
};

}  // namespace

TEST_P(EventPagesScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(EventPagesScreenSizes, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The case name becomes part of the test's name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, EventPagesScreenSizes, ::testing::ValuesIn(pageScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_event_pages_screen_sizes
