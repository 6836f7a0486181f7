#include "ZR_MailEnter.h"

USING_NS_CC;

ZR_MailEnter::ZR_MailEnter()
{
}

ZR_MailEnter::~ZR_MailEnter()
{
}

ZR_MailEnter* ZR_MailEnter::create()
{
    ZR_MailEnter* window = new ZR_MailEnter();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_MailEnter::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}
