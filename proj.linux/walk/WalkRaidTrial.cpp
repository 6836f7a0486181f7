// The walk through the HuaRong stage run and the Changban escort trial, with their fights, results and pass rewards.
#include "WalkSteps.h"

#include <algorithm>

#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "cocoa/CCGeometry.h"
#include "support/CCPointExtension.h"

#include "Game/Battle/ZR_LayerResultPve.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_LayerChangban.h"
#include "Game/Raid/ZR_LayerChangbanReward.h"
#include "Game/Raid/ZR_LayerHuaRong.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_LayerResultHuaRong.h"
#include "Game/Raid/ZR_LayerResultHuaRong2.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "Game/Raid/ZR_NodeHuarongCard.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Appends to the road the steps of two trials, HuaRong first and then Changban. Each step pairs a
// condition on the live stage with an action that writes a note and returns the node to tap. The
// lambdas capture nothing: the helpers above them look the screens up afresh on each call, so no
// pointer is carried from one step to the next. Actions use those results without a null test and
// rely on the condition of their own step having just held. Several steps share a screen and
// differ only by their place in the road or by a flag or count, so their order matters.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Being inside a battle scene counts as unsettled, so the steps for a running battle or for a
// result window within it cannot use this test and check the wait box or the scene themselves.
bool settled()
{
    return !waitBoxShown() && !messageBoxShown() && !onStage<ZR_SceneGame>();
}

ZR_SceneGame* battle()
{
    return onStage<ZR_SceneGame>();
}

// True only while a fight of the given kind is running: it turns false as soon as the scene
// reports the fight over, even though the scene itself is still on stage. The null tests come
// first because a battle scene may be found before it has its fight.
bool battlePlaying(int kind)
{
    ZR_SceneGame* scene = battle();
    return scene && scene->getFight() && scene->getFight()->fightKind == kind && scene->isPlaying() &&
           !scene->isOver();
}

// The cast yields null when there is no result window yet or when it is of another class, so a
// caller can wait for exactly the window it expects. Outside a battle the answer is null as well.
template <class W>
W* resultWindow()
{
    ZR_SceneGame* scene = battle();
    return scene ? dynamic_cast<W*>(scene->getResultWindow()) : nullptr;
}

// It has the signature of a step's action, so both battle steps pass it by name. It does not test
// battle() for null; battlePlaying() in the same step has done that.
CCNode* speedUp(std::string& note)
{
    note = "tapped the speed-up button";
    return controlBoundTo(battle(), cccontrol_selector(ZR_SceneGame::onSpeedUpClick));
}

// The run screen with nothing over it.
ZR_NodeHuaRong* runShown()
{
    ZR_NodeHuaRong* run = onStage<ZR_NodeHuaRong>();
    // The run node can be on stage while the reward cards, the rank panel or the buff panel lie
    // over it, so finding it is not enough. The null test must stay first, because the later tests
    // call methods on the run.
    if (!run || !settled() || onStage<ZR_LayerHuarongReward>() || run->isRankOpen() || run->getBuffPanel())
        return nullptr;
    return run;
}

// This makes no test for boxes or other windows over the cards; each condition that uses it adds
// the tests it needs.
ZR_LayerHuarongReward* cards()
{
    return onStage<ZR_LayerHuarongReward>();
}

// The pass reward may come up in either of two window classes, so this returns their common base.
// Callers that only ask whether a reward is open need nothing more, but the confirm step has to
// find the class again to pick the right handler.
ZR_LayerWindow* cardReward()
{
    if (ZR_LayerRewardMore* more = onStage<ZR_LayerRewardMore>())
        return more;
    return onStage<ZR_LayerRewardOne>();
}

// The Changban screen with nothing over it.
ZR_LayerChangban* changbanShown()
{
    ZR_LayerChangban* screen = onStage<ZR_LayerChangban>();
    // Null covers three cases alike: the screen is absent, a box or battle is in the way, or the
    // pass reward lies over it.
    return screen && settled() && !onStage<ZR_LayerChangbanReward>() ? screen : nullptr;
}

}  // namespace

