// The walk through the daily login, upcoming, arena-title and level reward windows.
#include "WalkSteps.h"

#include "Game/Reward/ZR_LayerDailyPVPUnit.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Reward/ZR_LayerDailyRewardWill.h"
#include "Game/Reward/ZR_LayerLevelReward.h"
#include "Game/Reward/ZR_LayerTitleReward.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"

// Appends the steps that claim the daily login reward, look at the upcoming and title rewards, and
// then open and close the level rewards from the hub. The daily window is visited three times, so
// its steps are told apart by the claim button, the claimed mark on the login row and the presence
// of other windows. Nodes are looked up anew in each condition and action. The order is fixed,
// since each tap opens or uncovers the screen the next step waits for.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The daily reward window settled, with nothing over it.
bool dailyShown()
{
    // The window counts only once it holds a login row, because the steps go on to search that row
    // for buttons. The first test also guards the second, which searches inside the window.
    return onStage<ZR_LayerDailyReward>() && find<ZR_LayerDailyRewardUnit>(onStage<ZR_LayerDailyReward>()) &&
           !onStage<ZR_LayerRewardMore>() && !waitBoxShown();
}

// It takes only menu handlers, so it serves the claim button; the preview button on the same row
// is a control with another selector type and is looked up separately.
CCNode* loginRowButton(SEL_MenuHandler handler)
{
    return itemBoundTo(find<ZR_LayerDailyRewardUnit>(onStage<ZR_LayerDailyReward>()), handler);
}

}  // namespace

void walkRewardDaily(Road& road)
{
    road.push_back(backAtHub("main hub, to the daily rewards",
                             [] {
                                 return itemBoundTo(onStage<ZR_LayerMain>(),
                                                    menu_selector(ZR_LayerMain::onDailyRewardClicked));
                             },
                             "daily reward entry"));

    // The condition looks for the claim button as well as the window, so the action is sure to
    // have something to return.
    road.push_back({"daily reward window", "reward-daily",
                    [] { return dailyShown() && loginRowButton(menu_selector(ZR_LayerDailyRewardUnit::onCommitClicked)); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the login row's claim button";
                        return loginRowButton(menu_selector(ZR_LayerDailyRewardUnit::onCommitClicked));
                    },
                    false, nullptr});
    // This applies to the step pushed last and must stay right after it, before the pop-up step is
    // added.
    road.back().moves = "+gold +item";

    road.push_back(rewardMorePopup("login reward pop-up", "reward-daily-claimed"));

    road.push_back({"daily reward window, the login reward claimed", "reward-daily-after",
                    [] {
                        // The window is the same one as before the claim; what tells the two apart
                        // is getIsGet() being 1 on the login row. The pop-up must be closed too,
                        // which dailyShown() checks.
                        ZR_LayerDailyRewardUnit* row = find<ZR_LayerDailyRewardUnit>(onStage<ZR_LayerDailyReward>());
                        return dailyShown() && row && row->getIsGet() == 1;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the login row's preview button";
                        return controlBoundTo(find<ZR_LayerDailyRewardUnit>(onStage<ZR_LayerDailyReward>()),
                                              cccontrol_selector(ZR_LayerDailyRewardUnit::onLoginClicked));
                    },
                    false, nullptr});

    // The upcoming window takes the place of the daily one, so the daily window must be gone
    // before this step is ready.
    road.push_back({"upcoming daily rewards", "reward-daily-upcoming",
                    [] { return onStage<ZR_LayerDailyRewardWill>() && !onStage<ZR_LayerDailyReward>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the today's rewards button";
                        return controlBoundTo(onStage<ZR_LayerDailyRewardWill>(),
                                              cccontrol_selector(ZR_LayerDailyRewardWill::onDetailClicked));
                    },
                    false, nullptr});

    // Here the test is reversed: the upcoming window must have left. The title row is asked for
    // separately, since dailyShown() vouches only for the login row.
    road.push_back({"daily reward window again", nullptr,
                    [] { return dailyShown() && !onStage<ZR_LayerDailyRewardWill>() && find<ZR_LayerDailyPVPUnit>(onStage<ZR_LayerDailyReward>()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the title row's titles button";
                        return controlBoundTo(find<ZR_LayerDailyPVPUnit>(onStage<ZR_LayerDailyReward>()),
                                              cccontrol_selector(ZR_LayerDailyPVPUnit::onBattleClicked));
                    },
                    false, nullptr});

    // This window too replaces the daily one, so closing it leads to the hub and not back to the
    // daily rewards.
    road.push_back({"title reward window", "reward-title",
                    [] { return onStage<ZR_LayerTitleReward>() && !onStage<ZR_LayerDailyReward>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerTitleReward>(), menu_selector(ZR_LayerTitleReward::onCloseClicked));
                    },
                    false, nullptr});

    road.push_back(backAtHub("main hub after the daily rewards",
                             [] {
                                 return itemBoundTo(onStage<ZR_LayerMain>(),
                                                    menu_selector(ZR_LayerMain::onLevelRewardClicked));
                             },
                             "level reward entry"));

    // Nothing is claimed in this window, so the step notes no gain; its tap on the close button is
    // the last of this walk.
    road.push_back({"level reward window", "reward-level",
                    [] { return onStage<ZR_LayerLevelReward>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerLevelReward>(), menu_selector(ZR_LayerLevelReward::onCloseClicked));
                    },
                    false, nullptr});
}

}  // namespace walk
