// The walk through the events hall: its tab strip, a swipe between pages, an
// activity page with its header and rows, and a draw with its reward.
#include "WalkSteps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GUI/CCScrollView/CCTableView.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Events/ZR_LayerEventDetail.h"
#include "Game/Events/ZR_LayerEventDiscription.h"
#include "Game/Events/ZR_LayerEventUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Takes the events hall from its first page to the month card by tab, back one page by a swipe,
// and on to the first activity, where it draws and confirms the reward. Pages are told apart by
// tab index: the fixed pages come first and the activity pages start at getFixedCount. hallAt is
// the gate for the page checks, and it stays shut while the hall moves or a popup is up. The steps
// must keep their order, since the checks expect the tab that the tap or swipe before has opened.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The hall at rest on tab `index` (-1: any), nothing over it.
ZR_LayerAllEvent* hallAt(int index)
{
    // An index of 0 or more must also be the selected one. With the reward popups ruled out below,
    // the checks built on this fail until a reward has been confirmed.
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    if (!hall || !hall->isRunning() || hall->isMoving() || waitBoxShown() || messageBoxShown())
        return nullptr;
    if (index >= 0 && hall->getSelectIndex() != index)
        return nullptr;
    if (onStage<ZR_LayerRewardOne>() || onStage<ZR_LayerRewardMore>())
        return nullptr;
    return hall;
}

// The tab button of tab `index` in the strip, when it is shown and tappable.
CCNode* tabButton(int index)
{
    // Works by index, so it serves activity tabs as well as fixed ones. It does not ask for a hall
    // at rest; the ready checks of the steps do that.
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    CCTableView* strip = hall ? hall->getTabStrip() : nullptr;
    CCTableViewCell* cell = strip ? strip->cellAtIndex(index) : nullptr;
    // For an index of 0 or more, being below the tab count also means the count is not 0, so the
    // division below is sound.
    if (strip && !cell && index < hall->getTabCount())
    {
        // A tab beyond the strip's view: the strip is dragged to it first.
        const float width = strip->getContentSize().width / hall->getTabCount();
        // With 10 tabs in a content of 1000 and a view of 400 the lowest offset is -600. Tab 4
        // goes to -400, and tab 9 is held at -600 instead of -900.
        const float least = std::min(0.0f, strip->getViewSize().width - strip->getContentSize().width);
        strip->setContentOffset(CCPoint(std::max(least, -index * width), 0), false);
        // The move makes the table build the cells now in view, so the cell is asked for again;
        // the first answer was null.
        cell = strip->cellAtIndex(index);
    }
    std::vector<ZR_LayerEventBtn*> tabs;
    findAll<ZR_LayerEventBtn>((CCNode*)runningScene(), tabs);
    // The button must sit directly in the found cell. That ties it to the index, as the search by
    // type brings in the buttons of other tabs too.
    for (ZR_LayerEventBtn* tab : tabs)
        if (cell && tab->getParent() == cell && isTappable(tab->getMenuItem()))
            return tab->getMenuItem();
    return nullptr;
}

// The activity page of the selected tab, its rows built.
ZR_LayerEventDetail* activityPage()
{
    // With 6 fixed pages, indexes 0 to 5 are refused and 6 is the first activity. A detail page
    // without a row yet is refused as well.
    ZR_LayerAllEvent* hall = hallAt(-1);
    if (!hall || hall->getSelectIndex() < hall->getFixedCount())
        return nullptr;
    CCNode* page = hall->getPage(hall->getSelectIndex());
    ZR_LayerEventDetail* detail = page ? find<ZR_LayerEventDetail>(page) : nullptr;
    if (!detail || !find<ZR_LayerEventUnit>(detail))
        return nullptr;
    return detail;
}

// The first row whose draw button can be tapped where the list shows it.
CCNode* drawButton()
{
    // A button can be enabled and still lie in a part of the list that is scrolled away, so its
    // place is checked against the table. Such rows are passed over; the list is not moved.
    ZR_LayerEventDetail* page = activityPage();
    CCTableView* table = page ? page->getTable() : nullptr;
    std::vector<ZR_LayerEventUnit*> rows;
    findAll<ZR_LayerEventUnit>(page, rows);
    for (ZR_LayerEventUnit* row : rows)
        if (isTappable(row->getCollectButton()) && insideView(row->getCollectButton(), table))
            return row->getCollectButton();
    return nullptr;
}

