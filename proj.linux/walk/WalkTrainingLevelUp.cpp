// The walk through the general level-up screen and its food picker: from the
// first lineup general's equipment page, one general picked as food and fed.
#include "WalkSteps.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "misc_nodes/CCProgressTimer.h"

#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Training/ZR_LayerGerUpdate.h"
#include "Game/Training/ZR_NodeUpdateGerList.h"

// Appends the steps that open the first lineup general's equipment page, enter the level-up
// screen, tick one general as food, feed it and return to the hub. Progress is read from list
// counts: the picker's chosen list goes from 0 to 1, and the screen's food list from 0 to 1 and
// back to 0. As an empty food list fits both the start and the end, the last level-up step also
// asks for the feed effect.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

ZR_LayerGerUpdate* levelUpShown()
{
    ZR_LayerGerUpdate* screen = onStage<ZR_LayerGerUpdate>();
    // A level-up screen with the food picker on stage does not count, so a test for the screen
    // cannot pass while the picker is open.
    return screen && screen->isRunning() && !onStage<ZR_NodeUpdateGerList>() && !waitBoxShown() && !messageBoxShown()
               ? screen
               : nullptr;
}

bool equipmentPageShown()
{
    ZR_LayerGerEquipment* page = onStage<ZR_LayerGerEquipment>();
    // A shown general of 0 means that the page has none yet. Ruling out the level-up screen lets
    // one test serve both before that screen is opened and after it is closed.
    return page && page->isRunning() && page->getShowGer() != 0 && !onStage<ZR_LayerGerUpdate>() && !waitBoxShown() &&
           !messageBoxShown();
}

// The picker's rows showing a general, top first.
std::vector<ZR_NodeGerUnit*> pickerRows()
{
    // Every unit in the picker is collected first, then those without a bound choose item are
    // dropped. The front of the result is therefore a row that can be ticked.
    std::vector<ZR_NodeGerUnit*> rows, all;
    findAll<ZR_NodeGerUnit>(onStage<ZR_NodeUpdateGerList>(), all);
    for (ZR_NodeGerUnit* r : all)
        if (itemBoundTo(r, menu_selector(ZR_NodeGerUnit::onChooseClick))) rows.push_back(r);
    return rows;
}

// Gives the picker only when exactly `chosen` generals are ticked: pickerShown(1) is null with 0
// or 2 of them. It also wants at least one row, so the food step has something to tap.
ZR_NodeUpdateGerList* pickerShown(unsigned int chosen)
{
    ZR_NodeUpdateGerList* picker = onStage<ZR_NodeUpdateGerList>();
    return picker && picker->isRunning() && !waitBoxShown() && picker->getSoldList() &&
                   picker->getSoldList()->count() == chosen && !pickerRows().empty()
               ? picker
               : nullptr;
}

// The bar has finished its run.
bool barSettled(ZR_LayerGerUpdate* screen)
{
    // A screen without a bar counts as settled, as there is nothing to wait for. A bar with
    // actions left is still moving, and a null screen is never settled.
    return screen && (!screen->getExpBar() || screen->getExpBar()->numberOfRunningActions() == 0);
}

}  // namespace

// The food must be ticked and confirmed in the picker before the level-up button is tapped, and
// each test checks the count that the tap before it should have changed.
void walkTrainingLevelUp(Road& road)
{
    road.push_back(backAtHub("main hub, to the level-up",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onGer1Click)); },
                             "first lineup head"));

    road.push_back({"equipment page, to the level-up", nullptr, equipmentPageShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the level-up button";
                        return itemBoundTo(onStage<ZR_LayerGerEquipment>(),
                                           menu_selector(ZR_LayerGerEquipment::onLevelUpClick));
                    },
                    false, nullptr});

    road.push_back({"general level-up", "ger-levelup",
                    [] {
                        ZR_LayerGerUpdate* screen = levelUpShown();
                        return screen && screen->getFoodList()->count() == 0 && barSettled(screen);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first food slot";
                        return itemBoundTo(onStage<ZR_LayerGerUpdate>(), menu_selector(ZR_LayerGerUpdate::onListClick));
                    },
                    false, nullptr});

    road.push_back({"level-up food picker", "ger-levelup-food", [] { return pickerShown(0) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        std::vector<ZR_NodeGerUnit*> rows = pickerRows();
                        note = "tapped the choose button of the first of " + std::to_string(rows.size()) + " rows";
                        // The rows are read again at the tap and may be empty by then. The check
                        // avoids front() on an empty vector, which is undefined.
                        return rows.empty() ? nullptr : itemBoundTo(rows.front(), menu_selector(ZR_NodeGerUnit::onChooseClick));
                    },
                    false, nullptr});

    // A tick leaves the picker open, so the same window is tested again, now with a count of 1.
    // Only the confirm button hands the choice over.
    road.push_back({"food picker with one general ticked", nullptr, [] { return pickerShown(1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the picker's confirm button";
                        return controlBoundTo(onStage<ZR_NodeUpdateGerList>(),
                                              cccontrol_selector(ZR_NodeUpdateGerList::onSoldClick));
                    },
                    false, nullptr});

    road.push_back({"general level-up with its food", nullptr,
                    [] {
                        ZR_LayerGerUpdate* screen = levelUpShown();
                        // One entry in the food list shows that the picker's choice has arrived,
                        // not just that the picker was closed.
                        return screen && screen->getFoodList()->count() == 1;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the level-up button";
                        return controlBoundTo(onStage<ZR_LayerGerUpdate>(),
                                              cccontrol_selector(ZR_LayerGerUpdate::onUpdateClick));
                    },
                    false, nullptr});

    road.push_back({"general level-up after the feed", "ger-levelup-fed",
                    [] {
                        ZR_LayerGerUpdate* screen = levelUpShown();
                        // The food list is empty again once the feed is done. The visible effect
                        // at index 0 sets this apart from the untouched screen, and barSettled()
                        // waits until the experience bar has stopped moving.
                        return screen && screen->getFoodList()->count() == 0 && screen->getFeedEffect(0) &&
                               screen->getFeedEffect(0)->isVisible() && barSettled(screen);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the level-up screen's back button";
                        return controlBoundTo(onStage<ZR_LayerGerUpdate>(),
                                              cccontrol_selector(ZR_LayerGerUpdate::onCloseClick));
                    },
                    false, nullptr});

    // Uses the same test as on the way in, which now passes only after the level-up screen has
    // left the stage.
    road.push_back({"equipment page after the level-up", nullptr, equipmentPageShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
