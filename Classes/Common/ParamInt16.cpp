/*
 * Sizes and prints a two-byte number.
 */
#include "ParamInt16.h"

#include <cstdio>

int ParamInt16::getSize(SerBuffer*)
{
    return 2;
}

std::string ParamInt16::convertToRbfString(void* data, int size)
{
    if (!data || size < 2)
        return std::string();
    const unsigned char* b = (const unsigned char*)data;
    char text[8];
    // The unsigned short cast keeps the value positive: bytes FF FE show as 65534, not -2.
    snprintf(text, sizeof text, "%d", (int)(unsigned short)((b[0] << 8) | b[1]));
    return text;
}
