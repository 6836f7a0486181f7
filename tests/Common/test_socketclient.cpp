// Socket client end to end against the loopback game-server peer: registration
// order, one response per frame, purges, frames in pieces, connection ends and
// destruction with both threads blocked.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketTestSupport.h"

#include "cocoa/CCArray.h"
#include "platform/CCRenderWindow.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace test_socketclient {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

class SocketClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        ASSERT_NE(0, server.port());
        client = SocketClient::getInstance();
        PumpFrames(1);  // the scheduler's first update of a new timer only starts it
    }
    void TearDown() override
    {
        SocketClient::destroyInstance();
        for (RecordingOwner* o : owners) o->release();
    }
    RecordingOwner* owner()
    {
        owners.push_back(new RecordingOwner());
        return owners.back();
    }
    void listen(RecordingOwner* o, unsigned short id)
    {
        client->registerResponseObject(id, callfuncND_selector(RecordingOwner::onResponse), o);
    }
    // Frames until `o` has `count` responses (at most `limit` frames).
    bool pumpUntil(RecordingOwner* o, size_t count, int limit = 10)
    {
        for (int i = 0; i < limit && o->got.size() < count; ++i) PumpFrames(1);
        return o->got.size() >= count;
    }
    int registrationsOf(CCObject* o)
    {
        int n = 0;
        CCArray* callbacks = client->getCallbackArray();
        for (unsigned int i = 0; i < callbacks->count(); ++i)
            if (((SocketCallback*)callbacks->objectAtIndex(i))->getOwner() == o) ++n;
        return n;
    }

    LoopbackGameServer server;
    SocketClient* client = nullptr;
    std::vector<RecordingOwner*> owners;
};

}  // namespace

TEST_F(SocketClientTest, TwoOwnersServedOnSuccessiveFramesWithOwnBuffers)
{
    RecordingOwner* a = owner();
    RecordingOwner* b = owner();
    listen(a, 10302);
    listen(b, 10302);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 08 00 28 3E 01 02 03")));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 2; }));

    ASSERT_TRUE(pumpUntil(a, 1, 5));
    EXPECT_TRUE(b->got.empty()) << "one response per frame";
    PumpFrames(1);
    ASSERT_EQ(1u, b->got.size());
    EXPECT_EQ(a->got[0].frame + 1, b->got[0].frame);
    for (RecordingOwner* o : {a, b}) {
        EXPECT_EQ("00 06 00 28 3E 01 02 03", o->got[0].hex);
        EXPECT_EQ(6, o->got[0].length) << "buffer handed over at position 0";
        EXPECT_EQ(10302, o->got[0].id);
    }
    PumpFrames(1);
    EXPECT_TRUE(client->isDispatcherPaused());
}

TEST_F(SocketClientTest, HeartbeatReplyBytesReachEveryOwner)
{
    RecordingOwner* a = owner();
    listen(a, 10014);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 09 00 27 1E 5F 00 00 01")));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() >= 1; }));
    ASSERT_TRUE(pumpUntil(a, 1));
    EXPECT_EQ("00 07 00 27 1E 5F 00 00 01", a->got[0].hex);
}

TEST_F(SocketClientTest, RegistrationOnceUnregisterOnce)
{
    RecordingOwner* x = owner();
    listen(x, 10014);
    listen(x, 10014);
    EXPECT_EQ(1, registrationsOf(x));
    client->unregisterResponseObject(10014, x);
    EXPECT_EQ(0, registrationsOf(x));
    client->unregisterResponseObject(10014, x);  // nothing left: no effect
    EXPECT_EQ(0, registrationsOf(x));
}

