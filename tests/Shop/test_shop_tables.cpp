// The goods and shops tables of the shop manager: the ordered-attribute
// rule, shared goods rows, lookups, bought counts and both can-buy rules;
// and the shipped tables against the item, general and description tables.

#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "ShippedResources.h"

#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_GameInfo.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"
#include "Game/Window/ZR_Message.h"

namespace test_shop_tables {

// Loads small tables written as files and compares what the manager holds through two helpers that
// flatten a goods row or a shop into one string. Tables are read when the manager is created, so a
// test that changes them destroys the manager, writes the files and creates it again. Shops refer
// to rows of the goods table instead of copying them, so a count set through one shop is seen in
// the other. The last test swaps in the shipped resources and puts the search paths back.
USING_NS_CC_EXT;
using namespace shoptest;

namespace {

class ShopTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The suite's screen tests put the shipped tables on the search paths; these tests read only their own.
        zrtest::DropShippedResources();
        ZR_Message::setSink(&dialogs);
        WriteTables();
        // Destroyed before it is fetched, or a manager left by an earlier test would keep its old
        // tables.
        ZR_ShopManager::destroyInstance();
        shop = ZR_ShopManager::getInstance();
    }
    void TearDown() override
    {
        ZR_ShopManager::destroyInstance();
        RemoveTables();
        ZR_RoleData::destroyInstance();
        ZR_Message::setSink(nullptr);
        SocketClient::destroyInstance();
    }
    // A fresh manager over these tables.
    void reload(const std::string& goods, const std::string& shops = kShops)
    {
        ZR_ShopManager::destroyInstance();
        WriteTables(goods, shops);
        shop = ZR_ShopManager::getInstance();
    }
    Dialogs dialogs;
    ZR_ShopManager* shop = nullptr;
};

// Joins the row as id, name, description, icon, star, limit, currency, price, VIP limit and bought
// count, then adds one bracket per reward with type, value, number, level and ranking.
std::string fields(ZR_ShopGoodsItem* item)
{
    if (!item)
        return "none";
    std::string out = std::to_string(item->getGoodsID()) + "|" + item->getName() + "|" + item->getDesc() + "|" +
                      item->getIcon() + "|" + std::to_string(item->getStar()) + "|" +
                      std::to_string(item->getBuyNum()) + "|" + std::to_string(item->getCoinType()) + "|" +
                      std::to_string(item->getPrice()) + "|" + std::to_string(item->getVipLimit()) + "|" +
                      std::to_string(item->getRealBuyNum());
    cocos2d::CCArray* rewards = item->getRewardArray();
    for (unsigned int i = 0; i < rewards->count(); ++i)
    {
        ZR_ShopGoodsReward* r = static_cast<ZR_ShopGoodsReward*>(rewards->objectAtIndex(i));
        out += " [" + std::to_string(r->getRewardType()) + " " + std::to_string(r->getRewardValue()) + " " +
               std::to_string(r->getBuyNumOnce()) + " " + std::to_string(r->getLevel()) + " " +
               std::to_string(r->getRanking()) + "]";
    }
    return out;
}

// The goods ids follow in shop order, so a changed order or a missing row shows in a single
// comparison.
std::string goodsOf(ZR_ShopInfo* info)
{
    if (!info)
        return "none";
    std::string out = std::to_string(info->getShopID()) + " " + info->getShopName() + ":";
    cocos2d::CCArray* goods = info->getShopGoodsArray();
    for (unsigned int i = 0; i < goods->count(); ++i)
        out += " " + std::to_string(static_cast<ZR_ShopGoodsItem*>(goods->objectAtIndex(i))->getGoodsID());
    return out;
}

}  // namespace

