/*
 * Implements the records that tie a touch delegate to its priority and, for targeted delegates, to
 * a swallow flag and a set of claimed touches. The static handlerWithDelegate() methods allocate,
 * initialise and autorelease a handler. From then on the handler holds one reference to its
 * delegate, which setDelegate() moves and the destructor gives back.
 */
#include "touch_dispatcher/CCTouchHandler.h"

#include "ccMacros.h"
#include "cocoa/CCSet.h"

NS_CC_BEGIN

static CCObject* asObject(CCTouchDelegate* pDelegate)
{
    // The delegate interface has no reference count of its own, so the object is reached by a cast
    // at run time. The result is NULL for a delegate that is not a CCObject, and the safe macros
    // then do nothing.
    return dynamic_cast<CCObject*>(pDelegate);
}

CCTouchDelegate* CCTouchHandler::getDelegate(void)
{
    return m_pDelegate;
}

void CCTouchHandler::setDelegate(CCTouchDelegate* pDelegate)
{
    if (pDelegate == m_pDelegate) return;
    CCObject* newObject = asObject(pDelegate);
    // The new delegate is retained before the old one is released, in case the old one holds the
    // last other reference to it.
    CC_SAFE_RETAIN(newObject);
    if (m_pDelegate) {
        CCObject* oldObject = asObject(m_pDelegate);
        CC_SAFE_RELEASE(oldObject);
    }
    m_pDelegate = pDelegate;
}

int CCTouchHandler::getPriority(void)
{
    return m_nPriority;
}

void CCTouchHandler::setPriority(int nPriority)
{
    m_nPriority = nPriority;
}

int CCTouchHandler::getEnabledSelectors(void)
{
    return m_nEnabledSelectors;
}

void CCTouchHandler::setEnalbedSelectors(int nValue)
{
    m_nEnabledSelectors = nValue;
}

CCTouchHandler* CCTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCTouchHandler* pHandler = new CCTouchHandler();
    if (pHandler->initWithDelegate(pDelegate, nPriority)) {
        // The caller gets no reference of its own and must retain the handler, or put it in an
        // array, to keep it past the current pool.
        pHandler->autorelease();
        return pHandler;
    }
    CC_SAFE_RELEASE_NULL(pHandler);
    return NULL;
}

bool CCTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCAssert(pDelegate != NULL, "touch delegate should not be null");
    CCAssert(asObject(pDelegate) != NULL, "touch delegate must be a CCObject");
    // A NULL delegate makes the factory release the handler and return NULL, which the dispatcher
    // checks for.
    if (pDelegate == NULL) return false;
    setDelegate(pDelegate);
    m_nPriority = nPriority;
    m_nEnabledSelectors = 0;
    return true;
}

CCTouchHandler::~CCTouchHandler(void)
{
    if (m_pDelegate) {
        CCObject* object = asObject(m_pDelegate);
        CC_SAFE_RELEASE(object);
    }
}

bool CCStandardTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    return CCTouchHandler::initWithDelegate(pDelegate, nPriority);
}

CCStandardTouchHandler* CCStandardTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    CCStandardTouchHandler* pHandler = new CCStandardTouchHandler();
    if (pHandler->initWithDelegate(pDelegate, nPriority)) {
        pHandler->autorelease();
        return pHandler;
    }
    CC_SAFE_RELEASE_NULL(pHandler);
    return NULL;
}

bool CCTargetedTouchHandler::isSwallowsTouches(void)
{
    return m_bSwallowsTouches;
}

void CCTargetedTouchHandler::setSwallowsTouches(bool bSwallowsTouches)
{
    m_bSwallowsTouches = bSwallowsTouches;
}

CCSet* CCTargetedTouchHandler::getClaimedTouches(void)
{
    return m_pClaimedTouches;
}

CCTargetedTouchHandler* CCTargetedTouchHandler::handlerWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow)
{
    CCTargetedTouchHandler* pHandler = new CCTargetedTouchHandler();
    if (pHandler->initWithDelegate(pDelegate, nPriority, bSwallow)) {
        pHandler->autorelease();
        return pHandler;
    }
    CC_SAFE_RELEASE_NULL(pHandler);
    return NULL;
}

bool CCTargetedTouchHandler::initWithDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallow)
{
    if (!CCTouchHandler::initWithDelegate(pDelegate, nPriority)) return false;
    // The handler owns this set, and the destructor releases it. If the base call above fails, the
    // pointer stays NULL, which the destructor accepts.
    m_pClaimedTouches = new CCSet();
    m_bSwallowsTouches = bSwallow;
    return true;
}

CCTargetedTouchHandler::~CCTargetedTouchHandler(void)
{
    CC_SAFE_RELEASE(m_pClaimedTouches);
}

NS_CC_END
