// The treasure-robbing manager: its two tables, the compose lists and the
// free time, both target lists, the robbing fight and the battle it starts,
// the failures it shows and the requests it frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../Battle/BattleTestSupport.h"
#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "TreasureRobTestSupport.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_GameInfo.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace test_treasure_scramble_manager {

USING_NS_CC;
USING_NS_CC_EXT;
using robtest::Target;
using zrtest::HexOf;

namespace {

// Both names must end in "xml": writeTable swaps the last three characters to find the scrambled
// twin, so compose.xml pairs with compose.xb.
const char* const kCompose = "xml/item/compose.xml";
const char* const kProtected = "xml/item/treasure_protected_item.xml";

// Two recipes: 5 (three fragments) and 9 (five fragments, three of each).
const char* const kRecipes =
    "<c><Compose Composeid=\"5\" GenerateItemId=\"14002\" Material1=\"14101\" NumberMaterial1=\"1\""
    " Material2=\"14102\" NumberMaterial2=\"1\" Material3=\"14103\" NumberMaterial3=\"1\"/>"
    "<Compose Composeid=\"9\" GenerateItemId=\"14003\" Material1=\"14201\" NumberMaterial1=\"3\""
    " Material2=\"14202\" NumberMaterial2=\"3\" Material3=\"14203\" NumberMaterial3=\"3\""
    " Material4=\"14101\" NumberMaterial4=\"3\" Material5=\"14102\" NumberMaterial5=\"3\"/></c>";

// Records the dialog requests as lines: "remove", "wait <seconds>", "lite <text>",
// "box <title>|<text>|<button>".
struct Dialogs : ZR_MessageSink
{
    // Kept in call order, so comparing the whole vector also checks the sequence, such as the wait
    // box going before a failure box appears. Nothing empties it between replies; a test that
    // loops over cases has to clear it just before the reply it wants to judge.
    std::vector<std::string> lines;
    void removeALLMessage() override { lines.push_back("remove"); }
    void showWait(const char*, float seconds, CCObject*, SEL_CallFunc, CCPoint* position) override
    {
        // %g drops trailing zeros, so 15 seconds gives "wait 15" and not "wait 15.000000". A
        // position adds " at", which makes an expected line without it also a check that the box
        // was shown without a position.
        char s[48];
        snprintf(s, sizeof(s), "wait %g%s", seconds, position ? " at" : "");
        lines.push_back(s);
    }
    void showLite(const char* text) override { lines.push_back(std::string("lite ") + (text ? text : "")); }
    void showBox(const char* title, const char* text, const char* button1, const char*, CCObject*, SEL_MenuHandler,
                 SEL_MenuHandler, CCPoint*) override
    {
        lines.push_back(std::string("box ") + (title ? title : "") + "|" + (text ? text : "") + "|" +
                        (button1 ? button1 : ""));
    }
};

// The failure box of a table's row, as the shipped tables word it.
std::string box(const char* table, unsigned short row)
{
    // The expected text comes from the same description table the manager reads, so rewording a
    // row does not break the tests. The emptiness check matters because a missing row could
    // otherwise give an empty text on both sides and still compare equal. The description and text
    // tables have to be loaded before this is called.
    const std::string text = ZR_GameInfo::GetDescription(table, row);
    EXPECT_FALSE(text.empty()) << table << " ships no row " << row;
    return "box " + ZR_GameInfo::GetDescription("gameinfo.xml", 23) + "|" + text + "|" +
           ZR_TextMgr::getText("10000005");
}

// Writes a table (null: removes it), plain and without a scrambled twin.
void writeTable(const char* name, const char* text)
{
    // Both forms go first, even when a new text follows, so that a twin left by an earlier case
    // cannot be read in place of the plain table.
    zrtest::RemoveDataFile(name);
    std::string twin = name;
    twin.replace(twin.size() - 3, 3, "xb");
    zrtest::RemoveDataFile(twin);
    if (text)
        zrtest::WriteDataFile(name, text);
    // File lookups are cached by name. Without the purge a case could still be answered from the
    // lookup of a file that has just been removed or replaced.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// The instance is built on the first call after destroyInstance, and building it reads the tables.
// Destroying the manager and calling this is therefore how a test reloads them, and a table has to
// be written before the call.
ZR_TreasureScrambleManager* rob() { return ZR_TreasureScrambleManager::getInstance(); }

// Hands a reply straight to the manager without a socket. The buffer holds three zero bytes, the
// two-byte message id and then the payload, so 10902 goes in as 0x2A96. A payload may be cut short
// or empty on purpose; many cases depend on that.
void deliver(unsigned short id, const std::string& payloadHex)
{
    SocketResponse* response = new SocketResponse(nullptr);
    zrtest::FillReplyBuffer(*response->getResponseData(), "00 00 00 " + HexOf(id, 2) + payloadHex);
    rob()->onServerMsgRecv(nullptr, response);
    // Gives up the reference taken by new, since the response is needed only for this one call.
    response->release();
}

// "id:state/value" of every recipe, in map order.
std::string states()
{
    // An example is "5:7/70 9:8/80": recipe 5 in state 7 with value 70, then recipe 9 in state 8
    // with value 80. The cast makes the state print as a number whatever its declared type. An
    // empty map gives an empty string.
    std::string out;
    for (const auto& entry : rob()->getComposeMap())
        out += (out.empty() ? "" : " ") + std::to_string(entry.first) + ":" +
               std::to_string((unsigned int)entry.second.state) + "/" + std::to_string(entry.second.stateValue);
    return out;
}

// Writes the recipe id, the item it makes and then each material unit as number x item, unused
// units included. A full line looks like "3>14002 0x14101 2x14102 0x0 0x0 0x0", so a value stored
// in the wrong unit shows up.
std::string describe(const sComposeInformation& r)
{
    std::string out = std::to_string(r.composeId) + ">" + std::to_string(r.generateItemId);
    for (const sMaterialUnit& m : r.materials)
        out += " " + std::to_string(m.needNum) + "x" + std::to_string(m.itemId);
    return out;
}

// A template because the two target lists hold different record types that share these three
// fields. A target without a guild keeps its slash, so two of them read "11 甲/;12 乙/".
template <typename Record>
std::string describeTargets(const std::vector<Record>& list)
{
    std::string out;
    for (const Record& r : list)
        out += (out.empty() ? "" : ";") + std::to_string(r.roleID) + " " + r.roleName + "/" + r.guildName;
    return out;
}

// A global, because the refresh hook is given a plain function that carries no pointer back to the
// fixture. It has to be zeroed before a count means anything.
int g_tabRefreshes = 0;
void countTabRefresh() { ++g_tabRefreshes; }

// --- tables ---

class TreasureTablesTest : public ::testing::Test
{
protected:
    // The search paths are saved before they are emptied. While they are empty the shipped tables
    // cannot stand in for a missing fixture file, which the "no files" case relies on.
    void SetUp() override
    {
        m_searchPaths = CCFileUtils::sharedFileUtils()->getSearchPaths();
        CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
        zrtest::DataFixtureDir();
    }
    // The manager goes first so that the next test builds a new one from its own tables. The
    // fixture tables are removed before the search paths return, and the last purge has to follow
    // that return, or lookups made with empty paths would outlive this test.
    void TearDown() override
    {
        ZR_TreasureScrambleManager::destroyInstance();
        writeTable(kCompose, nullptr);
        writeTable(kProtected, nullptr);
        SocketClient::destroyInstance();
        // The later tests read the shipped tables again.
        CCFileUtils::sharedFileUtils()->setSearchPaths(m_searchPaths);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }

    std::vector<std::string> m_searchPaths;
};

// The cases fix the reading rules. A unit can have an item and no number, which gives 0x14101.
// Rows with ids 4, 4 and 2 give recipes 2 and 4, with the earlier row 4 kept. In the protection
// list spaces around a number are accepted, a negative value is kept, an empty item element reads
// as 0 and elements of another name are passed over. Missing or unreadable files leave both lists
// empty.
TEST_F(TreasureTablesTest, RecipesAndProtectionItemsReadAtConstruction)
{
    struct Case
    {
        const char* name;
        const char* compose;  // null: no file
        const char* protectedItems;
        std::vector<std::string> recipes;
        std::vector<int> items;
    } cases[] = {
        {"attributes in any order, missing ones 0, others ignored",
         "<c><Compose Material2=\"14102\" Composeid=\"3\" NumberMaterial2=\"2\" Kind=\"7\" GenerateItemId=\"14002\""
         " Material1=\"14101\"/></c>",
         "<p><item>14101</item><item> 14201 </item><item>-3</item></p>",
         {"3>14002 0x14101 2x14102 0x0 0x0 0x0"},
         {14101, 14201, -3}},
        {"the first row of an id stays; other elements are skipped",
         "<c><Compose Composeid=\"4\" GenerateItemId=\"1\"/><Other Composeid=\"6\"/>"
         "<Compose Composeid=\"4\" GenerateItemId=\"2\"/><Compose Composeid=\"2\" GenerateItemId=\"3\"/></c>",
         "<p><id>7</id><item>8</item><item/></p>",
         {"2>3 0x0 0x0 0x0 0x0 0x0", "4>1 0x0 0x0 0x0 0x0 0x0"},
         {8, 0}},
        {"no files", nullptr, nullptr, {}, {}},
        {"unreadable files", "\x01 not a table", "\x01 not a table", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeTable(kCompose, c.compose);
        writeTable(kProtected, c.protectedItems);
        // Has to come after both tables are written and before the next rob(), since the tables
        // are read while the manager is built.
        ZR_TreasureScrambleManager::destroyInstance();
        std::vector<std::string> recipes;
        for (const auto& entry : rob()->getComposeMap())
        {
            EXPECT_EQ(entry.first, entry.second.composeId);
            EXPECT_EQ(kComposeStateNone, entry.second.state);
            recipes.push_back(describe(entry.second));
        }
        EXPECT_EQ(c.recipes, recipes);
        EXPECT_EQ(c.items, rob()->getProtectedItemList());
        EXPECT_EQ(0u, rob()->getFreeTime());
        EXPECT_EQ(0, rob()->getCurrentRobMaterial());
        EXPECT_EQ(0u, rob()->getCurrentFightRoleID());
        EXPECT_EQ("", rob()->fightRoleName());
    }
}

// Compose ids travel as one byte: a row whose id does not fit would be sent as
// another recipe, so it is dropped, with one log line for the whole table.
TEST_F(TreasureTablesTest, RecipesWhoseIdDoesNotFitOneByteAreDroppedAndLoggedOnce)
{
    // The order of the rows matters because the first row of an id wins. Cut to one byte, 256
    // would become 0 and 261 would become 5; cut to 32 bits, 4294967301 would also become 5. Each
    // of them stands before the real row 0 or 5, so a late range check would show up as "0>2" or
    // "5>4". With -1 that makes four dropped rows, while 0 and 255 are the ends of the range and
    // stay.
    writeTable(kCompose,
               "<c><Compose Composeid=\"255\" GenerateItemId=\"1\"/><Compose Composeid=\"256\" GenerateItemId=\"2\"/>"
               "<Compose Composeid=\"0\" GenerateItemId=\"3\"/><Compose Composeid=\"261\" GenerateItemId=\"4\"/>"
               "<Compose Composeid=\"4294967301\" GenerateItemId=\"5\"/><Compose Composeid=\"-1\" GenerateItemId=\"6\"/>"
               "<Compose Composeid=\"5\" GenerateItemId=\"7\"/></c>");
    writeTable(kProtected, nullptr);
    ZR_TreasureScrambleManager::destroyInstance();
    // Capturing starts after the old manager is gone, so the text holds what building the new one
    // logs.
    testing::internal::CaptureStderr();
    rob();
    const std::string log = testing::internal::GetCapturedStderr();

    std::vector<std::string> recipes;
    for (const auto& entry : rob()->getComposeMap())
        recipes.push_back(std::to_string(entry.first) + ">" + std::to_string(entry.second.generateItemId));
    EXPECT_EQ((std::vector<std::string>{"0>3", "5>7", "255>1"}), recipes);
    EXPECT_EQ(nullptr, rob()->queryComposeInformation(256));

    EXPECT_NE(std::string::npos,
              log.find("zr_log_Warning: xml/item/compose.xml: 4 recipe(s) with a compose id above 255 dropped"))
        << log;
    // Counts the hits by searching again from one character past the last one. Finding the text
    // once would not rule out a line per dropped row.
    size_t lines = 0;
    for (size_t at = log.find("compose id above"); at != std::string::npos; at = log.find("compose id above", at + 1))
        ++lines;
    EXPECT_EQ(1u, lines) << "one line for the table\n" << log;

    // A table without such rows logs nothing of the kind.
    writeTable(kCompose, kRecipes);
    ZR_TreasureScrambleManager::destroyInstance();
    testing::internal::CaptureStderr();
    rob();
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStderr().find("compose id above"));
}

TEST_F(TreasureTablesTest, MaterialUnitsByIndex)
{
    // No destroyInstance is needed here: the previous TearDown left no manager, so the first rob()
    // below reads this table.
    writeTable(kCompose, kRecipes);
    ASSERT_NE(nullptr, rob()->queryComposeInformation(9));
    EXPECT_EQ(nullptr, rob()->queryComposeInformation(6));
    sMaterialUnit* fifth = rob()->queryMaterialUnit(9, 4);
    ASSERT_NE(nullptr, fifth);
    // Comparing addresses shows that the unit returned is the recipe's own element and not a copy.
    // Index 4 is the fifth material, 14102 with 3 needed; index 5 and an unknown recipe both give
    // null.
    EXPECT_EQ(&rob()->queryComposeInformation(9)->materials[4], fifth);
    EXPECT_EQ(14102u, fifth->itemId);
    EXPECT_EQ(3u, fifth->needNum);
    EXPECT_EQ(nullptr, rob()->queryMaterialUnit(9, 5));
    EXPECT_EQ(nullptr, rob()->queryMaterialUnit(6, 0));
    EXPECT_EQ(5u, rob()->getMaterialCount());
}

TEST_F(TreasureTablesTest, ProgressCountsMaterialsHeldNotNumbersNeeded)
{
    writeTable(kCompose, kRecipes);
    // Starts from an empty bag, so items left by other tests cannot count as held materials.
    ItemManager::destroyInstance();
    unsigned long long uid = 1;
    // The item array keeps its own reference, so the release leaves it as the owner of the new
    // item. Each item gets a fresh uid, and updateSubArray runs after every addition, before any
    // progress is read.
    auto add = [&](unsigned short templateId, unsigned short count) {
        ItemData* item = new ItemData();
        item->setItemUID(uid++);
        item->setItemID(templateId);
        item->setItemNumber(count);
        ItemManager::getInstance()->getItemDataArray()->addObject(item);
        item->release();
        ItemManager::getInstance()->updateSubArray();
    };
    struct Row
    {
        unsigned int composeId;
        unsigned short owned;
    };
    auto progress = [&](const std::vector<Row>& rows) {
        for (const Row& row : rows)
        {
            // The odd starting value 77 shows that both results are really written, also for
            // recipe 6, which does not exist and still returns true with 0 of 5. The total is the
            // fixed number of units, so recipe 5 with three real materials reports 5 as well.
            unsigned short owned = 77, total = 77;
            EXPECT_TRUE(rob()->getComposeProgess(row.composeId, owned, total));
            EXPECT_EQ(row.owned, owned) << row.composeId;
            EXPECT_EQ(5, total) << row.composeId;
        }
    };
    progress({{5, 0}, {9, 0}, {6, 0}});
    add(14101, 1);
    // Recipe 9 lists 14101 and 14102 as its fourth and fifth materials, so these two items move
    // both recipes to 2.
    add(14102, 1);
    // Recipe 5 has two of its three fragments; its two empty units count for nothing.
    progress({{5, 2}, {9, 2}, {6, 0}});
    add(14201, 1);
    add(14202, 1);
    add(14203, 1);
    // Recipe 9 needs three of each and the bag holds one of each: five of five.
    progress({{5, 2}, {9, 5}});
    ItemManager::destroyInstance();
}

TEST_F(TreasureTablesTest, ShippedRecipesComposeShippedTreasuresFromShippedFragments)
{
    // Needed because SetUp emptied the search paths; this test is meant to read the shipped tables
    // and not fixtures.
    zrtest::UseShippedResources();
    ItemManager::destroyInstance();
    ItemManager* items = ItemManager::getInstance();
    ASSERT_FALSE(rob()->getComposeMap().empty());
    // Gathers the materials of all recipes for the last check: each protected item has to be a
    // fragment that some recipe uses. The assertions that the map and the list are not empty keep
    // the loops from passing without checking anything.
    std::vector<unsigned int> fragments;
    for (const auto& entry : rob()->getComposeMap())
    {
        SCOPED_TRACE(describe(entry.second));
        EXPECT_LE(entry.first, 255u) << "the server names recipes in 8 bits";
        ItemTemplete* treasure = items->getItemTempleteByID((unsigned short)entry.second.generateItemId);
        ASSERT_NE(nullptr, treasure);
        const int type = treasure->getItemType();
        EXPECT_TRUE((type >= 4 && type <= 17) || (type >= 25 && type <= 32)) << type;
        for (const sMaterialUnit& unit : entry.second.materials)
        {
            // A needed number of 0 marks an unused unit, and such a unit must not name an item. A
            // nonzero id here would mean a shipped row that lost its number.
            if (unit.needNum == 0)
            {
                EXPECT_EQ(0u, unit.itemId);
                continue;
            }
            ItemTemplete* fragment = items->getItemTempleteByID((unsigned short)unit.itemId);
            ASSERT_NE(nullptr, fragment) << unit.itemId;
            EXPECT_EQ(18, fragment->getItemType()) << unit.itemId;
            fragments.push_back(unit.itemId);
        }
    }
    ASSERT_FALSE(rob()->getProtectedItemList().empty());
    for (int id : rob()->getProtectedItemList())
        EXPECT_NE(fragments.end(), std::find(fragments.begin(), fragments.end(), (unsigned int)id)) << id;
    ItemManager::destroyInstance();
}

// --- replies ---

class TreasureRepliesTest : public battle_test::BattleTest
{
protected:
    // The description and text tables come first because the expected boxes are built from them.
    // The recipes are written as the scrambled twin, unlike in the table tests, so these tests
    // also go through that form. Destroying the manager last makes the next rob() read them.
    void SetUp() override
    {
        BattleTest::SetUp();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        zrtest::WriteScrambledDataFile("xml/item/compose.xb", kRecipes);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_TreasureScrambleManager::destroyInstance();
        ZR_Message::setSink(&dialogs);
        ZR_TreasureScrambleManager::setRobTabRefresh(countTabRefresh);
        g_tabRefreshes = 0;
    }
    // The hook is taken off before the manager is destroyed, so later tests do not count refreshes
    // here.
    void TearDown() override
    {
        ZR_TreasureScrambleManager::setRobTabRefresh(nullptr);
        ZR_TreasureScrambleManager::destroyInstance();
        zrtest::RemoveDataFile("xml/item/compose.xb");
        // The later tests find the shipped recipes again, not the removed file.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        BattleTest::TearDown();
    }

    Dialogs dialogs;
};

// A reply is applied whole or not at all. In the cut info case the free time of 5 and a full entry
// for recipe 5 have arrived, yet the second entry breaks off after its id, so free time stays 600
// and recipe 5 stays 7/70. Break, finish, collect and cancel break change the state and leave the
// value alone: finish turns 8/80 into 2/80.
TEST_F(TreasureRepliesTest, ComposeStatesAndFreeTime)
{
    // Every case starts from recipe 5 in state 7/70, recipe 9 in 8/80 and free time 600.
    const std::string before = "5:7/70 9:8/80";
    // The payload is what follows the message id. The other fields are what must hold after the
    // reply, so a case that changes nothing repeats the starting values.
    struct Case
    {
        const char* name;
        unsigned short id;
        std::string payload;
        std::string states;
        unsigned int freeTime;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"info: an unknown id is skipped and the next entry read", 10902,
         HexOf(1234, 4) + robtest::composeList({{5, 1, 11}, {6, 4, 44}, {9, 200, 0xFFFFFFFF}}),
         "5:1/11 9:200/4294967295", 1234, {}},
        {"info with an empty list", 10902, HexOf(5, 4) + "00 00", before, 5, {}},
        {"info cut in its list changes nothing", 10902, HexOf(5, 4) + "00 02 05 01 00 00 00 01 09", before, 600, {}},
        {"info counting more than it carries", 10902, HexOf(5, 4) + "FF FF 05 01 00 00 00 01", before, 600, {}},
        {"info without its list", 10902, HexOf(5, 4), before, 600, {}},
        {"begin", 10908, "01 " + robtest::composeList({{9, 0, 0}}), "5:7/70 9:0/0", 600, {"remove"}},
        {"begin refused", 10908, "03", before, 600, {"remove", box("compose_result.xml", 3)}},
        {"begin cut", 10908, "01 00 01 09", before, 600, {"remove"}},
        {"begin empty: the wait box goes anyway", 10908, "", before, 600, {"remove"}},
        {"break", 10909, "05", "5:3/70 9:8/80", 600, {}},
        {"break of an unknown recipe", 10909, "06", before, 600, {}},
        {"finish", 10917, "09", "5:7/70 9:2/80", 600, {}},
        {"collect: the id comes before the result", 10911, "09 01", "5:7/70 9:0/80", 600, {}},
        {"collect refused", 10911, "09 02", before, 600, {box("taketreasure_result.xml", 2)}},
        {"collect cut", 10911, "09", before, 600, {}},
        {"cancel break: the result comes first", 10919, "01 05", "5:0/70 9:8/80", 600, {"remove"}},
        {"cancel break refused carries no id", 10919, "02", before, 600, {"remove", box("cancelbreak_result.xml", 2)}},
        {"cancel break done but cut", 10919, "01", before, 600, {"remove"}},
        {"stop free", 10905, "01", before, 0, {"remove"}},
        {"stop free refused: always row 2 of the game texts", 10905, "04", before, 600,
         {"remove", box("gameinfo.xml", 2)}},
        {"free time", 10906, HexOf(0x80000001u, 4), before, 0x80000001u, {}},
        {"free time cut", 10906, "00 00 01", before, 600, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_TreasureScrambleManager::destroyInstance();
        // The starting values are themselves set by an info reply, so the check on the next line
        // stops the test if that reply is not read correctly.
        deliver(10902, HexOf(600, 4) + robtest::composeList({{5, 7, 70}, {9, 8, 80}}));
        ASSERT_EQ(before, states());
        dialogs.lines.clear();
        deliver(c.id, c.payload);
        EXPECT_EQ(c.states, states());
        EXPECT_EQ(c.freeTime, rob()->getFreeTime());
        EXPECT_EQ(c.dialogs, dialogs.lines);
    }
    // Checked once over all the cases: none of these replies may refresh the robbing tab.
    EXPECT_EQ(0, g_tabRefreshes);
}

// The values have a different number in each byte, such as 0x0102 and 0x0102030405060708, so a
// swapped byte order or a shifted field cannot pass. The second record shows that reading resumes
// at the right place after the names, whose length varies. The true flag adds the material, which
// only the 10921 records are checked for.
TEST_F(TreasureRepliesTest, TargetRecordsInWireOrder)
{
    Target t;
    t.roleID = 0x01020304;
    t.name = "张三";
    t.male = 0;
    t.level = 0x0102;
    t.title = 7;
    t.power = 0x0102030405060708ull;
    t.extra = 0x80000000u;
    t.material = 14203;
    t.guild = "青龙帮";
    Target unnamed;
    unnamed.roleID = 2;

    deliver(10913, "01 " + robtest::targets({t, unnamed}, false));
    ASSERT_EQ(2u, rob()->getFightRoleList().size());
    const sRoleInformation& a = rob()->getFightRoleList()[0];
    EXPECT_EQ(0x01020304u, a.roleID);
    EXPECT_EQ(0, a.isMale);
    EXPECT_EQ(0x0102, a.level);
    EXPECT_EQ("张三", a.roleName);
    EXPECT_EQ(7, a.titleID);
    EXPECT_EQ(0x0102030405060708ull, a.fightPower);
    EXPECT_EQ(0x80000000u, a.extraValue);
    EXPECT_EQ("青龙帮", a.guildName);
    EXPECT_EQ("", rob()->getFightRoleList()[1].roleName);

    deliver(10921, "01 " + robtest::targets({t, unnamed}, true));
    ASSERT_EQ(2u, rob()->getFightRoleList121().size());
    const sRoleInformation121 b = rob()->getFightRoleList121()[0];
    EXPECT_EQ(0x01020304u, b.roleID);
    EXPECT_EQ(0, b.isMale);
    EXPECT_EQ(0x0102, b.level);
    EXPECT_EQ("张三", b.roleName);
    EXPECT_EQ(7, b.titleID);
    EXPECT_EQ(0x0102030405060708ull, b.fightPower);
    EXPECT_EQ(0x80000000u, b.extraValue);
    EXPECT_EQ(14203, b.materialID);
    EXPECT_EQ("青龙帮", b.guildName);
    EXPECT_EQ(1, rob()->getFightRoleList121()[1].isMale);
    EXPECT_EQ("", rob()->getFightRoleList121()[1].guildName);
}

// The two lists treat a refusal differently. A refused 10913 keeps its list and shows a box, while
// any refusal of 10921 tried here empties its list, even result 5, which shows nothing. A reply
// that is cut keeps both lists. In the cut name case the length says 5 bytes and only 41 42
// follow; a count of FF FF claims 65535 records where one is sent.
TEST_F(TreasureRepliesTest, TargetListsReplacedKeptOrEmptied)
{
    const Target a{11, "甲", 14101};
    const Target b{12, "乙", 14102};
    const Target c{13, "丙", 14103};
    const std::string before = "11 甲/;12 乙/";
    struct Case
    {
        const char* name;
        unsigned short id;
        std::string payload;
        std::string list;     // 10913's list after the reply
        std::string list121;  // 10921's
        std::vector<std::string> dialogs;
    } cases[] = {
        {"pushed list replaced", 10913, "01 " + robtest::targets({c}, false), "13 丙/", before, {"remove"}},
        {"pushed list emptied by an empty one", 10913, "01 00 00", "", before, {"remove"}},
        {"pushed list refused is kept", 10913, "02", before, before, {"remove", box("scramble_result.xml", 2)}},
        {"pushed list cut in its second record is kept", 10913,
         "01 00 02 " + robtest::target(c) + HexOf(14, 4) + "01", before, before, {"remove"}},
        {"pushed list counting more than it carries is kept", 10913, "01 FF FF " + robtest::target(c), before,
         before, {"remove"}},
        {"pushed list with a cut name is kept", 10913, "01 00 01 00 00 00 0D 01 00 1E 00 05 41 42", before, before,
         {"remove"}},
        {"rob targets replaced", 10921, "01 " + robtest::targets({c}, true), before, "13 丙/", {"remove"}},
        {"rob targets: attempts used up", 10921, "02", before, "", {"remove", "lite 夺宝次数不足"}},
        {"rob targets: too fast", 10921, "03", before, "", {"remove", "lite 你点太快了，稍等几秒再点"}},
        {"rob targets: unknown reason", 10921, "04", before, "", {"remove", "lite 失败-未知原因"}},
        {"rob targets: another result shows nothing", 10921, "05", before, "", {"remove"}},
        {"rob targets cut: kept, no half list", 10921, "01 00 02 " + robtest::target121(c), before, before,
         {"remove"}},
        {"rob targets counting more than they carry are kept", 10921, "01 FF FF " + robtest::target121(c), before,
         before, {"remove"}},
        {"rob targets without a result are kept", 10921, "", before, before, {"remove"}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        ZR_TreasureScrambleManager::destroyInstance();
        // Both lists are filled before each case, so a reply that touches the other message's list
        // is noticed.
        deliver(10913, "01 " + robtest::targets({a, b}, false));
        deliver(10921, "01 " + robtest::targets({a, b}, true));
        ASSERT_EQ(before, describeTargets(rob()->getFightRoleList121()));
        dialogs.lines.clear();
        deliver(k.id, k.payload);
        EXPECT_EQ(k.list, describeTargets(rob()->getFightRoleList()));
        EXPECT_EQ(k.list121, describeTargets(rob()->getFightRoleList121()));
        EXPECT_EQ(k.dialogs, dialogs.lines);
    }
}

// --- the robbing fight ---

TEST_F(TreasureRepliesTest, RobbingFightStartsTheBattleWithTheRobResult)
{
    struct Case
    {
        const char* name;
        bool hub;  // the running scene holds the main hub
        std::string payload;
        bool battle;
        bool won;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"won over the hub: pushed", true, robtest::fightReply(1, 14102), true, true, {"remove"}},
        {"lost elsewhere: replaces the scene", false, robtest::fightReply(0, 0), true, false, {"remove"}},
        {"refused", true, "00 00 00 00 05", false, false, {"remove", box("fight_result.xml", 5)}},
        {"no fight marker", true, "00 00 00 00 01 00 00", false, false, {"remove"}},
        {"fight record cut", true, "00 00 00 00 01 00 01 " + robtest::fight(1).substr(0, 60), false, false,
         {"remove"}},
        {"robbed item missing", true, "00 00 00 00 01 00 01 " + robtest::fight(1) + "37", false, false,
         {"remove"}},
        {"without a marker", true, "00 00 00 00 01", false, false, {"remove"}},
        {"empty", true, "", false, false, {"remove"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCScene* scene = CCScene::create();
        // The scene is created autoreleased, so this hold keeps it valid for the checks after a
        // battle has replaced it. Both ways out of the loop body have to release it.
        scene->retain();
        // The child with this tag is what marks the scene as holding the hub, and it decides
        // between pushing the battle over the scene and replacing it.
        if (c.hub)
            scene->addChild(CCNode::create(), 0, kZRSceneMainTag);
        zr_test::presentScene(scene);
        CCDirector* director = CCDirector::sharedDirector();
        ZR_TreasureScrambleManager::destroyInstance();
        // The reply does not carry the wanted material or the target's name, so the result can
        // have them only from what is set here before it arrives.
        rob()->setCurrentRobMaterial(14102);
        rob()->fightRoleName("李四");
        dialogs.lines.clear();
        g_tabRefreshes = 0;

        deliver(10916, c.payload);
        // The director changes scenes at a frame, not inside the call, so running() would still
        // give the old scene without this.
        zr_test::runFrame(0);

        EXPECT_EQ(c.dialogs, dialogs.lines);
        EXPECT_EQ(1, g_tabRefreshes) << "the open tab's slot recounts after every robbing reply";
        EXPECT_EQ(0u, rob()->getCurrentFightRoleID());
        EXPECT_EQ(14102, rob()->getCurrentRobMaterial());
        EXPECT_EQ("李四", rob()->fightRoleName());
        ZR_SceneGame* game = battleOf(running());
        // Beside this test's own hold, the director's stack holds a scene pushed over, not one replaced.
        const bool stillStacked = scene->retainCount() > 1;
        const bool isBattle = game != nullptr;
        if (!isBattle)
        {
            EXPECT_FALSE(c.battle);
            EXPECT_EQ(scene, running());
        }
        if (!c.battle || !isBattle)
        {
            scene->release();
            continue;
        }
        EXPECT_EQ(c.hub, stillStacked);
        EXPECT_EQ(3, game->getFight()->fightKind);
        EXPECT_EQ(c.won ? 1 : 0, game->getFight()->result);
        const sTreasureRobResult& result = game->getRobResult();
        EXPECT_EQ(c.won, result.isWin);
        EXPECT_EQ("李四", result.roleName);
        // The robbed item is 0 after a loss, while the material fought for is reported either way.
        EXPECT_EQ(c.won ? 14102 : 0, result.robbedID);
        EXPECT_EQ(14102, result.materialID);
        // A pushed battle has to be popped to uncover the hub scene, which also clears the stack
        // for the next case. A replaced scene is no longer there to return to.
        if (c.hub)
        {
            director->popScene();
            zr_test::runFrame(0);
            EXPECT_EQ(scene, running());
        }
        scene->release();
    }
}

// Uses the battle tests' fixture record in place of a built one. The item id follows the record
// directly, so reading one byte too many or too few would not give 14203 as the robbed item.
TEST_F(TreasureRepliesTest, RobbingFightRecordFromTheBattleFixture)
{
    zr_test::presentScene(CCScene::create());
    rob()->setCurrentRobMaterial(14203);
    deliver(10916, "00 00 00 00 01 00 01 " + battle_test::fixtureHex("small_fight.hex") + HexOf(14203, 2));
    zr_test::runFrame(0);
    ZR_SceneGame* game = battleOf(running());
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(3, game->getFight()->fightKind);
    EXPECT_TRUE(game->getRobResult().isWin);
    EXPECT_EQ(14203, game->getRobResult().robbedID);
    EXPECT_EQ(14203, game->getRobResult().materialID);
}

// --- requests ---

TEST_F(TreasureRepliesTest, RequestsCarryTheirFieldsAndShowTheWaitBox)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    SocketClient::getInstance();
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // Frames that arrived while connecting are passed over by counting from here.
    const size_t start = server.frames().size();
    rob()->setCurrentRobMaterial(3);
    rob()->cs_plunder_info();
    // The recipe id travels as one byte, so 200 is sent as C8. This is the reason recipes above
    // 255 are dropped from the table.
    rob()->cs_plunder_begin(200);
    rob()->cs_plunder_fight(0x01020304, 14102);
    ASSERT_TRUE(server.waitForFrames(start + 3));
    std::vector<std::string> sent;
    std::vector<zrtest::Bytes> frames = server.frames();
    // The first two bytes of each frame are left out of the comparison. What remains starts with a
    // zero byte and the message id, so 00 2A 95 is request 10901 without any fields.
    for (size_t i = start; i < frames.size(); ++i)
        sent.push_back(zrtest::ToHex(zrtest::Bytes(frames[i].begin() + 2, frames[i].end())));
    const std::vector<std::string> expected = {
        "00 2A 95",
        "00 2A 9B C8",
        "00 2A A3 01 02 03 04 37 16",
    };
    EXPECT_EQ(expected, sent);
    // Three requests show two wait boxes, of 15 and then 10 seconds.
    EXPECT_EQ((std::vector<std::string>{"wait 15", "wait 10"}), dialogs.lines);
    // The fight request stores the target's role id but not its material: the value stays 3, as
    // set above, although 14102 was passed and sent.
    EXPECT_EQ(0x01020304u, rob()->getCurrentFightRoleID());
    EXPECT_EQ(3, rob()->getCurrentRobMaterial());
    EXPECT_EQ("", rob()->fightRoleName());
    ZR_TreasureScrambleManager::destroyInstance();
    SocketClient::destroyInstance();
}

}  // namespace

}  // namespace test_treasure_scramble_manager
