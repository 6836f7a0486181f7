// The one reply-head reader every reply handler goes through: where it leaves
// the buffer, and which heads it refuses.

#include "HexBytes.h"
#include "SerBuffer.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"

#include <gtest/gtest.h>

namespace test_reply_head {

USING_NS_CC_EXT;

namespace {

struct ResponseHolder {
    SocketResponse* response = new SocketResponse(nullptr);
    ~ResponseHolder() { response->release(); }
};

}  // namespace

TEST(ReplyHead, ReadsTheIdAndStopsAtThePayload)
{
    struct Case {
        const char* frame;  // wire frame: length, flag, id, payload
        bool read;
        unsigned short id;
        int firstPayloadByte;  // -1: nothing after the id
    } cases[] = {
        {"00 06 00 27 1E 5F", true, 10014, 0x5F},
        {"00 05 00 27 1E", true, 10014, -1},
        {"00 05 FF 00 01", true, 1, -1},  // the flag is skipped whatever it holds
        {"00 04 00 27", false, 0, -1},    // one byte of the id
        {"00 03 00", false, 0, -1},       // flag only
        {"00 02", false, 0, -1},          // nothing after the length
    };
    for (const Case& c : cases) {
        ResponseHolder h;
        zrtest::FillReplyBuffer(*h.response->getResponseData(), c.frame);
        unsigned short id = 0;
        SerBuffer* body = zr_replyBody(h.response, &id);
        ASSERT_EQ(c.read, body != nullptr) << c.frame;
        if (!body)
            continue;
        EXPECT_EQ(h.response->getResponseData(), body) << c.frame;
        EXPECT_EQ(c.id, id) << c.frame;
        unsigned char next = 0;
        EXPECT_EQ(c.firstPayloadByte >= 0, body->ReadUINT8(&next)) << c.frame;
        if (c.firstPayloadByte >= 0)
            EXPECT_EQ(c.firstPayloadByte, next) << c.frame;
    }
}

// Several owners can be handed the same response: each one reads from the head again.
TEST(ReplyHead, RewindsWhatAnEarlierHandlerRead)
{
    ResponseHolder h;
    zrtest::FillReplyBuffer(*h.response->getResponseData(), "00 07 00 27 1E 5F 60");
    unsigned short id = 0;
    SerBuffer* body = zr_replyBody(h.response, &id);
    ASSERT_NE(nullptr, body);
    unsigned long long tooMuch = 0;
    EXPECT_FALSE(body->ReadUINT64(&tooMuch));
    ASSERT_TRUE(body->ReadCutShort());

    id = 0;
    body = zr_replyBody(h.response, &id);
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(10014, id);
    EXPECT_FALSE(body->ReadCutShort());
    unsigned short payload = 0;
    EXPECT_TRUE(body->ReadUINT16(&payload));
    EXPECT_EQ(0x5F60, payload);
}

TEST(ReplyHead, NoResponseIsNoReply)
{
    unsigned short id = 7;
    EXPECT_EQ(nullptr, zr_replyBody(nullptr, &id));
    EXPECT_EQ(7, id);
}

}  // namespace test_reply_head
