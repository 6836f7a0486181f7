#ifndef __ZR_LAYERUNIONBOSS_H__
#define __ZR_LAYERUNIONBOSS_H__

#include "Game/Window/ZR_LayerWindow.h"

// The guild boss's hub.
class ZR_LayerUnionBoss : public ZR_LayerWindow
{
public:
    // Null until the screen is built: callers show that it is not open yet.
    static ZR_LayerUnionBoss* create();

protected:
    ZR_LayerUnionBoss() {}
    virtual ~ZR_LayerUnionBoss() {}
};

#endif
