#ifndef __ZR_LAYEREMPEROR_H__
#define __ZR_LAYEREMPEROR_H__

#include "Game/Window/ZR_LayerWindow.h"

// The emperor contest page of the PvP hub (no screen yet: an empty window).
class ZR_LayerEmperor : public ZR_LayerWindow
{
public:
    static ZR_LayerEmperor* create();
    virtual bool init();
};

#endif
