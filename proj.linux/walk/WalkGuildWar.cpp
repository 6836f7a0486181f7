// The walk through the guild war's status, map, fighter detail, attack, reports and result window.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/GuildWar/ZR_LayerResultUnionWar.h"
#include "Game/GuildWar/ZR_LayerUnionFightDetail.h"
#include "Game/GuildWar/ZR_LayerUnionWar.h"
#include "Game/GuildWar/ZR_LayerUnionWarHelp.h"
#include "Game/GuildWar/ZR_LayerUnionWarMain.h"
#include "Game/GuildWar/ZR_LayerUnionWarReport.h"
#include "Game/GuildWar/ZR_UnionWarDataManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

// Appends to a Road the steps that lead from the main hub into the guild war, through its screens
// and two fights, and back out. A step pairs a condition on what is on stage with a function that
// finds the button to tap, and that tap opens the screen the next step expects, so the order of
// the steps matters. The helpers look a screen up afresh on every call and give null or false
// until it is ready, so no screen pointer is kept from one step to the next. The ordinary screens
// count only once the battle scene is gone, while the battle steps need that scene with the right
// kind of fight.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The enemy fighter the walk looks at and attacks.
const unsigned int kTarget = 40001;

bool settled()
{
    // A battle scene on stage also counts as unsettled. The screen helpers built on this therefore
    // stay null during a fight, and the steps at the battle's own result windows must test
    // waitBoxShown() by themselves.
    return !waitBoxShown() && !messageBoxShown() && !onStage<ZR_SceneGame>();
}

bool warHubShown()
{
    // The hub counts only when it holds no sub-layer and neither war screen is on stage. The same
    // test serves before the first visit, between the two visits and after the war, so it also
    // proves that a close button has done its work.
    ZR_LayerGuildMain* hub = onStage<ZR_LayerGuildMain>();
    return hub && hub->isRunning() && !hub->getSubLayer() && settled() && !onStage<ZR_LayerUnionWar>() &&
           !onStage<ZR_LayerUnionWarMain>();
}

ZR_LayerUnionWar* statusScreen()
{
    // Null covers three cases alike: no such layer, a layer that is not running yet, and one with
    // a box or battle on stage. Conditions test the result before they call a method on it.
    ZR_LayerUnionWar* screen = onStage<ZR_LayerUnionWar>();
    return screen && screen->isRunning() && settled() ? screen : nullptr;
}

ZR_LayerUnionWarMain* warMap()
{
    ZR_LayerUnionWarMain* map = onStage<ZR_LayerUnionWarMain>();
    // A map without a single fighter node is treated as not there, because the layer can be
    // running before it has been filled. Steps that look for fighters can then rely on a filled
    // map.
    if (!map || !map->isRunning() || !settled() || !find<ZR_NodeUnionFightUnite>(map))
        return nullptr;
    return map;
}

ZR_NodeUnionFightUnite* targetNode()
{
    std::vector<ZR_NodeUnionFightUnite*> nodes;
    // Both conditions that use this function test warMap() first, so their search starts from a
    // map that is ready. Keep that order when adding another condition.
    findAll<ZR_NodeUnionFightUnite>(warMap(), nodes);
    for (ZR_NodeUnionFightUnite* node : nodes)
        if (!node->getIsOur() && node->getRoleId() == kTarget)
            return node;
    return nullptr;
}

ZR_LayerUnionWarHelp* helpWindow()
{
    ZR_LayerUnionWarHelp* help = onStage<ZR_LayerUnionWarHelp>();
    return help && help->isRunning() && settled() ? help : nullptr;
}

ZR_LayerUnionWarReport* reports()
{
    ZR_LayerUnionWarReport* list = onStage<ZR_LayerUnionWarReport>();
    // At least one report row is required, since the first visit taps a button inside a row. The
    // same rule holds when the list is only to be closed after the replay.
    return list && list->isRunning() && settled() && find<ZR_NodeUnionReportUnite>(list) ? list : nullptr;
}

ZR_LayerUnionFightDetail* detail()
{
    ZR_LayerUnionFightDetail* screen = onStage<ZR_LayerUnionFightDetail>();
    // The screen counts only once its history has at least one row, so an opened but still empty
    // detail does not pass.
    return screen && screen->isRunning() && settled() && find<ZR_NodeUnionFightDetailUnite>(screen) ? screen
                                                                                                  : nullptr;
}

