/*
 * Reads XML tables through libxml2 and copies what callers ask for into plain strings and rows.
 * readXml picks the file and parses it; readRows and readRootAttribute build on it and free the
 * document before returning, so their results don't depend on it. readElements turns the tree into
 * nested rows by calling itself for each element's children.
 */
#include "ZR_XmlReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstring>

#include "ZR_Aescypt.h"
#include "platform/CCFileUtils.h"

USING_NS_CC;

namespace {

void readElements(xmlDocPtr doc, xmlNodePtr first, std::vector<ZR_XmlRow>& rows)
{
    for (xmlNodePtr node = first; node; node = node->next)
    {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        rows.push_back(ZR_XmlRow());
        // This reference stays valid during the recursion, because the nested call appends to
        // row.children and not to rows.
        ZR_XmlRow& row = rows.back();
        row.name = (const char*)node->name;
        for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
        {
            std::string value;
            // An attribute without content gives null here and is kept with an empty value, so
            // readColumns still finds it in its place.
            if (xmlChar* text = xmlNodeListGetString(doc, attr->children, 1))
            {
                value = (const char*)text;
                xmlFree(text);
            }
            row.attributes.push_back(std::make_pair(std::string((const char*)attr->name), value));
        }
        readElements(doc, node->children, row.children);
    }
}

}  // namespace

std::string ZR_XmlReader::twinName(const std::string& name)
{
    std::string::size_type dot = name.rfind('.');
    std::string::size_type slash = name.find_last_of("/\\");
    // In "a.b/c" the last dot is at 1 and the slash at 3, so the dot belongs to the folder and
    // there is no twin.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return name.substr(0, dot + 1) + "xb";
}

xmlDocPtr ZR_XmlReader::readXml(const char* name)
{
    if (!name || !*name)
        return nullptr;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string twin = twinName(name);
    if (!twin.empty())
    {
        std::string path = files->fullPathForFilename(twin.c_str());
        FILE* in = fopen(path.c_str(), "rb");
        // Once the twin opens, it alone decides the result: if it can't be unscrambled or parsed,
        // the plain file is not tried.
        if (in)
        {
            unsigned long fileLength = 0;
            char* plain = ZR_Aescypt::decrypt_stream(in, &fileLength);
            if (!plain)
                return nullptr;
            // The buffer is terminated at the end marker; only the bytes before
            // it are text.
            size_t textLength = strnlen(plain, fileLength);
            // Recovery mode lets libxml2 return what it could build from a malformed text, so a
            // document doesn't prove the table was well-formed.
            xmlDocPtr doc = xmlReadMemory(plain, (int)textLength, nullptr, "utf-8", XML_PARSE_RECOVER);
            delete[] plain;
            return doc;
        }
    }
    std::string path = files->fullPathForFilename(name);
    return xmlReadFile(path.c_str(), "utf-8", XML_PARSE_RECOVER);
}

bool ZR_XmlReader::readRootAttribute(const char* name, const char* attribute, std::string& value)
{
    xmlDocPtr doc = readXml(name);
    if (!doc)
        return false;
    bool found = false;
    if (xmlNodePtr root = xmlDocGetRootElement(doc))
    {
        for (xmlAttrPtr attr = root->properties; attr; attr = attr->next)
        {
            if (!attr->name || std::strcmp(reinterpret_cast<const char*>(attr->name), attribute) != 0)
                continue;
            xmlChar* text = xmlNodeListGetString(doc, attr->children, 1);
            value = text ? reinterpret_cast<const char*>(text) : "";
            xmlFree(text);
            found = true;
            break;
        }
    }
    xmlFreeDoc(doc);
    return found;
}

bool ZR_XmlReader::readRows(const char* name, std::vector<ZR_XmlRow>& rows)
{
    // Emptied first, so a failed read leaves no rows of an earlier table.
    rows.clear();
    xmlDocPtr doc = readXml(name);
    if (!doc)
        return false;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    // A root without element children gives true and no rows, which differs from a table that
    // can't be read.
    readElements(doc, root ? root->children : nullptr, rows);
    xmlFreeDoc(doc);
    return true;
}
