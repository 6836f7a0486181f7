#include "ZR_LayerMinePartnerInvite.h"

USING_NS_CC;

ZR_LayerMinePartnerInvite::ZR_LayerMinePartnerInvite()
{
}

ZR_LayerMinePartnerInvite::~ZR_LayerMinePartnerInvite()
{
}

ZR_LayerMinePartnerInvite* ZR_LayerMinePartnerInvite::create()
{
    ZR_LayerMinePartnerInvite* window = new ZR_LayerMinePartnerInvite();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerMinePartnerInvite::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