TEST_F(SocketClientTest, UnregisterPurgesOnlyThatOwner)
{
    RecordingOwner* a = owner();
    RecordingOwner* b = owner();
    RecordingOwner* c = owner();
    listen(a, 10302);
    listen(b, 10302);
    listen(a, 10303);
    listen(c, 10303);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 05 00 28 3E  00 05 00 28 3F")));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 4; }));
    client->unregisterResponseObject(10302, a);
    EXPECT_EQ(3u, client->pendingResponseCount());
    PumpFrames(8);
    EXPECT_EQ(1u, a->got.size());  // its 10303 stays
    ASSERT_EQ(1u, b->got.size());
    ASSERT_EQ(1u, c->got.size());
    EXPECT_EQ(10303, a->got[0].id);
    EXPECT_EQ(10302, b->got[0].id);
    EXPECT_EQ(10303, c->got[0].id);
}

// Clearing the registrations (a reconnect) leaves the queued responses; an owner
// that unregisters afterwards still has its own purged, and the rest are
// delivered.
TEST_F(SocketClientTest, ClearKeepsQueuedResponsesUnregisterStillPurges)
{
    RecordingOwner* a = owner();
    RecordingOwner* b = owner();
    listen(a, 10302);
    listen(b, 10302);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 06 00 28 3E 07")));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 2; }));

    client->clearResponseObjects();
    EXPECT_EQ(0u, client->getCallbackArray()->count());
    EXPECT_EQ(2u, client->pendingResponseCount());

    client->unregisterResponseObject(10302, a);
    EXPECT_EQ(1u, client->pendingResponseCount());
    PumpFrames(4);
    EXPECT_TRUE(a->got.empty());
    ASSERT_EQ(1u, b->got.size());
    EXPECT_EQ("00 04 00 28 3E 07", b->got[0].hex);
}

TEST_F(SocketClientTest, DispatcherPausedWhileEmptyResumedByArrival)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    EXPECT_TRUE(client->isDispatcherPaused());
    ASSERT_TRUE(ConnectClient(server));
    PumpFrames(3);
    EXPECT_TRUE(client->isDispatcherPaused());
    ASSERT_TRUE(server.send(LoopbackGameServer::Frame(10302)));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 1; }));
    ASSERT_TRUE(pumpUntil(a, 1, 5));
    PumpFrames(1);
    EXPECT_TRUE(client->isDispatcherPaused());
}

// A reply queued while the dispatcher sleeps is handed over on the second frame
// after, never on the first: an owner gone from the stage before that frame (a
// removed layer lives until the frame's pool drains) is gone before its turn.
TEST_F(SocketClientTest, ReplyQueuedBetweenFramesIsHandledOnTheSecondFrame)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(LoopbackGameServer::Frame(10302)));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 1; }));
    ASSERT_TRUE(pumpUntil(a, 1, 5));  // the dispatcher's first run only starts its timer
    PumpFrames(2);
    ASSERT_TRUE(client->isDispatcherPaused());

    for (int reply = 1; reply <= 3; ++reply) {
        ASSERT_TRUE(server.send(LoopbackGameServer::Frame(10302, {(unsigned char)reply})));
        ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 1; }));
        PumpFrames(1);
        EXPECT_EQ((size_t)reply, a->got.size());
        PumpFrames(1);
        ASSERT_EQ((size_t)reply + 1, a->got.size());
        EXPECT_EQ(reply, HexBytes(a->got.back().hex).back());
        PumpFrames(1);
        EXPECT_TRUE(client->isDispatcherPaused());
    }
}

// The main loop sleeps while nothing is due: a reply arriving ends its wait, and
// the frames that follow deliver it, in order after those before it.
TEST_F(SocketClientTest, ReplyWakesTheSleepingLoop)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(LoopbackGameServer::Frame(10302)));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 1; }));
    ASSERT_TRUE(pumpUntil(a, 1, 5));
    PumpFrames(2);
    ASSERT_TRUE(client->isDispatcherPaused());

    while (ccRendererWaitForEvents(0)) {}  // the wakes of the first reply
    ASSERT_TRUE(server.send(LoopbackGameServer::Frame(10302, {7})));
    ASSERT_TRUE(server.send(LoopbackGameServer::Frame(10302, {8})));
    // each wait ends with a wake; a reply that woke nobody would leave it to its time-out
    for (int wakes = 0; a->got.size() < 3 && wakes < 10; ++wakes) {
        ASSERT_TRUE(ccRendererWaitForEvents(60));
        for (int i = 0; i < 10 && (client->pendingResponseCount() > 0 || !client->isDispatcherPaused()); ++i)
            PumpFrames(1);
    }
    ASSERT_EQ(3u, a->got.size());
    EXPECT_EQ(7, HexBytes(a->got[1].hex).back());
    EXPECT_EQ(8, HexBytes(a->got[2].hex).back());
}

