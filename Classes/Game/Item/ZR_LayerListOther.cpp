#include "ZR_LayerListOther.h"

USING_NS_CC;

ZR_LayerListOther::ZR_LayerListOther()
{
}

ZR_LayerListOther::~ZR_LayerListOther()
{
}

ZR_LayerListOther* ZR_LayerListOther::create()
{
    ZR_LayerListOther* window = new ZR_LayerListOther();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListOther::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
