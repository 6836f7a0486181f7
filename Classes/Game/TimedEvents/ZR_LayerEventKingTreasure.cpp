#include "ZR_LayerEventKingTreasure.h"

ZR_LayerEventKingTreasure* ZR_LayerEventKingTreasure::create()
{
    ZR_LayerEventKingTreasure* page = new ZR_LayerEventKingTreasure();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventKingTreasure::init()
{
    return cocos2d::CCLayer::init();
}
