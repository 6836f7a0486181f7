#ifndef __ZR_LAYERDAILYPVPUNIT_H__
#define __ZR_LAYERDAILYPVPUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

class DailyRewardValue;
class RewardTemplete;
namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }

// Row 1 of the daily reward window ("ccbfiles/obj_reward_dailyunit02.ccbi"):
// the role's arena title, today's title reward with icons, the next title's as
// texts, and its claim button.
class ZR_LayerDailyPVPUnit : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlots = 2 };

    // `next` null at the highest title; the index is not kept. Autoreleased; null on failure.
    static ZR_LayerDailyPVPUnit* create(RewardTemplete* current, RewardTemplete* next, int index);

    virtual bool init(RewardTemplete* current, RewardTemplete* next, int index);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    CC_SYNTHESIZE(unsigned char, m_Value, Value);
    CC_SYNTHESIZE(unsigned char, m_IsGet, IsGet);
    CC_SYNTHESIZE(bool, m_CanGet, CanGet);

    // Claims the title reward; this row shows what it brings.
    void onCommitClicked(cocos2d::CCObject* sender);
    // Puts the title reward window in the daily window's place.
    void onBattleClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    RewardTemplete* getNextTemplete() const { return m_pNext; }
    cocos2d::CCMenuItemImage* getGetButton() const { return bt2Get; }
    cocos2d::CCNode* getNodeGet() const { return node2Get; }
    cocos2d::CCNode* getNodeGetAlready() const { return node2GetAlready; }
    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }
    cocos2d::CCLabelTTF* getNextDesc(int k) const { return m_pNextDescs[k]; }
    cocos2d::CCLabelTTF* getHighLevel() const { return m_pHighLevel; }
    cocos2d::CCLabelTTF* getName() const { return curName; }

protected:
    ZR_LayerDailyPVPUnit();
    virtual ~ZR_LayerDailyPVPUnit();

    RewardTemplete* m_pCurrent;
    RewardTemplete* m_pNext;
    DailyRewardValue* m_pState;
    cocos2d::CCArray* m_pTitleTempletes;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
    cocos2d::CCLabelTTF* curName;
    // next2desc1 to next2desc3; the third stays as the layout has it.
    cocos2d::CCLabelTTF* m_pNextDescs[3];
    cocos2d::CCLabelTTF* m_pHighLevel;
    cocos2d::CCNode* node2Get;
    cocos2d::CCNode* node2GetAlready;
    cocos2d::CCMenuItemImage* bt2Get;
};

#endif
