// The walk through the king contest's screen, buff, fight reports, ranks and help.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_LayerKing.h"
#include "Game/Contest/ZR_LayerKingAddBuffer.h"
#include "Game/Contest/ZR_LayerKingHelp.h"
#include "Game/Contest/ZR_LayerKingRank.h"
#include "Game/Contest/ZR_LayerKingReport.h"
#include "Game/Contest/ZR_LayerRpUnit.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

// Appends the steps that take the king contest from the PvP menu through its buff, rules, fight
// reports and ranking, and then through a live round until the contest is between rounds again.
// The contest screen is the centre: most pop-ups are opened from it and closed back to it, and it
// is recognised by having no table while the joined node is visible. Once the round runs, the
// screen has a table, and the walk follows that until the champion's line is in sight. Replays
// start from a row's button, either in the reports or in the live table, and share one set of
// battle checks. The steps depend on each other's taps and must stay in order.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The contest screen, settled, with nothing over it.
ZR_LayerKing* kingScreen()
{
    ZR_LayerKing* screen = onStage<ZR_LayerKing>();
    // The buff pop-up is searched for inside the screen itself, because the screen stays on stage
    // while the pop-up is open. Without this test a tap meant for the screen could be tried
    // beneath the pop-up.
    return screen && !waitBoxShown() && !find<ZR_LayerKingAddBuffer>(screen) ? screen : nullptr;
}

ZR_LayerKingReport* reports()
{
    ZR_LayerKingReport* popup = onStage<ZR_LayerKingReport>();
    // Rows are not tested here, so the pop-up passes even when its list is empty. Steps that need
    // a fight to replay add replayButtonIn() to their condition.
    return popup && !waitBoxShown() ? popup : nullptr;
}

// The first fight row inside `table` whose replay button can be tapped.
CCNode* replayButtonIn(CCTableView* table)
{
    // The live screen has no table between rounds, so null is an ordinary input and simply means
    // that there is no button.
    if (!table)
        return nullptr;
    std::vector<ZR_LayerRpUnit*> rows;
    findAll<ZR_LayerRpUnit>(table, rows);
    // A row must hold a record and a replay button, and that button must lie in the table's view.
    // Rows scrolled partly out of sight still exist as nodes, and a tap on a button outside the
    // view would not reach it. The first row that passes all three tests is used.
    for (ZR_LayerRpUnit* row : rows)
        if (row->getRecord())
            if (CCNode* button = controlBoundTo(row, cccontrol_selector(ZR_FightRowCell::onReportControl)))
                if (insideView(button, table))
                    return button;
    return nullptr;
}

// The live table with its round's champion line in sight.
bool championShown()
{
    // The layer is taken straight from the stage and its table may be null, which is the case
    // between rounds. The function then answers false, so it can be called at any time.
    ZR_LayerKing* screen = onStage<ZR_LayerKing>();
    CCTableView* table = screen ? screen->getTable() : nullptr;
    if (!table)
        return false;
    std::vector<ZR_LayerRpUnit*> rows;
    findAll<ZR_LayerRpUnit>(table, rows);
    for (ZR_LayerRpUnit* row : rows)
    {
        // Fight rows and the champion line share one class and differ only in their layout file,
        // so the file name is what picks the line out.
        if (row->getLayoutFile() != "ccbfiles/obj_king_rp_unit3.ccbi")
            continue;
        // A row is laid out around its own origin, the middle of its table cell.
        const CCPoint middle = row->convertToWorldSpace(CCPointZero);
        const CCPoint low = table->convertToWorldSpace(CCPointZero);
        // The view's corners are turned into world coordinates like the row's middle, so that all
        // three points can be compared. For an unscaled table at y 100 with a view 400 high the
        // range is 100 to 500: a middle at 500 counts as in sight, one at 520 does not. Only the
        // height is compared.
        const CCPoint high = table->convertToWorldSpace(CCPoint(table->getViewSize().width, table->getViewSize().height));
        if (middle.y >= low.y && middle.y <= high.y)
            return true;
    }
    return false;
}

ZR_SceneGame* kingReplay()
{
    ZR_SceneGame* scene = onStage<ZR_SceneGame>();
    // Fight kind 7 is shared with the guild war's replays, which have replay type 5, so type 1 is
    // what marks the fight as the contest's. The fight is tested for null before its kind is read.
    return scene && scene->getFight() && scene->getFight()->fightKind == 7 && scene->getReplayType() == 1 ? scene
                                                                                                          : nullptr;
}

