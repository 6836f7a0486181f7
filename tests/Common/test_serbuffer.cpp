// Message buffer and byte order: the byte-exact frames and the read rules.

#include "ByteOrder.h"
#include "HexBytes.h"
#include "SerBuffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace test_serbuffer {

using zrtest::HexBytes;
using zrtest::ToHex;

// Renders the stored bytes from the start, including the two length bytes of a framed message.
static std::string bufferHex(const SerBuffer& b)
{
    return ToHex(b.GetData(), b.GetLength());
}

// Writes the bytes without WriteBegin and WriteEnd, so the first byte of the hex text is also the
// first byte read.
static void loadBytes(SerBuffer& b, const std::string& hex)
{
    std::vector<unsigned char> bytes = HexBytes(hex);
    for (unsigned char c : bytes) b.WriteUINT8(c);
}

// WriteBegin reserves two bytes and WriteEnd fills in the total length, counting those two: 2 + 1
// + 2 = 5. The id 10013 is 0x271D, sent high byte first.
TEST(SerBuffer, HeartbeatRequestIsFiveBytes)
{
    SerBuffer b;
    b.WriteBegin();
    b.WriteUINT8(0);
    b.WriteUINT16(10013);
    // This has to come last, since the length it stores covers only what has been written so far.
    b.WriteEnd();
    EXPECT_EQ("00 05 00 27 1D", bufferHex(b));
}

// Numbers are written high byte first. Text gets a two-byte count of bytes, not characters, so the
// single character in the UTF-8 row has the count 3.
TEST(SerBuffer, WritersAppendBigEndian)
{
    struct Case {
        const char* name;
        std::function<void(SerBuffer&)> write;
        const char* bytes;
    } cases[] = {
        {"u8", [](SerBuffer& b) { b.WriteUINT8(0xAB); }, "AB"},
        {"u16", [](SerBuffer& b) { b.WriteUINT16(0x1234); }, "12 34"},
        {"u32", [](SerBuffer& b) { b.WriteUINT32(0x01020304u); }, "01 02 03 04"},
        {"u64", [](SerBuffer& b) { b.WriteUINT64(0x0102030405060708ull); }, "01 02 03 04 05 06 07 08"},
        {"text", [](SerBuffer& b) { b.Write("abc", 3); }, "00 03 61 62 63"},
        {"empty text", [](SerBuffer& b) { b.Write("", 0); }, "00 00"},
        {"utf-8 text", [](SerBuffer& b) { b.Write("\xE5\xB8\x90", 3); }, "00 03 E5 B8 90"},
    };
    for (const Case& c : cases) {
        SerBuffer b;
        b.WriteUINT8(0x7F);  // writes append after what is there
        c.write(b);
        EXPECT_EQ(std::string("7F ") + c.bytes, bufferHex(b)) << c.name;
    }
}

// The length is 2 for itself, 1 for the flag, 2 for the id, 2 + 3 for the counted text and 4 for
// the number: 14, or 0x0E.
TEST(SerBuffer, FramedRequestWithPayload)
{
    SerBuffer b;
    b.WriteBegin();
    b.WriteUINT8(0);
    b.WriteUINT16(12301);
    b.Write("1.0", 3);
    b.WriteUINT32(7);
    b.WriteEnd();
    EXPECT_EQ("00 0E 00 30 0D 00 03 31 2E 30 00 00 00 07", bufferHex(b));
}

// The payload of 65541 bytes plus the length field makes 65543, and 65543 - 65536 = 7. Only the
// stored length wraps; the buffer still holds all the bytes.
TEST(SerBuffer, LengthBeyondU16WrapsModulo65536)
{
    SerBuffer b;
    b.WriteBegin();
    for (int i = 0; i < 65536 + 5; ++i) b.WriteUINT8(1);
    b.WriteEnd();
    ASSERT_EQ(65536u + 7u, b.GetLength());
    EXPECT_EQ("00 07", ToHex(b.GetData(), 2));
}

TEST(SerBuffer, EmptyBufferHasNoData)
{
    SerBuffer b;
    EXPECT_EQ(nullptr, b.GetData());
    EXPECT_EQ(0u, b.GetLength());
    unsigned char v = 9;
    EXPECT_FALSE(b.ReadUINT8(&v));
    EXPECT_EQ(9, v);
}

