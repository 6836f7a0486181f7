// The walk through the equipment rank-up, its material picker and the god forge:
// the first 玄铁甲 row of the equipment bag (the worn one) eats the other 玄铁甲,
// reaches the top rank and is god-forged; the new item's rank-up screen follows.
#include "WalkSteps.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_LayerMain.h"
#include "Game/Upgrade/ZR_LayerItemEnhance.h"
#include "Game/Upgrade/ZR_LayerItemForge.h"
#include "Game/Upgrade/ZR_LayerListItemEnhance.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageBox.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

// Follows one item through rank-up and forge by its unique ID, which the bag step stores in
// g_rankedItem when it picks the button. Later steps compare that ID with the screen's item and
// look its rank up in the item manager, where rank 9 divides "still to rank up" from "ready to
// forge". The forge result is recognised by an ID that differs from the stored one. The bag step
// must therefore run first, and nothing may overwrite the ID before the forged item has been seen.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

const unsigned short kArmour = 12001;  // 玄铁甲: the demo bag holds two, one worn
// The 玄铁甲 whose rank-up button was tapped.
unsigned long long g_rankedItem = 0;

// An unknown ID gives rank 0, which is below 9; the finished test at 9 or more therefore fails for
// an item the manager does not hold.
unsigned char rankOf(unsigned long long uid)
{
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(uid);
    return item ? item->getItemRank() : 0;
}

// The material picker and both kinds of box rule the screen out, so a non-null result means the
// rank-up screen is free of them.
ZR_LayerItemEnhance* rankUpShown()
{
    ZR_LayerItemEnhance* screen = onStage<ZR_LayerItemEnhance>();
    return screen && screen->isRunning() && !onStage<ZR_LayerListItemEnhance>() && !waitBoxShown() &&
                   !messageBoxShown()
               ? screen
               : nullptr;
}

// The scene is used after messageBoxShown has said yes. The dynamic_cast gives null for a box of
// another class, and the rank-up screen must be on the stage, so a box raised elsewhere is not
// confirmed by mistake.
ZR_MessageBox2* confirmBox()
{
    CCScene* scene = runningScene();
    ZR_MessageBox2* box = messageBoxShown() ? dynamic_cast<ZR_MessageBox2*>(scene->getChildByTag(kZRMessageBoxTag)) : nullptr;
    return box && onStage<ZR_LayerItemEnhance>() ? box : nullptr;
}

// Whether the node's centre lies in the list's view (rows past it are under the bars).
bool insideList(CCNode* node)
{
    ZR_LayerListEquip* list = onStage<ZR_LayerListEquip>();
    CCTableView* view = list ? list->getTableView() : nullptr;
    if (!view || !node) return false;
    // Both points are brought into world space, since the node and the list have different
    // parents. Half the content size is the centre in the node's own space, and the conversion
    // applies the node's scale.
    CCPoint centre = node->convertToWorldSpace(CCPoint(node->getContentSize().width / 2, node->getContentSize().height / 2));
    CCPoint origin = view->convertToWorldSpace(CCPointZero);
    // The view size is unscaled, so the view's scale is multiplied in by hand. With an origin at y
    // 100, a height of 400 and scale 1, centres from 100 to 500 count as inside, both ends
    // included, and one at 80 does not.
    const CCSize& size = view->getViewSize();
    return centre.x >= origin.x && centre.x <= origin.x + size.width * view->getScaleX() && centre.y >= origin.y &&
           centre.y <= origin.y + size.height * view->getScaleY();
}

// The rank-up button of the first 玄铁甲 row the bag shows; its item in *uid.
CCNode* rankUpButton(unsigned long long* uid)
{
    // Works as a plain test when uid is null and also hands out the item when it is not. *uid is
    // written on a match alone, so a failed search leaves the caller's value as it was.
    std::vector<ZR_NodeItemUnit*> rows;
    findAll<ZR_NodeItemUnit>(onStage<ZR_LayerListEquip>(), rows);
    for (ZR_NodeItemUnit* r : rows) {
        ItemData* item = ItemManager::getInstance()->getItemDataByUID(r->getItemUID());
        // Here getItemID is the kind of item, shared by both pieces, unlike the unique ID from the
        // row.
        if (!item || item->getItemID() != kArmour) continue;
        CCNode* b = itemBoundTo(r, menu_selector(ZR_NodeItemUnit::onEnhanceClicked));
        // A row without the button, or whose button lies outside the view, is skipped and the
        // search goes on, because a tap there would not reach it.
        if (b && insideList(b)) {
            if (uid) *uid = item->getItemUID();
            return b;
        }
    }
    return nullptr;
}

}  // namespace

