#ifndef __ZR_LAYERLIMITTIMEGOD_H__
#define __ZR_LAYERLIMITTIMEGOD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The limit-time god prayer page of the events hall. It holds nothing yet.
class ZR_LayerLimitTimeGod : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerLimitTimeGod* create();

    virtual bool init();

protected:
    ZR_LayerLimitTimeGod() {}
    virtual ~ZR_LayerLimitTimeGod() {}
};

#endif
