#ifndef __ZR_LAYERWORLDWARREGISTER_H__
#define __ZR_LAYERWORLDWARREGISTER_H__

#include "Game/Window/ZR_LayerWindow.h"

// The world-war sign-up page (no screen yet: an empty window).
class ZR_LayerWorldWarRegister : public ZR_LayerWindow
{
public:
    static ZR_LayerWorldWarRegister* create();
    virtual bool init();
};

#endif
