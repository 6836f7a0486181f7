// The walk through the adventure map, its encounters, the explorer shops and the collect dialog; with
// tools/demo/levelup.json the first explore step raises the role to level 31, with its level-up window and the
// god challenge's new-function tip.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Explore/ZR_LayerAdventureCollectReward.h"
#include "Game/Explore/ZR_LayerAdventureReward.h"
#include "Game/Explore/ZR_NodeAdventureDetail.h"
#include "Game/Explore/ZR_NodeFastCollect.h"
#include "Game/Explore/ZR_NodeGerShop.h"
#include "Game/Explore/ZR_NodeItemShop.h"
#include "Game/Explore/ZR_NodeQuickSearch.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_LayerRoleLevelUp.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Adds to the road the steps that go from the hub through the PvE menu to the adventure map, then
// through its shops, the collect dialog, two explore taps and the auto-explore switch, and on to
// the hub's main button. The steps written out here pair a condition read from the live scene with
// a function that writes a note and hands back the node to tap. The helpers search the stage anew
// at each call, so no window pointer is carried from one step to the next. Order matters: a step
// waits for the window its predecessor's tap opens, and often for the earlier window to be gone.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The map, settled, with nothing over it.
ZR_LayerAdventure* mapAtRest()
{
    ZR_LayerAdventure* map = onStage<ZR_LayerAdventure>();
    // The null test on getQuick() is part of being settled, so exploreButton can use the panel
    // with no check of its own. The two shops, the fast-collect dialog, the level-up window and
    // the new-function tip are not tested here; steps that follow one of them must ask for its
    // absence themselves.
    if (!map || !map->isRunning() || waitBoxShown() || messageBoxShown() || onStage<ZR_LayerAdventureReward>() ||
        onStage<ZR_NodeAdventureDetail>() || onStage<ZR_LayerAdventureCollectReward>() || !map->getQuick())
        return nullptr;
    return map;
}

// The map's marker of encounter `id`, or null.
ZR_NodeDungeonCooinate* markerOf(int id)
{
    // An unsettled map gives null just as a missing marker does, so a step that asks for a marker
    // also waits for the map to come to rest.
    ZR_LayerAdventure* map = mapAtRest();
    if (!map)
        return nullptr;
    // Markers are gathered from the whole tree under the map and the first match wins. Both tests
    // are needed: a marker with node id 501 but a chapter type other than 1 is passed over.
    std::vector<ZR_NodeDungeonCooinate*> markers;
    findAll<ZR_NodeDungeonCooinate>(map, markers);
    for (ZR_NodeDungeonCooinate* marker : markers)
        if (marker->getChapterType() == 1 && marker->getNodeId() == id)
            return marker;
    return nullptr;
}

// The menu item of the encounter's marker, found by its click handler rather than by its place in
// the marker's tree.
CCNode* markerButton(int id)
{
    return itemBoundTo(markerOf(id), menu_selector(ZR_NodeDungeonCooinate::onGetChapterClick));
}

// The quick panel's item that starts an explore step. It is null while the map is covered or
// waiting, so a step can use it both as its condition and as its tap target.
CCNode* exploreButton()
{
    ZR_LayerAdventure* map = mapAtRest();
    return map ? itemBoundTo(map->getQuick(), menu_selector(ZR_NodeQuickSearch::onActivityClicked)) : nullptr;
}

// The window of class T once it runs with no wait box or message box up, else null. Unlike
// mapAtRest it does not look for other windows lying over T, so a step that cares about those adds
// its own onStage test.
template <class T>
T* settled()
{
    T* window = onStage<T>();
    return window && window->isRunning() && !waitBoxShown() && !messageBoxShown() ? window : nullptr;
}

// Reads the stored setting, not the look of the switch. A key that was never written counts as
// off.
bool autoOn()
{
    return CCUserDefault::sharedUserDefault()->getBoolForKey("autoGoDiscovery", false);
}

// The explore times the map shows, against the role data's.
std::function<bool(long long&, long long&)> exploreTimes()
{
    // The label is looked up through onStage and not mapAtRest, so it can still be read while a
    // reward pop-up covers the map. With no map on stage the label function gives null.
    return labelCounter(
        [] {
            ZR_LayerAdventure* map = onStage<ZR_LayerAdventure>();
            return map ? map->getSearchCount() : nullptr;
        },
        [] { return (long long)ZR_RoleData::getInstance()->getDiscoveryTimes(); });
}

}  // namespace

