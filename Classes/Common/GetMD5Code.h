#ifndef __GET_MD5_CODE_H__
#define __GET_MD5_CODE_H__

#include <cstddef>
#include <string>

// MD5 (RFC 1321) of `length` bytes as 32 lowercase hexadecimal characters and
// a terminating zero, written into `out` (33 bytes).
void GetMD5Code(const void* bytes, size_t length, char* out);

// The same digest of a text's bytes.
std::string GetMD5Code(const std::string& text);

#endif
