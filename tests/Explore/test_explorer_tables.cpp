// The encounter table and the encounter chapter tables on small fixtures, the
// cost check and the close reminders.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_NotificationManager.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

namespace test_explorer_tables {

using namespace cocos2d;
using cocos2d::extension::SocketClient;
using cocos2d::extension::SocketHeartBit;
using cocos2d::extension::SocketRequest;
using cocos2d::extension::SocketResponse;

namespace {

// The path carries no extension: table() and the cleanup code append ".xb" themselves.
const char* const kList = "xml/chapter/adventurelist";

// Puts a fixture where the game code will read it. The body needs just its root element, because
// the XML declaration is put in front here. The file cache is purged after the write, so a path
// looked up earlier, or a file rewritten within one test, is resolved afresh.
void table(const std::string& name, const std::string& body)
{
    zrtest::WriteScrambledDataFile(name + ".xb", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body);
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// Calls a message handler directly with a hand-built response, so no socket or dispatcher takes
// part. The frame is the whole message in hex, header included. The node argument is null, so this
// suits handlers that work from the response alone.
void deliverTo(CCObject* owner, SEL_CallFuncND handler, const std::string& frame)
{
    // The response is built around the request, so the request comes first. Both references are
    // dropped once the handler returns; a handler that wants to keep the response has to retain
    // it.
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    zrtest::FillReplyBuffer(*response->getResponseData(), frame);
    (owner->*handler)(nullptr, response);
    response->release();
    request->release();
}

// Moves the client's idea of server time by feeding the heartbeat object a time reply. Its ASSERT
// lines leave this helper, not the calling test, so a failure here is reported while the caller
// runs on.
void setServerTime(unsigned int seconds)
{
    SocketHeartBit* heart = SocketClient::getInstance()->getSocketHeartBit();
    ASSERT_NE(nullptr, heart);
    char hex[64];
    // The bytes 27 1E are message 10014, and the time follows as four bytes, highest first. For
    // 10000, which is 0x2710, the tail becomes 00 00 27 10.
    snprintf(hex, sizeof(hex), "00 09 00 27 1E %02X %02X %02X %02X", seconds >> 24, (seconds >> 16) & 255,
             (seconds >> 8) & 255, seconds & 255);
    deliverTo(heart, callfuncND_selector(SocketHeartBit::onServerMsgRecv), hex);
    ASSERT_EQ(seconds, SocketClient::getInstance()->getServerTime());
}

class ExplorerTables : public ::testing::Test
{
protected:
    // Every test starts without tables and without managers. The encounter table is picked up
    // through the manager's instance, so a test has to write its list with table() before its
    // first call to manager().
    void SetUp() override
    {
        CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
        zrtest::DataFixtureDir();
        // Chapter 3 is the one written by the chapter test. Chapter 7 is removed as well because
        // that test relies on it having no file.
        for (int id : {3, 7})
            zrtest::RemoveDataFile("xml/chapter/chapter_" + std::to_string(id) + ".xb");
        zrtest::RemoveDataFile(std::string(kList) + ".xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        // An instance left by another test would still hold that test's rows and reminders, so
        // both are dropped before the new fixture is written.
        ZR_ExplorerManager::destroyInstance();
        ZR_NotificationManager::purgeData();
    }
    // Beyond the two managers this also drops the role data and the socket client, since tests
    // change the role's purse and the server clock. The fixture files go too, so later tests in
    // the same process don't find them.
    void TearDown() override
    {
        ZR_ExplorerManager::destroyInstance();
        ZR_NotificationManager::purgeData();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        zrtest::RemoveDataFile(std::string(kList) + ".xb");
        for (int id : {3, 7})
            zrtest::RemoveDataFile("xml/chapter/chapter_" + std::to_string(id) + ".xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    static ZR_ExplorerManager* manager() { return ZR_ExplorerManager::getInstance(); }
    // Reminder delays by name.
    static std::vector<std::pair<std::string, int> > tips()
    {
        // Pairs keep the order of the notification list, so comparing the result with a vector
        // checks order as well as content. A null list gives an empty vector.
        std::vector<std::pair<std::string, int> > out;
        CCArray* list = ZR_NotificationManager::getInstence()->getTips();
        for (unsigned int i = 0; list && i < list->count(); ++i)
        {
            ZR_NotificationData* tip = static_cast<ZR_NotificationData*>(list->objectAtIndex(i));
            out.push_back(std::make_pair(std::string(tip->getMessageName()), tip->getTime()));
        }
        return out;
    }
};

TEST_F(ExplorerTables, EncounterRowsFillTheirFieldsAndShopRowsAreShops)
{
    // Row 5 fills the fields, and its unknown attribute must do no harm. The row with name first
    // and the element called other must be left out. Rows 8888 and 6666 are the shop types 2 and
    // 3, with two spellings of a true value that don't count. The last row has trailing text in
    // its id.
    table(kList, R"(<chapters>
  <chapter id="5" type="1" name="山贼" description="一伙山贼" icon="ic.png" Chapter_IsGiveup="true" chapterrate="3"
     costype1="2" costype2="30" costype3="40" collectype="1" collectvalue="21108" clollectnum="-7" shopid="0"
     chaptercard="card_5.png" pos="3" number="-2" dialog="9" activeneedlevel="12" coin="100" goldbonus="5"
     itemid="70000" reputation="9" unknown="1"/>
  <chapter name="无号" id="6"/>
  <chapter id="8888" type="2" shopid="31" Chapter_IsGiveup="True"/>
  <other id="9"/>
  <chapter id="6666" type="3" shopid="32" Chapter_IsGiveup="1"/>
  <chapter id="12x" type="4"/>
</chapters>)");
    // Four rows remain out of six elements: 5, 8888, 6666 and the one written 12x.
    CCArray* all = manager()->getTemplateArray();
    ASSERT_EQ(4u, all->count()) << "a row whose first attribute is not id is skipped";
    ZR_ExplorerData* e = manager()->getExplorerInAllDataByID(5);
    ASSERT_NE(nullptr, e);
    // A type 1 row must be the plain class; the cast would succeed if a shop object had been made
    // for it.
    EXPECT_EQ(nullptr, dynamic_cast<ZR_ExplorerShop*>(e));
    EXPECT_EQ(1, e->getType());
    EXPECT_STREQ("山贼", e->getName());
    EXPECT_STREQ("一伙山贼", e->getDescription());
    EXPECT_STREQ("ic.png", e->getIcon());
    EXPECT_STREQ("card_5.png", e->getChapterCard());
    EXPECT_EQ(1, e->getChapterisgiveup());
    EXPECT_EQ(3, e->getChapterrate());
    EXPECT_EQ(2, e->getCostType1());
    EXPECT_EQ(30, e->getCostType2());
    EXPECT_EQ(40, e->getCostType3());
    EXPECT_EQ(1, e->getCollectType());
    EXPECT_EQ(21108, e->getCollectValue());
    EXPECT_EQ(-7, e->getCollectNum());
    EXPECT_EQ(-1, e->getPos()) << "pos is not read";
    EXPECT_EQ(-2, e->getNumber());
    EXPECT_EQ(9, e->getDialog());
    EXPECT_EQ(12, e->getNeedLevel());
    EXPECT_EQ(100, e->getCoin());
    EXPECT_EQ(5, e->getGoldBonus());
    // 70000 - 65536 = 4464 is what the field holds.
    EXPECT_EQ((unsigned short)70000, e->getItemID()) << "cut to 16 bits";
    EXPECT_EQ(9, e->getReputation());
    // The key joins id and type. The reminder names in the last test are this key with "closetime"
    // added, so changing its form changes those names too.
    EXPECT_EQ("chapter5type1", e->getUitKey());

    // The id 12x is found as 12, its leading digits. It has neither shopid nor a give-up
    // attribute, so both stay 0, and type 4 makes no shop.
    struct Row
    {
        unsigned short id;
        bool shop;
        int giveUp;
        int shopId;
    } rows[] = {{8888, true, 0, 31}, {6666, true, 0, 32}, {12, false, 0, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        ZR_ExplorerData* t = manager()->getExplorerInAllDataByID(row.id);
        ASSERT_NE(nullptr, t);
        ZR_ExplorerShop* shop = dynamic_cast<ZR_ExplorerShop*>(t);
        EXPECT_EQ(row.shop, shop != nullptr);
        EXPECT_EQ(row.giveUp, t->getChapterisgiveup()) << "only the exact text true gives 1";
        EXPECT_EQ(row.shopId, t->getShop());
        if (shop)
        {
            // Loading the table creates a shop without stock: it isn't initialised, has no item
            // array, and an item lookup must cope with that and return null.
            EXPECT_FALSE(shop->getIsInit());
            EXPECT_EQ(nullptr, shop->getShopItems());
            EXPECT_EQ(nullptr, shop->getItemByID(1));
        }
    }
    // Looks for the two skipped elements by the ids they carry, which shows that they were not
    // stored under them.
    EXPECT_EQ(nullptr, manager()->getExplorerInAllDataByID(6));
    EXPECT_EQ(nullptr, manager()->getExplorerInAllDataByID(9));
}

TEST_F(ExplorerTables, ChapterRowsReadInFixedOrderAndOnce)
{
    table(kList, "<chapters/>");
    // The first row leaves out many attributes but keeps the others in the expected order, which
    // is allowed. The second swaps Name and Number, the third puts costenergy before ID, and the
    // Boss element must not become a dungeon.
    table("xml/chapter/chapter_3", R"(<chapters>
  <Dungeon ID="11" Number="1" Name="一" maxtimes="4" general01="7" coin="50" boss_postion="1,2" addMorale="9"
     dungeon_icon="33" dungeon_level="20"/>
  <Dungeon ID="12" Name="二" Number="2" maxtimes="5"/>
  <Boss ID="99"/>
  <Dungeon costenergy="6" ID="13"/>
</chapters>)");
    // A failed load must also leave no empty array behind, so the getter still answers null for
    // chapter 7.
    EXPECT_FALSE(manager()->initDungeonsByChapterID(7)) << "no table";
    EXPECT_EQ(nullptr, manager()->getDungeonArrayByChapterID(7));
    ASSERT_TRUE(manager()->initDungeonsByChapterID(3));
    CCArray* dungeons = manager()->getDungeonArrayByChapterID(3);
    ASSERT_NE(nullptr, dungeons);
    ASSERT_EQ(3u, dungeons->count());
    ZR_ExpDungeonData* first = static_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(0));
    EXPECT_EQ(11, first->getID());
    EXPECT_EQ(1, first->getNumber());
    EXPECT_STREQ("一", first->getName());
    EXPECT_EQ(4, first->getMaxTimes());
    // No attribute gives the remaining tries; they start equal to maxtimes, here 4.
    EXPECT_EQ(4, first->getLeftTime());
    EXPECT_EQ(7, first->getGeneral1());
    EXPECT_EQ(50, first->getCoin());
    EXPECT_STREQ("1,2", first->getBossList());
    EXPECT_EQ(33, first->getDungeon_icon());
    EXPECT_EQ(20, first->getDungeonLevel());
    // The row has no attribute for either of these, so 100 and false are what a freshly read
    // dungeon starts with.
    EXPECT_EQ(100, first->getState());
    EXPECT_FALSE(first->getIsCanTouch());
    ZR_ExpDungeonData* second = static_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(1));
    EXPECT_EQ(12, second->getID());
    EXPECT_STREQ("二", second->getName());
    // ID and Name have been read by now. Number belongs before Name, so it no longer matches, and
    // maxtimes="5" behind it is lost as well.
    EXPECT_EQ(0, second->getNumber()) << "an attribute out of order ends the row";
    EXPECT_EQ(0, second->getMaxTimes());
    ZR_ExpDungeonData* third = static_cast<ZR_ExpDungeonData*>(dungeons->objectAtIndex(2));
    EXPECT_EQ(0, third->getID()) << "costenergy first: nothing after it in order matches ID";
    EXPECT_EQ(6, third->getCostEnergy());

    // Read once: a changed file is not read again while the chapter is held.
    table("xml/chapter/chapter_3", "<chapters/>");
    // The file on disk now has no dungeons, so getting the same array pointer back proves that the
    // held chapter was used. Removing the chapter is what lets go of it.
    ASSERT_TRUE(manager()->initDungeonsByChapterID(3));
    EXPECT_EQ(dungeons, manager()->getDungeonArrayByChapterID(3));
    EXPECT_TRUE(manager()->removeDungeonsByChapterID(3));
    // The second removal finds nothing held and says so. The active encounter list is separate
    // from the chapter tables and empty here, so removing encounter 3 fails too.
    EXPECT_FALSE(manager()->removeDungeonsByChapterID(3));
    EXPECT_FALSE(manager()->removeExplorerByChapterId(3));
}

TEST_F(ExplorerTables, CostCheckByType)
{
    table(kList, "<chapters/>");
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Type 1 is paid from both kinds of gold together: 30 + 20 = 50 is affordable and 51 is not.
    role->setGold(30);
    role->setGoldBoune(20);
    role->setCoin(400);
    role->setReputation(70);
    role->setGoldUsed(9);
    // Types 1 to 4 are tried at the exact balance and one above it, so the limit itself must be
    // accepted. Type 5 passes at 0. Types 0, 9 and -1 are refused even for an amount of 0, so an
    // unknown type never counts as free.
    struct Row
    {
        int type;
        long long amount;
        bool can;
    } rows[] = {
        {1, 50, true}, {1, 51, false}, {2, 400, true}, {2, 401, false}, {3, 70, true}, {3, 71, false},
        {4, 9, true},  {4, 10, false}, {5, 0, true},   {6, 1, false},   {8, 1, false}, {9, 0, false},
        {0, 0, false}, {-1, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << row.type << " " << row.amount);
        EXPECT_EQ(row.can, manager()->isEngouCost(row.type, row.amount));
    }
}

TEST_F(ExplorerTables, CloseRemindersComeAheadAndGoWithTheirEncounter)
{
    table(kList, R"(<chapters>
  <chapter id="1" type="1"/><chapter id="2" type="1"/><chapter id="3" type="1"/><chapter id="4" type="4"/>
  <chapter id="5" type="5"/><chapter id="6" type="1"/>
</chapters>)");
    // The clock has to be set before the list arrives, because the delays are worked out from
    // closing time minus server time.
    setServerTime(10000);
    // 10513 with six entries: closing in 500 s, 100 s, already closed, a levy, a treasure, at 180 s.
    deliverTo(manager(), callfuncND_selector(ZR_ExplorerManager::onServerMsgRecv),
              "00 47 00 29 11 00 06"
              " 00 01 00 00 29 04 00 00 00 00 00"
              " 00 02 00 00 27 74 00 00 00 00 00"
              " 00 03 00 00 27 0F 00 00 00 00 00"
              " 00 04 00 00 28 04 00 00 28 04 00"
              " 00 05 00 00 28 04 00 00 28 04 01"
              " 00 06 00 00 27 C4 00 00 00 00 00");
    ASSERT_EQ(6u, manager()->getExplorerArray()->count());
    // A reminder comes 180 s ahead when there is that much time left: 500 - 180 = 320 and 180 -
    // 180 = 0. With 100 s left it is too late for that, so the delay is the full 100. The closed
    // encounter and those of types 4 and 5 get none.
    const std::vector<std::pair<std::string, int> > want = {
        {"chapter1type1closetime", 320}, {"chapter2type1closetime", 100}, {"chapter6type1closetime", 0}};
    EXPECT_EQ(want, tips());
    // The last byte of an entry is the collected flag; the fifth entry is the one that has it set
    // to 1.
    EXPECT_TRUE(manager()->getExplorerDataByID(5)->getIsCollected());

    // Every road out of the active list takes the reminder with it.
    manager()->removeExplorerByChapterId(1);
    // The bytes 29 0D are message 10509, and 00 02 names encounter 2. Together with the direct
    // removal of encounter 1, that leaves just the sixth reminder.
    deliverTo(manager(), callfuncND_selector(ZR_ExplorerManager::onServerMsgRecv), "00 07 00 29 0D 00 02");
    EXPECT_EQ((std::vector<std::pair<std::string, int> >{{"chapter6type1closetime", 0}}), tips());
    // Message 10513 again, now with a count of 0. It replaces the active list instead of adding to
    // it, so encounters that were still held go as well.
    deliverTo(manager(), callfuncND_selector(ZR_ExplorerManager::onServerMsgRecv), "00 07 00 29 11 00 00");
    EXPECT_TRUE(tips().empty()) << "a reload that no longer names it";
    EXPECT_EQ(0u, manager()->getExplorerArray()->count());
}

}  // namespace

}  // namespace test_explorer_tables
