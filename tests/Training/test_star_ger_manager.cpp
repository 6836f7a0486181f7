// The star-slot manager: its two tables, its replies with their notices and
// wait-box removal, and the requests it frames.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "StarGerTestSupport.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

#include "Game/Training/ZR_StarGerManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace test_star_ger_manager {

USING_NS_CC;
USING_NS_CC_EXT;
using zrtest::HexOf;

namespace {

// Both names must end in three characters that writeTable can swap for the twin's extension. The
// second name is read after the first, so on a shared openid the entry of kTable1 wins.
const char* const kTable1 = "xml/ger_superstar.xml";
const char* const kTable2 = "xml/ger_superstar2.xml";

// Stands in for the real message boxes: it keeps the shown texts in order and counts the removals,
// so a test can compare both with plain values. A null text is stored as an empty string, because
// building a std::string from null is undefined.
struct Notices : ZR_MessageSink
{
    std::vector<std::string> lites;
    int removals = 0;
    void removeALLMessage() override { ++removals; }
    void showLite(const char* text) override { lites.push_back(text ? text : ""); }
};

// Only the fixture folder on the search paths, so the shipped tables stay out.
void useFixturesOnly()
{
    // The paths are emptied first; done the other way round, this would also throw out the fixture
    // folder that the next call puts on them.
    CCFileUtils::sharedFileUtils()->setSearchPaths(std::vector<std::string>());
    zrtest::DataFixtureDir();
}

// Writes a table (null: removes it), plain and without a scrambled twin.
void writeTable(const char* name, const char* text)
{
    // The old file goes first in either case, so a null text leaves no table behind from an
    // earlier case.
    zrtest::RemoveDataFile(name);
    std::string twin = name;
    // Swaps the last three characters, so "xml/ger_superstar.xml" gives "xml/ger_superstar.xb". A
    // name shorter than three characters would wrap the unsigned position and make replace throw.
    twin.replace(twin.size() - 3, 3, "xb");
    zrtest::RemoveDataFile(twin);
    if (text)
        zrtest::WriteDataFile(name, text);
    // CCFileUtils remembers where it found a name. Without the purge a lookup could still answer
    // with a path resolved before the files changed.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

class StarGerManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useFixturesOnly();
        // Tests about replies and requests write no table, so both are removed here to keep them
        // independent of what an earlier run left in the folder.
        writeTable(kTable1, nullptr);
        writeTable(kTable2, nullptr);
        // Every failure text is its own key, so that a notice names the key it showed.
        std::string language;
        // Both ends are included, which gives 31 lines such as "50000052=t50000052". A text key
        // outside this range would not show up as its own name in the notices.
        for (unsigned int key = 50000040; key <= 50000070; ++key)
            language += std::to_string(key) + "=t" + std::to_string(key) + "\n";
        zrtest::WriteDataFile("language/language_starfx.ini", language);
        ZR_TextMgr::sharedZR_TextMgr()->loadText("starfx");
        // The sink is a bare pointer to a member of this fixture, so TearDown has to unset it
        // before the fixture is destroyed.
        ZR_Message::setSink(&notices);
    }
    void TearDown() override
    {
        // Dropping the singletons here gives the next test a manager without records, rank or
        // reputation from this one.
        ZR_StarGerManager::destroyInstance();
        ZR_Message::setSink(nullptr);
        SocketClient::destroyInstance();
    }

    // The first call after destroyInstance yields a new manager. The table tests depend on this:
    // they write the files first and then look up templates through here.
    ZR_StarGerManager* stars() { return ZR_StarGerManager::getInstance(); }

    // Hands a reply straight to the manager's handler, with no socket involved. The buffer is
    // three zero bytes, the id in two bytes with the high one first, then the payload: 13802 with
    // "01" becomes 00 00 00 35 EA 01. HexOf ends in a space, so the payload text can follow
    // directly.
    void deliver(unsigned short id, const std::string& payloadHex)
    {
        SocketResponse* response = new SocketResponse(nullptr);
        zrtest::FillReplyBuffer(*response->getResponseData(), "00 00 00 " + HexOf(id, 2) + payloadHex);
        stars()->onServerMsgRecv(nullptr, response);
        // Drops the reference that new gave this function; the response is not used here
        // afterwards.
        response->release();
    }

