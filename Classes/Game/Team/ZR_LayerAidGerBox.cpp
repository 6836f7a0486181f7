#include "ZR_LayerAidGerBox.h"

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerAidGerBox::ZR_LayerAidGerBox()
    : m_slotIndex(0)
    , m_lockCount(0)
    , m_pItemNum(nullptr)
    , m_pGold(nullptr)
    , m_pSpLock(nullptr)
    , m_pAtkLock(nullptr)
    , m_pHpLock(nullptr)
    , m_pLabelSpecialName(nullptr)
    , m_pAtkName(nullptr)
    , m_pAtkNum(nullptr)
    , m_pHpName(nullptr)
    , m_pHpNum(nullptr)
    , m_pFree(nullptr)
    , m_pTitle(nullptr)
    , m_pCostInfo(nullptr)
    , m_pFreeTimes(nullptr)
    , moneyRefresh(nullptr)
    , m_canRefresh(1)
    , m_coolDown(0)
{
    for (int i = 0; i < 5; ++i)
        m_pSStar[i] = m_pAtkStar[i] = m_pHStar[i] = nullptr;
    for (int i = 0; i < 3; ++i)
        m_pNodeLock[i] = m_pNode[i] = nullptr, m_pPar[i] = nullptr;
    for (int i = 0; i < 6; ++i)
        m_pLockFrames[i] = nullptr;
}

ZR_LayerAidGerBox::~ZR_LayerAidGerBox()
{
}

ZR_LayerAidGerBox* ZR_LayerAidGerBox::create(unsigned char slotIndex)
{
    ZR_LayerAidGerBox* box = new ZR_LayerAidGerBox();
    if (box->init(slotIndex))
    {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool ZR_LayerAidGerBox::init(unsigned char slotIndex)
{
    if (!CCLayer::init())
        return false;
    m_slotIndex = slotIndex;
    return true;
}

void ZR_LayerAidGerBox::onResetWnd() { ZR_LayerWindow::onResetWnd(); }
void ZR_LayerAidGerBox::reSetCost() {}
void ZR_LayerAidGerBox::tick(float dt)
{
    if (m_coolDown > 0)
        m_coolDown -= dt;
}
void ZR_LayerAidGerBox::onRefreshClick(CCObject*) {}
void ZR_LayerAidGerBox::onFreeRefreshClick(CCObject*) {}
void ZR_LayerAidGerBox::onBatRefreshClick(CCObject*) {}
void ZR_LayerAidGerBox::onLockSpecialClick(CCObject*) {}
void ZR_LayerAidGerBox::onLockAtkClick(CCObject*) {}
void ZR_LayerAidGerBox::onLockHpClick(CCObject*) {}
void ZR_LayerAidGerBox::onBackClick(CCObject*, unsigned int) { popLayer(true); }
void ZR_LayerAidGerBox::cs_ger_lieu_refresh_clo(CCObject*) {}
void ZR_LayerAidGerBox::onServerMsgRecv(CCNode*, void*) {}
void ZR_LayerAidGerBox::updateLocks(bool) {}
void ZR_LayerAidGerBox::onLockClick(int) {}
void ZR_LayerAidGerBox::askAndRefresh() {}

bool ZR_LayerAidGerBox::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerAidGerBox::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerAidGerBox::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
