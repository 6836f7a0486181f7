#ifndef __ZR_NODEUNITLOGOUT_H__
#define __ZR_NODEUNITLOGOUT_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_NodeSettingUnit.h"

// The logout row: the channel's logout, which returns to a new login root scene.
class ZR_NodeUnitLogout : public ZR_NodeSettingUnit
{
public:
    static ZR_NodeUnitLogout* create();
    virtual bool init();

    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onLogoutClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
};

#endif
