#ifndef __CCKEYPAD_DELEGATE_H__
#define __CCKEYPAD_DELEGATE_H__

#include "cocoa/CCObject.h"

NS_CC_BEGIN

/** Receiver of the back and menu keys (the desktop window maps Escape to back). */
class CC_DLL CCKeypadDelegate
{
public:
    virtual ~CCKeypadDelegate() {}
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

/** A registered keypad delegate (retains it; the delegate must be a CCObject). */
class CC_DLL CCKeypadHandler : public CCObject
{
public:
    CCKeypadHandler() : m_pDelegate(NULL) {}
    virtual ~CCKeypadHandler(void);

    CCKeypadDelegate* getDelegate();
    void setDelegate(CCKeypadDelegate* pDelegate);
    virtual bool initWithDelegate(CCKeypadDelegate* pDelegate);

    static CCKeypadHandler* handlerWithDelegate(CCKeypadDelegate* pDelegate);

protected:
    CCKeypadDelegate* m_pDelegate;
};

NS_CC_END

#endif // __CCKEYPAD_DELEGATE_H__
