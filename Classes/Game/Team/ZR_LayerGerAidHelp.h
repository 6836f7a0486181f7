/*
 * Declares a panel that is its own owner for the layout reader: while the layout loads, the reader
 * asks it for members and button handlers.
 */
#ifndef __ZR_LAYERGERAIDHELP_H__
#define __ZR_LAYERGERAIDHELP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// The help panel about lieutenants: a fixed layout over the page beneath, one close button.
class ZR_LayerGerAidHelp : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Returns an autoreleased panel, or null when init fails; the caller adds it to a window to
    // keep it alive.
    static ZR_LayerGerAidHelp* create();
    virtual bool init();
    // Claims no member, because the panel keeps no pointers to layout nodes.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    // Gives null for every name, as the close button is a menu item.
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onCloseClicked(cocos2d::CCObject* sender);
};

#endif
