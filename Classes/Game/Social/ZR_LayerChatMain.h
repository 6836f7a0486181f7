#ifndef __ZR_LAYERCHATMAIN_H__
#define __ZR_LAYERCHATMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; }

// The chat button that floats over the main hub ("ccbfiles/obj_chat_btn.ccbi"). The
// chat window is not in the client yet: a tap on the button shows "暂未开放".
class ZR_LayerChatMain : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerChatMain* create();

    // Reads the layout and puts the button in the top right corner of the screen.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // A targeted delegate at priority -128 that swallows the touches it claims.
    virtual void registerWithTouchDispatcher();
    // Claims a touch strictly inside the button unless a window or a box lies over the hub
    // (a sibling of higher z-order).
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);

protected:
    ZR_LayerChatMain();
    virtual ~ZR_LayerChatMain();

    cocos2d::CCNode* m_pRootNode;
    cocos2d::CCSprite* m_pSprite;
};

#endif
