// The raid-event manager: its records and registrations, the world-boss,
// HuaRong and Changban replies, the requests it sends, its tables and the
// saved rank file of the world bosses.

#include "../Role/HubScreensTestSupport.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataFixtures.h"
#include "RaidTestSupport.h"
#include "ShippedResources.h"
#include "SocketCallback.h"
#include "ZR_Aescypt.h"
#include "cocoa/CCString.h"
#include "platform/CCFileUtils.h"

#include "Game/Campaign/ZR_DungeonData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Raid/ZR_CBDungeonData.h"
#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_LayerChangbanReward.h"

namespace test_raid_manager {

// Drives the raid-event manager through raw replies and requests and compares its records, as
// one-line strings, with the exact text expected. The fixture gives each test its own writable
// folder, server id 7, a dialog sink and three small tables. The manager is then built on first
// use, and that is when it reads the tables and any rank file, so a test must put its files and
// server id in place before it first touches a record. Destroying the manager and touching a
// record again is how the tests check what was saved to disk.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace raidtest;

namespace {

// Holds one complete row, one with Name ahead of Number, one without attributes, a second row with
// id 301 and an element that is no Dungeon. The table test expects three stages from it, finds the
// first 301 row by id, and finds nothing for 303 or 0.
const char* const kHuaRongDungeons =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>"
    "<Dungeon ID=\"301\" Number=\"1\" Name=\"华容一\" activeneedpass=\"0\" costenergy=\"2\" maxtimes=\"3\" coin=\"100\" "
    "exprole=\"20\" expgeneral=\"30\" dropitem=\"11\" dropitem1=\"12\" dropitem2=\"13\" boss_postion=\"2,5\" "
    "addMorale=\"7\" dungeon_icon=\"4001\"/>"
    "<Dungeon ID=\"302\" Name=\"华容二\" Number=\"2\" maxtimes=\"3\" coin=\"100\"/>"
    "<Dungeon/>"
    "<Dungeon ID=\"301\" Number=\"9\" Name=\"重复\"/>"
    "<Other ID=\"303\"/>"
    "</root>";

// Four rewards are meant to be kept: star 1 at ranks 1 and 10, star 2 at rank 3, star 4 at rank 2.
// Each of the others breaks one rule: rank 11, no rank, another attribute between rank and gold,
// stars 5 and 0, or num not being the first attribute.
const char* const kHuaRongStars =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>"
    "<star num=\"1\"><reward rank=\"1\" gold=\"一星第一\"/><reward rank=\"10\" gold=\"一星第十\"/></star>"
    "<star num=\"2\"><reward rank=\"3\" gold=\"二星第三\"/><reward rank=\"11\" gold=\"越界\"/>"
    "<reward gold=\"无名次\"/><reward rank=\"4\" other=\"x\" gold=\"错位\"/></star>"
    "<star num=\"5\"><reward rank=\"1\" gold=\"五星\"/></star>"
    "<star num=\"0\"><reward rank=\"1\" gold=\"零星\"/></star>"
    "<star other=\"1\" num=\"3\"><reward rank=\"1\" gold=\"错位星\"/></star>"
    "<star num=\"4\"><reward rank=\"2\" gold=\"四星第二\"/></star>"
    "</root>";

// Stage 501 carries an addMorale value that must not be taken over. The first 502 row lacks
// general03 and further columns, and the second 502 row must not hide the first when looked up by
// id.
const char* const kChangbanDungeons =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>"
    "<Dungeon ID=\"501\" Number=\"1\" Name=\"长坂一\" activeneedpass=\"0\" costenergy=\"0\" maxtimes=\"2\" "
    "general01=\"1\" general02=\"2\" general03=\"3\" general04=\"4\" general05=\"5\" general06=\"6\" coin=\"10\" "
    "exprole=\"11\" expgeneral=\"12\" dropitem1=\"13\" dropitem2=\"14\" boss_postion=\"3\" addMorale=\"9\" "
    "dungeon_icon=\"4002\" dungeon_level=\"26\" canupnum=\"3\"/>"
    "<Dungeon ID=\"502\" Number=\"2\" Name=\"长坂二\" maxtimes=\"1\" general01=\"1\" general02=\"2\" general04=\"4\" "
    "general05=\"5\" general06=\"6\" coin=\"20\" dungeon_icon=\"4003\" dungeon_level=\"27\" canupnum=\"4\"/>"
    "<Dungeon ID=\"502\" Number=\"3\" Name=\"重复\"/>"
    "</root>";

// SetUp calls this before anything asks for the manager, because the tables are read when the
// manager is built. Written later, they would not show up in its lists.
void writeTables()
{
    zrtest::WriteScrambledDataFile("xml/huarong_dungeon.xb", kHuaRongDungeons);
    zrtest::WriteScrambledDataFile("xml/huarong_star_reward.xb", kHuaRongStars);
    zrtest::WriteScrambledDataFile("xml/changbanpo_dungeon.xb", kChangbanDungeons);
}

void removeTables()
{
    zrtest::RemoveDataFile("xml/huarong_dungeon.xb");
    zrtest::RemoveDataFile("xml/huarong_star_reward.xb");
    zrtest::RemoveDataFile("xml/changbanpo_dungeon.xb");
    // CCFileUtils remembers where it found a file. Without the purge, a later lookup in this
    // process could still resolve to one of the paths just deleted.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A world-boss record's fields in one line.
std::string boss(ZR_EventData* e)
{
    std::ostringstream out;
    out << "open " << e->getIsOpen() << " max " << e->getMaxHp() << " lv " << e->getbossLevel() << " buffed "
        << e->getIsBuffed() << " buff " << e->getBuffNum() << " off " << e->getIsOfflinePlay() << " yj "
        << e->getBuffNumYuanJun() << " begin " << e->getBeginTime() << " hp " << e->getCurHp() << " harm "
        << e->getCurHarm() << " rank " << e->getCurRank() << " reborn " << e->getRebornTime();
    // The word "list" is written together with the first row, so an empty ranking adds nothing and
    // the line ends at "reborn". Rows 关羽 with 500 and an unnamed one with 7 give " list
    // 关羽:500,:7".
    CCArray* harms = e->getHarmList();
    for (unsigned int i = 0; i < harms->count(); ++i)
    {
        ZR_EventHarm* h = static_cast<ZR_EventHarm*>(harms->objectAtIndex(i));
        out << (i ? "," : " list ") << h->getName() << ":" << h->getHarm();
    }
    return out.str();
}

// A last report in one line.
std::string report(ZR_EventData* e)
{
    ZR_EventLastReport* r = e->getEventLastReport();
    std::ostringstream out;
    out << "lv " << r->getBossLevel() << " sec " << r->getInterValSec() << " max " << r->getBossMaxHp() << " ranks";
    CCArray* harms = r->getHuaInfoList();
    for (unsigned int i = 0; i < harms->count(); ++i)
    {
        ZR_EventHarm* h = static_cast<ZR_EventHarm*>(harms->objectAtIndex(i));
        out << " " << h->getName() << ":" << h->getHarm();
    }
    out << " lucky";
    CCArray* lucky = r->getLuckyRoleList();
    // The brackets keep an empty name visible: the names 孙权, empty and 周瑜 come out as "[孙权] []
    // [周瑜]", so a dropped empty name would change the text.
    for (unsigned int i = 0; i < lucky->count(); ++i)
        out << " [" << static_cast<CCString*>(lucky->objectAtIndex(i))->getCString() << "]";
    return out.str();
}

// Puts the trial record into one line, so that a reply touching a field it should leave alone
// shows up as a difference. The casts to int make the small fields print as numbers even where
// their type is a character type.
std::string huarong(ZR_EventData2* h)
{
    std::ostringstream out;
    out << "tries " << (int)h->getChallengeTimes() << " best " << h->getBestScore() << " rank " << h->getRank()
        << " star " << (int)h->getStar() << " begin " << h->getBeginTime() << " num " << h->getCurDungeonNum()
        << " atk " << h->getAttackAdd() << " hp " << h->getHpAdd() << " morale " << h->getMorale() << " ids "
        << h->getDungeonID1() << "/" << h->getDungeonID2() << "/" << h->getDungeonID3() << " reward "
        << h->getIsHaveSyccReward() << " last " << (int)h->getLastFightResult();
    return out.str();
}

// Joins the rows as name:score:role id with ";" between them. A row holds at least its two colons,
// so the result is empty only before the first row, and an empty list gives an empty string. Two
// rows give for example "赵云:30:1001;:5:1002".
std::string ranks(CCArray* rows)
{
    std::string out;
    for (unsigned int i = 0; i < rows->count(); ++i)
    {
        ZR_EventRole* r = static_cast<ZR_EventRole*>(rows->objectAtIndex(i));
        out += (out.empty() ? "" : ";") + std::string(r->getUserName()) + ":" + std::to_string(r->getSore()) + ":" +
               std::to_string(r->getRoleID());
    }
    return out;
}

// Unlike the other helpers this one reads the manager itself, as the Changban state is kept there
// and not in one of the three event records.
std::string changban(ZR_EventManager* m)
{
    std::ostringstream out;
    out << "times " << (int)m->getCBTimes() << " buff " << (int)m->getIs_Buff() << " pass "
        << (int)m->getCBGetPassReward() << " stage " << m->getCBDungeonID() << " gold " << m->getCBBuffGold()
        << " rank " << (int)m->getCBRank();
    return out.str();
}

// Isolates each test from the process-wide singletons: the manager, the socket client, the file
// utilities, the message sink and the selected server id. SetUp does not build the manager, which
// leaves a test free to change files, search paths or the server id first.
class RaidManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/zr_raid_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        // The slash is needed because file names are appended directly to this string, here and in
        // stored() and plain().
        writable = std::string(folder) + "/";
        CCFileUtils::sharedFileUtils()->setWritablePath(writable);
        savedServer = ZR_ServerList::m_nSelectServerid;
        // The rank files carry the server id at the front of their names, and stored() and plain()
        // spell it out as 7. Changing the value here means changing both of them.
        ZR_ServerList::m_nSelectServerid = 7;
        ZR_Message::setSink(&dialogs);
        writeTables();
    }
    void TearDown() override
    {
        // The manager goes before the socket client so that it can take its callbacks off a client
        // that still exists. The reverse order has its own test.
        ZR_EventManager::destroyInstance();
        SocketClient::destroyInstance();
        // The sink points at a member of this fixture, so it must be taken out before the fixture
        // object is gone.
        ZR_Message::setSink(nullptr);
        removeTables();
        ZR_ServerList::m_nSelectServerid = savedServer;
        CCFileUtils::sharedFileUtils()->setWritablePath("");
        std::string command = "rm -rf '" + writable + "'";
        ASSERT_EQ(0, system(command.c_str()));
    }
    // Builds the manager if there is none. After destroyInstance the next call, also through
    // hulao(), nanman() or trial(), therefore gives a fresh manager that has read the tables and
    // rank files again.
    ZR_EventManager* events() { return ZR_EventManager::getInstence(); }
    // Looked up anew on each call rather than kept in the fixture, since a pointer to a record
    // would be stale once a test has destroyed the manager.
    ZR_EventData* hulao() { return events()->getBossEvent(kRaidEventHulao); }
    ZR_EventData* nanman() { return events()->getBossEvent(kRaidEventNanMan); }
    ZR_EventData2* trial() { return events()->getHuaRongEvent(); }
    // The payload is hex text with two digits per byte, which is what U8, U16, U32 and Text are
    // joined into. An empty string stands for a reply without a body.
    void deliver(unsigned short id, const std::string& payload) { hubtest::deliver(events(), id, payload); }
    // The stored (scrambled) rank file of one event on server 7, and its plain twin.
    std::string stored(int event) { return writable + "7servereventrank" + std::to_string(event) + ".xb"; }
    std::string plain(int event) { return writable + "7servereventrank" + std::to_string(event) + ".xml"; }

