// The walk through the treasure-house page, its exploration animation, rank window and base box popup.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GUI/CCScrollView/CCTableView.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/TimedEvents/CPropBox.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LayerEventKingTreasure.h"
#include "Game/TimedEvents/ZR_LayerKingBoxInfo.h"
#include "Game/TimedEvents/ZR_LayerKingHouseRankList.h"
#include "Game/TimedEvents/ZR_LayerKingStoreHouseRank.h"
#include "Game/TimedEvents/ZR_NodeKingHouseRankUint.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_MessageList.h"

// Appends the steps that open the treasure-house page, view its rank window, run one free
// exploration, skip its animation, open the second base box and return to the hub. Page tests go
// through treasurePage(), which needs a settled hall, while the rank window and the two pop-ups
// have lookups of their own that give null under a wait box. Some tests compare with fixed
// results, such as a card value of 8000 and a mark of "451", so the walk depends on a server and
// role that produce exactly those.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

const char* const kTreasureTab = "ccbfiles/obj_event_btn_6.ccbi";

// The hall at rest, nothing over it.
ZR_LayerAllEvent* hallAtRest()
{
    // The rank window is not among the windows checked here, so the hall still counts as at rest
    // beneath it. A step that must not act under that window has to test for it separately, as the
    // free exploration step does.
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    if (!hall || !hall->isRunning() || hall->isMoving() || waitBoxShown() || messageBoxShown() ||
        onStage<ZR_LayerRewardOne>() || onStage<ZR_LayerRewardMore>() || onStage<ZR_LayerKingBoxInfo>())
        return nullptr;
    return hall;
}

// The strip's treasure-house tab, dragged into the strip's view.
CCNode* treasureTab()
{
    // Passes on a null hall while the hall is unsettled, so eventsStripTab() must accept null.
    return eventsStripTab(hallAtRest(), kTreasureTab);
}

// The treasure-house page when the settled hall shows it.
ZR_LayerEventKingTreasure* treasurePage()
{
    ZR_LayerAllEvent* hall = hallAtRest();
    // Only the selected page is searched, so a treasure-house page that exists behind another tab
    // gives null.
    CCNode* page = hall ? hall->getPage(hall->getSelectIndex()) : nullptr;
    return page ? find<ZR_LayerEventKingTreasure>(page) : nullptr;
}

// The page with every card on the board and its countdown running.
bool boardShown(ZR_LayerEventKingTreasure* page)
{
    // Null is accepted, so callers can hand over treasurePage() directly and need no check of
    // their own before the call.
    if (!page || blank(textOf(page->getLabel("stopTime"))))
        return false;
    for (int i = 0; i < ZR_LayerEventKingTreasure::kPositions; ++i)
    {
        CPropBox* box = page->getPropBox(i);
        // Boxes are counted from 0 and card positions from 1: box 0 must hold position 1, and box
        // 4 position 5. One box that is absent or holds a card with another position fails the
        // whole board.
        if (!box || box->getCard().getPosition() != i + 1)
            return false;
    }
    return true;
}

// Finds a button by the handler it is bound to, and gives null both when the page is not showing
// and when no item has that handler. Tests use it as their last condition, so a step is not
// reached before its button can be found.
CCNode* pageButton(SEL_MenuHandler handler)
{
    ZR_LayerEventKingTreasure* page = treasurePage();
    return page ? itemBoundTo(page, handler) : nullptr;
}

// The rank window on the hall with its rows and the role's own row.
ZR_LayerKingStoreHouseRank* rankWindow()
{
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    // The window is a direct child of the hall under tag 10086. The dynamic_cast gives null if the
    // child with that tag is of another class.
    ZR_LayerKingStoreHouseRank* window =
        hall && !waitBoxShown() ? dynamic_cast<ZR_LayerKingStoreHouseRank*>(hall->getChildByTag(10086)) : nullptr;
    // A row is wanted in two places, the list of rankers and the node for the role's own rank.
    // Either one still empty counts as a window that is not filled yet.
    if (!window || !window->isRunning() || !window->getList() || !find<ZR_NodeKingHouseRankUint>(window->getList()) ||
        !find<ZR_NodeKingHouseRankUint>(window->getSelfRankNode()))
        return nullptr;
    return window;
}

// Gives null under a wait box even when the popup is on stage, so both the test and the tap hold
// off until the box has gone.
ZR_LayerKingBoxInfo* boxPopup()
{
    ZR_LayerKingBoxInfo* popup = waitBoxShown() ? nullptr : onStage<ZR_LayerKingBoxInfo>();
    return popup && popup->isRunning() ? popup : nullptr;
}

// Same rule as boxPopup(), for the reward window that follows the opened box.
ZR_LayerRewardMore* rewardShown()
{
    ZR_LayerRewardMore* more = waitBoxShown() ? nullptr : onStage<ZR_LayerRewardMore>();
    return more && more->isRunning() ? more : nullptr;
}

}  // namespace

