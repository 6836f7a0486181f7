// The walk through the shop window, its ingot and points goods tabs and the recharge tab.
#include "WalkSteps.h"
#include "WalkLedger.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Role/ZR_LayerVipInfo.h"
#include "Game/Shop/ZR_ShopIngots.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Shop/ZR_ShopPay.h"
#include "Game/Shop/ZR_ShopPoints.h"
#include "Game/Shop/ZR_ShopSubItem.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Training/ZR_CallGeneralMainView.h"

// Visits the shop's tabs in turn: the ingot goods, the points goods with one purchase, the
// recharge tab with the VIP window opened from it, and the card draw. The shop view holds one sub
// layer at a time, and the helpers recognise a tab by casting that layer to the tab's class, so a
// step passes only when its own tab is in place. The purchase links two steps through
// s_boughtBefore, which is stored just before the buy button is tapped and read to see that the
// purchase was counted.
USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

namespace {

// The points row the walk buys: one purchase left, so that it leaves the list.
const unsigned short kBoughtGoods = 3102;
// The number of purchases before the tap, with -1 standing for not known. Only buyBoughtGoods
// writes it and only purchaseCounted reads it.
int s_boughtBefore = -1;

ZR_ShopMainView* shopShown()
{
    // A shop covered by a wait box or a message box counts as not shown. Every tab helper goes
    // through here, so none of the tabs is ready while a reply is awaited.
    ZR_ShopMainView* shop = onStage<ZR_ShopMainView>();
    return shop && shop->isRunning() && !waitBoxShown() && !messageBoxShown() ? shop : nullptr;
}

// The shown tab of class T with its rows in place.
template <class T>
T* tabShown()
{
    // At least one row must exist, so a table with nothing in it counts as not ready. For the
    // points tab this means that other goods have to remain in the list after the bought row has
    // left it.
    ZR_ShopMainView* shop = shopShown();
    T* tab = shop ? dynamic_cast<T*>(shop->getSubLayer()) : nullptr;
    return tab && tab->isRunning() && tab->getTable() && find<ZR_ShopSubItem>(tab->getTable()) ? tab : nullptr;
}

// Goes through all row nodes under the tab and skips those that have no goods item yet. Null means
// that no row shows these goods, which the step after the purchase takes as the sign that they are
// sold out.
ZR_ShopSubItem* rowOf(CCNode* tab, unsigned short goods)
{
    std::vector<ZR_ShopSubItem*> rows;
    findAll<ZR_ShopSubItem>(tab, rows);
    for (ZR_ShopSubItem* row : rows)
        if (row->getGoodsItem() && row->getGoodsItem()->getGoodsID() == goods)
            return row;
    return nullptr;
}

// Asks the shop manager for the goods and not the row, so the purchase count can still be read
// after the row has left the list.
ZR_ShopGoodsItem* boughtGoods()
{
    return ZR_ShopManager::getInstance()->getShopGoodsItemByID(kBoughtGoods);
}

// The shown points tab once the last purchase is counted.
bool purchaseCounted()
{
    // Waits for exactly one purchase more than before the tap: with 4 stored, only 5 passes.
    ZR_ShopGoodsItem* goods = boughtGoods();
    return tabShown<ZR_ShopPoints>() && goods && goods->getRealBuyNum() == s_boughtBefore + 1;
}

CCNode* buyBoughtGoods()
{
    // The count is stored before the button is handed back for tapping. Read after the tap, it
    // could already include the new purchase, and purchaseCounted would then wait for one more
    // that never comes.
    ZR_ShopGoodsItem* goods = boughtGoods();
    s_boughtBefore = goods ? goods->getRealBuyNum() : -1;
    return itemBoundTo(rowOf(tabShown<ZR_ShopPoints>(), kBoughtGoods), menu_selector(ZR_ShopSubItem::onClickBuy));
}

// This tab has no table of goods rows, so tabShown does not fit it. It is ready once its scroll
// container holds at least one child.
ZR_ShopPay* payShown()
{
    ZR_ShopMainView* shop = shopShown();
    ZR_ShopPay* pay = shop ? dynamic_cast<ZR_ShopPay*>(shop->getSubLayer()) : nullptr;
    CCScrollView* list = pay ? pay->getScrollView() : nullptr;
    return list && list->getContainer() && list->getContainer()->getChildrenCount() > 0 ? pay : nullptr;
}

ZR_CallGeneralMainView* callShown()
{
    ZR_ShopMainView* shop = shopShown();
    ZR_CallGeneralMainView* call = shop ? dynamic_cast<ZR_CallGeneralMainView*>(shop->getSubLayer()) : nullptr;
    return call && call->isRunning() ? call : nullptr;
}

// A tab is found by the handler bound to it, so its caption and its place in the bar may change
// without touching the walk.
CCNode* tabButton(SEL_MenuHandler handler)
{
    return itemBoundTo(shopShown(), handler);
}

}  // namespace

