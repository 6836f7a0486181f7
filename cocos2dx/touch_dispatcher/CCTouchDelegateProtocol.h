#ifndef __TOUCH_DISPATCHER_CCTOUCH_DELEGATE_PROTOCOL_H__
#define __TOUCH_DISPATCHER_CCTOUCH_DELEGATE_PROTOCOL_H__

#include "cocoa/CCObject.h"
#include "ccMacros.h"

NS_CC_BEGIN

class CCTouch;
class CCEvent;
class CCSet;

/** Receiver of touches. A targeted delegate gets ccTouchBegan/Moved/Ended/
 * Cancelled one touch at a time (ccTouchBegan returns true to claim it); a
 * standard delegate gets ccTouches* with the set of touches left over.
 * The object implementing it must also be a CCObject (the handler retains it). */
class CC_DLL CCTouchDelegate
{
public:
    CCTouchDelegate() {}
    virtual ~CCTouchDelegate() {}

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouch); CC_UNUSED_PARAM(pEvent); return false; }
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouch); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouch); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouch); CC_UNUSED_PARAM(pEvent); }

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) { CC_UNUSED_PARAM(pTouches); CC_UNUSED_PARAM(pEvent); }
};

class CC_DLL CCTargetedTouchDelegate : public CCTouchDelegate
{
};

class CC_DLL CCStandardTouchDelegate : public CCTouchDelegate
{
};

NS_CC_END

#endif // __TOUCH_DISPATCHER_CCTOUCH_DELEGATE_PROTOCOL_H__
