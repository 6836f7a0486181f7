// The walk through the general rank-up and ascension screens: the first lineup
// general eats its namesake and reaches quality 9, whose god panel leads to the
// ascension screen; its god ascension brings the divining tip.
#include "WalkSteps.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerNewFuncTip.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Training/ZR_LayerGerEnhance.h"
#include "Game/Training/ZR_LayerGerEnhanceSpecial.h"

// Appends an ordered chain of steps to the caller's road, each pairing a test of the current stage
// with a function that finds the node to tap and fills in a note. The helpers look screens and
// game data up afresh at each call, so the lambdas hold no pointers between steps. Data is shared
// through the game's managers: a step is told from its neighbour by the general's quality as well
// as by the screen. The order matters, since each tap opens or changes the screen that the next
// test expects.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Serves both as the hub step's tap target and as part of its reached test, so the step cannot
// count as reached while the head is absent.
CCNode* firstLineupHead()
{
    return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onGer1Click));
}

// The equipment page alone on the stage, showing the first lineup general.
bool equipmentPageOfTheFirstGeneral()
{
    // The general is compared by ID with lineup index 0, so the page of another general does not
    // pass. The test is used before the rank-up and again after the ascension, which is why both
    // enhance screens must be gone. It leaves quality out because that has changed by the second
    // use.
    ZR_LayerGerEquipment* page = onStage<ZR_LayerGerEquipment>();
    TeamDataStruct* first = ZR_TeamData::getInstance()->getTeamMemberByIndex(0);
    return page && page->isRunning() && first && first->ger && page->getShowGer() == first->ger->getGerID() &&
           !onStage<ZR_LayerGerEnhance>() && !onStage<ZR_LayerGerEnhanceSpecial>() && !waitBoxShown() &&
           !messageBoxShown();
}

// Returns null while the equipment page is still on the stage or a box is up, so tests built on it
// wait for the change of screens to finish.
ZR_LayerGerEnhance* rankUpScreen()
{
    ZR_LayerGerEnhance* screen = onStage<ZR_LayerGerEnhance>();
    return screen && screen->isRunning() && !onStage<ZR_LayerGerEquipment>() && !waitBoxShown() &&
                   !messageBoxShown()
               ? screen
               : nullptr;
}

// An unknown ID gives 0. That value passes a "below 9" test but fails the "equals 9" and "equals
// 10" tests, so a missing record cannot pass for a finished rank-up.
unsigned short qualityOf(unsigned long long gerID)
{
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(gerID);
    return ger ? ger->getGerQuallity() : 0;
}

// The first lineup general at god rank (quality 10).
bool ascendedToGodRank()
{
    // Reads the general from the lineup rather than from a screen, so the answer does not depend
    // on which layer lies on top.
    TeamDataStruct* first = ZR_TeamData::getInstance()->getTeamMemberByIndex(0);
    return first && first->ger && qualityOf(first->ger->getGerID()) == 10;
}

}  // namespace