    // Lists the ids in array order, so comparing the result checks the order of the records as
    // well as their presence. The cast is unchecked and relies on the array holding ZR_GerStarDel
    // objects.
    std::vector<unsigned int> openIDs()
    {
        std::vector<unsigned int> out;
        CCArray* array = stars()->getStarArray();
        for (unsigned int i = 0; i < array->count(); ++i)
            out.push_back(static_cast<ZR_GerStarDel*>(array->objectAtIndex(i))->getOpenID());
        return out;
    }

    Notices notices;
};

// --- tables ---

struct Attri
{
    // The openid of the template expected to hold this attribute, which is 0 when the element
    // yielded no id.
    unsigned int id;
    int pos;
    int type;
    int value;
};

// The texts of both tables and what the manager must answer after reading them. Null and a text
// that cannot be parsed are separate cases: the first leaves no file, the second leaves one with
// no usable content.
struct TableCase
{
    const char* name;
    const char* table1;  // null: no file
    const char* table2;
    std::vector<Attri> present;
    std::vector<unsigned int> absentIDs;
    // The template itself must exist here, as the test asserts it before asking for the position.
    // The pair {8, 5} therefore also proves that a star_del without any attri is kept.
    std::vector<std::pair<unsigned int, int>> absentPos;  // template id, position
};

TEST_F(StarGerManagerTest, TablesFillOneMapFirstReadWins)
{
    // Two cases show rules that are easy to break. With name before openid="7" the element is
    // filed under 0, so 7 is absent and its attribute is found under 0. With openid 5 given twice
    // the second element is dropped whole and not merged, so position 1 keeps the value 10 and
    // position 2 stays absent.
    const TableCase cases[] = {
        {"both tables, attributes in any order, others ignored",
         "<r><star_del openid=\"1\"><attri pos=\"1001\" type=\"1\" value=\"40\"/>"
         "<attri value=\"-1\" kind=\"9\" type=\"3\" pos=\"3009\"/></star_del></r>",
         "<r><star_del openid=\"101\"><attri pos=\"3009\" type=\"2\" value=\"200\"/></star_del></r>",
         {{1, 1001, 1, 40}, {1, 3009, 3, -1}, {101, 3009, 2, 200}},
         {0},
         {{1, 1002}}},
        {"first attribute not openid: id 0",
         "<r><star_del name=\"x\" openid=\"7\"><attri pos=\"5\" type=\"1\" value=\"9\"/></star_del>"
         "<star_del openid=\"8\" name=\"y\"/></r>",
         nullptr,
         {{0, 5, 1, 9}},
         {7},
         {{8, 5}}},
        {"duplicate id in one table: the first stays",
         "<r><star_del openid=\"5\"><attri pos=\"1\" type=\"1\" value=\"10\"/></star_del>"
         "<star_del openid=\"5\"><attri pos=\"1\" type=\"2\" value=\"20\"/><attri pos=\"2\" type=\"2\" value=\"20\"/>"
         "</star_del></r>",
         nullptr,
         {{5, 1, 1, 10}},
         {},
         {{5, 2}}},
        {"duplicate id across tables: the first table's stays",
         "<r><star_del openid=\"5\"><attri pos=\"1\" type=\"1\" value=\"10\"/></star_del></r>",
         "<r><star_del openid=\"5\"><attri pos=\"1\" type=\"2\" value=\"20\"/></star_del>"
         "<star_del openid=\"6\"><attri pos=\"1\" type=\"3\" value=\"30\"/></star_del></r>",
         {{5, 1, 1, 10}, {6, 1, 3, 30}},
         {},
         {}},
        {"attri without pos goes under 0; a second attri of a position is dropped",
         "<r><star_del openid=\"3\"><attri type=\"2\" value=\"7\"/><attri pos=\"0\" type=\"1\" value=\"1\"/>"
         "<attri pos=\"4\" type=\"1\" value=\"11\"/><attri pos=\"4\" type=\"3\" value=\"33\"/></star_del></r>",
         nullptr,
         {{3, 0, 2, 7}, {3, 4, 1, 11}},
         {},
         {}},
        {"other elements and children skipped",
         "<r><other openid=\"4\"/><star_del openid=\"2\"><note pos=\"1\"/><attri pos=\"2\" type=\"1\" value=\"5\"/>"
         "</star_del></r>",
         nullptr,
         {{2, 2, 1, 5}},
         {4},
         {{2, 1}}},
        {"an unreadable first table adds nothing, the second still loads",
         "\x01 not a table",
         "<r><star_del openid=\"9\"><attri pos=\"1\" type=\"1\" value=\"2\"/></star_del></r>",
         {{9, 1, 1, 2}},
         {1},
         {}},
        {"no tables at all", nullptr, nullptr, {}, {0, 1}, {}},
    };
    for (const TableCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeTable(kTable1, c.table1);
        writeTable(kTable2, c.table2);
        // Must come after both writes, since the manager made by the next stars() call has to work
        // from this case's files.
        ZR_StarGerManager::destroyInstance();
        for (const Attri& a : c.present)
        {
            ZR_GerStarDelTemplete* templete = stars()->getGerStarDelTempleteByOpenID(a.id);
            // An assertion that ends the test, because the following lines dereference the
            // pointer; the remaining cases are then not run.
            ASSERT_NE(nullptr, templete) << a.id;
            EXPECT_EQ(a.id, templete->getOpenID());
            ZR_GerstarAttri* attri = templete->getAttriByPos(a.pos);
            ASSERT_NE(nullptr, attri) << a.id << " " << a.pos;
            EXPECT_EQ(a.pos, attri->getPos());
            EXPECT_EQ(a.type, attri->getType());
            EXPECT_EQ(a.value, attri->getValue());
        }
        for (unsigned int id : c.absentIDs)
            EXPECT_EQ(nullptr, stars()->getGerStarDelTempleteByOpenID(id)) << id;
        for (const std::pair<unsigned int, int>& p : c.absentPos)
        {
            ZR_GerStarDelTemplete* templete = stars()->getGerStarDelTempleteByOpenID(p.first);
            ASSERT_NE(nullptr, templete) << p.first;
            EXPECT_EQ(nullptr, templete->getAttriByPos(p.second)) << p.first << " " << p.second;
        }
    }
}

