/*
 * Supplies a help window with its layout path and its rules text, read from an XML file, through
 * two overrides of the base class.
 */
#include "ZR_LayerOnesHelp.h"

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

const char* ZR_LayerOnesHelp::layoutFile() const
{
    return "ccbfiles/gui_kingsever_help.ccbi";
}

void ZR_LayerOnesHelp::loadDetail(std::string& text)
{
    ZR_XmlReader::readRootAttribute("xml/kingsever_help_content.xml", "des", text);
}
