#include "ZR_LayerGerUnion.h"

USING_NS_CC;

ZR_LayerGerUnion::ZR_LayerGerUnion()
{
}

ZR_LayerGerUnion::~ZR_LayerGerUnion()
{
}

ZR_LayerGerUnion* ZR_LayerGerUnion::create()
{
    ZR_LayerGerUnion* window = new ZR_LayerGerUnion();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGerUnion::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
