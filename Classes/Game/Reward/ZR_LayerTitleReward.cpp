#include "ZR_LayerTitleReward.h"

USING_NS_CC;

ZR_LayerTitleReward::ZR_LayerTitleReward()
{
}

ZR_LayerTitleReward::~ZR_LayerTitleReward()
{
}

ZR_LayerTitleReward* ZR_LayerTitleReward::create()
{
    ZR_LayerTitleReward* window = new ZR_LayerTitleReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerTitleReward::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
