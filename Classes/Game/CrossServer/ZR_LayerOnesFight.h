#ifndef __ZR_LAYERONESFIGHT_H__
#define __ZR_LAYERONESFIGHT_H__

#include "Game/Window/ZR_LayerWindow.h"

// The one-on-one tournament's bracket page (no screen yet: an empty window).
class ZR_LayerOnesFight : public ZR_LayerWindow
{
public:
    static ZR_LayerOnesFight* create();
    virtual bool init();
};

#endif
