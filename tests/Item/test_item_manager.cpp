// The item table and the reward entry.

#include "DataFixtures.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "ShippedResources.h"

#include <gtest/gtest.h>

#include <string>

namespace test_item_manager {

namespace {

// Reads item tables through the item manager and checks the rows that come out, along with the
// value class for rewards. Each test starts with the shipped resources and a fresh manager, which
// is destroyed afterwards so that no table carries over. `loadFixture` wraps a few rows in a
// complete XML file and loads it through the same call that takes a real table path.
class ItemManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        manager = ItemManager::getInstance();
    }
    void TearDown() override { ItemManager::destroyInstance(); }

    void loadFixture(const std::string& rows)
    {
        // The counter lives as long as the process, so a fixture does not overwrite the file of an
        // earlier one.
        static int serial = 0;
        std::string name = "xml/item/test_item_" + std::to_string(++serial) + ".xml";
        zrtest::WriteDataFile(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>" + rows + "</items>");
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(manager->initItemTemplete(name.c_str()));
    }

    ItemManager* manager = nullptr;
};

TEST_F(ItemManagerTest, ShippedTableHasTheCurrencies)
{
    // Walks the whole range from the coin to the general experience, so an id in between without a
    // row fails the test.
    for (unsigned short id = kItemCoin; id <= kItemGerExp; ++id)
    {
        ItemTemplete* templete = manager->getItemTempleteByID(id);
        ASSERT_NE(nullptr, templete) << id;
        EXPECT_STRNE("", templete->getItemName()) << id;
        EXPECT_STRNE("", templete->getItemIcon()) << id;
        EXPECT_EQ(manager->getItemNameByTid(id), templete->getItemName());
    }
    EXPECT_EQ("银两", manager->getItemNameByTid(kItemCoin));
}

TEST_F(ItemManagerTest, LookUpsThatMissGiveNullOrEmpty)
{
    EXPECT_EQ(nullptr, manager->getItemTempleteByID(0));
    EXPECT_EQ("", manager->getItemNameByTid(65000));
    // 21100 + 65536 must not wrap onto the coin.
    EXPECT_EQ("", manager->getItemNameByTid(kItemCoin + 65536u));
    EXPECT_FALSE(manager->initItemTemplete("xml/item/no_such_table.xml"));
}

TEST_F(ItemManagerTest, RowsAreReadInColumnOrder)
{
    // The load has to succeed in spite of a repeated id and a row with no attributes.
    loadFixture("<Item Id=\"901\" Type=\"20\" Name=\"碎片\" Icon=\"i.png\" Star=\"4\" Stack=\"False\"/>"
                "<Item Id=\"902\" Name=\"乙\" Type=\"3\"/>"  // Type after Name stops the row
                "<Item Id=\"903\" Type=\"1\" Stack=\"false\"/>"
                "<Item Id=\"904\" Type=\"1\" Stack=\"0\"/>"
                "<Item Id=\"901\" Type=\"1\" Name=\"second\"/>"
                "<Item/>");
    ItemTemplete* fragment = manager->getItemTempleteByID(901);
    ASSERT_NE(nullptr, fragment);
    EXPECT_STREQ("碎片", fragment->getItemName()); // the first row of an id stays
    EXPECT_EQ(20, fragment->getItemType());
    EXPECT_EQ(4, fragment->getItemStar());
    EXPECT_STREQ("i.png", fragment->getItemIcon());
    EXPECT_TRUE(fragment->getItemStack()); // only "false" means no

    ItemTemplete* stopped = manager->getItemTempleteByID(902);
    ASSERT_NE(nullptr, stopped);
    EXPECT_STREQ("乙", stopped->getItemName());
    // Type stands behind Name in this row and is not read, so it stays 0 instead of 3, while the
    // name is kept.
    EXPECT_EQ(0, stopped->getItemType());

    // The spelling must match exactly: "false" in row 903 turns stacking off, but "False" in 901
    // and "0" in 904 leave it on.
    EXPECT_FALSE(manager->getItemTempleteByID(903)->getItemStack());
    EXPECT_TRUE(manager->getItemTempleteByID(904)->getItemStack());
}

TEST(RewardTempleteValue, StartsEmptyAndCopiesAsAValue)
{
    RewardTempleteValue empty;
    EXPECT_EQ(0, empty.getType());
    EXPECT_EQ(0, empty.getValueID());
    EXPECT_EQ(0u, empty.getNumber());

    // The number is above 2147483647, the largest signed 32-bit value, so it survives only if it
    // is kept unsigned throughout.
    RewardTempleteValue* coin = RewardTempleteValue::create(kRewardTypeItem, kItemCoin, 4000000000u);
    RewardTempleteValue copy(*coin);
    EXPECT_EQ(kRewardTypeItem, copy.getType());
    EXPECT_EQ(kItemCoin, copy.getValueID());
    EXPECT_EQ(4000000000u, copy.getNumber());
    EXPECT_EQ(1u, copy.retainCount()); // a copy has its own count
}

}  // namespace

}  // namespace test_item_manager
