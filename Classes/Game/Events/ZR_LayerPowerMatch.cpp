#include "ZR_LayerPowerMatch.h"

ZR_LayerPowerMatch* ZR_LayerPowerMatch::create(int)
{
    ZR_LayerPowerMatch* page = new ZR_LayerPowerMatch();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerPowerMatch::init()
{
    return cocos2d::CCLayer::init();
}
