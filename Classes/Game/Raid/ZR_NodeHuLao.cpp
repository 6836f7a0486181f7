#include "ZR_NodeHuLao.h"

ZR_NodeHuLao::ZR_NodeHuLao()
{
}

ZR_NodeHuLao* ZR_NodeHuLao::create()
{
    ZR_NodeHuLao* window = new ZR_NodeHuLao();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeHuLao::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
