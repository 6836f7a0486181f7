#ifndef __ZR_AESCYPT_H__
#define __ZR_AESCYPT_H__

#include <cstdio>

// Per-byte scrambler of the data files ("xb" twins). Not a cipher: each byte
// has its two halves swapped and xor-ed with two fixed 4-bit masks; a
// scrambled file ends with one marker byte, the scrambled form of 255.
class ZR_Aescypt
{
public:
    // The masks every data file is scrambled with. Changing them requires
    // re-scrambling every shipped twin (tools/zr_scramble does it).
    static const unsigned char kMaskA = 0x0A; // xor-ed into the high half of the scrambled byte
    static const unsigned char kMaskB = 0x05; // xor-ed into the low half of the scrambled byte

    static unsigned char scrambleByte(unsigned char plain)
    {
        return (unsigned char)((((plain & 0x0F) ^ kMaskA) << 4) | (((plain >> 4) & 0x0F) ^ kMaskB));
    }
    static unsigned char unscrambleByte(unsigned char scrambled)
    {
        return (unsigned char)(((((scrambled & 0x0F) ^ kMaskB)) << 4) | (((scrambled >> 4) & 0x0F) ^ kMaskA));
    }
    static unsigned char endMarker() { return scrambleByte(0xFF); }

    // Reads a whole open scrambled file and closes it. Returns a new[] buffer
    // of the plain bytes up to the end marker followed by a zero byte (always
    // terminated, one byte longer than the file); `size` receives the file's
    // length. Null (and size 0) when `in` is null or cannot be measured.
    static char* decrypt_stream(FILE* in, unsigned long* size);

    // Unscrambles `*size` bytes of `data` into a new[] buffer of `*size` + 1
    // bytes, stopping at the end marker, which becomes a zero byte. The
    // buffer always ends with a zero byte, marker or not. `size` is unchanged.
    static char* decrypt_stream(char* data, unsigned long* size);

    // Scrambles every byte of `in` into `out`, then writes the end marker;
    // closes both files. 1 on success, -1 when a file is null or writing fails.
    static int encrypt_stream(FILE* in, FILE* out);

    // Scrambles the file at `inputPath` into `outputPath`. 1 on success, -1
    // when either file cannot be opened (whatever was opened is closed).
    static int encrypt_stream(const char* inputPath, const char* outputPath);

    // Unscrambles `length` bytes of `in` into `out` (room for `length` + 1
    // bytes; `in` may equal `out`), stopping at the end marker. Returns the count of plain bytes
    // before the marker (or `length` without one); out[count] is always 0.
    static unsigned long decryptBuffer(const unsigned char* in, unsigned long length, char* out);
};

#endif
