// The campaign screens from their shipped layouts on the three design sizes,
// opened in the hub's campaign container as a person opens them: the three
// tier maps, the adventure map's markers and the shops and collect dialog they
// open, each tier's dungeon list with won dungeons to sweep, an encounter's
// list with its give-up row, the perfect-pass reward popup over a list and the
// sweep result window over the whole screen (../Role/ScreenSizesTestSupport.h).

#include "CampaignTestSupport.h"
#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Campaign/ZR_CampaignUi.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoAdvance.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoHard.h"
#include "Game/Campaign/ZR_LayerSweep.h"
#include "Game/Campaign/ZR_LayerWorldMap.h"
#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "cocoa/CCSet.h"

namespace test_campaign_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace screensizes;

namespace {

const unsigned short kEncounter = 0x32;
const unsigned int kNow = 1000000;

ZR_LayerMainCampaign* campaignOn(ZR_SceneMain* hub, int type)
{
    hub->enterLayer(kMainLayerCampaign, type, false);
    zr_test::runFrames(2, 1.0f / 60.0f);
    return dynamic_cast<ZR_LayerMainCampaign*>(hub->getSubLayer());
}

std::vector<CCScrollView*> mapLists(CCNode* screen)
{
    ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(screen);
    ZR_LayerWorldMap* map = campaign ? dynamic_cast<ZR_LayerWorldMap*>(campaign->getSubLayer()) : nullptr;
    return {map ? map->getScrollView() : nullptr};
}

std::vector<CCScrollView*> listLists(CCNode* screen)
{
    ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(screen);
    ZR_LayerDungeonList* list = campaign ? dynamic_cast<ZR_LayerDungeonList*>(campaign->getSubLayer()) : nullptr;
    return {list ? list->getTable() : nullptr};
}

// The tier's first chapter with its first two dungeons won with three stars and
// the third one open, as the chapter info reply leaves them; `perfect`: every
// dungeon won with three stars and the perfect-pass reward not yet taken.
ZR_ChapterData* playedChapter(int tier, bool perfect)
{
    CCArray* chapters = zr_campaign::chaptersOf(tier);
    ZR_ChapterData* chapter =
        chapters && chapters->count() ? static_cast<ZR_ChapterData*>(chapters->objectAtIndex(0)) : nullptr;
    CCArray* dungeons = chapter ? zr_campaign::dungeonsOf(tier, (unsigned short)chapter->getID()) : nullptr;
    if (!dungeons || dungeons->count() < 3)
        return nullptr;
    for (unsigned int i = 0; i < dungeons->count(); ++i)
    {
        ZR_DungeonData* d = static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(i));
        const bool won = perfect || i < 2;
        d->setBestScore(won ? 3 : 0);
        d->setLeftTime(won ? 7 : 10);
    }
    ZR_DungeonData* next = static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(perfect ? dungeons->count() - 1 : 2));
    zr_campaign::setNowDungeonOf(tier, (unsigned short)(next->getID() + (perfect ? 1 : 0)));
    chapter->setIsPerfectPass(perfect);
    chapter->setIsNicePass(perfect);
    chapter->setPerfectRewarded(false);
    return chapter;
}

// The tier's list (0 normal, 12 advance, 13 hard) in the place of its map.
ZR_LayerDungeonList* listOn(ZR_SceneMain* hub, int tier, bool perfect = false)
{
    ZR_LayerMainCampaign* campaign = campaignOn(hub, tier == 0 ? 12 : tier == 12 ? 18 : 19);
    ZR_ChapterData* chapter = playedChapter(tier, perfect);
    if (!campaign || !campaign->getSubLayer() || !chapter)
        return nullptr;
    ZR_LayerDungeonList* list = campaigntest::dungeonListOf(chapter, tier);
    if (!list)
        return nullptr;
    campaign->getSubLayer()->replaceLayer(list, false);
    zr_test::runFrames(1, 1.0f / 60.0f);
    return list;
}

