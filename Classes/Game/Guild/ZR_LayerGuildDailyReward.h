#ifndef __ZR_LAYERGUILDDAILYREWARD_H__
#define __ZR_LAYERGUILDDAILYREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

// The guild daily reward window ("ccbfiles/gui_guild_daily_reward.ccbi"): the
// guild's reward row; its detail button goes back to the daily reward window.
class ZR_LayerGuildDailyReward : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGuildDailyReward* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClicked(cocos2d::CCObject* sender);
    // Puts a daily reward window in this one's place.
    void onDetailClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

protected:
    ZR_LayerGuildDailyReward();
    virtual ~ZR_LayerGuildDailyReward();

    cocos2d::CCNode* rowNode;
};

#endif
