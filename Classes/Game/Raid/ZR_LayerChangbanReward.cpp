#include "ZR_LayerChangbanReward.h"

#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerChangbanReward::ZR_LayerChangbanReward()
    : m_pTarget(nullptr)
    , m_pSelector(nullptr)
    , m_pRewardList(CCArray::create())
{
    for (int i = 0; i < 4; ++i)
    {
        m_pNode[i] = nullptr;
        m_pName[i] = nullptr;
        m_pIcon[i] = nullptr;
    }
    m_pRewardList->retain();
}

ZR_LayerChangbanReward::~ZR_LayerChangbanReward()
{
    CC_SAFE_RELEASE(m_pRewardList);
}

ZR_LayerChangbanReward* ZR_LayerChangbanReward::create(CCArray* list)
{
    ZR_LayerChangbanReward* popup = new ZR_LayerChangbanReward();
    if (popup->init(list))
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerChangbanReward::readPassReward(SerBuffer*, CCArray*)
{
    return false;
}

bool ZR_LayerChangbanReward::init(CCArray*)
{
    return CCLayer::init();
}

void ZR_LayerChangbanReward::onResetWnd() {}

bool ZR_LayerChangbanReward::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*)
{
    return false;
}

SEL_MenuHandler ZR_LayerChangbanReward::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChangbanReward::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerChangbanReward::setCallBack(CCObject* target, SEL_CallFuncO selector)
{
    m_pTarget = target;
    m_pSelector = selector;
}

void ZR_LayerChangbanReward::onCommitClicked(CCObject*, CCControlEvent) {}
