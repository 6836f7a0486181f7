#ifndef __ZR_LAYEREVENTRECOVERYENERGY_H__
#define __ZR_LAYEREVENTRECOVERYENERGY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCParticleSystemQuad;
namespace extension { class CCControlButton; }
}

// The energy claim page of the events hall ("ccbfiles/obj_event_en1.ccbi"): the
// energy a claim gives, the hours of the three daily windows and the claim button.
class ZR_LayerEventRecoveryEnergy : public ZR_LayerWindow,
                                    public cocos2d::extension::CCBMemberVariableAssigner,
                                    public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerEventRecoveryEnergy* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Recomputes whether a claim is possible now.
    void timeTick(float dt);
    void onGetClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCLabelTTF* getRecoveryEnerger() const { return m_pRecoveryEnerger; }
    cocos2d::extension::CCControlButton* getBtGet() const { return m_pBtGet; }
    cocos2d::CCLabelTTF* getTime(int i) const;
    cocos2d::CCNode* getParticle() const { return m_pParticle; }
    cocos2d::CCNode* getNodeTimes() const { return m_pNodeTimes; }
    cocos2d::CCParticleSystemQuad* getEffect(int i) const { return i == 0 ? m_pEffect0 : i == 1 ? m_pEffect1 : nullptr; }

protected:
    ZR_LayerEventRecoveryEnergy();
    virtual ~ZR_LayerEventRecoveryEnergy();

    cocos2d::CCLabelTTF* m_pRecoveryEnerger;
    cocos2d::extension::CCControlButton* m_pBtGet;
    cocos2d::CCLabelTTF* m_pTime1;
    cocos2d::CCLabelTTF* m_pTime2;
    cocos2d::CCLabelTTF* m_pTime3;
    cocos2d::CCNode* m_pParticle;
    cocos2d::CCNode* m_pNodeTimes;
    cocos2d::CCParticleSystemQuad* m_pEffect0;
    cocos2d::CCParticleSystemQuad* m_pEffect1;
    // 11943 goes out at most once per opening for windows of another day.
    bool m_bAskedToday;
    // The tick runs every second once today's windows are shown.
    bool m_bFastTick;
};

#endif
