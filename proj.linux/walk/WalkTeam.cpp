// The walk through the lineup: the lineup and equipment pages, their pickers, the lieutenant boxes and a team compare.
#include "WalkSteps.h"

#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_LayerAidGerBox.h"
#include "Game/Team/ZR_LayerGerAidHelp.h"
#include "Game/Team/ZR_LayerGerCommand.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_LayerGerTeam.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Team/ZR_TeamData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

// The equipment change picker, opened from the equipment page (WalkItem.cpp).
void walkEquipChange(Road& road);

namespace {

// The equipment page with nothing over it, showing a general of that kind.
bool equipmentShown(unsigned char kind)
{
    ZR_LayerGerEquipment* page = onStage<ZR_LayerGerEquipment>();
    return page && page->isRunning() && page->getShowGer() != 0 && page->getShowKind() == kind &&
           !onStage<ZR_LayerGerAidHelp>() && !waitBoxShown() && !messageBoxShown();
}

// The lineup page's icon of the first lieutenant slot holding a general.
CCNode* lieutenantIcon()
{
    std::vector<ZR_NodeGerAid*> icons;
    findAll<ZR_NodeGerAid>(onStage<ZR_LayerGerTeam>(), icons);
    for (ZR_NodeGerAid* icon : icons)
        if (icon->getType() == 6)
            if (CCNode* b = itemBoundTo(icon, menu_selector(ZR_NodeGerAid::onIconClick))) return b;
    return nullptr;
}

// The hub's lineup heads that show a general and can be tapped.
int lineupHeads()
{
    static const SEL_MenuHandler heads[] = {
        menu_selector(ZR_LayerMain::onGer1Click), menu_selector(ZR_LayerMain::onGer2Click),
        menu_selector(ZR_LayerMain::onGer3Click), menu_selector(ZR_LayerMain::onGer4Click),
        menu_selector(ZR_LayerMain::onGer5Click), menu_selector(ZR_LayerMain::onGer6Click),
    };
    ZR_LayerMain* hub = onStage<ZR_LayerMain>();
    int shown = 0;
    for (int i = 0; hub && i < 6; ++i)
        if (hub->getHeadState(i) >= 0 && itemBoundTo(hub, heads[i])) ++shown;
    return shown;
}

CCNode* equipmentButton(SEL_MenuHandler handler)
{
    return itemBoundTo(onStage<ZR_LayerGerEquipment>(), handler);
}

}  // namespace

void walkTeam(Road& road)
{
    // With every place of the lineup filled each of the six heads shows a general
    // and opens the equipment page (as the bottom bar's lineup button does); the
    // lineup page is the equipment page's lineup button away.
    road.push_back({"main hub, to the lineup", nullptr,
                    [] {
                        return hubShown() && lineupHeads() == 6 &&
                               itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onRoleClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first lineup head";
                        return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onGer1Click));
                    },
                    false, nullptr});

    road.push_back({"equipment page", "equipment",
                    [] {
                        TeamDataStruct* first = ZR_TeamData::getInstance()->getTeamMemberByIndex(0);
                        ZR_LayerGerEquipment* page = onStage<ZR_LayerGerEquipment>();
                        return onStage<ZR_LayerGerCommand>() && equipmentShown(ZR_LayerGerEquipment::kKindLineup) &&
                               first && first->ger && page->getShowGer() == first->ger->getGerID();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the weapon slot";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onWeapon1Click));
                    },
                    false, nullptr});

    walkEquipChange(road);

    road.push_back({"equipment page after the picker", nullptr,
                    [] { return equipmentShown(ZR_LayerGerEquipment::kKindLineup); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the change general button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onChangeClick));
                    },
                    false, nullptr});

    road.push_back({"general picker for a lineup position", "lineup-picker",
                    [] {
                        ZR_NodeGerList* list = onStage<ZR_NodeGerList>();
                        return list && list->isRunning() && !onStage<ZR_LayerGerEquipment>() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the picker's close button";
                        return controlBoundTo(onStage<ZR_NodeGerList>(), cccontrol_selector(ZR_NodeGerList::onListCloseClick));
                    },
                    false, nullptr});

    road.push_back({"equipment page after the general picker", nullptr,
                    [] { return !onStage<ZR_NodeGerList>() && equipmentShown(ZR_LayerGerEquipment::kKindLineup); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the lineup button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onTeamClick));
                    },
                    false, nullptr});

    road.push_back({"lineup page", "lineup",
                    [] {
                        ZR_LayerGerTeam* page = onStage<ZR_LayerGerTeam>();
                        return page && page->isRunning() && !waitBoxShown() && lieutenantIcon();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first lieutenant's icon";
                        return lieutenantIcon();
                    },
                    false, nullptr});

    road.push_back({"equipment page of a lieutenant", "equipment-lieutenant",
                    [] { return !onStage<ZR_LayerGerTeam>() && equipmentShown(ZR_LayerGerEquipment::kKindLieutenant); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the lieutenant help button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onAddHpClick));
                    },
                    false, nullptr});

    road.push_back({"lieutenant help", "lieutenant-help",
                    [] { return onStage<ZR_LayerGerAidHelp>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help's close button";
                        return itemBoundTo(onStage<ZR_LayerGerAidHelp>(), menu_selector(ZR_LayerGerAidHelp::onCloseClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerGerAidHelp>(); }});

    road.push_back({"lieutenant panel after the help", nullptr,
                    [] { return equipmentShown(ZR_LayerGerEquipment::kKindLieutenant); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attribute refresh button";
                        return equipmentButton(menu_selector(ZR_LayerGerEquipment::onResetClick));
                    },
                    false, nullptr});

    road.push_back({"lieutenant attribute refresh", "lieutenant-box",
                    [] {
                        ZR_LayerAidGerBox* box = onStage<ZR_LayerAidGerBox>();
                        return box && box->isRunning() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onStage<ZR_LayerAidGerBox>(), cccontrol_selector(ZR_LayerAidGerBox::onBackClick));
                    },
                    false, nullptr});

    road.push_back({"lieutenant panel after the refresh window", nullptr,
                    [] { return !onStage<ZR_LayerAidGerBox>() && equipmentShown(ZR_LayerGerEquipment::kKindLieutenant); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
