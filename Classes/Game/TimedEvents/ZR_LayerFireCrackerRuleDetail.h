/*
 * Declares a window that is created ready to show and needs no data from its caller. It is its own
 * selector resolver, so the layout's close button ends up calling onCloseClicked on it.
 */
#ifndef __ZR_LAYERFIRECRACKERRULEDETAIL_H__
#define __ZR_LAYERFIRECRACKERRULEDETAIL_H__

#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The firecracker event's rules, all from its layout.
class ZR_LayerFireCrackerRuleDetail : public ZR_LayerWindow, public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerFireCrackerRuleDetail* create();

    virtual bool init();
    // Empty because the content is fixed by the layout and nothing has to be reloaded.
    virtual void onResetWnd() {}
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClicked(cocos2d::CCObject* sender);

protected:
    // Protected, so that outside code goes through create, which also runs init.
    ZR_LayerFireCrackerRuleDetail() {}
    virtual ~ZR_LayerFireCrackerRuleDetail() {}
};

#endif
