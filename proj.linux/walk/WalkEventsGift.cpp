// The walk through the returning-player page, the gift money page and the
// divining screen with its help.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GUI/CCScrollView/CCTableView.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_ActivityLayerList.h"
#include "Game/Events/ZR_GiftMoneyActivityUint.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_DiviningData.h"
#include "Game/Events/ZR_LayerDivining.h"
#include "Game/Events/ZR_LayerDiviningHelp.h"
#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Events/ZR_LayerOldUserReturn.h"
#include "Game/Events/ZR_MainLayerGiftMoney.h"
#include "Game/Events/ZR_NodeActivityDescribe.h"
#include "Game/Events/ZR_UnitOldUserReturn.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Role/ZR_LayerPveCommand.h"
#include "Game/Window/ZR_LayerCommonHelp.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Builds the walk that claims one returning-player day and one gift money rebate, then divines,
// collects the star soul and opens the help. The steps written out here pair a check for when the
// screen is ready with a picker that returns the node to tap and fills in a note. Both find their
// nodes anew through the helpers, so no node pointer is kept from one step to the next. Order
// matters: a claim opens a reward popup that must be confirmed before the hall counts as at rest
// again, and the divining part sets out from the main hub.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Gives the hall only when it is running, not moving, and has no wait box, message box or reward
// popup over it. The page and tab lookups below go through here, so a step that follows a claim
// can't become ready while the reward is still open.
ZR_LayerAllEvent* hallAtRest()
{
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    if (!hall || !hall->isRunning() || hall->isMoving() || waitBoxShown() || messageBoxShown() ||
        onStage<ZR_LayerRewardMore>() || onStage<ZR_LayerRewardOne>())
        return nullptr;
    return hall;
}

// Looks for a T in the selected page, and gives null when the hall is not at rest. Asking by type
// is how the steps tell which page is open without knowing its tab index.
template <class T>
T* selectedPage()
{
    ZR_LayerAllEvent* hall = hallAtRest();
    CCNode* page = hall ? hall->getPage(hall->getSelectIndex()) : nullptr;
    return page ? find<T>(page) : nullptr;
}

// The strip's tab with button file `file`, dragged into the strip's view.
CCNode* stripTab(const std::string& file)
{
    // The strip is only touched in a hall at rest. Note that a call may shift the strip, even when
    // it comes from a ready check.
    ZR_LayerAllEvent* hall = hallAtRest();
    if (!hall)
        return nullptr;
    CCTableView* strip = hall->getTabStrip();
    // Only fixed tabs are dragged to here, as the file is looked up by fixed index. The table
    // makes cells just for what is in view, so a tab without a cell has no button to find until
    // the strip is moved.
    for (int i = 0; i < hall->getFixedCount(); ++i)
    {
        if (file != ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)i) || strip->cellAtIndex(i))
            continue;
        // The content width is shared evenly: 12 tabs in a content of 1200 make each 100 wide.
        const float width = strip->getContentSize().width / hall->getTabCount();
        // The offset runs from 0 at the left end down to view minus content, so a view of 600
        // gives 600 - 1200 = -600. The min with 0 keeps a strip that fits its view at 0.
        const float least = std::min(0.0f, strip->getViewSize().width - strip->getContentSize().width);
        // Tab 3 goes to -300, at the left edge, while tab 8 would need -800 and is held at -600.
        // The move is not animated, so the cells are made at once and the search below can find
        // the button.
        strip->setContentOffset(CCPoint(std::max(least, -i * width), 0), false);
    }
    std::vector<ZR_LayerEventBtn*> tabs;
    findAll<ZR_LayerEventBtn>(strip, tabs);
    for (ZR_LayerEventBtn* tab : tabs)
    {
        if (tab->getBtnFile() != file || !isTappable(tab->getMenuItem()))
            continue;
        // A cell can exist while its button is cut off by the strip's edge. The place is measured
        // again after the scroll, and null is returned if the button still isn't inside.
        if (!insideView(tab->getMenuItem(), strip))
            scrollIntoView(strip, tab->getMenuItem());
        return insideView(tab->getMenuItem(), strip) ? tab->getMenuItem() : nullptr;
    }
    return nullptr;
}

// The returning-player page's first day row whose claim button is enabled.
ZR_UnitOldUserReturn* claimableDay()
{
    ZR_LayerOldUserReturn* page = selectedPage<ZR_LayerOldUserReturn>();
    std::vector<ZR_UnitOldUserReturn*> rows;
    findAll<ZR_UnitOldUserReturn>(page ? page->getTable() : nullptr, rows);
    for (ZR_UnitOldUserReturn* row : rows)
        if (isTappable(row->getCollectButton()))
            return row;
    return nullptr;
}

