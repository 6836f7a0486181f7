// The walk through the emperor contest's bracket, bets, bet results, replays and help.
#include "WalkSteps.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_LayerEmperor.h"
#include "Game/Contest/ZR_LayerEmperorBet.h"
#include "Game/Contest/ZR_LayerEmperorGuess.h"
#include "Game/Contest/ZR_LayerEmperorHelp.h"
#include "Game/Contest/ZR_LayerEmperorReplay.h"
#include "Game/Contest/ZR_NodeEmperorRpUnit.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

// Appends the steps that go from the hub through the PvP menu to the emperor contest, read its
// rules, place a bet, follow a live game, look at the bet results and watch one recorded fight
// twice. The bracket is the centre: its windows open from it and return to it, and bracket() tells
// when it is free again. Fights are recognised by their kind and replay type, so another battle
// isn't mistaken for one of these. The steps depend on their order, as the live view is expected
// after the bet and the same result window is left in two different ways.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The bracket with its players, nothing over it.
ZR_LayerEmperor* bracket()
{
    // A player's head on the screen shows that the bracket has been filled, not just opened. The
    // four windows are tested by class because the bracket can stay on stage beneath them.
    ZR_LayerEmperor* screen = onStage<ZR_LayerEmperor>();
    return screen && !waitBoxShown() && find<ZR_NodeEmperorHead>(screen) && !onStage<ZR_LayerEmperorBet>() &&
                   !onStage<ZR_LayerEmperorGuess>() && !onStage<ZR_LayerEmperorReplay>() &&
                   !onStage<ZR_LayerEmperorHelp>()
               ? screen
               : nullptr;
}

// Builds a step that waits for the free bracket and taps one of its control buttons. It fits
// controls, not menu items, as the handler type shows.
Step atBracket(const char* name, const char* file, SEL_CCControlHandler handler, const char* what)
{
    return {name, file, [] { return bracket() != nullptr; },
            [handler, what](std::string& note) -> CCNode* {
                note = std::string("tapped the ") + what;
                return controlBoundTo(bracket(), handler);
            },
            false, nullptr};
}

// Gives the battle scene when its fight data exists and both its kind and its replay type match,
// otherwise null. The fight pointer is tested before its kind is read.
ZR_SceneGame* emperorReplay()
{
    ZR_SceneGame* scene = onStage<ZR_SceneGame>();
    return scene && scene->getFight() && scene->getFight()->fightKind == 7 && scene->getReplayType() == 2 ? scene
                                                                                                          : nullptr;
}

// Starts from emperorReplay(), so a result window of any other fight gives null, as does a replay
// that has no result yet.
ZR_LayerResultRepLay* emperorReplayResult()
{
    ZR_SceneGame* scene = emperorReplay();
    return scene ? dynamic_cast<ZR_LayerResultRepLay*>(scene->getResultWindow()) : nullptr;
}

