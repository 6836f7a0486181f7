/*
 * Implements the reference counting behind engine objects: the creator starts with one reference,
 * retain() adds one, and release() deletes the object when the last one goes. autorelease()
 * registers the object with the pool manager, and the destructor takes it out again if it is still
 * counted as pooled.
 */
#include "CCObject.h"
#include "CCAutoreleasePool.h"
#include "ccMacros.h"

NS_CC_BEGIN

CCObject* CCCopying::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    CCAssert(0, "not implemented");
    return 0;
}

static unsigned int s_uObjectCount = 0;

CCObject::CCObject(void)
    : m_nLuaID(0), m_uReference(1), m_uAutoReleaseCount(0)
{
    m_uID = ++s_uObjectCount;
}

CCObject::~CCObject(void)
{
    if (m_uAutoReleaseCount > 0)
    {
        CCPoolManager::sharedPoolManager()->removeObject(this);
    }
}

void CCObject::release(void)
{
    CCAssert(m_uReference > 0, "reference count should greater than 0");
    // The assertion may only log, so this return keeps the unsigned count from wrapping round.
    if (m_uReference == 0) return;
    --m_uReference;
    if (m_uReference == 0)
    {
        // No member may be touched after this.
        delete this;
    }
}

void CCObject::retain(void)
{
    CCAssert(m_uReference > 0, "reference count should greater than 0");
    ++m_uReference;
}

CCObject* CCObject::autorelease(void)
{
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCObject* CCObject::copy()
{
    return copyWithZone(0);
}

bool CCObject::isSingleReference(void) const
{
    return m_uReference == 1;
}

unsigned int CCObject::retainCount(void) const
{
    return m_uReference;
}

bool CCObject::isEqual(const CCObject* pObject)
{
    return this == pObject;
}

NS_CC_END
