// The walk through the guild tech screens, the secret shop and the all-zone guild rank.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Guild/ZR_LayerCoalitionScience.h"
#include "Game/Guild/ZR_LayerCoalitionScienceUp.h"
#include "Game/Guild/ZR_LayerGuidRankList.h"
#include "Game/Guild/ZR_LayerGuildMain.h"
#include "Game/Guild/ZR_LayerUnionSecretShop.h"
#include "Game/Guild/ZR_UnionScienceData.h"
#include "Game/Guild/ZR_UnionShopData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Role/ZR_LayerMain.h"

// Builds the steps that raise one guild tech by a level, buy from the secret shop and refresh it,
// and look at the all-zone guild rank, each reached from the guild hub. The conditions compare the
// screens with the tech, shop and item data, so a step goes on only when the result of the tap
// before has arrived. The walk counts on a known start: tech 1001 at level 3 and goods 9101 first
// in the shop. s_herbsAtPurchase keeps the item count from before the purchase for the step after
// it.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// liteShown() finds the notice by this tag, so it must stay equal to the tag the notice is given
// when it is added to the scene.
const int kLiteNoticeTag = 654322;

bool settled()
{
    // Kept apart from the screen tests because pop-ups use it as well, where asking for a hub
    // without a sub layer would be wrong.
    return !waitBoxShown() && !messageBoxShown();
}

bool guildHubShown()
{
    // The hub stays on stage under its sub layers, so it counts as shown only when it has none.
    ZR_LayerGuildMain* hub = onStage<ZR_LayerGuildMain>();
    return hub && hub->isRunning() && !hub->getSubLayer() && settled();
}

CCNode* hubMenu(SEL_MenuHandler handler)
{
    // The hub's buttons come in two kinds, menu items and controls, with different selector types.
    // This one serves the menu items; hubControl() serves the controls.
    return itemBoundTo(onStage<ZR_LayerGuildMain>(), handler);
}

CCNode* hubControl(SEL_CCControlHandler handler)
{
    return controlBoundTo(onStage<ZR_LayerGuildMain>(), handler);
}

unsigned short techLevel(unsigned short tech)
{
    // No record gives 0, the same as a tech at level 0. The steps compare with 3 and 4, so a
    // missing record cannot pass for either.
    ZR_UnionScienceDetailTemplete* record = ZR_UnionScienceData::getInstance()->getUnionScienceDetailTemplete(tech);
    return record ? record->getTekLevel() : 0;
}

bool techScreenShown()
{
    ZR_LayerCoalitionScience* screen = onStage<ZR_LayerCoalitionScience>();
    // The tech screen stays beneath the level-up pop-up, so the pop-up has to be ruled out by its
    // type.
    return screen && screen->isRunning() && !onStage<ZR_LayerCoalitionScienceUp>() && settled();
}

bool liteShown()
{
    CCScene* scene = runningScene();
    // Only the scene's direct children are searched. This tells that some notice with the tag is
    // up, not what it says, so the purchase step tests the item count too.
    return scene && scene->getChildByTag(kLiteNoticeTag);
}

bool shopShown()
{
    ZR_LayerUnionSecretShop* shop = onStage<ZR_LayerUnionSecretShop>();
    return shop && shop->isRunning() && settled();
}

int firstSellId()
{
    const std::vector<int>& list = ZR_UnionShopData::getInstance()->GetUnionShopSellIDList();
    // An empty list gives 0, which matches neither of the ids the steps wait for, so a shop whose
    // goods have not arrived keeps the walk waiting.
    return list.empty() ? 0 : list[0];
}

// The 回春丹 the bag holds: the first goods of the secret shop.
int herbs()
{
    // Counts one item type only, so other goods entering the bag do not look like this purchase.
    return ItemManager::getInstance()->getItemNumForExchangeByType(19001);
}

// Held when the purchase was sent: a larger count says its pushes were handled, the silver's first.
int s_herbsAtPurchase = 0;

}  // namespace

