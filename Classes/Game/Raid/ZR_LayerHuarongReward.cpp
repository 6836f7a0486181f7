#include "ZR_LayerHuarongReward.h"

#include "ZR_NodeHuarongCard.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerHuarongReward::ZR_LayerHuarongReward()
    : m_pNodeCommit(nullptr)
    , m_pNextRewardLevel(nullptr)
    , m_pRewardItem1(nullptr)
    , m_pRewardItem2(nullptr)
    , m_pRewardItem3(nullptr)
    , m_pRewardList(CCArray::create())
{
    m_pRewardList->retain();
}

ZR_LayerHuarongReward::~ZR_LayerHuarongReward()
{
    CC_SAFE_RELEASE(m_pRewardList);
}

ZR_LayerHuarongReward* ZR_LayerHuarongReward::create()
{
    ZR_LayerHuarongReward* window = new ZR_LayerHuarongReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

ZR_LayerHuarongReward* ZR_LayerHuarongReward::showOnce(int)
{
    return nullptr;
}

bool ZR_LayerHuarongReward::init()
{
    if (!CCLayer::init())
        return false;
    return true;
}

bool ZR_LayerHuarongReward::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*)
{
    return false;
}

SEL_MenuHandler ZR_LayerHuarongReward::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerHuarongReward::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerHuarongReward::getNexNum() {}
void ZR_LayerHuarongReward::turnAllFront() {}
void ZR_LayerHuarongReward::turnOthers() {}
void ZR_LayerHuarongReward::onTurnCallback(CCObject*) {}
void ZR_LayerHuarongReward::onServerMsgRecv(CCNode*, void*) {}
void ZR_LayerHuarongReward::onCommitClicked(CCObject*, CCControlEvent) {}

ZR_NodeHuarongCard* ZR_LayerHuarongReward::cardAt(int)
{
    return nullptr;
}
