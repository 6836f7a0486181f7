/*
 * Declares a row that is both a window layer and the owner of its own layout: the two reader
 * interfaces let the layout loader hand it nodes by name and ask it for tap handlers. The row data
 * is kept as a copy, while the progress it is checked against stays in ZR_OldUserReturnData, so a
 * row has to be refreshed through onResetWnd when that changes.
 */
#ifndef __ZR_UNITOLDUSERRETURN_H__
#define __ZR_UNITOLDUSERRETURN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }

// One day row of the returning-player page: its caption, up to three reward
// icons with their amounts, the claimed count and the claim button (enabled for
// a reached, unclaimed day).
class ZR_UnitOldUserReturn : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure. `position` counts from 1.
    static ZR_UnitOldUserReturn* create(const ZR_OldUserReturnRewardData& row, int position);

    // Called by create; it adds the layout and the reward icons, so it is meant to run once per
    // row.
    virtual bool init(const ZR_OldUserReturnRewardData& row, int position);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Sends the claim and disables the button without waiting for the reply.
    void onGetItem(cocos2d::CCObject* sender);

    cocos2d::CCMenuItemImage* getCollectButton() { return m_pCollectBt; }
    cocos2d::CCLabelTTF* getCaption() { return m_pMutilCollect; }
    cocos2d::CCLabelTTF* getCount() { return m_pCancollect; }
    // Null for a slot outside 0 to 2, and also for one the layout did not supply.
    cocos2d::CCNode* getIcon(int slot) { return slot >= 0 && slot < 3 ? m_pIcon[slot] : nullptr; }
    cocos2d::CCLabelTTF* getMoney(int slot) { return slot >= 0 && slot < 3 ? m_pMoney[slot] : nullptr; }
    unsigned char getRowID() const { return m_row.m_id; }

protected:
    ZR_UnitOldUserReturn();
    virtual ~ZR_UnitOldUserReturn();

    // The bound nodes are released in the destructor, so each non-null pointer here must hold a
    // reference.
    cocos2d::CCLabelTTF* m_pMutilCollect;
    cocos2d::CCLabelTTF* m_pCancollect;
    cocos2d::CCNode* m_pIcon[3];
    cocos2d::CCLabelTTF* m_pMoney[3];
    cocos2d::CCMenuItemImage* m_pCollectBt;
    // A copy, so the caller's row need not outlive this one.
    ZR_OldUserReturnRewardData m_row;
    int m_position;
};

#endif