// The readers share one position, so the calls must follow the order of the loaded bytes: 1, 2, 4,
// 8 and 2. Numbers are converted from big-endian, while the raw read copies bytes in stored order.
// Reset returns to the first byte and keeps the data.
TEST(SerBuffer, ReadersConvertAndAdvance)
{
    SerBuffer b;
    loadBytes(b, "AB 12 34 01 02 03 04 00 00 00 00 00 00 01 02 CA FE");
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    unsigned int u32 = 0;
    unsigned long long u64 = 0;
    unsigned char raw[2] = {0, 0};
    EXPECT_TRUE(b.ReadUINT8(&u8));
    EXPECT_TRUE(b.ReadUINT16(&u16));
    EXPECT_TRUE(b.ReadUINT32(&u32));
    EXPECT_TRUE(b.ReadUINT64(&u64));
    EXPECT_TRUE(b.Read(raw, 2));
    EXPECT_EQ(0xAB, u8);
    EXPECT_EQ(0x1234, u16);
    EXPECT_EQ(0x01020304u, u32);
    EXPECT_EQ(258ull, u64);
    EXPECT_EQ("CA FE", ToHex(raw, 2));
    EXPECT_FALSE(b.ReadUINT8(&u8));
    b.Reset();
    EXPECT_TRUE(b.ReadUINT8(&u8));
    EXPECT_EQ(0xAB, u8);
}

// A short read fails, leaves the destination untouched and consumes nothing.
TEST(SerBuffer, ShortReadsFailWithoutConsuming)
{
    struct Case {
        const char* name;
        const char* bytes;
        std::function<bool(SerBuffer&, unsigned char*)> read;
    } cases[] = {
        {"u16 over 1", "01", [](SerBuffer& b, unsigned char* d) { return b.ReadUINT16(d); }},
        {"u32 over 3", "01 02 03", [](SerBuffer& b, unsigned char* d) { return b.ReadUINT32(d); }},
        {"u64 over 7", "01 02 03 04 05 06 07", [](SerBuffer& b, unsigned char* d) { return b.ReadUINT64(d); }},
        {"raw 4 over 3", "01 02 03", [](SerBuffer& b, unsigned char* d) { return b.Read(d, 4); }},
    };
    for (const Case& c : cases) {
        SerBuffer b;
        loadBytes(b, c.bytes);
        // Eight bytes are enough for the widest read in the table. The fill value 0xEE occurs in
        // none of the inputs, so even a partial copy would show.
        unsigned char dst[8];
        memset(dst, 0xEE, sizeof(dst));
        EXPECT_FALSE(c.read(b, dst)) << c.name;
        for (unsigned char d : dst) EXPECT_EQ(0xEE, d) << c.name;
        unsigned char first = 0;
        EXPECT_TRUE(b.ReadUINT8(&first)) << c.name;
        EXPECT_EQ(0x01, first) << c.name;
    }
}

// The bytes are read by both forms of ReadString, which must agree. A zero count is reported as a
// failure although its two bytes are consumed. With "00 05 61 62" the count is consumed but the
// text is not, so the next byte is 61; an incomplete count consumes nothing.
TEST(SerBuffer, StringReads)
{
    struct Case {
        const char* name;
        const char* bytes;
        bool ok;
        const char* text;
        const char* nextByte;  // what a ReadUINT8 after the string read yields, or null for none
    } cases[] = {
        {"text", "00 03 61 62 63 7F", true, "abc", "7F"},
        {"zero count", "00 00 7F", false, "", "7F"},
        {"short bytes consume only the count", "00 05 61 62", false, "", "61"},
        {"no count", "01", false, "", "01"},
        {"nothing", "", false, "", nullptr},
    };
    for (const Case& c : cases) {
        SerBuffer a;
        loadBytes(a, c.bytes);
        char* s = a.ReadString();
        if (c.ok) {
            ASSERT_NE(nullptr, s) << c.name;
            EXPECT_STREQ(c.text, s) << c.name;
        } else {
            EXPECT_EQ(nullptr, s) << c.name;
        }
        // The returned string belongs to the caller and is released with free, which accepts the
        // null of a failed read.
        free(s);
        unsigned char next = 0;
        EXPECT_EQ(c.nextByte != nullptr, a.ReadUINT8(&next)) << c.name;
        if (c.nextByte) {
            EXPECT_EQ(c.nextByte, ToHex(&next, 1)) << c.name;
        }

        SerBuffer b;
        loadBytes(b, c.bytes);
        // The old content shows that a failed read empties the string, unlike the numeric reads,
        // which leave their destination alone.
        std::string out = "stale";
        EXPECT_EQ(c.ok, b.ReadString(out)) << c.name;
        EXPECT_EQ(c.text, out) << c.name;
        EXPECT_EQ(c.nextByte != nullptr, b.ReadUINT8(&next)) << c.name;
    }
}