// Replies that keep arriving while the dispatcher drains and pauses: none waits
// for a later arrival.
TEST_F(SocketClientTest, NoResponseLostAcrossPauses)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    const size_t total = 200;
    std::thread peer([&] {
        for (size_t i = 0; i < total; ++i) server.send(LoopbackGameServer::Frame(10302, {(unsigned char)i}));
    });
    bool done = WaitUntil([&] {
        PumpFrames(1);
        return a->got.size() == total;
    }, 20000);
    peer.join();
    ASSERT_TRUE(done) << a->got.size();
    for (size_t i = 0; i < total; ++i) EXPECT_EQ((unsigned char)i, HexBytes(a->got[i].hex).back());
}

TEST_F(SocketClientTest, ReplySplitAcrossReadsAndLargeReply)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    Bytes small = HexBytes("00 09 00 28 3E 5F 00 00 01");
    ASSERT_TRUE(server.sendPieces(small, {1, 3, 5}));
    Bytes payload(2995);
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = (unsigned char)(i * 7);
    Bytes large = LoopbackGameServer::Frame(10302, payload);
    ASSERT_EQ(3000u, large.size());
    ASSERT_TRUE(server.sendPieces(large, {700, 1500, 800}));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 2; }));
    ASSERT_TRUE(pumpUntil(a, 2));
    EXPECT_EQ("00 07 00 28 3E 5F 00 00 01", a->got[0].hex);
    Bytes expected = {0x0B, 0xB6};
    expected.insert(expected.end(), large.begin() + 2, large.end());
    EXPECT_EQ(ToHex(expected), a->got[1].hex);
}

// Silence longer than the receive time-out (1 s) in the middle of a frame: the
// connection stays up and the frame is whole when its rest arrives. Real time,
// as the time-out is the socket's own.
TEST_F(SocketClientTest, SilenceLongerThanTheReceiveTimeOutMidFrame)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    Bytes frame = HexBytes("00 0A 00 28 3E 01 02 03 04 05");
    ASSERT_TRUE(server.sendPieces(Bytes(frame.begin(), frame.begin() + 4), {1}));
    // Returns early only if the connection ends.
    EXPECT_FALSE(WaitUntil([] { return !SocketClient::getConnect(); }, 1500));
    PumpFrames(2);
    EXPECT_EQ(0u, client->pendingResponseCount());
    EXPECT_TRUE(a->got.empty());

    ASSERT_TRUE(server.send(Bytes(frame.begin() + 4, frame.end())));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 1; }));
    ASSERT_TRUE(pumpUntil(a, 1));
    EXPECT_EQ("00 08 00 28 3E 01 02 03 04 05", a->got[0].hex);
    EXPECT_TRUE(SocketClient::getConnect());
    EXPECT_EQ(1, server.connectionCount());
}

// A length below 5 puts the stream out of step: the connection ends at once
// and nothing after it is taken for a frame.
TEST_F(SocketClientTest, ShortFrameLengthEndsTheConnection)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 03 28  00 06 00 28 3E 09")));
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    ASSERT_TRUE(server.waitForClientClose());
    PumpFrames(3);
    EXPECT_EQ(0u, client->pendingResponseCount());
    EXPECT_TRUE(a->got.empty());
}

