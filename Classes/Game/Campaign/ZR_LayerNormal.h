#ifndef __ZR_LAYERNORMAL_H__
#define __ZR_LAYERNORMAL_H__

#include "Game/Window/ZR_LayerWindow.h"

// The normal campaign map.
class ZR_LayerNormal : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerNormal* create();
    virtual bool init();

protected:
    ZR_LayerNormal();
};

#endif
