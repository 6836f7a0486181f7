#include "ZR_LayerOnlineReward.h"

USING_NS_CC;

ZR_LayerOnlineReward::ZR_LayerOnlineReward()
{
}

ZR_LayerOnlineReward::~ZR_LayerOnlineReward()
{
}

ZR_LayerOnlineReward* ZR_LayerOnlineReward::create()
{
    ZR_LayerOnlineReward* window = new ZR_LayerOnlineReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerOnlineReward::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
