// The walk through the treasure-rob tab, its compose window, the rob targets and a robbing fight.
#include "WalkSteps.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"

#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Upgrade/ZR_LayerComposeShow.h"
#include "Game/Upgrade/ZR_NodeTreasureUint.h"
#include "Game/Upgrade/ZR_TreasureRobEnemyPanel.h"
#include "Game/Upgrade/ZR_TreasureRobResult.h"
#include "Game/Upgrade/ZR_TreasureRobTable.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Appends to a Road the steps that lead from the hub into a treasure robbing, through one fight,
// and back to the hub's main button. A step pairs a test that its screen is up with a function
// that fills a note and returns the node to tap. The helpers search the stage afresh on each call,
// so no pointer is kept between steps. Order matters, since a tap opens the screen that the
// following test looks for.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The tab with its compose show window and nothing over it.
ZR_LayerComposeShow* composeShown()
{
    // A battle or the target panel can be on stage together with the tab, so finding the tab alone
    // would not prove that it is the screen in front.
    ZR_TreasureRobTable* tab = onStage<ZR_TreasureRobTable>();
    if (!tab || waitBoxShown() || messageBoxShown() || onStage<ZR_SceneGame>() || onStage<ZR_TreasureRobEnemyPanel>())
        return nullptr;
    return find<ZR_LayerComposeShow>(tab);
}

// The slot at `place` of the shown compose window.
ZR_NodeTreasureUint* slotAt(int place)
{
    // Goes through composeShown, so a slot is null whenever the tab is covered. Places count from
    // 0: slotAt(1) is the second treasure.
    ZR_LayerComposeShow* show = composeShown();
    CCNode* holder = show ? show->getPlace(place) : nullptr;
    return holder ? find<ZR_NodeTreasureUint>(holder) : nullptr;
}

// The panel with its target rows built, or null. A row count above zero is not enough: at least
// one row node must exist under the table, because the tap needs a real node.
ZR_TreasureRobEnemyPanel* targetsShown()
{
    ZR_TreasureRobEnemyPanel* panel = onStage<ZR_TreasureRobEnemyPanel>();
    if (!panel || waitBoxShown() || messageBoxShown() || !panel->getTable() || panel->getRowCount() == 0)
        return nullptr;
    return find<ZR_TreasureRobEnemySubItem>(panel->getTable()) ? panel : nullptr;
}

ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// The battle scene's result window if it is a rob result. The cast turns a missing window or one
// of another type into null.
ZR_TreasureRobResult* robResult()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<ZR_TreasureRobResult*>(scene->getResultWindow()) : nullptr;
}

// The reward layer is searched for inside the result window, so it can be found only while that
// result exists.
ZR_LayerRewardOne* robbedFragment()
{
    ZR_TreasureRobResult* result = robResult();
    return result ? find<ZR_LayerRewardOne>(result) : nullptr;
}

}  // namespace

void walkUpgradeRob(Road& road)
{
    road.push_back(backAtHub("main hub, to the treasure robbing",
                             [] {
                                 return itemBoundTo(onStage<ZR_LayerMain>(),
                                                    menu_selector(ZR_LayerMain::onPVPTreasureClicked));
                             },
                             "treasure-rob entry"));

    road.push_back({"treasure-rob tab", "treasure-rob",
                    [] { return composeShown() && slotAt(1); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the second treasure's slot";
                        return itemBoundTo(slotAt(1), menu_selector(ZR_NodeTreasureUint::onUniteClick));
                    },
                    false, nullptr});

    // Compares node pointers: the selected slot must be the very node that slotAt(1) finds.
    road.push_back({"compose window, the second treasure chosen", "treasure-compose",
                    [] {
                        ZR_LayerComposeShow* show = composeShown();
                        return show && show->getSelected() == slotAt(1);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rob button";
                        return itemBoundTo(composeShown(), menu_selector(ZR_LayerComposeShow::OnClickRob));
                    },
                    false, nullptr});

    road.push_back({"rob targets", "treasure-rob-targets", [] { return targetsShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first target's fight button";
                        ZR_TreasureRobEnemyPanel* panel = targetsShown();
                        std::vector<ZR_TreasureRobEnemySubItem*> rows;
                        findAll<ZR_TreasureRobEnemySubItem>(panel ? panel->getTable() : nullptr, rows);
                        // Table cells are reused while scrolling, so their order in the node tree
                        // need not be the row order. The row is picked by its index 0, not by
                        // being found first.
                        for (ZR_TreasureRobEnemySubItem* row : rows)
                            if (row->getIndex() == 0)
                                return itemBoundTo(row, menu_selector(ZR_TreasureRobEnemySubItem::onClickItem));
                        return nullptr;
                    },
                    false, nullptr});
    // Applies to the step pushed last, so this line must stay directly behind the rob targets
    // step.
    road.back().moves = "-rob +item";

    // The fight plays to its end.
    road.push_back({"robbing battle", "rob-battle",
                    [] { return battle() && battle()->isPlaying() && !battle()->isOver(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the speed-up button";
                        // This button is a CCControl, whose handlers are cccontrol_selector ones;
                        // the menu items above are matched by menu_selector.
                        return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
                    },
                    true, nullptr});

    road.push_back({"robbed fragment", "rob-fragment",
                    [] { return robbedFragment() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(robbedFragment(), cccontrol_selector(ZR_LayerRewardOne::onCommitClicked));
                    },
                    false, [] { return (CCNode*)robbedFragment(); }});

    // The result window is already there while the fragment lies in it, so the absence of the
    // fragment is what tells this step from the one before.
    road.push_back({"robbing result", "rob-result",
                    [] { return robResult() && !robbedFragment(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(robResult(), cccontrol_selector(ZR_TreasureRobResult::onClickBack));
                    },
                    false, [] { return (CCNode*)robResult(); }});

    // The same test would pass on the tab before the fight; the place in the road makes it the
    // return. composeShown stays null until the battle scene has left the stage.
    road.push_back({"treasure-rob tab after the fight", nullptr, [] { return composeShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
