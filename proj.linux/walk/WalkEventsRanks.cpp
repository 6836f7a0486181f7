// The walk through the ranking-event pages, the month card and the buy-silver page.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GUI/CCScrollView/CCTableView.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystemQuad.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Events/ZR_LayerEventChangeCoin.h"
#include "Game/Events/ZR_LayerEventMonthCard.h"
#include "Game/Events/ZR_LayerLevelMatch.h"
#include "Game/Events/ZR_LayerPowerMatch.h"
#include "Game/Events/ZR_NodeLevelMatch.h"
#include "Game/Events/ZR_NodePowerMatch.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "ZR_MessageTags.h"

// Goes tab by tab through the level and fight-power rankings, the month card and the buy-silver
// page, claiming the day's gift and making one purchase on the way. Most moves between pages are
// built by tabStep, whose ready check also looks for the next tab, so the tap has a target.
// Lookups go through hallAtRest, which gives null while a box or the gift's reward is up; that
// keeps the steps from running ahead of a popup. The purchase is read from the page's effect and a
// notice in the scene.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// These name the tabs by button layout for eventsStripTab, which compares them as whole strings.
const char* const kMonthTab = "ccbfiles/obj_event_btn_10.ccbi";
const char* const kLevelTab = "ccbfiles/obj_event_btn_9.ccbi";
const char* const kPowerTab = "ccbfiles/obj_event_btn_13.ccbi";
const char* const kSilverTab = "ccbfiles/obj_event_btn_4.ccbi";

// The hall at rest, nothing over it.
ZR_LayerAllEvent* hallAtRest()
{
    // ZR_LayerRewardOne is the popup that the month-card gift opens, so it is ruled out along with
    // the two boxes.
    ZR_LayerAllEvent* hall = onStage<ZR_LayerAllEvent>();
    if (!hall || !hall->isRunning() || hall->isMoving() || waitBoxShown() || messageBoxShown() ||
        onStage<ZR_LayerRewardOne>())
        return nullptr;
    return hall;
}

// The strip's tab of the fixed page with button layout `file`, scrolled into the strip.
CCNode* stripTab(const char* file)
{
    // When the hall is not at rest, null is passed on and eventsStripTab returns null at once, so
    // the strip isn't moved under a popup.
    return eventsStripTab(hallAtRest(), file);
}

// The selected page of the settled hall when it is of class T.
template <class T>
T* selectedPage()
{
    ZR_LayerAllEvent* hall = hallAtRest();
    CCNode* page = hall ? hall->getPage(hall->getSelectIndex()) : nullptr;
    return page ? find<T>(page) : nullptr;
}

// A ranking page with its rows and its countdown.
template <class Page, class Row>
bool rankingShown()
{
    // Page must offer getTable and getTimeCount and Row is the class of its rows; that is all the
    // two rankings need to share. A row without a countdown, or a countdown without a row, is not
    // enough.
    Page* page = selectedPage<Page>();
    return page && find<Row>(page->getTable()) && !blank(textOf(page->getTimeCount()));
}

// The purchase's notice faded in, over the page's effects under way.
bool purchaseCelebrated(ZR_LayerEventChangeCoin* page)
{
    // A null page ends here with false. The effect must be visible with at least 40 live
    // particles: 39 still waits and 40 passes, so an effect that has only just begun doesn't
    // count.
    CCParticleSystemQuad* effect = page ? page->getParticle(0) : nullptr;
    if (!effect || !effect->isVisible() || effect->getParticleCount() < 40)
        return false;
    // The notice is looked for in the scene under its own tag, not inside the page.
    CCNode* scene = (CCNode*)runningScene();
    std::vector<CCLabelTTF*> labels;
    findAll<CCLabelTTF>(scene ? scene->getChildByTag(kZRMessageLiteTag) : nullptr, labels);
    // find gives 0 only for a match at the start, so more text may follow these characters.
    // Opacity 255 is fully opaque; a label halfway through its fade, at 128, doesn't count yet.
    for (CCLabelTTF* label : labels)
        if (textOf(label).find("招财成功") == 0 && label->getOpacity() == 255)
            return true;
    return false;
}

// Gives the gift's reward popup, once it runs and the wait box is gone. The gift money walk has a
// function of the same name that tests a page instead; the unnamed namespaces keep the two apart.
ZR_LayerRewardOne* giftShown()
{
    ZR_LayerRewardOne* one = waitBoxShown() ? nullptr : onStage<ZR_LayerRewardOne>();
    return one && one->isRunning() ? one : nullptr;
}