// Counts the day rows found, claimable or not. The steps ask for at least 2, so a page with a
// single row isn't taken as ready.
int dayRows()
{
    ZR_LayerOldUserReturn* page = selectedPage<ZR_LayerOldUserReturn>();
    std::vector<ZR_UnitOldUserReturn*> rows;
    findAll<ZR_UnitOldUserReturn>(page ? page->getTable() : nullptr, rows);
    return (int)rows.size();
}

// Gives the first rebate row whose gift button can be tapped. It is used both ways: a row means
// there is a rebate to claim, and null on a shown page means the claim has gone through.
ZR_GiftMoneyActivityUint* claimableRebate()
{
    ZR_MainLayerGiftMoney* page = selectedPage<ZR_MainLayerGiftMoney>();
    std::vector<ZR_GiftMoneyActivityUint*> rows;
    findAll<ZR_GiftMoneyActivityUint>(page, rows);
    for (ZR_GiftMoneyActivityUint* row : rows)
        if (isTappable(row->getGiftButton()))
            return row;
    return nullptr;
}

// The gift money page with its rows and its countdown.
bool giftShown()
{
    // The checks build on one another: the list in the page, a rebate row in the list, then the
    // description before its countdown is read. A countdown that is still blank holds the page
    // back.
    ZR_MainLayerGiftMoney* page = selectedPage<ZR_MainLayerGiftMoney>();
    ZR_ActivityLayerList* list = find<ZR_ActivityLayerList>(page);
    return list && find<ZR_GiftMoneyActivityUint>(list) && list->getDescribe() &&
           !blank(textOf(list->getDescribe()->getTimeCount()));
}

// Gives the popup once it runs and the wait box is gone. It can't go through hallAtRest, which
// gives null for as long as this popup is on stage.
ZR_LayerRewardMore* rewardShown()
{
    ZR_LayerRewardMore* more = waitBoxShown() ? nullptr : onStage<ZR_LayerRewardMore>();
    return more && more->isRunning() ? more : nullptr;
}

// Builds the confirm step for both the day reward and the rebate reward. The lambdas capture
// nothing and look the popup up on each call, so one body serves both popups.
Step rewardStep(const char* name, const char* file)
{
    return {name, file, [] { return rewardShown() != nullptr; },
            [](std::string& note) -> CCNode* {
                note = "tapped the reward's confirm button";
                // The button is known by the handler it is bound to, not by its place or caption.
                return controlBoundTo(rewardShown(), cccontrol_selector(ZR_LayerRewardMore::onCommitClicked));
            },
            false, [] { return (CCNode*)rewardShown(); }};
}

// Does for the divining screen what hallAtRest does for the hall: null while it is busy or a box
// is up. The help layer is not looked at here.
ZR_LayerDivining* diviningAtRest()
{
    ZR_LayerDivining* screen = onStage<ZR_LayerDivining>();
    if (!screen || !screen->isRunning() || screen->isBusy() || waitBoxShown() || messageBoxShown())
        return nullptr;
    return screen;
}

// Lets callers pass the result of diviningAtRest straight in, as a null screen gives a null
// control.
CCNode* diviningControl(ZR_LayerDivining* screen, SEL_CCControlHandler handler)
{
    return screen ? controlBoundTo(screen, handler) : nullptr;
}

}  // namespace

