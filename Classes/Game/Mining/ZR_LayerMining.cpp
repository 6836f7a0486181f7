#include "ZR_LayerMining.h"

ZR_LayerMining* ZR_LayerMining::create()
{
    ZR_LayerMining* page = new ZR_LayerMining();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerMining::init()
{
    return CCLayer::init();
}
