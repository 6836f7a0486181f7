/*
 * Declares a settings row with one button handler and no state of its own; layout reading, node
 * binding and clean-up come from ZR_NodeSettingUnit.
 */
#ifndef __ZR_NODEUNITFAQ_H__
#define __ZR_NODEUNITFAQ_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_NodeSettingUnit.h"

// The FAQ row: opens the channel's user centre.
class ZR_NodeUnitFAQ : public ZR_NodeSettingUnit
{
public:
    static ZR_NodeUnitFAQ* create();
    virtual bool init();

    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onFAQClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
};

#endif
