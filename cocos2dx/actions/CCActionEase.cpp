/*
 * Wraps an interval action and bends its progress over time. The ease runs the clock itself with
 * the inner action's duration, and each update() passes the time through a curve and hands the
 * result to the inner action's update(), so the inner action is never stepped on its own. Elastic
 * and back curves leave the range 0..1 on purpose, so the inner action has to cope with progress
 * below 0 or above 1. reverse() wraps the reversed inner action in a suitable counterpart curve
 * and yields NULL when the inner action has no reverse.
 */
#include "actions/CCActionEase.h"

#include <cmath>

#include "actions/CCActionCopy.h"
#include "ccMacros.h"

NS_CC_BEGIN

#ifndef M_PI_X_2
#define M_PI_X_2 ((float)M_PI * 2.0f)
#endif

// CCActionEase

CCActionEase* CCActionEase::create(CCActionInterval* pAction)
{
    CCActionEase* pRet = new CCActionEase();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    // The object was never autoreleased, so this drops its only reference and destroys it.
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

bool CCActionEase::initWithAction(CCActionInterval* pAction)
{
    CCAssert(pAction != NULL, "an ease needs an action");
    if (!pAction)
    {
        return false;
    }
    // The duration is read once, here; changing the inner action's duration later does not alter
    // the ease.
    if (CCActionInterval::initWithDuration(pAction->getDuration()))
    {
        // Retain comes before release so that initialising again with the same inner action does
        // not destroy it.
        pAction->retain();
        CC_SAFE_RELEASE(m_pInner);
        m_pInner = pAction;
        return true;
    }
    return false;
}

// Fills the object supplied through the zone, or a new one when there is none. The inner action is
// cloned as well, because it holds the state of a run and cannot serve two eases at once.
CCObject* CCActionEase::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCActionEase* pCopy = actionCopyTarget<CCActionEase>(pZone, pNewZone);
    // The helper has pointed pZone at pCopy by now, so the base class writes its members into
    // pCopy instead of making another object.
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    // Stays NULL when a caller supplied the zone, so only the call that created a zone deletes it.
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

CCActionEase::~CCActionEase(void)
{
    CC_SAFE_RELEASE(m_pInner);
}

void CCActionEase::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The base call has to come first, as it sets the m_pTarget that is passed on here.
    m_pInner->startWithTarget(m_pTarget);
}

// Runs in the opposite order to startWithTarget(): the inner action is stopped while the ease
// still has its target.
void CCActionEase::stop(void)
{
    m_pInner->stop();
    CCActionInterval::stop();
}

void CCActionEase::update(float time)
{
    // The plain ease is the identity curve, progress goes through unchanged; the subclasses
    // replace this step.
    m_pInner->update(time);
}

CCActionInterval* CCActionEase::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCActionEase::create(r) : NULL;
}

// The pointer is borrowed; a caller that keeps it beyond the life of the ease must retain it.
CCActionInterval* CCActionEase::getInnerAction()
{
    return m_pInner;
}

// CCEaseRateAction

CCEaseRateAction* CCEaseRateAction::create(CCActionInterval* pAction, float fRate)
{
    CCEaseRateAction* pRet = new CCEaseRateAction();
    if (pRet->initWithAction(pAction, fRate))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

// The rate is stored unchecked. It serves as an exponent and as a divisor in 1 / m_fRate, so it
// should be greater than 0.
bool CCEaseRateAction::initWithAction(CCActionInterval* pAction, float fRate)
{
    if (CCActionEase::initWithAction(pAction))
    {
        m_fRate = fRate;
        return true;
    }
    return false;
}

CCObject* CCEaseRateAction::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseRateAction* pCopy = actionCopyTarget<CCEaseRateAction>(pZone, pNewZone);
    // Calls the interval class directly and skips CCActionEase::copyWithZone(), which would clone
    // the inner action a first time only for the initWithAction() below to replace it. The other
    // eases here copy themselves the same way.
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fRate);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

