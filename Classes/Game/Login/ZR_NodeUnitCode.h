#ifndef __ZR_NODEUNITCODE_H__
#define __ZR_NODEUNITCODE_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_MessageEditDeleate.h"
#include "ZR_NodeSettingUnit.h"

// The gift-code row: collects a code in the text-entry box and hands it to
// the settings window it stands in, which sends it.
class ZR_NodeUnitCode : public ZR_NodeSettingUnit, public ZR_MessageEditDeleate
{
public:
    static ZR_NodeUnitCode* create();
    virtual bool init();

    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onCodeRewardClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // The typed code; dropped when the row stands in no settings window.
    virtual void setString(const char* text);
};

#endif
