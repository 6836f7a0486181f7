#ifndef __ZR_LAYERCHATMAIN_H__
#define __ZR_LAYERCHATMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCSprite;
namespace extension { class CCBAnimationManager; }
}

// The chat button that floats over the main hub ("ccbfiles/obj_chat_btn.ccbi"): dragged
// anywhere, it snaps to the nearest screen edge; it plays "active" while messages
// arrive with the chat window closed, and a tap opens the chat window on the world channel.
class ZR_LayerChatMain : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerChatMain* create();

    // Reads the layout and puts the button in the top right corner of the screen.
    virtual bool init();
    virtual void onResetWnd();
    virtual void onExit();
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
    virtual void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);

    // Opens the chat window on the world channel over the running scene.
    void onChatClick();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Where a button of `button` size let go at `p` on a `screen` comes to rest.
    static cocos2d::CCPoint snapPosition(const cocos2d::CCPoint& p, const cocos2d::CCSize& button,
                                         const cocos2d::CCSize& screen);

    bool isActive() const { return m_bActive; }
    bool isDragged() const { return m_bDragged; }
    cocos2d::CCNode* getRootNode() const { return m_pRootNode; }
    cocos2d::CCSprite* getSprite() const { return m_pSprite; }

protected:
    ZR_LayerChatMain();
    virtual ~ZR_LayerChatMain();

    cocos2d::CCNode* m_pRootNode;
    cocos2d::CCSprite* m_pSprite;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::CCSize m_screenSize;
    cocos2d::CCPoint m_lastDelta;
    bool m_bDragged;
    bool m_bActive;
};

#endif
