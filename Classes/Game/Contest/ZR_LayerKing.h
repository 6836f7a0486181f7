#ifndef __ZR_LAYERKING_H__
#define __ZR_LAYERKING_H__

#include "Game/Window/ZR_LayerWindow.h"

// The king contest page of the PvP hub (no screen yet: an empty window).
class ZR_LayerKing : public ZR_LayerWindow
{
public:
    static ZR_LayerKing* create();
    virtual bool init();
};

#endif