// A list scrolled to its end, where the reward row (and an encounter's give-up row) stands.
CCNode* atTheEnd(ZR_SceneMain* hub, ZR_LayerDungeonList* list)
{
    if (!list || !list->getTable())
        return nullptr;
    list->getTable()->setContentOffset(list->getTable()->maxContainerOffset(), false);
    zr_test::runFrames(1, 1.0f / 60.0f);
    return hub->getSubLayer();
}

// An encounter of two dungeons, the first won, that may be given up.
ZR_LayerDungeonList* encounterOn(ZR_SceneMain* hub)
{
    ZR_LayerMainCampaign* campaign = campaignOn(hub, 12);
    if (!campaign || !campaign->getSubLayer())
        return nullptr;
    ZR_ExplorerManager* explorer = ZR_ExplorerManager::getInstance();
    ZR_ExplorerData* encounter = explorer->getExplorerDataByID(kEncounter);
    if (!encounter)
    {
        encounter = new ZR_ExplorerData();
        encounter->autorelease();
        encounter->setID(kEncounter);
        encounter->setType(1);
        encounter->setName("奇遇");
        encounter->setChapterisgiveup(1);
        explorer->addExplorerData(encounter);
        explorer->setDungeonArray(kEncounter, campaigntest::encounterDungeons(1));
    }
    ZR_NodeDowninfo* list = ZR_NodeDowninfo::create(encounter, 1);
    if (!list)
        return nullptr;
    campaign->getSubLayer()->replaceLayer(list, false);
    zr_test::runFrames(1, 1.0f / 60.0f);
    return list;
}

ZR_ExplorerShop* shopOf(unsigned short shopID, std::initializer_list<unsigned short> sells)
{
    ZR_ExplorerShop* shop = new ZR_ExplorerShop();
    shop->autorelease();
    shop->setShop(shopID);
    shop->setIsInit(true);
    shop->setCloseTime(kNow + 3600);
    CCArray* stock = CCArray::create();
    for (unsigned short sell : sells)
    {
        ZR_ExplorerShopItemData* offer = new ZR_ExplorerShopItemData();
        offer->setSellID(sell);
        stock->addObject(offer);
        offer->release();
    }
    shop->setShopItems(stock);
    return shop;
}

// The adventure map with a dungeon encounter, a silver collect past its end, a
// general shop, a treasure collect an hour from its end, an item shop with
// two offers, an open slot bought and the locked ones.
CCNode* adventureMap(ZR_SceneMain* hub)
{
    hubtest::setServerTime(kNow);
    ZR_ExplorerManager* explorer = ZR_ExplorerManager::getInstance();
    if (!explorer->getExplorerDataByID(41))
    {
        ZR_ExplorerData* dungeons = new ZR_ExplorerData();
        dungeons->autorelease();
        ZR_ExplorerData* silver = new ZR_ExplorerData();
        silver->autorelease();
        ZR_ExplorerData* treasure = new ZR_ExplorerData();
        treasure->autorelease();
        treasure->setCollectEndTime(kNow + 3725);
        treasure->setCostType1(3);
        treasure->setCostType2(999999);
        const struct
        {
            ZR_ExplorerData* e;
            unsigned short id;
            unsigned char type;
        } encounters[] = {{dungeons, 41, 1},
                          {silver, 42, 4},
                          {shopOf(72, {7101, 7102, 7103, 7104, 7105, 7101, 7102, 7103}), 6666, 3},
                          {treasure, 61, 5},
                          {shopOf(71, {7001, 7002}), 8888, 2}};
        for (const auto& row : encounters)
        {
            row.e->setID(row.id);
            row.e->setType(row.type);
            row.e->setName("奇遇");
            row.e->setChapterrate(3);
            explorer->addExplorerData(row.e);
            explorer->addExplorerTemplate(row.e);
        }
    }
    ZR_RoleData::getInstance()->setEnCounterFreeNum(1);
    return campaignOn(hub, 13);
}

