#ifndef __ZR_LAYERHUARONG_H__
#define __ZR_LAYERHUARONG_H__

#include "Game/Window/ZR_LayerWindow.h"

// The HuaRong trial's entry screen.
class ZR_LayerHuaRong : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerHuaRong* create();
    virtual bool init();

protected:
    ZR_LayerHuaRong();
};

#endif
