#include "ZR_LayerEventMonthCard.h"

ZR_LayerEventMonthCard* ZR_LayerEventMonthCard::create()
{
    ZR_LayerEventMonthCard* page = new ZR_LayerEventMonthCard();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventMonthCard::init()
{
    return cocos2d::CCLayer::init();
}
