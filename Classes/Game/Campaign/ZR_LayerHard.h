#ifndef __ZR_LAYERHARD_H__
#define __ZR_LAYERHARD_H__

#include "ZR_LayerWorldMap.h"

// The hard campaign tier's world map.
class ZR_LayerHard : public ZR_LayerWorldMap
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerHard* create();

protected:
    ZR_LayerHard();
};

#endif