// Attributes are matched in one forward pass over a fixed order. A missing one is skipped, but one
// that stands behind a later one is passed over: row 8 reads Price, and Star and BuyNum stay 0.
// Rewards follow the same rule, so RewardValue before RewardType gives value 5 and type 0.
TEST_F(ShopTables, RowsTakeTheirAttributesInTheListedOrderOnly)
{
    const std::string goods =
        "<GoodsList>"
        // Every attribute in order, two rewards of any element name.
        "<GoodsItem GoodsID=\"7\" GoodsName=\"甲\" GoodsDescription=\"说明\" GoodsIcon=\"ic\" Star=\"4\" BuyNum=\"-1\" "
        "MoneyType=\"2\" Price=\"30\" needVipLevel=\"3\" extra=\"9\">"
        "<Reward RewardType=\"6\" RewardValue=\"11001\" BuyNumOnce=\"2\" level=\"5\" Ranking=\"7\"/>"
        "<Other RewardType=\"0\" RewardValue=\"10002\"/><Empty/></GoodsItem>"
        // Price before Star: Price is read; Star, BuyNum and the rest stay 0.
        "<GoodsItem GoodsID=\"8\" Price=\"99\" Star=\"5\" BuyNum=\"2\">"
        "<Reward RewardValue=\"5\" RewardType=\"1\"/></GoodsItem>"
        // Low bits of wide values; text that is no number reads 0.
        "<GoodsItem GoodsID=\"65545\" BuyNum=\"x\" MoneyType=\"257\" needVipLevel=\"255\"/>"
        "<GoodsItem GoodsID=\"10\" Star=\"12abc\" needVipLevel=\"-2\"/>"
        // Skipped: other element names and a row without attributes.
        "<Goods GoodsID=\"11\"/><GoodsItem><Reward RewardValue=\"1\"/></GoodsItem>"
        // A second row of id 7: lookups find the first.
        "<GoodsItem GoodsID=\"7\" GoodsName=\"乙\"/>"
        "</GoodsList>";
    reload(goods, "<ShopList/>");
    // Values are cut to the width of their field: 65545 is 65536 + 9 and gives id 9, MoneyType 257
    // gives 1, and 255 in the signed VIP limit gives -1. Digits are read up to the first other
    // character, so 12abc is 12.
    const struct {
        unsigned short id;
        const char* row;
    } cases[] = {
        {7, "7|甲|说明|ic|4|-1|2|30|3|0 [6 11001 2 5 7] [0 10002 0 0 0]"},
        {8, "8||||0|0|0|99|0|0 [0 5 0 0 0]"},
        {9, "9||||0|0|1|0|-1|0"},
        {10, "10||||12|0|0|0|-2|0"},
        {11, "none"},
        {0, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.row, fields(shop->getShopGoodsItemByID(c.id))) << c.id;
}

TEST_F(ShopTables, ShopsListTheGoodsTableRowsAndSkipUnknownIds)
{
    // Id 99 has no goods row and Note is not a goods element, so both drop out, while the spaces
    // around 1 do no harm. The ids left keep the order of this file, not of the goods table.
    reload(kGoods, "<ShopList>"
                   "<ShopItem ShopId=\"11\" ShopName=\"元宝商城\"><GoodsID>3</GoodsID><GoodsID>99</GoodsID>"
                   "<Note>1</Note><GoodsID> 1 </GoodsID><GoodsID>2</GoodsID></ShopItem>"
                   "<ShopItem ShopName=\"无号\" ShopId=\"13\"><GoodsID>1</GoodsID></ShopItem>"
                   "<ShopItem><GoodsID>1</GoodsID></ShopItem>"
                   "<ShopItem ShopId=\"12\" ShopName=\"积分商城\"><GoodsID>2</GoodsID><GoodsID>4</GoodsID></ShopItem>"
                   "</ShopList>");
    EXPECT_EQ("11 元宝商城: 3 1 2", goodsOf(shop->getShopInfoByID(11)));
    EXPECT_EQ("12 积分商城: 2 4", goodsOf(shop->getShopInfoByID(12)));
    // ShopName before ShopId: the id is passed over and stays 0.
    EXPECT_EQ("0 无号: 1", goodsOf(shop->getShopInfoByID(0)));
    EXPECT_EQ("none", goodsOf(shop->getShopInfoByID(13)));
    // The same row in both shops: one row, one count.
    EXPECT_EQ(shop->getShopGoodsItemInShop(11, 2), shop->getShopGoodsItemInShop(12, 2));
    EXPECT_EQ(shop->getShopGoodsItemByID(2), shop->getShopGoodsItemInShop(12, 2));
    // Goods 1 exists but is not sold in shop 12, and there is no shop 14: both give null.
    EXPECT_EQ(nullptr, shop->getShopGoodsItemInShop(12, 1));
    EXPECT_EQ(nullptr, shop->getShopGoodsItemInShop(14, 1));
}

TEST_F(ShopTables, BoughtCountsChangeOnlyRowsOfTheNamedShop)
{
    // Set to 2 through shop 12, then raised by one through shop 11: the shared row ends at 3.
    shop->updateShopGoodsRealNum(12, 2, 2);
    EXPECT_EQ(2, Bought(2));
    shop->autoAddShopGoodsRealNum(11, 2);
    EXPECT_EQ(3, Bought(2));
    // Pairs that are not in the shops table change nothing.
    shop->updateShopGoodsRealNum(12, 1, 5);
    shop->autoAddShopGoodsRealNum(12, 3);
    shop->updateShopGoodsRealNum(99, 1, 5);
    EXPECT_EQ(0, Bought(1));
    EXPECT_EQ(0, Bought(3));
    // A new manager reads the tables again with every count at 0.
    ZR_ShopManager::destroyInstance();
    shop = ZR_ShopManager::getInstance();
    EXPECT_EQ(0, Bought(2));
}

TEST_F(ShopTables, CanBuyByTheFullRuleAndByTheLimitOnly)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // A limit of -1 means no limit and 0 means never; otherwise the bought count must be below it,
    // so 2 of 3 passes and 3 of 3 fails. The full rule also wants the role's VIP level to reach
    // the row's, so 4 against 5 fails there but passes the limit-only rule. A VIP limit of 0 or -1
    // bars nobody.
    const struct {
        int buyNum, realBuyNum, vipLimit, vip;
        bool full, limitOnly;
    } cases[] = {
        {-1, 0, 0, 0, true, true},
        {-1, 1000, 0, 0, true, true},
        {0, 0, 0, 0, false, false},
        {3, 2, 0, 0, true, true},
        {3, 3, 0, 0, false, false},
        {3, 4, 0, 0, false, false},
        {3, 0, 5, 4, false, true},
        {3, 0, 5, 5, true, true},
        {-1, 0, 5, 4, false, true},
        {3, 3, 5, 5, false, false},
        {3, 0, -1, 0, true, true},
        {3, 0, 0, 20, true, true},
    };
    // This is the very row that the lookup by ids finds, so the setters below steer both
    // overloads.
    ZR_ShopGoodsItem* item = shop->getShopGoodsItemInShop(11, 2);
    ASSERT_NE(nullptr, item);
    for (const auto& c : cases)
    {
        item->setBuyNum(c.buyNum);
        item->setRealBuyNum(c.realBuyNum);
        item->setVipLimit((signed char)c.vipLimit);
        role->setVipLevel((unsigned char)c.vip);
        // The overload that takes a row applies the full rule, the one that takes ids the limit
        // alone.
        EXPECT_EQ(c.full, shop->shopGoodsCanBuy(item)) << c.buyNum << " " << c.realBuyNum << " " << c.vipLimit;
        EXPECT_EQ(c.limitOnly, shop->shopGoodsCanBuy(11, 2)) << c.buyNum << " " << c.realBuyNum;
    }
    // A null row and a pair missing from the shop count as not for sale.
    EXPECT_FALSE(shop->shopGoodsCanBuy(nullptr));
    EXPECT_FALSE(shop->shopGoodsCanBuy(12, 1));
}

