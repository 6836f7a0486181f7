#include "ZR_LayerOnesFight.h"

ZR_LayerOnesFight* ZR_LayerOnesFight::create()
{
    ZR_LayerOnesFight* page = new ZR_LayerOnesFight();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerOnesFight::init()
{
    return CCLayer::init();
}
