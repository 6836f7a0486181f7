// The walk through the world-boss raid screens: the boss screen, its panels, the drum, a boss fight and its result
// window, the paid revive, then the NanMan screen before its opening.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/Raid/ZR_NodeHuLao.h"
#include "Game/Raid/ZR_NodeHuLaoPreReport.h"
#include "Game/Raid/ZR_NodeNanMan.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Startup/ZR_SceneMain.h"

// Takes the HuLao boss through its panels, a fight, a death and a paid revival, then looks at
// NanMan while it is closed. The state of a boss is read from its event record and from which of
// its nodes are visible, and successive steps wait for opposite states: a panel open then gone,
// the dead node shown then hidden. Steps that spend or gain something are marked right after they
// are pushed, through the road's last element. The hub is passed twice, as each boss is entered
// from the PvE menu.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Kept in the unnamed namespace: WalkNewPlayer.cpp has a battle() of its own in the same outer
// namespace, and the two must not clash at link time.
ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// The boss screen of class T with nothing over it and its record in.
template <class T>
T* bossShown()
{
    // The event record is part of the test, so callers may read it without a check once this
    // returns non-null. The ranking and drum panels are not tested here; steps that care about
    // them ask the boss itself.
    T* boss = onStage<T>();
    if (!boss || battle() || waitBoxShown() || messageBoxShown() || !boss->getEventData())
        return nullptr;
    return boss;
}

// Null with no battle, with no result window yet, or with a window of another class.
ZR_LayerResultHuLao* result()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<ZR_LayerResultHuLao*>(scene->getResultWindow()) : nullptr;
}

}  // namespace

