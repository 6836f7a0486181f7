#include "ZR_LayerStarGerHelp.h"

#include <libxml/tree.h>

#include "ZR_XmlReader.h"

ZR_LayerStarGerHelp* ZR_LayerStarGerHelp::create()
{
    ZR_LayerStarGerHelp* help = new ZR_LayerStarGerHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    delete help;
    return nullptr;
}

void ZR_LayerStarGerHelp::loadDetail(std::string& text)
{
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/spuerstar_help_content.xml");
    if (!doc)
        return;
    if (xmlNodePtr root = xmlDocGetRootElement(doc))
    {
        if (xmlChar* des = xmlGetProp(root, reinterpret_cast<const xmlChar*>("des")))
        {
            text = reinterpret_cast<const char*>(des);
            xmlFree(des);
        }
    }
    xmlFreeDoc(doc);
}