void walkUpgradeRankUp(Road& road)
{
    road.push_back(backAtHub("main hub, to the equipment rank-up",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollEquipClicked)); },
                             "equipment entry"));

    road.push_back({"equipment bag, to the rank-up", nullptr,
                    [] {
                        // The sub type must be 0 and a reachable button must exist, so the tap
                        // function that follows repeats a search that has just succeeded.
                        ZR_LayerListEquip* list = onStage<ZR_LayerListEquip>();
                        return list && list->getSubType() == 0 && !onStage<ZR_LayerItemEnhance>() && !waitBoxShown() &&
                               rankUpButton(nullptr);
                    },
                    [](std::string& note) -> CCNode* {
                        // This call fills g_rankedItem, so it has to come before the note, which
                        // prints the ID.
                        CCNode* button = rankUpButton(&g_rankedItem);
                        note = "tapped the rank-up button of 玄铁甲 " + std::to_string(g_rankedItem);
                        return button;
                    },
                    false, nullptr});

    road.push_back({"equipment rank-up", "equip-rankup",
                    [] {
                        // The screen's getItemID is compared with a unique ID here, not with the
                        // kind 12001. A cost item of 0 means no material is set, and the step
                        // waits for one before asking to change it.
                        ZR_LayerItemEnhance* screen = rankUpShown();
                        return screen && screen->getItemID() == g_rankedItem && screen->getCostItemUID() != 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the change-material button";
                        return controlBoundTo(onStage<ZR_LayerItemEnhance>(),
                                              cccontrol_selector(ZR_LayerItemEnhance::onChangeCostClicked));
                    },
                    false, nullptr});

    road.push_back({"rank-up material picker", "equip-rankup-material",
                    [] {
                        // The picker must offer at least one material, since the tap goes to the
                        // first row found.
                        ZR_LayerListItemEnhance* picker = onStage<ZR_LayerListItemEnhance>();
                        return picker && picker->isRunning() && !waitBoxShown() && picker->getOffered()->count() > 0;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the choose button of the first row";
                        // find may return null when no row exists, and the row is tested before
                        // its button is looked up.
                        ZR_NodeItemUnit* row = find<ZR_NodeItemUnit>(onStage<ZR_LayerListItemEnhance>());
                        return row ? itemBoundTo(row, menu_selector(ZR_NodeItemUnit::onChooseClicked)) : nullptr;
                    },
                    false, nullptr});

    road.push_back({"equipment rank-up with the chosen material", nullptr,
                    [] {
                        // The picker is closed by the time rankUpShown answers, and a rank below 9
                        // shows that the item has not been ranked up yet. Which material was
                        // chosen is not checked.
                        ZR_LayerItemEnhance* screen = rankUpShown();
                        return screen && rankOf(g_rankedItem) < 9;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rank-up button";
                        return controlBoundTo(onStage<ZR_LayerItemEnhance>(),
                                              cccontrol_selector(ZR_LayerItemEnhance::onCommitClicked));
                    },
                    false, nullptr});

    // The material has ranks of its own: the screen asks first.
    road.push_back({"rank-up confirmation", nullptr, [] { return confirmBox() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the continue button";
                        // The box is fetched again at the moment of the tap instead of being kept
                        // from the test, so a box that has closed in between gives null and not a
                        // stale pointer.
                        ZR_MessageBox2* box = confirmBox();
                        return box ? (CCNode*)box->getOkButton() : nullptr;
                    },
                    false, [] { return (CCNode*)confirmBox(); }});
    // Set on the confirmation step and not on the rank-up tap before it, because the continue
    // button is what lets the rank-up go ahead.
    road.back().moves = "-silver";

    road.push_back({"equipment ranked up", "equip-rankup-done",
                    [] {
                        // Rank 9 alone is too early: the rank-up must have stopped playing and the
                        // forge button must be there to tap. At rank 8 the step keeps waiting
                        // whatever the screen shows.
                        ZR_LayerItemEnhance* screen = rankUpShown();
                        return screen && rankOf(g_rankedItem) >= 9 && !screen->isRankUpPlaying() &&
                               controlBoundTo(screen, cccontrol_selector(ZR_LayerItemEnhance::onForgeClick));
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the god-forge button";
                        return controlBoundTo(onStage<ZR_LayerItemEnhance>(),
                                              cccontrol_selector(ZR_LayerItemEnhance::onForgeClick));
                    },
                    false, nullptr});

    road.push_back({"equipment god forge", "equip-forge",
                    [] {
                        // Needs the rank-up screen gone and no request under way, so the forge
                        // button is tapped on a forge screen at rest.
                        ZR_LayerItemForge* forge = onStage<ZR_LayerItemForge>();
                        return forge && forge->isRunning() && !onStage<ZR_LayerItemEnhance>() && !waitBoxShown() &&
                               !forge->getRequesting();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the god-forge button";
                        return controlBoundTo(onStage<ZR_LayerItemForge>(),
                                              cccontrol_selector(ZR_LayerItemForge::onForgeClicked));
                    },
                    false, nullptr});
    // The forge uses up the 四星器魂 for the one forged item.
    road.back().moves = "-item";

    // After the forge's timeline the new item's rank-up screen takes its place.
    road.push_back({"god-forged equipment", "equip-forged",
                    [] {
                        // The old item's rank-up screen would also satisfy rankUpShown, so the ID
                        // must be set and differ from g_rankedItem; together with the missing
                        // forge screen, that shows that the new item has taken over.
                        ZR_LayerItemEnhance* screen = rankUpShown();
                        return screen && !onStage<ZR_LayerItemForge>() && screen->getItemID() != 0 &&
                               screen->getItemID() != g_rankedItem;
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rank-up screen's back button";
                        return controlBoundTo(onStage<ZR_LayerItemEnhance>(),
                                              cccontrol_selector(ZR_LayerItemEnhance::onCloseClicked));
                    },
                    false, nullptr});

    road.push_back({"equipment bag after the god forge", nullptr,
                    [] {
                        // The forge and rank-up screens must both have left the stage, so the bag
                        // is accepted once the back tap has done its work.
                        return onStage<ZR_LayerListEquip>() && !onStage<ZR_LayerItemForge>() &&
                               !onStage<ZR_LayerItemEnhance>() && !waitBoxShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the hub's main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
