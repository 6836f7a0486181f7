// The walk through the god challenge's window, its ready screen, a fight and the ten-times list.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Explore/ZR_ChallengeGodMain.h"
#include "Game/Explore/ZR_LayerChallengeGodSweep.h"
#include "Game/Explore/ZR_LayerGodReady.h"
#include "Game/Explore/ZR_NodeGodUint.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Role/ZR_RoleData.h"

// Appends the steps for one single fight and one ten-times run, from the main hub and the PvE menu
// to the board and back to the hub's main button. The helpers at the top return a screen only when
// it is usable, and null otherwise, so the same helper serves as a step's test and as the place to
// look for its button. The ready screen is passed three times: for the single fight, for the
// ten-times run, and to close it. The two paid or counted steps also get the changes they are
// expected to make, set on road.back() right after their push.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// A running battle scene counts as unsettled too, so mainShown and readyShown both return null for
// as long as a fight is on stage.
bool settled()
{
    return !waitBoxShown() && !messageBoxShown() && !onStage<ZR_SceneGame>();
}

ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// The fight data must be present and of kind 1, which keeps another kind of battle from matching.
// The board must have left the stage as well, so the step does not match while both are there.
bool battlePlaying()
{
    ZR_SceneGame* scene = battle();
    return scene && scene->getFight() && scene->getFight()->fightKind == 1 && scene->isPlaying() && !scene->isOver() &&
           onStage<ZR_ChallengeGodMain>() == nullptr;
}

// Null without a battle scene, and also when the scene has no result window or one of another
// type, since dynamic_cast gives null for both.
ZR_LayerResultPve* result()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<ZR_LayerResultPve*>(scene->getResultWindow()) : nullptr;
}

// The main window with its board shown and its counters drawn.
ZR_ChallengeGodMain* mainShown()
{
    ZR_ChallengeGodMain* main = onStage<ZR_ChallengeGodMain>();
    if (!main || !main->isRunning() || !settled() || !main->getScrollNode() || !main->getScrollNode()->isVisible())
        return nullptr;
    // A total of "0" is taken as a counter not drawn yet. The walk therefore needs a role whose
    // total is above zero, or the board steps never match.
    return textOf(main->getTotalTimes()) != "0" ? main : nullptr;
}

// The ten-times list hides the ready screen from the walk: while the list is on stage this returns
// null, so the last ready step waits until the list has gone.
ZR_LayerGodReady* readyShown()
{
    ZR_LayerGodReady* ready = onStage<ZR_LayerGodReady>();
    if (!ready || !ready->isRunning() || !settled() || onStage<ZR_LayerChallengeGodSweep>())
        return nullptr;
    return ready;
}

// Revealed rows of the ten-times list.
int revealed(ZR_LayerChallengeGodSweep* list)
{
    // A null list, or one without a scroller, leaves rows null; the loop then does not run and the
    // result is 0.
    CCNode* rows = list && list->getScroller() ? list->getScroller()->getContainer() : nullptr;
    int n = 0;
    for (int i = 0; rows && i < list->getCount(); ++i)
    {
        // Rows are found by tag, counted from 0. With a count of 10 and only the rows tagged 0, 1
        // and 2 visible, the result is 3; a tag without a row adds nothing.
        CCNode* row = rows->getChildByTag(i);
        n += row && row->isVisible() ? 1 : 0;
    }
    return n;
}

CCNode* speedUp(std::string& note)
{
    note = "tapped the speed-up button";
    return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
}

}  // namespace

