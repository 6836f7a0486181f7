/*
 * Implements delayed release: an autoreleased object is recorded in the top pool of a stack and
 * gets its release when that pool is cleared. The manager creates itself and its first pool on
 * demand. Pools do not retain their entries, so a deleted object has to be removed from them.
 */
#include "CCAutoreleasePool.h"
#include "ccMacros.h"

#include <algorithm>

NS_CC_BEGIN

static CCPoolManager* s_pPoolManager = NULL;

CCAutoreleasePool::CCAutoreleasePool(void) : m_pDraining(NULL)
{
}

CCAutoreleasePool::~CCAutoreleasePool(void)
{
    clear();
}

void CCAutoreleasePool::addObject(CCObject* pObject)
{
    m_objects.push_back(pObject);
    // Autoreleasing twice makes two entries and a count of 2, matched by two releases in clear.
    ++pObject->m_uAutoReleaseCount;
}

void CCAutoreleasePool::removeObject(CCObject* pObject)
{
    // Called when a pooled object is deleted: forget every pending entry of it.
    for (size_t i = 0; i < m_objects.size(); ++i)
    {
        if (m_objects[i] == pObject) m_objects[i] = NULL;
    }
    if (m_pDraining)
    {
        std::vector<CCObject*>& d = *m_pDraining;
        for (size_t i = 0; i < d.size(); ++i)
        {
            // Entries are blanked rather than erased because clear is walking this list by index.
            if (d[i] == pObject) d[i] = NULL;
        }
    }
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), (CCObject*)NULL), m_objects.end());
}

void CCAutoreleasePool::clear()
{
    if (m_objects.empty()) return;
    std::vector<CCObject*> draining;
    // Releasing may autorelease further objects. After the swap they land in m_objects, leaving
    // this walk undisturbed, and wait for the next clear.
    draining.swap(m_objects);
    std::vector<CCObject*>* outer = m_pDraining;
    m_pDraining = &draining;
    for (size_t i = draining.size(); i-- > 0;)
    {
        CCObject* obj = draining[i];
        if (!obj) continue;
        // The slot is blanked before the release, which may delete the object.
        draining[i] = NULL;
        if (obj->m_uAutoReleaseCount > 0) --obj->m_uAutoReleaseCount;
        obj->release();
    }
    m_pDraining = outer;
    // The drained list keeps its room for the next frame's objects: growing it again and
    // giving a large block back every frame made the allocator sweep its free lists each time.
    if (m_objects.empty())
    {
        draining.clear();
        m_objects.swap(draining);
    }
}

CCPoolManager* CCPoolManager::sharedPoolManager()
{
    if (s_pPoolManager == NULL)
    {
        s_pPoolManager = new CCPoolManager();
    }
    return s_pPoolManager;
}

void CCPoolManager::purgePoolManager()
{
    CC_SAFE_DELETE(s_pPoolManager);
}

CCPoolManager::CCPoolManager()
{
}

CCPoolManager::~CCPoolManager()
{
    finalize();
    while (!m_pools.empty())
    {
        CCAutoreleasePool* pool = m_pools.back();
        m_pools.pop_back();
        delete pool;
    }
}

void CCPoolManager::finalize()
{
    for (size_t i = 0; i < m_pools.size(); ++i)
    {
        m_pools[i]->clear();
    }
}

void CCPoolManager::push()
{
    m_pools.push_back(new CCAutoreleasePool());
}

void CCPoolManager::pop()
{
    if (m_pools.empty()) return;
    m_pools.back()->clear();
    // The bottom pool is emptied but kept, so it can be filled again without a new allocation.
    if (m_pools.size() > 1)
    {
        CCAutoreleasePool* pool = m_pools.back();
        m_pools.pop_back();
        delete pool;
    }
}

void CCPoolManager::removeObject(CCObject* pObject)
{
    for (size_t i = 0; i < m_pools.size(); ++i)
    {
        // All pools are searched, as an object may have entries in several of them.
        m_pools[i]->removeObject(pObject);
    }
}

void CCPoolManager::addObject(CCObject* pObject)
{
    getCurReleasePool()->addObject(pObject);
}

CCAutoreleasePool* CCPoolManager::getCurReleasePool()
{
    if (m_pools.empty()) push();
    return m_pools.back();
}

NS_CC_END
