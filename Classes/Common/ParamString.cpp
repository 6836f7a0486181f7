/*
 * Sizes a text cell by its leading count and copies out its text.
 */
#include "ParamString.h"

#include <cstring>

#include "SerBuffer.h"

int ParamString::getSize(SerBuffer* buffer)
{
    // Reading the count leaves the buffer at the first text byte.
    unsigned short count = 0;
    if (!buffer || !buffer->ReadUINT16(&count))
        return -1;
    return count;
}

std::string ParamString::convertToRbfString(void* data, int size)
{
    if (!data || size <= 0)
        return std::string();
    const char* text = (const char*)data;
    // The bytes need not hold a zero, so size bounds the search.
    return std::string(text, strnlen(text, (size_t)size));
}
