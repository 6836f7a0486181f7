#include "ZR_LayerEmperor.h"

ZR_LayerEmperor* ZR_LayerEmperor::create()
{
    ZR_LayerEmperor* page = new ZR_LayerEmperor();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEmperor::init()
{
    return CCLayer::init();
}
