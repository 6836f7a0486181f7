#include "ZR_LayerShowPic.h"

USING_NS_CC;

ZR_LayerShowPic::ZR_LayerShowPic()
{
}

ZR_LayerShowPic::~ZR_LayerShowPic()
{
}

ZR_LayerShowPic* ZR_LayerShowPic::create()
{
    ZR_LayerShowPic* window = new ZR_LayerShowPic();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerShowPic::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
