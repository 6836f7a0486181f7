// The forbidden-word filter: the input up to its first zero byte as the
// word file, the rest as the player's text to test and clean.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ZR_DirtyWordsCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string words, text;
    zrfuzz::SplitAtZero(data, size, words, text);
    text = std::string(text.c_str()); // the filter takes C strings
    zrfuzz::WriteFile("xml/dirtywords.xml", (const uint8_t*)words.data(), words.size());
    ZR_DirtyWordsCheck::destroyInstance();
    ZR_DirtyWordsCheck* filter = ZR_DirtyWordsCheck::getInstance();
    filter->checkDatabuf(text.c_str());
    std::string cleaned = text;
    filter->replaceDirtys(&cleaned);
    if (cleaned.size() != text.size())
        __builtin_trap();
    if (!filter->checkDatabuf(text.c_str()) && cleaned != text)
        __builtin_trap();
    return 0;
}
