#ifndef __ZR_LAYERUNIONWAR_H__
#define __ZR_LAYERUNIONWAR_H__

#include "Game/Window/ZR_LayerWindow.h"

// The guild war's status and sign-up screen.
class ZR_LayerUnionWar : public ZR_LayerWindow
{
public:
    // Null until the screen is built: callers show that it is not open yet.
    static ZR_LayerUnionWar* create();

protected:
    ZR_LayerUnionWar() {}
    virtual ~ZR_LayerUnionWar() {}
};

#endif