TEST_F(StarGerManagerTest, ScrambledTableIsPreferred)
{
    writeTable(kTable1, "<r><star_del openid=\"1\"><attri pos=\"1\" type=\"1\" value=\"1\"/></star_del></r>");
    // The two files carry different ids, which reveals the one that was read: finding 2 shows the
    // twin was used, and missing 1 shows that the plain table was not merged in.
    zrtest::WriteScrambledDataFile("xml/ger_superstar.xb",
                                   "<r><star_del openid=\"2\"><attri pos=\"1\" type=\"1\" value=\"1\"/></star_del></r>");
    // writeTable purged before the twin was written, so the cache is cleared again now that both
    // files are in place.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    EXPECT_NE(nullptr, stars()->getGerStarDelTempleteByOpenID(2));
    EXPECT_EQ(nullptr, stars()->getGerStarDelTempleteByOpenID(1));
    // The checks above are EXPECTs, which do not leave the test, so this removal is reached even
    // when they fail.
    zrtest::RemoveDataFile("xml/ger_superstar.xb");
}

// --- replies ---

TEST_F(StarGerManagerTest, SlotRecordFieldsInWireOrder)
{
    // Each field gets a different value, so two fields read in the wrong order cannot pass
    // unnoticed. The four different bytes of the coin value also expose a wrong byte order.
    startest::Record r;
    r.openID = 2003;
    r.coin = 0x01020304;
    r.repu = 500;
    r.item = 21152;
    r.itemNum = 3;
    r.active = 1;
    r.pos = 2;
    for (int i = 0; i < 14; ++i)
        r.attris[i] = (unsigned short)(0x0100 * (i + 1) + i);
    // This value has the top bit set and would turn negative in a signed 32-bit int, while the
    // 70000 below does not fit into 16 bits. Together they pin the width and sign of both totals.
    r.attack = 0x80000001u;
    r.hp = 70000;
    // 04 is the open count and 00 01 the number of records, in two bytes, followed by the one
    // record.
    deliver(13802, "04 00 01 " + startest::record(r));

    // Has to hold before the record is fetched from index 0.
    ASSERT_EQ(1u, stars()->getStarArray()->count());
    ZR_GerStarDel* star = static_cast<ZR_GerStarDel*>(stars()->getStarArray()->objectAtIndex(0));
    EXPECT_EQ(4, stars()->getOpenNum());
    EXPECT_EQ(2003u, star->getOpenID());
    EXPECT_EQ(0x01020304u, star->getOpenCostCoin());
    EXPECT_EQ(500u, star->getOpenCostRepu());
    EXPECT_EQ(21152, star->getOpenNeedItem());
    EXPECT_EQ(3, star->getOpenNeedItemNum());
    EXPECT_EQ(1, star->getIsActive());
    EXPECT_EQ(2, star->getStarPos());
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(r.attris[i], star->getAttris()[i]) << i;
    EXPECT_EQ(0x80000001u, star->getAddAttack());
    EXPECT_EQ(70000u, star->getAddHp());
}

