/*
 * Loads an XML text into a buffer the document owns, lets RapidXml parse it in place and hands out
 * light element handles for walking the tree. LoadFile and Parse both replace the buffer and
 * finish in parseOwned. Names and values point into that buffer, so handles and the strings taken
 * from them hold only until the next load or the document's destruction.
 */
#include "ZR_RapidXml.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ZR_Aescypt.h"
#include "ZR_XmlReader.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"

USING_NS_CC;

namespace {

bool isElement(rapidxml::xml_node<>* node, const char* name)
{
    return node->type() == rapidxml::node_element && (!name || strcmp(node->name(), name) == 0);
}

// The whole file as a new[] zero-terminated text; null when it can't be read.
char* readPlain(const std::string& path)
{
    FILE* in = fopen(path.c_str(), "rb");
    if (!in)
        return nullptr;
    std::string bytes;
    char chunk[4096];
    size_t got = 0;
    while ((got = fread(chunk, 1, sizeof chunk, in)) > 0)
        bytes.append(chunk, got);
    fclose(in);
    // One byte more than the content, as the parser finds the end of the text by its terminator.
    // An empty file gives an empty text, not null, which parses into a document without a root
    // element.
    char* text = new char[bytes.size() + 1];
    memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    return text;
}

}  // namespace

ZR_RapidXmlElement ZR_RapidXmlElement::FirstChildElement(const char* name) const
{
    if (!m_pNode)
        return ZR_RapidXmlElement();
    // Nodes of other kinds, such as the text between elements, are passed over, so callers see
    // elements only.
    for (rapidxml::xml_node<>* node = m_pNode->first_node(); node; node = node->next_sibling())
        if (isElement(node, name))
            return ZR_RapidXmlElement(node);
    return ZR_RapidXmlElement();
}

ZR_RapidXmlElement ZR_RapidXmlElement::NextSiblingElement(const char* name) const
{
    if (!m_pNode)
        return ZR_RapidXmlElement();
    for (rapidxml::xml_node<>* node = m_pNode->next_sibling(); node; node = node->next_sibling())
        if (isElement(node, name))
            return ZR_RapidXmlElement(node);
    return ZR_RapidXmlElement();
}

const char* ZR_RapidXmlElement::Attribute(const char* name) const
{
    rapidxml::xml_attribute<>* attribute = m_pNode && name ? m_pNode->first_attribute(name) : nullptr;
    return attribute ? attribute->value() : "";
}

ZR_RapidXmlDocument::ZR_RapidXmlDocument()
    : m_pText(nullptr)
{
}

ZR_RapidXmlDocument::~ZR_RapidXmlDocument()
{
    // The tree refers to the text, so it is dropped before the buffer is freed; both loading
    // methods keep the same order.
    m_document.clear();
    delete[] m_pText;
}

bool ZR_RapidXmlDocument::LoadFile(const char* path, int, bool scrambled)
{
    m_document.clear();
    delete[] m_pText;
    m_pText = nullptr;
    if (!path || !*path)
        return false;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (scrambled)
    {
        const std::string twin = ZR_XmlReader::twinName(path);
        // A path without an extension has no twin name and fails here; the plain file is not tried
        // instead.
        if (twin.empty())
            return false;
        FILE* in = fopen(files->fullPathForFilename(twin.c_str()).c_str(), "rb");
        if (!in)
            return false;
        unsigned long size = 0;
        // Terminated at the end marker.
        m_pText = ZR_Aescypt::decrypt_stream(in, &size);
    }
    else
    {
        m_pText = readPlain(files->fullPathForFilename(path));
    }
    if (!m_pText)
        return false;
    return parseOwned();
}

bool ZR_RapidXmlDocument::Parse(const char* text)
{
    m_document.clear();
    delete[] m_pText;
    m_pText = nullptr;
    if (!text)
        return false;
    // The parser writes into its input, so the caller's text is copied, terminator included.
    const size_t size = strlen(text);
    m_pText = new char[size + 1];
    memcpy(m_pText, text, size + 1);
    return parseOwned();
}

bool ZR_RapidXmlDocument::parseOwned()
{
    try
    {
        // Parsing puts terminators and expanded entities into m_pText itself, which is why the
        // buffer must outlive the tree.
        m_document.parse<0>(m_pText);
    }
    catch (const rapidxml::parse_error& error)
    {
        CCLog("xml: %s", error.what());
        // An error can leave part of a tree behind; clearing it makes RootElement return a null
        // element.
        m_document.clear();
        return false;
    }
    return true;
}

ZR_RapidXmlElement ZR_RapidXmlDocument::RootElement() const
{
    for (rapidxml::xml_node<>* node = m_document.first_node(); node; node = node->next_sibling())
        if (node->type() == rapidxml::node_element)
            return ZR_RapidXmlElement(node);
    return ZR_RapidXmlElement();
}
