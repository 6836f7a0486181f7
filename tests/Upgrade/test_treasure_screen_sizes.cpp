// The treasure refine and supreme-forge screens and their pickers from their
// shipped layouts on the three design sizes, opened from the treasure bag as a
// person opens them: between the hub's header and its command bar, the pickers'
// lists taking the room a taller screen gives (../Role/ScreenSizesTestSupport.h).

#include "../Item/ItemBagsTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Upgrade/ZR_LayerListForgeTreasure.h"
#include "Game/Upgrade/ZR_LayerListTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureForge.h"

namespace test_treasure_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using namespace screensizes;

namespace {

// The shipped 玉玺 at rank 0 and at rank 9 (forgeable), and two foods.
const std::vector<Owned> kTreasureBag = {
    {401, 14003, 1, 9}, {402, 14003, 1, 0}, {403, 14002, 1, 2}, {404, 14001, 1, 0}};

// The treasure bag in place of the hub's content.
ZR_LayerListTreasure* bag(ZR_SceneMain* hub)
{
    ZR_LayerListTreasure* list = ZR_LayerListTreasure::create(1);
    if (list && hub->getSubLayer())
        hub->getSubLayer()->pushLayer(list, true);
    return list;
}

// `screen` in the bag's place, as the rows' buttons put it.
template <class W>
W* fromBag(ZR_SceneMain* hub, W* screen)
{
    ZR_LayerListTreasure* list = bag(hub);
    if (list && screen)
        list->pushLayer(screen, true);
    return screen;
}

ZR_LayerTreasureEnhance* refine(ZR_SceneMain* hub)
{
    ZR_LayerTreasureEnhance* screen = fromBag(hub, ZR_LayerTreasureEnhance::create(402));
    if (screen)
    {
        screen->getFoodList()->addObject(ItemManager::getInstance()->getItemDataByUID(404));
        screen->onResetWnd();
    }
    return screen;
}

// The window that took `screen`'s place.
template <class W>
W* inPlaceOf(CCNode* parent)
{
    std::vector<W*> found;
    CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (W* w = dynamic_cast<W*>(static_cast<CCObject*>(children->objectAtIndex(i))))
            return w;
    return nullptr;
}

template <class W>
ListsOf tableOf()
{
    return [](CCNode* screen) {
        W* window = dynamic_cast<W*>(screen);
        return std::vector<CCScrollView*>{window ? window->getTableView() : nullptr};
    };
}

const std::vector<ScreenCase>& treasureScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"treasure_refine", Place::kBetweenBars, [](ZR_SceneMain* hub) -> CCNode* { return refine(hub); }},
        {"treasure_refine_food", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerTreasureEnhance* screen = refine(hub);
             CCNode* parent = screen ? screen->getParent() : nullptr;
             if (!screen)
                 return nullptr;
             screen->onListClick(nullptr);
             return inPlaceOf<ZR_LayerListTreasureEnhance>(parent);
         },
         tableOf<ZR_LayerListTreasureEnhance>()},
        {"treasure_forge", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* { return fromBag(hub, ZR_LayerTreasureForge::create(401)); }},
        {"treasure_forge_material", Place::kBetweenBars,
         [](ZR_SceneMain* hub) -> CCNode* {
             ZR_LayerTreasureForge* screen = fromBag(hub, ZR_LayerTreasureForge::create(401));
             CCNode* parent = screen ? screen->getParent() : nullptr;
             if (!screen)
                 return nullptr;
             screen->onDetail1Click(nullptr);
             return inPlaceOf<ZR_LayerListForgeTreasure>(parent);
         },
         tableOf<ZR_LayerListForgeTreasure>()},
    };
    return cases;
}

class TreasureScreenSizesTest : public BagTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        BagTest::SetUp();
        fillBag(kTreasureBag);
    }
};

}  // namespace

TEST_P(TreasureScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(TreasureScreenSizesTest, EveryButtonDoesSomething)
{
    tapEveryButton(GetParam(), [this] { return present(); });
}

INSTANTIATE_TEST_SUITE_P(Screens, TreasureScreenSizesTest, ::testing::ValuesIn(treasureScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_treasure_screen_sizes
