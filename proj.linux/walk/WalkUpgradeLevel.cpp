// The walk through the equipment level-enhance screen: from the equipment bag
// to the screen of the first lineup general's armour, one level enhanced, and
// back to the hub.
#include "WalkSteps.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Upgrade/ZR_LayerItemUpdate.h"

// Enhances one particular item by a level and proves it by comparing the level before the tap with
// the level afterwards. The item is found by its unique ID in the bag rows and in the item
// manager, so both must know it. The enhance step records the old level in a static variable that
// a later step reads, which makes their order binding. Between them lies a step that catches the
// screen while it is playing.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The demo role's 玄铁甲, worn by the first lineup general at level 15: the
// bag's first row.
const unsigned long long kArmour = 2002;

// A missing item gives -1, the same value levelBefore starts with, so a lookup that fails both
// times does not count as a gain.
int armourLevel()
{
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(kArmour);
    return item ? item->getItemLevel() : -1;
}

// The level-enhance screen, settled: no reply's steps playing, no wait box.
ZR_LayerItemUpdate* settledScreen()
{
    // Null while the screen is playing, so a test that wants the playing state has to fetch the
    // layer directly.
    ZR_LayerItemUpdate* screen = onStage<ZR_LayerItemUpdate>();
    return screen && screen->isRunning() && !screen->isPlaying() && !waitBoxShown() ? screen : nullptr;
}

}  // namespace

void walkUpgradeLevel(Road& road)
{
    road.push_back(backAtHub("main hub, to the equipment for the level-enhance",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollEquipClicked)); },
                             "equipment entry"));

    // The bag alone satisfies the test; whether the armour has a row is found out at the tap.
    road.push_back({"equipment bag, to the armour's level-enhance", nullptr,
                    [] { return onStage<ZR_LayerListEquip>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the armour's level-up button";
                        std::vector<ZR_NodeItemUnit*> rows;
                        findAll<ZR_NodeItemUnit>(onStage<ZR_LayerListEquip>(), rows);
                        // Compares the unique ID and not the kind of item, so a second armour of
                        // the same kind is passed over. Null is returned when no row carries the
                        // ID.
                        for (ZR_NodeItemUnit* r : rows)
                            if (r->getItemUID() == kArmour)
                                return itemBoundTo(r, menu_selector(ZR_NodeItemUnit::onLevelUpClicked));
                        return nullptr;
                    },
                    false, nullptr});

    // Static because the steps run after this function has returned: a plain local would be gone
    // by then, and a lambda without captures can still use a static one.
    static int levelBefore = -1;
    road.push_back({"equipment level-enhance", "equip-levelup",
                    [] { return settledScreen() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the enhance button";
                        // Must be read before the button is returned and tapped, or the new level
                        // could be taken for the old one.
                        levelBefore = armourLevel();
                        return controlBoundTo(settledScreen(), cccontrol_selector(ZR_LayerItemUpdate::onUpdateClick));
                    },
                    false, nullptr});
    // Marks the enhance step, which is the last one on the road at this point.
    road.back().moves = "-silver";

    // The reply's level step plays: a flash over the card with the gain marker.
    road.push_back({"equipment level-enhance playing its level step", "equip-levelup-step",
                    [] {
                        // settledScreen cannot be used here, since it returns null during play. A
                        // step count above 0 is needed too, so a screen that plays with no step
                        // yet does not pass.
                        ZR_LayerItemUpdate* screen = onStage<ZR_LayerItemUpdate>();
                        return screen && screen->isPlaying() && screen->getStepCount() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the item's card";
                        return controlBoundTo(onStage<ZR_LayerItemUpdate>(),
                                              cccontrol_selector(ZR_LayerItemUpdate::onSelectItem));
                    },
                    true, nullptr});

    // A settled screen looks the same before and after the enhance, so the level decides: starting
    // from 15, a reading of 15 keeps the step waiting and 16 passes.
    road.push_back({"equipment level-enhanced", "equip-levelup-done",
                    [] { return settledScreen() != nullptr && armourLevel() > levelBefore; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(settledScreen(), cccontrol_selector(ZR_LayerItemUpdate::onCloseClick));
                    },
                    false, nullptr});

    // The enhance screen has to be gone as well, because the presence of the bag by itself does
    // not show that the close tap took effect.
    road.push_back({"equipment bag after the level-enhance", nullptr,
                    [] { return onStage<ZR_LayerListEquip>() && !onStage<ZR_LayerItemUpdate>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
