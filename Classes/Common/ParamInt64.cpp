/*
 * Sizes and prints an eight-byte number.
 */
#include "ParamInt64.h"

#include <cstdio>

int ParamInt64::getSize(SerBuffer*)
{
    return 8;
}

std::string ParamInt64::convertToRbfString(void* data, int size)
{
    if (!data || size < 8)
        return std::string();
    const unsigned char* b = (const unsigned char*)data;
    unsigned long long v = 0;
    // Each pass moves the earlier bytes up by eight bits, so the first byte received ends up
    // highest.
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | b[i];
    char text[24];
    snprintf(text, sizeof text, "%lld", (long long)v);
    return text;
}