// The rank window is visited before the exploration, while the board is still at rest. From the
// free exploration on, the steps depend on its animation and result, so they cannot be reordered.
void walkTimedTreasure(Road& road)
{
    road.push_back({"main hub or events hall, to the events hall", nullptr,
                    [] { return hubShown() || hallAtRest() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        // The walk may start at the hub or with the hall already open. The hall is
                        // tried first and leads straight to the tab; otherwise the tap goes to the
                        // events button.
                        if (hallAtRest())
                        {
                            note = "tapped the treasure-house tab";
                            return treasureTab();
                        }
                        note = "tapped the events button";
                        return itemBoundTo((CCNode*)runningScene(), menu_selector(ZR_LayerMain::onActivityClicked));
                    },
                    false, nullptr});

    // Needed for the arrival from the hub, where the tab has not been tapped yet. Coming from an
    // open hall, it repeats the tap of the step before.
    road.push_back({"events hall, to its treasure-house tab", nullptr, [] { return treasureTab() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the treasure-house tab";
                        return treasureTab();
                    },
                    false, nullptr});

    road.push_back({"events hall, treasure-house page with its board, prices and progress", "timed-treasure",
                    [] {
                        ZR_LayerEventKingTreasure* page = treasurePage();
                        // boardShown() must stay first: it is false for a null page and so guards
                        // the call to isAnimating().
                        return boardShown(page) && !page->isAnimating() &&
                               pageButton(menu_selector(ZR_LayerEventKingTreasure::onRankBarClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rank button";
                        return pageButton(menu_selector(ZR_LayerEventKingTreasure::onRankBarClicked));
                    },
                    false, nullptr});

    road.push_back({"treasure-house rank window with the top rankers and the role's own row", "timed-treasure-rank",
                    [] { return rankWindow() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rank window's close button";
                        return itemBoundTo(rankWindow(), menu_selector(ZR_LayerKingStoreHouseRank::onCloseClick));
                    },
                    false, [] { return (CCNode*)rankWindow(); }});

    road.push_back({"treasure-house page again, to a free exploration", nullptr,
                    [] {
                        ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
                        // hallAtRest() does not notice the rank window, so its tag is tested here.
                        // Without that, the free exploration could be tapped while the window is
                        // still up.
                        return hall && !hall->getChildByTag(10086) &&
                               pageButton(menu_selector(ZR_LayerEventKingTreasure::onFreeTimesClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the free exploration";
                        return pageButton(menu_selector(ZR_LayerEventKingTreasure::onFreeTimesClicked));
                    },
                    false, nullptr});
    // The exploration raises the role's mark.
    road.back().moves = "+count";
    // Pairs the mark shown on the page with the one kept by the manager. The label is null
    // whenever the page is not the settled selection.
    road.back().counter = labelCounter(
        [] {
            ZR_LayerEventKingTreasure* page = treasurePage();
            return page ? page->getLabel("SearchValue") : nullptr;
        },
        [] { return (long long)ZR_KingTreasuresEventManager::getInstance()->getMark(); });

    road.push_back({"treasure-house exploration, the first card won blinking and the highlight running on",
                    "timed-treasure-run",
                    [] {
                        ZR_LayerEventKingTreasure* page = treasurePage();
                        // Box 4 must be blinking while the highlight is elsewhere. The remainder
                        // folds the running position into 0 to 15: position 20 gives 4 and is
                        // refused, 21 gives 5 and passes. The step can be reached only while the
                        // animation runs, so it has to be caught in time.
                        return page && page->isAnimating() && page->getBlinkFlag(4) &&
                               page->getRunningPosition() % 16 != 4 &&
                               pageButton(menu_selector(ZR_LayerEventKingTreasure::onPassAnimationClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the skip button";
                        return pageButton(menu_selector(ZR_LayerEventKingTreasure::onPassAnimationClick));
                    },
                    true, nullptr});

    road.push_back({"treasure-house page after the skipped exploration, to its second base box", nullptr,
                    [] {
                        ZR_LayerEventKingTreasure* page = treasurePage();
                        CPropBox* won = page ? page->getPropBox(4) : nullptr;
                        // The skip must have ended the animation and left a card of value 8000 in
                        // box 4. Any other value there leaves the step unreached. The checks on
                        // page and won come before their use, as both can be null.
                        return page && !page->isAnimating() && won && won->getCard().getValue() == 8000 &&
                               pageButton(menu_selector(ZR_LayerEventKingTreasure::onTreasureBox2Clicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the second base box";
                        return pageButton(menu_selector(ZR_LayerEventKingTreasure::onTreasureBox2Clicked));
                    },
                    false, nullptr});

    road.push_back({"base box popup with its rewards and the open button", "timed-treasure-box",
                    [] {
                        ZR_LayerKingBoxInfo* popup = boxPopup();
                        // The popup counts only with its open button visible, since that is the
                        // button the step taps.
                        return popup && popup->getGetBtn() && popup->getGetBtn()->isVisible();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the box's open button";
                        return controlBoundTo(boxPopup(), cccontrol_selector(ZR_LayerKingBoxInfo::onGetReward));
                    },
                    false, [] { return (CCNode*)boxPopup(); }});
    // Set on this step because its tap opens the box; the reward window after it only reports the
    // gain.
    road.back().moves = "+silver";

    road.push_back({"base box rewards", "timed-treasure-box-reward", [] { return rewardShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reward's confirm button";
                        return controlBoundTo(rewardShown(), cccontrol_selector(ZR_LayerRewardMore::onCommitClicked));
                    },
                    false, [] { return (CCNode*)rewardShown(); }});

    road.push_back({"treasure-house page after the exploration: the board renewed, the mark raised and the second "
                    "box opened",
                    "timed-treasure-explored",
                    [] {
                        ZR_LayerEventKingTreasure* page = treasurePage();
                        // Opened boxes are counted from 0, so index 1 is the second box. The mark
                        // is compared as text, so the label must read exactly "451". The page is
                        // null while the reward window is on stage, which means that this test
                        // also waits for its closing.
                        return page && page->getOpenedBox(1) && page->getOpenedBox(1)->isVisible() &&
                               textOf(page->getLabel("SearchValue")) == "451";
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
