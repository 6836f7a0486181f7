#include "ZR_LayerUnionWarMain.h"

ZR_LayerUnionWarMain* ZR_LayerUnionWarMain::create()
{
    return nullptr;
}
