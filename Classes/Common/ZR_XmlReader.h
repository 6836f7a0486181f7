#ifndef __ZR_XMLREADER_H__
#define __ZR_XMLREADER_H__

#include <string>

// Same declarations as libxml2's own, so callers need not pull in libxml2.
struct _xmlDoc;
typedef struct _xmlDoc xmlDoc;
typedef xmlDoc* xmlDocPtr;

// Reads the client's XML tables: the scrambled "xb" twin when there is one,
// the plain file otherwise.
class ZR_XmlReader
{
public:
    // Parsed document for a resource name such as "xml/description/config.xml"
    // (freed by the caller with xmlFreeDoc); null when neither file can be
    // read and parsed.
    static xmlDocPtr readXml(const char* name);

    // Name of the scrambled twin: the extension after the last dot of the
    // file name replaced by "xb" ("xml/a.xml" -> "xml/a.xb"). "" when the
    // file name has no extension (dots in folder names do not count).
    static std::string twinName(const std::string& name);
};

#endif