// Used for the first viewing and for the repeat. The condition ends with the fight, which leaves
// the result window to the step after it.
Step replayPlaying(const char* name, const char* file)
{
    return {name, file,
            [] {
                ZR_SceneGame* scene = emperorReplay();
                return scene && scene->isPlaying() && !scene->isOver();
            },
            [](std::string& note) -> CCNode* {
                note = "tapped the speed-up button";
                return controlBoundTo(emperorReplay(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
            },
            true, nullptr};
}

// The first replay button of a fight row in the match's replay list.
CCNode* replayRowButton()
{
    ZR_LayerEmperorReplay* popup = onStage<ZR_LayerEmperorReplay>();
    // The wait box is tested too, so the rows count as ready once loading is over.
    if (!popup || waitBoxShown() || !popup->getTable())
        return nullptr;
    std::vector<ZR_NodeEmperorRpUnit*> rows;
    findAll<ZR_NodeEmperorRpUnit>(popup->getTable(), rows);
    // A row without a record has no fight to show and is skipped, as is one whose button is
    // missing or outside the table's view. With a first row lacking a record and a second one
    // complete, the second row's button is returned.
    for (ZR_NodeEmperorRpUnit* row : rows)
        if (row->getRecord())
            if (CCNode* button = controlBoundTo(row, cccontrol_selector(ZR_FightRowCell::onReportControl)))
                if (insideView(button, popup->getTable()))
                    return button;
    return nullptr;
}

}  // namespace

// The road needs a device time at which bets are open, a role that can pay the second stake, and a
// match with recorded fights. If no bet is open, the bet step notes it and returns null.
void walkEmperor(Road& road)
{
    // The search starts from the running scene and not from the hub layer, since the PvP handler
    // belongs to ZR_SceneMain.
    road.push_back(backAtHub("main hub, to the PvP menu for the emperor contest",
                             [] { return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked)); },
                             "PvP button"));

    road.push_back(pvpEntry("PvP command menu, to the emperor contest", menu_selector(ZR_LayerPvpCommand::onEmperorClick), "emperor contest's entry"));

    road.push_back(atBracket("emperor contest bracket", "emperor-bracket",
                             cccontrol_selector(ZR_LayerEmperor::onDetailClick), "rules button"));

    road.push_back({"emperor contest rules", "emperor-help",
                    [] { return onStage<ZR_LayerEmperorHelp>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        // The close handler is the one of ZR_LayerCommonHelp, so that class is
                        // named although the window searched is the contest's own.
                        return itemBoundTo(onStage<ZR_LayerEmperorHelp>(),
                                           menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"emperor bracket, to a match's bet", nullptr, [] { return bracket() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        ZR_LayerEmperor* screen = bracket();
                        // Seven matches are tried, as many as a bracket of eight players has: 4
                        // quarter-finals, 2 semi-finals and the final. A null screen ends the loop
                        // at once.
                        for (int i = 0; screen && i < 7; ++i)
                            if (CCControlButton* bet = screen->getBetButton(i))
                                if (isTappable(bet))
                                {
                                    // The index counts from 0 and the note from 1, so a button
                                    // found at index 2 is noted as match 3.
                                    note = "tapped the bet button of match " + std::to_string(i + 1);
                                    return bet;
                                }
                        // Bets are taken on Thursdays to Saturdays before 20:00: the road's
                        // device time is one.
                        note = "no bet button shown";
                        // Null with a note tells why there was nothing to tap.
                        return nullptr;
                    },
                    false, nullptr});

    road.push_back({"emperor bet", "emperor-bet",
                    [] { return onStage<ZR_LayerEmperorBet>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the second stake";
                        // This tap just selects the stake. The silver is spent by the next step,
                        // which carries the moves.
                        return itemBoundTo(onStage<ZR_LayerEmperorBet>(),
                                           menu_selector(ZR_LayerEmperorBet::oFiCoin2Click));
                    },
                    false, nullptr});

    road.push_back({"emperor bet, the stake chosen", nullptr,
                    [] {
                        ZR_LayerEmperorBet* bet = onStage<ZR_LayerEmperorBet>();
                        // Tiers count from 0, so the second stake is tier 1. Waiting for it makes
                        // sure that the choice has been taken before the bet is placed.
                        return bet && bet->getChosenTier() == 1 && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the bet button";
                        return controlBoundTo(onStage<ZR_LayerEmperorBet>(),
                                              cccontrol_selector(ZR_LayerEmperorBet::onBetClick));
                    },
                    false, nullptr});
    // Must directly follow the push of the bet step, since back() refers to the step added last.
    road.back().moves = "-silver";

    // The demo broadcasts a game once the bet is taken: the live view fills and its end shows the close control.
    road.push_back({"emperor bracket with the bet placed, a game followed live", "emperor-live",
                    [] {
                        // Three things must have happened: the bet is recorded, the live list has
                        // grown to at least 4 entries, and the close control can be tapped. With 3
                        // entries the step still waits.
                        ZR_LayerEmperor* screen = bracket();
                        return screen && ZR_EmperorDataManager::getInstance()->getIsBet() == 1 &&
                               screen->getLiveList() && screen->getLiveList()->count() >= 4 &&
                               isTappable(screen->getNodeClose());
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the live view's close button";
                        return itemBoundTo(bracket(), menu_selector(ZR_LayerEmperor::onCloseLiveClick));
                    },
                    false, nullptr});

    road.push_back({"emperor bracket after the broadcast", nullptr,
                    [] {
                        // The live view is part of the bracket and not a window of its own, so
                        // bracket() doesn't notice it. Its visibility is therefore tested here.
                        ZR_LayerEmperor* screen = bracket();
                        return screen && !screen->getNodeLive()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the bet results button";
                        return controlBoundTo(bracket(), cccontrol_selector(ZR_LayerEmperor::onBetResultClick));
                    },
                    false, nullptr});

    road.push_back({"emperor bet results", "emperor-results",
                    [] { return onStage<ZR_LayerEmperorGuess>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerEmperorGuess>(),
                                           menu_selector(ZR_LayerEmperorGuess::onCloseClick));
                    },
                    false, nullptr});

    road.push_back(atBracket("emperor bracket, to a quarter-final's fights", nullptr,
                             cccontrol_selector(ZR_LayerEmperor::onReplay1_1Click), "first quarter-final's replays"));

    // One helper serves as condition and as target, so the step matches exactly when there is a
    // button to tap.
    road.push_back({"emperor match replays", "emperor-replays", [] { return replayRowButton() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first fight's replay";
                        return replayRowButton();
                    },
                    false, nullptr});

    road.push_back(replayPlaying("emperor fight replay", "emperor-replay"));

    // Here the replay-again button is tapped, which should start the same fight anew. The repeat
    // must keep the same kind and replay type to be recognised by the next step.
    road.push_back({"emperor fight replay result", "emperor-replay-result",
                    [] { return emperorReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the replay-again button";
                        return controlBoundTo(emperorReplayResult(),
                                              cccontrol_selector(ZR_LayerResultRepLay::onReplayClicked));
                    },
                    false, [] { return (CCNode*)emperorReplayResult(); }});

    road.push_back(replayPlaying("emperor fight replayed again", "emperor-replay-again"));

    // The condition is the same as for the first result. Its place after the second viewing makes
    // this step leave by the back button instead of starting the fight once more.
    road.push_back({"emperor fight replayed again, its result", nullptr,
                    [] { return emperorReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(emperorReplayResult(),
                                              cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)emperorReplayResult(); }});

    // Waits for the rows and not just the window, so the list is seen to be restored after the
    // battle before it is closed.
    road.push_back({"emperor match replays after the replay", nullptr,
                    [] { return replayRowButton() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerEmperorReplay>(),
                                           menu_selector(ZR_LayerEmperorReplay::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"emperor bracket after the replays", nullptr, [] { return bracket() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        // Goes back to the main hub, the kind of screen this walk started from.
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
