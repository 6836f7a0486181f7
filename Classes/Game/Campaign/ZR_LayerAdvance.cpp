#include "ZR_LayerAdvance.h"

ZR_LayerAdvance::ZR_LayerAdvance()
{
}

ZR_LayerAdvance* ZR_LayerAdvance::create()
{
    ZR_LayerAdvance* window = new ZR_LayerAdvance();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerAdvance::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
