/*
 * Turns plain bytes into their scrambled form and back, from files or from memory. Both
 * decrypt_stream forms allocate the result and leave the work to decryptBuffer, which looks for
 * the end marker first and then converts the bytes before it. The encrypt side converts in blocks
 * and appends that marker. Buffers returned here belong to the caller, who frees them with
 * delete[].
 */
#include "ZR_Aescypt.h"

#include <cstring>

namespace {

// scrambled = swap halves of plain, then xor with (A << 4 | B); so the inverse
// is: xor with the same key, then swap halves.
const unsigned char kKey = (unsigned char)((ZR_Aescypt::kMaskA << 4) | ZR_Aescypt::kMaskB);

// Swapping is its own inverse, so both directions use it and differ only in whether the xor comes
// before or after. With the key 0xA5, plain 0x41 swaps to 0x14 and becomes 0xB1; 0xB1 xor 0xA5 is
// 0x14, which swaps back to 0x41.
inline unsigned char swapHalves(unsigned char v)
{
    return (unsigned char)((v << 4) | (v >> 4));
}

} // namespace

unsigned long ZR_Aescypt::decryptBuffer(const unsigned char* in, unsigned long length, char* out)
{
    const unsigned char marker = endMarker();
    const void* hit = length ? memchr(in, marker, length) : nullptr;
    unsigned long count = hit ? (unsigned long)((const unsigned char*)hit - in) : length;
    unsigned char* dst = (unsigned char*)out;
    // Each byte is read before its own slot is written, and the marker was located earlier, so
    // `in` and `out` may be the same buffer.
    for (unsigned long i = 0; i < count; ++i)
        dst[i] = swapHalves((unsigned char)(in[i] ^ kKey));
    dst[count] = 0;
    return count;
}

char* ZR_Aescypt::decrypt_stream(FILE* in, unsigned long* size)
{
    if (size)
        *size = 0;
    if (!in)
        return nullptr;
    long length = -1;
    if (fseek(in, 0, SEEK_END) == 0)
        length = ftell(in);
    if (length < 0 || fseek(in, 0, SEEK_SET) != 0)
    {
        fclose(in);
        return nullptr;
    }
    // Read into the output buffer and unscramble in place.
    char* out = new char[(size_t)length + 1];
    size_t got = length ? fread(out, 1, (size_t)length, in) : 0;
    fclose(in);
    decryptBuffer((const unsigned char*)out, (unsigned long)got, out);
    // The length of the file is reported, not the count of plain bytes: ten plain bytes plus the
    // marker give 11.
    if (size)
        *size = (unsigned long)length;
    return out;
}

char* ZR_Aescypt::decrypt_stream(char* data, unsigned long* size)
{
    unsigned long length = size ? *size : 0;
    char* out = new char[length + 1];
    if (!data)
        length = 0;
    decryptBuffer((const unsigned char*)data, length, out);
    return out;
}

int ZR_Aescypt::encrypt_stream(FILE* in, FILE* out)
{
    if (!in || !out)
    {
        if (in)
            fclose(in);
        if (out)
            fclose(out);
        return -1;
    }
    bool ok = true;
    unsigned char buf[16384];
    size_t got;
    while (ok && (got = fread(buf, 1, sizeof buf, in)) > 0)
    {
        for (size_t i = 0; i < got; ++i)
            buf[i] = (unsigned char)(swapHalves(buf[i]) ^ kKey);
        ok = fwrite(buf, 1, got, out) == got;
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    if (ferror(in))
        ok = false;
    if (ok)
        ok = fputc(endMarker(), out) != EOF;
    fclose(in);
    // Closing flushes the buffered bytes, so a failed write may show up only here.
    if (fclose(out) != 0)
        ok = false;
    return ok ? 1 : -1;
}

int ZR_Aescypt::encrypt_stream(const char* inputPath, const char* outputPath)
{
    if (!inputPath || !outputPath)
        return -1;
    FILE* in = fopen(inputPath, "rb");
    if (!in)
        return -1;
    FILE* out = fopen(outputPath, "wb");
    if (!out)
    {
        fclose(in);
        return -1;
    }
    return encrypt_stream(in, out);
}