struct ReplyCase
{
    const char* name;
    unsigned short id;
    // Hex text of what follows the message id; deliver adds the bytes before it.
    std::string payload;
    unsigned char openNum;               // after the reply
    std::vector<unsigned int> openIDs;   // the star array after the reply
    std::vector<std::string> lites;
    // How often the wait boxes were cleared while this one reply was handled.
    int removals;
};

// Every case starts from rank 7, reputation 9, open count 3 and the records 2001, 2002.
TEST_F(StarGerManagerTest, RepliesUpdateStateOrLeaveItWhole)
{
    const std::vector<unsigned int> before = {2001, 2002};
    // A reply is applied whole or not at all. The info cut in its second record announces two,
    // carries 3001 complete and then just four bytes, and still leaves open count 3 with 2001 and
    // 2002. Failure results mostly map to 50000050 plus the result, so 2 shows t50000052, but for
    // a refresh 6 shows t50000057 and 7 shows t50000058. Replies 13807, 13809 and 13811 clear the
    // wait box once even when cut or refused; 13802 does not.
    const ReplyCase cases[] = {
        {"info, no records", 13802, startest::info(2, {}), 2, {}, {}, 0},
        {"info, two records", 13802, startest::info(1, {3001, 3002}), 1, {3001, 3002}, {}, 0},
        {"info cut in its second record", 13802, "01 00 02 " + startest::record(3001) + "00 00 0B B9", 3, before, {},
         0},
        {"info counting more records than it carries", 13802, "01 FF FF " + startest::record(3001), 3, before, {}, 0},
        {"info without its count", 13802, "01", 3, before, {}, 0},
        {"open, done", 13807, "01 05 " + startest::records({4001}), 5, {4001}, {}, 1},
        {"open, refused", 13807, "02", 3, before, {"t50000052"}, 1},
        {"open, result 0", 13807, "00", 3, before, {"t50000050"}, 1},
        {"open, done but cut", 13807, "01 05 00 01 00 00", 3, before, {}, 1},
        {"open, empty", 13807, "", 3, before, {}, 1},
        {"refresh keeps only the refreshed slot", 13809, "01 " + startest::record(2005), 3, {2005}, {}, 1},
        {"refresh failed, result 2", 13809, "02", 3, before, {"t50000052"}, 1},
        {"refresh failed, result 5", 13809, "05", 3, before, {"t50000055"}, 1},
        {"refresh failed, result 6", 13809, "06", 3, before, {"t50000057"}, 1},
        {"refresh failed, result 7", 13809, "07", 3, before, {"t50000058"}, 1},
        {"refresh done but cut", 13809, "01 00 00 07 D5", 3, before, {}, 1},
        {"activate, open count kept", 13811, "01 " + startest::records({2001, 2002, 2003}), 3, {2001, 2002, 2003}, {},
         1},
        {"activate, no records", 13811, "01 00 00", 3, {}, {}, 1},
        {"activate failed: the wait box goes too", 13811, "02", 3, before, {"t50000052"}, 1},
        {"activate failed, result 6 counts from the open texts", 13811, "06", 3, before, {"t50000056"}, 1},
        {"activate done but cut", 13811, "01 00 03 " + startest::record(1), 3, before, {}, 1},
        {"another id", 13803, startest::info(9, {}), 3, before, {}, 0},
    };
    for (const ReplyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZR_StarGerManager::destroyInstance();
        // One byte of rank, 7, and four bytes of reputation, 9. They are set beforehand so that
        // the checks at the end of the loop can tell whether another reply disturbed them.
        deliver(13805, "07 00 00 00 09");
        deliver(13802, startest::info(3, before));
        // Forgets what the preparing replies caused. Assigning keeps the object at its address, so
        // the sink set in SetUp stays valid.
        notices = Notices();
        deliver(c.id, c.payload);
        EXPECT_EQ(c.openNum, stars()->getOpenNum());
        EXPECT_EQ(c.openIDs, openIDs());
        EXPECT_EQ(c.lites, notices.lites);
        EXPECT_EQ(c.removals, notices.removals);
        EXPECT_EQ(7, stars()->getGerRank());
        EXPECT_EQ(9u, stars()->getCostRepu());
    }
}

