#include "ZR_DescriptionCommon.h"

#include <libxml/tree.h>

#include <cstdlib>

#include "DescriptionCommonUnit.h"
#include "ZR_XmlReader.h"

ZR_DescriptionCommon::ZR_DescriptionCommon()
    : m_loaded(false)
{
}

ZR_DescriptionCommon::~ZR_DescriptionCommon()
{
    for (std::map<unsigned short, DescriptionCommonUnit*>::iterator it = m_rows.begin(); it != m_rows.end(); ++it)
        delete it->second;
    m_rows.clear();
}

static std::string attributeValue(xmlAttrPtr attr)
{
    std::string value;
    xmlChar* text = xmlNodeListGetString(attr->doc, attr->children, 1);
    if (text)
    {
        value = (const char*)text;
        xmlFree(text);
    }
    return value;
}

void ZR_DescriptionCommon::load(std::string path)
{
    if (m_loaded)
        return;
    m_loaded = true;
    xmlDocPtr doc = ZR_XmlReader::readXml(path.c_str());
    if (!doc)
        return;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next)
    {
        if (node->type != XML_ELEMENT_NODE || !node->properties)
            continue;
        xmlAttrPtr attr = node->properties;
        unsigned short id = (unsigned short)strtoll(attributeValue(attr).c_str(), nullptr, 10);
        if (m_rows.find(id) != m_rows.end())
            continue; // the first row with an id stays
        DescriptionCommonUnit* row = new DescriptionCommonUnit();
        for (attr = attr->next; attr; attr = attr->next)
            row->insertPair((const char*)attr->name, attributeValue(attr));
        m_rows[id] = row;
    }
    xmlFreeDoc(doc);
}

DescriptionCommonUnit* ZR_DescriptionCommon::getDesCommon(unsigned short id)
{
    std::map<unsigned short, DescriptionCommonUnit*>::const_iterator it = m_rows.find(id);
    return it != m_rows.end() ? it->second : nullptr;
}

bool ZR_DescriptionCommon::contains(unsigned short id)
{
    return m_rows.find(id) != m_rows.end();
}
