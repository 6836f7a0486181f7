#include "ZR_LayerHuaRong.h"

ZR_LayerHuaRong::ZR_LayerHuaRong()
{
}

ZR_LayerHuaRong* ZR_LayerHuaRong::create()
{
    ZR_LayerHuaRong* window = new ZR_LayerHuaRong();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerHuaRong::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