TEST_F(StarGerManagerTest, OpenNeedSetsRankAndReputationWhenWhole)
{
    // 0A is rank 10 and 00 01 86 A0 is 100000, a value that needs more than two bytes.
    deliver(13805, "0A 00 01 86 A0");
    EXPECT_EQ(10, stars()->getGerRank());
    EXPECT_EQ(100000u, stars()->getCostRepu());
    deliver(13805, "");
    // The rank byte 0B is complete but the reputation lacks two bytes. Rank must stay 10 and not
    // become 11, so neither value may be stored before both are read.
    deliver(13805, "0B 00 00");
    EXPECT_EQ(10, stars()->getGerRank());
    EXPECT_EQ(100000u, stars()->getCostRepu());
    EXPECT_TRUE(notices.lites.empty());
    EXPECT_EQ(0, notices.removals);
}

// --- requests ---

TEST_F(StarGerManagerTest, RequestsCarrySlotGeneralAndPosition)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    SocketClient::getInstance();
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // Frames may already have arrived while connecting, so the comparison starts behind them.
    const size_t start = server.frames().size();
    const unsigned long long ger = 0x0102030405060708ull;
    stars()->cs_gerstar_info(ger);
    stars()->cs_gerstar_openneed();
    stars()->cs_gerstar_openone(1, ger);
    stars()->cs_gerstar_refresh_once(1, ger, 2003);
    stars()->cs_gerstar_active(1, 7);
    // Frames reach the server asynchronously; reading the list without waiting could miss the last
    // ones.
    ASSERT_TRUE(server.waitForFrames(start + 5));
    std::vector<std::string> sent;
    std::vector<zrtest::Bytes> frames = server.frames();
    // Leaves out the first two bytes of each frame, so the text compared starts at the 00 before
    // the message id.
    for (size_t i = start; i < frames.size(); ++i)
        sent.push_back(zrtest::ToHex(zrtest::Bytes(frames[i].begin() + 2, frames[i].end())));
    // 35 E9 is 13801, and the others are 13804, 13806, 13808 and 13810, each one below the id of
    // its reply. The general goes out as eight bytes, high byte first, so 7 is padded with seven
    // zero bytes; the slot takes one byte and the position 2003 four, 00 00 07 D3.
    const std::vector<std::string> expected = {
        "00 35 E9 01 02 03 04 05 06 07 08",
        "00 35 EC",
        "00 35 EE 01 01 02 03 04 05 06 07 08",
        "00 35 F0 01 01 02 03 04 05 06 07 08 00 00 07 D3",
        "00 35 F2 01 00 00 00 00 00 00 00 07",
    };
    EXPECT_EQ(expected, sent);
    // The server is a local and is gone by the time TearDown runs, so the manager and the client
    // are destroyed here while it still exists. TearDown then repeats both calls.
    ZR_StarGerManager::destroyInstance();
    SocketClient::destroyInstance();
}

}  // namespace

}  // namespace test_star_ger_manager
