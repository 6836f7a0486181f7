#include "ZR_LayerWorldWarHelp.h"

#include <libxml/tree.h>

#include "ZR_XmlReader.h"

ZR_LayerWorldWarHelp* ZR_LayerWorldWarHelp::create()
{
    ZR_LayerWorldWarHelp* help = new ZR_LayerWorldWarHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    help->release();
    return nullptr;
}

void ZR_LayerWorldWarHelp::loadDetail(std::string& text)
{
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/worldking.xml");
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
