// The ingot and points goods tabs and their goods rows: what a row shows, which
// rows the points shop lists, and what the buy button sends.

#include "ShopGoodsTestSupport.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Shop/ZR_ShopIngots.h"
#include "Game/Shop/ZR_ShopMainView.h"
#include "Game/Shop/ZR_ShopPoints.h"
#include "menu_nodes/CCMenuItemImage.h"

namespace test_shop_goods {

// Sets limits, purchases and VIP needs on goods already loaded, then reads the result from single
// rows or from a whole tab opened through the hub. Rows are made straight from a goods item, so
// their display rule can be checked without a tab. The buying tests call the row's click handler
// and look at the frames that reach a loopback server, whose reply brings the tab up to date.
// Goods must be set before a row or tab is created, because that is when they are read.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace shopgoodstest;

namespace {

// Adds to the shop fixture a way to open one tab and a way to find the row of a given goods id in
// it.
class ShopGoodsTest : public ShopTest
{
protected:
    template <class T>
    T* tab(kSubLayerType type)
    {
        ZR_SceneMain* hub = present();
        EXPECT_NE(nullptr, hub);
        if (!hub)
            return nullptr;
        hub->enterLayer(kMainLayerShop, type, false);
        zr_test::runFrames(2, 1.0f / 60.0f);
        ZR_ShopMainView* shop = dynamic_cast<ZR_ShopMainView*>(hub->getSubLayer());
        // Null when the hub shows another window or the shop another tab, so tests assert on the
        // result before using it.
        return shop ? dynamic_cast<T*>(shop->getSubLayer()) : nullptr;
    }
    static ZR_ShopSubItem* rowFor(CCNode* root, unsigned short goodsID)
    {
        for (ZR_ShopSubItem* row : rowsOf(root))
            if (row->getGoodsItem() && row->getGoodsItem()->getGoodsID() == goodsID)
                return row;
        // Null means that no row shows these goods; rows without a goods item are passed over.
        return nullptr;
    }
};

}  // namespace

TEST_F(ShopGoodsTest, AGoodsRowShowsPriceWhatIsLeftAndABuyButtonByTheFullRule)
{
    ZR_RoleData::getInstance()->setVipLevel(4);
    ZR_ShopGoodsItem* item = goodsAt(kIngotShop, 0);
    ASSERT_NE(nullptr, item);
    // A limit of -1 means none, whatever was bought. Otherwise what is left is the limit less the
    // purchases, 5 - 3 = 2. The button needs something left and a VIP level of at least the row's:
    // at level 4 a need of 5 still shows 5 left but turns the button off.
    const struct {
        const char* what;
        int buyNum, bought, vipLimit;
        const char* left;
        bool buy;
    } cases[] = {
        {"no limit", -1, 7, 0, "不限", true},
        {"two left", 5, 3, 0, "2", true},
        {"bought out, still listed", 5, 5, 0, "0", false},
        {"limit 0", 0, 0, 0, "0", false},
        {"VIP 5 needed at VIP 4", 5, 0, 5, "5", false},
        {"VIP 4 needed at VIP 4", 5, 0, 4, "5", true},
    };
    for (const auto& c : cases)
    {
        // The same item is used for every case, so all three values are set afresh before its row
        // is created.
        setRow(item, c.buyNum, c.bought, c.vipLimit);
        ZR_ShopSubItem* row = ZR_ShopSubItem::create(kIngotShop, item, 0);
        ASSERT_NE(nullptr, row) << c.what;
        EXPECT_EQ(std::string(c.left), row->getCanBuyLabel()->getString()) << c.what;
        EXPECT_EQ(c.buy, row->getBuyButton()->isEnabled()) << c.what;
        EXPECT_EQ(item->getName(), row->getNameLabel()->getString()) << c.what;
        EXPECT_EQ(item->getDesc(), row->getDescribeLabel()->getString()) << c.what;
        EXPECT_EQ("元宝:" + std::to_string(item->getPrice()), row->getPriceLabel()->getString()) << c.what;
        EXPECT_EQ(1u, row->getIconAnchor()->getChildrenCount()) << c.what;
    }
}

TEST_F(ShopGoodsTest, ARowRefreshesOnThePurchaseReplyWithOneIconOnItsAnchor)
{
    ZR_ShopGoodsItem* item = goodsAt(kIngotShop, 1);
    setRow(item, 5, 4, 0);
    ZR_ShopSubItem* row = ZR_ShopSubItem::create(kIngotShop, item, 0);
    ASSERT_NE(nullptr, row);
    // The test's own reference keeps the row alive until the last checks, apart from the scene's;
    // both are given up at the end.
    row->retain();
    CCDirector::sharedDirector()->getRunningScene()->addChild(row);
    // Changing the item does not redraw the row; the purchase reply delivered next does, taking
    // what is left from 1 to 0.
    item->setRealBuyNum(5);
    hubtest::deliver(row, 10705, "01");
    zr_test::runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(std::string("0"), row->getCanBuyLabel()->getString());
    EXPECT_FALSE(row->getBuyButton()->isEnabled());
    // The refresh must replace the icon: adding another without removing the first would leave two
    // on the anchor.
    EXPECT_EQ(1u, row->getIconAnchor()->getChildrenCount());
    row->removeFromParent();
    row->release();
}

TEST_F(ShopGoodsTest, ARowWithoutRewardsKeepsTheLayoutsTextsAndItsDetailDoesNothing)
{
    ZR_ShopGoodsItem* bare = ZR_ShopGoodsItem::create();
    bare->setName("空");
    ZR_ShopSubItem* row = ZR_ShopSubItem::create(kIngotShop, bare, 0);
    ASSERT_NE(nullptr, row);
    // The item has a name, yet the label stays empty: without rewards the row is not filled in at
    // all.
    EXPECT_EQ(std::string(""), row->getNameLabel()->getString());
    EXPECT_EQ(0u, row->getIconAnchor()->getChildrenCount());
    const unsigned int before = CCDirector::sharedDirector()->getRunningScene()->getChildrenCount();
    row->onDetailClicked(nullptr);
    // An unchanged child count shows that no detail window was put on the scene.
    EXPECT_EQ(before, CCDirector::sharedDirector()->getRunningScene()->getChildrenCount());
}

TEST_F(ShopGoodsTest, TheIngotTabListsEveryRowOfItsShop)
{
    // Sold out before the tab opens, so that the count below would come out one short if the tab
    // filtered such rows as the points tab does.
    setRow(goodsAt(kIngotShop, 1), 5, 5, 0);
    ZR_ShopIngots* ingots = tab<ZR_ShopIngots>(kSubLayerShopIngots);
    ASSERT_NE(nullptr, ingots);
    ASSERT_NE(nullptr, ingots->getTable());
    CCArray* all = goodsOf(kIngotShop);
    ASSERT_NE(nullptr, all);
    EXPECT_EQ(all->count(), ingots->numberOfCellsInTableView(ingots->getTable()));
    EXPECT_NE(nullptr, rowFor(ingots->getTable(), goodsAt(kIngotShop, 1)->getGoodsID())) << "a sold-out row stays";
}

TEST_F(ShopGoodsTest, ThePointsTabListsLimitedRowsLeftThatTheVipLevelReachesOrMissesByOne)
{
    ZR_RoleData::getInstance()->setVipLevel(2);
    // Starts from a shop with no limited rows, so exactly the four set below can be candidates for
    // the list.
    unlimitAll(kPointsShop);
    setRow(goodsAt(kPointsShop, 0), 3, 1, 0);  // listed
    setRow(goodsAt(kPointsShop, 1), 3, 0, 3);  // one level short: listed, buy off
    // At VIP 2 the list reaches needs of up to 3, one above the player's level; this row needs 4.
    setRow(goodsAt(kPointsShop, 2), 3, 0, 4);  // two levels short: not listed
    setRow(goodsAt(kPointsShop, 3), 3, 3, 0);  // sold out: not listed
    // goodsAt(kPointsShop, 4) and on: no limit, never listed
    ZR_ShopPoints* points = tab<ZR_ShopPoints>(kSubLayerShopPoints);
    ASSERT_NE(nullptr, points);
    const std::vector<unsigned short> listed = {goodsAt(kPointsShop, 0)->getGoodsID(),
                                                goodsAt(kPointsShop, 1)->getGoodsID()};
    EXPECT_EQ(2, points->getListedCount());
    // Compares ids in order, so it checks the rows' sequence as well as which ones are listed.
    EXPECT_EQ(listed, goodsIdsOf(points->getTable()));
    ZR_ShopSubItem* short1 = rowFor(points->getTable(), listed[1]);
    ASSERT_NE(nullptr, short1);
    EXPECT_FALSE(short1->getBuyButton()->isEnabled());
    EXPECT_TRUE(rowFor(points->getTable(), listed[0])->getBuyButton()->isEnabled());
    EXPECT_EQ(std::string("100"), points->getPointsLabel()->getString()) << "the gold spent";
}

TEST_F(ShopGoodsTest, BuyingSendsTheShopGoodsAndOneAndTheSoldOutRowLeavesThePointsTab)
{
    ZR_RoleData::getInstance()->setVipLevel(2);
    unlimitAll(kPointsShop);
    ZR_ShopGoodsItem* last = goodsAt(kPointsShop, 0);
    // One purchase is left, so the single buy below sells the row out; the second row keeps two
    // and must stay.
    setRow(last, 2, 1, 0);
    setRow(goodsAt(kPointsShop, 1), 2, 0, 0);
    ZR_ShopPoints* points = tab<ZR_ShopPoints>(kSubLayerShopPoints);
    ASSERT_NE(nullptr, points);
    ASSERT_EQ(2, points->getListedCount());
    // The reply is set up before the click, so it is ready when the request arrives.
    peer->answer(10704, zrtest::LoopbackGameServer::Frame(10705, zrtest::HexBytes("01")));

    ZR_ShopSubItem* row = rowFor(points->getTable(), last->getGoodsID());
    ASSERT_NE(nullptr, row);
    row->onClickBuy(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ(15.0f, dialogs.waits[0].seconds);
    ASSERT_TRUE(hubtest::waitForFramesOf(*peer, 10704, 1));
    char goodsHex[8];
    // The goods id travels with its high byte first.
    snprintf(goodsHex, sizeof(goodsHex), "%02X %02X", last->getGoodsID() >> 8, last->getGoodsID() & 0xFF);
    // The first two bytes are the length, 10 with themselves included, and 29 D0 is 10704 in hex.
    // After two bytes for the shop and two for the goods, the last byte is the amount, 1.
    EXPECT_EQ(std::vector<std::string>{"00 0A 00 29 D0 00 66 " + std::string(goodsHex) + " 01"},
              hubtest::framesOf(*peer, 10704));

    // The reply comes through the socket, so frames are pumped until the tab has rebuilt its list.
    ASSERT_TRUE(hubtest::pumpUntil([&] { return points->getListedCount() == 1; }));
    EXPECT_EQ(2, last->getRealBuyNum());
    EXPECT_EQ(std::vector<unsigned short>{goodsAt(kPointsShop, 1)->getGoodsID()}, goodsIdsOf(points->getTable()));
}

TEST_F(ShopGoodsTest, AtTheLimitTheBuyButtonSendsNothing)
{
    ZR_ShopGoodsItem* item = goodsAt(kIngotShop, 1);
    setRow(item, 5, 1, 0);
    ZR_ShopSubItem* row = ZR_ShopSubItem::create(kIngotShop, item, 0);
    ASSERT_NE(nullptr, row);
    item->setRealBuyNum(5);  // counted elsewhere since the row was drawn
    row->onClickBuy(nullptr);
    // The row was drawn with four left and its button on, so the click has to check the item's
    // present count and not what the row shows.
    EXPECT_EQ(std::vector<std::string>{"购买次数已达到上限."}, dialogs.lites);
    EXPECT_TRUE(dialogs.waits.empty());
    // Gives a wrongly sent frame time to reach the server; checking at once could pass merely
    // because it had not arrived yet.
    zrtest::PumpFrames(10, 1.0f / 60.0f);
    EXPECT_TRUE(hubtest::framesOf(*peer, 10704).empty());
}

}  // namespace test_shop_goods