    std::string writable;
    unsigned short savedServer = 0;
    hubtest::Dialogs dialogs;
};

}  // namespace

// Checks the order of the records, the order of the registrations, and that destroying the manager
// removes its registrations again.
TEST_F(RaidManager, HoldsThreeRecordsInFixedOrderAndRegistersEveryRaidIdInOrder)
{
    CCArray* list = events()->getEvenlist();
    ASSERT_EQ(3u, list->count());
    // The dynamic casts prove the class of each place: the two world bosses are ZR_EventData,
    // while the trial between them is ZR_EventData2. A static_cast would let a swapped order
    // through.
    ZR_EventData* first = dynamic_cast<ZR_EventData*>(list->objectAtIndex(0));
    ZR_EventData2* second = dynamic_cast<ZR_EventData2*>(list->objectAtIndex(1));
    ZR_EventData* third = dynamic_cast<ZR_EventData*>(list->objectAtIndex(2));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(1, first->getEventID());
    EXPECT_STREQ("虎牢关", first->getEventName());
    EXPECT_STREQ("华容道", second->getEventName());
    EXPECT_EQ(2, third->getEventID());
    EXPECT_STREQ("战南蛮", third->getEventName());
    // The HuaRong record is no world boss, so asking for it as one gives null, as does the number
    // 3. Callers have to be ready for that.
    EXPECT_EQ(nullptr, events()->getBossEvent(kRaidEventHuaRong));
    EXPECT_EQ(nullptr, events()->getBossEvent(3));

    std::vector<int> expected = {11202, 11203, 11206, 11212, 11213, 11214, 11218, 11217, 11220, 11221, 11227,
                                 11251, 11242, 11244, 11224};
    // The second boss uses the ids of the first plus 1200, in the same order: 11202 becomes 12402
    // and 11251 becomes 12451. The bound is the fixed 15 and not size(), because the vector grows
    // inside the loop.
    for (int i = 0; i < 15; ++i)
        expected.push_back(expected[i] + 1200);
    for (int id : {11302, 11303, 11305, 11312, 11314, 11322, 11341, 11361, 12501, 11371, 13404, 13408})
        expected.push_back(id);
    std::vector<int> registered;
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i)
    {
        SocketCallback* cb = static_cast<SocketCallback*>(callbacks->objectAtIndex(i));
        // Other owners may have callbacks in the shared array, so just those of the manager are
        // collected.
        if (cb->getOwner() == events())
            registered.push_back(cb->getProto());
    }
    // Comparing whole vectors also catches a doubled id and a changed order, not just a missing
    // one.
    EXPECT_EQ(expected, registered);

    ZR_EventManager::destroyInstance();
    std::vector<int> left;
    // No filter by owner here: after the manager is gone, none of its ids may be left in the array
    // for anyone.
    for (unsigned int i = 0; i < callbacks->count(); ++i)
        left.push_back(static_cast<SocketCallback*>(callbacks->objectAtIndex(i))->getProto());
    for (int id : expected)
        EXPECT_EQ(left.end(), std::find(left.begin(), left.end(), id)) << id;
}

