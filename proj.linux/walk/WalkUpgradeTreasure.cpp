// The walk through the treasure refine screen and its food picker, and the
// supreme forge with its material picker: from the treasure bag, 夜明珠 eats
// 兵法残卷; the full-rank 玉玺 opens the forge, its consumed treasure is
// picked again and the forge is left without forging.
#include "WalkSteps.h"

#include "misc_nodes/CCProgressTimer.h"

#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Upgrade/ZR_LayerListForgeTreasure.h"
#include "Game/Upgrade/ZR_LayerListTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureEnhance.h"
#include "Game/Upgrade/ZR_LayerTreasureForge.h"

// Appends to a Road two visits made from one treasure bag: refining a treasure with one food, then
// opening the forge and picking its material. Steps test the stage through the small "shown"
// helpers and return the button to tap, found by its bound handler under a row or a screen.
// Several steps share a screen and differ only in a count: the food picker has 0 then 1 chosen,
// the refine screen 0, 1 and again 0 foods. A changed step must therefore leave the counts its
// successors test for.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The demo bag's treasures (tools/demo/scenario.json).
const unsigned long long kRefined = 2004;  // 夜明珠, worn by the first lineup general, the bag's first row
const unsigned long long kFood = 3007;     // 兵法残卷
// Serves twice: as the uid of the bag row whose forge button is tapped, and as the value the
// opened forge screen must report from getItemID. kRefined is used in the same two ways for the
// refine.
const unsigned long long kForged = 3040;   // 玉玺 at its full rank

// The button bound to `handler` of the row of `uid` under `root`.
CCNode* rowButton(CCNode* root, unsigned long long uid, SEL_MenuHandler handler)
{
    std::vector<ZR_NodeItemUnit*> rows;
    findAll<ZR_NodeItemUnit>(root, rows);
    // A row with the right uid but without this button does not end the search, so a later row
    // with the same uid can still supply it.
    for (ZR_NodeItemUnit* r : rows)
        if (r->getItemUID() == uid)
            if (CCNode* b = itemBoundTo(r, handler)) return b;
    return nullptr;
}

// The first row under `root` with a button bound to `handler`.
CCNode* firstRowButton(CCNode* root, SEL_MenuHandler handler)
{
    std::vector<ZR_NodeItemUnit*> rows;
    findAll<ZR_NodeItemUnit>(root, rows);
    for (ZR_NodeItemUnit* r : rows)
        if (CCNode* b = itemBoundTo(r, handler)) return b;
    // Null covers both no rows at all and rows that lack the button; the picker tests rely on this
    // to tell whether there is something to tap.
    return nullptr;
}

// No wait box and no message box is up. The screen tests below include it, so a step does not
// count as reached while a request or a message covers its screen.
bool settled()
{
    return !waitBoxShown() && !messageBoxShown();
}

// The bag, or null while it is not running or the refine or forge screen is on stage. These two
// are ruled out by name because the bag's own presence does not show that it is in front.
ZR_LayerListTreasure* bagShown()
{
    ZR_LayerListTreasure* bag = onStage<ZR_LayerListTreasure>();
    return bag && bag->isRunning() && !onStage<ZR_LayerTreasureEnhance>() && !onStage<ZR_LayerTreasureForge>() &&
                   settled()
               ? bag
               : nullptr;
}

// The refine screen without its food picker. The picker is excluded so that the steps before and
// after the choice hold only once it is gone.
ZR_LayerTreasureEnhance* refineShown()
{
    ZR_LayerTreasureEnhance* screen = onStage<ZR_LayerTreasureEnhance>();
    return screen && screen->isRunning() && !onStage<ZR_LayerListTreasureEnhance>() && settled() ? screen : nullptr;
}

// The food picker with exactly `chosen` treasures ticked, or null. It also wants a row with a
// choose button, so an opened picker without such rows does not pass. With one treasure ticked,
// foodPickerShown(0) gives null and foodPickerShown(1) gives the picker.
ZR_LayerListTreasureEnhance* foodPickerShown(unsigned int chosen)
{
    ZR_LayerListTreasureEnhance* picker = onStage<ZR_LayerListTreasureEnhance>();
    return picker && picker->isRunning() && settled() && picker->getSelectArray() &&
                   picker->getSelectArray()->count() == chosen &&
                   firstRowButton(picker, menu_selector(ZR_NodeItemUnit::onTreChooseClicked))
               ? picker
               : nullptr;
}

// The forge screen without its material picker, in the same manner as refineShown.
ZR_LayerTreasureForge* forgeShown()
{
    ZR_LayerTreasureForge* screen = onStage<ZR_LayerTreasureForge>();
    return screen && screen->isRunning() && !onStage<ZR_LayerListForgeTreasure>() && settled() ? screen : nullptr;
}

// True once no action runs on the rank bar, that is, when its animation has ended. A screen
// without a bar counts as settled, a null screen does not.
bool barSettled(ZR_LayerTreasureEnhance* screen)
{
    return screen && (!screen->getRankBar() || screen->getRankBar()->numberOfRunningActions() == 0);
}

}  // namespace

