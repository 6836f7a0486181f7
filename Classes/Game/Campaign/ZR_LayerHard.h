#ifndef __ZR_LAYERHARD_H__
#define __ZR_LAYERHARD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The hard campaign map.
class ZR_LayerHard : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerHard* create();
    virtual bool init();

protected:
    ZR_LayerHard();
};

#endif
