#include "ZR_LayerDivining.h"

ZR_LayerDivining::ZR_LayerDivining()
{
}

ZR_LayerDivining* ZR_LayerDivining::create()
{
    ZR_LayerDivining* window = new ZR_LayerDivining();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerDivining::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
