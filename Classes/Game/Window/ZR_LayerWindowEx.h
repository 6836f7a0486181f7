#ifndef __ZR_LAYERWINDOWEX_H__
#define __ZR_LAYERWINDOWEX_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "ZR_LayerWindow.h"
#include "ZR_WindowEvents.h"

namespace cocos2d { namespace extension { class CCBAnimationManager; } }

class ZR_LayerWindowTransition;

// A window that reads its own layout file in init, refreshes at its next draw
// after dirty(), and can swap one child layer at its next draw. It takes the
// events of the data managers it is registered with (ZR_WindowEvents).
class ZR_LayerWindowEx : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver,
                         public ZR_WindowEvents
{
public:
    ZR_LayerWindowEx();
    virtual ~ZR_LayerWindowEx();

    // Reads the layout set by setWndccb with this window as owner; false when
    // the layer cannot initialise or the layout cannot be read.
    virtual bool init();
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    virtual void visit();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Called once at the end of init; the base marks the window dirty.
    virtual void onInitDidFinish();
    // `layer` replaces the current child layer at the next draw; ignored while one waits.
    virtual void replaceChildLayer(cocos2d::CCLayer* layer);
    virtual void replaceTransitionLayer(ZR_LayerWindowTransition* layer);
    // Notification from the window's owners; the base does nothing.
    virtual void onMessage(unsigned int id, cocos2d::CCObject* data);
    // Clears the layout animation's completed callback.
    virtual void onRelease();
    virtual cocos2d::CCSize getUiDesignSize();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Called when a layout timeline completes; the base does nothing.
    virtual void onAnimationComplette();

    void setWndccb(std::string path);
    // Runs the layout timeline of that name.
    void playCcbAnimation(std::string name);

protected:
    std::string m_strCcbFile;
    cocos2d::CCNode* m_pRootNode;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::CCLayer* m_pPendingLayer;
    cocos2d::CCLayer* m_pCurLayer;
    cocos2d::CCSize m_UiDesignSize;
};

#endif
