#include "ZR_MainLayerFireCracker.h"

ZR_MainLayerFireCracker* ZR_MainLayerFireCracker::create()
{
    ZR_MainLayerFireCracker* page = new ZR_MainLayerFireCracker();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_MainLayerFireCracker::init()
{
    return cocos2d::CCLayer::init();
}
