#ifndef __ZR_XMLREADER_H__
#define __ZR_XMLREADER_H__

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Same declarations as libxml2's own, so callers need not pull in libxml2.
struct _xmlDoc;
typedef struct _xmlDoc xmlDoc;
typedef xmlDoc* xmlDocPtr;

// One element of a table with its attributes in document order.
struct ZR_XmlRow
{
    std::string name;
    std::vector<std::pair<std::string, std::string> > attributes;
    // Its own element children, for rows that hold rows.
    std::vector<ZR_XmlRow> children;

    // Walks `columns` in order against the attributes: a column that names
    // the next attribute takes its value (take(column, value)) and moves on
    // to the attribute after it; any other column is passed over.
    template <typename F>
    void readColumns(const char* const* columns, int count, F take) const
    {
        size_t next = 0;
        for (int column = 0; column < count && next < attributes.size(); ++column)
        {
            if (attributes[next].first != columns[column])
                continue;
            take(column, attributes[next].second);
            ++next;
        }
    }
};

// Reads the client's XML tables: the scrambled "xb" twin when there is one,
// the plain file otherwise.
class ZR_XmlReader
{
public:
    // Parsed document for a resource name such as "xml/description/config.xml"
    // (freed by the caller with xmlFreeDoc); null when neither file can be
    // read and parsed.
    static xmlDocPtr readXml(const char* name);

    // The element children of the table's root, in order (see readXml for
    // the file); false when the table can't be read and parsed.
    static bool readRows(const char* name, std::vector<ZR_XmlRow>& rows);

    // The attribute `attribute` of the table's root element (see readXml for
    // the file) into `value`; false, `value` untouched, when the table can't
    // be read or its root has no such attribute.
    static bool readRootAttribute(const char* name, const char* attribute, std::string& value);

    // Name of the scrambled twin: the extension after the last dot of the
    // file name replaced by "xb" ("xml/a.xml" -> "xml/a.xb"). "" when the
    // file name has no extension (dots in folder names do not count).
    static std::string twinName(const std::string& name);
};

#endif