CCActionInterval* CCEaseRateAction::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseRateAction::create(r, 1 / m_fRate) : NULL;
}

// CCEaseIn

CCEaseIn* CCEaseIn::create(CCActionInterval* pAction, float fRate)
{
    CCEaseIn* pRet = new CCEaseIn();
    if (pRet->initWithAction(pAction, fRate))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseIn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseIn* pCopy = actionCopyTarget<CCEaseIn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fRate);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseIn::update(float time)
{
    // A rate above 1 gives a slow start: with rate 2, progress 0.5 becomes 0.25. A rate of 1 is
    // linear, and 0 and 1 map to themselves for any positive rate.
    m_pInner->update(powf(time, m_fRate));
}

// Keeps the class and inverts the rate. Rate 2 turns into 0.5, so 0.25 maps to 0.5 and the
// reversed run starts fast and ends slowly.
CCActionInterval* CCEaseIn::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseIn::create(r, 1 / m_fRate) : NULL;
}

// CCEaseOut

CCEaseOut* CCEaseOut::create(CCActionInterval* pAction, float fRate)
{
    CCEaseOut* pRet = new CCEaseOut();
    if (pRet->initWithAction(pAction, fRate))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseOut* pCopy = actionCopyTarget<CCEaseOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fRate);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseOut::update(float time)
{
    // Uses the inverse exponent of CCEaseIn: with rate 2, progress 0.5 becomes about 0.707, a fast
    // start that slows down towards the end.
    m_pInner->update(powf(time, 1 / m_fRate));
}

// Inverting the rate is enough here too: rate 2 becomes 0.5, and update() then raises the time to
// the power 2, a slow start.
CCActionInterval* CCEaseOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseOut::create(r, 1 / m_fRate) : NULL;
}

// CCEaseInOut

CCEaseInOut* CCEaseInOut::create(CCActionInterval* pAction, float fRate)
{
    CCEaseInOut* pRet = new CCEaseInOut();
    if (pRet->initWithAction(pAction, fRate))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseInOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseInOut* pCopy = actionCopyTarget<CCEaseInOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fRate);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseInOut::update(float time)
{
    // Stretches the time to 0..2, so that each half of the run covers a span of 1.
    time *= 2;
    if (time < 1)
    {
        // First half, scaled to end at 0.5. With rate 2, progress 0.25 is doubled to 0.5, squared
        // to 0.25 and halved to 0.125.
        m_pInner->update(0.5f * powf(time, m_fRate));
    }
    else
    {
        // Second half, the first one turned by 180 degrees: with rate 2, progress 0.75 gives 1 -
        // 0.5 * 0.25 = 0.875. At the midpoint the value is 0.5, so the halves join without a jump.
        m_pInner->update(1.0f - 0.5f * powf(2 - time, m_fRate));
    }
}

CCActionInterval* CCEaseInOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    // The curve is symmetric about its midpoint, so the rate is kept and not inverted as in
    // CCEaseIn and CCEaseOut.
    return r ? CCEaseInOut::create(r, m_fRate) : NULL;
}

// CCEaseExponentialIn

CCEaseExponentialIn* CCEaseExponentialIn::create(CCActionInterval* pAction)
{
    CCEaseExponentialIn* pRet = new CCEaseExponentialIn();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseExponentialIn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseExponentialIn* pCopy = actionCopyTarget<CCEaseExponentialIn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseExponentialIn::update(float time)
{
    // The power of two never reaches 0, so the start is handled separately to pass on an exact 0.
    // Halfway the value is 2^-5 - 0.001, about 0.030, so nearly all movement falls in the last
    // part.
    m_pInner->update(time == 0 ? 0 : powf(2, 10 * (time / 1 - 1)) - 1 * 0.001f);
}

CCActionInterval* CCEaseExponentialIn::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseExponentialOut::create(r) : NULL;
}

// CCEaseExponentialOut