// Appends to the road and relies on its last element after some of the pushes, so a moves or
// counter line must stay directly below the step it belongs to.
void walkRaidBoss(Road& road)
{
    road.push_back(backAtHub("main hub, to the PvE menu for the world bosses", pveButton, "PvE button"));
    road.push_back(pveEntry("PvE command menu, to HuLao", menu_selector(ZR_LayerPveCommand::onHulaoClick),
                            "HuLao entry"));

    // An open event is not enough: the life node must be visible too, so a boss screen waiting for
    // a revival does not match.
    road.push_back({"HuLao world boss, running", "hulao",
                    [] {
                        ZR_NodeHuLao* boss = bossShown<ZR_NodeHuLao>();
                        return boss && boss->getEventData()->getIsOpen() && boss->getNodeLife()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        // The buttons are found by handlers named through ZR_NodeWorldBoss, though
                        // the search starts at the ZR_NodeHuLao node.
                        note = "tapped the damage ranking button";
                        return itemBoundTo(onStage<ZR_NodeHuLao>(), menu_selector(ZR_NodeWorldBoss::onReportClick));
                    },
                    false, nullptr});

    road.push_back({"HuLao damage ranking", "hulao-rank",
                    [] {
                        ZR_NodeHuLao* boss = bossShown<ZR_NodeHuLao>();
                        return boss && boss->getRankPanel() != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close-ranking button";
                        return itemBoundTo(onStage<ZR_NodeHuLao>(), menu_selector(ZR_NodeWorldBoss::onScoreBackClicked));
                    },
                    false, nullptr});

    // Both panels must be gone, so the tap on the drum button waits until the ranking has really
    // closed.
    road.push_back({"HuLao world boss, to the drum", nullptr,
                    [] {
                        ZR_NodeHuLao* boss = bossShown<ZR_NodeHuLao>();
                        return boss && !boss->getRankPanel() && !boss->getAddBuffLayer();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the drum button";
                        return itemBoundTo(onStage<ZR_NodeHuLao>(), menu_selector(ZR_NodeWorldBoss::onAddBuffClick));
                    },
                    false, nullptr});

    // The button is searched for inside the drum layer only. The action uses the boss without a
    // null check and so depends on the condition having held.
    road.push_back({"HuLao drum panel", "hulao-drum",
                    [] {
                        ZR_NodeHuLao* boss = bossShown<ZR_NodeHuLao>();
                        return boss && boss->getAddBuffLayer() != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first tier's drum button";
                        return itemBoundTo(onStage<ZR_NodeHuLao>()->getAddBuffLayer(),
                                           menu_selector(ZR_NodeWorldBoss::onBufferOneClick));
                    },
                    false, [] { return onStage<ZR_NodeHuLao>() ? onStage<ZR_NodeHuLao>()->getAddBuffLayer() : nullptr; }});
    // The drum buff the screen shows, raised by the server's buff push.
    road.back().moves = "-gold +count";
    // Two readings of the same count: the label on the screen and the number in the event record.
    // Without a boss or its record the second gives -1, which cannot be mistaken for a count of 0.
    road.back().counter = labelCounter(
        [] {
            ZR_NodeHuLao* boss = onStage<ZR_NodeHuLao>();
            return boss ? boss->getBuffNum() : nullptr;
        },
        [] {
            ZR_NodeHuLao* boss = onStage<ZR_NodeHuLao>();
            return boss && boss->getEventData() ? (long long)boss->getEventData()->getBuffNum() : -1LL;
        });

    // No step closes the drum panel, so this one waits for it to go away after the drum tap before
    // it attacks.
    road.push_back({"HuLao world boss, to the fight", nullptr,
                    [] {
                        ZR_NodeHuLao* boss = bossShown<ZR_NodeHuLao>();
                        return boss && !boss->getAddBuffLayer() && boss->getNodeLife()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attack button";
                        return itemBoundTo(onStage<ZR_NodeHuLao>(), menu_selector(ZR_NodeWorldBoss::onBattleClick));
                    },
                    false, nullptr});

    // Kind 4 sets this fight apart from others in the same battle scene, and the fight must still
    // be running, since a finished one belongs to the result step.
    road.push_back({"HuLao boss battle", "hulao-battle",
                    [] {
                        ZR_SceneGame* scene = battle();
                        return scene && scene->getFight() && scene->getFight()->fightKind == 4 && scene->isPlaying() &&
                               !scene->isOver();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the speed-up button";
                        return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
                    },
                    true, nullptr});

    // A window that is already leaving is passed over, so the confirm button is not tapped a
    // second time. The button is found by its handler, onCallGerClick.
    road.push_back({"HuLao fight result", "hulao-result",
                    [] { return result() != nullptr && !result()->isLeaving() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return itemBoundTo(result(), menu_selector(ZR_LayerResultHuLao::onCallGerClick));
                    },
                    false, nullptr});

    // The visible die node is the sign that the player's side is down after the fight; a boss
    // screen without it keeps the walk waiting.
    road.push_back({"HuLao world boss, waiting to revive", "hulao-revive",
                    [] {
                        ZR_NodeHuLao* boss = bossShown<ZR_NodeHuLao>();
                        return boss && boss->getNodeDie()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the revive button";
                        return itemBoundTo(onStage<ZR_NodeHuLao>(), menu_selector(ZR_NodeWorldBoss::onRelifeClick));
                    },
                    false, nullptr});
    // Set on the revive step just pushed: the tap is expected to cost gold, with no count to
    // follow as the drum has.
    road.back().moves = "-gold";

    // Asks for the life node shown and the die node hidden, so a screen that has changed only one
    // of them does not yet count as revived.
    road.push_back({"HuLao world boss revived", nullptr,
                    [] {
                        ZR_NodeHuLao* boss = bossShown<ZR_NodeHuLao>();
                        return boss && boss->getNodeLife()->isVisible() && !boss->getNodeDie()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the previous-boss button";
                        return itemBoundTo(onStage<ZR_NodeHuLao>(), menu_selector(ZR_NodeWorldBoss::onPreReportClick));
                    },
                    false, nullptr});

    // The win node must be visible and the list of lucky players filled: one row is enough, while
    // an empty list keeps the step waiting.
    road.push_back({"HuLao previous boss with its lucky players", "hulao-previous",
                    [] {
                        ZR_NodeHuLaoPreReport* panel = onStage<ZR_NodeHuLaoPreReport>();
                        return panel && !waitBoxShown() && panel->getNodeWin()->isVisible() &&
                               panel->getLuckyRows()->getChildrenCount() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onStage<ZR_NodeHuLaoPreReport>(),
                                              cccontrol_selector(ZR_NodeHuLaoPreReport::onBackClick));
                    },
                    false, nullptr});

    // bossShown() does not look for the previous-boss panel, so its absence is tested here before
    // the main button is tapped.
    road.push_back({"HuLao world boss after the previous boss", nullptr,
                    [] { return bossShown<ZR_NodeHuLao>() != nullptr && !onStage<ZR_NodeHuLaoPreReport>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    // NanMan, further along the PvE menu's row: closed, counting down to its opening.
    road.push_back(backAtHub("main hub, to the PvE menu for NanMan", pveButton, "PvE button"));
    road.push_back(pveEntry("PvE command menu, to NanMan", menu_selector(ZR_LayerPveCommand::onNanManClick),
                            "NanMan entry"));

    // The opposite of the HuLao start: the event must not be open and its not-active node must
    // exist and be visible. The node is tested for null before its visibility is read.
    road.push_back({"NanMan world boss, before its opening", "nanman",
                    [] {
                        ZR_NodeNanMan* boss = bossShown<ZR_NodeNanMan>();
                        return boss && !boss->getEventData()->getIsOpen() && boss->getNotActive() &&
                               boss->getNotActive()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