// Builds a step that waits for `reached` and then taps a tab. `tab` and `what` are kept as bare
// pointers, so they must live as long as the step: pass literals or the constants above. `what`
// ends the note, as in "tapped the month-card tab".
Step tabStep(const char* name, const char* file, std::function<bool()> reached, const char* tab, const char* what)
{
    return {name, file, reached,
            [tab, what](std::string& note) -> CCNode* {
                note = std::string("tapped the ") + what;
                return stripTab(tab);
            },
            false, nullptr};
}

}  // namespace

void walkEventsRanks(Road& road)
{
    road.push_back(backAtHub(
        "main hub, to the events hall",
        [] { return itemBoundTo((CCNode*)runningScene(), menu_selector(ZR_LayerMain::onActivityClicked)); },
        "events button"));

    // The check looks for the same tab that is tapped next, and may already drag the strip to it.
    road.push_back(tabStep("events hall, to its level-ranking tab", nullptr,
                           [] { return stripTab(kLevelTab) != nullptr; }, kLevelTab, "level-ranking tab"));

    // The page is tested before the tab, so the strip stays still until rows and countdown are
    // there.
    road.push_back(tabStep("events hall, level-ranking page with its ranked rows", "events-level",
                           [] { return rankingShown<ZR_LayerLevelMatch, ZR_NodeLevelMatch>() && stripTab(kPowerTab); },
                           kPowerTab, "fight-power ranking tab"));

    road.push_back(tabStep("events hall, fight-power ranking page with its ranked rows", "events-power",
                           [] { return rankingShown<ZR_LayerPowerMatch, ZR_NodePowerMatch>() && stripTab(kMonthTab); },
                           kMonthTab, "month-card tab"));

    road.push_back({"events hall, month-card page with today's gift", "events-month-gift",
                    [] {
                        ZR_LayerEventMonthCard* page = selectedPage<ZR_LayerEventMonthCard>();
                        // Both the amount and the claim button are needed: the gift must hold
                        // gold, and the picker must have an item to return.
                        return page && page->getGiftGold() > 0 &&
                               itemBoundTo(page, menu_selector(ZR_LayerEventMonthCard::onGetClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the gift's claim button";
                        return itemBoundTo(selectedPage<ZR_LayerEventMonthCard>(),
                                           menu_selector(ZR_LayerEventMonthCard::onGetClicked));
                    },
                    false, nullptr});
    road.back().moves = "+gold";

    road.push_back({"month-card gift reward", "events-month-reward", [] { return giftShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reward's confirm button";
                        return controlBoundTo(giftShown(), cccontrol_selector(ZR_LayerRewardOne::onCommitClicked));
                    },
                    false, [] { return (CCNode*)giftShown(); }});

    // After the claim the page no longer has an item bound to onGetClicked, and its absence is the
    // sign used here. selectedPage has to give the page first, so a reward popup still open isn't
    // mistaken for a finished claim.
    road.push_back(tabStep("month-card page with the gift claimed", nullptr,
                           [] {
                               ZR_LayerEventMonthCard* page = selectedPage<ZR_LayerEventMonthCard>();
                               return page && !itemBoundTo(page, menu_selector(ZR_LayerEventMonthCard::onGetClicked)) &&
                                      stripTab(kSilverTab);
                           },
                           kSilverTab, "buy-silver tab"));

    road.push_back({"events hall, buy-silver page", "events-silver",
                    [] {
                        ZR_LayerEventChangeCoin* page = selectedPage<ZR_LayerEventChangeCoin>();
                        return page && itemBoundTo(page, menu_selector(ZR_LayerEventChangeCoin::onChangeClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the buy button";
                        return itemBoundTo(selectedPage<ZR_LayerEventChangeCoin>(),
                                           menu_selector(ZR_LayerEventChangeCoin::onChangeClick));
                    },
                    false, nullptr});
    // The page's purchases left today drop with the role's count of the day.
    road.back().moves = "-gold +silver -count";
    // Pairs the label with the role's numbers: a limit of 10 with 2 bought gives 8, and 7 after
    // this purchase.
    road.back().counter = labelCounter(
        [] {
            // Goes through selectedPage, so there is no label to read while a box is up or the
            // hall moves.
            ZR_LayerEventChangeCoin* page = selectedPage<ZR_LayerEventChangeCoin>();
            return page ? page->getLeftTimeLabel() : nullptr;
        },
        [] {
            ZR_RoleData* role = ZR_RoleData::getInstance();
            // Both values are widened before the subtraction, so a count above the limit gives a
            // negative number and doesn't wrap.
            return (long long)role->getNowBuyLimit(5) - (long long)role->getCoinBuyTimes();
        });

    road.push_back({"buy-silver page after the purchase, with its notice", "events-silver-bought",
                    [] {
                        // selectedPage asks for a settled hall with no box over it, so the notice
                        // only counts once the purchase's wait box is gone.
                        return purchaseCelebrated(selectedPage<ZR_LayerEventChangeCoin>());
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    true, nullptr});
}

}  // namespace walk
