#ifndef __ZR_LAYERCHANGBAN_H__
#define __ZR_LAYERCHANGBAN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }
namespace cocos2d { namespace extension { class CCBAnimationManager; } }
class SerBuffer;
class ZR_CBDungeonData;

// The Changban escort trial: the lineup's six slots, the current stage with
// its drops and guard prompt, the tries and the aid. A tap on a general marks
// it as a guard, a drag onto another slot swaps the two lineup positions; the
// fight goes with the marked positions, and the last stage's pass reward is
// shown in its popup.
class ZR_LayerChangban : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kSlots = 6;

    // Autoreleased; null when it cannot be built.
    static ZR_LayerChangban* create();
    virtual bool init();
    virtual void onExit();
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void registerWithTouchDispatcher();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onBattleClick(cocos2d::CCObject* sender);
    void onAddBuffClick(cocos2d::CCObject* sender);
    // The number of shown guard marks.
    int getSelectCount() const;
    // The slot 0-5 under the touch, or -1.
    int itemForTouch(cocos2d::CCTouch* touch) const;
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_ger_move_pos(SerBuffer* buffer);
    // The end of the aid animation.
    void onOver();
    // The pass-reward popup was confirmed.
    void onComplete(cocos2d::CCObject* sender);

    // Guards the current stage needs: members beyond its CanUpNum (0 or less: none).
    int guardsNeeded() const;
    bool isMarked(int slot) const;
    cocos2d::CCNode* getSlot(int slot) const { return slot >= 0 && slot < kSlots ? m_pNodeGer[slot] : nullptr; }
    int getMemberCount() const { return m_nMemberCount; }
    cocos2d::CCLabelTTF* getUpNum() const { return m_pUpNum; }
    cocos2d::CCLabelTTF* getGerName(int slot) const { return m_pGerName[slot]; }

protected:
    ZR_LayerChangban();
    virtual ~ZR_LayerChangban();

private:
    ZR_CBDungeonData* currentStage() const;
    // Puts lineup position `slot`'s general in its slot (icon, name, colour); true when one stands there.
    bool buildSlot(int slot);
    void tapSlot(int slot);
    void setMarked(int slot, bool marked);
    void cs_cbpo_fight();
    void sc_cbpo_fight(SerBuffer* buffer);
    void sc_cbpo_buybuff(SerBuffer* buffer);
    void sc_get_pass_reward(SerBuffer* buffer);
    void iconBack(int slot);

    cocos2d::CCLabelTTF* m_pTitle;
    cocos2d::CCLabelTTF* m_pItem[3];
    cocos2d::CCLabelTTF* m_pTimes;
    cocos2d::CCNode* m_pNodeGer[kSlots];
    cocos2d::CCLabelTTF* m_pGerName[kSlots];
    cocos2d::CCNode* m_pUp[kSlots];
    cocos2d::CCLabelTTF* m_pMoney;
    cocos2d::CCNode* m_pEffect;
    cocos2d::CCLabelTTF* m_pNotice[kSlots];
    cocos2d::CCLabelTTF* m_pUpNum;
    cocos2d::CCMenuItemImage* m_pAutoFight;
    cocos2d::CCNode* m_pToAid;
    cocos2d::CCNode* m_pHasAid;
    cocos2d::CCLabelTTF* m_pBossLevel;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;

    int m_nTouched;
    float m_fIconWidth;
    float m_fIconHeight;
    int m_nMemberCount;
    int m_nLastMarked;
    unsigned short m_nLevelBefore;
    long long m_nExpBefore;
    unsigned short m_nEnergyBefore;
    unsigned short m_nRecoveryBefore;
};

#endif
