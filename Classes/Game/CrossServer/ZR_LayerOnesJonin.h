#ifndef __ZR_LAYERONESJONIN_H__
#define __ZR_LAYERONESJONIN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The one-on-one tournament's sign-up and preliminary page (no screen yet: an empty window).
class ZR_LayerOnesJonin : public ZR_LayerWindow
{
public:
    static ZR_LayerOnesJonin* create();
    virtual bool init();
};

#endif
