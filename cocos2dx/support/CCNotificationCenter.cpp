/*
 * Delivers named notifications by walking one vector of observer records in the order they were
 * added. The vector owns one reference to each record and gives it up on removal, while a post
 * holds further references until it ends. The m_bRemoved flag tells a running post that a record
 * it still holds has left the list. Targets and sender objects are kept as plain pointers, and
 * nothing here locks.
 */
#include "CCNotificationCenter.h"

#include <cstring>

NS_CC_BEGIN

static CCNotificationCenter* s_sharedNotifCenter = NULL;

CCNotificationCenter::CCNotificationCenter()
    : m_scriptHandler(0)
{
}

CCNotificationCenter::~CCNotificationCenter()
{
    // A post further up the call stack may still hold these records, so each is marked before its
    // release and will be skipped there.
    for (size_t i = 0; i < m_observers.size(); ++i) {
        m_observers[i]->m_bRemoved = true;
        m_observers[i]->release();
    }
    m_observers.clear();
}

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter(void)
{
    if (!s_sharedNotifCenter)
        s_sharedNotifCenter = new CCNotificationCenter();
    return s_sharedNotifCenter;
}

void CCNotificationCenter::purgeNotificationCenter(void)
{
    // The static is cleared first, so a sharedNotificationCenter() call made while the old centre
    // is being destroyed gets a new one.
    CCNotificationCenter* center = s_sharedNotifCenter;
    s_sharedNotifCenter = NULL;
    if (center)
        center->release();
}

bool CCNotificationCenter::observerExisted(CCObject* target, const char* name)
{
    // Target and name alone form the key: a second registration that differs just in selector or
    // sender object counts as existing.
    for (size_t i = 0; i < m_observers.size(); ++i) {
        CCNotificationObserver* observer = m_observers[i];
        if (observer->m_target == target && observer->m_name == name)
            return true;
    }
    return false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj)
{
    if (!name)
        return;
    if (observerExisted(target, name))
        return;
    m_observers.push_back(new CCNotificationObserver(target, selector, name, obj));
}

void CCNotificationCenter::removeObserver(CCObject* target, const char* name)
{
    if (!name)
        return;
    for (size_t i = 0; i < m_observers.size(); ++i) {
        CCNotificationObserver* observer = m_observers[i];
        if (observer->m_target == target && observer->m_name == name) {
            // addObserver refuses duplicates, so at most one record matches and the walk can stop
            // here.
            m_observers.erase(m_observers.begin() + i);
            observer->m_bRemoved = true;
            observer->release();
            return;
        }
    }
}

int CCNotificationCenter::removeAllObservers(CCObject* target)
{
    int removed = 0;
    for (size_t i = 0; i < m_observers.size();) {
        CCNotificationObserver* observer = m_observers[i];
        if (observer->m_target == target) {
            // The next record slides into slot i, so i stays put. With targets T, T, U, removing T
            // erases twice at 0, then steps past U and returns 2.
            m_observers.erase(m_observers.begin() + i);
            observer->m_bRemoved = true;
            observer->release();
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

void CCNotificationCenter::postNotification(const char* name)
{
    postNotification(name, NULL);
}

void CCNotificationCenter::postNotification(const char* name, CCObject* object)
{
    if (!name)
        return;
    // Walk a retained copy: callbacks may add or remove observers, or purge the centre.
    std::vector<CCNotificationObserver*> copy(m_observers);
    for (size_t i = 0; i < copy.size(); ++i)
        copy[i]->retain();
    // This loop uses the local copy and no members, which is why a callback may destroy the
    // centre.
    for (size_t i = 0; i < copy.size(); ++i) {
        CCNotificationObserver* observer = copy[i];
        // Tested just before each call, so a removal made by an earlier callback in the same post
        // takes effect.
        if (observer->m_bRemoved)
            continue;
        if (observer->m_name != name)
            continue;
        // A record registered for A is called for a post of A or NULL, and skipped for a post of
        // B.
        if (observer->m_object == object || observer->m_object == NULL || object == NULL)
            observer->performSelector(object);
    }
    for (size_t i = 0; i < copy.size(); ++i)
        copy[i]->release();
}

int CCNotificationCenter::getObserverHandlerByName(const char* name)
{
    if (!name)
        return -1;
    for (size_t i = 0; i < m_observers.size(); ++i)
        if (m_observers[i]->m_name == name)
            return m_observers[i]->m_nHandler;
    // Differs from 0, which a found observer gives until setHandler is called.
    return -1;
}

CCNotificationObserver::CCNotificationObserver(CCObject* target, SEL_CallFuncO selector, const char* name, CCObject* obj)
    : m_target(target)
    , m_selector(selector)
    , m_name(name ? name : "")
    , m_object(obj)
    , m_nHandler(0)
    , m_bRemoved(false)
{
}

CCNotificationObserver::~CCNotificationObserver()
{
}

void CCNotificationObserver::performSelector(CCObject* obj)
{
    if (m_target && m_selector)
        (m_target->*m_selector)(obj ? obj : m_object);
}

NS_CC_END
