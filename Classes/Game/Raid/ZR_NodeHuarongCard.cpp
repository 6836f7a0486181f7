#include "ZR_NodeHuarongCard.h"

#include "CCBReader/CCBAnimationManager.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeHuarongCard::ZR_NodeHuarongCard()
    : m_pCardIcon(nullptr)
    , m_pConsume(nullptr)
    , m_pQualityFrame(nullptr)
    , m_pReward(nullptr)
    , m_pTaked(nullptr)
    , m_pTypeOrCountry(nullptr)
    , m_pFront(nullptr)
    , m_pBack(nullptr)
    , m_bTurned(false)
    , m_pAnimationManager(nullptr)
    , m_Index(0)
    , m_IsFront(true)
    , m_type(0)
    , m_TypeID(0)
    , m_Num(0)
    , m_IsGet(false)
{
}

ZR_NodeHuarongCard::~ZR_NodeHuarongCard()
{
}

ZR_NodeHuarongCard* ZR_NodeHuarongCard::create()
{
    ZR_NodeHuarongCard* card = new ZR_NodeHuarongCard();
    if (card->init())
    {
        card->autorelease();
        return card;
    }
    delete card;
    return nullptr;
}

bool ZR_NodeHuarongCard::init()
{
    if (!CCNode::init())
        return false;
    m_IsFront = false;
    return true;
}

void ZR_NodeHuarongCard::onExit()
{
    CCNode::onExit();
}

SEL_MenuHandler ZR_NodeHuarongCard::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_NodeHuarongCard::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_NodeHuarongCard::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*)
{
    return false;
}

void ZR_NodeHuarongCard::resetBack() {}
void ZR_NodeHuarongCard::resetToReward() {}
void ZR_NodeHuarongCard::onResetGeneralFront() {}
void ZR_NodeHuarongCard::onResetItemFront() {}
void ZR_NodeHuarongCard::onTurnFronAmination() {}
void ZR_NodeHuarongCard::onAnimationOver() {}
void ZR_NodeHuarongCard::onClickCard(CCObject*) {}
