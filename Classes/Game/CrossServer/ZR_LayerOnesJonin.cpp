#include "ZR_LayerOnesJonin.h"

ZR_LayerOnesJonin* ZR_LayerOnesJonin::create()
{
    ZR_LayerOnesJonin* page = new ZR_LayerOnesJonin();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerOnesJonin::init()
{
    return CCLayer::init();
}
