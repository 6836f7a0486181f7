// Frame reading from a scripted byte stream: pieces, big frames, short and bad lengths.

#include "HexBytes.h"
#include "SocketFrameReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <deque>

namespace test_socketframes {

using zrtest::HexBytes;
using zrtest::ToHex;

namespace {

// Hands out scripted pieces; an empty piece is a time-out (EAGAIN); after the
// script the stream ends.
struct ScriptedStream {
    std::deque<std::vector<unsigned char>> pieces;
    unsigned long largestAsk = 0;
    int reads = 0;

    static long read(void* ctx, char* buf, unsigned long len)
    {
        ScriptedStream* s = (ScriptedStream*)ctx;
        ++s->reads;
        if (len > s->largestAsk) s->largestAsk = len;
        if (s->pieces.empty()) return 0;
        std::vector<unsigned char>& p = s->pieces.front();
        if (p.empty()) {
            s->pieces.pop_front();
            errno = EAGAIN;
            return -1;
        }
        unsigned long n = std::min<unsigned long>(len, p.size());
        memcpy(buf, p.data(), n);
        p.erase(p.begin(), p.begin() + n);
        if (p.empty()) s->pieces.pop_front();
        return (long)n;
    }

    // Splits `bytes` into pieces of the given sizes (the rest as one last piece).
    void add(const std::vector<unsigned char>& bytes, std::vector<size_t> sizes = {})
    {
        size_t at = 0;
        for (size_t n : sizes) {
            pieces.emplace_back(bytes.begin() + at, bytes.begin() + at + n);
            at += n;
        }
        if (at < bytes.size()) pieces.emplace_back(bytes.begin() + at, bytes.end());
    }
};

}  // namespace

TEST(SocketFrameReader, FrameInPiecesOfOneThreeFive)
{
    ScriptedStream s;
    s.add(HexBytes("00 09 00 27 1E 5F 00 00 01"), {1, 3, 5});
    SocketFrameReader r(&ScriptedStream::read, &s);
    std::vector<char> body;
    EXPECT_EQ(9, r.readFrame(body));
    EXPECT_EQ("00 27 1E 5F 00 00 01", ToHex(body));
    EXPECT_EQ(0, r.readFrame(body));
}

TEST(SocketFrameReader, ThreeThousandByteFrameInReadsOfAtMost1024)
{
    std::vector<unsigned char> frame = {0x0B, 0xB8, 0x00, 0x27, 0x1E};
    for (int i = 5; i < 3000; ++i) frame.push_back((unsigned char)i);
    ScriptedStream s;
    s.add(frame);
    SocketFrameReader r(&ScriptedStream::read, &s);
    std::vector<char> body;
    ASSERT_EQ(3000, r.readFrame(body));
    ASSERT_EQ(2998u, body.size());
    EXPECT_EQ(0, memcmp(body.data(), frame.data() + 2, 2998));
    EXPECT_LE(s.largestAsk, 1024u);
    EXPECT_GE(s.reads, 3);
}

TEST(SocketFrameReader, SeveralFramesInOneRead)
{
    ScriptedStream s;
    s.add(HexBytes("00 05 00 27 1E  00 06 01 00 07 2A  00 05 00 00 01"));
    SocketFrameReader r(&ScriptedStream::read, &s);
    std::vector<char> body;
    EXPECT_FALSE(r.frameBuffered());
    EXPECT_EQ(5, r.readFrame(body));
    EXPECT_EQ("00 27 1E", ToHex(body));
    EXPECT_TRUE(r.frameBuffered());
    EXPECT_EQ(6, r.readFrame(body));
    EXPECT_EQ("01 00 07 2A", ToHex(body));
    EXPECT_TRUE(r.frameBuffered());
    EXPECT_EQ(5, r.readFrame(body));
    EXPECT_EQ("00 00 01", ToHex(body));
    EXPECT_FALSE(r.frameBuffered());
    EXPECT_EQ(1, s.reads);
}

// A time-out in the middle of a frame keeps what has arrived.
TEST(SocketFrameReader, TimeOutMidFrameKeepsPartialFrame)
{
    ScriptedStream s;
    s.add(HexBytes("00 07 00"));
    s.pieces.push_back({});  // time-out
    s.add(HexBytes("27 1E AA BB"));
    SocketFrameReader r(&ScriptedStream::read, &s);
    std::vector<char> body;
    errno = 0;
    EXPECT_EQ(-1, r.readFrame(body));
    EXPECT_EQ(EAGAIN, errno);
    EXPECT_EQ(7, r.readFrame(body));
    EXPECT_EQ("00 27 1E AA BB", ToHex(body));
}

TEST(SocketFrameReader, StreamEndingMidFrameYieldsNoFrame)
{
    ScriptedStream s;
    s.add(HexBytes("00 05 00 27 1E  00 20 00 27"));
    SocketFrameReader r(&ScriptedStream::read, &s);
    std::vector<char> body;
    EXPECT_EQ(5, r.readFrame(body));
    EXPECT_FALSE(r.frameBuffered());  // only part of the next frame is here
    body.clear();
    EXPECT_EQ(0, r.readFrame(body));
    EXPECT_TRUE(body.empty());
}

// A length below 5 (no room for the flag byte and the id) is no frame of the
// server's: the stream is out of step, reported at once with the length.
TEST(SocketFrameReader, LengthsBelowFiveAreOutOfStep)
{
    struct Case {
        const char* bytes;
        unsigned int length;
    } cases[] = {
        {"00 00 00 05 00 27 1E", 0},
        {"00 01 00 05 00 27 1E", 1},
        {"00 02 00 05 00 27 1E", 2},
        {"00 04 01 02 00 05 00 27 1E", 4},
        {"00 05 00 27 1E 00 03 09", 3},  // after a whole frame
    };
    for (const Case& c : cases) {
        ScriptedStream s;
        s.add(HexBytes(c.bytes));
        SocketFrameReader r(&ScriptedStream::read, &s);
        std::vector<char> body;
        errno = 0;
        int n = r.readFrame(body);
        if (n == 5) n = r.readFrame(body);
        EXPECT_EQ(-1, n) << c.bytes;
        EXPECT_EQ(EPROTO, errno) << c.bytes;
        EXPECT_EQ(c.length, r.badLength()) << c.bytes;
    }
}

TEST(SocketFrameReader, LargestFrame)
{
    std::vector<unsigned char> frame = {0xFF, 0xFF, 0x00, 0x00, 0x01};
    frame.resize(65535, 0x5A);
    ScriptedStream s;
    s.add(frame, {2, 1000, 7});
    SocketFrameReader r(&ScriptedStream::read, &s);
    std::vector<char> body;
    EXPECT_EQ(65535, r.readFrame(body));
    EXPECT_EQ(65533u, body.size());
    EXPECT_LE(s.largestAsk, 1024u);
}

}  // namespace test_socketframes
