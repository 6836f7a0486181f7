// The walk through the one-on-one tournament's sign-up, bracket, replays, bets and lists.
#include "WalkSteps.h"

#include "GUI/CCScrollView/CCScrollView.h"

#include "Game/Battle/ZR_LayerResultRepLay.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/CrossServer/ZR_LayerOnesFight.h"
#include "Game/CrossServer/ZR_LayerOnesHelp.h"
#include "Game/CrossServer/ZR_LayerOnesJonin.h"
#include "Game/CrossServer/ZR_LayerOnesRankList.h"
#include "Game/CrossServer/ZR_LayerOnesReplay.h"
#include "Game/CrossServer/ZR_LayerOnesReport.h"
#include "Game/CrossServer/ZR_LayerOnesSupport.h"
#include "Game/CrossServer/ZR_NodeOnesBet.h"
#include "Game/CrossServer/ZR_NodeOnesRpUnit.h"
#include "Game/Role/ZR_LayerPvpCommand.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

// Leads from the hub through the sign-up screen to the final-stage bracket and back towards the
// hub, opening and closing the pop-ups on the way. Conditions look at the stage when they are
// called, and the actions find their button by the handler it is bound to. Several steps share the
// same condition, so their place on the road, not the screen alone, tells them apart. The small
// builders make the steps that recur: a tap at the bracket, a pop-up closed, a replay speeded up.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Null while a wait box is up, so a step does not act on a screen that is still waiting for a
// reply.
ZR_LayerOnesJonin* signUpScreen()
{
    ZR_LayerOnesJonin* screen = onStage<ZR_LayerOnesJonin>();
    return screen && !waitBoxShown() ? screen : nullptr;
}

// The first fight row of the live list whose replay button can be tapped.
CCNode* liveReplayButton()
{
    // Serves both as a sign that the live list has a fight to show and as the lookup of the button
    // to tap.
    ZR_LayerOnesJonin* screen = signUpScreen();
    if (!screen || !screen->getTable())
        return nullptr;
    std::vector<ZR_NodeOnesRpUnit*> rows;
    findAll<ZR_NodeOnesRpUnit>(screen->getTable(), rows);
    // A row counts only with a record, a bound replay button and that button inside the table's
    // view. If the first row has no record and the second meets all three, the second row's button
    // is returned; if no row does, the result is null.
    for (ZR_NodeOnesRpUnit* row : rows)
        if (row->getRecord())
            if (CCNode* button = controlBoundTo(row, cccontrol_selector(ZR_FightRowCell::onReportControl)))
                if (insideView(button, screen->getTable()))
                    return button;
    return nullptr;
}

// The battle scene is shared by other fights, so the fight kind and the replay type must both
// match; a scene with kind 7 but another replay type gives null. The fight is checked before its
// kind is read.
ZR_SceneGame* onesReplay()
{
    ZR_SceneGame* scene = onStage<ZR_SceneGame>();
    return scene && scene->getFight() && scene->getFight()->fightKind == 7 && scene->getReplayType() == 4 ? scene
                                                                                                          : nullptr;
}

// Goes through onesReplay(), so a result window of some other fight is not taken for this one, nor
// is a window of another class.
ZR_LayerResultRepLay* onesReplayResult()
{
    ZR_SceneGame* scene = onesReplay();
    return scene ? dynamic_cast<ZR_LayerResultRepLay*>(scene->getResultWindow()) : nullptr;
}

// The pop-ups are tested by name because the bracket can be on stage beneath them. As long as one
// is open this gives null, so a step at the bracket waits until the pop-up before it is closed. At
// least one bet node must also have been built.
ZR_LayerOnesFight* bracket()
{
    ZR_LayerOnesFight* screen = onStage<ZR_LayerOnesFight>();
    return screen && !waitBoxShown() && find<ZR_NodeOnesBet>(screen) && !onStage<ZR_LayerOnesReplay>() &&
                   !onStage<ZR_LayerOnesReport>() && !onStage<ZR_LayerOnesSupport>()
               ? screen
               : nullptr;
}

