// The game-server login messages 12301/10001 on the loopback game server and
// the readers of their replies 12302/10002.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "Game/Login/ZR_LoginMessages.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Startup/DeviceHelper.h"

namespace test_login_messages {

using namespace zrtest;
using namespace cocos2d::extension;

namespace {

// The text in the form the message carries it, as hex: a two-byte length, high byte first, then
// the characters with no terminator. "abc" gives 00 03 61 62 63 and an empty string 00 00. The
// text must stay under 65536 bytes for its length to fit.
std::string Counted(const std::string& text)
{
    Bytes bytes = {(unsigned char)(text.size() >> 8), (unsigned char)text.size()};
    for (char c : text) bytes.push_back((unsigned char)c);
    return ToHex(bytes);
}

// The device address as the message carries it: "" when it can't be read.
std::string DeviceAddress()
{
    // The array belongs to the caller, so it is copied into a string before delete[]; deleting
    // null does nothing.
    char* mac = SocketClient::getMacAddress();
    std::string text = mac ? mac : "";
    delete[] mac;
    return text;
}

// What follows the five header bytes: two of length, one that the readers skip and two of message
// id. A frame with nothing after them gives an empty string.
std::string PayloadOf(const Bytes& frame)
{
    return frame.size() > 5 ? ToHex(Bytes(frame.begin() + 5, frame.end())) : std::string();
}

// The values the tests spell out in bytes: 123 is 00 00 00 7B, 86400 is 00 01 51 80 and server 7
// is 00 07. They live in a singleton and a static member, so a test that calls this has to reset
// both at its end.
void SetIdentity()
{
    ZR_ServerList* list = ZR_ServerList::getInstance();
    list->setAccid("123");
    list->setTimeStamp(86400);
    list->setAccName("abc");
    list->setServerKey("k");
    ZR_ServerList::m_nSelectServerid = 7;
}

}  // namespace

TEST(LoginMessages, AccountLoginFieldsInOrder)
{
    SetIdentity();
    SerBuffer data;
    ZR_LoginMessages::writeAccountLogin(&data);
    const std::string address = DeviceAddress();
    std::string payload = "00 00 00 7B 00 01 51 80 00 03 61 62 63 00 01 6B " + Counted(address) + " 00 07";
    Bytes bytes(data.GetData(), data.GetData() + data.GetLength());
    // The fixed 20 bytes are 4 and 4 for the numbers, 5 for "abc" and 3 for "k" with their
    // lengths, 2 for the address length and 2 for the server id.
    ASSERT_EQ(5 + 20 + address.size(), bytes.size());
    // The length field counts the whole frame, its own two bytes included: an address of 17
    // characters makes 42, sent as 00 2A.
    EXPECT_EQ(bytes.size(), (size_t)((bytes[0] << 8) | bytes[1]));
    EXPECT_EQ("00 27 11 " + payload, ToHex(Bytes(bytes.begin() + 2, bytes.end())));

    SerBuffer version;
    ZR_LoginMessages::writeVersion(&version);
    Bytes v(version.GetData(), version.GetData() + version.GetLength());
    // 30 0D is 12301. The comparison starts at the third byte because the length varies with the
    // version text.
    EXPECT_EQ("00 30 0D " + Counted(DeviceHelper::getVervion()), ToHex(Bytes(v.begin() + 2, v.end())));
    ZR_ServerList::destroyInstance();
    ZR_ServerList::m_nSelectServerid = 0;
}

TEST(LoginMessages, RepliesAsRead)
{
    struct VersionCase {
        const char* frame;
        bool read;
        unsigned char result;
    } versions[] = {
        {"00 06 00 30 0E 01", true, 1}, {"00 06 00 30 0E 02", true, 2}, {"00 06 00 30 0E 03", true, 3},
        {"00 05 00 30 0E", false, 0},
    };
    for (const VersionCase& c : versions) {
        SerBuffer buffer;
        FillReplyBuffer(buffer, c.frame);
        buffer.Reset();
        // The readers expect the buffer to stand at the payload, so the length, the third header
        // byte and the id are consumed first.
        buffer.SkipUINT16();
        buffer.SkipUINT8();
        unsigned short id = 0;
        ASSERT_TRUE(buffer.ReadUINT16(&id));
        // No case expects 9, so the frame without a payload passes only if the failing reader sets
        // the result to 0.
        unsigned char result = 9;
        EXPECT_EQ(c.read, ZR_LoginMessages::readVersionReply(&buffer, result)) << c.frame;
        EXPECT_EQ(c.result, result) << c.frame;
    }

    // The payload is a two-byte result, then one byte each for role, general and code. Those three
    // count only after result 1: "00 09 01 01 01" keeps its 9 and leaves hasRole false. A lone
    // "00" is too short even for the result.
    struct LoginCase {
        const char* payload;
        bool read;
        unsigned short result;
        bool hasRole, complete;
        unsigned char role, general, code;
    } logins[] = {
        {"00 01 01 01 02", true, 1, true, true, 1, 1, 2},
        {"00 01 00 07 00", true, 1, true, true, 0, 7, 0},
        {"00 01 01", true, 1, true, false, 1, 0, 0},  // as the loading scene's reply may come
        {"00 01", true, 1, false, false, 0, 0, 0},
        {"00 02", true, 2, false, false, 0, 0, 0},
        {"00 09 01 01 01", true, 9, false, false, 0, 0, 0},
        {"00", false, 0, false, false, 0, 0, 0},
    };
    for (const LoginCase& c : logins) {
        Bytes payload = HexBytes(c.payload);
        Bytes frame = LoopbackGameServer::Frame(10002, payload);
        SerBuffer buffer;
        FillReplyBuffer(buffer, ToHex(frame));
        buffer.Reset();
        buffer.SkipUINT16();
        buffer.SkipUINT8();
        unsigned short id = 0;
        ASSERT_TRUE(buffer.ReadUINT16(&id));
        ASSERT_EQ(10002, id);
        ZR_AccountLoginReply reply;
        EXPECT_EQ(c.read, ZR_LoginMessages::readAccountLoginReply(&buffer, reply)) << c.payload;
        EXPECT_EQ(c.result, reply.result) << c.payload;
        EXPECT_EQ(c.hasRole, reply.hasRoleState) << c.payload;
        EXPECT_EQ(c.complete, reply.complete) << c.payload;
        EXPECT_EQ(c.role, reply.roleState) << c.payload;
        if (c.complete) {
            EXPECT_EQ(c.general, reply.generalState) << c.payload;
            EXPECT_EQ(c.code, reply.codeDisplay) << c.payload;
        }
    }
}

// Both messages as the game server receives them, tagged with their replies.
TEST(LoginMessages, SentOnTheConnection)
{
    SocketConnection::setStartDelay(0);
    LoopbackGameServer server;
    server.answer(12301, LoopbackGameServer::Frame(12302, HexBytes("01")));
    server.answer(10001, LoopbackGameServer::Frame(10002, HexBytes("00 01 01 01 00")));
    SocketClient::getInstance();
    PumpFrames(1);  // the scheduler's first update of a new timer only starts it
    ASSERT_TRUE(ConnectClient(server));
    SetIdentity();
    RecordingOwner* owner = new RecordingOwner();
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(12302, callfuncND_selector(RecordingOwner::onResponse), owner);
    client->registerResponseObject(10002, callfuncND_selector(RecordingOwner::onResponse), owner);
    // Frames that arrived while connecting are left out by counting from here.
    size_t first = server.frames().size();

    ZR_LoginMessages::sendVersion();
    ZR_LoginMessages::sendAccountLogin();
    ASSERT_TRUE(server.waitForFrames(first + 2));
    // Replies reach the owner only as frames are pumped. The limit of 600 rounds lets a missing
    // reply end in the size check below instead of a hang.
    for (int i = 0; i < 600 && owner->got.size() < 2; ++i) {
        WaitUntil([&] { return client->pendingResponseCount() > 0; }, 5);
        PumpFrames(1);
    }

    std::vector<Bytes> frames = server.frames();
    std::vector<std::string> got;
    // The id is in bytes 3 and 4, high byte first. Frames with id 10013 are dropped, so one
    // arriving among the two messages doesn't upset the exact comparison.
    for (size_t i = first; i < frames.size(); ++i)
        if (frames[i].size() >= 5 && ((frames[i][3] << 8) | frames[i][4]) != 10013)
            got.push_back(std::to_string((frames[i][3] << 8) | frames[i][4]) + " " + PayloadOf(frames[i]));
    std::vector<std::string> expected = {
        "12301 " + Counted(DeviceHelper::getVervion()),
        "10001 00 00 00 7B 00 01 51 80 00 03 61 62 63 00 01 6B " + Counted(DeviceAddress()) + " 00 07"};
    EXPECT_EQ(expected, got);
    ASSERT_EQ(2u, owner->got.size());
    EXPECT_EQ(12302, owner->got[0].id);
    EXPECT_EQ(10002, owner->got[1].id);

    // The owner is unregistered before the test gives up the reference it got from new.
    client->unregisterResponseObject(12302, owner);
    client->unregisterResponseObject(10002, owner);
    owner->release();
    SocketClient::destroyInstance();
    ZR_ServerList::destroyInstance();
    ZR_ServerList::m_nSelectServerid = 0;
}

}  // namespace test_login_messages
