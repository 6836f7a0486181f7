// The shop window: sub-layer to page, the tabs' content as its sub-layer, the
// points-shop badge, the role's labels and the month-card button.

#include "ShopGoodsTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Shop/ZR_ShopIngots.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LayerEventMonthCard.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Shop/ZR_ShopPay.h"
#include "Game/Shop/ZR_ShopPoints.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_shop_window {

// Opens the shop window, clicks its tabs and its month-card button, and reads the result back
// through its getters. The fixture's open goes through the hub, so the window is reached as a
// sub-layer; ProbeShop takes over where a page has to fail. Role and goods data live outside the
// window: a test changes them first and then hands the window a reply, after which labels and
// badge are checked. Shown page, pressed tab and content sub-layer have to move together.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace shopgoodstest;

namespace {

// A window whose pages can be made to fail, as a tab whose shop is not configured does.
class ProbeShop : public ZR_ShopMainView
{
public:
    // The failing pages are stored before init runs, since init already builds the first page
    // through createPage. A failed init deletes the object and gives null; a page that cannot be
    // built does not fail init, so the caller still gets a window, only an empty one.
    static ProbeShop* make(kSubLayerType type, std::vector<int> failing = {})
    {
        ProbeShop* shop = new ProbeShop();
        shop->m_failing = failing;
        if (!shop->init(type))
        {
            delete shop;
            return nullptr;
        }
        shop->autorelease();
        return shop;
    }
    // Null is how a page reports that it cannot be built. Pages not listed go to the shop's own
    // builder, so the rest of the window behaves as usual.
    ZR_LayerWindow* createPage(int page) override
    {
        for (int p : m_failing)
            if (p == page)
                return nullptr;
        return ZR_ShopMainView::createPage(page);
    }
    std::vector<int> m_failing;
};

class ShopWindowTest : public ShopTest
{
protected:
    // Null when the hub is missing or its sub-layer is not a shop window. EXPECT is used inside
    // because gtest's ASSERT macros cannot stand in a function that returns a value.
    ZR_ShopMainView* open(kSubLayerType type)
    {
        hub = present();
        EXPECT_NE(nullptr, hub);
        if (!hub)
            return nullptr;
        hub->enterLayer(kMainLayerShop, type, false);
        zr_test::runFrames(2, 1.0f / 60.0f);
        return dynamic_cast<ZR_ShopMainView*>(hub->getSubLayer());
    }
    // The tabs shown pressed.
    static std::vector<int> selectedTabs(ZR_ShopMainView* shop)
    {
        std::vector<int> out;
        for (int i = 0; i < ZR_ShopMainView::kPageCount; ++i)
            if (shop->getTab(i) && shop->getTab(i)->isSelected())
                out.push_back(i);
        return out;
    }
    static bool badgeShown(ZR_ShopMainView* shop) { return shop->getBadgeNode() && shop->getBadgeNode()->isVisible(); }

    ZR_SceneMain* hub = nullptr;
};

}  // namespace

