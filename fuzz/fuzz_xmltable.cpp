// Plain data tables: the input as an XML table read through the table reader
// and walked as the table readers walk it.

#include <cstdint>

#include <libxml/tree.h>

#include "FuzzSupport.h"
#include "ZR_XmlReader.h"

namespace {

int walk(xmlDocPtr doc, xmlNodePtr node, int depth)
{
    int count = 0;
    for (; node && depth < 64; node = node->next)
    {
        for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
        {
            xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
            if (value)
                xmlFree(value);
            ++count;
        }
        count += walk(doc, node->children, depth + 1);
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zrfuzz::WriteFile("xml/fuzz_plain.xml", data, size);
    if (xmlDocPtr doc = ZR_XmlReader::readXml("xml/fuzz_plain.xml"))
    {
        walk(doc, xmlDocGetRootElement(doc), 0);
        xmlFreeDoc(doc);
    }
    return 0;
}