ZR_LayerResultRepLay* kingReplayResult()
{
    ZR_SceneGame* scene = kingReplay();
    // The cast gives null while no result window is up and also for a window of another class, so
    // non-null means that the replay has come to its end.
    return scene ? dynamic_cast<ZR_LayerResultRepLay*>(scene->getResultWindow()) : nullptr;
}

Step replayPlaying(const char* name, const char* file)
{
    // Three steps use this: the first replay, its repeat and the live fight's replay. Asking for a
    // fight that is playing and not over keeps the result of the previous run from passing as the
    // new one.
    return {name, file,
            [] {
                ZR_SceneGame* scene = kingReplay();
                return scene && scene->isPlaying() && !scene->isOver();
            },
            [](std::string& note) -> CCNode* {
                note = "tapped the speed-up button";
                return controlBoundTo(kingReplay(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
            },
            true, nullptr};
}

// A step at the contest screen that taps its control bound to `handler`.
Step atScreen(const char* name, const char* file, std::function<bool(ZR_LayerKing*)> also, SEL_CCControlHandler handler,
              const char* what)
{
    return {name, file,
            [also] {
                // The screen is tested before also() runs, so the extra check never gets a null
                // pointer. The lambdas copy also, handler and what, because they run after this
                // function has returned.
                ZR_LayerKing* screen = kingScreen();
                return screen && also(screen);
            },
            [handler, what](std::string& note) -> CCNode* {
                note = std::string("tapped the ") + what;
                return controlBoundTo(kingScreen(), handler);
            },
            false, nullptr};
}

bool betweenRounds(ZR_LayerKing* screen)
{
    // No table and a visible joined node together mark the pause between rounds. The node is
    // tested for null first, and a screen that has neither counts as not ready.
    return !screen->getTable() && screen->getNodeJoined() && screen->getNodeJoined()->isVisible();
}

}  // namespace

void walkKing(Road& road)
{
    // The PvP button is searched for in the running scene, not in the main layer, as its handler
    // belongs to ZR_SceneMain.
    road.push_back(backAtHub("main hub, to the PvP menu for the king contest",
                             [] { return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked)); },
                             "PvP button"));

    road.push_back(pvpEntry("PvP command menu, to the king contest", menu_selector(ZR_LayerPvpCommand::onKingClick), "king contest entry"));

    road.push_back(atScreen("king contest between rounds", "king", betweenRounds,
                            cccontrol_selector(ZR_LayerKing::onAddBuffClick), "buff button"));

    road.push_back({"king contest buff", "king-buff",
                    [] { return onStage<ZR_LayerKingAddBuffer>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first buy button";
                        return controlBoundTo(onStage<ZR_LayerKingAddBuffer>(),
                                              cccontrol_selector(ZR_LayerKingAddBuffer::onBufferOneClick));
                    },
                    false, nullptr});
    // The buff's level, shown as its percentage.
    road.back().moves = "+count";
    // The two functions give the label to read and the number it should show. The level is
    // multiplied by 10 to match the label's percentage, so level 4 gives 40, the "+40%" that the
    // next step looks for. The cast comes before the product, so it is computed as long long.
    road.back().counter = labelCounter(
        [] { ZR_LayerKingAddBuffer* p = onStage<ZR_LayerKingAddBuffer>(); return p ? p->getDetail() : nullptr; },
        [] { return (long long)ZR_KingDataManager::getInstance()->getBufferLevel() * 10; });

    road.push_back({"king contest buff bought", nullptr,
                    [] {
                        ZR_LayerKingAddBuffer* popup = onStage<ZR_LayerKingAddBuffer>();
                        // The label is tested for null before its text is read. The plus sign is
                        // part of the search, so "+140%" does not match although it contains
                        // "40%". The step passes only at this one value, so a different buff level
                        // at the start would keep it from passing.
                        return popup && !waitBoxShown() && popup->getDetail() &&
                               std::string(popup->getDetail()->getString()).find("+40%") != std::string::npos;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerKingAddBuffer>(),
                                           menu_selector(ZR_LayerKingAddBuffer::onDetailCloseClick));
                    },
                    false, nullptr});

    // kingScreen() gives null while the buff pop-up is open, so this step also confirms that the
    // pop-up has closed.
    road.push_back(atScreen("king contest after the buff", nullptr, betweenRounds,
                            cccontrol_selector(ZR_LayerKing::onDetailClick), "rules button"));

    // The handler that closes the rules is onTodayClick, so that name has to be used to find the
    // button.
    road.push_back({"king contest rules", "king-help", [] { return onStage<ZR_LayerKingHelp>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerKingHelp>(), menu_selector(ZR_LayerKingHelp::onTodayClick));
                    },
                    false, nullptr});

    road.push_back(atScreen("king contest after its rules", nullptr, betweenRounds,
                            cccontrol_selector(ZR_LayerKing::onReportClick), "reports button"));

    // The condition runs the same search as the tap, so the pop-up passes only when there is a
    // fight in sight that can be replayed. reports() is tested first, since its table is read
    // right after.
    road.push_back({"king contest fight reports", "king-reports",
                    [] { return reports() && replayButtonIn(reports()->getTable()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the replay button of the first fight in sight";
                        return replayButtonIn(reports()->getTable());
                    },
                    false, nullptr});

    road.push_back(replayPlaying("king contest fight replay", "king-replay"));

    // The first result window replays the fight instead of going back. The walk thereby passes
    // through the battle twice before it returns to the reports.
    road.push_back({"king contest fight replay result", "king-replay-result",
                    [] { return kingReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the replay-again button";
                        return controlBoundTo(kingReplayResult(),
                                              cccontrol_selector(ZR_LayerResultRepLay::onReplayClicked));
                    },
                    false, [] { return (CCNode*)kingReplayResult(); }});

    road.push_back(replayPlaying("king contest fight replayed again", "king-replay-again"));

    // This is the second result of the same fight, and only the tap differs from the first: it
    // goes back, which brings the reports on stage again.
    road.push_back({"king contest fight replayed again, its result", nullptr,
                    [] { return kingReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(kingReplayResult(),
                                              cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)kingReplayResult(); }});

    // A replay button must be in sight although another button is tapped, which shows that the
    // list has its rows again after the battle.
    road.push_back({"king contest fight reports after the replay", nullptr,
                    [] { return reports() && replayButtonIn(reports()->getTable()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the own-fights button";
                        return controlBoundTo(reports(), cccontrol_selector(ZR_LayerKingReport::onRankSelfClick));
                    },
                    false, nullptr});

    // The own fights appear in the same pop-up as the full list, so only isOwnOnly() tells that
    // the switch has happened. No row is asked for, so a player without fights passes too.
    road.push_back({"king contest own fights", "king-reports-own",
                    [] { return reports() && reports()->isOwnOnly(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(reports(), menu_selector(ZR_LayerKingReport::onCloseClick));
                    },
                    false, nullptr});

    road.push_back(atScreen("king contest after its reports", nullptr, betweenRounds,
                            cccontrol_selector(ZR_LayerKing::onRankClick), "this edition's ranking button"));

    // At least one rank row must exist, so an opened ranking that is still waiting for its data
    // does not pass.
    road.push_back({"king contest ranking", "king-ranks",
                    [] {
                        ZR_LayerKingRank* popup = onStage<ZR_LayerKingRank>();
                        return popup && !waitBoxShown() && find<ZR_LayerKingRankUnit>(popup);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerKingRank>(), menu_selector(ZR_LayerKingRank::onCloseClick));
                    },
                    false, nullptr});

    // The countdown ends: the enter at zero finds the round running and its fights pushed live.
    road.push_back({"king contest round followed live to its champion", "king-live", [] { return championShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the replay button of a live fight";
                        ZR_LayerKing* screen = onStage<ZR_LayerKing>();
                        // Only a button inside the table's view is taken, so the fight replayed is
                        // one in sight near the champion's line. Null is returned if the screen is
                        // gone or no such button is in view.
                        return screen ? replayButtonIn(screen->getTable()) : nullptr;
                    },
                    true, nullptr});

    road.push_back(replayPlaying("king contest live fight replay", "king-live-replay"));

    road.push_back({"king contest live fight replay, its result", nullptr,
                    [] { return kingReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(kingReplayResult(),
                                              cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)kingReplayResult(); }});

    // The table must be gone and the joined node visible again, which shows that the round
    // followed live has ended.
    road.push_back(atScreen("king contest between rounds again", "king-round-over", betweenRounds, nullptr, ""));
    // atScreen can only tap a control of the contest screen, while this step leaves through the
    // hub's main button. It is therefore given no handler, and its button function is replaced
    // right after the push, before the null handler could be looked up.
    road.back().button = [](std::string& note) -> CCNode* {
        note = "tapped the main button";
        return hubMainButton();
    };
}

}  // namespace walk