// Gives whichever of the two reward popups is running, as a plain node. The caller must find out
// the type before it looks for the confirm button.
CCNode* rewardShown()
{
    if (waitBoxShown())
        return nullptr;
    if (ZR_LayerRewardMore* more = onStage<ZR_LayerRewardMore>())
        return more->isRunning() ? more : nullptr;
    if (ZR_LayerRewardOne* one = onStage<ZR_LayerRewardOne>())
        return one->isRunning() ? one : nullptr;
    return nullptr;
}

// The month card's tab: after the pages of the timed events open before it.
int monthIndex()
{
    // Without a hall the loop doesn't start and the fallback 1 is returned, as it is when no fixed
    // tab has this file.
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    // The file goes into a std::string so that the text is compared and not the address.
    for (int i = 0; hall && i < hall->getFixedCount(); ++i)
        if (std::string(ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)i)) == "ccbfiles/obj_event_btn_10.ccbi")
            return i;
    return 1;
}

}  // namespace

void walkEventsHall(Road& road)
{
    road.push_back(backAtHub(
        "main hub, to the events hall",
        [] { return itemBoundTo((CCNode*)runningScene(), menu_selector(ZR_LayerMain::onActivityClicked)); },
        "events button"));

    road.push_back({"events hall, call-general page", "events-hall", [] { return hallAt(0) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the month-card tab";
                        return tabButton(monthIndex());
                    },
                    false, nullptr});

    // Held in a variable so that the swipe can be set before the step is copied into the road. The
    // picker returns the whole page, as the gesture is made on the page and not on a button.
    Step month = {"events hall, month-card page", "events-month", [] { return hallAt(monthIndex()) != nullptr; },
                  [](std::string& note) -> CCNode* {
                      note = "tapped the page and swiped it to the right";
                      ZR_LayerAllEvent* hall = hallAt(monthIndex());
                      return hall ? hall->getPage(monthIndex()) : nullptr;
                  },
                  false, nullptr};
    // A positive value swipes to the right and brings in the page on the left: from month index 3
    // the next step waits for index 2.
    month.swipe = 200;
    road.push_back(month);

    // The page before the month card's: one of another look than the activity pages tapped next.
    road.push_back({"events hall, swiped to the previous page", "events-swiped", [] { return hallAt(monthIndex() - 1) != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first activity tab";
                        // The month card must have a page before it. Index 0 would give -1 here,
                        // which hallAt takes as any tab.
                        ZR_LayerAllEvent* hall = hallAt(monthIndex() - 1);
                        // Fixed tabs end at getFixedCount - 1, so this index is the first
                        // activity.
                        return hall ? tabButton(hall->getFixedCount()) : nullptr;
                    },
                    false, nullptr});

    // drawButton already goes through activityPage, so a button here also means a settled hall on
    // an activity page with rows; only the header is left to check.
    road.push_back({"events hall, activity page with its header and rows", "events-activity",
                    [] { return drawButton() != nullptr && find<ZR_LayerEventDiscription>(activityPage()); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped a row's draw button";
                        return drawButton();
                    },
                    false, nullptr});
    road.back().moves = "+silver +item";

    road.push_back({"activity draw reward", "events-activity-reward", [] { return rewardShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reward's confirm button";
                        CCNode* popup = rewardShown();
                        // Each popup class has its own confirm handler, so the type decides which
                        // selector to look for. A ZR_LayerRewardMore fails this cast and falls
                        // through to the second search.
                        if (ZR_LayerRewardOne* one = dynamic_cast<ZR_LayerRewardOne*>(popup))
                            return controlBoundTo(one, cccontrol_selector(ZR_LayerRewardOne::onCommitClicked));
                        return controlBoundTo(popup, cccontrol_selector(ZR_LayerRewardMore::onCommitClicked));
                    },
                    false, [] { return rewardShown(); }});

    // Asks for the page and its rows but not for another draw button, so it can be ready even when
    // the draw was the last one possible.
    road.push_back({"events hall, activity page after the draw", nullptr,
                    [] { return activityPage() != nullptr && !rewardShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
