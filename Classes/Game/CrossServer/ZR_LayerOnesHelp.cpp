#include "ZR_LayerOnesHelp.h"

#include <libxml/tree.h>

#include "ZR_XmlReader.h"

ZR_LayerOnesHelp* ZR_LayerOnesHelp::create()
{
    ZR_LayerOnesHelp* help = new ZR_LayerOnesHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    help->release();
    return nullptr;
}

void ZR_LayerOnesHelp::loadDetail(std::string& text)
{
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/kingsever_help_content.xml");
    if (!doc)
        return;
    if (xmlNodePtr root = xmlDocGetRootElement(doc))
    {
        for (xmlAttrPtr attr = root->properties; attr; attr = attr->next)
        {
            if (!attr->name || std::string(reinterpret_cast<const char*>(attr->name)) != "des")
                continue;
            if (xmlChar* des = xmlNodeListGetString(doc, attr->children, 1))
            {
                text = reinterpret_cast<const char*>(des);
                xmlFree(des);
            }
            break;
        }
    }
    xmlFreeDoc(doc);
}
