// The equipment rank-up screen, its material picker and the god forge from their
// shipped layouts in the hub on the three design sizes, opened from the
// equipment bag as a person opens them: between the hub's header and its command
// bar, the picker's list taking the room a taller screen gives
// (../Role/ScreenSizesTestSupport.h).

#include "../Item/ItemBagsTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/General/GerData.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Upgrade/ZR_LayerItemEnhance.h"
#include "Game/Upgrade/ZR_LayerItemForge.h"
#include "Game/Upgrade/ZR_LayerListItemEnhance.h"

namespace test_item_rankup_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using namespace screensizes;

namespace {

// `screen` in place of the equipment bag, the bag in place of the hub's content.
template <class W>
W* fromTheBag(ZR_SceneMain* hub, W* screen)
{
    ZR_LayerListEquip* list = ZR_LayerListEquip::create(0);
    if (!list || !hub->getSubLayer() || !screen)
        return nullptr;
    hub->getSubLayer()->pushLayer(list, true);
    list->pushLayer(screen, true);
    return screen;
}

const std::vector<ScreenCase>& rankUpScreens()
{
    // 102: the worn 破军刀 at rank 0; 108: a 破军刀 at rank 9, its material.
    static const std::vector<ScreenCase> cases = {
        {"equip_rankup", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return fromTheBag(hub, ZR_LayerItemEnhance::create(102)); }},
        {"equip_rankup_top", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return fromTheBag(hub, ZR_LayerItemEnhance::create(108)); }},
        {"equip_rankup_material", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerItemEnhance* screen = fromTheBag(hub, ZR_LayerItemEnhance::create(102));
             if (!screen)
                 return nullptr;
             CCNode* parent = screen->getParent();
             screen->onChangeCostClicked(nullptr, 0);
             return parent ? first<ZR_LayerListItemEnhance>(parent) : nullptr;
         },
         [](CCNode* screen) {
             ZR_LayerListItemEnhance* picker = dynamic_cast<ZR_LayerListItemEnhance*>(screen);
             return std::vector<CCScrollView*>{picker ? picker->getTableView() : nullptr};
         }},
        {"equip_forge", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return fromTheBag(hub, ZR_LayerItemForge::create(108)); }},
    };
    return cases;
}

class RankUpScreenSizesTest : public BagTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        BagTest::SetUp();
        fillBag(kMixedBag, kMixedWorn);
        TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(0);
        GerData* ger = new GerData();
        ger->setGerID(9001);
        member->ger = ger;
        member->item[0] = ItemManager::getInstance()->getItemDataByUID(102);
        CC_SAFE_RETAIN(member->item[0]);
    }
};

}  // namespace

TEST_P(RankUpScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(RankUpScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, RankUpScreenSizesTest, ::testing::ValuesIn(rankUpScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_item_rankup_screen_sizes
