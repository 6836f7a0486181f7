#include "ZR_LayerEventChangeCoin.h"

ZR_LayerEventChangeCoin* ZR_LayerEventChangeCoin::create()
{
    ZR_LayerEventChangeCoin* page = new ZR_LayerEventChangeCoin();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventChangeCoin::init()
{
    return cocos2d::CCLayer::init();
}