void walkGuildTech(Road& road)
{
    road.push_back(backAtHub("main hub, to the guild for its tech",
                             [] { return itemBoundTo(onStage<ZR_LayerMain>(), menu_selector(ZR_LayerMain::onScrollGuildClicked)); },
                             "guild entry"));

    road.push_back({"guild hub, to the tech", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the tech button";
                        return hubControl(cccontrol_selector(ZR_LayerGuildMain::onTechnologyClicked));
                    },
                    false, nullptr});

    // The tech tapped here is the one the following steps read as 1001.
    road.push_back({"guild tech", "guild-tech", techScreenShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped 群雄攻击";
                        return itemBoundTo(onStage<ZR_LayerCoalitionScience>(),
                                           menu_selector(ZR_LayerCoalitionScience::onQunAttackClick));
                    },
                    false, nullptr});

    road.push_back({"guild tech level-up pop-up", "guild-tech-up",
                    [] { return onStage<ZR_LayerCoalitionScienceUp>() && settled() && techLevel(1001) == 3; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the level-up button";
                        return controlBoundTo(onStage<ZR_LayerCoalitionScienceUp>(),
                                              cccontrol_selector(ZR_LayerCoalitionScienceUp::onOverClick));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerCoalitionScienceUp>(); }});
    // The tech's level the pop-up shows (the tech screen's once it has closed), paid with the guild's rice.
    road.back().moves = "+count";
    // The first function picks the label: the pop-up's if it is open, otherwise the tech screen's,
    // otherwise null. The second gives the level the data holds. Raising the tech takes both from
    // 3 to 4, and the label keeps being found when the pop-up closes in between.
    road.back().counter = labelCounter(
        [] {
            ZR_LayerCoalitionScienceUp* up = onStage<ZR_LayerCoalitionScienceUp>();
            ZR_LayerCoalitionScience* screen = onStage<ZR_LayerCoalitionScience>();
            return up ? up->getCurrentLevelLabel() : screen ? screen->getLevelLabel(1001) : nullptr;
        },
        [] { return (long long)techLevel(1001); });

    road.push_back({"guild tech raised a level", nullptr,
                    [] { return onStage<ZR_LayerCoalitionScienceUp>() && settled() && techLevel(1001) == 4; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerCoalitionScienceUp>(),
                                           menu_selector(ZR_LayerCoalitionScienceUp::onCloseClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerCoalitionScienceUp>(); }});

    // The same condition as for the first visit; the closed pop-up and the place on the road make
    // it the second.
    road.push_back({"guild tech with the new level", "guild-tech-after", techScreenShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerCoalitionScience>(),
                                           menu_selector(ZR_LayerCoalitionScience::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"guild hub, to the secret shop", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the secret shop button";
                        return hubControl(cccontrol_selector(ZR_LayerGuildMain::onSecretShopClicked));
                    },
                    false, nullptr});

    // The id of the first goods is checked so that the item bought is the one herbs() counts.
    road.push_back({"guild secret shop", "guild-shop", [] { return shopShown() && firstSellId() == 9101; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first goods' buy button";
                        // Read before the button is returned, so it is the count before the tap.
                        // If the bag held 5, the next step waits for 6 or more.
                        s_herbsAtPurchase = herbs();
                        return controlBoundTo(onStage<ZR_LayerUnionSecretShop>(),
                                              cccontrol_selector(ZR_LayerUnionSecretShop::onNode1BuyClick));
                    },
                    false, nullptr});
    // Two moves in one string, parted by a space: the purchase is expected to lower the silver and
    // to add an item.
    road.back().moves = "-silver +item";

    road.push_back({"guild secret shop after a purchase", nullptr,
                    [] { return shopShown() && liteShown() && herbs() > s_herbsAtPurchase; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the refresh button";
                        return controlBoundTo(onStage<ZR_LayerUnionSecretShop>(),
                                              cccontrol_selector(ZR_LayerUnionSecretShop::onFreshTimeClick));
                    },
                    true, nullptr});
    // Belongs to the refresh tapped in the step above, which is paid in gold and not in silver.
    road.back().moves = "-gold";

    road.push_back({"guild secret shop refreshed, to its first goods", nullptr,
                    [] { return shopShown() && firstSellId() == 9108 && !onStage<ZR_LayerItemDetail>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the first goods' icon";
                        return itemBoundTo(onStage<ZR_LayerUnionSecretShop>(),
                                           menu_selector(ZR_LayerUnionSecretShop::onNode1DetailClick));
                    },
                    false, nullptr});

    // The detail lies over the shop, so it is looked up by its own type and handed over in the
    // last field as the pop-up.
    road.push_back({"the refreshed first goods' detail", "guild-shop-detail",
                    [] { return onStage<ZR_LayerItemDetail>() != nullptr && settled(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return controlBoundTo(onStage<ZR_LayerItemDetail>(),
                                              cccontrol_selector(ZR_LayerItemDetail::onCloseClicked));
                    },
                    false, [] { return (CCNode*)onStage<ZR_LayerItemDetail>(); }});

    // The same condition as before the detail was opened. It holds again once the detail has left
    // the stage, and shows that viewing it did not change the goods.
    road.push_back({"guild secret shop refreshed", "guild-shop-refreshed",
                    [] { return shopShown() && firstSellId() == 9108 && !onStage<ZR_LayerItemDetail>(); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerUnionSecretShop>(),
                                           menu_selector(ZR_LayerUnionSecretShop::onCloseClick));
                    },
                    false, nullptr});

    road.push_back({"guild hub, to the all-zone rank", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the rank button";
                        return hubMenu(menu_selector(ZR_LayerGuildMain::onRankClicked));
                    },
                    false, nullptr});

    road.push_back({"all-zone guild rank", "guild-rank",
                    [] {
                        ZR_LayerGuidRankList* list = onStage<ZR_LayerGuidRankList>();
                        // The rank needs at least one guild's row, so an empty list keeps the step
                        // waiting.
                        return list && find<ZR_NodeGuildAllZoneRankUnit>(list) && settled();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerGuidRankList>(), menu_selector(ZR_LayerGuidRankList::onCloseClick));
                    },
                    false, nullptr});

    // The hub's main button ends the walk.
    road.push_back({"guild hub after the rank", nullptr, guildHubShown,
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
