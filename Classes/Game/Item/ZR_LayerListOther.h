#ifndef __ZR_LAYERLISTOTHER_H__
#define __ZR_LAYERLISTOTHER_H__

#include "Game/Window/ZR_LayerWindow.h"

// The other-items bag window.
class ZR_LayerListOther : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListOther* create();

    virtual bool init();

protected:
    ZR_LayerListOther();
    virtual ~ZR_LayerListOther();
};

#endif
