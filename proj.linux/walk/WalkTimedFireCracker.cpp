// The walk through the firecracker page, its rank, rules and set-off results windows, and the limit-time god page with its rank rewards and help.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/TimedEvents/ZR_LayerBlessTenTimes.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRank.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRuleDetail.h"
#include "Game/TimedEvents/ZR_LayerKingHouseRankList.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGod.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodHelp.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodReward.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/TimedEvents/ZR_MainLayerFireCracker.h"
#include "Game/TimedEvents/ZR_NodeBlessOnce.h"
#include "Game/TimedEvents/ZR_NodeKingHouseRankUint.h"
#include "Game/TimedEvents/ZR_NodeLimitTimeGodReward.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"

// Appends to a Road the steps that tap through the firecracker page and then the limit-time god
// page of the events hall. A step pairs a test of what is on screen with a function that looks up
// the node to tap, so no node pointer is kept from one step to the next. Page steps go through
// hallAtRest(), which refuses while a pop-up is up, and pop-up steps go through shown(), which
// wants that very pop-up. The order is fixed, since the tap of one step brings up what the next
// one tests for.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Tabs are looked up by the file of their button, and the two pages differ in kind: a plain image
// for the firecracker tab, a ccbi file for the god tab.
const char* const kFireCrackerTab = "event_icon_firecracker.png";
const char* const kGodTab = "ccbfiles/obj_event_btn_12.ccbi";

// Narrows onStage() to a node that is also running and passes isTappable(), so a window that
// cannot take a tap yet counts as absent. The null test has to stay first, as the other two need a
// live node.
template <class T>
T* shown()
{
    T* t = onStage<T>();
    return t && t->isRunning() && isTappable(t) ? t : nullptr;
}

// Any pop-up of these pages over the hall.
bool popupShown()
{
    // Uses plain onStage() and not shown(), so a pop-up already blocks the hall before it is
    // running or tappable. A pop-up class added to the walk belongs in this list too, or
    // hallAtRest() would report the hall behind it as free.
    return onStage<ZR_LayerRewardOne>() || onStage<ZR_LayerRewardMore>() || onStage<ZR_LayerRewardTen>() ||
           onStage<ZR_LayerBlessTenTimes>() || onStage<ZR_LayerFireCrackerRank>() ||
           onStage<ZR_LayerFireCrackerRuleDetail>() || onStage<ZR_LayerLimitTimeGodReward>() ||
           onStage<ZR_LayerLimitTimeGodHelp>();
}

// The hall at rest, nothing over it.
ZR_LayerAllEvent* hallAtRest()
{
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    // One null stands for every reason to wait, from a hall that is not there to a page still
    // moving or a box on top. The helpers below pass that null on, so their callers need only one
    // check.
    if (!hall || !hall->isRunning() || hall->isMoving() || waitBoxShown() || messageBoxShown() || popupShown())
        return nullptr;
    return hall;
}

// The strip's tab of the fixed page with button `file`, dragged into the strip's view.
CCNode* stripTab(const char* file)
{
    // The hall is null while it is unsettled and goes on unchecked, so eventsStripTab() must
    // accept null.
    return eventsStripTab(hallAtRest(), file);
}

// The selected page of the settled hall when it is of class T.
template <class T>
T* selectedPage()
{
    ZR_LayerAllEvent* hall = hallAtRest();
    // Goes by the selected index instead of searching the whole hall, so a page of class T that
    // exists but is not selected does not count. With another page selected, find() comes up
    // empty, which is how crackers() and god() tell the two pages apart.
    CCNode* page = hall ? hall->getPage(hall->getSelectIndex()) : nullptr;
    return page ? find<T>(page) : nullptr;
}

ZR_MainLayerFireCracker* crackers() { return selectedPage<ZR_MainLayerFireCracker>(); }
ZR_LayerLimitTimeGod* god() { return selectedPage<ZR_LayerLimitTimeGod>(); }

// The firecracker page filled by its open reply.
bool crackersFilled()
{
    ZR_MainLayerFireCracker* page = crackers();
    // A server count of "0" or a blank countdown is read as a page still waiting for its data. The
    // walk therefore needs a server count other than 0 and the step at index 0 already open, or no
    // firecracker step is reached.
    return page && textOf(page->getServerTimesLabel()) != "0" && !blank(textOf(page->getTimeLeftLabel())) &&
           page->isStepOpen(0);
}

// The god page filled by its info and its ticker.
bool godFilled(bool free)
{
    ZR_LayerLimitTimeGod* page = god();
    if (!page || !page->getTickerLabel(0) || !page->getTickerLabel(0)->isVisible())
        return false;
    // The flag picks the group that must be visible: godFilled(true) before the free pray is used,
    // godFilled(false) afterwards, when the paid prays have taken its place. The same page thus
    // gives two distinct stages of the walk.
    CCNode* group = free ? page->getFreeNode() : page->getPayNode();
    return group && group->isVisible();
}