ZR_SceneGame* warBattle(int kind)
{
    ZR_SceneGame* scene = onStage<ZR_SceneGame>();
    // The fight data is tested for null before its kind is read. Kind and replay type are both
    // needed: the king contest's replays also have fightKind 7, but with replay type 1 instead of
    // 5, so the kind alone would not tell the two apart.
    return scene && scene->getFight() && scene->getFight()->fightKind == kind && scene->getReplayType() == 5 ? scene
                                                                                                             : nullptr;
}

ZR_LayerResultRepLay* replayResult()
{
    ZR_SceneGame* scene = warBattle(7);
    // The cast gives null both while the scene has no result window and when the window is of
    // another class. A non-null result therefore means that the replay has reached its own result
    // window.
    return scene ? dynamic_cast<ZR_LayerResultRepLay*>(scene->getResultWindow()) : nullptr;
}

ZR_LayerResultUnionWar* attackResult()
{
    ZR_SceneGame* scene = warBattle(10);
    // An attack ends in a different window class than a replay, and its fight has kind 10. Looking
    // for it through warBattle(10) keeps a replay's scene from passing as the attack.
    return scene ? dynamic_cast<ZR_LayerResultUnionWar*>(scene->getResultWindow()) : nullptr;
}

Step toWar(const char* name)
{
    // Used for both visits to the war. The condition and the button are the same, and only the
    // following step tells the visits apart: the first expects the status screen, the second the
    // map.
    return {name, nullptr, warHubShown,
            [](std::string& note) -> CCNode* {
                note = "tapped the guild war button";
                return controlBoundTo(onStage<ZR_LayerGuildMain>(), cccontrol_selector(ZR_LayerGuildMain::onWarClicked));
            },
            false, nullptr};
}

Step battleStep(const char* name, const char* file, int kind)
{
    // The lambdas run after this function has returned, so kind is captured by value. A reference
    // to the parameter would dangle by then.
    return {name, file,
            [kind] {
                ZR_SceneGame* scene = warBattle(kind);
                // The fight must be running and undecided, so a battle scene that is still loading
                // or already over does not pass. The speed-up tap makes sense only in that span.
                return scene && scene->isPlaying() && !scene->isOver();
            },
            [kind](std::string& note) -> CCNode* {
                note = "tapped the speed-up button";
                return controlBoundTo(warBattle(kind), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
            },
            true, nullptr};
}

// The fights the viewed fighter's history rows show, against the records the screen holds.
bool fightsShown(long long& shown, long long& held)
{
    // The layer is looked up directly instead of through detail(), which would give null for an
    // empty history or under a wait box. An empty table is a valid count of zero here. On false,
    // shown and held are left unchanged, so the caller must not read them.
    ZR_LayerUnionFightDetail* screen = onStage<ZR_LayerUnionFightDetail>();
    if (!screen || !screen->isRunning() || !screen->getTable()) return false;
    std::vector<ZR_NodeUnionFightDetailUnite*> rows;
    findAll<ZR_NodeUnionFightDetailUnite>(screen->getTable(), rows);
    shown = 0;
    // A row counts once if mark 1 or mark 2 is visible, and not at all if neither is. With three
    // rows, one showing mark 1, one showing mark 2 and one showing none, shown ends at 2. Each
    // mark is tested for null before its visibility is read.
    for (ZR_NodeUnionFightDetailUnite* row : rows)
        if ((row->getMark(1) && row->getMark(1)->isVisible()) || (row->getMark(2) && row->getMark(2)->isVisible()))
            ++shown;
    // The number comes from the screen's own records, not from the rows, so comparing it with
    // shown tells whether the drawn history has caught up with the data.
    held = screen->getRecordCount();
    return true;
}

}  // namespace

