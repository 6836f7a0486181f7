// The walk through the events hall's energy claim page and the emperor audience page.
#include "WalkSteps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "particle_nodes/CCParticleSystemQuad.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Events/ZR_LayerEventEmperor.h"
#include "Game/Events/ZR_LayerEventRecoveryEnergy.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_MessageBox.h"
#include "ZR_MessageTags.h"

// Claims energy on one fixed page of the events hall and makes a visit on another, then leaves by
// the hub's main button. Both actions are proved by the page's own button, which must be enabled
// before the tap and disabled after it. The visit also brings up a message box, and its page
// doesn't count as shown again until that box is closed. The tab search by button file,
// eventsStripTab, is defined here outside the unnamed namespace because the ranking walk calls it
// too.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// Tabs are named by their button layout and not by index, so a shift in the order of the fixed
// pages doesn't matter. The text must match what getBtnFileByIndex and getBtnFile give, letter for
// letter.
const char* const kEnergyTab = "ccbfiles/obj_event_btn_3.ccbi";
const char* const kEmperorTab = "ccbfiles/obj_event_btn_5.ccbi";

// The hall's tab button of the fixed page with button layout `file`, when it can be tapped.
CCNode* tabButton(const char* file)
{
    // Passes on the hall even when it is moving. The ready checks test for a settled hall before
    // they call this.
    return eventsStripTab(onStage<ZR_LayerAllEvent>(), file);
}

// The hall at rest on the page of class T, nothing over it.
template <class T>
T* pageShown()
{
    // Gives null both when the hall can't be tapped and when the selected page holds no T, so one
    // call answers which page is open and whether it is ready.
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    if (!hall || !hall->isRunning() || hall->isMoving() || waitBoxShown() || messageBoxShown())
        return nullptr;
    CCNode* page = hall->getPage(hall->getSelectIndex());
    return page ? find<T>(page) : nullptr;
}

// The box is fetched by its tag and then cast, so a box of another class under that tag gives
// null. The scene is only used once messageBoxShown has said yes.
ZR_MessageBox2* messageBox()
{
    CCScene* scene = runningScene();
    return messageBoxShown() ? dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag)) : nullptr;
}

}  // namespace

// Returns the menu item of the tab with button file `file`, brought into the strip's view, or null
// when there is no hall, no strip or no such tappable tab. Whether the hall is at rest is for the
// caller to check. A call can move the strip, also when it is made from a ready check.
CCNode* eventsStripTab(ZR_LayerAllEvent* hall, const std::string& file)
{
    CCTableView* strip = hall ? hall->getTabStrip() : nullptr;
    if (!strip)
        return nullptr;
    // A tab whose cell the strip has not made yet is dragged into the strip first.
    for (int i = 0; i < hall->getFixedCount(); ++i)
    {
        // When the wanted tab already has a cell the strip is left where it is, and the search
        // below does the rest.
        if (file != ZR_LayerAllEvent::getBtnFileByIndex((unsigned char)i) || strip->cellAtIndex(i))
            continue;
        const float width = strip->getContentSize().width / hall->getTabCount();
        // With 8 tabs in a content of 800 and a view of 500, a tab is 100 wide and the lowest
        // offset is -300. Tab 2 goes to -200; tab 6 would need -600 and stops at -300, where it is
        // still in view. A strip that fits its view stays at 0.
        const float least = std::min(0.0f, strip->getViewSize().width - strip->getContentSize().width);
        strip->setContentOffset(CCPoint(std::max(least, -i * width), 0), false);
    }
    std::vector<ZR_LayerEventBtn*> tabs;
    findAll<ZR_LayerEventBtn>(strip, tabs);
    for (ZR_LayerEventBtn* tab : tabs)
    {
        if (tab->getBtnFile() != file || !isTappable(tab->getMenuItem()))
            continue;
        // Having a cell doesn't mean the button is fully in view. After the scroll its place is
        // measured again, and a button still outside gives null.
        if (!insideView(tab->getMenuItem(), strip))
            scrollIntoView(strip, tab->getMenuItem());
        return insideView(tab->getMenuItem(), strip) ? tab->getMenuItem() : nullptr;
    }
    return nullptr;
}

void walkEventsPages(Road& road)
{
    road.push_back(backAtHub(
        "main hub, to the events hall",
        [] { return itemBoundTo((CCNode*)runningScene(), menu_selector(ZR_LayerMain::onActivityClicked)); },
        "events button"));

    road.push_back({"events hall, to its energy tab", nullptr,
                    [] {
                        // Any page of the hall will do here, since the tab is found by its file.
                        // The hall is tested first, so the strip isn't dragged while the pages
                        // move.
                        ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
                        return hall && hall->isRunning() && !hall->isMoving() && !waitBoxShown() &&
                               tabButton(kEnergyTab);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the energy tab";
                        return tabButton(kEnergyTab);
                    },
                    false, nullptr});

    road.push_back({"events hall, energy claim page", "events-energy",
                    [] {
                        ZR_LayerEventRecoveryEnergy* page = pageShown<ZR_LayerEventRecoveryEnergy>();
                        // A disabled control takes no touch, so the step waits until there is
                        // energy to claim.
                        return page && page->getBtGet() && page->getBtGet()->isEnabled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the claim button";
                        return controlBoundTo(pageShown<ZR_LayerEventRecoveryEnergy>(),
                                              cccontrol_selector(ZR_LayerEventRecoveryEnergy::onGetClick));
                    },
                    false, nullptr});
    road.back().moves = "+energy";

    // The claim changes only the button and the glow: not pictured, too like the page before.
    road.push_back({"energy claim page after the claim", nullptr,
                    [] {
                        ZR_LayerEventRecoveryEnergy* page = pageShown<ZR_LayerEventRecoveryEnergy>();
                        // The reverse of the check before the tap: the glow is visible and the
                        // button disabled. The tab comes last, so the strip is not moved before
                        // the claim has shown.
                        return page && page->getEffect(0) && page->getEffect(0)->isVisible() &&
                               !page->getBtGet()->isEnabled() && tabButton(kEmperorTab);
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the emperor audience tab";
                        return tabButton(kEmperorTab);
                    },
                    false, nullptr});

    road.push_back({"events hall, emperor audience page", "events-emperor",
                    [] {
                        ZR_LayerEventEmperor* page = pageShown<ZR_LayerEventEmperor>();
                        // The button is tested for null before its state is read, and it must be
                        // enabled for the visit to be possible.
                        return page && page->getVisitButton() && page->getVisitButton()->isEnabled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the visit button";
                        return controlBoundTo(pageShown<ZR_LayerEventEmperor>(),
                                              cccontrol_selector(ZR_LayerEventEmperor::onBegClick));
                    },
                    false, nullptr});
    road.back().moves = "+silver +item";

    road.push_back({"emperor audience visit reward", "events-emperor-visit",
                    [] { return messageBox() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the message's confirm button";
                        return firstButton(messageBox());
                    },
                    false, [] { return (CCNode*)messageBox(); }});

    road.push_back({"emperor audience page after the visit", nullptr,
                    [] {
                        // Since pageShown waits for the box to close, the button's state is read
                        // only after the confirm.
                        ZR_LayerEventEmperor* page = pageShown<ZR_LayerEventEmperor>();
                        return page && !page->getVisitButton()->isEnabled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
