/*
 * Wraps a keypad delegate in a reference-counted handler. The delegate type is not itself treated
 * as a CCObject, so dynamic_cast finds out whether it is one, and only then is it retained and
 * released.
 */
#include "keypad_dispatcher/CCKeypadDelegate.h"

#include "ccMacros.h"

NS_CC_BEGIN

CCKeypadDelegate* CCKeypadHandler::getDelegate()
{
    return m_pDelegate;
}

CCKeypadHandler::~CCKeypadHandler()
{
    if (m_pDelegate) {
        // The cast inspects the live object, so a delegate that is not a CCObject, and hence not
        // retained, must outlive the handler.
        CCObject* object = dynamic_cast<CCObject*>(m_pDelegate);
        CC_SAFE_RELEASE(object);
    }
}

void CCKeypadHandler::setDelegate(CCKeypadDelegate* pDelegate)
{
    if (pDelegate == m_pDelegate) return;
    CCObject* newObject = dynamic_cast<CCObject*>(pDelegate);
    // Retaining the new delegate before releasing the old one keeps it alive if the old one held
    // its last reference.
    CC_SAFE_RETAIN(newObject);
    if (m_pDelegate) {
        CCObject* oldObject = dynamic_cast<CCObject*>(m_pDelegate);
        CC_SAFE_RELEASE(oldObject);
    }
    m_pDelegate = pDelegate;
}

bool CCKeypadHandler::initWithDelegate(CCKeypadDelegate* pDelegate)
{
    CCAssert(pDelegate != NULL, "It's a wrong delegate!");
    if (pDelegate == NULL) return false;
    setDelegate(pDelegate);
    return true;
}

// Returns an autoreleased handler, so a caller that wants to keep it must retain it. A null
// delegate fails in initWithDelegate; the handler is then released and NULL returned.
CCKeypadHandler* CCKeypadHandler::handlerWithDelegate(CCKeypadDelegate* pDelegate)
{
    CCKeypadHandler* pHandler = new CCKeypadHandler();
    if (pHandler->initWithDelegate(pDelegate)) {
        pHandler->autorelease();
        return pHandler;
    }
    CC_SAFE_RELEASE_NULL(pHandler);
    return NULL;
}

NS_CC_END
