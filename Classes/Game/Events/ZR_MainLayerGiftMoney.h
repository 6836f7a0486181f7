#ifndef __ZR_MAINLAYERGIFTMONEY_H__
#define __ZR_MAINLAYERGIFTMONEY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; namespace extension { class CCScrollView; } }

// The gift-money page of the events hall: the event's name over its scroller
// area (the container, child tag 10), stretched to the window's height. The
// rows redraw on every information reply.
class ZR_MainLayerGiftMoney : public ZR_LayerWindow, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    // Autoreleased; null on failure.
    static ZR_MainLayerGiftMoney* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The list's scroll view, to which the hall forwards vertical drags; null without a list.
    cocos2d::extension::CCScrollView* getScrollow();
    cocos2d::CCLabelTTF* getEventName() { return m_pEventName; }
    cocos2d::CCNode* getScroller() { return m_pNodeScroller; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MainLayerGiftMoney();
    virtual ~ZR_MainLayerGiftMoney();

    cocos2d::CCLabelTTF* m_pEventName;
    cocos2d::CCNode* m_pNodeScroller;
    cocos2d::CCSprite* m_pNode;
};

#endif
