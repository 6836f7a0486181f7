#include "ZR_NodeMineInviteTip.h"

USING_NS_CC;

ZR_NodeMineInviteTip::ZR_NodeMineInviteTip()
{
}

ZR_NodeMineInviteTip::~ZR_NodeMineInviteTip()
{
}

ZR_NodeMineInviteTip* ZR_NodeMineInviteTip::create()
{
    ZR_NodeMineInviteTip* window = new ZR_NodeMineInviteTip();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeMineInviteTip::init()
{
    if (!CCLayer::init())
        return false;
    setTag(kZRNodeMineInviteTipTag);
    return true;
}
