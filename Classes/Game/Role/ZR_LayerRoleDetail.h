#ifndef __ZR_LAYERROLEDETAIL_H__
#define __ZR_LAYERROLEDETAIL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCSprite;
}

// The modal window of the role's particulars ("ccbfiles/gui_role_infomation.ccbi"):
// name, title and its card, level, experience, VIP, currencies and the four
// recoverable counters with the time to each one's next point, ticking every second
// on the server clock.
class ZR_LayerRoleDetail : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerRoleDetail* create();
    virtual bool init();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The counters' countdowns; a passed next-point time rewrites its count.
    void tick(float dt);

    // Close, then buy energy or go to recharge.
    void onBuyEnergeClick(cocos2d::CCObject* sender);
    void onChargeClick(cocos2d::CCObject* sender);
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onDetailClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LayerRoleDetail();
    virtual ~ZR_LayerRoleDetail();

private:
    void fillRole();
    void fillCounts();
    void fillCard();
    void close();

    cocos2d::CCLabelFX* roleName;
    cocos2d::CCLabelTTF* roleTitle;
    cocos2d::CCLabelTTF* roleLevel;
    cocos2d::CCLabelTTF* roleExp;
    cocos2d::CCLabelTTF* roleVip;
    cocos2d::CCLabelTTF* roleGold;
    cocos2d::CCLabelTTF* roleGoldUse;
    cocos2d::CCLabelTTF* roleCoin;
    cocos2d::CCLabelTTF* roleReputation;
    cocos2d::CCLabelTTF* roleEnergy;
    cocos2d::CCLabelTTF* roleEnergyNextRecoryTime;
    cocos2d::CCLabelTTF* roleDiscoveryTime;
    cocos2d::CCLabelTTF* roleDisNextRecoryTime;
    cocos2d::CCLabelTTF* rolePVPTimes;
    cocos2d::CCLabelTTF* m_pNextPvp;
    cocos2d::CCLabelTTF* rolePlunderTimes;
    cocos2d::CCLabelTTF* m_pNextPlunder;
    cocos2d::CCLabelTTF* roleSinglePVPTImes;
    cocos2d::CCSprite* m_pRoleCard;
};

#endif
