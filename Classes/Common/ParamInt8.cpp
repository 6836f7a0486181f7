/*
 * Sizes and prints a one-byte number.
 */
#include "ParamInt8.h"

#include <cstdio>

int ParamInt8::getSize(SerBuffer*)
{
    return 1;
}

std::string ParamInt8::convertToRbfString(void* data, int size)
{
    if (!data || size < 1)
        return std::string();
    char text[8];
    // The signed char cast makes 0xFE show as -2, not 254.
    snprintf(text, sizeof text, "%d", (int)(signed char)*(const unsigned char*)data);
    return text;
}
