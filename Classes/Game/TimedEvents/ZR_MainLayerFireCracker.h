#ifndef __ZR_MAINLAYERFIRECRACKER_H__
#define __ZR_MAINLAYERFIRECRACKER_H__

#include "Game/Window/ZR_LayerWindow.h"

// The firecracker page of the events hall. It holds nothing yet.
class ZR_MainLayerFireCracker : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_MainLayerFireCracker* create();

    virtual bool init();

protected:
    ZR_MainLayerFireCracker() {}
    virtual ~ZR_MainLayerFireCracker() {}
};

#endif
