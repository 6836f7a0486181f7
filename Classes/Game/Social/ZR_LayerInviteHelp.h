#ifndef __ZR_LAYERINVITEHELP_H__
#define __ZR_LAYERINVITEHELP_H__

#include "Game/Window/ZR_LayerWindow.h"

// The invitation window.
class ZR_LayerInviteHelp : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerInviteHelp* create();

    virtual bool init();

protected:
    ZR_LayerInviteHelp();
    virtual ~ZR_LayerInviteHelp();
};

#endif
