/*
 * Builds the rules window, deleting it when init() fails, and supplies its text by overriding
 * loadDetail().
 */
#include "ZR_LayerUnionWarHelp.h"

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
    ZR_XmlReader::readRootAttribute("xml/family_fight_help_content.xml", "des", text);
}
