/*
 * Declares the handler records that the touch dispatcher sorts and walks. The base class holds the
 * delegate, its priority and a selector mask; the targeted class adds what is needed to follow one
 * touch from its beginning to its end. Handlers are obtained from the static factory of the
 * matching class, because the dispatcher later picks the array by the handler's run-time type.
 */
#ifndef __TOUCH_DISPATCHER_CCTOUCH_HANDLER_H__
#define __TOUCH_DISPATCHER_CCTOUCH_HANDLER_H__

#include "cocoa/CCObject.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_BEGIN

class CCSet;

/** A registered delegate with its priority (retains the delegate). */
class CC_DLL CCTouchHandler : public CCObject
{
public:
    // The delegate must start as NULL, since setDelegate() releases whatever the field holds.
    CCTouchHandler() : m_pDelegate(NULL), m_nPriority(0), m_nEnabledSelectors(0) {}
    virtual ~CCTouchHandler(void);

    CCTouchDelegate* getDelegate();
    void setDelegate(CCTouchDelegate* pDelegate);
    int getPriority(void);
    void setPriority(int nPriority);
    int getEnabledSelectors(void);
    void setEnalbedSelectors(int nValue);

    virtual bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

    static CCTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);

protected:
    CCTouchDelegate* m_pDelegate;
    int m_nPriority;
    int m_nEnabledSelectors;
};

class CC_DLL CCStandardTouchHandler : public CCTouchHandler
{
public:
    virtual bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority);
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority);
};

/** Handler of a targeted delegate: remembers the touches it claimed. */
class CC_DLL CCTargetedTouchHandler : public CCTouchHandler
{
public:
    CCTargetedTouchHandler() : m_bSwallowsTouches(false), m_pClaimedTouches(NULL) {}
    ~CCTargetedTouchHandler(void);

    bool isSwallowsTouches(void);
    void setSwallowsTouches(bool bSwallowsTouches);
    CCSet* getClaimedTouches(void);

    // An overload with a third parameter, not an override of the base version. The claimed set is
    // created only here, so a targeted handler must be initialised through this one.
    bool initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow);
    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow);

protected:
    bool m_bSwallowsTouches;
    CCSet* m_pClaimedTouches;
};

NS_CC_END

#endif // __TOUCH_DISPATCHER_CCTOUCH_HANDLER_H__
