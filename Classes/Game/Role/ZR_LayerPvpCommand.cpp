#include "ZR_LayerPvpCommand.h"

ZR_LayerPvpCommand* ZR_LayerPvpCommand::create()
{
    ZR_LayerPvpCommand* menu = new ZR_LayerPvpCommand();
    if (menu->init())
    {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool ZR_LayerPvpCommand::init()
{
    return initWithLayout("ccbfiles/gui_main_command_3.ccbi");
}
