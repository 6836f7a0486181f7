#include "ZR_LayerNormal.h"

ZR_LayerNormal::ZR_LayerNormal()
{
}

ZR_LayerNormal* ZR_LayerNormal::create()
{
    ZR_LayerNormal* window = new ZR_LayerNormal();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerNormal::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
