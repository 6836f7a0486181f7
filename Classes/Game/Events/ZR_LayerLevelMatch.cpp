#include "ZR_LayerLevelMatch.h"

ZR_LayerLevelMatch* ZR_LayerLevelMatch::create(int)
{
    ZR_LayerLevelMatch* page = new ZR_LayerLevelMatch();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerLevelMatch::init()
{
    return cocos2d::CCLayer::init();
}
