#ifndef __ZR_RAPIDXML_H__
#define __ZR_RAPIDXML_H__

#include <rapidxml/rapidxml.hpp>

// A thin layer over RapidXml's document and nodes for the tables read with it:
// loading a data file (plain, or its scrambled "xb" twin) and walking elements
// by name. RapidXml itself is used as shipped.
class ZR_RapidXmlElement
{
public:
    explicit ZR_RapidXmlElement(rapidxml::xml_node<>* node = nullptr) : m_pNode(node) {}

    bool isNull() const { return m_pNode == nullptr; }
    explicit operator bool() const { return m_pNode != nullptr; }
    const char* name() const { return m_pNode ? m_pNode->name() : ""; }

    // The first child element with that name (any name when null).
    ZR_RapidXmlElement FirstChildElement(const char* name = nullptr) const;
    // The next sibling element with that name (any name when null).
    ZR_RapidXmlElement NextSiblingElement(const char* name = nullptr) const;
    // The attribute's value; "" when it is absent.
    const char* Attribute(const char* name) const;

private:
    rapidxml::xml_node<>* m_pNode;
};

class ZR_RapidXmlDocument
{
public:
    ZR_RapidXmlDocument();
    ~ZR_RapidXmlDocument();

    // Reads the resource `path` and parses it in place (default flags). With
    // `scrambled`, only the "xb" twin of the path is read and unscrambled;
    // otherwise the plain file as text. `mode` has no effect. Keeps one copy
    // of the text, dropping the previous document. False when nothing was
    // read or the text is not well-formed (the document is then empty).
    bool LoadFile(const char* path, int mode, bool scrambled);
    // Parses a copy of `text`; false when it is not well-formed.
    bool Parse(const char* text);

    // The document's first element.
    ZR_RapidXmlElement RootElement() const;

private:
    ZR_RapidXmlDocument(const ZR_RapidXmlDocument&);
    ZR_RapidXmlDocument& operator=(const ZR_RapidXmlDocument&);
    bool parseOwned();

    rapidxml::xml_document<> m_document;
    char* m_pText;
};

#endif