CCEaseExponentialOut* CCEaseExponentialOut::create(CCActionInterval* pAction)
{
    CCEaseExponentialOut* pRet = new CCEaseExponentialOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseExponentialOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseExponentialOut* pCopy = actionCopyTarget<CCEaseExponentialOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseExponentialOut::update(float time)
{
    // The formula alone would stop at 1 - 2^-10, about 0.999, so the end is passed on as an exact
    // 1. Halfway the value is already 0.96875.
    m_pInner->update(time == 1 ? 1 : (-powf(2, -10 * time / 1) + 1));
}

CCActionInterval* CCEaseExponentialOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseExponentialIn::create(r) : NULL;
}

// CCEaseExponentialInOut

CCEaseExponentialInOut* CCEaseExponentialInOut::create(CCActionInterval* pAction)
{
    CCEaseExponentialInOut* pRet = new CCEaseExponentialInOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseExponentialInOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseExponentialInOut* pCopy = actionCopyTarget<CCEaseExponentialInOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseExponentialInOut::update(float time)
{
    time /= 0.5f;
    if (time < 1)
    {
        // Progress 0.25 arrives here as 0.5 and gives 0.5 * 2^-5 = 0.015625.
        time = 0.5f * powf(2, 10 * (time - 1));
    }
    else
    {
        // Progress 0.75 arrives here as 1.5 and gives 0.5 * (2 - 2^-5) = 0.984375, the counterpart
        // of the first half. At the midpoint the result is 0.5.
        time = 0.5f * (-powf(2, -10 * (time - 1)) + 2);
    }
    m_pInner->update(time);
}

CCActionInterval* CCEaseExponentialInOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseExponentialInOut::create(r) : NULL;
}

// CCEaseSineIn

CCEaseSineIn* CCEaseSineIn::create(CCActionInterval* pAction)
{
    CCEaseSineIn* pRet = new CCEaseSineIn();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseSineIn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseSineIn* pCopy = actionCopyTarget<CCEaseSineIn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseSineIn::update(float time)
{
    // The first quarter of a cosine wave, flipped to rise from 0 to 1 with a flat start; progress
    // 0.5 gives about 0.293.
    m_pInner->update(-1 * cosf(time * (float)M_PI_2) + 1);
}

// Sine out is the exact mirror image, as 1 - (1 - cos((1 - t) * pi/2)) equals sin(t * pi/2).
CCActionInterval* CCEaseSineIn::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseSineOut::create(r) : NULL;
}

// CCEaseSineOut

CCEaseSineOut* CCEaseSineOut::create(CCActionInterval* pAction)
{
    CCEaseSineOut* pRet = new CCEaseSineOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseSineOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseSineOut* pCopy = actionCopyTarget<CCEaseSineOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseSineOut::update(float time)
{
    // The first quarter of a sine wave: steepest at the start and flat at the end, with progress
    // 0.5 giving about 0.707.
    m_pInner->update(sinf(time * (float)M_PI_2));
}

CCActionInterval* CCEaseSineOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseSineIn::create(r) : NULL;
}

// CCEaseSineInOut

CCEaseSineInOut* CCEaseSineInOut::create(CCActionInterval* pAction)
{
    CCEaseSineInOut* pRet = new CCEaseSineInOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseSineInOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseSineInOut* pCopy = actionCopyTarget<CCEaseSineInOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseSineInOut::update(float time)
{
    // Half a cosine wave, shifted and scaled to 0..1, flat at both ends. Progress 0.25 gives about
    // 0.146 and 0.5 gives 0.5, so one formula serves both halves.
    m_pInner->update(-0.5f * (cosf((float)M_PI * time) - 1));
}

CCActionInterval* CCEaseSineInOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseSineInOut::create(r) : NULL;
}

// CCEaseElastic

CCEaseElastic* CCEaseElastic::create(CCActionInterval* pAction)
{
    return CCEaseElastic::create(pAction, 0.3f);
}

