#include "ZR_LayerOldUserReturn.h"

ZR_LayerOldUserReturn* ZR_LayerOldUserReturn::create()
{
    ZR_LayerOldUserReturn* page = new ZR_LayerOldUserReturn();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerOldUserReturn::init()
{
    return cocos2d::CCLayer::init();
}
