#include "ZR_LayerUnionBoss.h"

ZR_LayerUnionBoss* ZR_LayerUnionBoss::create()
{
    return nullptr;
}
