/*
 * Animates the percentage of a progress timer node over time. CCProgressTo reads the node's
 * current percentage as its beginning when it starts, whereas CCProgressFromTo keeps the two
 * values it was built with; each update then interpolates linearly between the ends. Both reach
 * the node through a checked cast, so on another kind of node they run without changing it.
 */
#include "actions/CCActionProgressTimer.h"
#include "misc_nodes/CCProgressTimer.h"
#include "cocoa/CCZone.h"

NS_CC_BEGIN

namespace {
CCProgressTimer* asTimer(CCNode* node) { return dynamic_cast<CCProgressTimer*>(node); }
}

CCProgressTo* CCProgressTo::create(float duration, float fPercent)
{
    CCProgressTo* p = new CCProgressTo();
    p->initWithDuration(duration, fPercent);
    p->autorelease();
    return p;
}

bool CCProgressTo::initWithDuration(float duration, float fPercent)
{
    if (CCActionInterval::initWithDuration(duration)) {
        m_fTo = fPercent;
        m_fFrom = 0;
        return true;
    }
    return false;
}

CCObject* CCProgressTo::copyWithZone(CCZone* pZone)
{
    // A subclass that has already allocated the copy passes it in the zone, and this level only
    // fills it in. Otherwise the copy is allocated here and wrapped in a zone, so that the base
    // call below works on the same object.
    CCZone* pNewZone = NULL;
    CCProgressTo* pCopy = NULL;
    if (pZone && pZone->m_pCopyObject) {
        pCopy = (CCProgressTo*)(pZone->m_pCopyObject);
    } else {
        pCopy = new CCProgressTo();
        pZone = pNewZone = new CCZone(pCopy);
    }
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(getDuration(), m_fTo);
    // Deletes only a zone made here; pNewZone stays NULL when the caller supplied one.
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCProgressTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    CCProgressTimer* timer = asTimer(pTarget);
    m_fFrom = timer ? timer->getPercentage() : 0;
    // A full timer starts again from empty.
    if (m_fFrom == 100) m_fFrom = 0;
}

void CCProgressTo::update(float time)
{
    CCProgressTimer* timer = asTimer(getTarget());
    // With a start of 30 and an end of 80, time 0.5 gives 30 + 50 * 0.5 = 55.
    if (timer) timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

CCProgressFromTo* CCProgressFromTo::create(float duration, float fFromPercentage, float fToPercentage)
{
    CCProgressFromTo* p = new CCProgressFromTo();
    p->initWithDuration(duration, fFromPercentage, fToPercentage);
    p->autorelease();
    return p;
}

bool CCProgressFromTo::initWithDuration(float duration, float fFromPercentage, float fToPercentage)
{
    if (CCActionInterval::initWithDuration(duration)) {
        m_fTo = fToPercentage;
        m_fFrom = fFromPercentage;
        return true;
    }
    return false;
}

CCObject* CCProgressFromTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCProgressFromTo* pCopy = NULL;
    if (pZone && pZone->m_pCopyObject) {
        pCopy = (CCProgressFromTo*)(pZone->m_pCopyObject);
    } else {
        pCopy = new CCProgressFromTo();
        pZone = pNewZone = new CCZone(pCopy);
    }
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(getDuration(), m_fFrom, m_fTo);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

CCActionInterval* CCProgressFromTo::reverse(void)
{
    // Swaps the ends: an action from 20 to 60 yields one of equal duration from 60 to 20.
    return CCProgressFromTo::create(getDuration(), m_fTo, m_fFrom);
}

void CCProgressFromTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
}

void CCProgressFromTo::update(float time)
{
    CCProgressTimer* timer = asTimer(getTarget());
    if (timer) timer->setPercentage(m_fFrom + (m_fTo - m_fFrom) * time);
}

NS_CC_END
