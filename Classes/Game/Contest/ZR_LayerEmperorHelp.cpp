/*
 * Plugs one contest's help into the common help popup by overriding two hooks: one names the
 * layout, the other reads the text from XML.
 */
#include "ZR_LayerEmperorHelp.h"

#include "ZR_XmlReader.h"

ZR_LayerEmperorHelp* ZR_LayerEmperorHelp::create()
{
    ZR_LayerEmperorHelp* help = new ZR_LayerEmperorHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    help->release();
    return nullptr;
}

const char* ZR_LayerEmperorHelp::layoutFile() const
{
    return "ccbfiles/gui_kingup_help.ccbi";
}

void ZR_LayerEmperorHelp::loadDetail(std::string& text)
{
    ZR_XmlReader::readRootAttribute("xml/kingup_help_content.xml", "des", text);
}
