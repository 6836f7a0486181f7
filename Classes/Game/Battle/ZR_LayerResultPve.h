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
// drops and stars, the general and role level-up panels after a win, tips
// after a loss, and the ways back. It reads the records while it is built and
// keeps neither.
class ZR_LayerResultPve : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kDropSlots = 5, kGerRows = 6 };

    static ZR_LayerResultPve* create(sc_fight* fight, p_reward* reward);

    virtual void onResetWnd();
    // Off the stage the star sequence no longer holds the window.
    virtual void onExit();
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
    // Role level-up panel: confirm and share; general level-up panel: confirm.
    void onConfirmClicked(cocos2d::CCObject* pSender, unsigned int event);
    void onShareClick(cocos2d::CCObject* pSender, unsigned int event);
    void onConfirmClicked2(cocos2d::CCObject* pSender, unsigned int event);
    // The registration prompt's buttons.
    void goRegister(cocos2d::CCObject* pSender);
    void goNextPanel(cocos2d::CCObject* pSender);
    void goShare(cocos2d::CCObject* pSender);
    // The star sequence has ended.
    void onStarOver();

    bool isLeaving() const { return m_bLeaving; }
    bool isWin() const { return m_bWin; }
    // A level-up panel still waits for its confirm button.
    bool hasOpenPanel() const { return m_pGerLevelUpPanel || m_pRoleLevelUpPanel; }
    cocos2d::CCNode* getGerLevelUpPanel() const { return m_pGerLevelUpPanel; }
    cocos2d::CCNode* getRoleLevelUpPanel() const { return m_pRoleLevelUpPanel; }
    const char* getExpText() const;
    const char* getGerExpText() const;
    const char* getCoinText() const;

protected:
    ZR_LayerResultPve();
    virtual ~ZR_LayerResultPve();
    bool init(sc_fight* fight, p_reward* reward);
    void leaveTowards(int layer);
    void fillGerPanel(const p_reward& reward);
    void fillRolePanel(const p_reward& reward);
    void fillDrops(const p_reward& reward);
    void playStars(unsigned char score);
    void showNextPanel();
    void closeRolePanel();
    static bool isGuest();

    cocos2d::CCNode* item[kDropSlots];
    cocos2d::CCLabelTTF* itemname[kDropSlots];
    cocos2d::CCLabelTTF* text_exp;
    cocos2d::CCLabelTTF* text_ger_exp;
    cocos2d::CCLabelTTF* text_coin;
    cocos2d::CCNode* star;
    cocos2d::CCNode* m_pNodeFinalResult;
    cocos2d::CCNode* m_pNodeTip;
    cocos2d::CCMenuItemImage* m_pAdvenTureTip;
    cocos2d::CCLabelTTF* m_pLabelAdventure;
    // General level-up panel rows.
    cocos2d::CCNode* m_pNode[kGerRows];
    cocos2d::CCLabelTTF* m_pGerName[kGerRows];
    cocos2d::CCLabelTTF* text_expPre[kGerRows];
    cocos2d::CCLabelTTF* text_expNow[kGerRows];
    // Role level-up panel.
    cocos2d::CCLabelTTF* m_pPreLevel;
    cocos2d::CCLabelTTF* m_pNowLevel;
    cocos2d::CCLabelTTF* m_pPreEngery;
    cocos2d::CCLabelTTF* m_pNextEngery;
    cocos2d::CCLabelTTF* m_pPreDistime;
    cocos2d::CCLabelTTF* m_pNowDistime;
    cocos2d::CCNode* m_pNodeLimit;
    cocos2d::CCLabelTTF* m_pPreLimitGer;
    cocos2d::CCLabelTTF* m_pLimitGer;
    cocos2d::CCNode* m_pNodeTitle;
    cocos2d::CCLabelTTF* m_pTitleDetail;
    cocos2d::CCLabelTTF* m_pTitleNeed;
    // The level-up panels (none until they are built; children of the window).
    cocos2d::CCNode* m_pGerLevelUpPanel;
    cocos2d::CCNode* m_pRoleLevelUpPanel;
    cocos2d::extension::CCBAnimationManager* m_pAnimation;
    cocos2d::extension::CCBAnimationManager* m_pStarAnimation;
    bool m_bLeaving;
    bool m_bWin;
};

#endif
