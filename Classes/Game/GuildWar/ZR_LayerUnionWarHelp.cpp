#include "ZR_LayerUnionWarHelp.h"

#include <cstring>

#include <libxml/tree.h>

#include "ZR_XmlReader.h"

ZR_LayerUnionWarHelp* ZR_LayerUnionWarHelp::create()
{
    ZR_LayerUnionWarHelp* help = new ZR_LayerUnionWarHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    delete help;
    return nullptr;
}

void ZR_LayerUnionWarHelp::loadDetail(std::string& text)
{
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/family_fight_help_content.xml");
    if (!doc)
        return;
    if (xmlNodePtr root = xmlDocGetRootElement(doc))
        for (xmlAttrPtr attr = root->properties; attr; attr = attr->next)
        {
            if (!attr->name || std::strcmp(reinterpret_cast<const char*>(attr->name), "des") != 0)
                continue;
            if (xmlChar* des = xmlNodeListGetString(doc, attr->children, 1))
            {
                text = reinterpret_cast<const char*>(des);
                xmlFree(des);
            }
            else
                text.clear();
            break;
        }
    xmlFreeDoc(doc);
}
