#ifndef ZR_TEST_HEX_BYTES_H
#define ZR_TEST_HEX_BYTES_H

// Byte fixtures written as hex text: "00 05 00 27 1D" -> {0x00, 0x05, 0x00, 0x27, 0x1D}.
// Spaces, tabs, new lines and '-' or ':' between bytes are ignored; a stray
// character or an odd digit count fails the calling test.

#include <cstddef>
#include <string>
#include <vector>

class SerBuffer;

namespace zrtest {

std::vector<unsigned char> HexBytes(const std::string& text);

// "00 05 00 27 1D" (upper-case digits, one space between bytes).
std::string ToHex(const void* data, size_t len);
std::string ToHex(const std::vector<unsigned char>& bytes);
std::string ToHex(const std::vector<char>& bytes);

// An unsigned value as `bytes` big-endian bytes of hex, each followed by a
// space ("00 2A " for 42 in two), so that fixtures are built by concatenation.
std::string HexOf(unsigned long long value, int bytes);

// A reply handler's buffer as the receive thread builds it from a wire frame
// written as hex (length, flag, id, payload): the bytes after the wire length,
// prefixed with their own u16 count. The read position is 0.
void FillReplyBuffer(SerBuffer& out, const std::string& wireFrameHex);

}  // namespace zrtest

#endif
