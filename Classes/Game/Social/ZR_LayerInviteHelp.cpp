#include "ZR_LayerInviteHelp.h"

USING_NS_CC;

ZR_LayerInviteHelp::ZR_LayerInviteHelp()
{
}

ZR_LayerInviteHelp::~ZR_LayerInviteHelp()
{
}

ZR_LayerInviteHelp* ZR_LayerInviteHelp::create()
{
    ZR_LayerInviteHelp* window = new ZR_LayerInviteHelp();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerInviteHelp::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
