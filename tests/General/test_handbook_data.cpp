// The handbook data: picture tables read from "xml/pic/", the collected lists
// from 11602 (replace) and 11603 (add), and the 11601 request.

#include "DataFixtures.h"
#include "GerScreenTestSupport.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

#include "Game/General/ZR_DataShowPic.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_handbook_data {

// Checks ZR_DataShowPic from table reading to network traffic. The fixture destroys the singleton
// around each test, so the first getInstance call in a test builds it from the tables that can be
// found at that moment, and a test that changes files or search paths does so before that call.
// Replies go straight into onServerMsgRecv through deliver, except in the last test, which runs a
// loopback server and a connected client. Results are compared as plain id vectors, so order and
// duplicates count.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A null list gives an empty vector, the same result as a list without entries.
std::vector<int> ids(CCArray* list)
{
    std::vector<int> out;
    for (unsigned int i = 0; list && i < list->count(); ++i)
        out.push_back(static_cast<ZR_PicShow*>(list->objectAtIndex(i))->getID());
    return out;
}

// Calls the handler without a socket. The payload is hex text, so a test can cut it short at any
// byte.
void deliver(ZR_DataShowPic* data, unsigned short id, const std::string& payloadHex)
{
    zrtest::DeliverReply(data, callfuncND_selector(ZR_DataShowPic::onServerMsgRecv), id, payloadHex);
}

class HandbookDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        // Another test may have left an instance behind, with its tables read and its lists
        // filled.
        ZR_DataShowPic::destroyInstance();
    }
    void TearDown() override
    {
        ZR_DataShowPic::destroyInstance();
        SocketClient::destroyInstance();
    }
};

TEST_F(HandbookDataTest, ShippedTablesListTheBooksGeneralsAndEquipment)
{
    ZR_DataShowPic* data = ZR_DataShowPic::getInstance();
    EXPECT_EQ(data, ZR_DataShowPic::getInstance());
    EXPECT_EQ((std::vector<int>{10005, 10006, 10007}), ids(data->getGerWeiArray()));
    EXPECT_EQ((std::vector<int>{10001, 10002, 10003, 10004}), ids(data->getGerShuArray()));
    EXPECT_EQ(3u, data->getGerWuArray()->count());
    EXPECT_EQ(4u, data->getGerQunArray()->count());
    EXPECT_FALSE(ids(data->getEquipWeaponArray()).empty());
    EXPECT_FALSE(ids(data->getEquipDefenceArray()).empty());
    EXPECT_FALSE(ids(data->getEquipHorseArray()).empty());
    EXPECT_FALSE(ids(data->getEquipTreasureArray()).empty());
    // Only server messages fill the collected lists, so they exist but stay empty after the tables
    // are read.
    EXPECT_EQ(0u, data->getGerData()->count());
    EXPECT_EQ(0u, data->getEquipData()->count());
}

