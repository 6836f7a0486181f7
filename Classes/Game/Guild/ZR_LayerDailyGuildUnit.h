#ifndef __ZR_LAYERDAILYGUILDUNIT_H__
#define __ZR_LAYERDAILYGUILDUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "label_nodes/CCLabelTTF.h"

class RewardTemplete;
namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }

// The guild row of the daily reward window ("ccbfiles/obj_reward_dailyunit03.ccbi"):
// the rewards of the guild's level with icons, the next level's as texts, the
// claim button (open while today's level is the row's and the state is 1)
// and the way to the table of every level.
class ZR_LayerDailyGuildUnit : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlots = 2 };

    // `next` null at the last level. Autoreleased; null without `current` or on failure.
    static ZR_LayerDailyGuildUnit* create(RewardTemplete* current, RewardTemplete* next);

    virtual bool init(RewardTemplete* current, RewardTemplete* next);
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Claims the guild reward (kind 4) once until its reply.
    void onCommitClicked(cocos2d::CCObject* sender);
    // Puts the table of every level in the daily reward window's place.
    void onGuildClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    bool isBusy() const { return m_bBusy; }
    cocos2d::CCMenuItemImage* getGetButton() const { return bt2Get; }
    cocos2d::CCNode* getNodeGet() const { return node2Get; }
    cocos2d::CCNode* getNodeGetAlready() const { return node2GetAlready; }
    cocos2d::CCNode* getHighLevel() const { return m_pHighLevel; }
    cocos2d::CCLabelTTF* getCurName() const { return curName; }
    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }
    cocos2d::CCLabelTTF* getNextDesc(int k) const { return m_pNextDescs[k]; }

protected:
    ZR_LayerDailyGuildUnit();
    virtual ~ZR_LayerDailyGuildUnit();

    void showClaimable(bool claimable);

    bool m_bBusy;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelTTF* m_pNextDescs[kSlots];
    cocos2d::CCLabelTTF* curName;
    cocos2d::CCMenuItemImage* bt2Get;
    cocos2d::CCLabelTTF* node2Get;
    cocos2d::CCLabelTTF* node2GetAlready;
    cocos2d::CCLabelTTF* m_pHighLevel;
    cocos2d::CCNode* tutorial2;
};

#endif
