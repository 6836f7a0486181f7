// The guild war's status, map, fighter detail and report screens from their
// shipped layouts in the place of the hub's content on the three design
// sizes: between the hub's header and command bar, their lists taking the
// room a taller screen gives (../Role/ScreenSizesTestSupport.h).

#include "../Guild/GuildScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "WarWireTestSupport.h"

#include "Game/GuildWar/ZR_LayerUnionFightDetail.h"
#include "Game/GuildWar/ZR_LayerUnionWar.h"
#include "Game/GuildWar/ZR_LayerUnionWarMain.h"
#include "Game/GuildWar/ZR_LayerUnionWarReport.h"

namespace test_war_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// A war in its sign-up (status) or battle (the rest), both sides with fighters,
// none of them viewed.
void demoWar(bool battle)
{
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    const int now = (int)SocketClient::getInstance()->getServerTime();
    war->setPreBeginTime(now - 3600);
    war->setPreEndTime(battle ? now - 1800 : now + 3600);
    war->setRandomEndTime(battle ? now - 60 : now + 7200);
    war->setBattleTime(now + 86400);
    war->setResultTime(now + 172800);
    wartest::Guild own;
    own.fighters = {{10001, "演示主公", 1, 1, 3, 3, 2}, {20002, "赵云", 2}, {20003, "关羽"}, {20004, "张飞"}};
    wartest::Guild enemy;
    enemy.fighters = {{30001, "曹操", 1}, {30002, "许褚", 2}, {30003, "典韦"}};
    hubtest::deliver(war, 13509, wartest::fighters(own, enemy));
}

// The enemy fighter whose fights the detail screen shows, as a tap on the map chose it.
void viewEnemy()
{
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    war->setCheckIsOur(false);
    war->setNowCheckFighter(war->getUinionRight()->fighterOf(30001));
}

CCArray* someRecords()
{
    CCArray* records = CCArray::create();
    for (int i = 0; i < 6; ++i)
    {
        ZR_UnionFighteRecord* record = new ZR_UnionFighteRecord();
        record->setWinStar((unsigned char)(i % 4));
        record->setResult((unsigned char)(i % 3));
        records->addObject(record);
        record->release();
    }
    return records;
}

ZR_LayerWindow* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

const std::vector<ScreenCase>& warScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"guild_war_status", Place::kBetweenBars,
         [](ZR_SceneMain* hub) {
             demoWar(false);
             return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionWar::create());
         }},
        {"guild_war_map", Place::kBetweenBars,
         [](ZR_SceneMain* hub) {
             demoWar(true);
             return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionWarMain::create());
         },
         [](CCNode* screen) {
             ZR_LayerUnionWarMain* map = dynamic_cast<ZR_LayerUnionWarMain*>(screen);
             return std::vector<CCScrollView*>{map ? map->getScrollView() : nullptr};
         }},
        {"guild_war_fighter", Place::kBetweenBars,
         [](ZR_SceneMain* hub) {
             demoWar(true);
             viewEnemy();
             return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionFightDetail::create(someRecords(), "曹操"));
         }},
        {"guild_war_reports", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return (CCNode*)inPlaceOfContent(hub, ZR_LayerUnionWarReport::create(someRecords())); },
         [](CCNode* screen) {
             ZR_LayerUnionWarReport* list = dynamic_cast<ZR_LayerUnionWarReport*>(screen);
             return std::vector<CCScrollView*>{list ? list->getTable() : nullptr};
         }},
    };
    return cases;
}

class WarScreenSizesTest : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        ZR_GuildDataManager::getInstance();
        ZR_UnionWarDataManager::getInstance();
        ZR_RoleData::getInstance()->setUID(10001);
        ZR_RoleData::getInstance()->setClan(1);
    }
    void TearDown() override
    {
        hubtest::HubScreensTest::TearDown();
        ZR_UnionWarDataManager::destroyInstance();
        ZR_GuildDataManager::destroyInstance();
    }
};

}  // namespace

TEST_P(WarScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(WarScreenSizesTest, EveryButtonDoesSomething)
{
    const IdleButtons idle = {
        // The battle button marks the map as the page shown and does nothing.
        {"guild_war_map", {6}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, WarScreenSizesTest, ::testing::ValuesIn(warScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_war_screen_sizes
