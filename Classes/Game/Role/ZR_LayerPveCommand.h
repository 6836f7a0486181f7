#ifndef __ZR_LAYERPVECOMMAND_H__
#define __ZR_LAYERPVECOMMAND_H__

#include "ZR_LayerCommandMenu.h"

// The PvE command menu that slides in above the hub's bottom bar
// ("ccbfiles/gui_main_command_2.ccbi").
class ZR_LayerPveCommand : public ZR_LayerCommandMenu
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerPveCommand* create();
    virtual bool init();
};

#endif
