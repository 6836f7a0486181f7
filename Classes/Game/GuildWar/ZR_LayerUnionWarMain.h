#ifndef __ZR_LAYERUNIONWARMAIN_H__
#define __ZR_LAYERUNIONWARMAIN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The guild war's map.
class ZR_LayerUnionWarMain : public ZR_LayerWindow
{
public:
    // Null until the screen is built: callers show that it is not open yet.
    static ZR_LayerUnionWarMain* create();

protected:
    ZR_LayerUnionWarMain() {}
    virtual ~ZR_LayerUnionWarMain() {}
};

#endif
