// The item tables beside the templates: attributes, rank-up costs, god-forge
// recipes, treasure experience and bonuses, supreme-forge costs, reward
// tables, and the attribute rule and texts.

#include "ItemTestSupport.h"

#include "DescriptionCommonUnit.h"
#include "Game/Item/ItemForgeTemplete.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/TreaForgeCostTemplete.h"
#include "Game/Item/ZR_ItemQualityCostTemplete.h"

namespace test_item_tables {

using namespace itemtest;

namespace {

// Wraps the rows in an XML declaration and a root element and writes them with
// zrtest::WriteDataFile; the string it returns is what the readers open. Callers pass .c_str() of
// that temporary, which lives until the end of the full expression and so through the reader's
// call.
std::string Table(const std::string& name, const std::string& body)
{
    return zrtest::WriteDataFile(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>" + body + "</root>");
}

// Gives nullptr both for an index past the end and for an entry of another type, so a test that
// follows the result should check the count or the pointer first.
template <typename T>
T* At(cocos2d::CCArray* list, unsigned int index)
{
    return index < list->count() ? dynamic_cast<T*>(list->objectAtIndex(index)) : nullptr;
}

// gtest names a suite after the fixture identifier given to TEST_F, so this alias makes the tests
// run as ItemTables while they use the set-up of ItemDataTest.
typedef ItemDataTest ItemTables;

// One item is loaded whose Attribute entries come in awkward shapes: a repeated kind, an empty
// entry, swapped attributes and a large kind. Kind 7 is given 10 and then 30, so 30 stays.
TEST_F(ItemTables, TemplateAttributes)
{
    ASSERT_TRUE(manager->initItemTemplete(Table("xml/item/t_attr.xml",
        "<Item Id=\"961\" Type=\"5\" Name=\"符\">"
        "<Attribute Type=\"7\" Value=\"10\"/><Attribute Type=\"3\" Value=\"20\"/>"
        "<Attribute Type=\"7\" Value=\"30\"/><Attribute/><Attribute Value=\"5\" Type=\"9\"/>"
        "<Attribute Type=\"40\" Value=\"2\"/></Item>").c_str()));
    ItemTemplete* t = manager->getItemTempleteByID(961);
    ASSERT_NE(nullptr, t);
    // The later value of a kind counts; "Value" before "Type" reads the value only (kind 0); a kind
    // past the named ones is kept as read.
    std::map<int, int> expected = {{0, 5}, {3, 20}, {7, 30}, {40, 2}};
    // Comparing the whole map also rules out extra kinds. The empty Attribute stands before the
    // entry with Value 5, so a 0 stored by it under kind 0 would be replaced by that 5.
    EXPECT_EQ(expected, *t->getAtrributeMap());
    EXPECT_TRUE(t->containsAtrribute(3));
    // The 9 follows its Value and is not read, so kind 9 is absent; asking for the value of an
    // absent kind yields 0 rather than failing.
    EXPECT_FALSE(t->containsAtrribute(9));
    EXPECT_FLOAT_EQ(0.0f, t->getAtrribute(9, 1, 0));

    // The shipped weapons, armour and treasures carry their kinds.
    EXPECT_TRUE(manager->getItemTempleteByID(11001)->containsAtrribute(kItemAttrAttack));
    EXPECT_TRUE(manager->getItemTempleteByID(12001)->containsAtrribute(kItemAttrHp));
    EXPECT_TRUE(manager->getItemTempleteByID(14004)->containsAtrribute(kItemAttrPercent1));
}

// The template is filled by hand, which tests the growth rule apart from the tables. Attack 100
// gives 90 at level 0, 100 at level 1 and 800 at level 11 with rank 10, so level 1 with rank 0 is
// where the stored value comes back unchanged. HP doubles by rank 5 without any level gained.
TEST_F(ItemTables, AttributeRule)
{
    ItemTemplete t;
    t.setAttribute(kItemAttrAttack, 100);
    t.setAttribute(kItemAttrHp, 1000);
    t.setAttribute(kItemAttrPercent1, 2540);
    t.setAttribute(7, 30);
    // The per cent kind and kind 7 are asked for at high levels and ranks and must still return
    // exactly what was set: of the kinds tried here, attack and HP grow.
    struct Case {
        int kind;
        unsigned char level, rank;
        float expected;
    } cases[] = {
        {kItemAttrAttack, 1, 0, 100.0f}, {kItemAttrAttack, 11, 10, 800.0f}, {kItemAttrAttack, 0, 0, 90.0f},
        {kItemAttrHp, 1, 5, 2000.0f},    {kItemAttrPercent1, 20, 9, 2540.0f}, {7, 50, 9, 30.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, t.getAtrribute(c.kind, c.level, c.rank), 0.01f) << c.kind;
    // The overload taking an item must read level and rank from it, so level 11 and rank 10 give
    // the same 800 as the case above.
    ItemData owned;
    owned.setItemLevel(11);
    owned.setItemRank(10);
    EXPECT_NEAR(800.0f, t.getAtrribute(kItemAttrAttack, &owned), 0.01f);
    // The cast selects the item overload for a null. Without an item the stored value comes back,
    // as at level 1 and rank 0.
    EXPECT_FLOAT_EQ(100.0f, t.getAtrribute(kItemAttrAttack, (ItemData*)nullptr));
}

// Per cent kinds are held in hundredths of a per cent and rounded to a whole one: 2540 is 25.4 and
// prints 25%, -150 is -1.5 and prints -2%. A positive number gets a leading space where a negative
// one has its minus sign, and a plain number gets a trailing space. The full text is the kind's
// name, a wide colon and that value text.
TEST_F(ItemTables, AttributeTexts)
{
    struct Case {
        int kind;
        float value;
        const char* value_text;
        const char* text;
    } cases[] = {
        {13, 2540.0f, " 25%", "吸血： 25%"},
        {14, -150.0f, "-2%", "反弹：-2%"},
        {7, -30.0f, "-30 ", "暴击：-30 "},
        {1, 1500.0f, " 1500 ", "攻击： 1500 "},
        {99, 5.0f, " 5 ", "error： 5 "},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.value_text, manager->attrConvertToDesValue(c.kind, c.value)) << c.kind;
        EXPECT_EQ(c.text, manager->attrConvertToDes(c.kind, c.value)) << c.kind;
    }
    EXPECT_TRUE(manager->isAttrValueDecimal(kItemAttrPercent2));
    EXPECT_FALSE(manager->isAttrValueDecimal(kItemAttrHp));
    ASSERT_NE(nullptr, manager->getItemTypeCommon(3));
    EXPECT_EQ(150, manager->getItemTypeCommon(3)->queryValue("EnhanceCostRatio")->toInt());
    // Kind 99 has no entry, which matches the name "error" it gets in the texts above.
    EXPECT_EQ(nullptr, manager->getItemAttributeCommon(99));
}

TEST_F(ItemTables, RankUpCostsForgeRecipesAndSupremeForgeCosts)
{
    // The readers append to arrays that already hold the shipped rows, so the count taken before
    // reading is the index of the first test row.
    unsigned int costs = manager->getItemQualityCostArray()->count();
    EXPECT_GT(costs, 0u); // shipped
    ASSERT_TRUE(manager->initQualityCost(Table("xml/item/t_rank.xml",
        "<rank star=\"5\" quality=\"300\" coin=\"5000000000\"/><rank quality=\"2\" star=\"4\"/><other star=\"1\"/><rank/>").c_str()));
    // Four elements add two rows: an element of another name and a rank without attributes leave
    // nothing behind.
    ASSERT_EQ(costs + 2, manager->getItemQualityCostArray()->count());
    ZR_ItemQualityCostTemplete* first = At<ZR_ItemQualityCostTemplete>(manager->getItemQualityCostArray(), costs);
    EXPECT_EQ(5, first->getStar());
    EXPECT_EQ(300, first->getQuality());
    // Five thousand million does not fit in 32 bits, signed or unsigned, so the coin cost has to
    // stay 64 bits wide from the parser to the getter.
    EXPECT_EQ(5000000000LL, first->getCoin());
    ZR_ItemQualityCostTemplete* outOfOrder = At<ZR_ItemQualityCostTemplete>(manager->getItemQualityCostArray(), costs + 1);
    EXPECT_EQ(0, outOfOrder->getStar()); // "quality" first: "star" is passed over, then nothing is expected
    EXPECT_EQ(2, outOfOrder->getQuality());

    // The first recipe has an entry with num before typeid and a foreign element between its
    // items. The second repeats id 971, and its single item must not be added to the first.
    ASSERT_TRUE(manager->initItemForgeTemplete(Table("xml/item/t_god.xml",
        "<ger id=\"971\"><item typeid=\"21001\" num=\"10\"/><item num=\"3\" typeid=\"5\"/><x/><item typeid=\"21145\" num=\"5\"/></ger>"
        "<ger id=\"971\"><item typeid=\"1\" num=\"1\"/></ger>").c_str()));
    ItemForgeTemplete* recipe = manager->getItemForgeTempleteByID(971);
    ASSERT_NE(nullptr, recipe);
    ASSERT_EQ(3u, recipe->getValueArray()->count()); // the first recipe of an id
    ItemForgeTempleteValue* m0 = At<ItemForgeTempleteValue>(recipe->getValueArray(), 0);
    ItemForgeTempleteValue* m1 = At<ItemForgeTempleteValue>(recipe->getValueArray(), 1);
    ItemForgeTempleteValue* m2 = At<ItemForgeTempleteValue>(recipe->getValueArray(), 2);
    EXPECT_EQ(21001, m0->getTypeID());
    EXPECT_EQ(10, m0->getItemNumber());
    // With num written first, the number 3 is read but the typeid after it is passed over and
    // stays 0; the entry itself is still kept.
    EXPECT_EQ(0, m1->getTypeID());
    EXPECT_EQ(3, m1->getItemNumber());
    // The foreign element takes no slot, so the item after it sits at index 2.
    EXPECT_EQ(21145, m2->getTypeID());
    EXPECT_EQ(nullptr, manager->getItemForgeTempleteByID(972));
    EXPECT_NE(nullptr, manager->getItemForgeTempleteByID(11002)); // shipped

    unsigned int forgeCosts = manager->getTreaForgeCostArray()->count();
    EXPECT_GT(forgeCosts, 0u);
    ASSERT_TRUE(manager->initTreaForge(Table("xml/t_forge.xml",
        "<cost id=\"21101\" name=\"元宝\" num=\"500\"/><cost id=\"-2\" num=\"7\"/>").c_str()));
    TreaForgeCostTemplete* gold = At<TreaForgeCostTemplete>(manager->getTreaForgeCostArray(), forgeCosts);
    TreaForgeCostTemplete* negative = At<TreaForgeCostTemplete>(manager->getTreaForgeCostArray(), forgeCosts + 1);
    // This is the later of the two rows, so a non-null pointer also shows that the list reaches
    // past the row before it.
    ASSERT_NE(nullptr, negative);
    EXPECT_EQ(21101u, gold->getItemID());
    EXPECT_EQ("元宝", gold->getName());
    EXPECT_EQ(500, gold->getItemNum());
    // The id is unsigned and 64 bits wide, so -2 wraps to 2 to the power of 64 minus 2.
    EXPECT_EQ(0xFFFFFFFFFFFFFFFEULL, negative->getItemID());
    // A missing name leaves the text empty without ending the row: the num that follows is still
    // read as 7.
    EXPECT_EQ("", negative->getName());
    EXPECT_EQ(7, negative->getItemNum());

    // Called through a local: gcc 12's vptr check of a call through a member pointer on a member of
    // the fixture's base reads a stale copy of `this` (a false report).
    ItemManager* items = manager;
    // The four readers share one signature, so a single loop can check that each reports failure
    // for a file that does not exist.
    for (bool (ItemManager::*reader)(const char*) : {&ItemManager::initQualityCost, &ItemManager::initItemForgeTemplete,
                                                      &ItemManager::initTreaForge, &ItemManager::initItemRank})
        EXPECT_FALSE((items->*reader)("xml/item/no_such_table.xml"));
}

// The rank found is the first one whose bound lies above the experience, or 9 when there is none.
// Stars 3 and 4 use the exp column: 99 is below the 100 of rank 1 and gives 1, while 300 passes
// each bound and gives 9. Star 5 uses exp5, where 70000 is cut to 70000 - 65536 = 4464; hence 4463
// gives 2 and 4464 gives 9.
TEST_F(ItemTables, TreasureExperienceAndRanks)
{
    ASSERT_TRUE(manager->initExp(Table("xml/item/t_exp.xml",
        "<level value=\"0\" exp=\"0\" exp5=\"50\"/><level value=\"1\" exp=\"100\" exp5=\"150\"/>"
        "<level value=\"2\" exp=\"300\" exp5=\"70000\"/><level value=\"10\" exp=\"9999\" exp5=\"9999\"/>"
        "<level value=\"-1\" exp=\"9999\"/>").c_str()));
    struct Case {
        unsigned short exp;
        unsigned char star;
        unsigned char rank;
    } cases[] = {{0, 3, 1}, {99, 3, 1}, {100, 3, 2}, {300, 3, 9}, {49, 5, 0}, {50, 5, 1}, {4463, 5, 2}, {4464, 5, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(c.rank, manager->getRankByExp(c.exp, c.star)) << c.exp << " star " << (int)c.star;
    EXPECT_EQ(300, manager->getExpByRank(2, 4));
    EXPECT_EQ((unsigned short)70000, manager->getExpByRank(2, 5)); // kept in 16 bits
    // A rank the table does not list reads 0. The rows for 10 and -1 lie outside the ranks kept
    // and are passed over.
    EXPECT_EQ(0, manager->getExpByRank(3, 4));
    EXPECT_EQ(0, manager->getExpByRank(10, 4));
    // An unreadable table leaves both columns at 0.
    EXPECT_FALSE(manager->initExp("xml/item/no_such_table.xml"));
    EXPECT_EQ(0, manager->getExpByRank(1, 4));
    // With each bound at 0 none lies above the experience, so even 0 experience gives the top
    // result of 9.
    EXPECT_EQ(9, manager->getRankByExp(0, 4));
}

// The element name selects the map that its ranks go into; REEL_REDUCE fills index 13. Level 276
// would become 20 if cut to 8 bits (276 - 256), and the 40 read first must survive that as well as
// the plain duplicate with 99.
TEST_F(ItemTables, TreasureBonuses)
{
    EXPECT_EQ(200, manager->getTresureOtherAttributeValue(0, 10)); // shipped
    ASSERT_TRUE(manager->initItemRank(Table("xml/item/t_trank.xml",
        "<REEL_REDUCE><rank value=\"40\" level=\"20\"/><rank level=\"20\" value=\"99\"/><rank level=\"276\" value=\"7\"/></REEL_REDUCE>"
        "<NOT_A_KIND><rank level=\"21\" value=\"5\"/></NOT_A_KIND>").c_str()));
    struct Case {
        unsigned short index;
        unsigned char level;
        int value;
    } cases[] = {
        {13, 20, 40},  // the first entry of a level stays, attributes by name in any order
        {13, 21, 0},   // a level not listed
        {12, 21, 0},
        {14, 2, 0},    // past the fourteen maps
        {0xFFFF, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, manager->getTresureOtherAttributeValue(c.index, c.level)) << c.index << "/" << (int)c.level;
}

// One table body is run through four readers that differ in row name and in the spelling of the
// key, so all four must treat short, swapped and foreign entries alike.
TEST_F(ItemTables, RewardTables)
{
    typedef bool (ItemManager::*Reader)(const char*);
    typedef cocos2d::CCArray* (ItemManager::*List)();
    struct Case {
        const char* what;
        Reader reader;
        List list;
        const char* row;
        const char* key;
    } cases[] = {
        {"daily", &ItemManager::initDailyRewardTemplete, &ItemManager::getDailyRewardTempleteArray, "reward", "id"},
        {"level", &ItemManager::initLevelRewardTemplete, &ItemManager::getLevelRewardTempleteArray, "reward", "Id"},
        {"title", &ItemManager::initTitleRewardTemplete, &ItemManager::getTitleRewardTempleteArray, "reward", "Id"},
        {"guild", &ItemManager::initGuildRewardTemplete, &ItemManager::getGuildRewardTempleteArray, "family", "level"},
    };
    ItemManager* items = manager;  // a local, as in the forge tables
    for (const Case& c : cases)
    {
        // The array is fetched once and used after the read, so a reader has to add to this same
        // array rather than put a new one in its place.
        cocos2d::CCArray* rows = (items->*c.list)();
        unsigned int shipped = rows->count();
        EXPECT_GT(shipped, 0u) << c.what;
        std::string r = c.row, k = c.key;
        ASSERT_TRUE((items->*c.reader)(Table(std::string("xml/item/t_reward_") + c.what + ".xml",
            "<" + r + " " + k + "=\"300\"><values type=\"1\" value=\"21100\" number=\"4000000\"/>"
            "<values type=\"2\"/><values value=\"10001\" type=\"2\" number=\"1\"/><values/><other type=\"1\"/></" + r + ">"
            "<" + r + " extra=\"1\" " + k + "=\"5\"><values type=\"1\" value=\"19001\" number=\"2\"/></" + r + ">"
            "<" + r + "/><nothing " + k + "=\"1\"/>").c_str())) << c.what;
        // The row without attributes and the element of another name add nothing, which leaves two
        // of the four.
        ASSERT_EQ(shipped + 2, rows->count()) << c.what;
        RewardTemplete* first = At<RewardTemplete>(rows, shipped);
        RewardTemplete* second = At<RewardTemplete>(rows, shipped + 1);
        EXPECT_EQ(300 % 256, first->getID()) << c.what; // cut to 8 bits
        EXPECT_EQ(0, second->getID()) << c.what;        // the key is not the first attribute
        // Of five children the empty values entry and the foreign element are dropped. An entry
        // with just a type is kept, its other fields at 0.
        ASSERT_EQ(3u, first->getValueArray()->count()) << c.what;
        ASSERT_EQ(1u, second->getValueArray()->count()) << c.what;
        RewardTempleteValue* coin = At<RewardTempleteValue>(first->getValueArray(), 0);
        RewardTempleteValue* typeOnly = At<RewardTempleteValue>(first->getValueArray(), 1);
        RewardTempleteValue* outOfOrder = At<RewardTempleteValue>(first->getValueArray(), 2);
        EXPECT_EQ(1, coin->getType());
        EXPECT_EQ(kItemCoin, coin->getValueID());
        EXPECT_EQ(4000000u, coin->getNumber());
        EXPECT_EQ(2, typeOnly->getType());
        EXPECT_EQ(0, typeOnly->getValueID());
        EXPECT_EQ(0u, typeOnly->getNumber());
        EXPECT_EQ(0, outOfOrder->getType());
        EXPECT_EQ(10001, outOfOrder->getValueID());
        EXPECT_EQ(0u, outOfOrder->getNumber()); // "type" after "value" stops the entry
        EXPECT_FALSE((items->*c.reader)("xml/item/no_such_table.xml")) << c.what;
        // A failed read keeps the rows read earlier, unlike the experience table, which is
        // cleared.
        EXPECT_EQ(shipped + 2, rows->count()) << c.what;
    }
}

TEST_F(ItemTables, ShippedTablesAreConsistent)
{
    // Every fragment composes into something that exists; every reward names a known item.
    ZR_GerManager* generals = ZR_GerManager::getInstance();
    // The counter is 16 bits wide, so the bound has to stay below 65535 itself: a condition that
    // also let 65535 through would wrap to 0 and never end.
    for (unsigned short id = 1; id < 65535; ++id)
    {
        ItemTemplete* t = manager->getItemTempleteByID(id);
        if (!t)
            continue;
        // The compose id means different things by item type: for a general's fragment it is
        // looked up among the generals, for an equipment fragment among the items.
        if (t->getItemType() == kItemTypeGerFragment)
            EXPECT_NE(nullptr, generals->getGerTempleteByID(t->getComposeItemID())) << id;
        if (t->getItemType() >= kItemTypeEquipFragmentFirst && t->getItemType() <= kItemTypeEquipFragmentLast)
            EXPECT_NE(nullptr, manager->getItemTempleteByID(t->getComposeItemID())) << id;
    }
    cocos2d::CCArray* tables[] = {manager->getDailyRewardTempleteArray(), manager->getLevelRewardTempleteArray(),
                                  manager->getTitleRewardTempleteArray(), manager->getGuildRewardTempleteArray()};
    for (cocos2d::CCArray* rows : tables)
    {
        for (unsigned int i = 0; i < rows->count(); ++i)
        {
            RewardTemplete* row = At<RewardTemplete>(rows, i);
            for (unsigned int v = 0; v < row->getValueArray()->count(); ++v)
            {
                RewardTempleteValue* value = At<RewardTempleteValue>(row->getValueArray(), v);
                // Anything that is not an item reward is looked up as a general, so a further
                // reward type would need its own branch here.
                if (value->getType() == kRewardTypeItem)
                    EXPECT_NE(nullptr, manager->getItemTempleteByID(value->getValueID())) << value->getValueID();
                else
                    EXPECT_NE(nullptr, generals->getGerTempleteByID(value->getValueID())) << value->getValueID();
            }
        }
    }
}

}  // namespace

}  // namespace test_item_tables
