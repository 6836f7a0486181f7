#include "ZR_LayerLimitTimeGod.h"

ZR_LayerLimitTimeGod* ZR_LayerLimitTimeGod::create()
{
    ZR_LayerLimitTimeGod* page = new ZR_LayerLimitTimeGod();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerLimitTimeGod::init()
{
    return cocos2d::CCLayer::init();
}
