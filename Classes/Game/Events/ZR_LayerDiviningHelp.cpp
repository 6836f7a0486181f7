/*
 * Builds the divining help window and, when asked for its text, fills the caller's string from an
 * XML root attribute.
 */
#include "ZR_LayerDiviningHelp.h"

#include "ZR_XmlReader.h"

ZR_LayerDiviningHelp* ZR_LayerDiviningHelp::create()
{
    ZR_LayerDiviningHelp* help = new ZR_LayerDiviningHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    help->release();
    return nullptr;
}

void ZR_LayerDiviningHelp::loadDetail(std::string& text)
{
    ZR_XmlReader::readRootAttribute("xml/divine_help_content.xml", "des", text);
}