TEST_F(ShopTables, MissingFilesLeaveEmptyTables)
{
    // The shops table is missing: the goods load, no shop is found.
    ZR_ShopManager::destroyInstance();
    RemoveTables();
    // The goods file alone is written, in the scrambled form the manager reads.
    zrtest::WriteScrambledDataFile("xml/shop/goods.xb", kGoods);
    shop = ZR_ShopManager::getInstance();
    EXPECT_NE(nullptr, shop->getShopGoodsItemByID(1));
    EXPECT_EQ(nullptr, shop->getShopInfoByID(11));
    EXPECT_EQ(nullptr, shop->getShopGoodsItemInShop(11, 1));
    EXPECT_FALSE(shop->shopGoodsCanBuy(11, 1));
    EXPECT_FALSE(shop->initShopData());
    // The goods row exists, but with no shop 11 to find it through, the update changes nothing.
    shop->updateShopGoodsRealNum(11, 1, 3);
    EXPECT_EQ(0, Bought(1));

    // Then the goods table too: a reload empties it.
    RemoveTables();
    // The old rows must go even though nothing new can be read, or goods 1 would still be found
    // and bought.
    EXPECT_FALSE(shop->initShopGoods());
    EXPECT_EQ(nullptr, shop->getShopGoodsItemByID(1));
    EXPECT_FALSE(shop->cs_shop_buy(11, 1, 1));
}

