/*
 * Sizes a flag cell at one byte and spells it as text.
 */
#include "ParamBool.h"

int ParamBool::getSize(SerBuffer*)
{
    return 1;
}

std::string ParamBool::convertToRbfString(void* data, int size)
{
    if (!data || size < 1)
        return std::string();
    return *(const unsigned char*)data ? "true" : "false";
}