void walkEventsGift(Road& road)
{
    // Enters the hall by the returning-player entry, and the next step expects that page to be
    // selected already.
    road.push_back(backAtHub(
        "main hub, to the returning-player entry",
        [] { return itemBoundTo((CCNode*)runningScene(), menu_selector(ZR_LayerMain::onOldUserReturnClick)); },
        "returning-player entry"));

    road.push_back({"events hall, returning-player page with its header and day rows", "events-return",
                    [] { return dayRows() >= 2 && claimableDay() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first reached day's claim button";
                        // The row is looked up again for the tap and may be gone since the ready
                        // check, hence the null test.
                        ZR_UnitOldUserReturn* row = claimableDay();
                        return row ? row->getCollectButton() : nullptr;
                    },
                    false, nullptr});
    // back() is the step pushed just before, so this line must stay directly behind its push_back
    // or the moves land on another step.
    road.back().moves = "+silver +gold";

    road.push_back(rewardStep("returning-player day reward", "events-return-reward"));

    road.push_back({"returning-player page with the day claimed", nullptr,
                    [] {
                        ZR_UnitOldUserReturn* row = claimableDay();
                        // The claim shows when the first claimable row is no longer row 1. While
                        // row 1 is enabled, claimableDay returns it and the check fails; once it
                        // is disabled and row 2 is enabled, row 2 is returned and the check
                        // passes. The walk therefore needs a second day that can be claimed.
                        return dayRows() >= 2 && row && row->getRowID() != 1 &&
                               stripTab(ZR_GiftMoneyManager::getInstance()->getActivityIcon()) != nullptr;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the gift money tab";
                        // The tab's file comes from the manager at run time, so it is not a
                        // constant here.
                        return stripTab(ZR_GiftMoneyManager::getInstance()->getActivityIcon());
                    },
                    false, nullptr});

    road.push_back({"events hall, gift money page with its rebate rows and countdown", "events-gift",
                    [] { return giftShown() && claimableRebate() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the claimable rebate's claim button";
                        ZR_GiftMoneyActivityUint* row = claimableRebate();
                        return row ? row->getGiftButton() : nullptr;
                    },
                    false, nullptr});
    road.back().moves = "+gold +silver";

    road.push_back(rewardStep("gift money rebate reward", "events-gift-reward"));

    // giftShown is asked first, so the missing claim button is judged on an open page with rows.
    // The walk counts on a single claimable rebate: a second one would still be found after the
    // claim and keep this step from being ready.
    road.push_back({"gift money page with the rebate claimed", "events-gift-claimed",
                    [] { return giftShown() && claimableRebate() == nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    // There is no way from the hall straight to divining: the step before taps the hub's button,
    // this one the PvE button and the next the divining entry.
    road.push_back(backAtHub("main hub, to the PvE menu for divining", pveButton, "PvE button"));
    road.push_back(pveEntry("PvE command menu, to divining", menu_selector(ZR_LayerPveCommand::onDivineClick),
                            "divining entry"));

    road.push_back({"divining screen, ready to divine", nullptr,
                    [] {
                        ZR_LayerDivining* screen = diviningAtRest();
                        return screen && !blank(textOf(screen->getDiveTime())) &&
                               diviningControl(screen, cccontrol_selector(ZR_LayerDivining::onDivineClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the divine button";
                        return diviningControl(diviningAtRest(), cccontrol_selector(ZR_LayerDivining::onDivineClick));
                    },
                    false, nullptr});
    // The divinings left of the day.
    road.back().moves = "-count";
    // Pairs the label with the number from the data, the limit less the times used. With a limit
    // of 10 and 3 used that is 7, and 6 after one divining, which is the drop noted in the moves.
    road.back().counter = labelCounter(
        [] {
            // Uses onStage and not diviningAtRest, so the label is also found while the screen is
            // busy or a box is up.
            ZR_LayerDivining* screen = onStage<ZR_LayerDivining>();
            return screen ? screen->getDiveTime() : nullptr;
        },
        [] {
            ZR_DiviningData* data = ZR_DiviningData::getInstance();
            return (long long)data->getAugurTimesLimit() - data->getAugurTimes();
        });

    road.push_back({"divining screen, star soul waiting to be collected", "divining-waiting",
                    [] {
                        ZR_LayerDivining* screen = diviningAtRest();
                        // The amount is compared as text with "0", and the step after the collect
                        // asks for the opposite. The two checks can't hold together, so that step
                        // waits until the label has gone back to "0".
                        return screen && textOf(screen->getStarSoul()) != "0" &&
                               diviningControl(screen, cccontrol_selector(ZR_LayerDivining::onCollectClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the collect button";
                        return diviningControl(diviningAtRest(), cccontrol_selector(ZR_LayerDivining::onCollectClick));
                    },
                    false, nullptr});
    // The star soul collected into the total.
    road.back().moves = "+count";
    // The data holds the total itself, so nothing is subtracted: collecting 8 onto a total of 50
    // should bring both label and data to 58.
    road.back().counter = labelCounter(
        [] {
            ZR_LayerDivining* screen = onStage<ZR_LayerDivining>();
            return screen ? screen->getStarTotal() : nullptr;
        },
        [] { return (long long)ZR_DiviningData::getInstance()->getStarSoulTotal(); });

    road.push_back({"divining screen after the collect", nullptr,
                    [] {
                        ZR_LayerDivining* screen = diviningAtRest();
                        // The divine button is a control and the help button a menu item, so each
                        // needs its own search helper and kind of selector.
                        return screen && textOf(screen->getStarSoul()) == "0" &&
                               diviningControl(screen, cccontrol_selector(ZR_LayerDivining::onDivineClick)) &&
                               itemBoundTo(screen, menu_selector(ZR_LayerDivining::onDetailClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help button";
                        return itemBoundTo(diviningAtRest(), menu_selector(ZR_LayerDivining::onDetailClicked));
                    },
                    false, nullptr});

    road.push_back({"divining help", "divining-help",
                    [] {
                        ZR_LayerDiviningHelp* help = onStage<ZR_LayerDiviningHelp>();
                        // The close handler belongs to ZR_LayerCommonHelp, so the search uses that
                        // class's selector although the layer on stage is a ZR_LayerDiviningHelp.
                        return help && help->isRunning() && help->getRichBox() &&
                               itemBoundTo(help, menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help's close button";
                        return itemBoundTo(onStage<ZR_LayerDiviningHelp>(), menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    false, nullptr});

    // The help layer is ruled out separately, because diviningAtRest would give the screen even
    // with the help on top.
    road.push_back({"divining screen again", nullptr,
                    [] { return diviningAtRest() != nullptr && !onStage<ZR_LayerDiviningHelp>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
