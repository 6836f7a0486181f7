#include "ZR_LayerUnionWar.h"

ZR_LayerUnionWar* ZR_LayerUnionWar::create()
{
    return nullptr;
}
