#include "ZR_LayerChangban.h"

ZR_LayerChangban::ZR_LayerChangban()
{
}

ZR_LayerChangban* ZR_LayerChangban::create()
{
    ZR_LayerChangban* window = new ZR_LayerChangban();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerChangban::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