void walkShopGoods(Road& road)
{
    road.push_back(backAtHub("main hub, to the shop",
                             [] { return itemBoundTo(runningScene(), menu_selector(ZR_SceneMain::onShopClicked)); },
                             "shop button"));

    road.push_back({"shop window", "shop", [] { return shopShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the ingot shop tab";
                        return tabButton(menu_selector(ZR_ShopMainView::onClickIngotsShop));
                    },
                    false, nullptr});

    road.push_back({"ingot shop", "shop-ingots", [] { return tabShown<ZR_ShopIngots>() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the points shop tab";
                        return tabButton(menu_selector(ZR_ShopMainView::onClickPointsShop));
                    },
                    false, nullptr});

    // The row to buy must be in the list before the step is reached, because its buy button is the
    // one tapped next.
    road.push_back({"points shop", "shop-points",
                    [] { return tabShown<ZR_ShopPoints>() && rowOf(tabShown<ZR_ShopPoints>(), kBoughtGoods); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the buy button of the row's last purchase";
                        return buyBoughtGoods();
                    },
                    false, nullptr});
    // Sold out, the goods no longer count on the points tab's badge.
    road.back().moves = "-count";
    // Pairs what the player reads on the badge with the number of buyable points goods the client
    // works out itself. The first function gives no label while the shop is covered, so the label
    // is looked up again at each reading and never kept.
    road.back().counter = labelCounter(
        [] { return shopShown() ? (CCLabelTTF*)shopShown()->getBadgeLabel() : nullptr; },
        [] { return (long long)ZR_ShopMainView::countPointsBuyable(); });

    // Sold out, the row leaves the list (too little changes on screen for a picture of its own).
    road.push_back({"points shop, the row sold out", nullptr,
                    [] { return purchaseCounted() && !rowOf(tabShown<ZR_ShopPoints>(), kBoughtGoods); },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the recharge tab";
                        return tabButton(menu_selector(ZR_ShopMainView::onClickPay));
                    },
                    false, nullptr});

    road.push_back({"recharge tab", "shop-pay", [] { return payShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the VIP button";
                        return itemBoundTo(payShown(), menu_selector(ZR_ShopPay::onVipClicked));
                    },
                    false, nullptr});

    // Besides the window itself, this needs payShown to fail: the recharge tab must no longer be
    // the shop's ready sub layer while the privileges are shown.
    road.push_back({"VIP privileges window", "shop-vip",
                    [] {
                        ZR_LayerVipInfo* vip = onStage<ZR_LayerVipInfo>();
                        return vip && vip->isRunning() && vip->getScrollView() && !payShown();
                    },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the close button";
                        return itemBoundTo(onStage<ZR_LayerVipInfo>(), menu_selector(ZR_LayerVipInfo::onCloseClicked));
                    },
                    false, nullptr});

    // The reverse of the step before: the VIP window has to be gone and the recharge tab filled
    // again before the next tab is tapped.
    road.push_back({"recharge tab again", nullptr, [] { return !onStage<ZR_LayerVipInfo>() && payShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the card-draw tab";
                        return tabButton(menu_selector(ZR_ShopMainView::onClickCallGeneral));
                    },
                    false, nullptr});

    // The last tap goes to the hub's main button, so the part that follows can begin with a step
    // that waits for the hub.
    road.push_back({"card draw in the shop", "shop-call", [] { return callShown() != nullptr; },
                    [](std::string& note) -> CCNode* {
                        note = "tapped the main button";
                        return hubMainButton();
                    },
                    false, nullptr});
}

}  // namespace walk
