#ifndef __ZR_LAYERROLEINFOHEADER_H__
#define __ZR_LAYERROLEINFOHEADER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "CCBReader/CCNodeLoaderListener.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenu;
class CCProgressTimer;
class CCSprite;
}

// The strip at the top of the main hub that shows the role at a glance: name,
// level, VIP, gold, silver, reputation, and experience and energy with their bars.
// It redraws from the role data when a role reply arrives.
class ZR_LayerRoleInfoHeader : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver,
                               public cocos2d::extension::CCNodeLoaderListener
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerRoleInfoHeader* create();

    // Reads "ccbfiles/gui_role_header.ccbi", fills it and turns the two bar
    // sprites into progress timers.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onNodeLoaded(cocos2d::CCNode* pNode, cocos2d::extension::CCNodeLoader* pNodeLoader);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The role detail window, the energy purchase and the recharge page.
    void onCommitClicked(cocos2d::CCObject* sender);
    void onBuyEnergeClick(cocos2d::CCObject* sender);
    void onChargeClick(cocos2d::CCObject* sender);

    // The bars as shown (null when the layout lacks their sprite).
    cocos2d::CCProgressTimer* getExpBar() const { return m_pExpBar; }
    cocos2d::CCProgressTimer* getEnergyBar() const { return m_pEnergyBar; }
    // The labels of the gold on hand, silver, reputation, experience and energy (null when the layout lacks one).
    cocos2d::CCLabelTTF* getGoldLabel() const { return roletotalgold; }
    cocos2d::CCLabelTTF* getCoinLabel() const { return rolecoin; }
    cocos2d::CCLabelTTF* getReputationLabel() const { return rolereputation; }
    cocos2d::CCLabelTTF* getExpLabel() const { return roleExp; }
    cocos2d::CCLabelTTF* getEnergyLabel() const { return roleEnergy; }

protected:
    ZR_LayerRoleInfoHeader();
    virtual ~ZR_LayerRoleInfoHeader();

    void showName();
    void showLevel();
    void showVip();
    void showGold();
    void showCoin();
    void showReputation();
    void showExp();
    void showEnergy();
    // The energy bar moves from where it stands to the role's percentage in 0.2 s.
    void runEnergyBar();
    // The experience bar moves to the role's percentage after 0.4 s; a level-up
    // run fills it to the end first and starts again from 0.
    void runExpBar(bool levelUp);
    // Replaces `sprite` with a left-to-right progress timer at its place, the
    // label kept above it.
    cocos2d::CCProgressTimer* makeBar(cocos2d::CCSprite* sprite, cocos2d::CCNode* label, float percent);

    cocos2d::CCMenu* headinfo;
    cocos2d::CCLabelTTF* roleName;
    cocos2d::CCLabelTTF* roleLevel;
    cocos2d::CCLabelTTF* roleVip;
    cocos2d::CCLabelTTF* roletotalgold;
    cocos2d::CCLabelTTF* rolecoin;
    cocos2d::CCLabelTTF* rolereputation;
    cocos2d::CCLabelTTF* roleExp;
    cocos2d::CCLabelTTF* roleEnergy;
    cocos2d::CCSprite* spriteExp;
    cocos2d::CCSprite* spriteEnergy;
    cocos2d::CCProgressTimer* m_pExpBar;
    cocos2d::CCProgressTimer* m_pEnergyBar;
};

#endif