CCEaseElastic* CCEaseElastic::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElastic* pRet = new CCEaseElastic();
    if (pRet->initWithAction(pAction, fPeriod))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

// The period is the length of one swing as a share of the run; the overloads without it use 0.3.
// It is stored unchecked, and since CCEaseElasticIn and CCEaseElasticOut divide by it, they need a
// value other than 0.
bool CCEaseElastic::initWithAction(CCActionInterval* pAction, float fPeriod)
{
    if (CCActionEase::initWithAction(pAction))
    {
        m_fPeriod = fPeriod;
        return true;
    }
    return false;
}

CCObject* CCEaseElastic::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseElastic* pCopy = actionCopyTarget<CCEaseElastic>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fPeriod);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

// The common elastic class has no counterpart to build, so the In, Out and InOut classes supply
// their own reverse(). Where CCAssert is compiled out, callers get NULL, the usual answer for no
// reverse.
CCActionInterval* CCEaseElastic::reverse(void)
{
    CCAssert(0, "CCEaseElastic: reverse of the base class");
    return NULL;
}

// CCEaseElasticIn

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* pAction)
{
    return CCEaseElasticIn::create(pAction, 0.3f);
}

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElasticIn* pRet = new CCEaseElasticIn();
    if (pRet->initWithAction(pAction, fPeriod))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseElasticIn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseElasticIn* pCopy = actionCopyTarget<CCEaseElasticIn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fPeriod);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseElasticIn::update(float time)
{
    float newT = 0;
    // The ends are passed on exactly. With period 0.3 the formula would give about -0.0005 at time
    // 0.
    if (time == 0 || time == 1)
    {
        newT = time;
    }
    else
    {
        // A quarter period of shift puts the sine at its extreme when the time reaches 1, where
        // the formula therefore gives exactly 1.
        float s = m_fPeriod / 4;
        time = time - 1;
        // The swing grows by a factor of 2^10 over the run. With period 0.3 and time 0.85 the sine
        // is 1 and the result is -2^-1.5, about -0.354, so the target swings back behind its
        // start.
        newT = -powf(2, 10 * time) * sinf((time - s) * M_PI_X_2 / m_fPeriod);
    }
    m_pInner->update(newT);
}

CCActionInterval* CCEaseElasticIn::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseElasticOut::create(r, m_fPeriod) : NULL;
}

// CCEaseElasticOut

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* pAction)
{
    return CCEaseElasticOut::create(pAction, 0.3f);
}

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElasticOut* pRet = new CCEaseElasticOut();
    if (pRet->initWithAction(pAction, fPeriod))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseElasticOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseElasticOut* pCopy = actionCopyTarget<CCEaseElasticOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fPeriod);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseElasticOut::update(float time)
{
    float newT = 0;
    if (time == 0 || time == 1)
    {
        newT = time;
    }
    else
    {
        float s = m_fPeriod / 4;
        // A swing around 1 that dies away. With period 0.3 and time 0.15 the sine is 1 and the
        // result is 1 + 2^-1.5, about 1.354. The quarter period shift makes the sine -1 at time 0,
        // so the curve starts from 0.
        newT = powf(2, -10 * time) * sinf((time - s) * M_PI_X_2 / m_fPeriod) + 1;
    }
    m_pInner->update(newT);
}

CCActionInterval* CCEaseElasticOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseElasticIn::create(r, m_fPeriod) : NULL;
}

// CCEaseElasticInOut

CCEaseElasticInOut* CCEaseElasticInOut::create(CCActionInterval* pAction)
{
    return CCEaseElasticInOut::create(pAction, 0.3f);
}