void walkTrainingRankUp(Road& road)
{
    // The step is held in a local variable because its reached test is replaced before it joins
    // the road; changing the local after push_back would leave the stored step as it was.
    Step hub = backAtHub("main hub, to the first general's equipment page for the rank-up", firstLineupHead,
                         "first lineup head");
    hub.reached = [] { return hubShown() && firstLineupHead(); };
    road.push_back(hub);

    road.push_back({"equipment page, to the rank-up", nullptr, equipmentPageOfTheFirstGeneral,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rank-up button";
                        return itemBoundTo(onStage<ZR_LayerGerEquipment>(),
                                           menu_selector(ZR_LayerGerEquipment::onQualityUpClick));
                    },
                    false, nullptr});

    // The food is picked at once: the other general of the same type, outside the lineup.
    road.push_back({"general rank-up screen", "ger-rankup",
                    [] {
                        // A cost general of 0 means no food is set, and the step waits for one.
                        // The quality limit separates this step from the next one on the same
                        // screen: at 3 this test passes and the next fails, at 9 it is the other
                        // way round.
                        ZR_LayerGerEnhance* screen = rankUpScreen();
                        return screen && screen->getCostGerID() != 0 && qualityOf(screen->getGerID()) < 9;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rank-up button";
                        return controlBoundTo(rankUpScreen(), cccontrol_selector(ZR_LayerGerEnhance::onCommitClicked));
                    },
                    false, nullptr});
    // road.back() is the step pushed just above, so this line must stay directly behind it; a step
    // inserted between them would take the value instead.
    road.back().moves = "-silver";

    // Quality 3 + 5 + 1: the god panel of quality 9.
    road.push_back({"general rank-up screen after the rank-up", "ger-rankup-done",
                    [] {
                        // Both the new quality and the god button are required, because the tap of
                        // this step goes to that button. A general already at 9 does not pass
                        // until the panel offers it.
                        ZR_LayerGerEnhance* screen = rankUpScreen();
                        return screen && qualityOf(screen->getGerID()) == 9 &&
                               controlBoundTo(screen, cccontrol_selector(ZR_LayerGerEnhance::onGodClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the god ascension button";
                        return controlBoundTo(rankUpScreen(), cccontrol_selector(ZR_LayerGerEnhance::onGodClicked));
                    },
                    false, nullptr});

    road.push_back({"god ascension screen", "ger-ascension",
                    [] {
                        // The rank-up screen has to be off the stage, and the ascension button
                        // must exist before the step counts as ready, as that button is what gets
                        // tapped next.
                        ZR_LayerGerEnhanceSpecial* screen = onStage<ZR_LayerGerEnhanceSpecial>();
                        return screen && screen->isRunning() && !onStage<ZR_LayerGerEnhance>() && !waitBoxShown() &&
                               controlBoundTo(screen, cccontrol_selector(ZR_LayerGerEnhanceSpecial::onGodClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the god ascension button";
                        return controlBoundTo(onStage<ZR_LayerGerEnhanceSpecial>(),
                                              cccontrol_selector(ZR_LayerGerEnhanceSpecial::onGodClicked));
                    },
                    false, nullptr});
    road.back().moves = "-silver -reputation";

    // 张翼德 stands at the divining quality already: the first ascension the server sees brings its tip.
    road.push_back({"divining tip over the ascended general", "ger-divining-tip",
                    [] {
                        // The tip alone is not enough: the lineup general must also read quality
                        // 10, up from the 9 of the earlier steps, so the tip is accepted together
                        // with the result of the ascension.
                        ZR_LayerNewFuncTipDivine* tip = onStage<ZR_LayerNewFuncTipDivine>();
                        return tip && tip->isRunning() && !waitBoxShown() && ascendedToGodRank();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        // The handler is named through ZR_LayerNewFuncTip while the search starts
                        // at the ZR_LayerNewFuncTipDivine layer; the selector has to be the one
                        // the button was bound with.
                        return itemBoundTo(onStage<ZR_LayerNewFuncTipDivine>(),
                                           menu_selector(ZR_LayerNewFuncTip::onCloseClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerNewFuncTipDivine>(); }});

    road.push_back({"god ascension screen after the ascension", nullptr,
                    [] {
                        // The ascension screen was already on the stage before the tip, so the
                        // absence of the tip is what marks this step as the later one.
                        ZR_LayerGerEnhanceSpecial* screen = onStage<ZR_LayerGerEnhanceSpecial>();
                        return screen && screen->isRunning() && !onStage<ZR_LayerNewFuncTipDivine>() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerGerEnhanceSpecial>(),
                                           menu_selector(ZR_LayerGerEnhanceSpecial::onCloseClicked));
                    },
                    false, nullptr});

    road.push_back({"equipment page after the ascension screen", nullptr, equipmentPageOfTheFirstGeneral,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