// The tables the client ships: both shops of "shop_setting.xml" exist, every
// reward names an item template or a general of the game, and every price's
// currency has a "currency.xml" row whose icon frame the item sheets hold.
TEST_F(ShopTables, ShippedTablesNameWhatTheGameHas)
{
    // The fixture's manager and files must be gone, or the checks would run on the small test
    // tables.
    ZR_ShopManager::destroyInstance();
    RemoveTables();
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    const std::vector<std::string> paths = files->getSearchPaths();
    zrtest::UseShippedResources();
    ZR_DescriptionCommonTable* registry = ZR_DescriptionCommonTable::getInstance();
    registry->loadDesCommon("shop_setting.xml");
    registry->loadDesCommon("currency.xml");
    ItemManager* items = ItemManager::getInstance();
    // Item and general templates are loaded first because the reward checks look their ids up in
    // them.
    ASSERT_TRUE(items->initItemTemplete());
    ZR_GerManager* generals = ZR_GerManager::getInstance();
    ASSERT_TRUE(generals->initTemplete());
    // Created only now, so that it reads the shipped tables.
    shop = ZR_ShopManager::getInstance();
    cocos2d::CCSpriteFrameCache* frames = cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache();
    // spriteFrameByName finds only frames already in the cache, so the sheets are loaded before
    // the icon checks.
    frames->addSpriteFramesWithFile("pic_1.plist");
    frames->addSpriteFramesWithFile("pic_2.plist");

    // The shop id comes from the shopid value of the settings row, not from the row number.
    for (unsigned short row : {1, 2})
    {
        DescriptionCommonUnit* setting = registry->getDesCommon("shop_setting.xml", row);
        ASSERT_NE(nullptr, setting) << row;
        ZR_ShopInfo* info = shop->getShopInfoByID((unsigned short)setting->queryValue("shopid")->toInt());
        ASSERT_NE(nullptr, info) << row;
        cocos2d::CCArray* goods = info->getShopGoodsArray();
        EXPECT_GE(goods->count(), 4u) << row;
        for (unsigned int i = 0; i < goods->count(); ++i)
        {
            ZR_ShopGoodsItem* item = static_cast<ZR_ShopGoodsItem*>(goods->objectAtIndex(i));
            const std::string coin = std::to_string(item->getCoinType());
            EXPECT_FALSE(ZR_GameInfo::GetConfigValue("currency.xml", item->getCoinType(), "Name").empty()) << coin;
            const std::string icon = ZR_GameInfo::GetConfigValue("currency.xml", item->getCoinType(), "Icon");
            EXPECT_NE(nullptr, frames->spriteFrameByName(icon.c_str())) << coin << " " << icon;
            // A row without rewards must fail here, as the loop below would pass it without
            // checking anything.
            ASSERT_GT(item->getRewardArray()->count(), 0u) << item->getGoodsID();
            for (unsigned int k = 0; k < item->getRewardArray()->count(); ++k)
            {
                // Type 0 means the value is a general's template id; other types are looked up as
                // items.
                ZR_ShopGoodsReward* r = static_cast<ZR_ShopGoodsReward*>(item->getRewardArray()->objectAtIndex(k));
                if (r->getRewardType() == 0)
                    EXPECT_NE(nullptr, generals->getGerTempleteByID((unsigned short)r->getRewardValue()))
                        << item->getGoodsID();
                else
                    EXPECT_NE(nullptr, items->getItemTempleteByID((unsigned short)r->getRewardValue()))
                        << item->getGoodsID();
                EXPECT_GT(r->getBuyNumOnce(), 0) << item->getGoodsID();
            }
        }
    }
    // These hold shipped data now, so they are dropped before a later test can meet it.
    ItemManager::destroyInstance();
    ZR_GerManager::destroyInstance();
    files->setSearchPaths(paths);
    // The file cache remembers full paths found under the shipped folders, so it is emptied once
    // the old search paths are back.
    files->purgeCachedEntries();
}

}  // namespace test_shop_tables