TEST_F(RaidManager, DestroyedAfterTheSocketClientUnregistersNothingAndDoesNotFail)
{
    events();
    SocketClient::destroyInstance();
    ZR_EventManager::destroyInstance();
    // The client is created on demand, so a manager that asked for its instance while
    // unregistering would bring it back to life. This check shows that it does not.
    EXPECT_FALSE(SocketClient::isAlive());
}

// The replies build on each other: each expected line is the whole record after that reply and
// those before it. A row added or moved in the middle changes the expected text of the rows after
// it.
TEST_F(RaidManager, WorldBossRepliesUpdateTheHuLaoRecord)
{
    // Some values to trace: 0x12345 is 74565, and less 65536 that is rank 9029. An offline flag of
    // 1 in reply 11202 gives yj 100, and 0 gives yj 0. The second full 11202 carries 2 for the
    // open and the buffed byte, and both read as 0, since 1 alone counts as set. Reply 11242
    // resets the reborn time for 1 but not for 2.
    const struct
    {
        unsigned short id;
        std::string payload;
        std::string after;
    } cases[] = {
        {11251, U32(1700000000),
         "open 0 max 0 lv 0 buffed 0 buff 0 off 0 yj 0 begin 1700000000 hp 0 harm 0 rank 0 reborn 0"},
        {11202, U8(1) + U32(2000000) + U16(45) + U8(1) + U16(20) + U8(1) + U32(1700003600),
         "open 1 max 2000000 lv 45 buffed 1 buff 20 off 1 yj 100 begin 1700003600 hp 0 harm 0 rank 0 reborn 0"},
        // A rank above 65535 keeps its low 16 bits.
        {11203, U32(1500000) + U32(12345) + U32(0x12345) + U32(1700000100),
         "open 1 max 2000000 lv 45 buffed 1 buff 20 off 1 yj 100 begin 1700003600 hp 1500000 harm 12345 rank 9029 "
         "reborn 1700000100"},
        // A failed drum purchase leaves the bought flag as it was.
        {11206, U8(2) + U8(0),
         "open 1 max 2000000 lv 45 buffed 1 buff 20 off 1 yj 100 begin 1700003600 hp 1500000 harm 12345 rank 9029 "
         "reborn 1700000100"},
        {11224, U16(35),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 1500000 harm 12345 rank 9029 "
         "reborn 1700000100"},
        {11220, U32(900),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 900 harm 12345 rank 9029 "
         "reborn 1700000100"},
        {11227, U16(3),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 900 harm 12345 rank 3 "
         "reborn 1700000100"},
        {11242, U8(2),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 900 harm 12345 rank 3 "
         "reborn 1700000100"},
        {11242, U8(1),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 900 harm 12345 rank 3 "
         "reborn 0"},
        {11218, HarmRows({{"关羽", 500}, {"", 7}}),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 900 harm 12345 rank 3 "
         "reborn 0 list 关羽:500,:7"},
        // A cut ranking leaves the list as it was.
        {11218, U16(2) + Text("张飞") + U32(9),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 900 harm 12345 rank 3 "
         "reborn 0 list 关羽:500,:7"},
        {11218, HarmRows({}),
         "open 1 max 2000000 lv 45 buffed 1 buff 35 off 1 yj 100 begin 1700003600 hp 900 harm 12345 rank 3 "
         "reborn 0"},
        {11202, U8(2) + U32(0) + U16(1) + U8(2) + U16(0) + U8(0) + U32(5),
         "open 0 max 0 lv 1 buffed 0 buff 0 off 0 yj 0 begin 5 hp 900 harm 12345 rank 3 reborn 0"},
        {11206, U8(1) + U8(1), "open 0 max 0 lv 1 buffed 1 buff 0 off 0 yj 0 begin 5 hp 900 harm 12345 rank 3 reborn 0"},
        // Cut short: nothing changes.
        {11202, U8(1) + U32(10), "open 0 max 0 lv 1 buffed 1 buff 0 off 0 yj 0 begin 5 hp 900 harm 12345 rank 3 reborn 0"},
        {11203, U32(1), "open 0 max 0 lv 1 buffed 1 buff 0 off 0 yj 0 begin 5 hp 900 harm 12345 rank 3 reborn 0"},
        // Read by the screens only.
        {11221, U16(1) + Text("x") + U32(5),
         "open 0 max 0 lv 1 buffed 1 buff 0 off 0 yj 0 begin 5 hp 900 harm 12345 rank 3 reborn 0"},
    };
    // Taken before the replies and compared after them, so a reply with an id of the first boss
    // that reached the second boss's record would be noticed.
    const std::string nanmanBefore = boss(nanman());
    for (const auto& c : cases)
    {
        deliver(c.id, c.payload);
        EXPECT_EQ(c.after, boss(hulao())) << c.id << " " << c.payload;
    }
    EXPECT_EQ(nanmanBefore, boss(nanman()));
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Sends the ids that are 1200 higher and checks both directions: the second record takes the
// values and the first keeps its own.
TEST_F(RaidManager, NanManIdsTouchRecordTwoOnly)
{
    // Later replies overwrite parts of earlier ones, which proves that each one arrived: hp goes
    // from 2000 to 1500 by 12420, buff from 10 to 15 by 12424, rank from 2 to 1 by 12427, and the
    // begin time of 12451 is replaced by that of 12402.
    const struct
    {
        unsigned short id;
        std::string payload;
    } replies[] = {
        {12451, U32(1700000000)},
        {12402, U8(1) + U32(3000) + U16(50) + U8(1) + U16(10) + U8(1) + U32(1700003600)},
        {12403, U32(2000) + U32(1000) + U32(2) + U32(0)},
        {12418, HarmRows({{"孟获", 100}})},
        {12420, U32(1500)},
        {12424, U16(15)},
        {12427, U16(1)},
    };
    const std::string hulaoBefore = boss(hulao());
    for (const auto& r : replies)
        deliver(r.id, r.payload);
    EXPECT_EQ("open 1 max 3000 lv 50 buffed 1 buff 15 off 1 yj 100 begin 1700003600 hp 1500 harm 1000 rank 1 "
              "reborn 0 list 孟获:100",
              boss(nanman()));
    EXPECT_EQ(hulaoBefore, boss(hulao()));

    deliver(12413, LastWin(60, 300, 3000, {{"孟获", 100}}, {"祝融"}));
    EXPECT_EQ("lv 60 sec 300 max 3000 ranks 孟获:100 lucky [祝融]", report(nanman()));
    EXPECT_EQ("lv 0 sec 0 max 0 ranks lucky", report(hulao()));
    // The last report is written to disk as soon as it arrives, and just for the boss it belongs
    // to. At this point no report for the first boss has come in, so its file must not exist.
    EXPECT_TRUE(fileExists(stored(2)));
    EXPECT_FALSE(fileExists(stored(1)));

    deliver(11213, LastWin(61, 30, 20, {}, {}));
    EXPECT_EQ("lv 60 sec 300 max 3000 ranks 孟获:100 lucky [祝融]", report(nanman()));
}

// The first byte is the result and, for result 1, the second is the new state. State 1 sets the
// bonus to 100 and state 0 sets it to 0. Results 2 to 5 each show their own text, while 6 shows
// nothing; none of these failures changes the record.
TEST_F(RaidManager, OfflinePlayReplyTakesTheStateOrShowsTheFailure)
{
    const struct
    {
        std::string payload;
        bool offline;
        int yuanjun;
        std::string box;
        int removals;
    } cases[] = {
        {U8(1) + U8(1), true, 100, "", 1},
        {U8(1) + U8(0), false, 0, "", 1},
        {U8(2), false, 55, "失败|设置以后将不能关闭|确定", 0},
        {U8(3), false, 55, "失败|vip等级不足|确定", 0},
        {U8(4), false, 55, "失败|元宝不足|确定", 0},
        {U8(5), false, 55, "失败|未知错误|确定", 0},
        {U8(6), false, 55, "", 0},
    };
    for (const auto& c : cases)
    {
        // Assigning a new value empties the recorder but keeps its address, which the message sink
        // still points to.
        dialogs = hubtest::Dialogs();
        hulao()->setIsOfflinePlay(false);
        // 55 is neither 100 nor 0, the two values a success can set, so an untouched bonus can be
        // told from a changed one.
        hulao()->setBuffNumYuanJun(55);
        deliver(11244, c.payload);
        EXPECT_EQ(c.offline, hulao()->getIsOfflinePlay()) << c.payload;
        EXPECT_EQ(c.yuanjun, hulao()->getBuffNumYuanJun()) << c.payload;
        EXPECT_EQ(c.removals, dialogs.removals) << c.payload;
        // Has to stop the test if two boxes came up, because the comparison below looks at the
        // first one alone.
        ASSERT_LE(dialogs.boxes.size(), 1u);
        std::string box;
        if (!dialogs.boxes.empty())
            box = dialogs.boxes[0].title + "|" + dialogs.boxes[0].text + "|" + dialogs.boxes[0].button1;
        EXPECT_EQ(c.box, box) << c.payload;
    }
}

// The first byte names the boss and the second is the flag. Both flags carry over from row to row,
// so an ignored push shows as an unchanged pair: boss 3 is unknown, and the lone byte 2 is cut
// short. A flag value of 2 clears the flag just as 0 does.
TEST_F(RaidManager, OnlinePushSetsTheFlagOfItsBossOnly)
{
    const struct
    {
        std::string payload;
        bool hulao, nanman;
    } cases[] = {
        {U8(1) + U8(1), true, false},
        {U8(2) + U8(1), true, true},
        {U8(3) + U8(0), true, true},
        {U8(1) + U8(2), false, true},
        {U8(2), false, true},
        {U8(2) + U8(0), false, false},
    };
    for (const auto& c : cases)
    {
        deliver(12501, c.payload);
        EXPECT_EQ(c.hulao, events()->getIsHulaoOnLine()) << c.payload;
        EXPECT_EQ(c.nanman, events()->getIsNanMOnLine()) << c.payload;
    }
}

// Follows one record through a series of reports, so that each step starts from the lists and
// numbers the step before left behind.
TEST_F(RaidManager, LastReportRepliesReplaceTheReportAndSaveTheRankFile)
{
    deliver(11213, LastWin(40, 1800, 5000000, {{"刘备", 300}, {"曹操", 200}}, {"孙权", "", "周瑜"}));
    EXPECT_EQ("lv 40 sec 1800 max 5000000 ranks 刘备:300 曹操:200 lucky [孙权] [] [周瑜]", report(hulao()));
    EXPECT_TRUE(fileExists(stored(1)));
    // Nothing may stay behind under the plain .xml name once the scrambled file has been written.
    EXPECT_FALSE(fileExists(plain(1)));

    // Not killed: level and duration replaced, the maximum HP kept, both lists emptied.
    deliver(11214, U16(41) + U32(3600));
    EXPECT_EQ("lv 41 sec 3600 max 5000000 ranks lucky", report(hulao()));

    deliver(11213, LastWin(42, 60, 700, {{"刘备", 1}}, {"孙权"}));
    // A report with other contents has just been saved, so unchanged bytes further down would mean
    // that the empty report was never written.
    const std::string fileBefore = zrtest::ReadFileBytes(stored(1));
    // n = m = 0 empties both lists and still writes the file.
    deliver(11213, LastWin(43, 61, 800, {}, {}));
    EXPECT_EQ("lv 43 sec 61 max 800 ranks lucky", report(hulao()));
    EXPECT_NE(fileBefore, zrtest::ReadFileBytes(stored(1)));

    // A report cut inside its lucky names is dropped whole.
    deliver(11213, U16(44) + U32(1) + U32(2) + HarmRows({{"甲", 1}}) + U16(2) + Text("乙"));
    EXPECT_EQ("lv 43 sec 61 max 800 ranks lucky", report(hulao()));
    // Id 11212 is registered by the manager too, but an empty reply with it must leave the last
    // report alone.
    deliver(11212, "");
    EXPECT_EQ("lv 43 sec 61 max 800 ranks lucky", report(hulao()));
}

// Destroying the manager between writing and reading makes sure the values come from the file and
// not from memory. The names contain quotes, angle brackets and ampersands, so they come back
// unchanged only if they are escaped for XML on the way out; "&amp;" inside a name must stay those
// five characters.
TEST_F(RaidManager, TheRankFileIsFoundAgainByTheNextManagerWithNamesKeptVerbatim)
{
    // Set before the report is delivered, because its arrival triggers the save and the id has to
    // be in the file by then.
    hulao()->setCurSaveInfoID(4242);
    deliver(11213, LastWin(40000, 1800, 5000000, {{"<&\"甲'>", 300}, {"", 2}}, {"<b>乙&amp;", ""}));
    nanman()->setCurSaveInfoID(17);
    deliver(12414, U16(3) + U32(9));
    // The stored file is scrambled: no player name shows in it.
    EXPECT_EQ(std::string::npos, zrtest::ReadFileBytes(stored(1)).find("EventData"));
    // The first player name begins with "<&", so finding these bytes would show the name lying
    // readable in the file.
    EXPECT_EQ(std::string::npos, zrtest::ReadFileBytes(stored(1)).find("<&"));

    ZR_EventManager::destroyInstance();
    // This call builds the next manager, which reads the file of server 7. The level sent as 40000
    // comes back as 40000 - 65536 = -25536.
    EXPECT_EQ(4242, hulao()->getCurSaveInfoID());
    // A boss level above 32767 is kept as its signed 16-bit value.
    EXPECT_EQ("lv -25536 sec 1800 max 5000000 ranks <&\"甲'>:300 :2 lucky [<b>乙&amp;] []", report(hulao()));
    EXPECT_EQ(17, nanman()->getCurSaveInfoID());
    EXPECT_EQ("lv 3 sec 9 max 0 ranks lucky", report(nanman()));

    // Another server's manager finds nothing of server 7.
    ZR_EventManager::destroyInstance();
    // Changed while no manager exists: the file name is formed from the server id, so the manager
    // built by the next call looks for the files of server 8.
    ZR_ServerList::m_nSelectServerid = 8;
    EXPECT_EQ(0, hulao()->getCurSaveInfoID());
    EXPECT_EQ("lv 0 sec 0 max 0 ranks lucky", report(hulao()));
}

// The first run has no rank file yet: the manager starts with empty reports
// and the XML library reports nothing.
TEST_F(RaidManager, AMissingRankFileIsReadQuietly)
{
    ::testing::internal::CaptureStderr();
    // The capture has to surround this call, since building the manager is what tries to read the
    // rank files.
    ZR_EventManager* m = events();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Two checks, because a complaint might lack the word "warning" but still name the file it
    // could not open.
    EXPECT_EQ(std::string::npos, errors.find("warning")) << errors;
    EXPECT_EQ(std::string::npos, errors.find("servereventrank")) << errors;
    EXPECT_EQ("lv 0 sec 0 max 0 ranks lucky", report(m->getBossEvent(kRaidEventHulao)));
    EXPECT_EQ("lv 0 sec 0 max 0 ranks lucky", report(m->getBossEvent(kRaidEventNanMan)));
}

// A file marked with server 9 is refused while server 7 is selected: the saved id stays 0 and the
// report stays empty, wherever the attribute stands. A file without a server id is accepted, as
// the last row with its saved id of 56 shows.
TEST_F(RaidManager, ARankFileOfAnotherServerClearsTheSavedIdInEitherOrder)
{
    const struct
    {
        // Just the opening tag of the root element. The loop adds the same body and the closing
        // tag to each one, so the rows differ in nothing but the root's attributes.
        std::string root;
        int savedId;
        std::string report;
    } cases[] = {
        {"<EventData serverid=\"9\" cursavedinfoid=\"55\">", 0, "lv 0 sec 0 max 0 ranks lucky"},
        {"<EventData cursavedinfoid=\"55\" serverid=\"9\">", 0, "lv 0 sec 0 max 0 ranks lucky"},
        {"<EventData cursavedinfoid=\"55\" serverid=\"7\">", 55, "lv 5 sec 6 max 7 ranks 甲:3 lucky [乙]"},
        {"<EventData other=\"1\" cursavedinfoid=\"56\">", 56, "lv 5 sec 6 max 7 ranks 甲:3 lucky [乙]"},
    };
    for (const auto& c : cases)
    {
        // Must come before the file is written and before hulao() is called; a manager left over
        // from the previous row would answer with the data it had already loaded.
        ZR_EventManager::destroyInstance();
        // The plain file is read when no scrambled one is there; attributes of
        // "report" and "rank" in any order.
        std::ofstream(plain(1).c_str())
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << c.root
            << "<report intervalsec=\"6\" bossmaxhp=\"7\" bosslevel=\"5\"><rank harm=\"3\" username=\"甲\"/>"
               "<other/><lucky other=\"x\" username=\"乙\"/></report></EventData>";
        EXPECT_EQ(c.savedId, hulao()->getCurSaveInfoID()) << c.root;
        EXPECT_EQ(c.report, report(hulao())) << c.root;
    }
}

TEST_F(RaidManager, SaveEventWritesBothWorldBossFilesAndNoOther)
{
    // No reply has been delivered yet, so the files come from saveEvent alone, and it writes them
    // even when the reports are empty.
    events()->saveEvent();
    EXPECT_TRUE(fileExists(stored(1)));
    EXPECT_TRUE(fileExists(stored(2)));
    EXPECT_FALSE(fileExists(plain(1)));
    EXPECT_FALSE(fileExists(plain(2)));
    // Counts the entries whose name does not start with a dot, which leaves out "." and "..".
    // Exactly two means that the HuaRong record wrote no file. If the folder cannot be opened the
    // count stays 0 and the check fails.
    int files = 0;
    if (DIR* dir = opendir(writable.c_str()))
    {
        while (dirent* entry = readdir(dir))
            files += entry->d_name[0] == '.' ? 0 : 1;
        closedir(dir);
    }
    EXPECT_EQ(2, files);

    // An empty report loads back as two empty lists with its three numbers.
    hulao()->getEventLastReport()->setBossLevel(9);
    hulao()->getEventLastReport()->setInterValSec(8);
    hulao()->getEventLastReport()->setBossMaxHp(0);
    // Saves this one record again; the file written by saveEvent above still held the report from
    // before the setters ran.
    hulao()->saveRank();
    ZR_EventManager::destroyInstance();
    EXPECT_EQ("lv 9 sec 8 max 0 ranks lucky", report(hulao()));
}

// The expected lines accumulate, as in the world-boss test, so the order of the rows matters.
TEST_F(RaidManager, HuaRongRepliesUpdateTheTrialRecord)
{
    // Reply 11302 carries tries, best score and star, and also resets the begin time. In 11322 the
    // second byte, 9, appears nowhere in the record; after it come morale 60, attack 7 and hp 8. A
    // card claim of 1 leaves the reward flag at 1, while a claim of 0 resets it to 0.
    const struct
    {
        unsigned short id;
        std::string payload;
        std::string after;
    } cases[] = {
        {11361, U32(1700000000) + U8(3),
         "tries 0 best 0 rank 0 star 3 begin 1700000000 num 0 atk 0 hp 0 morale 0 ids 0/0/0 reward 0 last 0"},
        {11302, U8(2) + U16(14) + U8(2),
         "tries 2 best 14 rank 0 star 2 begin 0 num 0 atk 0 hp 0 morale 0 ids 0/0/0 reward 0 last 0"},
        {11303, U32(1700086400),
         "tries 2 best 14 rank 0 star 2 begin 1700086400 num 0 atk 0 hp 0 morale 0 ids 0/0/0 reward 0 last 0"},
        // Open again: the begin time goes back to 0 whatever it held.
        {11302, U8(1) + U16(15) + U8(1),
         "tries 1 best 15 rank 0 star 1 begin 0 num 0 atk 0 hp 0 morale 0 ids 0/0/0 reward 0 last 0"},
        {11305, RunOn(12, 5, 6, 70000, 301, 302, 303, 1, 3, 1),
         "tries 3 best 15 rank 0 star 1 begin 0 num 12 atk 5 hp 6 morale 70000 ids 301/302/303 reward 1 last 1"},
        {11322, U8(1) + U8(9) + U32(60) + U16(7) + U16(8),
         "tries 3 best 15 rank 0 star 1 begin 0 num 12 atk 7 hp 8 morale 60 ids 301/302/303 reward 1 last 1"},
        {11341, U16(20) + U16(4),
         "tries 3 best 20 rank 4 star 1 begin 0 num 12 atk 7 hp 8 morale 60 ids 301/302/303 reward 1 last 1"},
        {11371, U8(1),
         "tries 3 best 20 rank 4 star 1 begin 0 num 12 atk 7 hp 8 morale 60 ids 301/302/303 reward 1 last 1"},
        {11371, CardClaim(0, {{3, 0, 50, 1}}, {{3, 0, 50, 0}}),
         "tries 3 best 20 rank 4 star 1 begin 0 num 12 atk 7 hp 8 morale 60 ids 301/302/303 reward 0 last 1"},
        // Cut short: nothing changes.
        {11305, U16(13) + U16(1),
         "tries 3 best 20 rank 4 star 1 begin 0 num 12 atk 7 hp 8 morale 60 ids 301/302/303 reward 0 last 1"},
        {11302, U8(5),
         "tries 3 best 20 rank 4 star 1 begin 0 num 12 atk 7 hp 8 morale 60 ids 301/302/303 reward 0 last 1"},
    };
    for (const auto& c : cases)
    {
        deliver(c.id, c.payload);
        EXPECT_EQ(c.after, huarong(trial())) << c.id << " " << c.payload;
    }
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A failed purchase still carries morale and bonus values in its body. They are set to 99 here, so
// the check that 30, 2 and 3 survive shows that the body is ignored unless the result is 1.
TEST_F(RaidManager, HuaRongPurchaseFailuresShowTheirBoxAndKeepTheBonuses)
{
    trial()->setMorale(30);
    trial()->setAttackAdd(2);
    trial()->setHpAdd(3);
    const struct
    {
        unsigned char result;
        // Empty means that no box may appear, which is the case for the unlisted results 6 and 0.
        std::string text;
    } cases[] = {{2, "士气不足"}, {3, "活动已经结束"}, {4, "你已经结束挑战"}, {5, "未知原因"}, {6, ""}, {0, ""}};
    for (const auto& c : cases)
    {
        dialogs = hubtest::Dialogs();
        deliver(11322, U8(c.result) + U8(0) + U32(99) + U16(99) + U16(99));
        EXPECT_EQ(30u, trial()->getMorale());
        EXPECT_EQ(2, trial()->getAttackAdd());
        EXPECT_EQ(3, trial()->getHpAdd());
        EXPECT_EQ(0, dialogs.removals);
        if (c.text.empty())
            EXPECT_TRUE(dialogs.boxes.empty()) << (int)c.result;
        else
        {
            ASSERT_EQ(1u, dialogs.boxes.size()) << (int)c.result;
            EXPECT_EQ("购买失败", dialogs.boxes[0].title);
            EXPECT_EQ(c.text, dialogs.boxes[0].text);
            EXPECT_EQ("确定", dialogs.boxes[0].button1);
        }
    }
    dialogs = hubtest::Dialogs();
    deliver(11322, U8(1) + U8(0) + U32(10) + U16(4) + U16(5));
    // A success is the one result that leads to a removal in the sink; each failure above expected
    // none.
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ(10u, trial()->getMorale());
}

// Reply 11314 fills the current ranking and 11312 the last one, each with its own tier. After each
// kind of reply the test also looks at the list of the other kind, so that writing into the wrong
// list would be caught.
TEST_F(RaidManager, HuaRongRankingsReplaceTheirListAndKeepTheTier)
{
    deliver(11314, RankList(2, {{"赵云", 30, 1001}, {"", 5, 1002}}));
    EXPECT_EQ(2, trial()->getCurStar());
    EXPECT_EQ("赵云:30:1001;:5:1002", ranks(trial()->getRankList()));
    deliver(11314, RankList(3, {{"马超", 12, 2001}}));
    EXPECT_EQ(3, trial()->getCurStar());
    EXPECT_EQ("马超:12:2001", ranks(trial()->getRankList()));
    EXPECT_EQ("", ranks(trial()->getLastRankList()));

    deliver(11312, RankList(1, {{"黄忠", 9, 3001}}));
    EXPECT_EQ("黄忠:9:3001", ranks(trial()->getLastRankList()));
    // n = 0 empties yesterday's list and still records the tier.
    deliver(11312, RankList(4, {}));
    EXPECT_EQ(4, trial()->getLastStar());
    EXPECT_EQ("", ranks(trial()->getLastRankList()));
    EXPECT_EQ("马超:12:2001", ranks(trial()->getRankList()));

    // A ranking cut inside a row is dropped whole.
    deliver(11314, U8(1) + U16(2) + Text("甲") + U16(1) + U32(1) + Text("乙"));
    // The cut reply asked for tier 1, so a tier still at 3 shows that nothing is stored before the
    // whole body has been read.
    EXPECT_EQ(3, trial()->getCurStar());
    EXPECT_EQ("马超:12:2001", ranks(trial()->getRankList()));
}

// Reply 13404 starts with a result byte, and the rest counts only when it is 1. The first row has
// result 2 with a full body of nines and must leave the zeros alone; the last has result 1 but
// ends too early and must keep the state of the row before.
TEST_F(RaidManager, ChangbanRepliesChangeTheStateOnlyOnSuccess)
{
    const struct
    {
        unsigned short id;
        std::string payload;
        std::string after;
    } cases[] = {
        {13404, U8(2) + U8(9) + U8(9) + U8(9) + U16(9) + U16(9) + U8(9), "times 0 buff 0 pass 0 stage 0 gold 0 rank 0"},
        {13404, CbInfo(3, 0, 1, 501, 50, 7), "times 3 buff 0 pass 1 stage 501 gold 50 rank 7"},
        {13404, CbInfo(2, 1, 0, 502, 60, 8), "times 2 buff 1 pass 0 stage 502 gold 60 rank 8"},
        {13404, U8(0), "times 2 buff 1 pass 0 stage 502 gold 60 rank 8"},
        {13404, U8(1) + U8(1) + U8(0), "times 2 buff 1 pass 0 stage 502 gold 60 rank 8"},
    };
    for (const auto& c : cases)
    {
        deliver(c.id, c.payload);
        EXPECT_EQ(c.after, changban(events())) << c.payload;
    }
    // The replies above left the buff at 1. It is cleared first so that the failure with 4 and the
    // success with 1 give different results.
    events()->setIs_Buff(0);
    deliver(13408, U8(4));
    EXPECT_EQ(0, events()->getIs_Buff());
    deliver(13408, U8(1));
    EXPECT_EQ(1, events()->getIs_Buff());
}

// Columns are expected in a fixed order, so the place of an attribute matters as well as its name.
TEST_F(RaidManager, TheHuaRongTablesReadTheirColumnsInOrder)
{
    CCArray* stages = trial()->getDungeonList();
    // The repeated 301 row is counted as a stage, while the row without attributes and the Other
    // element are not.
    ASSERT_EQ(3u, stages->count());
    // Two rows have id 301, and the search gives the first. The second would show the number 9 and
    // the name 重复.
    ZR_DungeonData* first = trial()->getDungeonByID(301);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("华容一", first->getName());
    EXPECT_EQ(1, first->getNumber());
    EXPECT_EQ(3, first->getMaxTimes());
    EXPECT_EQ(100, first->getCoin());
    EXPECT_EQ(30, first->getExpGeneral());
    EXPECT_EQ(12, first->getDropItem1());  // "dropitem1" after "dropitem"
    EXPECT_EQ(13, first->getDropItem2());
    EXPECT_STREQ("2,5", first->getBossList());
    EXPECT_EQ(7, first->getAddMorale());
    EXPECT_EQ(4001, first->getDungeon_icon());
    // "Name" before "Number": the id and the name, nothing after.
    ZR_DungeonData* second = trial()->getDungeonByID(302);
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ("华容二", second->getName());
    EXPECT_EQ(0, second->getNumber());
    EXPECT_EQ(0, second->getMaxTimes());
    EXPECT_EQ(0, second->getCoin());
    EXPECT_EQ(nullptr, trial()->getDungeonByID(303));
    EXPECT_EQ(nullptr, trial()->getDungeonByID(0));

    // getReward counts from 0 where the file counts from 1: star 1 at rank 10 is read as (0, 9).
    // Empty cells and indices out of range, such as star -1, star 4 or rank index 10, give an
    // empty text rather than null.
    const struct
    {
        int star, rank;
        std::string text;
    } cells[] = {
        {0, 0, "一星第一"}, {0, 9, "一星第十"}, {1, 2, "二星第三"}, {1, 3, ""}, {3, 1, "四星第二"},
        {2, 0, ""},         {0, 1, ""},         {4, 0, ""},         {-1, 0, ""}, {0, 10, ""},
    };
    for (const auto& c : cells)
        EXPECT_EQ(c.text, trial()->getReward(c.star, c.rank)) << c.star << "," << c.rank;
    // Looks at the whole grid, since an entry with a bad star or rank could also have landed in a
    // cell that the list above does not name.
    int filled = 0;
    for (int s = 0; s < kHuaRongRewardStars; ++s)
        for (int r = 0; r < kHuaRongRewardRanks; ++r)
            filled += *trial()->getReward(s, r) ? 1 : 0;
    EXPECT_EQ(4, filled);
}

// Unlike the HuaRong reader, which stops filling stage 302 after the name, this one passes over a
// missing column and goes on with those that follow.
TEST_F(RaidManager, TheChangbanTableSkipsAddMoraleAndMissingColumns)
{
    ASSERT_EQ(3u, events()->getCBDungeonList()->count());
    ZR_CBDungeonData* first = events()->getCBDDungeonByID(501);
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("长坂一", first->getName());
    EXPECT_EQ(6, first->getGeneral6());
    EXPECT_EQ(13, first->getDropItem1());
    EXPECT_STREQ("3", first->getBossList());
    EXPECT_EQ(0, first->getAddMorale());
    EXPECT_EQ(4002, first->getDungeon_icon());
    EXPECT_EQ(26, first->getDungeonLevel());
    EXPECT_EQ(3, first->getCanUpNum());
    // Equals the maxtimes column of the row, 2 here and 1 for stage 502, as no tries have been
    // used yet.
    EXPECT_EQ(2, first->getLeftTime());
    // No "general03": the columns after it are still read; the first of two rows with one id.
    ZR_CBDungeonData* second = events()->getCBDDungeonByID(502);
    ASSERT_NE(nullptr, second);
    EXPECT_STREQ("长坂二", second->getName());
    EXPECT_EQ(0, second->getGeneral3());
    EXPECT_EQ(4, second->getGeneral4());
    EXPECT_EQ(20, second->getCoin());
    EXPECT_EQ(27, second->getDungeonLevel());
    EXPECT_EQ(4, second->getCanUpNum());
    EXPECT_EQ(1, second->getLeftTime());
    EXPECT_EQ(nullptr, events()->getCBDDungeonByID(503));
}

// Without tables the manager must still be usable: empty lists, null from a lookup by id, and an
// empty text from getReward.
TEST_F(RaidManager, MissingTablesLeaveEmptyListsAndTexts)
{
    removeTables();
    // Shipped tables would be found otherwise: read from an empty search path.
    std::vector<std::string> paths = CCFileUtils::sharedFileUtils()->getSearchPaths();
    CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>{writable});
    ZR_EventManager* manager = events();
    EXPECT_EQ(0u, manager->getCBDungeonList()->count());
    EXPECT_EQ(nullptr, manager->getCBDDungeonByID(501));
    EXPECT_EQ(0u, trial()->getDungeonList()->count());
    EXPECT_STREQ("", trial()->getReward(0, 0));
    // The file utilities are shared with the tests that follow, so their search paths are put
    // back. The checks above use EXPECT, which carries on after a failure, so this line is still
    // reached.
    CCFileUtils::sharedFileUtils()->setSearchPaths(paths);
}

// Sends the requests over a real local connection and compares the complete frames, in the order
// of the calls.
TEST_F(RaidManager, RequestsOnTheWire)
{
    zrtest::LoopbackGameServer server;
    // Set before the client is first created in this test, so that the connection starts without
    // waiting.
    SocketConnection::setStartDelay(0);
    SocketClient::getInstance();
    zrtest::PumpFrames(1);
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_EventManager* m = events();
    m->cs_hula_open_time();
    m->cs_nanm_open_time();
    m->cs_hula_close();
    m->cs_nanm_close();
    m->cs_hron_open_time();
    m->cs_hron_last_rank_list(2);
    m->cs_hron_cur_rank_list(3);
    m->cs_hron_buy(6);
    m->cs_hron_succ_reward();
    m->cs_cbpo_info();
    m->cs_cbpo_buybuff();
    m->cs_get_pass_reward();
    // 13409 belongs to the last request. The frames travel over one connection and arrive in the
    // order they were sent, so once it is there the earlier ones are there too.
    ASSERT_TRUE(hubtest::waitForFramesOf(server, 13409, 1));
    using zrtest::LoopbackGameServer;
    // Three requests have a one-byte body, which is the argument given above: tiers 2 and 3 and
    // purchase 6. The remaining frames carry no body.
    const std::vector<zrtest::Bytes> expected = {
        LoopbackGameServer::Frame(11250), LoopbackGameServer::Frame(12450),
        LoopbackGameServer::Frame(11204), LoopbackGameServer::Frame(12404),
        LoopbackGameServer::Frame(11360), LoopbackGameServer::Frame(11311, zrtest::HexBytes("02")),
        LoopbackGameServer::Frame(11313, zrtest::HexBytes("03")), LoopbackGameServer::Frame(11321, zrtest::HexBytes("06")),
        LoopbackGameServer::Frame(11370), LoopbackGameServer::Frame(13403),
        LoopbackGameServer::Frame(13407), LoopbackGameServer::Frame(13409),
    };
    std::vector<zrtest::Bytes> sent;
    for (const zrtest::Bytes& frame : server.frames())
    {
        // The message id stands in bytes 3 and 4, high byte first: 0x2B and 0xF2 give 11250. A
        // frame shorter than five bytes gets id 0 and is dropped by the range check below.
        const int id = frame.size() >= 5 ? ((frame[3] << 8) | frame[4]) : 0;
        // Keeps the raid requests and leaves out frames that the connection may send for itself.
        if ((id >= 11200 && id <= 13500))
            sent.push_back(frame);
    }
    EXPECT_EQ(expected, sent);
    EXPECT_TRUE(dialogs.waits.empty());
}

// Runs the demo replies against the real tables to make sure the two fit together, for instance
// that the stage the demo names exists in the shipped data.
TEST_F(RaidManager, TheDemoScenarioAnswersFillTheRecordsFromTheShippedTables)
{
    // The small tables from SetUp have to go before the manager is first built, or they could be
    // read in place of the shipped ones.
    removeTables();
    zrtest::UseShippedResources();
    // A fixed time makes the begin times below exact numbers instead of values that depend on the
    // clock.
    const unsigned int now = 1700000000;
    DemoReplies demo(now);
    ASSERT_TRUE(demo.loaded()) << demo.error();
    // Asks the demo for its answers to one request, delivers them in order, and returns their ids
    // so that a test can also check which replies were given.
    auto play = [&](unsigned short request, const std::string& payload) {
        std::vector<unsigned short> ids;
        for (const auto& frame : demo.answer(request, payload))
        {
            ids.push_back(frame.first);
            deliver(frame.first, frame.second);
        }
        return ids;
    };
    EXPECT_EQ((std::vector<unsigned short>{11251, 12501}), play(11250, ""));
    // The demo places the first boss 600 seconds in the past, so it has already begun, and the
    // second 10800 seconds, or three hours, ahead.
    EXPECT_EQ((int)now - 600, hulao()->getBeginTime());
    EXPECT_TRUE(events()->getIsHulaoOnLine());
    play(12450, "");
    EXPECT_EQ((int)now + 10800, nanman()->getBeginTime());
    EXPECT_FALSE(events()->getIsNanMOnLine());
    play(11360, "");
    EXPECT_EQ((int)now - 60, trial()->getBeginTime());
    EXPECT_EQ(2, trial()->getStar());
    play(13403, "");
    EXPECT_EQ("times 3 buff 0 pass 0 stage 4001 gold 20 rank 1", changban(events()));
    // Stops the test if the stage is missing, because the next line uses the result of such a
    // lookup without checking it.
    ASSERT_NE(nullptr, events()->getCBDDungeonByID(events()->getCBDungeonID())) << "a stage of the shipped table";
    EXPECT_GT(events()->getCBDDungeonByID(4001)->getCanUpNum(), 0);
    EXPECT_NE(nullptr, trial()->getDungeonByID(3001));
    EXPECT_STRNE("", trial()->getReward(1, 0));

    // The rankings answer the tier asked.
    play(11311, "03");
    EXPECT_EQ(3, trial()->getLastStar());
    EXPECT_NE(std::string::npos, ranks(trial()->getLastRankList()).find("演示主公:12:10001"));
    play(11313, "01");
    EXPECT_EQ(1, trial()->getCurStar());
    EXPECT_EQ(4u, trial()->getRankList()->count());
    play(11321, "04");
    EXPECT_EQ(40u, trial()->getMorale());
    // Any value other than 0 would do; without it the flag would be 0 already and the claim would
    // prove nothing.
    trial()->setIsHaveSyccReward(2);
    play(11370, "");
    EXPECT_EQ(0, trial()->getIsHaveSyccReward());
    play(13407, "");
    EXPECT_EQ(1, events()->getIs_Buff());
    // The two close requests get no answer from the demo.
    EXPECT_EQ((std::vector<unsigned short>{}), play(11204, ""));
    EXPECT_EQ((std::vector<unsigned short>{}), play(12404, ""));

    // The pass reward, then the silver and gold it brought, its sword and its general.
    const auto pass = demo.answer(13409);
    ASSERT_EQ(5u, pass.size());
    EXPECT_EQ(13410, pass[0].first);
    EXPECT_EQ(10109, pass[1].first);
    EXPECT_EQ(10111, pass[2].first);
    EXPECT_EQ(10613, pass[3].first);
    EXPECT_EQ(10406, pass[4].first);
    SerBuffer buffer;
    const std::vector<unsigned char> bytes = zrtest::HexBytes(pass[0].second);
    buffer.Write(bytes.data(), (unsigned int)bytes.size());
    // Goes back to the start for reading. The two-byte count written ahead of the data is then
    // skipped, so the reader begins at the first byte of the body.
    buffer.Reset();
    buffer.SkipUINT16();  // the count Write puts first
    CCArray* list = CCArray::create();
    EXPECT_TRUE(ZR_LayerChangbanReward::readPassReward(&buffer, list));
    EXPECT_EQ(4u, list->count());
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace test_raid_manager