void walkUpgradeTreasure(Road& road)
{
    road.push_back(backAtHub("main hub, to the treasure refine",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollTreasureClicked)); },
                             "treasure entry"));

    // The test asks for the button itself as well as the bag, so the step holds only when the tap
    // has a target.
    road.push_back({"treasure bag, to the refine", nullptr,
                    [] { return bagShown() && rowButton(bagShown(), kRefined, menu_selector(ZR_NodeItemUnit::onEnhance2Clicked)); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refine button of 夜明珠";
                        return rowButton(bagShown(), kRefined, menu_selector(ZR_NodeItemUnit::onEnhance2Clicked));
                    },
                    false, nullptr});

    // Checks that the screen was opened for the tapped treasure and that no food is chosen yet;
    // the empty list separates it from the later step on this screen with one food.
    road.push_back({"treasure refine", "treasure-refine",
                    [] {
                        ZR_LayerTreasureEnhance* screen = refineShown();
                        return screen && screen->getItemID() == kRefined && screen->getFoodList()->count() == 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first food slot";
                        return itemBoundTo(onStage<ZR_LayerTreasureEnhance>(),
                                           menu_selector(ZR_LayerTreasureEnhance::onListClick));
                    },
                    false, nullptr});

    // An empty choice is required, so the tap on kFood brings the count from 0 to 1, the number
    // the following step tests for.
    road.push_back({"treasure food picker", "treasure-refine-food",
                    [] {
                        return foodPickerShown(0) &&
                               rowButton(foodPickerShown(0), kFood, menu_selector(ZR_NodeItemUnit::onTreChooseClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the choose button of 兵法残卷";
                        return rowButton(onStage<ZR_LayerListTreasureEnhance>(), kFood,
                                         menu_selector(ZR_NodeItemUnit::onTreChooseClicked));
                    },
                    false, nullptr});

    // Passes only after the tick has reached the picker's select array. Closing earlier would
    // leave the refine screen without the one food that the next step demands.
    road.push_back({"food picker with one treasure ticked", nullptr, [] { return foodPickerShown(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the picker's close button";
                        return controlBoundTo(onStage<ZR_LayerListTreasureEnhance>(),
                                              cccontrol_selector(ZR_LayerListTreasureEnhance::onListCloseClick));
                    },
                    false, nullptr});

    // One food in the list shows that the choice came back from the closed picker. With 0 the
    // screen would look like the first refine step.
    road.push_back({"treasure refine with its food", nullptr,
                    [] {
                        ZR_LayerTreasureEnhance* screen = refineShown();
                        return screen && screen->getFoodList()->count() == 1;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refine button";
                        return controlBoundTo(onStage<ZR_LayerTreasureEnhance>(),
                                              cccontrol_selector(ZR_LayerTreasureEnhance::onUpdateClick));
                    },
                    false, nullptr});

    // Three signs together mark the end of the refine: the screen reports ready, the food list is
    // back from 1 to 0, and the rank bar stands still. The empty list alone would also fit the
    // screen before any food was chosen.
    road.push_back({"treasure refine after the refine", "treasure-refined",
                    [] {
                        ZR_LayerTreasureEnhance* screen = refineShown();
                        return screen && screen->isReady() && screen->getFoodList()->count() == 0 && barSettled(screen);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refine screen's back button";
                        return controlBoundTo(onStage<ZR_LayerTreasureEnhance>(),
                                              cccontrol_selector(ZR_LayerTreasureEnhance::onCloseClick));
                    },
                    false, nullptr});

    // The same bag as at the start, reached again once the refine screen is off the stage. Another
    // uid and another handler select the forge button.
    road.push_back({"treasure bag, to the supreme forge", nullptr,
                    [] { return bagShown() && rowButton(bagShown(), kForged, menu_selector(ZR_NodeItemUnit::onTreasureForgeClicked)); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the forge button of 玉玺";
                        return rowButton(bagShown(), kForged, menu_selector(ZR_NodeItemUnit::onTreasureForgeClicked));
                    },
                    false, nullptr});

    // The item check ties the screen to the row tapped in the bag, as in the refine.
    road.push_back({"treasure supreme forge", "treasure-forge",
                    [] {
                        ZR_LayerTreasureForge* screen = forgeShown();
                        return screen && screen->getItemID() == kForged;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the consumed treasure's slot";
                        return itemBoundTo(onStage<ZR_LayerTreasureForge>(),
                                           menu_selector(ZR_LayerTreasureForge::onDetail1Click));
                    },
                    false, nullptr});

    // Unlike the food picker, no uid is asked for: the first row with a use button will do. The
    // test and the tap run the same search, so they agree on what can be tapped.
    road.push_back({"forge material picker", "treasure-forge-material",
                    [] {
                        ZR_LayerListForgeTreasure* picker = onStage<ZR_LayerListForgeTreasure>();
                        return picker && picker->isRunning() && settled() &&
                               firstRowButton(picker, menu_selector(ZR_NodeItemUnit::onUseClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the use button of the first row";
                        return firstRowButton(onStage<ZR_LayerListForgeTreasure>(),
                                              menu_selector(ZR_NodeItemUnit::onUseClicked));
                    },
                    false, nullptr});

    // forgeShown is null while the material picker is on stage, so this holds only after the pick
    // has closed it. The item is not checked again.
    road.push_back({"supreme forge after the pick", nullptr, [] { return forgeShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the forge screen's back button";
                        return itemBoundTo(onStage<ZR_LayerTreasureForge>(),
                                           menu_selector(ZR_LayerTreasureForge::onCloseClicked));
                    },
                    false, nullptr});

    // The bag counts as shown only when the forge screen has left the stage, which keeps the main
    // button from being tapped too early.
    road.push_back({"treasure bag after the forge", nullptr, [] { return bagShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
