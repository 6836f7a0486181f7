// The item screens from their shipped layouts in the hub on the three design
// sizes: the bags, the sell list and the slot picker between the hub's header
// and command bar, their lists taking the room a taller screen gives; the box
// chooser and the opened boxes in the hub's content and the item detail over
// the hub, each on an opaque panel (../Role/ScreenSizesTestSupport.h).

#include "ItemBagsTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/General/GerData.h"
#include "Game/Item/ZR_LayerBoxOpenChoose.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_LayerListItemSale.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_LayerMultiBoxShow.h"
#include "Game/Team/ZR_TeamData.h"

namespace test_item_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using namespace screensizes;

namespace {


// In place of the hub's content, as the main screen opens its pages.
CCNode* inPlaceOfContent(ZR_SceneMain* hub, ZR_LayerWindow* window)
{
    if (window && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(window, true);
    return window;
}

template <class W>
ListsOf tableOf()
{
    return [](CCNode* screen) {
        W* window = dynamic_cast<W*>(screen);
        return std::vector<CCScrollView*>{window ? window->getTableView() : nullptr};
    };
}

// The other-items bag in place of the hub's content.
ZR_LayerListOther* otherItems(ZR_SceneMain* hub)
{
    ZR_LayerListOther* other = ZR_LayerListOther::create();
    inPlaceOfContent(hub, other);
    return other;
}

const std::vector<ScreenCase>& itemScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"equipment_bag", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerListEquip::create(0)); },
         tableOf<ZR_LayerListEquip>()},
        {"equipment_fragments", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerListEquip::create(3)); },
         tableOf<ZR_LayerListEquip>()},
        {"treasure_bag", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerListTreasure::create(1)); },
         tableOf<ZR_LayerListTreasure>()},
        {"other_items", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return otherItems(hub); },
         tableOf<ZR_LayerListOther>()},
        {"item_sale", Place::kBetweenBars,
         [](ZR_SceneMain* hub) { return inPlaceOfContent(hub, ZR_LayerListItemSale::create(8)); },
         tableOf<ZR_LayerListItemSale>()},
        {"slot_picker", Place::kBetweenBars,
         [](ZR_SceneMain* hub) {
             return inPlaceOfContent(hub, ZR_LayerListEquipChange::create(4, 1, 102, 9001));
         },
         tableOf<ZR_LayerListEquipChange>()},
        {"box_chooser", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerListOther* other = otherItems(hub);
             if (!other)
                 return nullptr;
             for (unsigned int i = 0; i < other->numberOfCellsInTableView(other->getTableView()); ++i)
             {
                 ZR_NodeItemUnit* row = rowContent<ZR_NodeItemUnit>(other->getTableView(), i);
                 if (row && row->getItemUID() == 201)
                 {
                     row->onOpenClicked(nullptr);
                     break;
                 }
             }
             return dynamic_cast<ZR_LayerBoxOpenChoose*>(other->getSubLayer());
         }},
        {"opened_boxes", Place::kHubPopup,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerListOther* other = otherItems(hub);
             CCArray* rewards = new CCArray();
             rewards->init();
             for (unsigned short id : {21100, 21101, 11001, 12001, 13001, 19001, 24001, 11001, 21102, 14001})
                 rewards->addObject(RewardTempleteValue::create(1, id, 3));
             ZR_LayerMultiBoxShow* shown = ZR_LayerMultiBoxShow::create(rewards);  // takes the array
             if (other && shown)
                 other->pushLayer(shown, true);
             return shown;
         }},
        {"item_detail", Place::kPopup,
         [](ZR_SceneMain*) -> CCNode* {
             ZR_LayerItemDetail* detail = ZR_LayerItemDetail::create(103);
             if (detail)
                 CCDirector::sharedDirector()->getRunningScene()->addChild(detail, 4);
             return detail;
         }},
    };
    return cases;
}

class ItemScreenSizesTest : public BagTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        BagTest::SetUp();
        fillBag(kMixedBag, kMixedWorn);
        // The general wearing the weapon stands first in the lineup.
        TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(0);
        GerData* ger = new GerData();
        ger->setGerID(9001);
        member->ger = ger;
        member->item[0] = ItemManager::getInstance()->getItemDataByUID(102);
        CC_SAFE_RETAIN(member->item[0]);
    }
};

}  // namespace

TEST_P(ItemScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ItemScreenSizesTest, EveryButtonDoesSomething)
{
    static const IdleButtons idle = {
        // the equipment tab already open
        {"equipment_bag", {8}},
        // the fragment tab already open
        {"equipment_fragments", {4}},
        // the treasure tab already open: the tap re-applies the same state
        {"treasure_bag", {2}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemScreenSizesTest, ::testing::ValuesIn(itemScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_item_screen_sizes
