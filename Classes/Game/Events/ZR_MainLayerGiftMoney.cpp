#include "ZR_MainLayerGiftMoney.h"

ZR_MainLayerGiftMoney* ZR_MainLayerGiftMoney::create()
{
    ZR_MainLayerGiftMoney* page = new ZR_MainLayerGiftMoney();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_MainLayerGiftMoney::init()
{
    return cocos2d::CCLayer::init();
}
