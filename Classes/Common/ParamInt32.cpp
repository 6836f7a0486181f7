/*
 * Sizes and prints a four-byte number.
 */
#include "ParamInt32.h"

#include <cstdio>

int ParamInt32::getSize(SerBuffer*)
{
    return 4;
}

std::string ParamInt32::convertToRbfString(void* data, int size)
{
    if (!data || size < 4)
        return std::string();
    const unsigned char* b = (const unsigned char*)data;
    // The bytes are joined as unsigned and only then read as signed: FF FF FF FE shows as -2.
    unsigned int v = ((unsigned int)b[0] << 24) | ((unsigned int)b[1] << 16) | ((unsigned int)b[2] << 8) | b[3];
    char text[16];
    snprintf(text, sizeof text, "%d", (int)v);
    return text;
}
