#ifndef __ZR_LAYERDIVINING_H__
#define __ZR_LAYERDIVINING_H__

#include "Game/Window/ZR_LayerWindow.h"

// The divining window.
class ZR_LayerDivining : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerDivining* create();
    virtual bool init();

protected:
    ZR_LayerDivining();
};

#endif
