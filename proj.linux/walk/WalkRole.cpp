// The walk through the role screens: the role detail, VIP, level-up, the command menus and the hub's tips.
#include "WalkSteps.h"

#include "Game/Role/ZR_LayerAutoMatic.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Role/ZR_LayerRoleDetail.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

// Appends the steps that open a role screen from the hub and leave it again, four times over: the
// role detail, the PvE menu, the PvP menu and the strength advice. Each visit is a pair, a
// backAtHub step whose tap opens the screen and a step that waits for that screen and taps its way
// out. The functions inside the steps look the nodes up anew whenever they are called, so no
// pointer to a screen is kept between steps.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The bottom bar's buttons sit on the scene beside the hub.
CCNode* pvpButton()
{
    // The handler identifies the button, and only a tappable item is returned. That lets the PvP
    // menu's step use this both as a sign that the screen is ready and as the node to tap.
    return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked));
}

}  // namespace

void walkRole(Road& road)
{
    road.push_back(backAtHub("main hub, to the role detail",
                             [] {
                                 return itemBoundTo(onStage<ZR_LayerRoleInfoHeader>(),
                                                    menu_selector(ZR_LayerRoleInfoHeader::onCommitClicked));
                             },
                             "role header"));

    // The last field names this window as a modal, so the walk first presses on something beneath
    // it and stops if that press gets through.
    road.push_back({"role detail", "role-detail",
                    [] { return onStage<ZR_LayerRoleDetail>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(onStage<ZR_LayerRoleDetail>(),
                                              cccontrol_selector(ZR_LayerRoleDetail::onCommitClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerRoleDetail>(); }});

    road.push_back(backAtHub("main hub after the role detail", pveButton, "PvE button"));

    // This menu is left by the same hub button that opened it. The button must therefore be
    // tappable while the menu is up, which is why it is part of the condition, and why no modal is
    // named here.
    road.push_back({"PvE command menu", "pve-menu",
                    [] { return onStage<ZR_LayerPveCommand>() != nullptr && !waitBoxShown() && pveButton(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the PvE button again";
                        return pveButton();
                    },
                    false, nullptr});

    road.push_back(backAtHub("main hub after the PvE menu", pvpButton, "PvP button"));

    road.push_back({"PvP command menu", "pvp-menu",
                    [] { return onStage<ZR_LayerPvpCommand>() != nullptr && !waitBoxShown() && pvpButton(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the PvP button again";
                        return pvpButton();
                    },
                    false, nullptr});

    road.push_back(backAtHub("main hub after the PvP menu",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onClickOpenAuto)); },
                             "strength advice button"));

    // The part ends with the tap on the close button and does not wait for the hub itself.
    // Whatever follows in the road has to begin with a step that does.
    road.push_back({"strength advice", "strength-advice",
                    [] { return onStage<ZR_LayerAutoMatic>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerAutoMatic>(), menu_selector(ZR_LayerAutoMatic::onCloseClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerAutoMatic>(); }});
}

}  // namespace walk
