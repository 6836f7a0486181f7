#ifndef __ZR_LAYERHUARONGREWARD_H__
#define __ZR_LAYERHUARONGREWARD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The HuaRong trial's pass reward window.
class ZR_LayerHuarongReward : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerHuarongReward* create();
    virtual bool init();

protected:
    ZR_LayerHuarongReward();
};

#endif
