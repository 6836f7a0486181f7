/*
 * Declares the batch refresh window, a layer that is also the assigner and resolver through which
 * its layout binds nodes and buttons. Instances come from create, since the constructor is
 * protected, and end through release. After init has read the layout, onResetWnd paints from the
 * team data, the click handlers send requests and onServerMsgRecv takes the replies. These methods
 * share the slot, lock count, cost flag and selected row kept at the end of the class.
 */
#ifndef __ZR_LAYERAIDGERBATBOX_H__
#define __ZR_LAYERAIDGERBATBOX_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCSprite;
class CCSpriteFrame;
class CCMenuItemImage;
class CCParticleSystemQuad;
}

// The batch refresh window of one lieutenant slot: one request draws five
// results that wait in the team data until one is kept, a new batch is
// drawn or they are given up. Always shows the slot whose results wait.
class ZR_LayerAidGerBatBox : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    // The arrays are sized for the ten rows of the layout, while painting stops after kShownRows.
    enum { kRows = 10, kShownRows = 5 };

    static ZR_LayerAidGerBatBox* create(unsigned char slotIndex);

    // slotIndex counts from 0. Waiting results of another slot replace it.
    virtual bool init(unsigned char slotIndex);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Lock toggles' looks, the locked count and the cost line.
    void updateReady();
    // Uses m_lockCount as it stands, so a changed lock has to be counted first.
    void reSetCost();
    void tick(float dt);

    void onLockSpecialRoleClick(cocos2d::CCObject* sender);
    void onLockAtkClick(cocos2d::CCObject* sender);
    void onLockHpClick(cocos2d::CCObject* sender);
    void onBatRefreshClick(cocos2d::CCObject* sender);
    void onSaveClick(cocos2d::CCObject* sender);
    // Row buttons 1-10 (rows 6-10 are never shown).
    void onUseThisAttr1(cocos2d::CCObject* sender);
    void onUseThisAttr2(cocos2d::CCObject* sender);
    void onUseThisAttr3(cocos2d::CCObject* sender);
    void onUseThisAttr4(cocos2d::CCObject* sender);
    void onUseThisAttr5(cocos2d::CCObject* sender);
    void onUseThisAttr6(cocos2d::CCObject* sender);
    void onUseThisAttr7(cocos2d::CCObject* sender);
    void onUseThisAttr8(cocos2d::CCObject* sender);
    void onUseThisAttr9(cocos2d::CCObject* sender);
    void onUseThisAttr10(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender, unsigned int event);
    // Dialog callbacks: send a batch, keep the selected result, give all up.
    void cs_ger_lieu_refresh_clo(cocos2d::CCObject* sender);
    void cs_ger_select_refresh_info(cocos2d::CCObject* sender);
    void onGiveUp(cocos2d::CCObject* sender);
    // 10464, 10466, 10468 and 10475.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    unsigned char getSlotIndex() { return m_slotIndex; }
    cocos2d::CCNode* getItemNumLabel() const { return m_pItemNum; }
    unsigned char getSelected() { return m_selected; }
    unsigned char getLockCount() { return m_lockCount; }
    unsigned char getCanRefresh() { return m_canRefresh; }

protected:
    ZR_LayerAidGerBatBox();
    virtual ~ZR_LayerAidGerBatBox();

private:
    // row counts from 1; tapping the selected row again clears the choice.
    void onRow(int row);
    // column is 1 for the special general, 2 for attack, 3 for HP.
    void onLockClick(int column);

    cocos2d::CCNode* m_pRefresh[kRows];
    cocos2d::CCNode* m_pNodeLock[3];
    // Normal looks at 0-2, selected looks at 3-5, in column order.
    cocos2d::CCSpriteFrame* m_pLockFrames[6];
    cocos2d::CCNode* m_pRowSpecial[kRows];
    cocos2d::CCNode* m_pRowAttr[kRows];
    cocos2d::CCNode* m_pRowHP[kRows];
    cocos2d::CCNode* m_pLabelSpecialName;
    cocos2d::CCNode* m_pLabelAtkNum;
    cocos2d::CCNode* m_pLabelHpNum;
    cocos2d::CCNode* m_pSpecialName;
    cocos2d::CCNode* m_pAtkName;
    cocos2d::CCNode* m_pHpName;
    cocos2d::CCNode* m_pGold;
    cocos2d::CCNode* m_pItemNum;
    cocos2d::CCNode* m_pCostInfo;
    cocos2d::CCNode* m_pNode0;
    cocos2d::CCMenuItemImage* m_pSpLock;
    cocos2d::CCMenuItemImage* m_pAtkLock;
    cocos2d::CCMenuItemImage* m_pHpLock;
    cocos2d::CCMenuItemImage* m_pUse[kRows];
    // Row i has its normal look at i and its selected look at i + kRows.
    cocos2d::CCSpriteFrame* m_pUseFrames[kRows * 2];
    cocos2d::CCParticleSystemQuad* m_pPar[3];
    // From 0; requests send it plus 1.
    unsigned char m_slotIndex;
    // Counted anew by updateReady; clicks ask for no lock beyond the second.
    unsigned char m_lockCount;
    // 0 when the gold on hand does not cover the missing items, otherwise 1.
    unsigned char m_canRefresh;
    // 0 for no choice, otherwise the row from 1.
    unsigned char m_selected;
    // Seconds until the lock toggles react again; at 0 or below they do.
    float m_coolDown;
};

#endif
