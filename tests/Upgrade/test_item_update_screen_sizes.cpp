// The level-enhance screen from its shipped layout on the three design sizes,
// opened from the equipment bag as a person opens it: in the bag's place
// between the hub's header and its command bar (../Role/ScreenSizesTestSupport.h).

#include "../Item/ItemBagsTestSupport.h"

#include "../Role/ButtonProbeTestSupport.h"
#include "../Role/ScreenSizesTestSupport.h"

#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Upgrade/ZR_LayerItemUpdate.h"

namespace test_item_update_screen_sizes {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace bagtest;
using namespace screensizes;

namespace {

// The level-up button of the bag's first item (below the divider row), the bag in place of the hub's content.
CCNode* levelEnhance(ZR_SceneMain* hub)
{
    ZR_LayerListEquip* bag = ZR_LayerListEquip::create(0);
    if (!bag || !hub->getSubLayer())
        return nullptr;
    hub->getSubLayer()->pushLayer(bag, true);
    ZR_NodeItemUnit* row = rowContent<ZR_NodeItemUnit>(bag->getTableView(), 1);
    if (!row)
        return nullptr;
    CCNode* parent = bag->getParent();
    row->onLevelUpClicked(nullptr);
    CCArray* children = parent ? parent->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (ZR_LayerItemUpdate* screen = dynamic_cast<ZR_LayerItemUpdate*>(children->objectAtIndex(i)))
            return screen;
    return nullptr;
}

const std::vector<ScreenCase>& upgradeScreens()
{
    static const std::vector<ScreenCase> cases = {
        {"equipment_level_enhance", Place::kBetweenBars, levelEnhance},
    };
    return cases;
}

class ItemUpdateScreenSizesTest : public BagTest, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    void SetUp() override
    {
        BagTest::SetUp();
        fillBag(kMixedBag, kMixedWorn);
    }
};

}  // namespace

TEST_P(ItemUpdateScreenSizesTest, StaysInItsPlaceOnEverySize)
{
    runOnEverySize(GetParam(), [this] { return present(); });
}

TEST_P(ItemUpdateScreenSizesTest, EveryButtonDoesSomething)
{
    static const IdleButtons idle = {
        // the item's card ("onSelectItem") is bound to a handler that does nothing
        {"equipment_level_enhance", {2}},
    };
    tapEveryButton(GetParam(), [this] { return present(); }, nullptr, idle);
}

INSTANTIATE_TEST_SUITE_P(Screens, ItemUpdateScreenSizesTest, ::testing::ValuesIn(upgradeScreens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

}  // namespace test_item_update_screen_sizes
