/*
 * Converts between bytes and hex text for test fixtures and fills reply buffers from such text.
 * Parsing reports bad text as a test failure and returns the bytes read so far, so a caller goes
 * on with a shortened result.
 */
#include "HexBytes.h"

#include "SerBuffer.h"

#include <gtest/gtest.h>

namespace zrtest {

static int digitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<unsigned char> HexBytes(const std::string& text)
{
    std::vector<unsigned char> out;
    // Holds the first digit of a pair, or -1 between bytes. For "2A" it becomes 2, then 'A' gives
    // 2 * 16 + 10 = 42 and it returns to -1.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '-' || c == ':') {
            // A separator may stand between bytes but not inside one: "2 A" fails here.
            if (high >= 0) {
                ADD_FAILURE() << "hex fixture: odd digit before separator in \"" << text << "\"";
                return out;
            }
            continue;
        }
        int v = digitValue(c);
        if (v < 0) {
            ADD_FAILURE() << "hex fixture: bad character '" << c << "' in \"" << text << "\"";
            return out;
        }
        if (high < 0) {
            high = v;
        } else {
            out.push_back((unsigned char)(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0) ADD_FAILURE() << "hex fixture: odd number of digits in \"" << text << "\"";
    return out;
}

std::string HexOf(unsigned long long value, int bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Runs from the highest byte down. Bits above the requested width are dropped: 0x12345 in two
    // bytes gives "23 45 ".
    for (int i = bytes - 1; i >= 0; --i) {
        const unsigned int b = (unsigned int)((value >> (8 * i)) & 0xFF);
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

std::string ToHex(const void* data, size_t len)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    const unsigned char* p = (const unsigned char*)data;
    for (size_t i = 0; i < len; ++i) {
        if (i) out += ' ';
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

std::string ToHex(const std::vector<unsigned char>& bytes)
{
    return ToHex(bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

std::string ToHex(const std::vector<char>& bytes)
{
    return ToHex(bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

void FillReplyBuffer(SerBuffer& out, const std::string& wireFrameHex)
{
    std::vector<unsigned char> frame = HexBytes(wireFrameHex);
    if (frame.size() < 2) {
        ADD_FAILURE() << "reply fixture shorter than its length field";
        return;
    }
    // Skips the two length bytes without comparing them with the real size: "00 05 00 27 1D"
    // passes on 00 27 1D. Reset then lets the handler read from the start.
    out.Write(frame.data() + 2, (unsigned int)(frame.size() - 2));
    out.Reset();
}

}  // namespace zrtest
