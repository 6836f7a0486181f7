// The walk through the daily missions window and the online reward.
#include "WalkSteps.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Reward/ZR_LayerOnlineReward.h"
#include "Game/Reward/ZR_LayerTask.h"
#include "Game/Reward/ZR_NodeOnlineReward.h"
#include "Game/Reward/ZR_NodeTaskUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"

// Appends the steps that claim the reward of one finished mission and then the online reward, both
// reached from the hub. The helpers return a window or row only when it is ready to be used and
// null otherwise, so conditions test them and actions call them again for the node to tap. Later
// steps rely on the earlier ones: the mission must have been claimed and its row gone before the
// road leaves the window for the online reward.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The mission window with its rows and nothing over it.
ZR_LayerTask* missionsShown()
{
    ZR_LayerTask* window = onStage<ZR_LayerTask>();
    // The null test on the window comes first and the table test last, since the search for rows
    // below needs both.
    if (!window || waitBoxShown() || messageBoxShown() || onStage<ZR_LayerRewardMore>() || !window->getTable())
        return nullptr;
    // A table without rows yet gives null, so a window that is still filling is not taken for one
    // whose mission is gone.
    return find<ZR_NodeTaskUnit>(window->getTable()) ? window : nullptr;
}

// The shown row of a mission.
ZR_NodeTaskUnit* rowOf(unsigned short missionId)
{
    ZR_LayerTask* window = missionsShown();
    std::vector<ZR_NodeTaskUnit*> rows;
    // The conditional keeps getTable() from being called on a null window, which is what
    // missionsShown() returns while a box or reward covers the missions.
    findAll<ZR_NodeTaskUnit>(window ? window->getTable() : nullptr, rows);
    for (ZR_NodeTaskUnit* row : rows)
        if (row->getMissionId() == missionId)
            return row;
    // Null has several causes: the mission has no row, or the window is absent or covered. A
    // caller that wants to know the row is gone must test missionsShown() as well.
    return nullptr;
}

ZR_LayerRewardMore* missionReward()
{
    ZR_LayerRewardMore* popup = onStage<ZR_LayerRewardMore>();
    return popup && !waitBoxShown() ? popup : nullptr;
}

// The main screen's online reward entry, shown and ready.
ZR_NodeOnlineReward* onlineReady()
{
    // The hub test comes first, so the entry is not reported while another screen is in front of
    // the hub.
    if (!hubShown())
        return nullptr;
    ZR_NodeOnlineReward* node = find<ZR_NodeOnlineReward>(onStage<ZR_LayerMain>());
    // The visible take label is the sign that the reward can be collected; an entry without it
    // yields null.
    return node && node->isVisible() && node->getLabelTake() && node->getLabelTake()->isVisible() ? node : nullptr;
}

ZR_LayerOnlineReward* onlineWindow()
{
    ZR_LayerOnlineReward* window = onStage<ZR_LayerOnlineReward>();
    // As with the entry, a visible label decides: the window is passed on only when its get label
    // is shown.
    return window && window->getLabelGet() && window->getLabelGet()->isVisible() ? window : nullptr;
}

// While the online reward window is still on stage this gives null even if the confirm window is
// there too, so the claim step and the received step cannot both match.
ZR_LayerOnlineRewardConfirm* onlineConfirm()
{
    return onStage<ZR_LayerOnlineReward>() ? nullptr : onStage<ZR_LayerOnlineRewardConfirm>();
}

}  // namespace

void walkRewardTasks(Road& road)
{
    road.push_back(backAtHub("main hub, to the missions",
                             [] {
                                 return itemBoundTo(onStage<ZR_LayerMain>(),
                                                    menu_selector(ZR_LayerMain::onClickOpenMission));
                             },
                             "missions entry"));

    // Mission 1 is the one the road claims. Its row must exist and its reward button be enabled,
    // so a listed but unfinished mission does not satisfy the step.
    road.push_back({"mission window, the campaign mission done", "missions",
                    [] {
                        ZR_NodeTaskUnit* done = rowOf(1);
                        return done && done->getRewardButton() && done->getRewardButton()->isEnabled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the done mission's claim button";
                        return itemBoundTo(rowOf(1), menu_selector(ZR_NodeTaskUnit::onGetRewardClick));
                    },
                    false, nullptr});
    // This marks the claim step just pushed, so it has to come before the next push_back.
    road.back().moves = "+silver +gold";

    road.push_back({"mission reward", "mission-reward", [] { return missionReward() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(missionReward(), cccontrol_selector(ZR_LayerRewardMore::onCommitClicked));
                    },
                    false, [] { return (CCNode*)missionReward(); }});

    // rowOf(1) is also null when the window is covered, so missionsShown() is tested first;
    // together they mean that the list is in view and the mission has left it.
    road.push_back({"mission window, the claimed mission gone", "missions-claimed",
                    [] { return missionsShown() && !rowOf(1); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(missionsShown(), menu_selector(ZR_LayerTask::onCloseClick));
                    },
                    false, nullptr});

    // This waits for more than the hub: onlineReady() also wants the take label visible, so the
    // road stays here until the reward can be collected.
    road.push_back({"main hub, the online reward ready", "online-reward-entry",
                    [] { return onlineReady() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the online reward entry";
                        return itemBoundTo(onlineReady(), menu_selector(ZR_NodeOnlineReward::onButtonClick));
                    },
                    false, nullptr});

    road.push_back({"online reward window", "online-reward", [] { return onlineWindow() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the claim button";
                        // The claim button is bound to a handler named onBackClick. The confirm
                        // window has a handler of the same name in its own class, so the class in
                        // the selector must match the window searched.
                        return itemBoundTo(onlineWindow(), menu_selector(ZR_LayerOnlineReward::onBackClick));
                    },
                    false, [] { return (CCNode*)onlineWindow(); }});
    road.back().moves = "+silver +gold";

    // The confirm window counts only after the claim window has gone and no wait box is left. Its
    // button is a control, not a menu item, hence the other lookup.
    road.push_back({"online reward received", "online-reward-received",
                    [] { return onlineConfirm() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(onlineConfirm(),
                                              cccontrol_selector(ZR_LayerOnlineRewardConfirm::onBackClick));
                    },
                    false, [] { return (CCNode*)onlineConfirm(); }});
}

}  // namespace walk
