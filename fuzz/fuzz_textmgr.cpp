// The language file: the input loaded as the texts of a language, a few
// looked up.

#include <cstdint>

#include "FuzzSupport.h"
#include "ZR_TextMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zrfuzz::WriteFile("language/language_fuzz.ini", data, size);
    ZR_TextMgr* texts = ZR_TextMgr::sharedZR_TextMgr();
    texts->loadText("fuzz");
    ZR_TextMgr::getText("1");
    ZR_TextMgr::getText("");
    std::string text((const char*)data, size < 256 ? size : 256);
    ZR_TextMgr::replace_all_distinct(text, "\\n", "\n");
    ZR_TextMgr::replace_all_distinct(text, "a", "aa");
    return 0;
}