// A step at the bracket that taps its control bound to `handler`.
Step atBracket(const char* name, const char* file, SEL_CCControlHandler handler, const char* what)
{
    // Both captures are by value, but `what` is a pointer: the text it points to must outlive the
    // step, as the string literals passed here do.
    return {name, file, [] { return bracket() != nullptr; },
            [handler, what](std::string& note) -> CCNode* {
                note = std::string("tapped the ") + what;
                return controlBoundTo(bracket(), handler);
            },
            false, nullptr};
}

// A pop-up of class T, pictured, then closed by its close button.
template <class T>
Step closedPopup(const char* name, const char* file)
{
    // T needs an onCloseClick handler that its close button is bound to as a menu item; a pop-up
    // closed through a control needs a step of its own.
    return {name, file, [] { return onStage<T>() != nullptr && !waitBoxShown(); },
            [](std::string& note) -> CCNode* {
                note = "tapped the close button";
                return itemBoundTo(onStage<T>(), menu_selector(T::onCloseClick));
            },
            false, nullptr};
}

// Matches only while the fight runs. Once it is over the scene may still be on stage, but then the
// result step is the one to match.
Step replayPlaying(const char* name, const char* file)
{
    return {name, file,
            [] {
                ZR_SceneGame* scene = onesReplay();
                return scene && scene->isPlaying() && !scene->isOver();
            },
            [](std::string& note) -> CCNode* {
                note = "tapped the speed-up button";
                return controlBoundTo(onesReplay(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
            },
            true, nullptr};
}

}  // namespace

// Appends the whole round to the road. Each tap that opens a pop-up is followed by the step that
// closes it, and that pairing has to be kept when steps are added or moved.
void walkOnes(Road& road)
{
    road.push_back(backAtHub("main hub, to the PvP menu for the one-on-one tournament",
                             [] { return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onPVPClicked)); },
                             "PvP button"));

    road.push_back(pvpEntry("PvP command menu, to the one-on-one tournament", menu_selector(ZR_LayerPvpCommand::onOnesClick), "one-on-one entry"));

    // Waits for a live fight with a tappable replay, although the tap goes to a list button: the
    // sign-up screen alone, with no fight in its table yet, is not enough.
    road.push_back({"one-on-one preliminary followed live", "ones-preliminary",
                    [] { return liveReplayButton() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the last edition's sky list";
                        return controlBoundTo(signUpScreen(), cccontrol_selector(ZR_LayerOnesJonin::onLastSkyClick));
                    },
                    false, nullptr});

    road.push_back({"sky list of the last edition", "ones-list",
                    [] { return onStage<ZR_LayerOnesRankList>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerOnesRankList>(),
                                           menu_selector(ZR_LayerOnesRankList::onCloseClick));
                    },
                    false, nullptr});

    // The same condition as the step before the sky list; only the order on the road decides that
    // the rules are opened this time.
    road.push_back({"one-on-one preliminary, to its rules", nullptr, [] { return liveReplayButton() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rules button";
                        return controlBoundTo(signUpScreen(), cccontrol_selector(ZR_LayerOnesJonin::onDetailClick));
                    },
                    false, nullptr});

    // The close handler is named through ZR_LayerCommonHelp, and there is no test for a wait box,
    // unlike in closedPopup().
    road.push_back({"one-on-one tournament rules", "ones-help",
                    [] { return onStage<ZR_LayerOnesHelp>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerOnesHelp>(), menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    false, nullptr});

    // The action searches the rows again, so it returns a button that is on stage at that moment,
    // even if the list has been rebuilt since the condition was tested.
    road.push_back({"one-on-one preliminary, to a fight's replay", nullptr,
                    [] { return liveReplayButton() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the replay button of the first fight";
                        return liveReplayButton();
                    },
                    false, nullptr});

    road.push_back(replayPlaying("one-on-one game replay", "ones-replay"));

    // Replaying starts the same kind of scene again, so the next step cannot be confused with this
    // one: it needs a fight that is playing and not over.
    road.push_back({"one-on-one game replay result", "ones-replay-result",
                    [] { return onesReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the replay-again button";
                        return controlBoundTo(onesReplayResult(), cccontrol_selector(ZR_LayerResultRepLay::onReplayClicked));
                    },
                    false, [] { return (CCNode*)onesReplayResult(); }});

    road.push_back(replayPlaying("one-on-one game replayed again", "ones-replay-again"));

    // Same window and condition as the first result, but this time the back button is tapped,
    // which ends the replays.
    road.push_back({"one-on-one game replayed again, its result", nullptr,
                    [] { return onesReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onesReplayResult(), cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)onesReplayResult(); }});

    // The plain screen suffices here, as the earth list does not depend on a live fight being in
    // the table.
    road.push_back({"one-on-one preliminary after the replay", nullptr, [] { return signUpScreen() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped this edition's earth list";
                        return controlBoundTo(signUpScreen(), cccontrol_selector(ZR_LayerOnesJonin::onEarthClick));
                    },
                    false, nullptr});

    road.push_back(closedPopup<ZR_LayerOnesRankList>("earth list of this edition", nullptr));

    // The tournament moves on: the sign-up screen's next state reply opens the bracket.
    road.push_back(atBracket("one-on-one final-stage bracket", "ones-bracket",
                             cccontrol_selector(ZR_LayerOnesFight::onReplay1_1Click), "first quarter-final's replays"));

    // The pop-up alone is not enough: a game with a replay button must be in it, or there would be
    // nothing to tap.
    road.push_back({"games of a quarter-final", "ones-match",
                    [] {
                        ZR_LayerOnesReplay* popup = onStage<ZR_LayerOnesReplay>();
                        return popup && !waitBoxShown() &&
                               controlBoundTo(popup, cccontrol_selector(ZR_NodeOnesRplayUnit::onClickReport));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first game's replay";
                        return controlBoundTo(onStage<ZR_LayerOnesReplay>(),
                                              cccontrol_selector(ZR_NodeOnesRplayUnit::onClickReport));
                    },
                    false, nullptr});

    // The quarter-final's game passes the same fight kind and replay type test as the preliminary
    // one, so the same builder serves.
    road.push_back(replayPlaying("quarter-final game replay", "ones-match-replay"));

    road.push_back({"quarter-final game replay result", nullptr,
                    [] { return onesReplayResult() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onesReplayResult(), cccontrol_selector(ZR_LayerResultRepLay::onBackClicked));
                    },
                    false, [] { return (CCNode*)onesReplayResult(); }});

    // The games pop-up is expected again after the replay. It has to be closed here, since
    // bracket() stays null while it is on stage.
    road.push_back(closedPopup<ZR_LayerOnesReplay>("games of a quarter-final after the replay", nullptr));

    road.push_back(atBracket("bracket, to the support", nullptr, cccontrol_selector(ZR_LayerOnesFight::onPriceClick),
                             "support button"));
    road.push_back(closedPopup<ZR_LayerOnesSupport>("support candidates of the sky list", "ones-support"));

    // Both report buttons lead to the same pop-up class, so the two report steps differ only by
    // the bracket button tapped just before them.
    road.push_back(atBracket("bracket, to the preliminary's reports", nullptr,
                             cccontrol_selector(ZR_LayerOnesFight::onPreClick), "preliminary reports button"));
    road.push_back(closedPopup<ZR_LayerOnesReport>("preliminary fight reports", "ones-report-pre"));

    road.push_back(atBracket("bracket, to the final stage's reports", nullptr,
                             cccontrol_selector(ZR_LayerOnesFight::onEightClick), "final-stage reports button"));
    road.push_back(closedPopup<ZR_LayerOnesReport>("final-stage fight reports", "ones-report-eight"));

    // Written out instead of using atBracket(), because the main button comes from hubMainButton()
    // and not from a control bound on the bracket.
    road.push_back({"bracket after the reports", nullptr, [] { return bracket() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
