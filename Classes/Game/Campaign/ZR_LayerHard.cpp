#include "ZR_LayerHard.h"

ZR_LayerHard::ZR_LayerHard()
{
}

ZR_LayerHard* ZR_LayerHard::create()
{
    ZR_LayerHard* window = new ZR_LayerHard();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerHard::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
