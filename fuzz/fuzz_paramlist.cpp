// Parameter lists of replies: the input as a message buffer holding a list,
// its cells turned into text and filled into a markup template.

#include <cstdint>
#include <string>

#include "ParamListParser.h"
#include "SerBuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65535)
        return 0;
    SerBuffer buffer;
    buffer.Write(data, (unsigned int)size);
    buffer.Reset();
    buffer.SkipUINT16(); // the count Write put in front
    ParamListParser parser;
    parser.parseParamList(&buffer);
    for (size_t i = 0; i <= parser.getParamCount(); ++i)
        parser.convertParamToRbfString((int)i);
    parser.calculateNewRbfStrByOldRbfStr("[@(0)@|@(1)@|@(2)@|@(9)@|@(-1)@|@(99999999999)@|@(");
    // The input as a template too.
    std::string text((const char*)data, size);
    parser.calculateNewRbfStrByOldRbfStr(text);
    return 0;
}
