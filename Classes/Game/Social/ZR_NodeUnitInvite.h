#ifndef __ZR_NODEUNITINVITE_H__
#define __ZR_NODEUNITINVITE_H__

#include "Game/Login/ZR_NodeSettingUnit.h"

// The invitation row of the settings list.
class ZR_NodeUnitInvite : public ZR_NodeSettingUnit
{
public:
    static ZR_NodeUnitInvite* create();
    virtual bool init();

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Pushes the invitation window in the settings window's place; nothing outside one.
    void onRewardDetailClick(cocos2d::CCObject* sender);
    void onRewardDetailControl(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
};

#endif
