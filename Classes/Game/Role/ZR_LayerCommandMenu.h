#ifndef __ZR_LAYERCOMMANDMENU_H__
#define __ZR_LAYERCOMMANDMENU_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d { namespace extension { class CCBAnimationManager; } }

// What the slide-in command menus of the main hub share: their layout with the
// timelines "open" and "close", the touch blocker while closing, and closing both
// menus on a touch outside the node "scrollsize".
class ZR_LayerCommandMenu : public cocos2d::CCLayer,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // Touch priority of the menus; they swallow the touches they claim.
    static const int kTouchPriority = -128;

    // Plays "open" and closes any open wait or message box.
    virtual void onOpen();
    // Plays "close" behind the invisible touch blocker (10 seconds at most); the menu
    // leaves its parent when the timeline ends.
    virtual void onClose();
    virtual void onCloseComplete();
    virtual void onExit();

    virtual void registerWithTouchDispatcher();
    // A touch outside "scrollsize" (left, right or above it) closes both menus of the hub and is claimed.
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::extension::CCBAnimationManager* getAnimationManager() { return m_pAnimationManager; }

protected:
    ZR_LayerCommandMenu();
    virtual ~ZR_LayerCommandMenu();
    // Reads the menu's layout with the menu as owner and enables touch.
    bool initWithLayout(const char* layout);

    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::CCNode* scrollsize;
};

#endif