namespace {

size_t linesWith(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

Bytes flood(unsigned short id, size_t count)
{
    Bytes out;
    for (size_t i = 0; i < count; ++i) {
        Bytes one = LoopbackGameServer::Frame(id, Bytes{(unsigned char)(i >> 8), (unsigned char)i});
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

}  // namespace

// Pushes no one is registered for are dropped with one log line per id and
// connection, however many come.
TEST_F(SocketClientTest, PushesWithoutAnOwnerAreLoggedOncePerIdAndConnection)
{
    RecordingOwner* marker = owner();
    listen(marker, 700);
    // Every batch read before a marker has been delivered (and logged) by the
    // time the next marker is queued.
    auto sendAndSettle = [&](const Bytes& bytes) {
        size_t seen = marker->got.size() + client->pendingResponseCount();
        Bytes all = bytes;
        Bytes m = LoopbackGameServer::Frame(700, Bytes());
        all.insert(all.end(), m.begin(), m.end());
        ASSERT_TRUE(server.send(all));
        ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() >= seen + 1; }));
        ASSERT_TRUE(server.send(m));
        ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() >= seen + 2; }));
    };
    const std::string coin = "message 10109 has no owner";
    const std::string other = "message 10110 has no owner";
    ASSERT_TRUE(ConnectClient(server));
    testing::internal::CaptureStderr();
    sendAndSettle(flood(10109, 10000));
    sendAndSettle(flood(10110, 3));
    sendAndSettle(flood(10109, 500));
    std::string first = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1u, linesWith(first, coin)) << first.substr(0, 2000);
    EXPECT_EQ(1u, linesWith(first, other));
    EXPECT_EQ(0u, linesWith(first, "unregist"));

    // A new connection logs the id once again.
    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    ASSERT_TRUE(ConnectClient(server));
    testing::internal::CaptureStderr();
    sendAndSettle(flood(10109, 2000));
    std::string second = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1u, linesWith(second, coin)) << second.substr(0, 2000);
    EXPECT_EQ(2, server.connectionCount());
}

// An owner that lets go of its id while thousands of its responses wait purges
// them with one log line, not one a response.
TEST_F(SocketClientTest, PurgingAFloodIsLoggedOnce)
{
    RecordingOwner* a = owner();
    RecordingOwner* b = owner();
    listen(a, 10109);
    listen(b, 10109);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(flood(10109, 10000)));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 20000; }));
    ASSERT_TRUE(pumpUntil(a, 2));
    testing::internal::CaptureStderr();
    client->unregisterResponseObject(10109, a);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1u, linesWith(log, "s_socketResponseQueue unregist proto:10109")) << log.substr(0, 2000);
    const std::string count = "(" + std::to_string(10000 - a->got.size()) + " queued responses dropped)";
    EXPECT_NE(std::string::npos, log.find(count)) << log.substr(0, 2000);
    EXPECT_EQ(10000u - b->got.size(), client->pendingResponseCount());  // b's stay
    testing::internal::CaptureStderr();
    client->unregisterResponseObject(10109, a);  // nothing left to purge
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

TEST_F(SocketClientTest, RequestsWrittenInSendOrder)
{
    ASSERT_TRUE(ConnectClient(server));
    SendRequest(500, {1});
    SendRequest(501, {2, 3});
    SendRequest(502);
    ASSERT_TRUE(server.waitForFrames(4));
    std::vector<Bytes> frames = server.frames();
    std::vector<std::string> ours;
    for (const Bytes& f : frames)
        if (f.size() >= 5 && f[3] == 0x01 && f[4] >= 0xF4) ours.push_back(ToHex(f));
    ASSERT_EQ(3u, ours.size());
    EXPECT_EQ("00 06 00 01 F4 01", ours[0]);
    EXPECT_EQ("00 07 00 01 F5 02 03", ours[1]);
    EXPECT_EQ("00 05 00 01 F6", ours[2]);
}

