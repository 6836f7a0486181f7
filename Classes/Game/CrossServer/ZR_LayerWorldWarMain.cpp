#include "ZR_LayerWorldWarMain.h"

ZR_LayerWorldWarMain* ZR_LayerWorldWarMain::create()
{
    ZR_LayerWorldWarMain* page = new ZR_LayerWorldWarMain();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerWorldWarMain::init()
{
    return CCLayer::init();
}
