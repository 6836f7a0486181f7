#ifndef __ZR_LAYERADVANCE_H__
#define __ZR_LAYERADVANCE_H__

#include "ZR_LayerWorldMap.h"

// The advance campaign tier's world map.
class ZR_LayerAdvance : public ZR_LayerWorldMap
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerAdvance* create();

protected:
    ZR_LayerAdvance();
};

#endif
