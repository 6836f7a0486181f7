// The walk through the UI framework's pop-ups: the reward pop-ups and the help window.
#include "WalkSteps.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_LayerGerSell.h"
#include "Game/General/ZR_NodeGerList.h"
#include "Game/General/ZR_NodeGerUnit.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_LayerBoxOpenChoose.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Startup/ZR_LayerWeiboShare.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"

// Appends to a Road two trips from the hub, each made to bring up reward pop-ups. The first opens
// one box and follows its reward into the share dialog; the second marks one general, sells it and
// passes the reward list. Tests and taps look nodes up on the stage, while the choice of the box
// and the count of marked generals come from the item and general managers. As both trips change
// the player's goods, a step relies on the state its predecessor left.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The item list with none of the layers that opening a box can put over it. The same test serves
// before the box and after the share, and fails in between while a pop-up is up.
bool otherItemsShown()
{
    return onStage<ZR_LayerListOther>() && !onStage<ZR_LayerRewardOne>() && !onStage<ZR_LayerWeiboShare>() &&
           !onStage<ZR_LayerBoxOpenChoose>() && !waitBoxShown();
}

// The open button of a box the bag holds fewer than five of: it opens one at once.
CCNode* singleBoxOpen(std::string& note)
{
    std::vector<ZR_NodeItemUnit*> rows;
    findAll<ZR_NodeItemUnit>(onStage<ZR_LayerListOther>(), rows);
    ItemManager* items = ItemManager::getInstance();
    for (ZR_NodeItemUnit* r : rows) {
        // A row knows only its uid: the uid leads to the item data, and its item id to the
        // template that holds the type and the name. Either may be missing, and such a row is
        // skipped.
        ItemData* item = items->getItemDataByUID(r->getItemUID());
        ItemTemplete* templete = item ? items->getItemTempleteByID(item->getItemID()) : nullptr;
        CCNode* open = itemBoundTo(r, menu_selector(ZR_NodeItemUnit::onOpenClicked));
        // The template test comes first because a null item also gives a null template, so the
        // count is read only from an item that exists. A box held 4 times is taken, one held 5
        // times is passed over.
        if (!templete || !open || templete->getItemType() != kItemTypeBox || item->getItemNumber() >= 5) continue;
        note = "tapped the open button of " + std::string(templete->getItemName()) + " (" +
               std::to_string(item->getItemNumber()) + ")";
        return open;
    }
    // The note also explains a failed search, so a null result comes with its reason.
    note = "no box held fewer than five times";
    return nullptr;
}

// The roster with no detail or sell layer over it. The handler belongs to the single general's
// node, so finding it under the list proves that at least one general is there.
bool rosterShown()
{
    return onStage<ZR_NodeGerList>() && !onStage<ZR_LayerGerDetail>() && !onStage<ZR_LayerGerSell>() &&
           !waitBoxShown() && itemBoundTo(onStage<ZR_NodeGerList>(), menu_selector(ZR_NodeGerUnit::onGerClick));
}

// The sell screen without its reward list. It says nothing about marks, which is why the steps
// before the sale add markedForSale.
bool sellScreenShown()
{
    return onStage<ZR_LayerGerSell>() && !onStage<ZR_LayerRewardMore>() && !waitBoxShown();
}

// Generals of the roster marked for the sale.
int markedForSale()
{
    // Counts in the manager's data, not on the screen's nodes, so a marked general is counted even
    // if no row shows it at the moment.
    CCArray* roster = ZR_GerManager::getInstance()->getGerDataArray();
    int marked = 0;
    // The null test stands in the loop condition, so a missing roster gives 0. Entries that are
    // not GerData are skipped.
    for (unsigned int i = 0; roster && i < roster->count(); ++i)
        if (GerData* ger = dynamic_cast<GerData*>(roster->objectAtIndex(i)))
            if (ger->getReadyForSold()) ++marked;
    return marked;
}

}  // namespace

