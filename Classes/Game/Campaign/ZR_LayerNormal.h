#ifndef __ZR_LAYERNORMAL_H__
#define __ZR_LAYERNORMAL_H__

#include "ZR_LayerWorldMap.h"

// The normal campaign tier's world map.
class ZR_LayerNormal : public ZR_LayerWorldMap
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerNormal* create();

protected:
    ZR_LayerNormal();
};

#endif