// Skips are unchecked; once past the end every read must fail.
TEST(SerBuffer, SkipPastEndMakesReadsFail)
{
    SerBuffer b;
    loadBytes(b, "00 05 00 27");
    b.SkipUINT16();
    b.SkipUINT8();
    b.SkipUINT32();  // position 7 of 4
    unsigned char u8 = 1;
    unsigned short u16 = 2;
    unsigned int u32 = 3;
    unsigned long long u64 = 4;
    char raw = 5;
    std::string s = "x";
    EXPECT_FALSE(b.ReadUINT8(&u8));
    EXPECT_FALSE(b.ReadUINT16(&u16));
    EXPECT_FALSE(b.ReadUINT32(&u32));
    EXPECT_FALSE(b.ReadUINT64(&u64));
    // The position is 7 and the length 4, so an unsigned 4 - 7 would wrap to a huge remainder and
    // let this one-byte read through. The next call tries the largest possible size.
    EXPECT_FALSE(b.Read(&raw, 1));
    EXPECT_FALSE(b.Read(&raw, 0xFFFFFFFFu));
    EXPECT_EQ(nullptr, b.ReadString());
    EXPECT_FALSE(b.ReadString(s));
    EXPECT_EQ(1, u8);
    EXPECT_EQ(2, u16);
    EXPECT_EQ(3u, u32);
    EXPECT_EQ(4ull, u64);
    EXPECT_EQ(5, raw);
}

// The stored length counts only the bytes after the length field, 9 - 2 = 7, whereas WriteEnd
// counts the field as well. The payload starts after two length bytes, one flag byte and the
// two-byte id.
TEST(SerBuffer, ReplyHandlerLayout)
{
    SerBuffer b;
    zrtest::FillReplyBuffer(b, "00 09 00 27 1E 5F 00 00 01");
    EXPECT_EQ("00 07 00 27 1E 5F 00 00 01", bufferHex(b));
    unsigned short id = 0;
    unsigned int t = 0;
    b.Reset();
    b.SkipUINT16();
    b.SkipUINT8();
    EXPECT_TRUE(b.ReadUINT16(&id));
    EXPECT_TRUE(b.ReadUINT32(&t));
    EXPECT_EQ(10014, id);
    EXPECT_EQ(0x5F000001u, t);
}

// The swaps reverse the bytes whatever the byte order of the machine, so swapping twice restores
// the value.
TEST(ByteOrder, Swaps)
{
    EXPECT_EQ(0x3412, ByteOrder::SwapInt16(0x1234));
    EXPECT_EQ(0x78563412u, ByteOrder::SwapInt32(0x12345678u));
    EXPECT_EQ(0x0807060504030201ull, ByteOrder::SwapInt64(0x0102030405060708ull));
    EXPECT_EQ(0x1234, ByteOrder::SwapInt16(ByteOrder::SwapInt16(0x1234)));
}

// A read that wants more bytes than are left marks the buffer cut short until
// the next Reset; an empty counted string is no short read.
TEST(SerBuffer, ShortReadsAreRememberedUntilReset)
{
    struct Case {
        const char* bytes;
        std::function<bool(SerBuffer&)> read;
        // Says whether bytes ran out, which differs from whether the read failed: the "00 00" row
        // fails to give a string but is not cut short.
        bool cut;
    } cases[] = {
        {"01", [](SerBuffer& b) { unsigned char v; return b.ReadUINT8(&v); }, false},
        {"", [](SerBuffer& b) { unsigned char v; return b.ReadUINT8(&v); }, true},
        {"01", [](SerBuffer& b) { unsigned short v; return b.ReadUINT16(&v); }, true},
        {"01 02 03", [](SerBuffer& b) { unsigned int v; return b.ReadUINT32(&v); }, true},
        {"01 02 03 04 05 06 07", [](SerBuffer& b) { unsigned long long v; return b.ReadUINT64(&v); }, true},
        {"00 00", [](SerBuffer& b) { std::string s; return b.ReadString(s); }, false},
        {"00 03 61 62", [](SerBuffer& b) { std::string s; return b.ReadString(s); }, true},
        {"00", [](SerBuffer& b) { std::string s; return b.ReadString(s); }, true},
        {"61 62", [](SerBuffer& b) { char d[3]; return b.Read(d, 3); }, true},
    };
    for (const Case& c : cases) {
        SerBuffer b;
        loadBytes(b, c.bytes);
        b.Reset();
        EXPECT_FALSE(b.ReadCutShort()) << c.bytes;
        c.read(b);
        EXPECT_EQ(c.cut, b.ReadCutShort()) << c.bytes;
        unsigned char more;
        b.ReadUINT8(&more);  // a later read does not clear it
        // Checked only for rows already cut, because the extra read can itself run past the end:
        // in the first row the single byte is already gone.
        if (c.cut) EXPECT_TRUE(b.ReadCutShort()) << c.bytes;
        b.Reset();
        EXPECT_FALSE(b.ReadCutShort()) << c.bytes;
    }
}

}  // namespace test_serbuffer
