#include "ZR_LayerKing.h"

ZR_LayerKing* ZR_LayerKing::create()
{
    ZR_LayerKing* page = new ZR_LayerKing();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerKing::init()
{
    return CCLayer::init();
}
