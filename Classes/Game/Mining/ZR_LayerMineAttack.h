/*
 * Declares a layout-driven window that shows one mine and lets the player attack it. The layout
 * reader fills the node members and resolves the click handlers by name, so the names in the
 * layout must match those in the source. The owner id ties the window to its record in the mining
 * data, and both the refresh and the countdown start from it.
 */
#ifndef __ZR_LAYERMINEATTACK_H__
#define __ZR_LAYERMINEATTACK_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; namespace extension { class CCControlButton; } }
class ZR_MineDataUnit;

// One mine of the map: owner, stars, attacks it can take, the coin of a
// robbery, its defender and remaining life, and the attack into the battle.
class ZR_LayerMineAttack : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Sizes m_pStar and bounds the loops that bind, show and release the stars, so raising it also
    // makes the binder look for more layout names.
    enum { kStars = 6 };

    static ZR_LayerMineAttack* create(const ZR_MineDataUnit* mine);
    bool init(const ZR_MineDataUnit* mine);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);
    void onAttackBtnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void RefreshMessageCallback(cocos2d::CCObject* sender);
    // A negative dt means a direct call that redraws without stopping the timer.
    void digTimeTick(float dt);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    int getOwnerID() const { return m_nOwnerID; }
    cocos2d::extension::CCControlButton* getAttackButton() const { return m_pAttackBtn; }
    cocos2d::CCLabelTTF* getDigTimeLabel() const { return m_pLabelDigTime; }
    cocos2d::CCLabelTTF* getMineNameLabel() const { return m_pLabelMineName; }
    // Counts from 1 like the layout names: getStar(1) gives m_pStar[0], and 0 or 7 gives null.
    cocos2d::CCSprite* getStar(int i) const { return i >= 1 && i <= kStars ? m_pStar[i - 1] : nullptr; }

protected:
    ZR_LayerMineAttack();
    virtual ~ZR_LayerMineAttack();

private:
    // Naming the class in the parameter declares it here, so this header need not include
    // SerBuffer.h.
    void sc_mine_attack(cocos2d::CCObject* unused, class SerBuffer* buffer);

    // Stays -1 until init copies the id from the mine.
    int m_nOwnerID;
    cocos2d::CCLabelTTF* m_pLabelMineName;
    cocos2d::CCLabelTTF* m_pLabelAttackNum;
    cocos2d::CCLabelTTF* m_pLabelBenefit;
    cocos2d::CCLabelTTF* m_pLabelGuardName;
    cocos2d::CCLabelTTF* m_pLabelGuardLv;
    cocos2d::CCLabelTTF* m_pLabelGuardFight;
    cocos2d::CCLabelTTF* m_pLabelDigTime;
    cocos2d::extension::CCControlButton* m_pAttackBtn;
    cocos2d::CCSprite* m_pStar[kStars];
};

#endif
