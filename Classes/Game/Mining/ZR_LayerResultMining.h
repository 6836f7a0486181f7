#ifndef __ZR_LAYERRESULTMINING_H__
#define __ZR_LAYERRESULTMINING_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCBAnimationManager; } }

// Ends a mine attack fight over the battle scene: a win or lose timeline,
// the coin gained, and a close that returns to the mining screens once.
class ZR_LayerResultMining : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerResultMining* create(int coin, bool won);
    bool init(int coin, bool won);
    virtual void onExit();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void animationOver();
    void onCloseClick(cocos2d::CCObject* sender);

    cocos2d::CCLabelTTF* getCoinLabel() const { return text_coin; }
    // The timeline run at the start ("win" or "lose").
    const std::string& getSequence() const { return m_sequence; }
    bool isClosed() const { return m_bClosed; }

protected:
    ZR_LayerResultMining();
    virtual ~ZR_LayerResultMining();

private:
    cocos2d::CCLabelTTF* text_coin;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    bool m_bClosed;
    std::string m_sequence;
};

#endif