// The window the adventure map's marker of encounter `id` opens in its place when tapped.
CCNode* fromMarker(ZR_SceneMain* hub, int id)
{
    std::vector<ZR_NodeDungeonCooinate*> markers;
    collect<ZR_NodeDungeonCooinate>(adventureMap(hub), markers);
    for (ZR_NodeDungeonCooinate* marker : markers)
    {
        if (marker->getChapterType() == 1 && marker->getNodeId() == id)
        {
            marker->onGetChapterClick(nullptr);
            zr_test::runFrames(1, 1.0f / 60.0f);
            // The window it opens in the campaign's place.
            ZR_LayerWindow* campaign = hub->getSubLayer();
            return campaign ? campaign->getSubLayer() : nullptr;
        }
    }
    return nullptr;
}

// The perfect-pass reward of the normal tier's first chapter, claimed from its list.
CCNode* perfectReward(ZR_SceneMain* hub)
{
    ZR_LayerDungeonList* list = listOn(hub, 0);
    if (!list)
        return nullptr;
    hubtest::deliver(list, 10209, "01");
    return first<ZR_LayerRewardMore>(list);
}

// A sweep of three fights from the normal list's first dungeon, shown to its end.
CCNode* sweepWindow(ZR_SceneMain* hub)
{
    ZR_LayerDungeonList* list = listOn(hub, 0);
    CCArray* dungeons = list ? zr_campaign::dungeonsOf(0, (unsigned short)list->getChapterId()) : nullptr;
    if (!dungeons || !dungeons->count())
        return nullptr;
    list->onSweepGo(static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(0)));
    std::string reply = "01 00 0003";
    for (int i = 0; i < 3; ++i)
        reply += " 00000032 00000007 0000 00000000 0001 2AF9 01 00 0002 0000";
    hubtest::deliver(list, 10215, reply);
    ZR_LayerSweep* sweep = first<ZR_LayerSweep>(CCDirector::sharedDirector()->getRunningScene());
    for (int i = 0; sweep && i < 8 && !sweep->isOver(); ++i)
        zr_test::runFrames(1, 1.0f);
    return sweep;
}

const std::vector<ScreenCase>& campaignScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"world_map_normal", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return campaignOn(hub, 12); },
         mapLists},
        {"world_map_advance", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return campaignOn(hub, 18); },
         mapLists},
        {"world_map_hard", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return campaignOn(hub, 19); },
         mapLists},
        {"adventure_map", Place::kBetweenBars, adventureMap},
        {"adventure_general_shop", Place::kHubPopup, [](ZR_SceneMain* hub) { return fromMarker(hub, 6666); }},
        {"adventure_item_shop", Place::kHubPopup, [](ZR_SceneMain* hub) { return fromMarker(hub, 8888); }},
        {"adventure_treasure_collect", Place::kHubPopup, [](ZR_SceneMain* hub) { return fromMarker(hub, 61); }},
        {"dungeon_list_normal", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return listOn(hub, 0) ? hub->getSubLayer() : nullptr; }, listLists},
        {"dungeon_list_advance", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return listOn(hub, 12) ? hub->getSubLayer() : nullptr; }, listLists},
        {"dungeon_list_hard", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return listOn(hub, 13) ? hub->getSubLayer() : nullptr; }, listLists},
        {"dungeon_list_normal_perfect_end", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return atTheEnd(hub, listOn(hub, 0, true)); }, listLists},
        {"encounter_list", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return encounterOn(hub) ? hub->getSubLayer() : nullptr; }, listLists},
        {"encounter_list_end", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return atTheEnd(hub, encounterOn(hub)); }, listLists},
        {"perfect_reward", Place::kHubPopup, perfectReward},
        {"sweep_result", Place::kPopup, sweepWindow},
    };
    return cases;
}

class CampaignScreenSizesTest : public campaigntest::CampaignTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void TearDown() override
    {
        campaigntest::CampaignTest::TearDown();
        ZR_ExplorerManager::destroyInstance();
        ItemManager::destroyInstance();
    }
};

}  // namespace

TEST_P(CampaignScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(CampaignScreenSizesTest, EveryButtonDoesSomething)
{
    const IdleButtons idle = {
        // The open encounter slots, empty until an exploration fills them.
        {"adventure_map", {6, 7, 8}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, CampaignScreenSizesTest, ::testing::ValuesIn(campaignScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_campaign_screen_sizes
