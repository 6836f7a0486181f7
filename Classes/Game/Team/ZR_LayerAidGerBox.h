#ifndef __ZR_LAYERAIDGERBOX_H__
#define __ZR_LAYERAIDGERBOX_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCSprite;
class CCSpriteFrame;
class CCMenuItemImage;
class CCParticleSystemQuad;
}

// The attribute refresh window of one lieutenant slot: the three columns
// (1 special, 2 attack, 3 HP), their lock toggles and single refreshes.
// Opened by the equipment page's lieutenant panel with pushLayer(box, true).
class ZR_LayerAidGerBox : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // The window of slot 0-5, autoreleased.
    static ZR_LayerAidGerBox* create(unsigned char slotIndex);

    virtual bool init(unsigned char slotIndex);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The cost line of the next single refresh and the lock holders.
    void reSetCost();
    void tick(float dt);

    void onRefreshClick(cocos2d::CCObject* sender);
    void onFreeRefreshClick(cocos2d::CCObject* sender);
    void onBatRefreshClick(cocos2d::CCObject* sender);
    void onLockSpecialClick(cocos2d::CCObject* sender);
    void onLockAtkClick(cocos2d::CCObject* sender);
    void onLockHpClick(cocos2d::CCObject* sender);
    void onBackClick(cocos2d::CCObject* sender, unsigned int event);
    // Sends one single refresh (also the confirm of the 4-star question).
    void cs_ger_lieu_refresh_clo(cocos2d::CCObject* sender);
    // 10464, 10466, 10468 and 10475.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    unsigned char getSlotIndex() { return m_slotIndex; }
    unsigned char getLockCount() { return m_lockCount; }
    // 1 when the next paid refresh can be paid.
    unsigned char getCanRefresh() { return m_canRefresh; }
    cocos2d::CCNode* getFreeTimesLabel() const { return m_pFreeTimes; }

protected:
    ZR_LayerAidGerBox();
    virtual ~ZR_LayerAidGerBox();

private:
    void updateLocks(bool restartEffects);
    void onLockClick(int column);
    void askAndRefresh();

    unsigned char m_slotIndex;
    unsigned char m_lockCount;
    cocos2d::CCNode* m_pItemNum;
    cocos2d::CCNode* m_pGold;
    cocos2d::CCSprite* m_pSStar[5];
    cocos2d::CCSprite* m_pAtkStar[5];
    cocos2d::CCSprite* m_pHStar[5];
    cocos2d::CCMenuItemImage* m_pSpLock;
    cocos2d::CCMenuItemImage* m_pAtkLock;
    cocos2d::CCMenuItemImage* m_pHpLock;
    cocos2d::CCNode* m_pLabelSpecialName;
    cocos2d::CCNode* m_pAtkName;
    cocos2d::CCNode* m_pAtkNum;
    cocos2d::CCNode* m_pHpName;
    cocos2d::CCNode* m_pHpNum;
    cocos2d::CCNode* m_pFree;
    cocos2d::CCNode* m_pNodeLock[3];
    cocos2d::CCNode* m_pNode[3];
    cocos2d::CCNode* m_pTitle;
    cocos2d::CCNode* m_pCostInfo;
    cocos2d::CCParticleSystemQuad* m_pPar[3];
    cocos2d::CCNode* m_pFreeTimes;
    cocos2d::CCNode* moneyRefresh;
    unsigned char m_canRefresh;
    cocos2d::CCSpriteFrame* m_pLockFrames[6];
    float m_coolDown;
};

#endif
