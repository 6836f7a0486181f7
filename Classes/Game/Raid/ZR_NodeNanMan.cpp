#include "ZR_NodeNanMan.h"

ZR_NodeNanMan::ZR_NodeNanMan()
{
}

ZR_NodeNanMan* ZR_NodeNanMan::create()
{
    ZR_NodeNanMan* window = new ZR_NodeNanMan();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeNanMan::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
