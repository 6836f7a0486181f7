// The walk through the settings.
#include "WalkSteps.h"

#include "Game/General/ZR_LayerShowPic.h"
#include "Game/General/ZR_NodeShowPic.h"
#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Role/ZR_LayerMain.h"

// Appends three steps to the road: the hub to the settings, the settings to the handbook, and the
// handbook out through the hub's main button. The pushes follow the screens' order, since a tap
// opens what the next step's readiness test waits for.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkSettings(Road& road)
{
    road.push_back(backAtHub("main hub, to the settings",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollSettingClicked)); },
                             "settings entry"));

    road.push_back({"settings", "settings", [] { return onStage<ZR_LayerSettingMain>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the handbook row";
                        ZR_NodeShowPic* row = onStage<ZR_NodeShowPic>();
                        // The row may carry its handler on a menu item or on a control; the menu
                        // item is tried first and the control's binding is the fallback.
                        if (CCNode* b = itemBoundTo(row, menu_selector(ZR_NodeShowPic::onShowPicClick))) return b;
                        return controlBoundTo(row, cccontrol_selector(ZR_NodeShowPic::onShowPicControl));
                    },
                    false, nullptr});

    road.push_back({"handbook", "handbook", [] { return onStage<ZR_LayerShowPic>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
