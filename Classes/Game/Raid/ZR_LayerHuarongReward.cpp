#include "ZR_LayerHuarongReward.h"

ZR_LayerHuarongReward::ZR_LayerHuarongReward()
{
}

ZR_LayerHuarongReward* ZR_LayerHuarongReward::create()
{
    ZR_LayerHuarongReward* window = new ZR_LayerHuarongReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerHuarongReward::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
