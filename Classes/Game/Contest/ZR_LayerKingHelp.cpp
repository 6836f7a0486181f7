/*
 * Supplies the layout path and the rules text for the king contest's help window and closes that
 * window when its menu item is clicked.
 */
#include "ZR_LayerKingHelp.h"

#include "ZR_XmlReader.h"

USING_NS_CC;

ZR_LayerKingHelp* ZR_LayerKingHelp::create()
{
    ZR_LayerKingHelp* help = new ZR_LayerKingHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    // Nothing was autoreleased on this path, so the reference from new is given back here.
    help->release();
    return nullptr;
}

const char* ZR_LayerKingHelp::layoutFile() const
{
    return "ccbfiles/gui_king_help.ccbi";
}

void ZR_LayerKingHelp::loadDetail(std::string& text)
{
    ZR_XmlReader::readRootAttribute("xml/king_help_content.xml", "des", text);
}

SEL_MenuHandler ZR_LayerKingHelp::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Only "onTodayClick" closes this window.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTodayClick", ZR_LayerKingHelp::onTodayClick);
    return nullptr;
}

void ZR_LayerKingHelp::onTodayClick(CCObject*)
{
    popLayer(false);
}
