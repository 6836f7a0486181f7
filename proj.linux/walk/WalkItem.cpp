// The walk through the bags: equipment and its fragments, an item's detail,
// the sell list and an item sold, the treasures, the other items, the box chooser and what the
// boxes gave; and the equipment change picker of the equipment page.
#include "WalkSteps.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerBoxOpenChoose.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_LayerListItemSale.h"
#include "Game/Item/ZR_LayerListOther.h"
#include "Game/Item/ZR_LayerListTreasure.h"
#include "Game/Item/ZR_LayerMultiBoxShow.h"
#include "Game/Item/ZR_NodeDivideUnit.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"

// Appends the steps that go through the equipment, treasure and other item bags, sell one item,
// open a pile of boxes and close the equipment change picker. A step's tap brings up the screen
// that the next step's condition describes, so the steps and the nested sale walk must keep their
// order. A bag can stay on stage under its pop-ups, so many conditions ask that the pop-up is gone
// as well as that the bag is there. Layers and rows are looked up again on each call, and the
// number of marked items is read from the game's own item data.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// A bag's rows with a button bound to `handler`.
template <class List>
CCNode* bagRowButton(SEL_MenuHandler handler)
{
    // The rows are searched below the one bag layer named by List, so rows that belong to another
    // layer on stage are not picked up.
    std::vector<ZR_NodeItemUnit*> rows;
    findAll<ZR_NodeItemUnit>(onStage<List>(), rows);
    for (ZR_NodeItemUnit* r : rows)
        if (CCNode* b = itemBoundTo(r, handler)) return b;
    return nullptr;
}

// The sell list's candidates marked for the sale.
int markedItems()
{
    // Gives 0 when the list is not on stage or has no candidates, the same as for a list with
    // nothing marked. The callers therefore test saleListShown() first to tell these cases apart.
    ZR_LayerListItemSale* list = onStage<ZR_LayerListItemSale>();
    CCArray* candidates = list ? list->getCandidates() : nullptr;
    int marked = 0;
    // The null test sits in the loop condition, so a missing array simply gives no rounds. Entries
    // that are not ItemData are skipped by the cast. With three candidates of which one is ready
    // for sale, the result is 1.
    for (unsigned int i = 0; candidates && i < candidates->count(); ++i)
        if (ItemData* item = dynamic_cast<ItemData*>(candidates->objectAtIndex(i)))
            if (item->getReadyForSell()) ++marked;
    return marked;
}

bool saleListShown()
{
    ZR_LayerListItemSale* list = onStage<ZR_LayerListItemSale>();
    // The reward pop-up may lie over a sale list that is still on stage, so it has to be gone too.
    // Without that test the step after the sale could tap the close button beneath the pop-up.
    return list && list->isRunning() && !onStage<ZR_LayerRewardMore>() && !waitBoxShown();
}

