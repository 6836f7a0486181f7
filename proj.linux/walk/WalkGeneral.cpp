// The walk through the generals' screens: the roster, a general's detail, the sell screen.
#include "WalkSteps.h"

#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerGerSell.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Role/ZR_LayerMain.h"

// Appends to the road the steps that open the roster, look at one general, sell nothing and close
// the roster again. Each step pairs a test that its screen is up with a function that writes a
// note and returns the node to tap, and each tap opens the screen the next step tests for. The
// roster comes up three times under the same test, rosterShown, so only the order of the steps
// decides which row or button is tapped.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The roster's rows showing a general (the sell row aside).
std::vector<ZR_NodeGerUnit*> rosterRows()
{
    std::vector<ZR_NodeGerUnit*> rows, all;
    // All row units of the list are gathered first; the loop then keeps those with an item bound
    // to onGerClick, in the order they were found.
    findAll<ZR_NodeGerUnit>(onStage<ZR_NodeGerList>(), all);
    for (ZR_NodeGerUnit* r : all)
        if (itemBoundTo(r, menu_selector(ZR_NodeGerUnit::onGerClick))) rows.push_back(r);
    return rows;
}

// Both the detail and the sell screen must be gone, so a roster step reached by closing one of
// them cannot match while that screen is still up.
bool rosterShown()
{
    return onStage<ZR_NodeGerList>() && !onStage<ZR_LayerGerDetail>() && !onStage<ZR_LayerGerSell>() &&
           !waitBoxShown() && !rosterRows().empty();
}

}  // namespace

void walkGenerals(Road& road)
{
    road.push_back(backAtHub("main hub, to the generals",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGerClicked)); },
                             "generals entry"));

    road.push_back({"roster list", "roster", rosterShown,
                    [](std::string& note) -> CCNode* {
                        // The rows are gathered anew at the tap, and the note gives their count
                        // even when it is 0.
                        std::vector<ZR_NodeGerUnit*> rows = rosterRows();
                        note = "tapped the head of the first of " + std::to_string(rows.size()) + " roster rows";
                        // The emptiness test must come before front(), which is undefined on an
                        // empty vector.
                        return rows.empty() ? nullptr : itemBoundTo(rows.front(), menu_selector(ZR_NodeGerUnit::onGerClick));
                    },
                    false, nullptr});

    road.push_back({"general detail", "general-detail",
                    [] { return onStage<ZR_LayerGerDetail>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(onStage<ZR_LayerGerDetail>(),
                                              cccontrol_selector(ZR_LayerGerDetail::onCloseClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGerDetail>(); }});

    road.push_back({"roster list again", nullptr, rosterShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sell row";
                        // The sell row is a unit of another type, so it is looked up directly and
                        // not through rosterRows.
                        return itemBoundTo(onStage<ZR_NodeDivideUnit>(), menu_selector(ZR_NodeDivideUnit::onDivideClick));
                    },
                    false, nullptr});

    road.push_back({"general sell screen", "general-sell",
                    [] { return onStage<ZR_LayerGerSell>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(onStage<ZR_LayerGerSell>(), menu_selector(ZR_LayerGerSell::onBackClicked));
                    },
                    false, nullptr});

    road.push_back({"roster list after the sell screen", nullptr, rosterShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the roster's close button";
                        return controlBoundTo(onStage<ZR_NodeGerList>(), cccontrol_selector(ZR_NodeGerList::onListCloseClick));
                    },
                    false, nullptr});
}

}  // namespace walk
