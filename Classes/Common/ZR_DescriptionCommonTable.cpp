/*
 * Reads a config file that names the description tables, loads each one and keeps it under its
 * name. A lookup goes through two maps: the name finds the table here, then the table finds the
 * row by id. The registry owns the tables, and rows stay valid only while it lives.
 */
#include "ZR_DescriptionCommonTable.h"

#include <libxml/tree.h>

#include "ZR_DescriptionCommon.h"
#include "ZR_XmlReader.h"

ZR_DescriptionCommonTable* ZR_DescriptionCommonTable::getInstance()
{
    // Loading in the constructor of a local type ties it to the building of the static, so it
    // happens once, while a plain ZR_DescriptionCommonTable stays empty.
    struct Loaded : ZR_DescriptionCommonTable
    {
        Loaded() { loadConfig("xml/description/config.xml"); }
    };
    static Loaded s_table;
    return &s_table;
}

ZR_DescriptionCommonTable::ZR_DescriptionCommonTable()
{
}

ZR_DescriptionCommonTable::~ZR_DescriptionCommonTable()
{
    for (std::map<std::string, ZR_DescriptionCommon*>::iterator it = m_tables.begin(); it != m_tables.end(); ++it)
        it->second->release();
    m_tables.clear();
}

void ZR_DescriptionCommonTable::loadConfig(std::string path)
{
    xmlDocPtr doc = ZR_XmlReader::readXml(path.c_str());
    if (!doc)
        return;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next)
    {
        // Whitespace between elements appears as text nodes, which are skipped here.
        if (node->type != XML_ELEMENT_NODE || !node->properties)
            continue;
        // Only the first attribute is looked at, so "path" has to come first in its element.
        xmlAttrPtr attr = node->properties;
        if (!xmlStrEqual(attr->name, BAD_CAST "path"))
            continue;
        xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
        std::string name = value ? (const char*)value : "";
        if (value)
            xmlFree(value);
        loadDesCommon(name);
    }
    xmlFreeDoc(doc);
}

void ZR_DescriptionCommonTable::loadDesCommon(std::string name)
{
    if (m_tables.find(name) != m_tables.end())
        return;
    ZR_DescriptionCommon* table = new ZR_DescriptionCommon();
    table->load("xml/description/" + name);
    // Registered even when its file gave no rows; lookups in it then return null. The reference
    // from new is the one the destructor releases.
    m_tables[name] = table;
}

DescriptionCommonUnit* ZR_DescriptionCommonTable::getDesCommon(std::string name, unsigned short id)
{
    std::map<std::string, ZR_DescriptionCommon*>::const_iterator it = m_tables.find(name);
    return it != m_tables.end() ? it->second->getDesCommon(id) : nullptr;
}