// The order matters: the ten-times run starts from the ready screen that the single fight returns
// to, and the board is reached again only after that screen is closed.
void walkGodChallenge(Road& road)
{
    road.push_back(backAtHub("main hub, to the PvE menu for the god challenge", pveButton, "PvE button"));

    road.push_back(pveEntry("PvE command menu, to the god challenge",
                            menu_selector(ZR_LayerPveCommand::onChallengeGodClick), "god challenge entry"));

    road.push_back({"god challenge board", "god-main", [] { return mainShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first god dungeon";
                        // Several dungeons may share this handler; the search starts at the board
                        // window and gives the button it finds for OnChallengeClick.
                        return controlBoundTo(mainShown(), cccontrol_selector(ZR_NodeGodUint::OnChallengeClick));
                    },
                    false, nullptr});

    road.push_back({"god challenge ready screen", "god-ready", [] { return readyShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the challenge button";
                        return itemBoundTo(readyShown(), menu_selector(ZR_LayerGodReady::onChallengeOnceClicked));
                    },
                    false, nullptr});
    // A free try: the board's counter of free tries drops with the role's.
    road.back().moves = "-count +exp +silver";
    // The counter pairs the label on the board with the role's own number, so that the two can be
    // compared around the fight.
    road.back().counter = labelCounter(
        [] {
            // The window is taken straight from the stage, not through mainShown, so the label can
            // still be read while a wait box or the ready screen's traffic would make mainShown
            // return null.
            ZR_ChallengeGodMain* main = onStage<ZR_ChallengeGodMain>();
            return main ? main->getTotalTimes() : nullptr;
        },
        [] {
            ZR_RoleData* role = ZR_RoleData::getInstance();
            // Free tries come first, and paid ones count only when no free one is left: 2 free and
            // 5 paid give 2, while 0 free and 5 paid give 5.
            return (long long)(role->getChallengeFreeTimes() ? role->getChallengeFreeTimes() : role->getChallengePayTimes());
        });

    // The helpers are passed as they are: battlePlaying fails once the fight is over, so the
    // speed-up button is sought only during play.
    road.push_back({"god challenge battle", "god-battle", battlePlaying, speedUp, true, nullptr});

    road.push_back({"god challenge battle result", "god-result",
                    [] {
                        ZR_LayerResultPve* window = result();
                        // The window must have no panel open, and its back button must already be
                        // found, before the step matches; the tap then looks up the same button
                        // again.
                        return window && !window->hasOpenPanel() &&
                               itemBoundTo(window, menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(result(), menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    false, [] { return (CCNode*)result(); }});

    road.push_back({"god challenge ready screen after the fight", nullptr,
                    [] {
                        ZR_LayerGodReady* ready = readyShown();
                        // The ten-times button has to be enabled, not just present, so the tap
                        // does not land on a button that would ignore it.
                        return ready && ready->getChallengeTenMenu() && ready->getChallengeTenMenu()->isEnabled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the ten-times button";
                        return itemBoundTo(readyShown(), menu_selector(ZR_LayerGodReady::onChallengeTenthClicked));
                    },
                    false, nullptr});
    // Here gold is spent in place of a free try, so no count is named and no counter is set.
    road.back().moves = "-gold +exp +silver";

    road.push_back({"god challenge ten-times results, revealing", "god-ten-reveal",
                    [] {
                        ZR_LayerChallengeGodSweep* list = onStage<ZR_LayerChallengeGodSweep>();
                        // The list is tested for null before isOver is called on it. Requiring
                        // isOver to be false keeps this step apart from the next one, which
                        // requires it to be true.
                        return list && !waitBoxShown() && !list->isOver() && revealed(list) >= 1;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first revealed row while the rest come";
                        ZR_LayerChallengeGodSweep* list = onStage<ZR_LayerChallengeGodSweep>();
                        // The scroller and its container are used without a test of their own. The
                        // step's condition covers them, because revealed can reach 1 only when
                        // both exist.
                        return list ? list->getScroller()->getContainer()->getChildByTag(0) : nullptr;
                    },
                    false, nullptr});

    road.push_back({"god challenge ten-times results", "god-ten-done",
                    [] {
                        ZR_LayerChallengeGodSweep* list = onStage<ZR_LayerChallengeGodSweep>();
                        return list && list->isOver() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the done button";
                        return controlBoundTo(onStage<ZR_LayerChallengeGodSweep>(),
                                              cccontrol_selector(ZR_LayerChallengeGodSweep::onOverClick));
                    },
                    false, nullptr});

    // The plain ready test is enough here, since this step only closes the screen and does not
    // need the ten-times button enabled.
    road.push_back({"god challenge ready screen after the results", nullptr, [] { return readyShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(readyShown(), menu_selector(ZR_LayerGodReady::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"god challenge board after the ready screen", nullptr, [] { return mainShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
