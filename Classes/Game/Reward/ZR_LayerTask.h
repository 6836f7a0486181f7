#ifndef __ZR_LAYERTASK_H__
#define __ZR_LAYERTASK_H__

#include "Game/Window/ZR_LayerWindow.h"

// The daily missions window.
class ZR_LayerTask : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerTask* create();

    virtual bool init();

protected:
    ZR_LayerTask();
    virtual ~ZR_LayerTask();
};

#endif
