// Public notices: the request carries the highest id held; the reply sets the
// login notice ids and adds the notices it brings, keeping earlier ones.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Startup/ZR_PublicNoticeData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_public_notice {

// Builds replies to the public notice request by hand and checks what ZR_PublicNoticeData keeps of
// them. noticePayload writes the payload in wire order, and deliver frames it and hands it
// straight to sc_message_notice, with no socket between. The test of the request opens a loopback
// connection instead, since it looks at the bytes that go out. The notice data is a singleton, so
// within a test each reply builds on what the earlier ones left, and the fixture destroys it
// afterwards.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

struct Notice {
    unsigned int id;
    std::string title, text;
};

// High byte first: 0x0102 goes out as 01 02. put32 is built on this, so it keeps the same order.
void put16(Bytes& b, unsigned short v)
{
    b.push_back(v >> 8);
    b.push_back(v & 0xFF);
}
void put32(Bytes& b, unsigned int v)
{
    put16(b, v >> 16);
    put16(b, v & 0xFFFF);
}
// The length counts bytes, not characters; an empty text is just 00 00.
void putText(Bytes& b, const std::string& s)
{
    put16(b, (unsigned short)s.size());
    b.insert(b.end(), s.begin(), s.end());
}

// Both lists have a 16-bit count in front and ids take four bytes, so the login ids {9, 3} fill
// ten bytes before the notice count.
Bytes noticePayload(const std::vector<unsigned int>& loginIds, const std::vector<Notice>& notices)
{
    Bytes b;
    put16(b, (unsigned short)loginIds.size());
    for (unsigned int id : loginIds) put32(b, id);
    put16(b, (unsigned short)notices.size());
    for (const Notice& n : notices) {
        put32(b, n.id);
        putText(b, n.title);
        putText(b, n.text);
    }
    return b;
}

// Reads past the length, the byte after it and the id, so that the handler starts at the payload.
// A failed ASSERT in here leaves this helper only; the calling test goes on.
void deliver(const Bytes& payload)
{
    SerBuffer buffer;
    FillReplyBuffer(buffer, ToHex(LoopbackGameServer::Frame(10303, payload)));
    unsigned short id = 0;
    buffer.Reset();
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    ASSERT_TRUE(buffer.ReadUINT16(&id));
    ASSERT_EQ(10303, id);
    ZR_PublicNoticeData::getInstance()->sc_message_notice(&buffer);
}

class PublicNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        CCDirector* director = CCDirector::sharedDirector();
        if (!director->getRunningScene()) director->runWithScene(CCScene::create());
        director->mainLoop(0.0f);
    }
    void TearDown() override
    {
        // Puts the highest id back to 0, which the tests of the login ids and of the request count
        // on at their start.
        ZR_PublicNoticeData::destroyInstance();
        SocketClient::destroyInstance();
    }
};

}  // namespace

TEST_F(PublicNoticeTest, RepliesSetTheLoginIdsAndKeepEarlierNotices)
{
    ZR_PublicNoticeData* data = ZR_PublicNoticeData::getInstance();
    EXPECT_EQ(0u, data->getMaxNoticeId());
    EXPECT_EQ("", data->getTopNotice());

    // The record of 5 comes last but the highest id is 9, so it is a maximum and not the last id
    // read. The first login id picks the top notice, the second the content notice.
    deliver(noticePayload({3, 9}, {{3, "t", "three"}, {9, "", "nine"}, {5, "t", "five"}}));
    EXPECT_EQ(9u, data->getMaxNoticeId());
    EXPECT_EQ("three", data->getTopNotice());
    EXPECT_EQ("nine", data->getContentNotice());

    // One login id: only the top notice changes; a repeated id keeps its text.
    deliver(noticePayload({5}, {{9, "t", "other"}, {12, "t", ""}}));
    // Notice 5 came with the first reply, not this one: a login id may name a notice held from
    // before.
    EXPECT_EQ("five", data->getTopNotice());
    EXPECT_EQ("nine", data->getContentNotice());
    EXPECT_EQ(12u, data->getMaxNoticeId());

    // More than two login ids: the first two count, the records still follow.
    deliver(noticePayload({12, 3, 99}, {{20, "t", "twenty"}}));
    // Empty because notice 12 was stored with an empty text; getNotice(7) below gives the same for
    // an id that never came.
    EXPECT_EQ("", data->getTopNotice());
    EXPECT_EQ("three", data->getContentNotice());
    EXPECT_EQ("twenty", data->getNotice(20));
    EXPECT_EQ("", data->getNotice(7));
}

