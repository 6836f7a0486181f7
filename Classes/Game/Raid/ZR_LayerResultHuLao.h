#ifndef __ZR_LAYERRESULTHULAO_H__
#define __ZR_LAYERRESULTHULAO_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCBAnimationManager; }
}

// The result window of a boss fight (kinds 4 HuLao, 5 NanMan, 12 guild boss)
// over the battle scene: win or lose, coin, reputation and damage. A lost
// fight leaves by itself at the end of its timeline while that boss's
// auto-fight switch is on.
class ZR_LayerResultHuLao : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // result 1: the fight was won. Autoreleased; null when the layout cannot be read.
    static ZR_LayerResultHuLao* create(int coin, int reputation, char result, int damage);

    virtual unsigned char getResultType() const { return m_ResultType; }
    virtual void setResultType(unsigned char kind) { m_ResultType = kind; }
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onExit();

    void onCallGerClick(cocos2d::CCObject* pSender);
    // The win or lose timeline has ended.
    void animationOver();

    bool isWin() const { return m_bWin; }
    bool isLeaving() const { return m_bLeaving; }
    cocos2d::CCLabelTTF* getCoinLabel() const { return text_coin; }
    cocos2d::CCLabelTTF* getReputationLabel() const { return text_rep; }
    cocos2d::CCLabelTTF* getAttackLabel() const { return m_pAttack; }

protected:
    ZR_LayerResultHuLao();
    virtual ~ZR_LayerResultHuLao();
    bool init(int coin, int reputation, char result, int damage);
    void leave();

    cocos2d::CCLabelTTF* text_coin;
    cocos2d::CCLabelTTF* text_rep;
    cocos2d::extension::CCBAnimationManager* m_pAnimation;
    bool m_bWin;
    bool m_bLeaving;
    cocos2d::CCLabelTTF* m_pAttack;
    unsigned char m_ResultType;
};

#endif
