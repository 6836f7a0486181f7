/*
 * Declares a window without state of its own: init() loads a layout and hands itself to the
 * reader, which uses the assigner and resolver methods to connect nodes and the close button.
 */
#ifndef __ZR_LAYERLIMITTIMEGODHELP_H__
#define __ZR_LAYERLIMITTIMEGODHELP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The limit-time god event's rules, all from its layout.
class ZR_LayerLimitTimeGodHelp : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerLimitTimeGodHelp* create();

    virtual bool init();
    // Nothing shown here depends on changing data, so a reset has nothing to redraw.
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);

protected:
    // Protected, so outside code has to go through create() and can't skip init() or the
    // autorelease.
    ZR_LayerLimitTimeGodHelp() {}
    virtual ~ZR_LayerLimitTimeGodHelp() {}
};

#endif
