#ifndef __ZR_GIFTMONEYACTIVITYUINT_H__
#define __ZR_GIFTMONEYACTIVITYUINT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }
class ZR_DataRebateInfo;

// One rebate activity of the gift-money list: its name, status text, up to three
// tiers with their currency icons, and the claim button (enabled only while
// claimable). It listens to the claim reply only between its tap and the reply.
class ZR_GiftMoneyActivityUint : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure.
    static ZR_GiftMoneyActivityUint* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Shows the activity with that id and redraws.
    void setActivityID(unsigned char id);
    unsigned char getActivityID() const { return m_activityID; }
    cocos2d::CCSize getSize() const;

    void onGetRewardClicked(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The status text of a rebate activity's status.
    static const char* statusText(unsigned char status);

    cocos2d::CCMenuItemImage* getGiftButton() { return get_gift_btn; }
    cocos2d::CCLabelTTF* getStatusLabel() { return status; }
    cocos2d::CCLabelTTF* getNameLabel() { return activity_name; }
    // Tier group, icon holder and amount label 0 to 2; null past them.
    cocos2d::CCNode* getTierGroup(int index) { return index >= 0 && index < 3 ? item[index] : nullptr; }
    cocos2d::CCNode* getTierIcon(int index) { return index >= 0 && index < 3 ? m_pIcon[index] : nullptr; }
    cocos2d::CCLabelTTF* getTierText(int index) { return index >= 0 && index < 3 ? name[index] : nullptr; }

protected:
    ZR_GiftMoneyActivityUint();
    virtual ~ZR_GiftMoneyActivityUint();

    void setStatus(unsigned char value);
    void setRebateInfoByIndex(ZR_DataRebateInfo* tier, unsigned char index);
    void sc_activity_rebate_get_reward(void* data);
    void stopListening();

    unsigned char m_activityID;
    bool m_bListening;
    cocos2d::CCNode* size;
    cocos2d::CCLabelTTF* activity_name;
    cocos2d::CCLabelTTF* status;
    cocos2d::CCMenuItemImage* get_gift_btn;
    cocos2d::CCNode* item[3];
    cocos2d::CCNode* m_pIcon[3];
    cocos2d::CCLabelTTF* name[3];
};

#endif
