#ifndef __ZR_LAYERRESULTPVE_H__
#define __ZR_LAYERRESULTPVE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenuItemImage;
namespace extension { class CCBAnimationManager; }
}
struct sc_fight;
struct p_reward;

// The window that ends a campaign fight: outcome, experience and coin gained,
// and the ways back. It reads the records while it is built and keeps neither.
class ZR_LayerResultPve : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerResultPve* create(sc_fight* fight, p_reward* reward);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onBackClick(cocos2d::CCObject* pSender);
    void onCallGerClick(cocos2d::CCObject* pSender);
    void onCallItemClick(cocos2d::CCObject* pSender);
    void onGerEntranceClick(cocos2d::CCObject* pSender);
    void onGerLevelUpClick(cocos2d::CCObject* pSender);
    void onAdventureClick(cocos2d::CCObject* pSender);
    void onEquiEntranceClick(cocos2d::CCObject* pSender);

    bool isLeaving() const { return m_bLeaving; }
    bool isWin() const { return m_bWin; }
    // A level-up panel still waits for its confirm button.
    bool hasOpenPanel() const { return m_pGerLevelUpPanel || m_pRoleLevelUpPanel; }
    const char* getExpText() const;
    const char* getGerExpText() const;
    const char* getCoinText() const;

protected:
    ZR_LayerResultPve();
    virtual ~ZR_LayerResultPve();
    bool init(sc_fight* fight, p_reward* reward);
    void leaveTowards(int layer);

    cocos2d::CCNode* item[5];
    cocos2d::CCLabelTTF* itemname[5];
    cocos2d::CCLabelTTF* text_exp;
    cocos2d::CCLabelTTF* text_ger_exp;
    cocos2d::CCLabelTTF* text_coin;
    cocos2d::CCNode* star;
    cocos2d::CCNode* m_pNodeFinalResult;
    cocos2d::CCNode* m_pNodeTip;
    cocos2d::CCMenuItemImage* m_pAdvenTureTip;
    cocos2d::CCLabelTTF* m_pLabelAdventure;
    // The level-up panels (none until they are built).
    cocos2d::CCNode* m_pGerLevelUpPanel;
    cocos2d::CCNode* m_pRoleLevelUpPanel;
    cocos2d::extension::CCBAnimationManager* m_pAnimation;
    bool m_bLeaving;
    bool m_bWin;
};

#endif