// Six rows give four entries: the "other" element and the pic without attributes drop out, while
// the pic that starts with "name" stays as 0 although its second attribute is an id. 70001 becomes
// 70001 - 65536 = 4465.
TEST_F(HandbookDataTest, TableKeepsPicRowsInFileOrderAndReadsOnlyTheFirstAttribute)
{
    // Scrambled twins, which the reader takes before the shipped ones.
    zrtest::WriteScrambledDataFile("xml/pic/ger_wei.xb",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?><pics>"
                          "<pic id=\"3\"/><other id=\"9\"/><pic/>"
                          "<pic name=\"x\" id=\"7\"/><pic id=\"70001\"/><pic id=\"1\" x=\"2\"/></pics>");
    // A table that cannot be parsed ends up empty and does not stop the others, as the Wu count
    // below shows.
    zrtest::WriteScrambledDataFile("xml/pic/ger_shu.xb", "not xml at all <");
    // File lookups are cached, so a path found earlier would hide the files just written. The same
    // purge after their removal leads later tests back to the shipped tables.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_DataShowPic* data = ZR_DataShowPic::getInstance();
    // 70001 is cut to 16 bits; a row whose first attribute is not "id" counts with 0.
    EXPECT_EQ((std::vector<int>{3, 0, 70001 & 0xFFFF, 1}), ids(data->getGerWeiArray()));
    EXPECT_TRUE(ids(data->getGerShuArray()).empty());
    EXPECT_EQ(3u, data->getGerWuArray()->count());
    zrtest::RemoveDataFile("xml/pic/ger_wei.xb");
    zrtest::RemoveDataFile("xml/pic/ger_shu.xb");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

TEST_F(HandbookDataTest, MissingTablesLeaveEmptyPages)
{
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // With the fixture folder as the only search path the shipped tables are out of reach.
    files->setSearchPaths(std::vector<std::string>{zrtest::DataFixtureDir()});
    ZR_DataShowPic* data = ZR_DataShowPic::getInstance();
    EXPECT_EQ(0u, data->getGerWeiArray()->count());
    EXPECT_EQ(0u, data->getEquipTreasureArray()->count());
    EXPECT_FALSE(data->initEquipHorseTemplete());
    // The search path is shared by the whole process and has to be put back for the tests that
    // follow.
    files->setSearchPaths(std::vector<std::string>());
    zrtest::UseShippedResources();
}

// The steps run on one instance and build on each other, so their order matters. A payload is one
// byte of kind, a two-byte count and two-byte ids, high byte first: 27 11 is 10001 and 0B B9 is
// 3001.
TEST_F(HandbookDataTest, CollectedListsFollowTheRepliesAndPushes)
{
    ZR_DataShowPic* data = ZR_DataShowPic::getInstance();
    struct Step {
        unsigned short id;
        const char* payload;
        // The full content of both lists after the step, not just what the step changes.
        std::vector<int> generals;
        std::vector<int> equipment;
    };
    const Step steps[] = {
        // kind 1, three generals
        {11602, "01 00 03 27 11 27 12 27 13", {10001, 10002, 10003}, {}},
        // kind 2 pushes 3001, 3002, then 3001 again: duplicates are kept
        {11603, "02 00 02 0B B9 0B BA", {10001, 10002, 10003}, {3001, 3002}},
        {11603, "02 00 01 0B B9", {10001, 10002, 10003}, {3001, 3002, 3001}},
        // a list of kind 2 replaces its own list only
        {11602, "02 00 01 0B BB", {10001, 10002, 10003}, {3003}},
        // kind 3 changes nothing
        {11602, "03 00 01 0B BB", {10001, 10002, 10003}, {3003}},
        // a push of generals cut short keeps what it could read
        {11603, "01 00 03 27 14 27", {10001, 10002, 10003, 10004}, {3003}},
        // kind 1 with count 0 empties the generals
        {11602, "01 00 00", {}, {3003}},
        // a list whose count is cut short still empties its kind
        {11602, "02 00", {}, {}},
        // no kind at all: nothing changes
        {11603, "", {}, {}},
        // an id the handler does not take
        {11604, "01 00 01", {}, {}},
    };
    for (const Step& step : steps)
    {
        deliver(data, step.id, step.payload);
        EXPECT_EQ(step.generals, ids(data->getGerData())) << step.id << " " << step.payload;
        EXPECT_EQ(step.equipment, ids(data->getEquipData())) << step.id << " " << step.payload;
    }
}

// The collected id goes with the old instance, while the picture tables are read again and Wei has
// its three entries back.
TEST_F(HandbookDataTest, DestroyStartsOverWithEmptyCollectedLists)
{
    deliver(ZR_DataShowPic::getInstance(), 11602, "01 00 01 27 11");
    ASSERT_EQ(1u, ZR_DataShowPic::getInstance()->getGerData()->count());
    ZR_DataShowPic::destroyInstance();
    ZR_DataShowPic* again = ZR_DataShowPic::getInstance();
    EXPECT_EQ(0u, again->getGerData()->count());
    EXPECT_EQ(3u, again->getGerWeiArray()->count());
}

TEST_F(HandbookDataTest, RequestCarriesTheKindAndAwaitsTheList)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    ASSERT_TRUE(zrtest::ConnectClient(server));
    ZR_DataShowPic* data = ZR_DataShowPic::getInstance();
    EXPECT_TRUE(data->cs_gather_get_list(1));
    EXPECT_TRUE(data->cs_gather_get_list(2));
    // One frame goes out before the two requests, so these are at index 1 and 2. In each, 2D 51 is
    // 11601 and the last byte is the kind.
    ASSERT_TRUE(server.waitForFrames(3));
    std::vector<zrtest::Bytes> frames = server.frames();
    EXPECT_EQ("00 06 00 2D 51 01", zrtest::ToHex(frames[1]));
    EXPECT_EQ("00 06 00 2D 51 02", zrtest::ToHex(frames[2]));

    // The list the server answers with reaches the singleton through the dispatcher.
    server.send(zrtest::LoopbackGameServer::Frame(11602, zrtest::HexBytes("01 00 01 27 15")));
    // Replies are dispatched while frames run, so the wait has to pump a frame before each look at
    // the list.
    ASSERT_TRUE(zrtest::WaitUntil([&] {
        zrtest::PumpFrames(1);
        return data->getGerData()->count() == 1;
    }));
    EXPECT_EQ((std::vector<int>{10005}), ids(data->getGerData()));
    // Done here and not left to TearDown because the server is a local of this test and is already
    // gone when TearDown runs.
    ZR_DataShowPic::destroyInstance();
    SocketClient::destroyInstance();
}

}  // namespace

}  // namespace test_handbook_data