// Builds a step from a test and a button lookup. The lookup runs at the moment of the tap, after
// the note is written, so the note names the button even when the lookup gives null. Only the
// pointer `what` is captured, so its text must outlive the step, as string literals do.
Step tap(const char* name, const char* file, std::function<bool()> reached, std::function<CCNode*()> button,
         const char* what, std::function<CCNode*()> modal = nullptr)
{
    return {name, file, reached,
            [button, what](std::string& note) -> CCNode* {
                note = std::string("tapped the ") + what;
                return button();
            },
            false, modal};
}

// Turns a window class into a step that is reached once the window is shown, no wait box is up and
// `ready` accepts it. Each of the three functions looks the window up anew, because the one seen
// by the test may be gone by the tap. `ready` and `close` are therefore called only with a
// non-null pointer.
template <class Popup>
Step popupStep(const char* name, const char* file, std::function<bool(Popup*)> ready,
               std::function<CCNode*(Popup*)> close, const char* what)
{
    return tap(
        name, file, [ready] { Popup* p = shown<Popup>(); return p && !waitBoxShown() && ready(p); },
        [close] { Popup* p = shown<Popup>(); return p ? close(p) : nullptr; }, what,
        [] { return (CCNode*)shown<Popup>(); });
}

}  // namespace

// Spends on the firecracker page first, then visits its ranking, rules and reward, and crosses to
// the god page last. Each road.back() line amends the step pushed just before it, so it must stay
// directly behind that push_back.
void walkTimedFireCracker(Road& road)
{
    road.push_back(backAtHub(
        "main hub, to the events hall",
        [] { return itemBoundTo((CCNode*)runningScene(), menu_selector(ZR_LayerMain::onActivityClicked)); },
        "events button"));
    road.push_back(tap("events hall, to the firecracker tab", nullptr, [] { return stripTab(kFireCrackerTab) != nullptr; },
                       [] { return stripTab(kFireCrackerTab); }, "firecracker tab"));

    road.push_back(tap("firecracker page with its counters, steps and countdown", "timed-firecracker", crackersFilled,
                       [] { return itemBoundTo(crackers(), menu_selector(ZR_MainLayerFireCracker::onSetOffClicked)); },
                       "set-off-once button"));
    // Belongs to the step whose tap spends the gold, not to the pop-up that shows the result.
    road.back().moves = "-gold";
    road.push_back(popupStep<ZR_LayerRewardMore>(
        "one set-off's rewards", "timed-firecracker-one", [](ZR_LayerRewardMore*) { return true; },
        [](ZR_LayerRewardMore* p) { return controlBoundTo(p, cccontrol_selector(ZR_LayerRewardMore::onCommitClicked)); },
        "reward's confirm button"));
    // The test is the same as before the set-off. It also proves that the reward was closed,
    // because popupShown() keeps crackers() null while that window is on stage.
    road.push_back(tap("firecracker page after one set-off", nullptr, crackersFilled,
                       [] { return itemBoundTo(crackers(), menu_selector(ZR_MainLayerFireCracker::onSetOffTenTimesClicked)); },
                       "set-off-ten-times button"));
    road.back().moves = "-gold";
    road.push_back(popupStep<ZR_LayerBlessTenTimes>(
        "ten set-offs' results, every card landed", "timed-firecracker-ten",
        [](ZR_LayerBlessTenTimes* p) { return p->getCloseButton() && p->getCloseButton()->isVisible(); },
        [](ZR_LayerBlessTenTimes* p) { return controlBoundTo(p, cccontrol_selector(ZR_LayerBlessTenTimes::onOverClicked)); },
        "results' confirm button"));
    road.push_back(tap("firecracker page after ten set-offs", nullptr, crackersFilled,
                       [] { return controlBoundTo(crackers(), cccontrol_selector(ZR_MainLayerFireCracker::onRankbarClick)); },
                       "ranking button"));
    road.push_back(popupStep<ZR_LayerFireCrackerRank>(
        "firecracker ranking with its rows", "timed-firecracker-rank",
        [](ZR_LayerFireCrackerRank* p) { return p->getList() && find<ZR_NodeKingHouseRankUint>(p->getList()); },
        [](ZR_LayerFireCrackerRank* p) { return itemBoundTo(p, menu_selector(ZR_LayerFireCrackerRank::onCloseClick)); },
        "ranking's close button"));
    road.push_back(tap("firecracker page, to its rules", nullptr, crackersFilled,
                       [] { return controlBoundTo(crackers(), cccontrol_selector(ZR_MainLayerFireCracker::onRuleViewClick)); },
                       "rules button"));
    road.push_back(popupStep<ZR_LayerFireCrackerRuleDetail>(
        "firecracker rules", "timed-firecracker-rules", [](ZR_LayerFireCrackerRuleDetail*) { return true; },
        [](ZR_LayerFireCrackerRuleDetail* p) {
            return itemBoundTo(p, menu_selector(ZR_LayerFireCrackerRuleDetail::onCloseClicked));
        },
        "rules' close button"));
    road.push_back(tap("firecracker page, to the rank reward", nullptr, crackersFilled,
                       [] { return controlBoundTo(crackers(), cccontrol_selector(ZR_MainLayerFireCracker::onGetRewardClicked)); },
                       "claim button"));
    road.back().moves = "+silver +gold +item";
    road.push_back(popupStep<ZR_LayerRewardMore>(
        "the claimed rank reward", "timed-firecracker-claim", [](ZR_LayerRewardMore*) { return true; },
        [](ZR_LayerRewardMore* p) { return controlBoundTo(p, cccontrol_selector(ZR_LayerRewardMore::onCommitClicked)); },
        "reward's confirm button"));

    road.push_back(tap("firecracker page with the reward claimed, to the limit-time god tab", nullptr,
                       [] {
                           ZR_MainLayerFireCracker* page = crackers();
                           // A hidden claim button is the sign that the claim went through. The
                           // tab is looked up last, so the strip is left alone until then.
                           return page && page->getRewardButton() && !page->getRewardButton()->isVisible() &&
                                  stripTab(kGodTab);
                       },
                       [] { return stripTab(kGodTab); }, "limit-time god tab"));
    road.push_back(tap("limit-time god page with its showcase, prices and ticker", "timed-god",
                       [] { return godFilled(true); },
                       [] { return itemBoundTo(god(), menu_selector(ZR_LayerLimitTimeGod::onFreePrayClick)); },
                       "free pray button"));
    // The free pray costs nothing; the role's prays on the page rise by it.
    road.back().moves = "+item +count";
    // Pairs the label on the page with the count kept by the data object. The label getter gives
    // null whenever god() does, for instance under the reward pop-up, while the count does not
    // depend on the page.
    road.back().counter = labelCounter([] { return god() ? god()->getTotalPrayLabel() : nullptr; },
                                       [] { return (long long)ZR_LimitTimeGodData::getInstance()->getPrayedTimes(); });
    road.push_back(popupStep<ZR_LayerRewardOne>(
        "one pray's reward", "timed-god-one", [](ZR_LayerRewardOne*) { return true; },
        [](ZR_LayerRewardOne* p) { return controlBoundTo(p, cccontrol_selector(ZR_LayerRewardOne::onCommitClicked)); },
        "reward's confirm button"));
    // Reached once the paid group is visible, which shows that the page has moved on from the free
    // pray.
    road.push_back(tap("limit-time god page with the paid prays", nullptr, [] { return godFilled(false); },
                       [] { return itemBoundTo(god(), menu_selector(ZR_LayerLimitTimeGod::onPrayTenClick)); },
                       "ten prays button"));
    road.back().moves = "-gold +item";
    road.push_back(popupStep<ZR_LayerRewardTen>(
        "ten prays' rewards", "timed-god-ten", [](ZR_LayerRewardTen*) { return true; },
        [](ZR_LayerRewardTen* p) { return controlBoundTo(p, cccontrol_selector(ZR_LayerRewardTen::onCommitClicked)); },
        "rewards' confirm button"));
    road.push_back(tap("limit-time god page after ten prays", nullptr, [] { return godFilled(false); },
                       [] { return controlBoundTo(god(), cccontrol_selector(ZR_LayerLimitTimeGod::onRewardClick)); },
                       "rank reward button"));
    road.push_back(popupStep<ZR_LayerLimitTimeGodReward>(
        "limit-time god rank rewards", "timed-god-rank",
        [](ZR_LayerLimitTimeGodReward* p) { return p->getTable() && find<ZR_NodeLimitTimeGodReward>(p->getTable()); },
        [](ZR_LayerLimitTimeGodReward* p) {
            return itemBoundTo(p, menu_selector(ZR_LayerLimitTimeGodReward::onCloseClick));
        },
        "rank rewards' close button"));
    road.push_back(tap("limit-time god page, to its help", nullptr, [] { return godFilled(false); },
                       [] { return controlBoundTo(god(), cccontrol_selector(ZR_LayerLimitTimeGod::onDetailClick)); },
                       "help button"));
    road.push_back(popupStep<ZR_LayerLimitTimeGodHelp>(
        "limit-time god help", "timed-god-help", [](ZR_LayerLimitTimeGodHelp*) { return true; },
        [](ZR_LayerLimitTimeGodHelp* p) { return itemBoundTo(p, menu_selector(ZR_LayerLimitTimeGodHelp::onCloseClick)); },
        "help's close button"));
    road.push_back(tap("limit-time god page, back to the hub", nullptr, [] { return godFilled(false); }, hubMainButton,
                       "hub's main button"));
}

}  // namespace walk
