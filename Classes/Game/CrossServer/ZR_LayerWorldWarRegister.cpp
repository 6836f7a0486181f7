#include "ZR_LayerWorldWarRegister.h"

ZR_LayerWorldWarRegister* ZR_LayerWorldWarRegister::create()
{
    ZR_LayerWorldWarRegister* page = new ZR_LayerWorldWarRegister();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerWorldWarRegister::init()
{
    return CCLayer::init();
}
