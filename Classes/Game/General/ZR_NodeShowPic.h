#ifndef __ZR_NODESHOWPIC_H__
#define __ZR_NODESHOWPIC_H__

#include "Game/Login/ZR_NodeSettingUnit.h"

// The handbook row of the settings list: its button opens the handbook in the
// settings window's place.
class ZR_NodeShowPic : public ZR_NodeSettingUnit
{
public:
    static ZR_NodeShowPic* create();
    virtual bool init();

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Pushes the handbook on the settings window the row stands in; nothing outside one.
    void onShowPicClick(cocos2d::CCObject* sender);
    void onShowPicControl(cocos2d::CCObject* sender, unsigned int event);
};

#endif
