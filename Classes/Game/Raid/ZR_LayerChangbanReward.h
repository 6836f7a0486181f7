#ifndef __ZR_LAYERCHANGBANREWARD_H__
#define __ZR_LAYERCHANGBANREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_RewardRows.h"

namespace cocos2d { class CCArray; }
class SerBuffer;

// The Changban pass reward: up to four entries with icon and "name*count",
// and a confirm button that calls back and closes.
class ZR_LayerChangbanReward : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // `list` holds RewardTempleteValue entries, copied into the pop-up's own list.
    // Autoreleased; null on failure.
    static ZR_LayerChangbanReward* create(cocos2d::CCArray* list);
    // The body of reply 13410 after its id: the result byte, then the counted
    // reward bundles, appended to `list` as RewardTempleteValue entries bundle
    // after bundle. False when the result is not 1 or the body ends early (the
    // entries of the bundles read whole stay).
    static bool readPassReward(SerBuffer* buffer, cocos2d::CCArray* list);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(cocos2d::CCArray* list);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Called on `target` with the sender on confirm; the target is not retained.
    void setCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    cocos2d::CCArray* getRewardList() { return m_pRewardList; }

protected:
    ZR_LayerChangbanReward();
    virtual ~ZR_LayerChangbanReward();

    // "node1" ... "node4" with their "name" labels and "icon" holders.
    ZR_RewardRows m_rows;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncO m_pSelector;
    cocos2d::CCArray* m_pRewardList;
};

#endif