TEST_F(PublicNoticeTest, AShortReplyChangesNothing)
{
    ZR_PublicNoticeData* data = ZR_PublicNoticeData::getInstance();
    deliver(noticePayload({3, 9}, {{3, "t", "three"}, {9, "t", "nine"}}));
    Bytes whole = noticePayload({9, 3}, {{30, "t", "thirty"}, {31, "t", "thirty-one"}});
    // The cuts fall in the login id count (1), the first login id (5), the second (9), the first
    // notice's id (14) and the last character of the last text. At that last cut notice 30 is
    // complete, yet the highest id must stay 9: nothing counts until the whole reply has been
    // read.
    const size_t cuts[] = {1, 5, 9, 14, whole.size() - 1};
    for (size_t cut : cuts) {
        deliver(Bytes(whole.begin(), whole.begin() + cut));
        EXPECT_EQ("three", data->getTopNotice()) << cut;
        EXPECT_EQ("nine", data->getContentNotice()) << cut;
        EXPECT_EQ(9u, data->getMaxNoticeId()) << cut;
    }
}

TEST_F(PublicNoticeTest, RequestCarriesTheHighestIdHeld)
{
    LoopbackGameServer server;
    SocketClient::getInstance();
    PumpFrames(1);
    ASSERT_TRUE(ConnectClient(server));
    // ConnectClient sends a request of its own, so the comparison below starts after the frames
    // already there.
    size_t first = server.frames().size();
    ZR_PublicNoticeData* data = ZR_PublicNoticeData::getInstance();
    data->cs_message_notice();
    deliver(noticePayload({}, {{3, "t", "a"}, {9, "t", "b"}, {5, "t", "c"}}));
    data->cs_message_notice();
    // The frames reach the server on the socket's own time, so wait for both; 28 3E is 10302, the
    // id of the request.
    ASSERT_TRUE(WaitUntil([&] {
        size_t n = 0;
        for (const Bytes& f : server.frames()) n += f.size() > 4 && f[3] == 0x28 && f[4] == 0x3E;
        return n == 2;
    }));
    std::vector<std::string> sent;
    std::vector<Bytes> frames = server.frames();
    for (size_t i = first; i < frames.size(); ++i)
        if (frames[i][3] == 0x28 && frames[i][4] == 0x3E) sent.push_back(ToHex(frames[i]));
    EXPECT_EQ((std::vector<std::string>{"00 09 00 28 3E 00 00 00 00", "00 09 00 28 3E 00 00 00 09"}), sent);
}

// Three login ids: the third is read past, so the notice list is read from
// its own offset.
TEST_F(PublicNoticeTest, ExtraLoginIdsAreSkipped)
{
    SerBuffer buffer;
    // The login ids are 7, 8 and 9, then comes one notice, 8, with the title "t" and the text
    // "ok". A reader stopping after two ids would take the first half of the 9, 00 00, for the
    // notice count and find no notices.
    FillReplyBuffer(buffer,
                    "00 20 00 28 3F"
                    " 00 03 00 00 00 07 00 00 00 08 00 00 00 09"
                    " 00 01 00 00 00 08 00 01 74 00 02 6F 6B");
    buffer.Reset();
    buffer.SkipUINT16();
    buffer.SkipUINT8();
    buffer.SkipUINT16();
    ZR_PublicNoticeData* data = ZR_PublicNoticeData::getInstance();
    data->sc_message_notice(&buffer);
    EXPECT_EQ(8u, data->getMaxNoticeId());
    EXPECT_EQ("ok", data->getContentNotice());
    EXPECT_EQ("", data->getTopNotice());
}

}  // namespace test_public_notice
