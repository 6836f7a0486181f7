#ifndef __ZR_NODESHOWPIC_H__
#define __ZR_NODESHOWPIC_H__

#include "Game/Login/ZR_NodeSettingUnit.h"

// The handbook row of the settings list.
class ZR_NodeShowPic : public ZR_NodeSettingUnit
{
public:
    static ZR_NodeShowPic* create();
    virtual bool init();

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    // Opens the handbook window (not in the client yet).
    void onShowPicClick(cocos2d::CCObject* sender);
};

#endif
