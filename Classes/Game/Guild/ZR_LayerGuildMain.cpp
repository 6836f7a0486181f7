#include "ZR_LayerGuildMain.h"

USING_NS_CC;

ZR_LayerGuildMain::ZR_LayerGuildMain()
{
}

ZR_LayerGuildMain::~ZR_LayerGuildMain()
{
}

ZR_LayerGuildMain* ZR_LayerGuildMain::create()
{
    ZR_LayerGuildMain* window = new ZR_LayerGuildMain();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGuildMain::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
