#ifndef __ZR_LAYERCHANGBAN_H__
#define __ZR_LAYERCHANGBAN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The Changban escort trial window.
class ZR_LayerChangban : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerChangban* create();
    virtual bool init();

protected:
    ZR_LayerChangban();
};

#endif
