#include "ZR_LayerAllEvent.h"

ZR_LayerAllEvent* ZR_LayerAllEvent::create()
{
    ZR_LayerAllEvent* window = new ZR_LayerAllEvent();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerAllEvent::init()
{
    return cocos2d::CCLayer::init();
}
