#ifndef __ZR_LAYERPVPCOMMAND_H__
#define __ZR_LAYERPVPCOMMAND_H__

#include "ZR_LayerCommandMenu.h"

// The PvP command menu that slides in above the hub's bottom bar
// ("ccbfiles/gui_main_command_3.ccbi").
class ZR_LayerPvpCommand : public ZR_LayerCommandMenu
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerPvpCommand* create();
    virtual bool init();
};

#endif
