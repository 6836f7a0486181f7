/*
 * Implements a set in which membership holds one reference per object. Adding retains only if the
 * pointer was new and removing releases only if it was present, so duplicates and unknown objects
 * leave the counts balanced.
 */
#include "CCSet.h"

NS_CC_BEGIN

CCSet::CCSet(void)
{
    m_pSet = new std::set<CCObject*>;
}

// Starting from CCObject() rather than copying the base gives the new set its own id and a count
// of 1. The members are shared, not cloned.
CCSet::CCSet(const CCSet& rSetObject) : CCObject()
{
    m_pSet = new std::set<CCObject*>(*rSetObject.m_pSet);
    for (CCSetIterator it = m_pSet->begin(); it != m_pSet->end(); ++it)
    {
        (*it)->retain();
    }
}

CCSet::~CCSet(void)
{
    removeAllObjects();
    delete m_pSet;
}

void CCSet::removeAllObjects()
{
    std::set<CCObject*> tmp;
    // Emptied before releasing, because a member's destructor may call back into this set.
    tmp.swap(*m_pSet);
    for (CCSetIterator it = tmp.begin(); it != tmp.end(); ++it)
    {
        (*it)->release();
    }
}

CCSet* CCSet::create()
{
    CCSet* pRet = new CCSet();
    pRet->autorelease();
    return pRet;
}

CCSet* CCSet::copy(void)
{
    return new CCSet(*this);
}

CCSet* CCSet::mutableCopy(void)
{
    return copy();
}

int CCSet::count(void)
{
    return (int)m_pSet->size();
}

void CCSet::addObject(CCObject* pObject)
{
    if (!pObject) return;
    if (m_pSet->insert(pObject).second) pObject->retain();
}

void CCSet::removeObject(CCObject* pObject)
{
    if (m_pSet->erase(pObject) > 0) pObject->release();
}

bool CCSet::containsObject(CCObject* pObject)
{
    return m_pSet->find(pObject) != m_pSet->end();
}

CCSetIterator CCSet::begin(void)
{
    return m_pSet->begin();
}

CCSetIterator CCSet::end(void)
{
    return m_pSet->end();
}

CCObject* CCSet::anyObject()
{
    if (!m_pSet || m_pSet->empty()) return 0;
    return *m_pSet->begin();
}

NS_CC_END
