/*
 * Builds the mining help window and takes its text from the root element of an XML file through
 * loadDetail().
 */
#include "ZR_LayerMineHelp.h"

#include "ZR_XmlReader.h"

ZR_LayerMineHelp* ZR_LayerMineHelp::create()
{
    ZR_LayerMineHelp* help = new ZR_LayerMineHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    help->release();
    return nullptr;
}

void ZR_LayerMineHelp::loadDetail(std::string& text)
{
    ZR_XmlReader::readRootAttribute("xml/mine_help_content.xml", "des", text);
}
