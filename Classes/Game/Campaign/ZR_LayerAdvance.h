#ifndef __ZR_LAYERADVANCE_H__
#define __ZR_LAYERADVANCE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The advance campaign map.
class ZR_LayerAdvance : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerAdvance* create();
    virtual bool init();

protected:
    ZR_LayerAdvance();
};

#endif
