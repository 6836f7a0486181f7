// The walk through the shop's general-box tab: the turning carousel of box offers and a draw.
#include "WalkSteps.h"

#include "Game/Shop/ZR_LayerCireCleChange.h"
#include "Game/Shop/ZR_LayerShopBox.h"
#include "Game/Shop/ZR_NodeShopBoxUnit.h"
#include "Game/Shop/ZR_ShopBoxTemplete.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Opens the shop from the hub, turns the carousel of box offers by a swipe, draws once from the
// box that comes to the front, closes the reward and taps back towards the hub. The steps share
// s_firstOffer: the first look at the tab stores the offer in front, and the next step compares
// against it to tell that the carousel has turned. Both rely on frontCard, which gives no card
// while the carousel moves or is dragged.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The box tab's front card when the carousel stands still, else null.
ZR_NodeShopBoxUnit* frontCard()
{
    // The card is looked up on every call, because the one in front changes as the carousel turns.
    // The cast also gives null when the chosen node is missing or of another class.
    ZR_LayerShopBox* tab = onStage<ZR_LayerShopBox>();
    ZR_LayerCireCleChange* carousel = tab ? tab->getCarousel() : nullptr;
    if (!carousel || carousel->isMoving() || carousel->isDragging())
        return nullptr;
    return dynamic_cast<ZR_NodeShopBoxUnit*>(carousel->getChoose());
}

// The box tab at rest with `offerID` in front and its buttons on (0: any offer).
bool boxTabAt(unsigned short offerID)
{
    // The tab stays on the stage under the reward window, so without the check for that window the
    // step after the draw could pass before the reward is closed.
    ZR_NodeShopBoxUnit* card = frontCard();
    return card && card->getData() && (offerID == 0 || card->getData()->getID() == offerID) &&
           card->getBuy1()->isEnabled() && !onStage<ZR_LayerRewardOne>() && !waitBoxShown();
}

// The offer in front when the tab opened.
unsigned short s_firstOffer = 0;

}  // namespace

void walkShopBox(Road& road)
{
    road.push_back(backAtHub("main hub, to the shop",
                             [] { return itemBoundTo((CCNode*)runningScene(), menu_selector(ZR_SceneMain::onShopClicked)); },
                             "shop button"));

    Step tab = {"shop, general boxes", "shop-box",
                [] {
                    if (!boxTabAt(0))
                        return false;
                    // This check has a side effect that the next step needs. boxTabAt has just
                    // confirmed that the front card and its data exist, so both can be used here
                    // directly.
                    s_firstOffer = frontCard()->getData()->getID();
                    return true;
                },
                [](std::string& note) -> CCNode* {
                    note = "tapped the front box and swiped it to the left";
                    return frontCard();
                },
                false, nullptr};
    // A negative value moves the finger to the left, here by 160 points between press and release.
    // At the default of 0 the step would be a plain tap.
    tab.swipe = -160;
    road.push_back(tab);

    road.push_back({"shop, general boxes turned to the next box", "shop-box-turned",
                    [] {
                        ZR_NodeShopBoxUnit* card = frontCard();
                        // boxTabAt comes first because it guards the use of the card after it. If
                        // offer 11 was in front at the start, a carousel resting on 11 keeps the
                        // step waiting and one resting on 12 passes.
                        return boxTabAt(0) && card->getData()->getID() != s_firstOffer;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the one-draw button";
                        return itemBoundTo(frontCard(), menu_selector(ZR_NodeShopBoxUnit::onCommit1Clicked));
                    },
                    false, nullptr});
    // Tells the ledger that the draw spends gold and adds to the bag. back() is the step pushed
    // last, so this line must directly follow its push.
    road.back().moves = "-gold +item";

    road.push_back({"general-box draw reward", "shop-box-reward",
                    [] {
                        ZR_LayerRewardOne* reward = onStage<ZR_LayerRewardOne>();
                        return reward && reward->isRunning() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the reward's confirm button";
                        return controlBoundTo(onStage<ZR_LayerRewardOne>(),
                                              cccontrol_selector(ZR_LayerRewardOne::onCommitClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerRewardOne>(); }});

    // Reached only once the reward window is gone and the carousel rests with its buy button
    // enabled again. Any offer may be in front by then.
    road.push_back({"shop, general boxes after the draw", nullptr, [] { return boxTabAt(0); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
