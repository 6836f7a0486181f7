#ifndef __ZR_LAYERNEWFUNCTIP_H__
#define __ZR_LAYERNEWFUNCTIP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

// Z order of a tip on the running scene, above the hub's content.
enum { kZRNewFuncTipZOrder = 4 };

// The tip that announces the feature the role's level has just opened, with a
// button that goes there and one that closes. It sits on the running scene and
// removes itself when used.
class ZR_LayerNewFuncTip : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // When the role's level equals one of the tip's feature limits and the
    // level has a tip layout, shows a new tip with the close callback and
    // answers true; otherwise shows nothing and answers false.
    static bool getIsGoNewTip(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback);
    // Autoreleased; null when the level has no tip layout.
    static ZR_LayerNewFuncTip* create();

    // Backdrop, then "ccbfiles/gui_tutorial_lv%02d.ccbi" of the role's level.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Goes to the feature of the first limit equal to the role's level.
    virtual void onGoIndexClick(cocos2d::CCObject* sender);
    // Calls the close callback, refreshes the campaign's list and goes.
    virtual void onCloseClick(cocos2d::CCObject* sender);

    // The close callback; the target is not retained.
    void setCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO callback);
    // The king contest's enter replies.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Row (1-12) of the first feature limit equal to `level`, 0 when none is.
    static int featureRowForLevel(int level);

protected:
    ZR_LayerNewFuncTip();
    virtual ~ZR_LayerNewFuncTip();

    // Layer initialisation, the touch-taking backdrop and the layout; false when the layout is missing.
    bool initWithLayout(const char* file);

    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncO m_pCallback;
};

// The divining tip, shown once when a general first reaches the divining quality.
class ZR_LayerNewFuncTipDivine : public ZR_LayerNewFuncTip
{
public:
    // Autoreleased; null when its layout is missing.
    static ZR_LayerNewFuncTipDivine* create();

    // Backdrop, then "ccbfiles/gui_tutorial_rank10.ccbi".
    virtual bool init();
    // Opens divining when a general has the divining quality; the tip goes in any case.
    virtual void onGoIndexClick(cocos2d::CCObject* sender);
};

#endif
