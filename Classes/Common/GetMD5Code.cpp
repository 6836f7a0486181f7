/*
 * Hashes bytes with OpenSSL's one-shot EVP digest and spells the result as hexadecimal text.
 */
#include "GetMD5Code.h"

#include <openssl/evp.h>

void GetMD5Code(const void* bytes, size_t length, char* out)
{
    static const char kHex[] = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failed digest gives an empty string, so callers cannot count on 32 characters.
    if (!EVP_Digest(bytes, length, digest, &size, EVP_md5(), nullptr) || size != 16) {
        out[0] = '\0';
        return;
    }
    for (unsigned int i = 0; i < 16; ++i) {
        // High nibble first: 0x3A becomes '3', 'a'.
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    out[32] = '\0';
}

std::string GetMD5Code(const std::string& text)
{
    char out[33];
    GetMD5Code(text.data(), text.size(), out);
    return out;
}