CCEaseElasticInOut* CCEaseElasticInOut::create(CCActionInterval* pAction, float fPeriod)
{
    CCEaseElasticInOut* pRet = new CCEaseElasticInOut();
    if (pRet->initWithAction(pAction, fPeriod))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseElasticInOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseElasticInOut* pCopy = actionCopyTarget<CCEaseElasticInOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner), m_fPeriod);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseElasticInOut::update(float time)
{
    float newT = 0;
    if (time == 0 || time == 1)
    {
        newT = time;
    }
    else
    {
        time = time * 2;
        if (!m_fPeriod)
        {
            // Replaces a period of 0 before the divisions below. The value 0.45 is stored in the
            // member, so later copies and reverses take it over as well.
            m_fPeriod = 0.3f * 1.5f;
        }
        float s = m_fPeriod / 4;
        // The time now runs from -1 to 1 with the midpoint at 0; its sign selects the growing or
        // the fading swing.
        time = time - 1;
        if (time < 0)
        {
            // Growing swing at half height. As the time nears 0 the sine nears -1, so this half
            // ends at 0.5.
            newT = -0.5f * powf(2, 10 * time) * sinf((time - s) * M_PI_X_2 / m_fPeriod);
        }
        else
        {
            // Fading swing around 1 at half height. At time 0 the sine is -1 and the result is
            // 0.5, which joins the first half.
            newT = powf(2, -10 * time) * sinf((time - s) * M_PI_X_2 / m_fPeriod) * 0.5f + 1;
        }
    }
    m_pInner->update(newT);
}

CCActionInterval* CCEaseElasticInOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseElasticInOut::create(r, m_fPeriod) : NULL;
}

// CCEaseBounce

