// The walk through the star-slot screen: from a general's equipment page its
// star button opens the slot, the help page explains it, a refresh moves it.
#include "WalkSteps.h"

#include "cocoa/CCArray.h"

#include "Game/Role/ZR_LayerMain.h"
#include "Game/Team/ZR_LayerGerEquipment.h"
#include "Game/Training/ZR_LayerStarGer.h"
#include "Game/Training/ZR_LayerStarGerHelp.h"
#include "Game/Training/ZR_StarGerManager.h"

// Drives the star-slot screen of one fixed general and recognises progress by the position id of
// the slot, which the star manager holds. Each step waits for a screen state and then names the
// button to tap, in the order hub, equipment page, slot, help, slot again, refreshed slot and
// equipment page. The walk depends on demo data: the general's ID and the two position ids must
// match what the game serves, or the tests do not pass.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The demo's general of the fourth lineup place, of a quality star slots need.
const unsigned long long kStarGeneral = 100004;

// Says nothing about the star-slot screen, so a step that must come after that screen has closed
// adds its own check for it.
bool equipmentOfStarGeneral()
{
    ZR_LayerGerEquipment* page = onStage<ZR_LayerGerEquipment>();
    return page && page->isRunning() && page->getShowGer() == kStarGeneral && !waitBoxShown() && !messageBoxShown();
}

// The star-slot screen settled on the slot at that position id.
bool starScreenAt(unsigned int openID)
{
    // The help page and the wait box both rule the slot screen out, so a match means the slot is
    // uncovered by either and belongs to the expected general.
    ZR_LayerStarGer* screen = onStage<ZR_LayerStarGer>();
    if (!screen || !screen->isRunning() || screen->getGerId() != kStarGeneral || waitBoxShown() ||
        onStage<ZR_LayerStarGerHelp>())
        return false;
    // The array comes from the shared manager, not from the screen, and may be missing or empty.
    // The count is tested before index 0 is read. The static_cast makes no runtime check, so the
    // elements have to be ZR_GerStarDel objects; the first one alone decides the result.
    CCArray* stars = ZR_StarGerManager::getInstance()->getStarArray();
    return stars && stars->count() > 0 && static_cast<ZR_GerStarDel*>(stars->objectAtIndex(0))->getOpenID() == openID;
}

// Takes the handler as a parameter so that the help, refresh and close taps share one lookup of
// the screen.
CCNode* starButton(SEL_MenuHandler handler)
{
    return itemBoundTo(onStage<ZR_LayerStarGer>(), handler);
}

// Position ids of the demo's slot when it is opened and after its refresh.
const unsigned int kOpenedAt = 1003;
// Has to differ from the opening id, since that difference is how a refresh is noticed: with 1003
// still in place starScreenAt(2004) is false, and it turns true once the first slot reads 2004.
const unsigned int kRefreshedAt = 2004;

}  // namespace

void walkTrainingStars(Road& road)
{
    // The fourth head must belong to general 100004, because the next step accepts the equipment
    // page of that ID and no other.
    road.push_back(backAtHub("main hub, to a general with star slots",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onGer4Click)); },
                             "fourth lineup head"));

    road.push_back({"equipment page of the general with star slots", nullptr, equipmentOfStarGeneral,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the star button";
                        return itemBoundTo(onStage<ZR_LayerGerEquipment>(),
                                           menu_selector(ZR_LayerGerEquipment::onSuperStarClick));
                    },
                    false, nullptr});

    // Waits for position 1003, so an empty slot array or a slot at another position holds the walk
    // here.
    road.push_back({"star-slot screen, its first slot opened", "ger-stars", [] { return starScreenAt(kOpenedAt); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help button";
                        return starButton(menu_selector(ZR_LayerStarGer::onDetailClicked));
                    },
                    false, nullptr});

    road.push_back({"star-slot help page", "ger-stars-help",
                    [] {
                        // Requires the slot screen to be gone, while starScreenAt requires the
                        // help page to be gone, so the two tests cannot both hold during the
                        // change of screens.
                        ZR_LayerStarGerHelp* help = onStage<ZR_LayerStarGerHelp>();
                        return help && help->isRunning() && !onStage<ZR_LayerStarGer>();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the help page's close button";
                        return itemBoundTo(onStage<ZR_LayerStarGerHelp>(),
                                           menu_selector(ZR_LayerCommonHelp::onCloseClick));
                    },
                    false, nullptr});

    // Repeats the test from before the help page: the slot must still be at 1003, which shows that
    // reading the help left it in place.
    road.push_back({"star-slot screen after its help", nullptr, [] { return starScreenAt(kOpenedAt); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refresh button";
                        return starButton(menu_selector(ZR_LayerStarGer::onBtClicked));
                    },
                    false, nullptr});
    // Belongs to the refresh step just pushed, so it must come before the next push_back.
    road.back().moves = "-reputation -item";

    road.push_back({"star-slot screen after a refresh", "ger-stars-refreshed",
                    [] { return starScreenAt(kRefreshedAt); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the star-slot screen's close button";
                        return starButton(menu_selector(ZR_LayerStarGer::onCloseClick));
                    },
                    false, nullptr});

    // The extra check keeps the step from passing while the star-slot screen is still on the
    // stage, which equipmentOfStarGeneral does not look at.
    road.push_back({"equipment page after the star slots", nullptr,
                    [] { return equipmentOfStarGeneral() && !onStage<ZR_LayerStarGer>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the bottom bar's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