TEST(ShopWindowPages, SubLayerNumbersPickTheirTabAndAnyOtherTheBoxes)
{
    // The five shop sub-layers run in page order, so the page is the number less 33: 35 gives 2.
    // Outside 33 to 37 the answer is page 4, the same as for 37.
    const struct {
        int sub, page;
    } cases[] = {{33, 0}, {34, 1}, {35, 2}, {36, 3}, {37, 4}, {0, 4}, {32, 4}, {38, 4}, {39, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(c.page, ZR_ShopMainView::pageOfSubLayer(c.sub)) << c.sub;
}

TEST_F(ShopWindowTest, TheHubOpensTheWindowOnTheRechargeTab)
{
    ZR_ShopMainView* shop = open(kSubLayerShopPay);
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(kMainLayerShop, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerShopPay, hub->getSubLayerStatus());
    EXPECT_EQ(kSubLayerShopPay, shop->getSubLayerType());
    EXPECT_EQ(ZR_ShopMainView::kPagePay, shop->getShownPage());
    EXPECT_NE(nullptr, dynamic_cast<ZR_ShopPay*>(shop->getSubLayer()));
    EXPECT_EQ(std::vector<int>{3}, selectedTabs(shop));
    EXPECT_TRUE(dialogs.lites.empty());
}

TEST_F(ShopWindowTest, TabClicksPutTheirContentInPlaceOfThePreviousOne)
{
    ZR_ShopMainView* shop = open(kSubLayerShopIngots);
    ASSERT_NE(nullptr, shop);
    ZR_LayerWindow* ingots = dynamic_cast<ZR_ShopIngots*>(shop->getSubLayer());
    ASSERT_NE(nullptr, ingots);

    shop->onClickPointsShop(nullptr);
    ZR_LayerWindow* points = dynamic_cast<ZR_ShopPoints*>(shop->getSubLayer());
    ASSERT_NE(nullptr, points);
    EXPECT_EQ(shop, points->getParent());
    EXPECT_EQ(nullptr, ingots->getParent()) << "the ingot tab gives its place";
    EXPECT_EQ(std::vector<int>{2}, selectedTabs(shop));

    // The tab already shown only refreshes.
    shop->onClickPointsShop(nullptr);
    // Comparing pointers, not types, shows that the page was kept rather than replaced by another
    // of its kind.
    EXPECT_EQ(points, shop->getSubLayer());

    shop->onClickPay(nullptr);
    EXPECT_NE(nullptr, dynamic_cast<ZR_ShopPay*>(shop->getSubLayer()));
    EXPECT_EQ(1u, hubtest::childrenOf<ZR_LayerWindow>(shop).size()) << "one content window at a time";
}

TEST_F(ShopWindowTest, APageWithoutContentLeavesTheShownOneAndLetsItsTabBeTriedAgain)
{
    hub = present();
    ASSERT_NE(nullptr, hub);
    ProbeShop* shop = ProbeShop::make(kSubLayerShopIngots, {ZR_ShopMainView::kPagePoints, ZR_ShopMainView::kPageBox});
    ASSERT_NE(nullptr, shop);
    hub->addChild(shop);
    ZR_LayerWindow* ingots = shop->getSubLayer();
    ASSERT_NE(nullptr, dynamic_cast<ZR_ShopIngots*>(ingots));

    shop->onClickPointsShop(nullptr);
    EXPECT_EQ(ingots, shop->getSubLayer()) << "the ingot tab stays";
    EXPECT_EQ(ZR_ShopMainView::kPageIngots, shop->getShownPage());
    EXPECT_EQ(std::vector<int>{1}, selectedTabs(shop)) << "and so does its highlight";

    // Once the page can be built the same tab brings it.
    shop->m_failing = {ZR_ShopMainView::kPageBox};
    shop->onClickPointsShop(nullptr);
    EXPECT_NE(nullptr, dynamic_cast<ZR_ShopPoints*>(shop->getSubLayer()));
    EXPECT_EQ(ZR_ShopMainView::kPagePoints, shop->getShownPage());

    // Opened on a page that cannot be built: nothing is recorded as shown.
    ProbeShop* empty = ProbeShop::make(kSubLayerShopBox, {ZR_ShopMainView::kPageBox});
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(ZR_ShopMainView::kPageNone, empty->getShownPage());
    EXPECT_EQ(nullptr, empty->getSubLayer());
    empty->m_failing.clear();
    // No page was recorded as shown, so this click cannot pass for a refresh and has to build the
    // ingot page.
    empty->onClickIngotsShop(nullptr);
    EXPECT_EQ(ZR_ShopMainView::kPageIngots, empty->getShownPage());
    EXPECT_NE(nullptr, dynamic_cast<ZR_ShopIngots*>(empty->getSubLayer()));
}

TEST_F(ShopWindowTest, TheBadgeCountsWhatThePointsShopStillSellsAfterPurchasesAndVipChanges)
{
    unlimitAll(kPointsShop);
    // The numbers are the purchase limit, the count already bought and the VIP level needed. At
    // VIP 2 only the first row counts, as 2 - 1 leaves one and the second needs VIP 3, so the
    // badge reads 1.
    setRow(goodsAt(kPointsShop, 0), 2, 1, 0);  // one left
    setRow(goodsAt(kPointsShop, 1), 3, 0, 3);  // VIP 3 needed
    ZR_ShopMainView* shop = open(kSubLayerShopPay);
    ASSERT_NE(nullptr, shop);
    EXPECT_TRUE(badgeShown(shop));
    EXPECT_EQ(std::string("1"), shop->getBadgeLabel()->getString());

    // Sold out elsewhere: the next purchase reply recounts, whatever its result.
    goodsAt(kPointsShop, 0)->setRealBuyNum(2);
    hubtest::deliver(shop, 10705, "08");
    EXPECT_FALSE(badgeShown(shop));

    // The VIP push that reaches the row's VIP level makes it count.
    ZR_RoleData::getInstance()->setVipLevel(3);
    hubtest::deliver(shop, 10113, "03");
    EXPECT_TRUE(badgeShown(shop));
    // The badge counts rows, not pieces: the second row has 3 of 3 left yet adds only 1, and the
    // first is sold out.
    EXPECT_EQ(std::string("1"), shop->getBadgeLabel()->getString());
    EXPECT_EQ(std::string("VIP-3"), shop->getVipLabel()->getString());
}

TEST_F(ShopWindowTest, LabelsShowTheRoleAndFollowItsPushes)
{
    ZR_ShopMainView* shop = open(kSubLayerShopIngots);
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(std::string("VIP-2"), shop->getVipLabel()->getString());
    EXPECT_EQ(std::string(ZR_RoleData::getInstance()->getNumChangeShow(58000)), shop->getCoinLabel()->getString());
    EXPECT_EQ(std::string("900"), shop->getGoldLabel()->getString()) << "gold and bonus gold";

    // The payload is the same 830 in hex, 0000033E. The label then reads 850, so the role holds 20
    // bonus gold, and the 900 above was 880 + 20.
    ZR_RoleData::getInstance()->setGold(830);
    hubtest::deliver(shop, 10111, "0000033E");
    EXPECT_EQ(std::string("850"), shop->getGoldLabel()->getString());
    ZR_RoleData::getInstance()->setCoin(1200);
    hubtest::deliver(shop, 10109, "000004B0");
    EXPECT_EQ(std::string("1200"), shop->getCoinLabel()->getString());
}

TEST_F(ShopWindowTest, TheFirstRechargeMarkShowsOnlyToARoleThatNeverPaid)
{
    const struct {
        int goldPay;
        bool shown;
    } cases[] = {{0, true}, {300, false}};
    for (const auto& c : cases)
    {
        ZR_RoleData::getInstance()->setGoldPay(c.goldPay);
        ZR_ShopMainView* shop = ZR_ShopMainView::create(kSubLayerShopPay);
        ASSERT_NE(nullptr, shop);
        std::vector<CCLabelTTF*> labels;
        screensizes::collect<CCLabelTTF>(shop, labels);
        // Stays false when no label carries the text, so the paid case passes whether the mark is
        // hidden or absent, while the unpaid one needs it present and shown.
        bool shown = false;
        for (CCLabelTTF* label : labels)
            if (std::string(label->getString()) == "首充双倍")
                shown = screensizes::shownUnder(label, shop);
        EXPECT_EQ(c.shown, shown) << c.goldPay;
    }
}

TEST_F(ShopWindowTest, TheMonthCardButtonAsksTheHubForTheMonthCardPage)
{
    ZR_ShopMainView* shop = open(kSubLayerShopIngots);
    ASSERT_NE(nullptr, shop);
    ZR_LayerWindow* content = shop->getSubLayer();

    ZR_TutorialManager::getInstance()->setIsOpen(true);
    shop->onMonthClick(nullptr);
    EXPECT_TRUE(dialogs.lites.empty()) << "nothing while a tutorial step is shown";
    // The flag goes back to false before the second click, which would otherwise be ignored as
    // well.
    ZR_TutorialManager::getInstance()->setIsOpen(false);

    // The events hall opens on its month-card page in the shop's place.
    (void)content;
    shop->onMonthClick(nullptr);
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_EQ(kMainLayerAllEvent, hub->getMainLayerStatus());
    EXPECT_EQ(kSubLayerEventMonthCard, hub->getSubLayerStatus());
    ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(hub->getSubLayer());
    // The hub's numbers tell only which place was entered; the type of the selected page shows
    // that the month card was really built.
    ASSERT_NE(nullptr, hall);
    EXPECT_NE(nullptr, dynamic_cast<ZR_LayerEventMonthCard*>(hall->getPage(hall->getSelectIndex())));
}

}  // namespace test_shop_window
