// Scrambled data tables: the input unscrambled from memory both ways, and
// read as the "xb" twin of a table.

#include <cstdint>
#include <cstring>
#include <vector>

#include <libxml/tree.h>

#include "FuzzSupport.h"
#include "ZR_Aescypt.h"
#include "ZR_XmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> copy(data, data + size);
    unsigned long length = size;
    char* plain = ZR_Aescypt::decrypt_stream(copy.data(), &length);
    if (!plain || length != size)
        __builtin_trap();
    // Both stop at the end marker (or the end) and terminate the text there.
    std::vector<char> out(size + 1);
    unsigned long count = ZR_Aescypt::decryptBuffer(data, size, out.data());
    if (count > size || out[count] != 0 || plain[count] != 0 || memcmp(out.data(), plain, count) != 0)
        __builtin_trap();
    delete[] plain;

    zrfuzz::WriteFile("xml/fuzz_twin.xb", data, size);
    if (xmlDocPtr doc = ZR_XmlReader::readXml("xml/fuzz_twin.xml"))
        xmlFreeDoc(doc);
    return 0;
}