// Pushes the steps in the order they are to be played. The conditions and tap functions written
// here are only stored, so nothing they look up has to exist when the road is built.
void walkExplore(Road& road)
{
    road.push_back(backAtHub("main hub, to the PvE menu for the adventure map", pveButton, "PvE button"));
    road.push_back(pveEntry("PvE command menu, to the adventure map",
                            menu_selector(ZR_LayerPveCommand::onAdventureClick), "adventure entry"));

    // Three encounters are asked for by marker, while 8888 is asked for by its button because that
    // is what gets tapped. With 501, 505 and 8888 drawn but 6666 still missing, the step is not
    // ready.
    road.push_back({"adventure map with its encounters and shops", "explore-map",
                    [] { return markerOf(501) && markerOf(505) && markerOf(6666) && markerButton(8888); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the item shop";
                        return markerButton(8888);
                    },
                    false, nullptr});

    // The shop is asked for its own cell count, so an open window whose goods have not arrived,
    // with 0 cells, does not pass.
    road.push_back({"item shop with its goods", "explore-item-shop",
                    [] {
                        ZR_NodeItemShop* shop = settled<ZR_NodeItemShop>();
                        return shop && shop->getTable() && shop->numberOfCellsInTableView(shop->getTable()) > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        // The close button is a CCControl and not a menu item, so it is searched
                        // for with a cccontrol_selector; the map markers use a menu_selector. The
                        // selector kind must match the widget.
                        return controlBoundTo(settled<ZR_NodeItemShop>(), cccontrol_selector(ZR_NodeItemShop::onCloseClick));
                    },
                    false, nullptr});

    // markerButton alone would not do here, since mapAtRest takes no notice of an item shop that
    // is still on stage.
    road.push_back({"adventure map, to the general shop", nullptr,
                    [] { return !onStage<ZR_NodeItemShop>() && markerButton(6666); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the general shop";
                        return markerButton(6666);
                    },
                    false, nullptr});

    // Slot 0 stands in for the whole offer: once the first general is there, the shop counts as
    // filled.
    road.push_back({"general shop with its generals", "explore-general-shop",
                    [] {
                        ZR_NodeGerShop* shop = settled<ZR_NodeGerShop>();
                        return shop && shop->offerOfSlot(0) != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(settled<ZR_NodeGerShop>(), cccontrol_selector(ZR_NodeGerShop::onCloseClick));
                    },
                    false, nullptr});

    // The general shop has to be gone for the same reason as the item shop before it: the map's
    // own test does not see it.
    road.push_back({"adventure map, to the treasure", nullptr,
                    [] { return !onStage<ZR_NodeGerShop>() && markerButton(505); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the treasure encounter";
                        return markerButton(505);
                    },
                    false, nullptr});

    // The dialog can be up before its time is written, so the step waits for text in the label.
    // The label pointer is tested before its text is read.
    road.push_back({"collect dialog of the treasure", "explore-collect",
                    [] {
                        ZR_NodeFastCollect* dialog = settled<ZR_NodeFastCollect>();
                        return dialog && dialog->getTimeLabel() && !blank(textOf(dialog->getTimeLabel()));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(settled<ZR_NodeFastCollect>(),
                                              cccontrol_selector(ZR_NodeFastCollect::onGameBackClick));
                    },
                    false, nullptr});

    // The fast-collect dialog is another window mapAtRest does not check, so its absence is asked
    // for beside the button.
    road.push_back({"adventure map, the quick-explore panel", "explore-quick",
                    [] { return !onStage<ZR_NodeFastCollect>() && exploreButton(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the explore button";
                        return exploreButton();
                    },
                    false, nullptr});
    // Both fields belong to the step pushed just above and are reached through road.back(). A step
    // inserted between the push and these two lines would receive them instead.
    road.back().moves = "-explore +exp +silver -count";
    road.back().counter = exploreTimes();

    // The pop-up takes a touch at any point, so whichever label is found first inside it serves as
    // the target.
    road.push_back({"explore step reward, a double crit", "explore-step",
                    [] { return settled<ZR_LayerAdventureReward>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the pop-up, which takes every touch";
                        return find<CCLabelTTF>(onStage<ZR_LayerAdventureReward>());
                    },
                    true, nullptr});

    // An open detail window is not enough: its data must be set and carry id 502, the encounter
    // the explore step turned up. The data pointer is tested before the id is read, and the reward
    // pop-up must have left the stage, which settled does not check.
    road.push_back({"adventure detail of the new encounter", "explore-detail",
                    [] {
                        ZR_NodeAdventureDetail* detail = settled<ZR_NodeAdventureDetail>();
                        return detail && detail->getExplorerData() && detail->getExplorerData()->getID() == 502 &&
                               !onStage<ZR_LayerAdventureReward>();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(settled<ZR_NodeAdventureDetail>(),
                                              cccontrol_selector(ZR_NodeAdventureDetail::onOKClick));
                    },
                    false, nullptr});

    // The role data must agree with the window. A window that is up while the level still reads 30
    // keeps the step waiting, and so does a detail window that has not closed.
    road.push_back({"role level-up window, level 30 to 31", "explore-levelup",
                    [] {
                        return !onStage<ZR_NodeAdventureDetail>() && settled<ZR_LayerRoleLevelUp>() &&
                               ZR_RoleData::getInstance()->getLevel() == 31;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(settled<ZR_LayerRoleLevelUp>(),
                                              cccontrol_selector(ZR_LayerRoleLevelUp::onConfirmClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerRoleLevelUp>(); }});

    // The tip follows the level-up window, so the step holds back until that window is off the
    // stage.
    road.push_back({"new-function tip of the god challenge", "explore-newfunc",
                    [] { return !onStage<ZR_LayerRoleLevelUp>() && settled<ZR_LayerNewFuncTip>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(settled<ZR_LayerNewFuncTip>(), menu_selector(ZR_LayerNewFuncTip::onCloseClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerNewFuncTip>(); }});

    // The tip is not among the windows mapAtRest looks for, so it is named here. Asking for marker
    // 502 confirms that the encounter seen in the detail window has also been placed on the map.
    road.push_back({"adventure map with the new encounter, exploring again", nullptr,
                    [] {
                        return !onStage<ZR_NodeAdventureDetail>() && !onStage<ZR_LayerNewFuncTip>() && markerOf(502) &&
                               exploreButton();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the explore button";
                        return exploreButton();
                    },
                    false, nullptr});
    // The second explore tap is given the same moves as the first and a counter of its own, again
    // on the step just pushed.
    road.back().moves = "-explore +exp +silver -count";
    road.back().counter = exploreTimes();

    // Both flags are needed. A reply that has come in while the animation still plays does not
    // pass, nor does a finished animation with no reply.
    road.push_back({"collect reward of the levy found", "explore-collect-reward",
                    [] {
                        ZR_LayerAdventureCollectReward* reward = settled<ZR_LayerAdventureCollectReward>();
                        return reward && reward->isReplyReceived() && reward->isAnimationDone();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(settled<ZR_LayerAdventureCollectReward>(),
                                              cccontrol_selector(ZR_LayerAdventureCollectReward::onCommitClicked));
                    },
                    false, nullptr});

    // This step needs the setting to be off beforehand. CCUserDefault keeps its values between
    // runs, so a setting left on would hold the walk here.
    road.push_back({"adventure map, to auto explore", nullptr,
                    [] { return !onStage<ZR_LayerAdventureCollectReward>() && mapAtRest() && !autoOn(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the auto-explore switch";
                        return itemBoundTo(mapAtRest(), menu_selector(ZR_LayerAdventure::onAotuResearchClick));
                    },
                    false, nullptr});

    // Reading the setting back shows that the tap took effect. The same handler serves both
    // directions, so a second tap on the switch turns it off again.
    road.push_back({"adventure map with auto explore on", "explore-auto",
                    [] { return mapAtRest() && autoOn(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the auto-explore switch off";
                        return itemBoundTo(mapAtRest(), menu_selector(ZR_LayerAdventure::onAotuResearchClick));
                    },
                    false, nullptr});

    // Waiting for off before leaving means the stored setting ends as the auto-explore step needs
    // to find it on the next run.
    road.push_back({"adventure map, auto explore off", nullptr, [] { return mapAtRest() && !autoOn(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
