#include "ZR_LayerFriend.h"

USING_NS_CC;

ZR_LayerFriend::ZR_LayerFriend()
{
}

ZR_LayerFriend::~ZR_LayerFriend()
{
}

ZR_LayerFriend* ZR_LayerFriend::create()
{
    ZR_LayerFriend* window = new ZR_LayerFriend();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerFriend::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
