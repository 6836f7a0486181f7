#ifndef __ZR_LAYERDAILYGUILDUNIT_H__
#define __ZR_LAYERDAILYGUILDUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class RewardTemplete;
namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }

// The guild's daily reward row ("ccbfiles/obj_reward_dailyunit03.ccbi"): the
// reward of the guild's level with icons, the next level's as texts, and its
// claim button, open while the guild reward state is 1.
class ZR_LayerDailyGuildUnit : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlots = 2 };

    // `next` null at the last level. Autoreleased; null on failure.
    static ZR_LayerDailyGuildUnit* create(RewardTemplete* current, RewardTemplete* next);

    virtual bool init(RewardTemplete* current, RewardTemplete* next);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

    // Set by this row's claim until the first 11006 after it.
    CC_SYNTHESIZE(bool, m_CanGet, CanGet);

    // Claims the guild reward; this row shows what it brings.
    void onCommitClicked(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCMenuItemImage* getGetButton() const { return btGet; }
    cocos2d::CCNode* getNodeGetAlready() const { return nodeGetAlready; }

protected:
    ZR_LayerDailyGuildUnit();
    virtual ~ZR_LayerDailyGuildUnit();

    RewardTemplete* m_pCurrent;
    RewardTemplete* m_pNext;
    bool m_bClaimable;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelTTF* m_pNextDescs[kSlots];
    cocos2d::CCLabelTTF* m_pLevel;
    cocos2d::CCNode* nodeGet;
    cocos2d::CCNode* nodeGetAlready;
    cocos2d::CCMenuItemImage* btGet;
};

#endif
