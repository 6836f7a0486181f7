#include "ZR_LayerLevelReward.h"

USING_NS_CC;

ZR_LayerLevelReward::ZR_LayerLevelReward()
{
}

ZR_LayerLevelReward::~ZR_LayerLevelReward()
{
}

ZR_LayerLevelReward* ZR_LayerLevelReward::create()
{
    ZR_LayerLevelReward* window = new ZR_LayerLevelReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerLevelReward::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
