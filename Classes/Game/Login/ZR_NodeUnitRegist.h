#ifndef __ZR_NODEUNITREGIST_H__
#define __ZR_NODEUNITREGIST_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_NodeSettingUnit.h"

// The register row of a guest account: the channel's own registration, or
// the binding window in place of the settings window.
class ZR_NodeUnitRegist : public ZR_NodeSettingUnit
{
public:
    static ZR_NodeUnitRegist* create();
    virtual bool init();

    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onRegistClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
};

#endif
