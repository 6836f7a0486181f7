#ifndef __ZR_LAYERMINEPARTNERINVITE_H__
#define __ZR_LAYERMINEPARTNERINVITE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The list of mine-guard invitations received.
class ZR_LayerMinePartnerInvite : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerMinePartnerInvite* create();

    virtual bool init();

protected:
    ZR_LayerMinePartnerInvite();
    virtual ~ZR_LayerMinePartnerInvite();
};

#endif
