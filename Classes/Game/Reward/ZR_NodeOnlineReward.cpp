#include "ZR_NodeOnlineReward.h"

USING_NS_CC;

ZR_NodeOnlineReward::ZR_NodeOnlineReward()
    : m_pTarget(nullptr)
    , m_pCallback(nullptr)
{
}

ZR_NodeOnlineReward::~ZR_NodeOnlineReward()
{
}

ZR_NodeOnlineReward* ZR_NodeOnlineReward::create()
{
    ZR_NodeOnlineReward* window = new ZR_NodeOnlineReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_NodeOnlineReward::init()
{
    if (!CCLayer::init())
        return false;
    setTag(kZRNodeOnlineRewardTag);
    return true;
}

void ZR_NodeOnlineReward::SetCallBack(CCObject* target, SEL_CallFunc callback)
{
    m_pTarget = target;
    m_pCallback = callback;
}

void ZR_NodeOnlineReward::onButtonClick(CCObject*)
{
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)();
}
