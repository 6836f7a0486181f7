/*
 * Reverses the bytes of 16, 32 and 64-bit values; the HostTo functions do so only when a run-time
 * probe finds a little-endian host.
 */
#include "ByteOrder.h"

unsigned short ByteOrder::SwapInt16(unsigned short v)
{
    // v is promoted to int, so the cast drops what v << 8 pushes above 16 bits.
    return (unsigned short)((v >> 8) | (v << 8));
}

unsigned int ByteOrder::SwapInt32(unsigned int v)
{
    return ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) |
           ((v & 0x00FF0000u) >> 8) | ((v & 0xFF000000u) >> 24);
}

unsigned long long ByteOrder::SwapInt64(unsigned long long v)
{
    // The swapped halves trade places: 0x0102030405060708 gives 0x08070605 above 0x04030201.
    return ((unsigned long long)SwapInt32((unsigned int)(v & 0xFFFFFFFFull)) << 32) |
           (unsigned long long)SwapInt32((unsigned int)(v >> 32));
}

static inline bool hostIsLittle()
{
    const unsigned short probe = 1;
    return *(const unsigned char*)&probe == 1;
}

unsigned short ByteOrder::HostToBig16(unsigned short v) { return hostIsLittle() ? SwapInt16(v) : v; }
unsigned int ByteOrder::HostToBig32(unsigned int v) { return hostIsLittle() ? SwapInt32(v) : v; }
unsigned long long ByteOrder::HostToBig64(unsigned long long v) { return hostIsLittle() ? SwapInt64(v) : v; }
