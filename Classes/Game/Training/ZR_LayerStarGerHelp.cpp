/*
 * Builds the help page in two steps, deleting it when `init` fails, and fills its text from one
 * XML attribute.
 */
#include "ZR_LayerStarGerHelp.h"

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
    ZR_XmlReader::readRootAttribute("xml/spuerstar_help_content.xml", "des", text);
}
