/*
 * Builds the help page, handing it over autoreleased, and supplies its text from one attribute of
 * an XML file's root element.
 */
#include "ZR_LayerWorldWarHelp.h"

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
    ZR_XmlReader::readRootAttribute("xml/worldking.xml", "des", text);
}