void walkGuildWar(Road& road)
{
    // The button is passed as a lambda, so ZR_LayerMain is looked up when the lambda runs and not
    // while the road is being built, when the layer may not exist.
    road.push_back(backAtHub("main hub, to the guild war",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGuildClicked)); },
                             "guild entry"));
    road.push_back(toWar("guild hub, to the guild war"));

    // Sign-up must still be open on the screen itself. A status screen that no longer offers it
    // fails this condition, so the walk needs an account that has not signed up.
    road.push_back({"guild war status, sign-up open", "guild-war-status",
                    [] { return statusScreen() && statusScreen()->canSign(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sign-up button";
                        return itemBoundTo(statusScreen(), menu_selector(ZR_LayerUnionWar::onSignClick));
                    },
                    false, nullptr});

    // Both sides must agree: the data manager holds the sign-up and the screen has stopped
    // offering it. Either one alone could be true while the other is still to be updated.
    road.push_back({"guild war status, signed up", nullptr,
                    [] { return statusScreen() && ZR_UnionWarDataManager::getInstance()->getIsSign() && !statusScreen()->canSign(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(statusScreen(), menu_selector(ZR_LayerUnionWar::onCloseClick));
                    },
                    false, nullptr});

    road.push_back(toWar("guild hub, to the guild war in its battle"));

    // The tap is on the help button, yet the condition already asks for the target fighter, so the
    // map is accepted only when it shows the enemy that later steps need.
    road.push_back({"guild war map", "guild-war-map", [] { return warMap() && targetNode(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help button";
                        return itemBoundTo(warMap(), menu_selector(ZR_LayerUnionWarMain::onDetailClick));
                    },
                    false, nullptr});

    // The close handler is named through ZR_LayerCommonHelp, although the window is looked up as
    // ZR_LayerUnionWarHelp.
    road.push_back({"guild war help", "guild-war-help", [] { return helpWindow() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(helpWindow(), menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    false, nullptr});

    // warMap() does not look for the help window, so its absence is tested here. Otherwise the map
    // under a window that is still closing could pass.
    road.push_back({"guild war map, to the reports", nullptr, [] { return warMap() && !onStage<ZR_LayerUnionWarHelp>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the report button";
                        return itemBoundTo(warMap(), menu_selector(ZR_LayerUnionWarMain::onReportClick));
                    },
                    false, nullptr});

    road.push_back({"guild war reports", "guild-war-reports", [] { return reports() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the check button of the first report";
                        return itemBoundTo(find<ZR_NodeUnionReportUnite>(reports()),
                                           menu_selector(ZR_NodeUnionReportUnite::onCheckClick));
                    },
                    false, nullptr});

    road.push_back(battleStep("guild war replay", "guild-war-replay", 7));

    // settled() cannot be used here, because the result window belongs to the battle scene and
    // settled() is false while that scene is on stage. Only the wait box is tested.
    road.push_back({"guild war replay result", nullptr, [] { return replayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(replayResult(), cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)replayResult(); }});

    // reports() includes settled(), so this step passes only after the battle scene has left the
    // stage and the list is back with its rows.
    road.push_back({"guild war reports after the replay", nullptr, [] { return reports() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(reports(), menu_selector(ZR_LayerUnionWarReport::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"guild war map, to a fighter", nullptr, [] { return warMap() && targetNode(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the enemy leader";
                        return itemBoundTo(targetNode(), menu_selector(ZR_NodeUnionFightUnite::onFighterClick));
                    },
                    false, nullptr});

    // Besides a filled history the attack button must be shown, since the tap needs it. The later
    // visit to this screen leaves that test out, because it only closes the screen.
    road.push_back({"guild war fighter detail", "guild-war-fighter",
                    [] { return detail() && detail()->isAttackShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the attack button";
                        return itemBoundTo(detail(), menu_selector(ZR_LayerUnionFightDetail::onBattleClick));
                    },
                    false, nullptr});
    // The won fight the server's star push adds to the fighter's history.
    road.back().moves = "+count";
    // Both settings go to the step pushed last. They must stay between this step's push_back and
    // the next one, or they would land on another step.
    road.back().counter = fightsShown;

    road.push_back(battleStep("guild war attack", "guild-war-attack", 10));

    road.push_back({"guild war result", "guild-war-result", [] { return attackResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(attackResult(), cccontrol_selector(ZR_LayerResultUnionWar::onBackClicked));
                    },
                    false, [] { return (CCNode*)attackResult(); }});

    road.push_back({"guild war fighter detail after the attack", nullptr, [] { return detail() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(detail(), menu_selector(ZR_LayerUnionFightDetail::onCloseClick));
                    },
                    false, nullptr});

    // The map helper does not exclude the fighter detail, so the condition does, and the map is
    // not closed while the detail is still above it.
    road.push_back({"guild war map after the attack", nullptr,
                    [] { return warMap() && !onStage<ZR_LayerUnionFightDetail>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(warMap(), menu_selector(ZR_LayerUnionWarMain::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"guild hub after the war", nullptr, warHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
