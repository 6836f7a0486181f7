#ifndef __ZR_AESCRYPT_H__
#define __ZR_AESCRYPT_H__

#include <cstddef>
#include <cstdio>

// The AES Crypt stream format: AES-256 in CBC mode, the key stretched from
// the password with 8192 rounds of SHA-256, HMAC-SHA256 over the encrypted
// key block and over the body. Files are written in version 2; versions 0
// to 2 are read. Failures are told on the standard error stream.

// Encrypts everything `in` gives into `out` (version 2). `passwd` is the
// password in UTF-16LE (see passwd_to_utf16). 0 on success, -1 on failure.
int encrypt_stream(FILE* in, FILE* out, const unsigned char* passwd, int passlen);

// Decrypts a whole container. A new[] buffer of the plaintext followed by one
// zero byte (its length, without the zero, in `length` when given), which the
// caller deletes with delete[]; null on every failure (damaged, truncated or
// altered file, wrong password).
char* decrypt_streamTobuffer(FILE* in, const unsigned char* passwd, int passlen, size_t* length = nullptr);

// Converts `inlen` bytes of `in` from the current character set to UTF-16LE
// into `out`, which holds `maxlen` characters (2 * maxlen bytes). The number
// of bytes written, or -1 on failure; never writes past the output area.
int passwd_to_utf16(const char* in, int inlen, int maxlen, char* out);

#endif
