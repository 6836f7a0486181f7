#ifndef __ZR_LAYERGERUNION_H__
#define __ZR_LAYERGERUNION_H__

#include "Game/Window/ZR_LayerWindow.h"

// The fragment compose window.
class ZR_LayerGerUnion : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerUnion* create();

    virtual bool init();

protected:
    ZR_LayerGerUnion();
    virtual ~ZR_LayerGerUnion();
};

#endif
