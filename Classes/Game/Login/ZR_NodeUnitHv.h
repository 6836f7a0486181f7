#ifndef __ZR_NODEUNITHV_H__
#define __ZR_NODEUNITHV_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_NodeSettingUnit.h"

// The channel's row (its layout named by the platform): the user centre and
// the forum.
class ZR_NodeUnitHv : public ZR_NodeSettingUnit
{
public:
    static ZR_NodeUnitHv* create();
    virtual bool init();

    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onHvAppClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBBSClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
};

#endif
