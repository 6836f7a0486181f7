#include "ZR_LayerEventRecoveryEnergy.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystemQuad.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerEventRecoveryEnergy::ZR_LayerEventRecoveryEnergy()
    : m_pRecoveryEnerger(nullptr), m_pBtGet(nullptr), m_pTime1(nullptr), m_pTime2(nullptr), m_pTime3(nullptr),
      m_pParticle(nullptr), m_pNodeTimes(nullptr), m_pEffect0(nullptr), m_pEffect1(nullptr), m_bAskedToday(false),
      m_bFastTick(false)
{
}

ZR_LayerEventRecoveryEnergy::~ZR_LayerEventRecoveryEnergy() {}

ZR_LayerEventRecoveryEnergy* ZR_LayerEventRecoveryEnergy::create()
{
    ZR_LayerEventRecoveryEnergy* page = new ZR_LayerEventRecoveryEnergy();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventRecoveryEnergy::init()
{
    return CCLayer::init();
}

void ZR_LayerEventRecoveryEnergy::onResetWnd() { ZR_LayerWindow::onResetWnd(); }

void ZR_LayerEventRecoveryEnergy::timeTick(float) {}

void ZR_LayerEventRecoveryEnergy::onGetClick(CCObject*, CCControlEvent) {}

void ZR_LayerEventRecoveryEnergy::onServerMsgRecv(CCNode*, void*) {}

CCLabelTTF* ZR_LayerEventRecoveryEnergy::getTime(int i) const
{
    return i == 0 ? m_pTime1 : i == 1 ? m_pTime2 : i == 2 ? m_pTime3 : nullptr;
}

bool ZR_LayerEventRecoveryEnergy::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*) { return false; }

SEL_MenuHandler ZR_LayerEventRecoveryEnergy::onResolveCCBCCMenuItemSelector(CCObject*, const char*) { return nullptr; }

SEL_CCControlHandler ZR_LayerEventRecoveryEnergy::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