// Buffers that are not one whole frame would put the stream out of step.
TEST_F(SocketClientTest, RequestThatIsNotAFrameIsNotSent)
{
    ASSERT_TRUE(ConnectClient(server));
    SocketRequest* unframed = new SocketRequest();
    unframed->getRequestData()->WriteUINT8(0);
    unframed->getRequestData()->WriteUINT16(600);
    EXPECT_FALSE(client->Send(unframed));
    unframed->release();
    SocketRequest* huge = new SocketRequest();
    huge->getRequestData()->WriteBegin();
    for (int i = 0; i < 70000; ++i) huge->getRequestData()->WriteUINT8(0);
    huge->getRequestData()->WriteEnd();
    EXPECT_FALSE(client->Send(huge));
    huge->release();
    SendRequest(601);
    ASSERT_TRUE(server.waitForFrames(2));
    EXPECT_EQ("00 05 00 02 59", ToHex(server.frames()[1]));
}

// The caller learns whether its request was queued: a null one is not, one sent
// with no connection up is (it opens the connection), as is one on the open
// connection.
TEST_F(SocketClientTest, SendTellsWhetherTheRequestWasQueued)
{
    EXPECT_FALSE(client->Send(nullptr));
    SocketClient::setServerIP("127.0.0.1");
    SocketClient::setServerPort(server.port());
    for (unsigned short id : {710, 711}) {
        SocketRequest* request = new SocketRequest();
        request->getRequestData()->WriteBegin();
        request->getRequestData()->WriteUINT8(0);
        request->getRequestData()->WriteUINT16(id);
        request->getRequestData()->WriteEnd();
        EXPECT_TRUE(client->Send(request)) << id;
        request->release();
    }
    ASSERT_TRUE(server.waitForFrames(2));
    EXPECT_EQ("00 05 00 02 C6", ToHex(server.frames()[0]));
    EXPECT_EQ("00 05 00 02 C7", ToHex(server.frames()[1]));
    EXPECT_EQ(1, server.connectionCount());
}

TEST_F(SocketClientTest, AddressSetAfterSend)
{
    SendRequest(700);
    EXPECT_FALSE(server.waitForConnection(1, 50));
    SocketClient::setServerIP("127.0.0.1");
    SocketClient::setServerPort(server.port());
    ASSERT_TRUE(server.waitForFrames(1, 5000));
    EXPECT_EQ("00 05 00 02 BC", ToHex(server.frames()[0]));
}

TEST_F(SocketClientTest, HostNameOrDottedAddress)
{
    int connections = 0;
    for (const char* host : {"localhost", "127.0.0.1"}) {
        SocketClient::setServerIP(host);
        SocketClient::setServerPort(server.port());
        SendRequest(704);
        ASSERT_TRUE(server.waitForConnection(++connections)) << host;
        ASSERT_TRUE(server.waitForFrames((size_t)connections)) << host;
        SocketClient::setConnect(false);  // the next request opens a new connection
    }
}

TEST_F(SocketClientTest, ServerClosingMidFrameEndsConnectionQueuesNothing)
{
    RecordingOwner* a = owner();
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 20 00 28 3E 01 02")));
    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    PumpFrames(3);
    EXPECT_EQ(0u, client->pendingResponseCount());
    EXPECT_TRUE(a->got.empty());
    // The next request opens a new connection.
    SendRequest(701);
    ASSERT_TRUE(server.waitForConnection(2));
}

TEST_F(SocketClientTest, ResponsesQueuedBeforeServerCloseStillDelivered)
{
    RecordingOwner* a = owner();
    listen(a, 10007);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 06 00 27 17 01")));
    server.closeConnection();
    ASSERT_TRUE(WaitUntil([] { return !SocketClient::getConnect(); }));
    ASSERT_TRUE(pumpUntil(a, 1));
    EXPECT_EQ("00 04 00 27 17 01", a->got[0].hex);
}