// The sell list of the equipment bag: closed, then opened again for one item
// sold for what breaking it up gives.
void walkItemSale(Road& road)
{
    // The caller's last step has already tapped the sell row, so this walk starts with the list
    // open. The first visit only closes it, which leaves the bag as it was for the second.
    road.push_back({"item sale list", "item-sale", saleListShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerListItemSale>(), menu_selector(ZR_LayerListItemSale::onCloseClicked));
                    },
                    false, nullptr});

    // The bag alone would not prove that the list has closed, as both can be on stage together.
    // The sell row is its own node class within the bag, found by type instead of among the item
    // rows.
    road.push_back({"equipment bag after the sale list", nullptr,
                    [] { return onStage<ZR_LayerListEquip>() && !onStage<ZR_LayerListItemSale>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sell row";
                        return itemBoundTo(find<ZR_NodeDivideUnit>(onStage<ZR_LayerListEquip>()),
                                           menu_selector(ZR_NodeDivideUnit::onDivideClick));
                    },
                    false, nullptr});

    // Nothing may be marked yet, so that one tap leads to exactly one marked item. The condition
    // also asks for a mark button, which keeps an empty list from passing.
    road.push_back({"item sale list, an item to mark", nullptr,
                    [] {
                        return saleListShown() && markedItems() == 0 &&
                               itemBoundTo(onStage<ZR_LayerListItemSale>(), menu_selector(ZR_NodeItemUnit::onSaleClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first item's mark";
                        // The handler belongs to the row class, but the search starts at the whole
                        // list. It needs no row to be picked first and gives the first mark button
                        // it finds.
                        return itemBoundTo(onStage<ZR_LayerListItemSale>(), menu_selector(ZR_NodeItemUnit::onSaleClicked));
                    },
                    false, nullptr});

    // The count must be exactly 1. At 0 the tap has not yet reached the item's data, and at 2 or
    // more the sell button would take more than the single item this walk means to sell.
    road.push_back({"item sale list, one item marked", nullptr,
                    [] { return saleListShown() && markedItems() == 1; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sell button";
                        return itemBoundTo(onStage<ZR_LayerListItemSale>(), menu_selector(ZR_LayerListItemSale::onSaleClicked));
                    },
                    false, nullptr});
    // This is set on the step that taps the sell button, because that tap is what brings in the
    // silver. It has to come before the next push_back, which would change what back() refers to.
    road.back().moves = "+silver";

    road.push_back(rewardMorePopup("reward list pop-up of the item sale", "item-sale-reward"));

    // After the sale no candidate may still carry a mark. Together with the reward pop-up being
    // gone, this shows a list that has dealt with the sale and can be closed.
    road.push_back({"item sale list after the sale", nullptr,
                    [] { return saleListShown() && markedItems() == 0; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerListItemSale>(), menu_selector(ZR_LayerListItemSale::onCloseClicked));
                    },
                    false, nullptr});

    // The tap on the hub's main button leaves the bag for good, which is why the caller goes on
    // from the main hub after this walk.
    road.push_back({"equipment bag after the item sale", nullptr,
                    [] { return onStage<ZR_LayerListEquip>() && !onStage<ZR_LayerListItemSale>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace

void walkItems(Road& road)
{
    road.push_back(backAtHub("main hub, to the equipment",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollEquipClicked)); },
                             "equipment entry"));

    // No tab is checked here, so whichever one the bag opens with is accepted. The later steps do
    // check it.
    road.push_back({"equipment bag", "equip-bag",
                    [] { return onStage<ZR_LayerListEquip>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the fragments tab";
                        return itemBoundTo(onStage<ZR_LayerListEquip>(), menu_selector(ZR_LayerListEquip::onPieceClicked));
                    },
                    false, nullptr});

    road.push_back({"equipment fragments", "equip-fragments",
                    [] {
                        ZR_LayerListEquip* list = onStage<ZR_LayerListEquip>();
                        // Both tabs live in the same layer, so its presence says nothing about
                        // which one is open. After the tap on the fragments tab the sub-type must
                        // read 3, and after the tap on the equipment tab it must read 0.
                        return list && list->getSubType() == 3 && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the equipment tab";
                        return itemBoundTo(onStage<ZR_LayerListEquip>(), menu_selector(ZR_LayerListEquip::onEquipClicked));
                    },
                    false, nullptr});

    road.push_back({"equipment bag again", nullptr,
                    [] {
                        ZR_LayerListEquip* list = onStage<ZR_LayerListEquip>();
                        // The condition runs the same row search as the tap. If the bag holds no
                        // row with a detail button it does not pass, so the tap is not tried on a
                        // missing button.
                        return list && list->getSubType() == 0 && !waitBoxShown() && !onStage<ZR_LayerItemDetail>() &&
                               bagRowButton<ZR_LayerListEquip>(menu_selector(ZR_NodeItemUnit::onDetailClicked));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first row's icon";
                        return bagRowButton<ZR_LayerListEquip>(menu_selector(ZR_NodeItemUnit::onDetailClicked));
                    },
                    false, nullptr});

    // The close button here is a control and not a menu item, so it is found with controlBoundTo
    // and a control selector. The two kinds of handler have different types and cannot be swapped.
    road.push_back({"item detail", "item-detail",
                    [] { return onStage<ZR_LayerItemDetail>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(onStage<ZR_LayerItemDetail>(),
                                              cccontrol_selector(ZR_LayerItemDetail::onCloseClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerItemDetail>(); }});

    // This tap on the sell row opens the sale list with which walkItemSale begins, so the two must
    // stay next to each other.
    road.push_back({"equipment bag after the detail", nullptr,
                    [] { return onStage<ZR_LayerListEquip>() && !onStage<ZR_LayerItemDetail>() && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the sell row";
                        return itemBoundTo(find<ZR_NodeDivideUnit>(onStage<ZR_LayerListEquip>()),
                                           menu_selector(ZR_NodeDivideUnit::onDivideClick));
                    },
                    false, nullptr});

    // The sale walk takes over with its list open and ends by tapping the hub's main button. The
    // step that follows it must therefore be one at the main hub.
    walkItemSale(road);

    road.push_back(backAtHub("main hub after the equipment",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollTreasureClicked)); },
                             "treasure entry"));

    // The treasure bag is only opened and left again, so it needs no row and an empty bag passes
    // as well.
    road.push_back({"treasure bag", "treasure-bag",
                    [] { return onStage<ZR_LayerListTreasure>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});

    road.push_back(backAtHub("main hub after the treasures",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollItemClicked)); },
                             "items entry"));

    road.push_back({"other items", "other-items",
                    [] { return onStage<ZR_LayerListOther>() != nullptr && !waitBoxShown() && !onStage<ZR_LayerBoxOpenChoose>(); },
                    [](std::string& note) -> CCNode* {
                        // A pile of boxes asks how many to open.
                        note = "no row with five boxes or more";
                        // The note is set to the failure text before the search and is replaced
                        // only when a row is chosen. If the loop finds nothing, the null result
                        // goes out with a reason instead of a false report of a tap.
                        std::vector<ZR_NodeItemUnit*> rows;
                        findAll<ZR_NodeItemUnit>(onStage<ZR_LayerListOther>(), rows);
                        for (ZR_NodeItemUnit* r : rows) {
                            // The row holds only the item's UID, so the amount has to be looked up
                            // in the item manager. The result can be null and is tested before it
                            // is used.
                            ItemData* item = ItemManager::getInstance()->getItemDataByUID(r->getItemUID());
                            CCNode* open = itemBoundTo(r, menu_selector(ZR_NodeItemUnit::onOpenClicked));
                            // A row is passed over if its item is unknown, if it has no open
                            // button, or if its pile is below five. A pile of 4 is skipped, while
                            // a pile of 5 is taken and noted as "5 boxes". The first match wins,
                            // even if a later pile is larger.
                            if (!item || !open || item->getItemNumber() < 5) continue;
                            note = "tapped the open button of " + std::to_string(item->getItemNumber()) + " boxes";
                            return open;
                        }
                        return nullptr;
                    },
                    false, nullptr});

    // The chooser starts at the whole pile: confirming opens every box of it.
    road.push_back({"box chooser", "box-chooser",
                    [] { return onStage<ZR_LayerBoxOpenChoose>() != nullptr && !waitBoxShown(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return itemBoundTo(onStage<ZR_LayerBoxOpenChoose>(), menu_selector(ZR_LayerBoxOpenChoose::onConfirmOpen));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerBoxOpenChoose>(); }});
    // Opening the boxes brings both silver and items, so both are expected of the confirm tap. The
    // setting belongs to the chooser's step and must follow its push_back directly.
    road.back().moves = "+silver +item";

    road.push_back({"multi-box result", "multi-box",
                    [] {
                        ZR_LayerMultiBoxShow* result = onStage<ZR_LayerMultiBoxShow>();
                        return result && result->isRunning() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the confirm button";
                        return itemBoundTo(onStage<ZR_LayerMultiBoxShow>(), menu_selector(ZR_LayerMultiBoxShow::onConfirmClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerMultiBoxShow>(); }});

    // The chooser and the result window are both tested, since either could still lie over the bag
    // when the result has just been confirmed.
    road.push_back({"other items after the boxes", nullptr,
                    [] {
                        return onStage<ZR_LayerListOther>() && !onStage<ZR_LayerBoxOpenChoose>() &&
                               !onStage<ZR_LayerMultiBoxShow>() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

// Reached from the equipment page's weapon slot (WalkTeam.cpp): the picker is
// closed without changing the slot.
void walkEquipChange(Road& road)
{
    // This is a single step, so the caller must have tapped the slot before it and must go on from
    // the page under the closed picker. Nothing in the list is tapped, which keeps the worn
    // equipment as it is.
    road.push_back({"equipment change picker", "equip-change",
                    [] {
                        ZR_LayerListEquipChange* picker = onStage<ZR_LayerListEquipChange>();
                        return picker && picker->isRunning() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerListEquipChange>(),
                                           menu_selector(ZR_LayerListEquipChange::onCloseClicked));
                    },
                    false, nullptr});
}

}  // namespace walk
