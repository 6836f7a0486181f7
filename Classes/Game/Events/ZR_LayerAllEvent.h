#ifndef __ZR_LAYERALLEVENT_H__
#define __ZR_LAYERALLEVENT_H__

#include "Game/Window/ZR_LayerWindow.h"

// The events hall window. Its event pages (the card-draw view among them)
// push their pop-ups onto it.
class ZR_LayerAllEvent : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerAllEvent* create();

    virtual bool init();

protected:
    ZR_LayerAllEvent() {}
    virtual ~ZR_LayerAllEvent() {}
};

#endif
