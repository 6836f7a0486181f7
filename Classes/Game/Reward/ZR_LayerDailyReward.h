#ifndef __ZR_LAYERDAILYREWARD_H__
#define __ZR_LAYERDAILYREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The daily login reward window ("ccbfiles/gui_reward_daily.ccbi").
class ZR_LayerDailyReward : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerDailyReward* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Closes the window, bringing back the one it stands in for.
    void onCloseClicked(cocos2d::CCObject* sender);

protected:
    ZR_LayerDailyReward();
    virtual ~ZR_LayerDailyReward();

    cocos2d::CCNode* container;
    cocos2d::CCNode* cellSize;
};

#endif
