#ifndef __ZR_LAYERSHOWPIC_H__
#define __ZR_LAYERSHOWPIC_H__

#include "Game/Window/ZR_LayerWindow.h"

// The general handbook window.
class ZR_LayerShowPic : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerShowPic* create();

    virtual bool init();

protected:
    ZR_LayerShowPic();
    virtual ~ZR_LayerShowPic();
};

#endif
