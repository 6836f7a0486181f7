#ifndef __ZR_LAYEREVENTCHANGECOIN_H__
#define __ZR_LAYEREVENTCHANGECOIN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The buy-silver page of the events hall. It holds nothing yet.
class ZR_LayerEventChangeCoin : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerEventChangeCoin* create();

    virtual bool init();

protected:
    ZR_LayerEventChangeCoin() {}
    virtual ~ZR_LayerEventChangeCoin() {}
};

#endif