void walkWindow(Road& road)
{
    // One box opened: its reward, then the share dialog it offers.
    road.push_back(backAtHub("main hub, to the items for a box",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollItemClicked)); },
                             "items entry"));

    // Test and tap both use singleBoxOpen, so the step holds exactly when there is a box to tap.
    // The note of the test is thrown away; the tap writes its own.
    road.push_back({"other items, a box to open", nullptr,
                    [] {
                        std::string note;
                        return otherItemsShown() && singleBoxOpen(note);
                    },
                    singleBoxOpen, false, nullptr});
    // Belongs to the box step just pushed, as the opening is what changes the goods; another
    // push_back in between would shift it to the wrong step.
    road.back().moves = "+silver +item";

    road.push_back({"one-reward pop-up", "reward-one",
                    [] { return onStage<ZR_LayerRewardOne>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the share button";
                        return controlBoundTo(onStage<ZR_LayerRewardOne>(),
                                              cccontrol_selector(ZR_LayerRewardOne::onShareClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerRewardOne>(); }});

    // The reward must be gone too, so the dialog counts only once the pop-up that led to it has
    // closed.
    road.push_back({"share dialog", "share-dialog",
                    [] { return onStage<ZR_LayerWeiboShare>() != nullptr && !onStage<ZR_LayerRewardOne>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return controlBoundTo(onStage<ZR_LayerWeiboShare>(),
                                              cccontrol_selector(ZR_LayerWeiboShare::onBackClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerWeiboShare>(); }});

    road.push_back({"other items after the share", nullptr, otherItemsShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    // One general sold: what breaking it up gave.
    road.push_back(backAtHub("main hub, to the generals for a sale",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGerClicked)); },
                             "generals entry"));

    // The sell row is a ZR_NodeDivideUnit of its own, not one of the general rows, and is looked
    // up on the whole stage.
    road.push_back({"roster list, to the sell screen", nullptr, rosterShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sell row";
                        return itemBoundTo(onStage<ZR_NodeDivideUnit>(), menu_selector(ZR_NodeDivideUnit::onDivideClick));
                    },
                    false, nullptr});

    // Starts from no marks at all: a general already marked would make the sale larger than one,
    // and this test would not pass.
    road.push_back({"general sell screen, a general to mark", nullptr,
                    [] {
                        return sellScreenShown() && markedForSale() == 0 &&
                               itemBoundTo(onStage<ZR_LayerGerSell>(), menu_selector(ZR_NodeGerUnit::onSoldClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first general's mark";
                        return itemBoundTo(onStage<ZR_LayerGerSell>(), menu_selector(ZR_NodeGerUnit::onSoldClick));
                    },
                    false, nullptr});

    // The count going from 0 to 1 is the proof that the tap marked a general. Exactly one is asked
    // for, so no more than that is sold.
    road.push_back({"general sell screen, one general marked", nullptr,
                    [] { return sellScreenShown() && markedForSale() == 1; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sell button";
                        return itemBoundTo(onStage<ZR_LayerGerSell>(), menu_selector(ZR_LayerGerSell::onCommitClicked));
                    },
                    false, nullptr});
    road.back().moves = "+silver";

    // sellScreenShown is false while the reward list is up, so the step after this one holds only
    // when the list has closed.
    road.push_back(rewardMorePopup("reward list pop-up", "reward-more"));

    road.push_back({"general sell screen after the sale", nullptr, sellScreenShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the back button";
                        return itemBoundTo(onStage<ZR_LayerGerSell>(), menu_selector(ZR_LayerGerSell::onBackClicked));
                    },
                    false, nullptr});

    // Needs the sell layer off the stage and a general still in the list, so the sale must not
    // empty the roster.
    road.push_back({"roster list after the sale", nullptr, rosterShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the roster's close button";
                        return controlBoundTo(onStage<ZR_NodeGerList>(), cccontrol_selector(ZR_NodeGerList::onListCloseClick));
                    },
                    false, nullptr});
}

}  // namespace walk
