#ifndef __ZR_LAYERWINDOW_H__
#define __ZR_LAYERWINDOW_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d { class CCArray; }

// Z order of the tutorial overlay on the running scene, and of a window's
// tutorial anchors inside their layout.
enum
{
    kZRTutorialOverlayZOrder = 10086,
    kZRTutorialAnchorZOrder = 100
};

// Base of every screen: window chaining (push, pop, replace, sub-layers),
// a refresh deferred to the next frame, and the tutorial hook.
class ZR_LayerWindow : public cocos2d::CCLayer
{
public:
    ZR_LayerWindow();
    virtual ~ZR_LayerWindow();

    virtual void onEnter();
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);

    // Marks the window; it runs onResetWnd once on its next frame.
    virtual void dirty();
    // Runs onResetWnd at once (scheduler callback shape).
    virtual void onDirtyOver(float dt);
    // Puts `window` in this window's place; with dropChain false it returns to this
    // window's logic parent, with true the chain behind this window goes with it.
    virtual void replaceLayer(ZR_LayerWindow* window, bool dropChain);
    // Closes this window, bringing back its logic parent when it has one.
    virtual void popLayer(bool refreshBelow);
    virtual void popLayer1();
    // takePlace true: `window` takes this window's place and pops back to it;
    // false: `window` opens on top of this window as its child.
    virtual void pushLayer(ZR_LayerWindow* window, bool takePlace);
    // Rebuilds what the window shows; empty in the base.
    virtual void onResetWnd();
    virtual bool canResetWnd();
    // Opens the tutorial step of one of the window's tutorial anchors, if any may start.
    virtual void onCheckTutorial();
    // Takes layout members named "tutorial" while the role may still see the tutorial.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void tickTutorial(float dt);
    virtual void tickDirty(float dt);

    // The logic parent, else the node parent when it is a window, else null.
    ZR_LayerWindow* getLogicParent();
    // Sets the logic parent and holds one reference to it.
    void setLogicParent(ZR_LayerWindow* window);
    ZR_LayerWindow* getSubLayer();
    void setSubLayer(ZR_LayerWindow* window);

    // Clears the sub-layer links of `window`'s logic parent and node parent that name it.
    static void releaseSubLayerPtr(ZR_LayerWindow* window);
    // Stops the windows on `window`'s logic-parent chain, sub-layers first.
    static void releaseLogicParentAndSubLayer(ZR_LayerWindow* window);

    // The tutorial anchor that the open tutorial step points at, or null.
    cocos2d::CCNode* getCurTutorialNode();

protected:
    static bool isTutorialLevel();
    // The refresh tick is due every frame while the window is dirty, never while it is clean.
    void setRefreshTickInterval(float interval);
    // Puts `window` into this window's node parent at this window's place in its child list.
    void takeMyPlace(cocos2d::CCNode* parent, ZR_LayerWindow* window);

    bool m_bDirty;
    bool m_bReleaseChain;
    ZR_LayerWindow* m_pLogicParent;
    ZR_LayerWindow* m_pSubLayer;
    ZR_LayerWindow* m_pHeldParent;
    cocos2d::CCArray* m_pTutorialNodes;
};

#endif
