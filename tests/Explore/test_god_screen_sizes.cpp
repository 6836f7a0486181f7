// The god challenge's window, ready screen and ten-times list from their
// shipped layouts on the three design sizes, with data in them
// (../Role/ScreenSizesTestSupport.h).

#include "GodFixtures.h"

#include "../Role/HubScreensTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Explore/ZR_ChallengeGodMain.h"
#include "Game/Explore/ZR_GodDataManager.h"
#include "Game/Explore/ZR_LayerChallengeGodSweep.h"
#include "Game/Explore/ZR_LayerGodReady.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "SerBuffer.h"

namespace test_god_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

// The campaign container on the god challenge in the hub's content.
ZR_ChallengeGodMain* godMain(ZR_SceneMain* hub)
{
    // Goes in through the campaign container, as the hub does, and not by creating the window
    // alone, so the layout is measured in its real surroundings. Null comes back when any stage is
    // missing.
    ZR_LayerMainCampaign* container = ZR_LayerMainCampaign::create(kSubLayerChallengeGod, false);
    ZR_LayerWindow* content = hub->getSubLayer();
    if (!container || !content)
        return nullptr;
    container->setTag(kZRSceneMainCampaignTag);
    content->replaceLayer(container, true);
    zr_test::runFrames(3, 1.0f / 60.0f);
    // The hub is asked again after a few frames instead of trusting the container created above,
    // so a replacement that didn't take place shows up as null.
    ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
    return campaign ? dynamic_cast<ZR_ChallengeGodMain*>(campaign->getSubLayer()) : nullptr;
}

ZR_LayerGodReady* ready(ZR_SceneMain* hub)
{
    ZR_ChallengeGodMain* main = godMain(hub);
    if (!main)
        return nullptr;
    // Opens the ready screen through the main window's own method and then fetches it as that
    // window's sub layer, so it is placed as in the game.
    main->goChallengeReadyLayer(20001);
    return dynamic_cast<ZR_LayerGodReady*>(main->getSubLayer());
}

ZR_LayerChallengeGodSweep* tenTimes(ZR_SceneMain* hub)
{
    ZR_ChallengeGodMain* main = godMain(hub);
    if (!main)
        return nullptr;
    // The list is filled from a ten-fight reply put through the real decoder, which gives its rows
    // both won and lost fights with drops, and needs no server.
    SerBuffer buffer;
    for (unsigned char b : zrtest::HexBytes(godtest::TenTimes(godtest::TenFights())))
        buffer.WriteUINT8(b);
    unsigned char result = 0;
    std::vector<p_challenge_result> records;
    ZR_GodDataManager::decodeTenTimes(&buffer, &result, &records);
    // The list is created while the records are alive, and they are freed straight after. Swapping
    // the two steps would have it read freed drop lists.
    ZR_LayerChallengeGodSweep* list = ZR_LayerChallengeGodSweep::create(records.data(), (unsigned short)records.size());
    ZR_GodDataManager::freeResults(&records);
    if (list)
        main->addChild(list);
    return list;
}

const std::vector<ScreenCase>& godScreens()
{
    // Built on first use, because the test instantiation below asks for it while other globals are
    // still being set up. Being static, it can be returned by reference.
    static const std::vector<ScreenCase> cases = {
        {"god_main", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return godMain(hub); },
         [](CCNode* screen) {
             // The board scrolls, so its view is handed over along with the screen. If the screen
             // isn't the expected type, the list holds a null entry.
             ZR_ChallengeGodMain* main = dynamic_cast<ZR_ChallengeGodMain*>(screen);
             return std::vector<CCScrollView*>{main ? main->getScrollView() : nullptr};
         }},
        {"god_ready", Place::kHubPopup, [](ZR_SceneMain* hub) -> CCNode* { return ready(hub); }},
        {"god_ten_times", Place::kHubPopup, [](ZR_SceneMain* hub) -> CCNode* { return tenTimes(hub); }},
    };
    return cases;
}

class GodScreenSizes : public hubtest::HubScreensTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        hubtest::HubScreensTest::SetUp();
        // The screens show items by name, so the item table has to be loaded before any of them is
        // created.
        ItemManager::getInstance()->initItemTemplete();
        ZR_GodDataManager::getInstance();
    }
    void TearDown() override
    {
        // The base goes first, so the managers are still there while the hub and its screens are
        // taken down.
        hubtest::HubScreensTest::TearDown();
        ZR_GodDataManager::destroyInstance();
        ItemManager::destroyInstance();
    }
    // Passed to the runners as a callback, so it builds a new hub with its data whenever it is
    // called. The counters, 3 free and 20 paid, are enough for ten challenges, so the ten-times
    // button is enabled too.
    ZR_SceneMain* withData()
    {
        ZR_SceneMain* hub = present();
        hubtest::deliver(ZR_RoleData::getInstance(), 12702, godtest::Counters(3, 20, 1, 20));
        // Fills all six places, so no head on the ready screen is empty. The second general has a
        // high quality, which gives one name extra text to fit in.
        for (int i = 0; i < 6; ++i)
        {
            GerData* ger = new GerData();
            ger->setGerID(7000 + i);
            ger->setGerTypeID(10001 + i);
            ger->setGerLevel(30 + i);
            ger->setGerQuallity(i == 1 ? 12 : 0);
            ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
            TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(i);
            // The slot owns its general: the old one is released first, and the reference from new
            // passes to the slot. The manager's array holds its own, so there is no release here.
            CC_SAFE_RELEASE_NULL(member->ger);
            member->ger = ger;
        }
        return hub;
    }
};

}  // namespace

TEST_P(GodScreenSizes, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return withData(); });
}

TEST_P(GodScreenSizes, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return withData(); });
}

// The name of the case becomes part of the test name, so it may contain just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, GodScreenSizes, ::testing::ValuesIn(godScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_god_screen_sizes