CCEaseBounce* CCEaseBounce::create(CCActionInterval* pAction)
{
    CCEaseBounce* pRet = new CCEaseBounce();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseBounce::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseBounce* pCopy = actionCopyTarget<CCEaseBounce>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

// Four parabolas, all with the factor 7.5625 = 2.75 * 2.75, so that times can be read in units of
// 1 / 2.75. The first rises to 1; each later one dips and returns to 1, with its offset setting
// the lowest point: 0.75, 0.9375 and 0.984375. The pieces meet at 1, and for times in 0..1 the
// result stays in 0..1.
float CCEaseBounce::bounceTime(float time)
{
    if (time < 1 / 2.75)
    {
        return 7.5625f * time * time;
    }
    else if (time < 2 / 2.75)
    {
        // Moves the time to the middle of this arc, so it is negative in the first part. Time 0.5
        // gives -0.125 / 2.75, whose square times 7.5625 is 0.015625, hence 0.765625.
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    else if (time < 2.5 / 2.75)
    {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }

    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

// CCEaseBounceIn

CCEaseBounceIn* CCEaseBounceIn::create(CCActionInterval* pAction)
{
    CCEaseBounceIn* pRet = new CCEaseBounceIn();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseBounceIn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseBounceIn* pCopy = actionCopyTarget<CCEaseBounceIn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseBounceIn::update(float time)
{
    // The bounce played backwards and upside down, which puts the small bounces at the start:
    // progress 0.5 gives 1 - 0.765625 = 0.234375.
    float newT = 1 - bounceTime(1 - time);
    m_pInner->update(newT);
}

// Swapping In and Out gives the exact time mirror, because CCEaseBounceIn is itself defined as 1 -
// bounceTime(1 - time).
CCActionInterval* CCEaseBounceIn::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseBounceOut::create(r) : NULL;
}

// CCEaseBounceOut

CCEaseBounceOut* CCEaseBounceOut::create(CCActionInterval* pAction)
{
    CCEaseBounceOut* pRet = new CCEaseBounceOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseBounceOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseBounceOut* pCopy = actionCopyTarget<CCEaseBounceOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseBounceOut::update(float time)
{
    float newT = bounceTime(time);
    m_pInner->update(newT);
}

CCActionInterval* CCEaseBounceOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseBounceIn::create(r) : NULL;
}

// CCEaseBounceInOut

CCEaseBounceInOut* CCEaseBounceInOut::create(CCActionInterval* pAction)
{
    CCEaseBounceInOut* pRet = new CCEaseBounceInOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseBounceInOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseBounceInOut* pCopy = actionCopyTarget<CCEaseBounceInOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseBounceInOut::update(float time)
{
    float newT = 0;
    if (time < 0.5f)
    {
        time = time * 2;
        // The bounce-in curve squeezed into 0..0.5: progress 0.25 gives 0.234375 * 0.5, about
        // 0.117.
        newT = (1 - bounceTime(1 - time)) * 0.5f;
    }
    else
    {
        // The bounce-out curve in 0.5..1: progress 0.75 gives 0.765625 * 0.5 + 0.5, about 0.883.
        // Both halves give 0.5 at the midpoint.
        newT = bounceTime(time * 2 - 1) * 0.5f + 0.5f;
    }
    m_pInner->update(newT);
}

CCActionInterval* CCEaseBounceInOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseBounceInOut::create(r) : NULL;
}

// CCEaseBackIn

CCEaseBackIn* CCEaseBackIn::create(CCActionInterval* pAction)
{
    CCEaseBackIn* pRet = new CCEaseBackIn();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseBackIn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseBackIn* pCopy = actionCopyTarget<CCEaseBackIn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseBackIn::update(float time)
{
    float overshoot = 1.70158f;
    // The value is negative until the time passes overshoot / (overshoot + 1), about 0.63, so the
    // target first backs away from its goal. Progress 0.5 gives about -0.088; the deepest point is
    // about -0.1, and time 1 gives 1.
    m_pInner->update(time * time * ((overshoot + 1) * time - overshoot));
}

CCActionInterval* CCEaseBackIn::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseBackOut::create(r) : NULL;
}

// CCEaseBackOut

CCEaseBackOut* CCEaseBackOut::create(CCActionInterval* pAction)
{
    CCEaseBackOut* pRet = new CCEaseBackOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseBackOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseBackOut* pCopy = actionCopyTarget<CCEaseBackOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseBackOut::update(float time)
{
    float overshoot = 1.70158f;
    // Counting from the end, -1..0, lets the cubic of CCEaseBackIn be reused in mirrored form.
    // Progress 0.5 gives about 1.088: the target runs past its goal and then settles on it.
    time = time - 1;
    m_pInner->update(time * time * ((overshoot + 1) * time + overshoot) + 1);
}

CCActionInterval* CCEaseBackOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseBackIn::create(r) : NULL;
}

// CCEaseBackInOut

CCEaseBackInOut* CCEaseBackInOut::create(CCActionInterval* pAction)
{
    CCEaseBackInOut* pRet = new CCEaseBackInOut();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_RELEASE_NULL(pRet);
    return NULL;
}

CCObject* CCEaseBackInOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCEaseBackInOut* pCopy = actionCopyTarget<CCEaseBackInOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithAction(actionCopyOf(m_pInner));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCEaseBackInOut::update(float time)
{
    // Both branches halve the cubic, which would halve the overshoot too. The larger factor makes
    // up for that and keeps the excursion at about 0.1, as in the one-sided back eases.
    float overshoot = 1.70158f * 1.525f;
    time = time * 2;
    if (time < 1)
    {
        // Progress 0.25 arrives as 0.5 and gives about -0.0997, the pull back at the start.
        m_pInner->update((time * time * ((overshoot + 1) * time - overshoot)) / 2);
    }
    else
    {
        // Shifts the second half to -1..0. At the midpoint the time is -1, the cubic gives -1 and
        // the result is 0.5, meeting the first half; progress 0.75 gives about 1.0997.
        time = time - 2;
        m_pInner->update((time * time * ((overshoot + 1) * time + overshoot)) / 2 + 1);
    }
}

// The curve is point-symmetric about (0.5, 0.5), so the same class serves for the way back.
CCActionInterval* CCEaseBackInOut::reverse(void)
{
    CCActionInterval* r = m_pInner->reverse();
    return r ? CCEaseBackInOut::create(r) : NULL;
}

NS_CC_END