void walkRaidTrial(Road& road)
{
    // HuaRong: the entry, a run that starts with yesterday's pass reward, the rank panel and a stage fight.
    road.push_back(backAtHub("main hub, to the PvE menu for the HuaRong trial", pveButton, "PvE button"));

    road.push_back(pveEntry("PvE command menu, to the HuaRong trial", menu_selector(ZR_LayerPveCommand::onHuaRongClick),
                            "HuaRong entry"));

    // The entry layer alone is not enough: its active node must exist and be visible before the
    // battle button is looked for.
    road.push_back({"HuaRong entry", "huarong-entry",
                    [] {
                        ZR_LayerHuaRong* entry = onStage<ZR_LayerHuaRong>();
                        return entry && settled() && entry->getNodeActive() && entry->getNodeActive()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the battle button";
                        return controlBoundTo(onStage<ZR_LayerHuaRong>(), cccontrol_selector(ZR_LayerHuaRong::onBattleClick));
                    },
                    false, nullptr});

    // The cards are indexed 0 to 2, so 1 is the middle one. The condition asks for that card as
    // well as the layer, which is what lets the action call cardAt(1) without testing anything.
    // The run must already be on stage beneath.
    road.push_back({"HuaRong pass-reward cards over the stage run", "huarong-cards",
                    [] { return cards() && onStage<ZR_NodeHuaRong>() && settled() && cards()->cardAt(1); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the middle card";
                        // The search starts from the card, not from the whole layer, since the
                        // click handler belongs to the card class and the other two cards are of
                        // the same class.
                        return itemBoundTo(cards()->cardAt(1), menu_selector(ZR_NodeHuarongCard::onClickCard));
                    },
                    false, [] { return (CCNode*)cards(); }});
    // back() is the step pushed just above, so this line must directly follow that push_back; with
    // another step pushed between them the gain would be noted on the wrong one.
    road.back().moves = "+gold";

    road.push_back({"HuaRong pass reward", "huarong-card-reward",
                    [] { return cardReward() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        // The two reward classes have separate confirm handlers, so the selector
                        // must match the class found. The order of the two lookups follows
                        // cardReward().
                        if (ZR_LayerRewardMore* more = onStage<ZR_LayerRewardMore>())
                            return controlBoundTo(more, cccontrol_selector(ZR_LayerRewardMore::onCommitClicked));
                        return controlBoundTo(onStage<ZR_LayerRewardOne>(), cccontrol_selector(ZR_LayerRewardOne::onCommitClicked));
                    },
                    false, [] { return (CCNode*)cardReward(); }});

    // Only one card was tapped, yet all three must be turned before this step is ready. If cards 0
    // and 1 are turned and card 2 is not, the loop returns false at i = 2. Even then the confirm
    // button has to be tappable, not merely present.
    road.push_back({"HuaRong cards all turned", "huarong-cards-turned",
                    [] {
                        ZR_LayerHuarongReward* screen = cards();
                        if (!screen || cardReward() || waitBoxShown())
                            return false;
                        for (int i = 0; i < 3; ++i)
                            if (!screen->cardAt(i) || !screen->cardAt(i)->isTurned())
                                return false;
                        return isTappable(controlBoundTo(screen, cccontrol_selector(ZR_LayerHuarongReward::onCommitClicked)));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(cards(), cccontrol_selector(ZR_LayerHuarongReward::onCommitClicked));
                    },
                    false, [] { return (CCNode*)cards(); }});

    // The road opens the ranking before the first fight; this step and the one that starts the
    // fight have the same condition, and only the rank step between them keeps them apart.
    road.push_back({"HuaRong stage run", "huarong-run", [] { return runShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the ranking button";
                        return itemBoundTo(runShown(), menu_selector(ZR_NodeHuaRong::onRankListClick));
                    },
                    false, nullptr});

    // The run is taken straight from the stage, because runShown() is null for as long as the rank
    // panel is open.
    road.push_back({"HuaRong rank panel", "huarong-rank",
                    [] {
                        ZR_NodeHuaRong* run = onStage<ZR_NodeHuaRong>();
                        return run && run->isRankOpen() && settled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        // The search starts at the panel, while the handler is the one declared by
                        // ZR_HuaRongRankHost.
                        return controlBoundTo(onStage<ZR_NodeHuaRong>()->getRankPanel(),
                                              cccontrol_selector(ZR_HuaRongRankHost::onRankCloseClick));
                    },
                    false, [] { return onStage<ZR_NodeHuaRong>()->getRankPanel(); }});

    // runShown() turns non-null again only once the rank panel is gone, so this step also confirms
    // that the close button worked.
    road.push_back({"HuaRong stage run, to a stage fight", nullptr, [] { return runShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first stage's challenge button";
                        return controlBoundTo(runShown(), cccontrol_selector(ZR_NodeHuaRong::onOneClick));
                    },
                    false, nullptr});

    // The number must equal the fightKind of the fight on stage: 6 here and 1 for the Changban
    // battle, so a battle of the other trial does not satisfy the step.
    road.push_back({"HuaRong stage battle", "huarong-battle", [] { return battlePlaying(6); }, speedUp, true, nullptr});

    // settled() would be false here, since the result window is reached through the battle scene,
    // which is still on stage. The wait box is therefore tested alone.
    road.push_back({"HuaRong stage result", "huarong-result",
                    [] { return resultWindow<ZR_LayerResultHuaRong>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return itemBoundTo(resultWindow<ZR_LayerResultHuaRong>(),
                                           menu_selector(ZR_LayerResultHuaRong::onCallGerClick));
                    },
                    false, [] { return (CCNode*)resultWindow<ZR_LayerResultHuaRong>(); }});

    road.push_back({"HuaRong stage run after the fight", nullptr,
                    [] {
                        // The first stage has been fought, so the run must have moved on to number
                        // 2; while it still reads 1 the step is not ready. The skip box must be
                        // off, because the road counts on one tap turning it on and a second
                        // turning it off.
                        ZR_NodeHuaRong* run = runShown();
                        return run && run->getEvent() && run->getEvent()->getCurDungeonNum() == 2 && !run->getJumpFight();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the skip-the-fight box";
                        return itemBoundTo(runShown(), menu_selector(ZR_NodeHuaRong::onJumpFightClick));
                    },
                    false, nullptr});

    // Waiting for getJumpFight() to be true makes sure the tap on the box has taken effect before
    // the second stage is challenged; otherwise the fight could be played out instead of giving
    // the quick result.
    road.push_back({"HuaRong stage run, to a quick fight", nullptr,
                    [] { return runShown() != nullptr && runShown()->getJumpFight(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the second stage's challenge button";
                        return controlBoundTo(runShown(), cccontrol_selector(ZR_NodeHuaRong::onTwoClick));
                    },
                    false, nullptr});

    // Unlike the first result, this window is looked for on the stage and settled() must hold, so
    // it counts only with no battle scene present.
    road.push_back({"HuaRong quick result", "huarong-quick-result",
                    [] { return onStage<ZR_LayerResultHuaRong2>() != nullptr && !waitBoxShown() && settled(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(onStage<ZR_LayerResultHuaRong2>(),
                                              cccontrol_selector(ZR_LayerResultHuaRong2::onCommitClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerResultHuaRong2>(); }});

    // The choice is kept in the user defaults: the road leaves it as it found it,
    // so that a walk of the road again plays its first fight.
    road.push_back({"HuaRong stage run after the quick fight", nullptr,
                    [] {
                        // runShown() does not know about the quick result window, so its absence
                        // is tested here as well.
                        return runShown() != nullptr && onStage<ZR_LayerResultHuaRong2>() == nullptr &&
                               runShown()->getJumpFight();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the skip-the-fight box again";
                        return itemBoundTo(runShown(), menu_selector(ZR_NodeHuaRong::onJumpFightClick));
                    },
                    false, nullptr});

    // The flag must read false before the road leaves the screen, which proves that the second tap
    // on the box was taken. The main button then leads to the hub, where the next step starts.
    road.push_back({"HuaRong stage run, fights played again", nullptr,
                    [] { return runShown() != nullptr && !runShown()->getJumpFight(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    // Changban: the lineup on the last stage, its fight and the pass reward.
    road.push_back(backAtHub("main hub, to the PvE menu for the Changban trial", pveButton, "PvE button"));

    road.push_back(pveEntry("PvE command menu, to the Changban trial",
                            menu_selector(ZR_LayerPveCommand::onChangbanClick), "Changban entry"));

    // The stage asks for as many guards as its CanUpNum: each tap on a lineup slot marks one.
    road.push_back({"Changban escort trial", "changban",
                    [] { return changbanShown() != nullptr && changbanShown()->getSelectCount() == 0; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first lineup slot to mark a guard";
                        return changbanShown()->getSlot(0);
                    },
                    false, nullptr});
    // The count before each tap equals the index of the slot tapped: 0 marked, tap slot 0; 1
    // marked, tap slot 1; 2 marked, tap slot 2. A step is not ready until the previous tap has
    // been counted, so no slot is tapped twice.
    road.push_back({"Changban escort trial, one guard marked", nullptr,
                    [] { return changbanShown() != nullptr && changbanShown()->getSelectCount() == 1; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the second lineup slot";
                        return changbanShown()->getSlot(1);
                    },
                    false, nullptr});
    road.push_back({"Changban escort trial, two guards marked", nullptr,
                    [] { return changbanShown() != nullptr && changbanShown()->getSelectCount() == 2; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the third lineup slot";
                        return changbanShown()->getSlot(2);
                    },
                    false, nullptr});
    // The count is compared with what the stage asks for, not with a fixed 3. Since the road taps
    // exactly three slots, a stage needing another number of guards would need its tap steps
    // changed to match.
    road.push_back({"Changban escort trial, three guards marked", nullptr,
                    [] {
                        ZR_LayerChangban* screen = changbanShown();
                        return screen != nullptr && screen->getSelectCount() == screen->guardsNeeded();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the fight button";
                        return itemBoundTo(changbanShown(), menu_selector(ZR_LayerChangban::onBattleClick));
                    },
                    false, nullptr});
    // The gain is noted on the step whose tap starts the fight, not on the result or reward steps
    // that follow.
    road.back().moves = "+silver +gold +item";

    road.push_back({"Changban battle", "changban-battle", [] { return battlePlaying(1); }, speedUp, true, nullptr});

    road.push_back({"Changban battle result", "changban-result",
                    [] {
                        // The result can have a panel of its own open, and its back button may not
                        // be there yet. Both are tested, so the action finds the button uncovered
                        // by such a panel.
                        ZR_LayerResultPve* result = resultWindow<ZR_LayerResultPve>();
                        return result && !result->hasOpenPanel() && itemBoundTo(result, menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(resultWindow<ZR_LayerResultPve>(), menu_selector(ZR_LayerResultPve::onBackClick));
                    },
                    false, [] { return (CCNode*)resultWindow<ZR_LayerResultPve>(); }});

    // settled() requires the battle scene to be gone, so this reward is awaited only after the
    // back button has led out of the fight.
    road.push_back({"Changban pass reward", "changban-pass-reward",
                    [] { return onStage<ZR_LayerChangbanReward>() != nullptr && settled(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return controlBoundTo(onStage<ZR_LayerChangbanReward>(),
                                              cccontrol_selector(ZR_LayerChangbanReward::onCommitClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerChangbanReward>(); }});

    // changbanShown() is null while the pass reward is open, so this match means the reward has
    // been confirmed and closed.
    road.push_back({"Changban escort trial after the pass reward", nullptr, [] { return changbanShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
