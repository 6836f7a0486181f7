#include "ZR_LayerPveCommand.h"

ZR_LayerPveCommand* ZR_LayerPveCommand::create()
{
    ZR_LayerPveCommand* menu = new ZR_LayerPveCommand();
    if (menu->init())
    {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool ZR_LayerPveCommand::init()
{
    return initWithLayout("ccbfiles/gui_main_command_2.ccbi");
}
