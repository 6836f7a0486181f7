// Rich-text markup: the input laid out by the markup parser (first byte:
// row width and scrolling), measured by the engine's label.

#include <cstdint>
#include <string>

#include "RbfParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    RbfParser parser;
    sRbfContent* content = parser.getRbfContent();
    content->lineSpace = 2;
    content->fontName = "";
    content->width = (float)(8 + (data[0] >> 1) * 4);
    content->height = 100;
    content->scrollable = data[0] & 1;
    content->text.assign((const char*)data + 1, size - 1);
    parser.reParse();
    parser.reParse();
    return 0;
}
