#ifndef __ZR_LAYEREVENTCHANGECOIN_H__
#define __ZR_LAYEREVENTCHANGECOIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCParticleSystemQuad;
}

// The buy-silver page of the events hall: silver per purchase, purchases left of
// today's limit and the next price, all from the role data at each redraw. A
// silver purchase that succeeds shows a notice and four particle effects.
class ZR_LayerEventChangeCoin : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kParticles = 4;

    // Autoreleased; null on failure.
    static ZR_LayerEventChangeCoin* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onChangeClick(cocos2d::CCObject* sender);
    void onChargeClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // "left/limit": the purchases left today.
    cocos2d::CCLabelTTF* getLeftTimeLabel() const { return m_pLeftTime; }

    cocos2d::CCParticleSystemQuad* getParticle(int index)
    {
        return index >= 0 && index < kParticles ? m_pParticle[index] : nullptr;
    }

protected:
    ZR_LayerEventChangeCoin();
    virtual ~ZR_LayerEventChangeCoin();

private:
    void showSilverPerPurchase();

    cocos2d::CCNode* m_pNodeChange;
    cocos2d::CCLabelTTF* m_pCanGetMoney;
    cocos2d::CCLabelTTF* m_pLeftTime;
    cocos2d::CCLabelTTF* m_pNeedGold;
    cocos2d::CCNode* m_pNodeTimeOver;
    cocos2d::CCParticleSystemQuad* m_pParticle[kParticles];
};

#endif