// A handler may unregister and release its own owner; the dispatcher keeps it
// alive until the handler returns, and the owner's other responses are purged.
TEST_F(SocketClientTest, HandlerReleasingItsOwner)
{
    RecordingOwner* a = new RecordingOwner();
    bool released = false;
    a->onGot = [&](RecordingOwner* self) {
        client->unregisterResponseObject(10302, self);
        self->release();
        released = true;
    };
    listen(a, 10302);
    ASSERT_TRUE(ConnectClient(server));
    ASSERT_TRUE(server.send(HexBytes("00 05 00 28 3E")));
    ASSERT_TRUE(WaitUntil([&] { return client->pendingResponseCount() == 1; }));
    for (int i = 0; i < 5 && !released; ++i) PumpFrames(1);
    EXPECT_TRUE(released);
    EXPECT_EQ(0u, client->pendingResponseCount());
}

TEST_F(SocketClientTest, DestroyWhileBothThreadsBlocked)
{
    ASSERT_TRUE(ConnectClient(server));
    // The send thread waits for requests and the receive thread in a read.
    EXPECT_EQ(1, SocketConnection::liveCount());
    SocketClient::destroyInstance();
    EXPECT_FALSE(SocketClient::isAlive());
    EXPECT_EQ(0, SocketConnection::liveCount()) << "threads left and connection freed";
    EXPECT_TRUE(server.waitForClientClose());

    client = SocketClient::getInstance();
    EXPECT_TRUE(SocketClient::isAlive());
    EXPECT_EQ("", SocketClient::getServerIP());
    EXPECT_EQ(0, SocketClient::getServerPort());
    EXPECT_FALSE(SocketClient::getConnect());
}

// The peer stops reading: the send thread blocks in a write, the receive thread
// in a read; destruction still ends both at once.
TEST_F(SocketClientTest, DestroyWhileTheWriteIsBlocked)
{
    ASSERT_TRUE(ConnectClient(server));
    server.setReading(false);
    Bytes big(60000, 0x55);
    for (int i = 0; i < 200; ++i) SendRequest(705, big);
    SocketClient::destroyInstance();
    EXPECT_FALSE(SocketClient::isAlive());
    EXPECT_EQ(0, SocketConnection::liveCount());
    server.setReading(true);
    client = SocketClient::getInstance();
}

TEST_F(SocketClientTest, DestroyWhileWaitingForAnAddress)
{
    SocketClient::setServerIP("");
    SendRequest(702);
    SocketClient::destroyInstance();
    EXPECT_FALSE(SocketClient::isAlive());
    EXPECT_EQ(0, SocketConnection::liveCount());
    client = SocketClient::getInstance();
}

TEST_F(SocketClientTest, DestroyRightAfterConnecting)
{
    for (int i = 0; i < 5; ++i) {
        SocketClient::setServerIP("127.0.0.1");
        SocketClient::setServerPort(server.port());
        SendRequest(703);
        SocketClient::destroyInstance();
        EXPECT_EQ(0, SocketConnection::liveCount());
        client = SocketClient::getInstance();
    }
}

TEST(SocketClientMac, HardwareAddressFormat)
{
    char* mac = SocketClient::getMacAddress();
    if (!mac) return;  // no interface with a hardware address here
    std::string s = mac;
    delete[] mac;
    ASSERT_EQ(12u, s.size());
    for (char c : s) EXPECT_TRUE(isxdigit((unsigned char)c) && !isupper((unsigned char)c)) << s;
    EXPECT_NE("000000000000", s);
}

// The count of requests sent grows with each whole frame handed over, but not
// with the heartbeat's or with a frame refused for its length.
TEST_F(SocketClientTest, RequestsSentCountLeavesOutTheHeartbeatAndRefusedFrames)
{
    ASSERT_TRUE(ConnectClient(server));
    const unsigned long long before = SocketClient::getRequestsSent();
    SendRequest(10420, HexBytes("01 02"));
    SendRequest(10013);
    SocketRequest* cut = new SocketRequest();
    cut->getRequestData()->WriteBegin();
    cut->getRequestData()->WriteUINT8(0);
    EXPECT_FALSE(client->Send(cut));
    cut->release();
    ASSERT_TRUE(server.waitForFrames(3));
    EXPECT_EQ(before + 1, SocketClient::getRequestsSent());
}

}  // namespace test_socketclient
