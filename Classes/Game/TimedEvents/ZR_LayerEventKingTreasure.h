#ifndef __ZR_LAYEREVENTKINGTREASURE_H__
#define __ZR_LAYEREVENTKINGTREASURE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The treasure-house page of the events hall. It holds nothing yet.
class ZR_LayerEventKingTreasure : public ZR_LayerWindow
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerEventKingTreasure* create();

    virtual bool init();

protected:
    ZR_LayerEventKingTreasure() {}
    virtual ~ZR_LayerEventKingTreasure() {}
};

#endif
