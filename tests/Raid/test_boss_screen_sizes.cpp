// The world-boss screens, their panels and the boss-fight result window from
// their shipped layouts on the three design sizes, opened from the hub as a
// person opens them (../Role/ScreenSizesTestSupport.h).

#include "../Role/HubScreensTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"
#include "RaidBossTestSupport.h"

#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/Raid/ZR_NodeHuLao.h"
#include "Game/Raid/ZR_NodeHuLaoPreReport.h"
#include "Game/Raid/ZR_NodeNanMan.h"
#include "Game/Role/ZR_LayerMainCampaign.h"

namespace test_boss_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;
using namespace raidtest;

namespace {

// Returns the manager's own record for a raid event, not a copy, so what the helpers set here is
// what the screens read later.
ZR_EventData* bossRecord(int index)
{
    return ZR_EventManager::getInstence()->getBossEvent(index);
}

// Puts both bosses into fixed states: Hulao open and damaged, NanMan closed with a report of its
// last fight. Each boss case runs this again through bossScreen, so a change made by one case,
// such as a later rebirth time, is overwritten before the next.
void fillRecords()
{
    ZR_EventData* hulao = bossRecord(kRaidEventHulao);
    hulao->setIsOpen(true);
    hulao->setMaxHp(1000000);
    hulao->setCurHp(736500);
    hulao->setCurHarm(12345);
    hulao->setCurRank(7);
    hulao->setbossLevel(30);
    // Zero means no revival is pending. The waiting case replaces it with a future time after the
    // screen is up.
    hulao->setRebornTime(0);
    fillHarms(hulao->getHarmList(), {{"孙仲谋", 88000}, {"刘玄德", 64000}, {"曹孟德", 12345}});
    ZR_EventData* nanman = bossRecord(kRaidEventNanMan);
    nanman->setIsOpen(false);
    nanman->setMaxHp(2000000);
    nanman->setbossLevel(40);
    nanman->setIsBuffed(false);
    ZR_EventLastReport* report = nanman->getEventLastReport();
    report->setBossLevel(39);
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, so hours, minutes and seconds are all
    // nonzero.
    report->setInterValSec(3725);
    report->setBossMaxHp(2000000);
    std::vector<Hit> hits;
    // Eleven rows with damage falling by 30000 each, from 600000 for the first to 300000 for the
    // last, so the list arrives already in ranking order.
    for (int i = 0; i < 11; ++i)
        hits.push_back({"将军" + std::to_string(i + 1), 600000 - 30000 * i});
    fillHarms(report->getHuaInfoList(), hits);
    fillNames(report->getLuckyRoleList(), {"刘玄德", "曹子建", "周公瑾"});
}

// The boss screen the container shows for `type` once the event's state is in.
ZR_NodeWorldBoss* bossScreen(ZR_SceneMain* hub, int type)
{
    // The records are filled before the layer is entered because the replies delivered below have
    // empty payloads and carry no state of their own.
    fillRecords();
    hub->enterLayer(kMainLayerCampaign, type, false);
    zr_test::runFrames(1, 1.0f / 60.0f);
    ZR_LayerMainCampaign* campaign = first<ZR_LayerMainCampaign>(hub);
    if (!campaign)
        return nullptr;
    // Each boss has its own state reply, 11203 for Hulao and 12402 for NanMan. The boss node is
    // looked up only after that reply has been handled.
    if (type == kSubLayerHulao)
        hubtest::deliver(campaign, 11203, "");
    else
        hubtest::deliver(campaign, 12402, "");
    return first<ZR_NodeWorldBoss>(campaign);
}

const std::vector<ScreenCase>& bossScreens()
{
    // Builds the table once. The lambdas capture nothing and take the hub as an argument, so a
    // case can be run again on a new hub for another design size. A null result means the screen
    // did not come up.
    static const std::vector<ScreenCase> cases = {
        {"hulao_running", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return bossScreen(hub, kSubLayerHulao); }},
        {"hulao_waiting_to_revive", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeWorldBoss* boss = bossScreen(hub, kSubLayerHulao);
             if (boss)
             {
                 // The rebirth time is absolute, on the server clock, so 600 more than the current
                 // time gives a ten-minute wait.
                 boss->getEventData()->setRebornTime((int)SocketClient::getInstance()->getServerTime() + 600);
                 // The record changed after the screen was built, so the screen has to be marked
                 // for a redraw to show the waiting state.
                 boss->dirty();
             }
             return boss;
         }},
        {"hulao_ranking", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeWorldBoss* boss = bossScreen(hub, kSubLayerHulao);
             if (boss)
                 hubtest::deliver(boss, 11218, "");
             return boss;
         }},
        {"nanman_closed", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return bossScreen(hub, kSubLayerNanMan); }},
        {"nanman_drum", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeWorldBoss* boss = bossScreen(hub, kSubLayerNanMan);
             if (!boss)
                 return nullptr;
             boss->onAddBuffClick(nullptr);
             return boss->getAddBuffLayer();
         }},
        {"nanman_reinforcement", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeWorldBoss* boss = bossScreen(hub, kSubLayerNanMan);
             if (!boss)
                 return nullptr;
             boss->onYuanJunAddBuffClick(nullptr);
             return boss->getYuanJunLayer();
         }},
        {"nanman_previous", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_NodeWorldBoss* boss = bossScreen(hub, kSubLayerNanMan);
             if (!boss)
                 return nullptr;
             // The parent is read before the reply is delivered, so the search for the report node
             // does not depend on the boss node still being attached afterwards.
             CCNode* campaign = boss->getParent();
             hubtest::deliver(boss, 12413, "");
             return first<ZR_NodeHuLaoPreReport>(campaign);
         }},
        {"boss_result", Place::kPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerResultHuLao* window = ZR_LayerResultHuLao::create(1200, 35, 0, 98000);
             if (window)
             {
                 window->setResultType(4);
                 // The window goes beside the hub under the hub's parent, at order 40, and not
                 // inside the hub.
                 hub->getParent()->addChild(window, 40);
             }
             return window;
         }},
    };
    return cases;
}

// Joins the hub fixture with the table parameter, so both tests below run once for each row.
class BossScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
};

}  // namespace

TEST_P(BossScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    // A callable is passed instead of a finished hub, which lets the runner present a hub whenever
    // it needs one.
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(BossScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BossScreenSizesTest, ::testing::ValuesIn(bossScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_boss_screen_sizes
