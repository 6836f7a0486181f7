#include "ZR_NodeHuaRong.h"

ZR_NodeHuaRong::ZR_NodeHuaRong()
{
}

ZR_NodeHuaRong* ZR_NodeHuaRong::create()
{
    ZR_NodeHuaRong* window = new ZR_NodeHuaRong();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeHuaRong::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
