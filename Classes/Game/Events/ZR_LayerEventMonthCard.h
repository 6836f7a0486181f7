#ifndef __ZR_LAYEREVENTMONTHCARD_H__
#define __ZR_LAYEREVENTMONTHCARD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The month-card page of the events hall. It holds nothing yet.
class ZR_LayerEventMonthCard : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerEventMonthCard* create();

    virtual bool init();

protected:
    ZR_LayerEventMonthCard() {}
    virtual ~ZR_LayerEventMonthCard() {}
};

#endif
