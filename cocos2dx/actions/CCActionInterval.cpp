/*
 * Runs timed changes on a CCNode. step() adds up frame time, turns it into a fraction of the
 * duration from 0 to 1 and hands that to the virtual update(), which usually works from values
 * recorded in startWithTarget(). The start must therefore come before any step or update, and
 * stop() ends the run. Composite actions own inner actions and pass start, update and stop on to
 * them with rescaled fractions, while CCRepeatForever steps its inner action instead. create()
 * returns autoreleased objects, and reverse() builds a new action and leaves the existing one
 * untouched.
 */
#include "actions/CCActionInterval.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "actions/CCActionCopy.h"
#include "actions/CCActionInstant.h"
#include "base_nodes/CCNode.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"
#include "CCProtocols.h"
#include "ccMacros.h"

#ifndef CC_ENABLE_STACKABLE_ACTIONS
// A build can define this as 0 beforehand. With 1, the move, jump and bezier actions add their
// motion to whatever else moved the target; with 0 they set the position from the recorded start
// alone, so the last one to update in a frame wins.
#define CC_ENABLE_STACKABLE_ACTIONS 1
#endif

NS_CC_BEGIN

static inline float actionMin(float a, float b) { return a < b ? a : b; }
static inline float actionMax(float a, float b) { return a > b ? a : b; }

// Stands in for the missing second action of a one-action sequence or spawn.
class ExtraAction : public CCFiniteTimeAction
{
public:
    static ExtraAction* create()
    {
        ExtraAction* pRet = new ExtraAction();
        pRet->autorelease();
        return pRet;
    }
    virtual CCObject* copyWithZone(CCZone* pZone)
    {
        CC_UNUSED_PARAM(pZone);
        // Returned without autorelease, as is usual for cocos2d-x copy methods: the caller owns
        // the new object.
        return new ExtraAction();
    }
    // It holds no state, so any new instance serves as its reverse. The result must not be NULL,
    // because CCSequence::reverse and CCSpawn::reverse give up when either half returns NULL.
    virtual ExtraAction* reverse(void) { return ExtraAction::create(); }
    virtual void update(float time) { CC_UNUSED_PARAM(time); }
    virtual void step(float dt) { CC_UNUSED_PARAM(dt); }
};

// Folds actions left to right into nested pairs made by T::createWithTwoActions
// (CCSequence or CCSpawn); a lone action is paired with an ExtraAction.
template <class T>
static T* chainActions(CCFiniteTimeAction* pFirst, CCFiniteTimeAction* const* pRest, size_t nRest)
{
    CCFiniteTimeAction* pPrev = pFirst;
    for (size_t i = 0; i < nRest; ++i)
    {
        // For A, B and C this builds ((A, B), C). A NULL element makes createWithTwoActions return
        // NULL, which then goes in as the first action of the next pair, so the whole chain ends
        // up NULL.
        pPrev = T::createWithTwoActions(pPrev, pRest[i]);
    }
    if (nRest == 0)
    {
        pPrev = T::createWithTwoActions(pPrev, ExtraAction::create());
    }
    // The cast holds because at least one T::createWithTwoActions call has run by now, either in
    // the loop or for the lone action, so pPrev is a T or NULL and no longer the bare pFirst.
    return static_cast<T*>(pPrev);
}

// The actions after pAction1 up to the terminating NULL.
template <class T>
static T* chainFromVariableList(CCFiniteTimeAction* pAction1, va_list args)
{
    if (!pAction1)
    {
        return NULL;
    }
    std::vector<CCFiniteTimeAction*> rest;
    // The terminating NULL is the only sign of the end, so callers must supply it. Reading uses
    // args up: afterwards the caller may only call va_end on it.
    while (CCFiniteTimeAction* pNow = va_arg(args, CCFiniteTimeAction*))
    {
        rest.push_back(pNow);
    }
    return chainActions<T>(pAction1, rest.data(), rest.size());
}

// Gives the same nesting as the variable list, and NULL for a missing or empty array. The elements
// are cast without a check, so each one must really be a CCFiniteTimeAction.
template <class T>
static T* chainFromArray(CCArray* arrayOfActions)
{
    if (!arrayOfActions || arrayOfActions->count() == 0)
    {
        return NULL;
    }
    unsigned int count = arrayOfActions->count();
    std::vector<CCFiniteTimeAction*> rest;
    // The count is at least 1 here; with an empty array the unsigned subtraction would wrap to a
    // huge size, which the test above prevents.
    rest.reserve(count - 1);
    for (unsigned int i = 1; i < count; ++i)
    {
        rest.push_back(static_cast<CCFiniteTimeAction*>(arrayOfActions->objectAtIndex(i)));
    }
    return chainActions<T>(static_cast<CCFiniteTimeAction*>(arrayOfActions->objectAtIndex(0)), rest.data(), rest.size());
}

// CCActionInterval

CCActionInterval* CCActionInterval::create(float d)
{
    CCActionInterval* pRet = new CCActionInterval();
    pRet->initWithDuration(d);
    pRet->autorelease();
    return pRet;
}

// Also resets the clock, so an action can be initialised again. It returns true for every
// duration, and subclasses call it before storing their own settings.
bool CCActionInterval::initWithDuration(float d)
{
    m_fDuration = d;
    // a zero duration would divide by zero in step()
    if (m_fDuration == 0)
    {
        m_fDuration = FLT_EPSILON;
    }
    m_elapsed = 0;
    m_bFirstTick = true;
    return true;
}

// The copy methods here share this pattern: take the object to fill from actionCopyTarget, let the
// base class copy with the same pZone, then initialise the settings of the class itself. pNewZone
// starts as NULL and is deleted only after the base copy has used pZone. Progress is not carried
// over, since initWithDuration resets m_elapsed.
CCObject* CCActionInterval::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCActionInterval* pCopy = actionCopyTarget<CCActionInterval>(pZone, pNewZone);
    CCFiniteTimeAction::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

bool CCActionInterval::isDone(void)
{
    // m_elapsed advances only in step(). An inner action that a composite drives through update()
    // keeps it at 0 and so does not report itself done by this test.
    return m_elapsed >= m_fDuration;
}

void CCActionInterval::step(float dt)
{
    if (m_bFirstTick)
    {
        // The dt of the first tick is dropped, so that every run begins with update(0) however
        // long the frame before it was.
        m_bFirstTick = false;
        m_elapsed = 0;
    }
    else
    {
        m_elapsed += dt;
    }

    // With a duration of 2 and ticks of 0.5 the updates get 0, 0.25, 0.5, 0.75 and 1. The upper
    // clamp makes a late last frame land exactly on 1, while m_elapsed keeps the overshoot that
    // CCRepeatForever reads. The inner actionMax keeps the divisor positive even for a negative
    // duration, which initWithDuration lets through.
    this->update(actionMax(0, actionMin(1, m_elapsed / actionMax(m_fDuration, FLT_EPSILON))));
}

// Fails the assertion in debug builds; where CCAssert is compiled out, the call has no effect.
void CCActionInterval::setAmplitudeRate(float amp)
{
    CC_UNUSED_PARAM(amp);
    CCAssert(0, "setAmplitudeRate: only grid actions have an amplitude");
}

float CCActionInterval::getAmplitudeRate(void)
{
    CCAssert(0, "getAmplitudeRate: only grid actions have an amplitude");
    return 0;
}

// Resets the clock again, so that one action object can be run several times, as the repeating
// actions do with their inner action. Overrides call this first and then record the target's
// starting values.
void CCActionInterval::startWithTarget(CCNode* pTarget)
{
    CCFiniteTimeAction::startWithTarget(pTarget);
    m_elapsed = 0.0f;
    m_bFirstTick = true;
}

// Fallback for actions without an opposite. Where CCAssert is compiled out the caller gets NULL,
// which the composite reverse() methods check for and pass on.
CCActionInterval* CCActionInterval::reverse(void)
{
    CCAssert(false, "CCIntervalAction: reverse not implemented.");
    return NULL;
}

// CCSequence

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo)
{
    CCSequence* pSequence = new CCSequence();
    if (pSequence->initWithTwoActions(pActionOne, pActionTwo))
    {
        pSequence->autorelease();
        return pSequence;
    }
    delete pSequence;
    return NULL;
}

CCSequence* CCSequence::create(CCFiniteTimeAction* pAction1, ...)
{
    va_list params;
    va_start(params, pAction1);
    CCSequence* pRet = CCSequence::createWithVariableList(pAction1, params);
    va_end(params);
    return pRet;
}

CCSequence* CCSequence::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args)
{
    return chainFromVariableList<CCSequence>(pAction1, args);
}

CCSequence* CCSequence::create(CCArray* arrayOfActions)
{
    return chainFromArray<CCSequence>(arrayOfActions);
}

// Stores the pair and takes the sum of both durations as its own. CCAssert reports a missing
// action in debug builds only, so the test after it covers the other builds by returning false.
bool CCSequence::initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo)
{
    CCAssert(pActionOne != NULL, "");
    CCAssert(pActionTwo != NULL, "");
    if (!pActionOne || !pActionTwo)
    {
        return false;
    }

    float d = pActionOne->getDuration() + pActionTwo->getDuration();
    CCActionInterval::initWithDuration(d);

    // Both new actions are retained before the old ones are released, so that initialising again
    // with an action already held cannot destroy it in between.
    pActionOne->retain();
    pActionTwo->retain();
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
    m_pActions[0] = pActionOne;
    m_pActions[1] = pActionTwo;
    return true;
}

CCObject* CCSequence::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCSequence* pCopy = actionCopyTarget<CCSequence>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    // The parts are copied too, since a part records its start values and progress and could not
    // serve two sequences at once.
    pCopy->initWithTwoActions(actionCopyOf(m_pActions[0]), actionCopyOf(m_pActions[1]));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

CCSequence::~CCSequence(void)
{
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

void CCSequence::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The share of the total time that belongs to the first part: durations 1 and 3 give 0.25.
    // initWithDuration never leaves a duration of 0, so the division is defined.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    // -1 means that neither part has been started yet; later values are the index of the part
    // updated last.
    m_last = -1;
}

void CCSequence::stop(void)
{
    // stop the part that is running
    if (m_last != -1)
    {
        // The other part needs no stop here, because update() stops a part as it switches away
        // from it.
        m_pActions[m_last]->stop();
    }
    CCActionInterval::stop();
}

void CCSequence::update(float t)
{
    // Picks the part that t falls in and stretches its share to 0..1. With m_split at 0.25, t =
    // 0.125 gives the first part 0.5, and t = 0.625 gives the second (0.625 - 0.25) / 0.75 = 0.5.
    int found = 0;
    float new_t = 0.0f;

    if (t < m_split)
    {
        found = 0;
        // A first part without duration gives m_split = 0; the test then avoids dividing by zero
        // for a t below 0.
        new_t = (m_split != 0) ? t / m_split : 1;
    }
    else
    {
        found = 1;
        // m_split is 1 when the second part takes no time. It is then reached only at t = 1 and
        // goes straight to its end value.
        new_t = (m_split == 1) ? 1 : (t - m_split) / (1 - m_split);
    }

    if (found == 1)
    {
        if (m_last == -1)
        {
            // the first part was skipped: run it to its end
            m_pActions[0]->startWithTarget(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
        else if (m_last == 0)
        {
            // switching to the second part: finish the first
            m_pActions[0]->update(1.0f);
            // The update(1) before this stop is needed because frames rarely hit m_split exactly:
            // the last update of the first part may have been at 0.97, and the second part would
            // start from that unfinished state.
            m_pActions[0]->stop();
        }
    }
    else if (found == 0 && m_last == 1)
    {
        // running backwards: undo the second part
        m_pActions[1]->update(0);
        // This happens when time runs downwards, for instance under CCReverseTime. Updating to 0
        // brings the target back to where the second part began before the first part takes over.
        m_pActions[1]->stop();
    }

    // the part found last time has already finished
    if (found == m_last && m_pActions[found]->isDone())
    {
        // Keeps a part that reports itself done, such as a CCRepeat that has counted all its runs,
        // from being updated again after it was stopped.
        return;
    }

    if (found != m_last)
    {
        // Started only now, after the other part was finished and stopped, so that the start
        // values it reads from the target include the full effect of that part.
        m_pActions[found]->startWithTarget(m_pTarget);
    }

    m_pActions[found]->update(new_t);
    m_last = found;
}

// Reverses each part and swaps their order: A then B becomes reversed B, then reversed A. If
// either part cannot be reversed, the whole sequence gives NULL.
CCActionInterval* CCSequence::reverse(void)
{
    CCFiniteTimeAction* r1 = m_pActions[1]->reverse();
    CCFiniteTimeAction* r0 = m_pActions[0]->reverse();
    if (!r0 || !r1)
    {
        return NULL;
    }
    return CCSequence::createWithTwoActions(r1, r0);
}

// CCRepeat

CCRepeat* CCRepeat::create(CCFiniteTimeAction* pAction, unsigned int times)
{
    CCRepeat* pRepeat = new CCRepeat();
    if (pRepeat->initWithAction(pAction, times))
    {
        pRepeat->autorelease();
        return pRepeat;
    }
    delete pRepeat;
    return NULL;
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* pAction, unsigned int times)
{
    CCAssert(pAction != NULL, "CCRepeat needs an action");
    if (!pAction)
    {
        return false;
    }

    // The total covers all runs, so an inner duration of 2 repeated 3 times lasts 6. A result of 0
    // is replaced by initWithDuration, which keeps later divisions by m_fDuration defined.
    float d = pAction->getDuration() * times;
    if (!CCActionInterval::initWithDuration(d))
    {
        return false;
    }

    m_uTimes = times;
    setInnerAction(pAction);

    // an instant action runs once in startWithTarget's place, so its loop runs one time less
    m_bActionInstant = dynamic_cast<CCActionInstant*>(pAction) != NULL;
    if (m_bActionInstant && m_uTimes > 0)
    {
        m_uTimes -= 1;
    }
    m_uTotal = 0;
    return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCRepeat* pCopy = actionCopyTarget<CCRepeat>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    // the count given at creation, before the adjustment for instant actions
    unsigned int times = m_bActionInstant ? m_uTimes + 1 : m_uTimes;
    pCopy->initWithAction(actionCopyOf(m_pInnerAction), times);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

CCRepeat::~CCRepeat(void)
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

void CCRepeat::startWithTarget(CCNode* pTarget)
{
    m_uTotal = 0;
    // m_fNextDt is the fraction at which the current run ends. For 3 runs of 2 within a total of 6
    // it starts at 1/3 and grows by 1/3 with each finished run. It is set again here because the
    // last playback has moved it.
    m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCRepeat::stop(void)
{
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float dt)
{
    if (dt >= m_fNextDt)
    {
        // A single long frame can pass several run ends. With 3 runs, a jump to 0.9 passes 1/3 and
        // 2/3, so two runs are completed here and m_fNextDt ends up at about 1.
        while (dt > m_fNextDt && m_uTotal < m_uTimes)
        {
            m_pInnerAction->update(1.0f);
            m_uTotal++;

            // Restarting makes the inner action record the target's current state, so relative
            // actions build up: a CCMoveBy of 10 repeated 3 times moves the target by 30.
            m_pInnerAction->stop();
            m_pInnerAction->startWithTarget(m_pTarget);
            m_fNextDt += m_pInnerAction->getDuration() / m_fDuration;
        }

        // the end value of the last run
        if (dt >= 1.0f && m_uTotal < m_uTimes)
        {
            // The loop test is a strict greater-than, so at dt = 1 the last run is not counted
            // there when m_fNextDt is exactly 1. Without this step m_uTotal would stay one short
            // and isDone() would not become true.
            m_uTotal++;
        }

        // an instant action has no duration to update within
        if (!m_bActionInstant)
        {
            if (m_uTotal == m_uTimes)
            {
                m_pInnerAction->update(1);
                m_pInnerAction->stop();
            }
            else
            {
                // carry the overshoot into the next run
                m_pInnerAction->update(dt - (m_fNextDt - m_pInnerAction->getDuration() / m_fDuration));
            }
        }
    }
    else
    {
        // Within a run, the overall fraction is scaled to runs and the whole runs are cut off:
        // with 3 runs, dt = 0.2 gives 0.6 of the first run.
        m_pInnerAction->update(fmodf(dt * m_uTimes, 1.0f));
    }
}

bool CCRepeat::isDone(void)
{
    // Counts runs instead of comparing times, so the action ends only after update() has played
    // the last run to its end. Zero runs count as done at once.
    return m_uTotal == m_uTimes;
}

// Repeats the reversed inner action the same number of times, and gives NULL if the inner action
// cannot be reversed.
CCActionInterval* CCRepeat::reverse(void)
{
    CCFiniteTimeAction* pReversed = m_pInnerAction->reverse();
    if (!pReversed)
    {
        return NULL;
    }
    unsigned int times = m_bActionInstant ? m_uTimes + 1 : m_uTimes;
    return CCRepeat::create(pReversed, times);
}

// CCRepeatForever

CCRepeatForever::~CCRepeatForever()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* pAction)
{
    CCRepeatForever* pRet = new CCRepeatForever();
    if (pRet->initWithAction(pAction))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

// Sets no duration, because an endless action has none; the inner action keeps the time.
bool CCRepeatForever::initWithAction(CCActionInterval* pAction)
{
    CCAssert(pAction != NULL, "CCRepeatForever needs an action");
    if (!pAction)
    {
        return false;
    }
    setInnerAction(pAction);
    return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCRepeatForever* pRet = actionCopyTarget<CCRepeatForever>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pRet->initWithAction(actionCopyOf(m_pInnerAction));
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCRepeatForever::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

// Passes step() on, so the inner action's own clock runs. CCRepeat instead works out the fraction
// itself and calls update().
void CCRepeatForever::step(float dt)
{
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone())
    {
        // The time by which this frame ran past the end: elapsed 1.2 with a duration of 1 gives
        // 0.2. It must be read before the restart, which sets the elapsed time to 0.
        float diff = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        // restart, then run the overshoot so that no time is lost
        m_pInnerAction->step(0.0f);
        // The step(0.0f) before it uses up the first tick, which discards its dt; without it diff
        // would be lost there. If diff is longer than a whole run, the rest stays in the inner
        // elapsed time and is handled on the next step.
        m_pInnerAction->step(diff);
    }
}

// Never done by itself, so it runs until something stops it.
bool CCRepeatForever::isDone()
{
    return false;
}

CCActionInterval* CCRepeatForever::reverse()
{
    CCActionInterval* pReversed = m_pInnerAction->reverse();
    return pReversed ? CCRepeatForever::create(pReversed) : NULL;
}

// CCSpawn

CCSpawn* CCSpawn::create(CCFiniteTimeAction* pAction1, ...)
{
    va_list params;
    va_start(params, pAction1);
    CCSpawn* pRet = CCSpawn::createWithVariableList(pAction1, params);
    va_end(params);
    return pRet;
}

CCSpawn* CCSpawn::createWithVariableList(CCFiniteTimeAction* pAction1, va_list args)
{
    return chainFromVariableList<CCSpawn>(pAction1, args);
}

CCSpawn* CCSpawn::create(CCArray* arrayOfActions)
{
    return chainFromArray<CCSpawn>(arrayOfActions);
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    CCSpawn* pSpawn = new CCSpawn();
    if (pSpawn->initWithTwoActions(pAction1, pAction2))
    {
        pSpawn->autorelease();
        return pSpawn;
    }
    delete pSpawn;
    return NULL;
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2)
{
    CCAssert(pAction1 != NULL, "");
    CCAssert(pAction2 != NULL, "");
    if (!pAction1 || !pAction2)
    {
        return false;
    }

    // Lasts as long as the longer of the two. Both inner actions must have that same length, since
    // update() passes them the same fraction.
    float d1 = pAction1->getDuration();
    float d2 = pAction2->getDuration();
    if (!CCActionInterval::initWithDuration(actionMax(d1, d2)))
    {
        return false;
    }

    CCFiniteTimeAction* pOne = pAction1;
    CCFiniteTimeAction* pTwo = pAction2;
    // the shorter one waits out the rest of the longer one
    if (d1 > d2)
    {
        // With durations 3 and 1 the second action becomes a sequence of itself and a delay of 2,
        // so its part ends at a third of the total and it still plays at its own speed.
        pTwo = CCSequence::createWithTwoActions(pAction2, CCDelayTime::create(d1 - d2));
    }
    else if (d1 < d2)
    {
        pOne = CCSequence::createWithTwoActions(pAction1, CCDelayTime::create(d2 - d1));
    }

    // Retaining is needed for a padded action in particular, since the sequence just built is
    // autoreleased and nothing else here holds it.
    pOne->retain();
    pTwo->retain();
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
    m_pOne = pOne;
    m_pTwo = pTwo;
    return true;
}

CCObject* CCSpawn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCSpawn* pCopy = actionCopyTarget<CCSpawn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    // m_pOne and m_pTwo already include the padding, so their lengths match apart from rounding
    // and the copy needs no further delay of note.
    pCopy->initWithTwoActions(actionCopyOf(m_pOne), actionCopyOf(m_pTwo));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

CCSpawn::~CCSpawn(void)
{
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
}

// Both actions start from the same state of the target, unlike a sequence, where the second one
// starts from the result of the first.
void CCSpawn::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_pOne->startWithTarget(pTarget);
    m_pTwo->startWithTarget(pTarget);
}

void CCSpawn::stop(void)
{
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

// The first action is updated before the second in every frame, so when both set the same property
// outright, the value from the second one stays.
void CCSpawn::update(float time)
{
    if (m_pOne)
    {
        m_pOne->update(time);
    }
    if (m_pTwo)
    {
        m_pTwo->update(time);
    }
}

// The padding is reversed along with its action, so a shorter action that first played and then
// waited now first waits and then plays. Gives NULL if either one cannot be reversed.
CCActionInterval* CCSpawn::reverse(void)
{
    CCFiniteTimeAction* r1 = m_pOne->reverse();
    CCFiniteTimeAction* r2 = m_pTwo->reverse();
    if (!r1 || !r2)
    {
        return NULL;
    }
    return CCSpawn::createWithTwoActions(r1, r2);
}

// CCRotateTo

CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngle)
{
    CCRotateTo* pRet = new CCRotateTo();
    pRet->initWithDuration(fDuration, fDeltaAngle);
    pRet->autorelease();
    return pRet;
}

CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngleX, float fDeltaAngleY)
{
    CCRotateTo* pRet = new CCRotateTo();
    pRet->initWithDuration(fDuration, fDeltaAngleX, fDeltaAngleY);
    pRet->autorelease();
    return pRet;
}

// One angle serves for both axes, which turns the node as a whole; the overload with two angles
// can give each axis its own.
bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngle)
{
    return initWithDuration(fDuration, fDeltaAngle, fDeltaAngle);
}

bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY)
{
    if (CCActionInterval::initWithDuration(fDuration))
    {
        m_fDstAngleX = fDeltaAngleX;
        m_fDstAngleY = fDeltaAngleY;
        return true;
    }
    return false;
}

CCObject* CCRotateTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCRotateTo* pCopy = actionCopyTarget<CCRotateTo>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_fDstAngleX, m_fDstAngleY);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

// The start is taken modulo period (360 for rotations, 180 for skews) and the difference
// to destination is wrapped into [-180, 180], so that the way round is the shorter one.
static void wrappedStart(float current, float period, float destination, float& start, float& diff)
{
    // fmodf keeps the sign of the value: 730 becomes 10, and -30 stays -30.
    start = (current > 0) ? fmodf(current, period) : fmodf(current, -period);
    // From 350 to 10 the difference is -340, which becomes 20: the node turns forward to 370, the
    // same position as 10. Only one turn is added or taken off, which is enough for destinations
    // within [-180, 180].
    diff = destination - start;
    if (diff > 180)
    {
        diff -= 360;
    }
    if (diff < -180)
    {
        diff += 360;
    }
}

// Works out the turn anew at each start from the stored destination, so a rerun still ends at the
// same angles wherever the target stands by then.
void CCRotateTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    wrappedStart(pTarget->getRotationX(), 360.0f, m_fDstAngleX, m_fStartAngleX, m_fDiffAngleX);
    wrappedStart(pTarget->getRotationY(), 360.0f, m_fDstAngleY, m_fStartAngleY, m_fDiffAngleY);
}

void CCRotateTo::update(float time)
{
    if (m_pTarget)
    {
        // Calculated from the start values each time, not from the current angle, so rounding
        // errors do not build up over the frames.
        m_pTarget->setRotationX(m_fStartAngleX + m_fDiffAngleX * time);
        m_pTarget->setRotationY(m_fStartAngleY + m_fDiffAngleY * time);
    }
}

// CCRotateBy

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngle)
{
    CCRotateBy* pRet = new CCRotateBy();
    pRet->initWithDuration(fDuration, fDeltaAngle);
    pRet->autorelease();
    return pRet;
}

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngleX, float fDeltaAngleY)
{
    CCRotateBy* pRet = new CCRotateBy();
    pRet->initWithDuration(fDuration, fDeltaAngleX, fDeltaAngleY);
    pRet->autorelease();
    return pRet;
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngle)
{
    return initWithDuration(fDuration, fDeltaAngle, fDeltaAngle);
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY)
{
    if (CCActionInterval::initWithDuration(fDuration))
    {
        m_fAngleX = fDeltaAngleX;
        m_fAngleY = fDeltaAngleY;
        return true;
    }
    return false;
}

CCObject* CCRotateBy::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCRotateBy* pCopy = actionCopyTarget<CCRotateBy>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_fAngleX, m_fAngleY);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

// The angles are taken as they are, without wrapping, so a turn of 720 really makes two full
// rounds.
void CCRotateBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartAngleX = pTarget->getRotationX();
    m_fStartAngleY = pTarget->getRotationY();
}

void CCRotateBy::update(float time)
{
    if (m_pTarget)
    {
        m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * time);
        m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * time);
    }
}

// Uses the configured angles, not the recorded start, so it can be called before the action has
// run.
CCActionInterval* CCRotateBy::reverse(void)
{
    return CCRotateBy::create(m_fDuration, -m_fAngleX, -m_fAngleY);
}

// CCMoveBy

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& deltaPosition)
{
    CCMoveBy* pRet = new CCMoveBy();
    pRet->initWithDuration(duration, deltaPosition);
    pRet->autorelease();
    return pRet;
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& deltaPosition)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_positionDelta = deltaPosition;
        return true;
    }
    return false;
}

CCObject* CCMoveBy::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCMoveBy* pCopy = actionCopyTarget<CCMoveBy>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_positionDelta);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCMoveBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // Before the first update nothing has moved the target yet, so both positions are equal and
    // the first diff is zero unless something else moves it.
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

CCActionInterval* CCMoveBy::reverse(void)
{
    return CCMoveBy::create(m_fDuration, ccp(-m_positionDelta.x, -m_positionDelta.y));
}

void CCMoveBy::update(float t)
{
    if (m_pTarget)
    {
#if CC_ENABLE_STACKABLE_ACTIONS
        // keep whatever others moved the target by since the last update
        CCPoint currentPos = m_pTarget->getPosition();
        // Suppose the start is (0, 0) and the delta (100, 0). After t = 0.5 the target is at (50,
        // 0). If another action lifts it to (50, 10), diff is (0, 10), the start becomes (0, 10),
        // and t = 0.6 gives (60, 10).
        CCPoint diff = ccpSub(currentPos, m_previousPosition);
        m_startPosition = ccpAdd(m_startPosition, diff);
        CCPoint newPos = ccpAdd(m_startPosition, ccpMult(m_positionDelta, t));
        m_pTarget->setPosition(newPos);
        // Must be the position just set; otherwise this action's own movement would count as
        // foreign in the next update and be added twice.
        m_previousPosition = newPos;
#else
        m_pTarget->setPosition(ccpAdd(m_startPosition, ccpMult(m_positionDelta, t)));
#endif
    }
}

// CCMoveTo

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position)
{
    CCMoveTo* pRet = new CCMoveTo();
    pRet->initWithDuration(duration, position);
    pRet->autorelease();
    return pRet;
}

// Stores only the destination. The delta that CCMoveBy::update works with depends on where the
// target stands, so it has to wait for startWithTarget().
bool CCMoveTo::initWithDuration(float duration, const CCPoint& position)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_endPosition = position;
        return true;
    }
    return false;
}

CCObject* CCMoveTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCMoveTo* pCopy = actionCopyTarget<CCMoveTo>(pZone, pNewZone);
    CCMoveBy::copyWithZone(pZone);
    // Copies m_endPosition instead of the delta, because the delta belongs to one particular start
    // and would be wrong for a target elsewhere.
    pCopy->initWithDuration(m_fDuration, m_endPosition);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCMoveTo::startWithTarget(CCNode* pTarget)
{
    CCMoveBy::startWithTarget(pTarget);
    // Overrides the delta for this run: from (20, 0) to (100, 50) it is (80, 50). With stackable
    // actions on, movement added by others during the run shifts the final position by the same
    // amount.
    m_positionDelta = ccpSub(m_endPosition, pTarget->getPosition());
}

// CCSkewTo

CCSkewTo::CCSkewTo()
    : m_fSkewX(0.0f), m_fSkewY(0.0f)
    , m_fStartSkewX(0.0f), m_fStartSkewY(0.0f)
    , m_fEndSkewX(0.0f), m_fEndSkewY(0.0f)
    , m_fDeltaX(0.0f), m_fDeltaY(0.0f)
{
}

CCSkewTo* CCSkewTo::create(float t, float sx, float sy)
{
    CCSkewTo* pRet = new CCSkewTo();
    if (pRet->initWithDuration(t, sx, sy))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCSkewTo::initWithDuration(float t, float sx, float sy)
{
    if (CCActionInterval::initWithDuration(t))
    {
        m_fEndSkewX = sx;
        m_fEndSkewY = sy;
        return true;
    }
    return false;
}

CCObject* CCSkewTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCSkewTo* pCopy = actionCopyTarget<CCSkewTo>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_fEndSkewX, m_fEndSkewY);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

// Unlike rotations, the start is reduced modulo 180, since the tangent behind a skew repeats after
// 180 degrees: a skew of 200 starts as 20.
void CCSkewTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    wrappedStart(pTarget->getSkewX(), 180.0f, m_fEndSkewX, m_fStartSkewX, m_fDeltaX);
    wrappedStart(pTarget->getSkewY(), 180.0f, m_fEndSkewY, m_fStartSkewY, m_fDeltaY);
}

void CCSkewTo::update(float t)
{
    if (m_pTarget)
    {
        m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * t);
        m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * t);
    }
}

// CCSkewBy

CCSkewBy* CCSkewBy::create(float t, float sx, float sy)
{
    CCSkewBy* pRet = new CCSkewBy();
    if (pRet->initWithDuration(t, sx, sy))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

// The amounts are kept in m_fSkewX and m_fSkewY as well, because startWithTarget() overwrites the
// end values that the base class stores.
bool CCSkewBy::initWithDuration(float t, float deltaSkewX, float deltaSkewY)
{
    if (CCSkewTo::initWithDuration(t, deltaSkewX, deltaSkewY))
    {
        m_fSkewX = deltaSkewX;
        m_fSkewY = deltaSkewY;
        return true;
    }
    return false;
}

CCObject* CCSkewBy::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCSkewBy* pCopy = actionCopyTarget<CCSkewBy>(pZone, pNewZone);
    CCSkewTo::copyWithZone(pZone);
    // Runs after the base copy and replaces what that took from the end skews, which hold absolute
    // angles once the action has started and no longer the amounts to skew by.
    pCopy->initWithDuration(m_fDuration, m_fSkewX, m_fSkewY);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

// The base class records the start but also works out a wrapped way to an absolute end. The lines
// after it replace that way with the plain amounts, so update() can be inherited unchanged.
void CCSkewBy::startWithTarget(CCNode* pTarget)
{
    CCSkewTo::startWithTarget(pTarget);
    m_fDeltaX = m_fSkewX;
    m_fDeltaY = m_fSkewY;
    m_fEndSkewX = m_fStartSkewX + m_fDeltaX;
    m_fEndSkewY = m_fStartSkewY + m_fDeltaY;
}

CCActionInterval* CCSkewBy::reverse()
{
    return CCSkewBy::create(m_fDuration, -m_fSkewX, -m_fSkewY);
}

// CCJumpBy

CCJumpBy* CCJumpBy::create(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    CCJumpBy* pRet = new CCJumpBy();
    pRet->initWithDuration(duration, position, height, jumps);
    pRet->autorelease();
    return pRet;
}

bool CCJumpBy::initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_delta = position;
        m_height = height;
        m_nJumps = jumps;
        return true;
    }
    return false;
}

CCObject* CCJumpBy::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCJumpBy* pCopy = actionCopyTarget<CCJumpBy>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCJumpBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_previousPos = m_startPosition = pTarget->getPosition();
}

void CCJumpBy::update(float t)
{
    if (m_pTarget)
    {
        // a parabola per jump
        float frac = fmodf(t * m_nJumps, 1.0f);
        // frac runs from 0 to 1 within each jump, so the product is 0 at both ends and reaches
        // m_height in the middle: 4 * 0.5 * 0.5 = 1. With 2 jumps, t = 0.25 is the top of the
        // first. At t = 1 frac is 0 again, so the target lands exactly on the delta.
        float y = m_height * 4 * frac * (1 - frac);
        y += m_delta.y * t;
        float x = m_delta.x * t;
#if CC_ENABLE_STACKABLE_ACTIONS
        CCPoint currentPos = m_pTarget->getPosition();
        CCPoint diff = ccpSub(currentPos, m_previousPos);
        // Shifts the start by whatever moved the target since the last update, in the same way as
        // CCMoveBy::update.
        m_startPosition = ccpAdd(diff, m_startPosition);
        CCPoint newPos = ccpAdd(m_startPosition, ccp(x, y));
        m_pTarget->setPosition(newPos);
        m_previousPos = newPos;
#else
        m_pTarget->setPosition(ccpAdd(m_startPosition, ccp(x, y)));
#endif
    }
}

CCActionInterval* CCJumpBy::reverse(void)
{
    // Only the way across is negated; the height stays positive, so the way back is also jumped
    // upwards.
    return CCJumpBy::create(m_fDuration, ccp(-m_delta.x, -m_delta.y), m_height, m_nJumps);
}

// CCJumpTo

CCJumpTo* CCJumpTo::create(float duration, const CCPoint& position, float height, int jumps)
{
    CCJumpTo* pRet = new CCJumpTo();
    pRet->initWithDuration(duration, position, height, jumps);
    pRet->autorelease();
    return pRet;
}

CCObject* CCJumpTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCJumpTo* pCopy = actionCopyTarget<CCJumpTo>(pZone, pNewZone);
    CCJumpBy::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_delta, m_height, m_nJumps);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCJumpTo::startWithTarget(CCNode* pTarget)
{
    CCJumpBy::startWithTarget(pTarget);
    m_delta = ccp(m_delta.x - m_startPosition.x, m_delta.y - m_startPosition.y);
}

// CCBezierBy

static inline float bezierat(float a, float b, float c, float d, float t)
{
    // The cubic Bezier formula; the four weights add up to 1 for any t. With a = b = 0, c = d = 1
    // and t = 0.5 it gives 0.375 + 0.125 = 0.5. At t = 0 it returns a and at t = 1 it returns d,
    // so the curve touches both ends exactly.
    return (powf(1 - t, 3) * a +
            3 * t * (powf(1 - t, 2)) * b +
            3 * powf(t, 2) * (1 - t) * c +
            powf(t, 3) * d);
}

CCBezierBy* CCBezierBy::create(float t, const ccBezierConfig& c)
{
    CCBezierBy* pRet = new CCBezierBy();
    pRet->initWithDuration(t, c);
    pRet->autorelease();
    return pRet;
}

bool CCBezierBy::initWithDuration(float t, const ccBezierConfig& c)
{
    if (CCActionInterval::initWithDuration(t))
    {
        m_sConfig = c;
        return true;
    }
    return false;
}

void CCBezierBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_previousPosition = m_startPosition = pTarget->getPosition();
}

CCObject* CCBezierBy::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCBezierBy* pCopy = actionCopyTarget<CCBezierBy>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_sConfig);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCBezierBy::update(float time)
{
    if (m_pTarget)
    {
        // The curve is calculated relative to the start position, so its first point is 0 and the
        // control points and the end are offsets.
        float xa = 0;
        float xb = m_sConfig.controlPoint_1.x;
        float xc = m_sConfig.controlPoint_2.x;
        float xd = m_sConfig.endPosition.x;

        float ya = 0;
        float yb = m_sConfig.controlPoint_1.y;
        float yc = m_sConfig.controlPoint_2.y;
        float yd = m_sConfig.endPosition.y;

        float x = bezierat(xa, xb, xc, xd, time);
        float y = bezierat(ya, yb, yc, yd, time);

#if CC_ENABLE_STACKABLE_ACTIONS
        CCPoint currentPos = m_pTarget->getPosition();
        CCPoint diff = ccpSub(currentPos, m_previousPosition);
        // Moves the whole curve along with any foreign movement, so its shape is kept.
        m_startPosition = ccpAdd(m_startPosition, diff);
        CCPoint newPos = ccpAdd(m_startPosition, ccp(x, y));
        m_pTarget->setPosition(newPos);
        m_previousPosition = newPos;
#else
        m_pTarget->setPosition(ccpAdd(m_startPosition, ccp(x, y)));
#endif
    }
}

CCActionInterval* CCBezierBy::reverse(void)
{
    ccBezierConfig r;
    r.endPosition = ccpNeg(m_sConfig.endPosition);
    // The way back begins at the old end, so both control points are measured from there and
    // change places. With control points (10, 0) and (90, 50) and end (100, 0), the new ones are
    // (-10, 50) and (-90, 0), and the new end is (-100, 0).
    r.controlPoint_1 = ccpAdd(m_sConfig.controlPoint_2, ccpNeg(m_sConfig.endPosition));
    r.controlPoint_2 = ccpAdd(m_sConfig.controlPoint_1, ccpNeg(m_sConfig.endPosition));
    return CCBezierBy::create(m_fDuration, r);
}

// CCBezierTo

CCBezierTo* CCBezierTo::create(float t, const ccBezierConfig& c)
{
    CCBezierTo* pRet = new CCBezierTo();
    pRet->initWithDuration(t, c);
    pRet->autorelease();
    return pRet;
}

// The absolute points go into m_sToConfig and stay unchanged. m_sConfig, which the inherited
// update() reads, is filled only at the start.
bool CCBezierTo::initWithDuration(float t, const ccBezierConfig& c)
{
    if (CCActionInterval::initWithDuration(t))
    {
        m_sToConfig = c;
        return true;
    }
    return false;
}

CCObject* CCBezierTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCBezierTo* pCopy = actionCopyTarget<CCBezierTo>(pZone, pNewZone);
    CCBezierBy::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_sToConfig);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCBezierTo::startWithTarget(CCNode* pTarget)
{
    CCBezierBy::startWithTarget(pTarget);
    // The base call has just recorded m_startPosition. Subtracting it from the untouched absolute
    // points gives fresh offsets for each run, so the action can be restarted from another place.
    m_sConfig.controlPoint_1 = ccpSub(m_sToConfig.controlPoint_1, m_startPosition);
    m_sConfig.controlPoint_2 = ccpSub(m_sToConfig.controlPoint_2, m_startPosition);
    m_sConfig.endPosition = ccpSub(m_sToConfig.endPosition, m_startPosition);
}

// CCScaleTo

CCScaleTo* CCScaleTo::create(float duration, float s)
{
    CCScaleTo* pRet = new CCScaleTo();
    pRet->initWithDuration(duration, s);
    pRet->autorelease();
    return pRet;
}

CCScaleTo* CCScaleTo::create(float duration, float sx, float sy)
{
    CCScaleTo* pRet = new CCScaleTo();
    pRet->initWithDuration(duration, sx, sy);
    pRet->autorelease();
    return pRet;
}

// The same factor for both axes keeps the proportions only if the target's scales are equal at the
// start.
bool CCScaleTo::initWithDuration(float duration, float s)
{
    return initWithDuration(duration, s, s);
}

bool CCScaleTo::initWithDuration(float duration, float sx, float sy)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_fEndScaleX = sx;
        m_fEndScaleY = sy;
        return true;
    }
    return false;
}

CCObject* CCScaleTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCScaleTo* pCopy = actionCopyTarget<CCScaleTo>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCScaleTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_fStartScaleX = pTarget->getScaleX();
    m_fStartScaleY = pTarget->getScaleY();
    // Worked out at the start, because the distance depends on the target's scale at that moment:
    // from 0.5 to 2 it is 1.5.
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float time)
{
    if (m_pTarget)
    {
        m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * time);
        m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * time);
    }
}

// CCScaleBy

CCScaleBy* CCScaleBy::create(float duration, float s)
{
    CCScaleBy* pRet = new CCScaleBy();
    pRet->initWithDuration(duration, s);
    pRet->autorelease();
    return pRet;
}

CCScaleBy* CCScaleBy::create(float duration, float sx, float sy)
{
    CCScaleBy* pRet = new CCScaleBy();
    pRet->initWithDuration(duration, sx, sy);
    pRet->autorelease();
    return pRet;
}

CCObject* CCScaleBy::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCScaleBy* pCopy = actionCopyTarget<CCScaleBy>(pZone, pNewZone);
    CCScaleTo::copyWithZone(pZone);
    // The end scales still hold the factors given at creation, since startWithTarget() changes
    // only the deltas, so a copy taken during a run is correct.
    pCopy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCScaleBy::startWithTarget(CCNode* pTarget)
{
    CCScaleTo::startWithTarget(pTarget);
    // Here m_fEndScaleX is a factor on the current scale and not a destination: a start of 2 and a
    // factor of 3 give a delta of 4 and an end scale of 6. This replaces the delta set by the base
    // call.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

CCActionInterval* CCScaleBy::reverse(void)
{
    // Dividing undoes multiplying: a factor of 2 becomes 0.5, and a target scaled from 3 to 6 goes
    // back to 3.
    return CCScaleBy::create(m_fDuration, 1 / m_fEndScaleX, 1 / m_fEndScaleY);
}

// CCBlink

CCBlink* CCBlink::create(float duration, unsigned int uBlinks)
{
    CCBlink* pRet = new CCBlink();
    pRet->initWithDuration(duration, uBlinks);
    pRet->autorelease();
    return pRet;
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_nTimes = uBlinks;
        return true;
    }
    return false;
}

void CCBlink::stop()
{
    if (m_pTarget)
    {
        // Puts back the visibility from before the start, since the last update may have left the
        // node hidden. It has to come before CCActionInterval::stop(), because stopping clears
        // m_pTarget in cocos2d-x.
        m_pTarget->setVisible(m_bOriginalState);
    }
    CCActionInterval::stop();
}

void CCBlink::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    m_bOriginalState = pTarget->isVisible();
}

CCObject* CCBlink::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCBlink* pCopy = actionCopyTarget<CCBlink>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_nTimes);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCBlink::update(float time)
{
    // With zero blinks there is nothing to toggle, and the test keeps the slice from being 1 / 0.
    // Once the action's own clock is done, the visibility is left alone and stop() restores it.
    if (m_pTarget && !isDone() && m_nTimes > 0)
    {
        // Each blink is hidden in its first half and visible in the second. With 2 blinks the
        // slice is 0.5: time 0.1 hides the node, 0.3 shows it, and 0.6 leaves a rest of 0.1 and
        // hides it again.
        float slice = 1.0f / m_nTimes;
        float m = fmodf(time, slice);
        m_pTarget->setVisible(m > slice / 2 ? true : false);
    }
}

CCActionInterval* CCBlink::reverse(void)
{
    // A blink has no direction, so its reverse is simply a new blink with the same settings.
    return CCBlink::create(m_fDuration, m_nTimes);
}

// CCFadeIn, CCFadeOut, CCFadeTo

CCFadeIn* CCFadeIn::create(float d)
{
    CCFadeIn* pAction = new CCFadeIn();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

// Has no settings besides the duration, and that is set by the base class copy.
CCObject* CCFadeIn::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCFadeIn* pCopy = actionCopyTarget<CCFadeIn>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCFadeIn::update(float time)
{
    // Opacity belongs to CCRGBAProtocol and not to CCNode, so targets that do not implement it are
    // silently left unchanged. The cast of a NULL target also gives NULL.
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(m_pTarget);
    if (pRGBAProtocol)
    {
        // Ignores the opacity the target had: the first update sets 0 and the last 255. The cast
        // cuts off fractions, so 0.5 gives 127.
        pRGBAProtocol->setOpacity((GLubyte)(255 * time));
    }
}

CCActionInterval* CCFadeIn::reverse(void)
{
    return CCFadeOut::create(m_fDuration);
}

CCFadeOut* CCFadeOut::create(float d)
{
    CCFadeOut* pAction = new CCFadeOut();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

CCObject* CCFadeOut::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCFadeOut* pCopy = actionCopyTarget<CCFadeOut>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCFadeOut::update(float time)
{
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(m_pTarget);
    if (pRGBAProtocol)
    {
        // Starts at full opacity whatever the target had before; to fade from the current value,
        // CCFadeTo records it first.
        pRGBAProtocol->setOpacity(GLubyte(255 * (1 - time)));
    }
}

CCActionInterval* CCFadeOut::reverse(void)
{
    return CCFadeIn::create(m_fDuration);
}

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity)
{
    CCFadeTo* pFadeTo = new CCFadeTo();
    pFadeTo->initWithDuration(duration, opacity);
    pFadeTo->autorelease();
    return pFadeTo;
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_toOpacity = opacity;
        return true;
    }
    return false;
}

CCObject* CCFadeTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCFadeTo* pCopy = actionCopyTarget<CCFadeTo>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_toOpacity);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCFadeTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(pTarget);
    if (pRGBAProtocol)
    {
        // Left unset for targets without an opacity; update() makes the same check and so does not
        // use it then.
        m_fromOpacity = pRGBAProtocol->getOpacity();
    }
}

void CCFadeTo::update(float time)
{
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(m_pTarget);
    if (pRGBAProtocol)
    {
        // The difference is taken as int, so fading down works although both values are unsigned
        // bytes: from 200 to 100 at 0.25 gives 200 - 25 = 175.
        pRGBAProtocol->setOpacity((GLubyte)(m_fromOpacity + (m_toOpacity - m_fromOpacity) * time));
    }
}

// CCTintTo

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    CCTintTo* pTintTo = new CCTintTo();
    pTintTo->initWithDuration(duration, red, green, blue);
    pTintTo->autorelease();
    return pTintTo;
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_to = ccc3(red, green, blue);
        return true;
    }
    return false;
}

CCObject* CCTintTo::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCTintTo* pCopy = actionCopyTarget<CCTintTo>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    pCopy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCTintTo::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // m_pTarget is usable here because the base call before it has already set it to pTarget.
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(m_pTarget);
    if (pRGBAProtocol)
    {
        m_from = pRGBAProtocol->getColor();
    }
}

void CCTintTo::update(float time)
{
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(m_pTarget);
    if (pRGBAProtocol)
    {
        // Each channel moves by itself in a straight line, so all three arrive together at time 1.
        // The differences are signed ints: red from 200 to 100 at 0.5 gives 150.
        pRGBAProtocol->setColor(ccc3(GLubyte(m_from.r + (m_to.r - m_from.r) * time),
                                     GLubyte(m_from.g + (m_to.g - m_from.g) * time),
                                     GLubyte(m_from.b + (m_to.b - m_from.b) * time)));
    }
}

// CCTintBy

CCTintBy* CCTintBy::create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue)
{
    CCTintBy* pTintBy = new CCTintBy();
    pTintBy->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    pTintBy->autorelease();
    return pTintBy;
}

bool CCTintBy::initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue)
{
    if (CCActionInterval::initWithDuration(duration))
    {
        m_deltaR = deltaRed;
        m_deltaG = deltaGreen;
        m_deltaB = deltaBlue;
        return true;
    }
    return false;
}

CCObject* CCTintBy::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCTintBy* pCopy = actionCopyTarget<CCTintBy>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    // Copies the changes but not the recorded start colour, which the copy reads from its own
    // target when it starts.
    pCopy->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

void CCTintBy::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(pTarget);
    if (pRGBAProtocol)
    {
        ccColor3B color = pRGBAProtocol->getColor();
        // Kept as the fixed base for the whole run. Adding to the current colour instead would
        // lose the cut-off fraction again in every frame.
        m_fromR = color.r;
        m_fromG = color.g;
        m_fromB = color.b;
    }
}

void CCTintBy::update(float time)
{
    CCRGBAProtocol* pRGBAProtocol = dynamic_cast<CCRGBAProtocol*>(m_pTarget);
    if (pRGBAProtocol)
    {
        // The deltas are signed, so channels can also get darker: 100 with a delta of -40 is 80 at
        // time 0.5.
        pRGBAProtocol->setColor(ccc3((GLubyte)(m_fromR + m_deltaR * time),
                                     (GLubyte)(m_fromG + m_deltaG * time),
                                     (GLubyte)(m_fromB + m_deltaB * time)));
    }
}

CCActionInterval* CCTintBy::reverse(void)
{
    return CCTintBy::create(m_fDuration, -m_deltaR, -m_deltaG, -m_deltaB);
}

// CCDelayTime

CCDelayTime* CCDelayTime::create(float d)
{
    CCDelayTime* pAction = new CCDelayTime();
    pAction->initWithDuration(d);
    pAction->autorelease();
    return pAction;
}

// The waiting time is the only setting, and the base class copy already transfers it.
CCObject* CCDelayTime::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCDelayTime* pCopy = actionCopyTarget<CCDelayTime>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

// Does nothing on purpose; the delay lies in the duration, which step() counts down or an
// enclosing sequence sets aside. CCSpawn uses it to pad the shorter action.
void CCDelayTime::update(float time)
{
    CC_UNUSED_PARAM(time);
}

CCActionInterval* CCDelayTime::reverse(void)
{
    return CCDelayTime::create(m_fDuration);
}

// CCReverseTime

CCReverseTime* CCReverseTime::create(CCFiniteTimeAction* pAction)
{
    CCReverseTime* pReverseTime = new CCReverseTime();
    if (pReverseTime->initWithAction(pAction))
    {
        pReverseTime->autorelease();
        return pReverseTime;
    }
    CC_SAFE_DELETE(pReverseTime);
    return NULL;
}

bool CCReverseTime::initWithAction(CCFiniteTimeAction* pAction)
{
    CCAssert(pAction != NULL, "");
    CCAssert(pAction != m_pOther, "");
    // Rejects the action already held along with NULL; in builds without assertions this test is
    // what makes create() return NULL.
    if (!pAction || pAction == m_pOther)
    {
        return false;
    }
    if (CCActionInterval::initWithDuration(pAction->getDuration()))
    {
        pAction->retain();
        CC_SAFE_RELEASE(m_pOther);
        m_pOther = pAction;
        return true;
    }
    return false;
}

CCObject* CCReverseTime::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCReverseTime* pCopy = actionCopyTarget<CCReverseTime>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    // The inner action is copied as well, since it is started and updated separately for each
    // target.
    pCopy->initWithAction(actionCopyOf(m_pOther));
    CC_SAFE_DELETE(pNewZone);
    return pCopy;
}

CCReverseTime::~CCReverseTime(void)
{
    CC_SAFE_RELEASE(m_pOther);
}

void CCReverseTime::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The inner action starts in the ordinary way and records the target's present state as its
    // beginning, although its first update will be the one for its end.
    m_pOther->startWithTarget(pTarget);
}

void CCReverseTime::stop(void)
{
    m_pOther->stop();
    CCActionInterval::stop();
}

void CCReverseTime::update(float time)
{
    if (m_pOther)
    {
        // Time 0 becomes 1 and time 1 becomes 0. The target therefore jumps to the inner action's
        // end state at first and returns to its starting state: a CCMoveBy of 100 begins at +100
        // and moves back to 0.
        m_pOther->update(1 - time);
    }
}

CCActionInterval* CCReverseTime::reverse(void)
{
    // Reversing twice gives the forward action again, so a copy of the inner action is returned,
    // autoreleased like the results of the other reverse() methods.
    return static_cast<CCActionInterval*>(m_pOther->copy()->autorelease());
}

// CCTargetedAction

CCTargetedAction::CCTargetedAction()
    : m_pAction(NULL)
    , m_pForcedTarget(NULL)
{
}

CCTargetedAction::~CCTargetedAction()
{
    CC_SAFE_RELEASE(m_pForcedTarget);
    CC_SAFE_RELEASE(m_pAction);
}

CCTargetedAction* CCTargetedAction::create(CCNode* pTarget, CCFiniteTimeAction* pAction)
{
    CCTargetedAction* p = new CCTargetedAction();
    if (p->initWithTarget(pTarget, pAction))
    {
        p->autorelease();
        return p;
    }
    CC_SAFE_DELETE(p);
    return NULL;
}

// Takes over the duration of the inner action, so that fractions can be passed on unscaled. Both
// the node and the action are retained for as long as this object holds them.
bool CCTargetedAction::initWithTarget(CCNode* pTarget, CCFiniteTimeAction* pAction)
{
    CCAssert(pAction != NULL, "CCTargetedAction needs an action");
    if (!pAction)
    {
        return false;
    }
    if (CCActionInterval::initWithDuration(pAction->getDuration()))
    {
        setForcedTarget(pTarget);
        CC_SAFE_RETAIN(pAction);
        CC_SAFE_RELEASE(m_pAction);
        m_pAction = pAction;
        return true;
    }
    return false;
}

CCObject* CCTargetedAction::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCTargetedAction* pRet = actionCopyTarget<CCTargetedAction>(pZone, pNewZone);
    CCActionInterval::copyWithZone(pZone);
    // The copy gets its own inner action but refers to the same forced target node, so original
    // and copy both act on that node.
    pRet->initWithTarget(m_pForcedTarget, actionCopyOf(m_pAction));
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCTargetedAction::startWithTarget(CCNode* pTarget)
{
    CCActionInterval::startWithTarget(pTarget);
    // The inner action runs on the forced target, while pTarget is only the node this wrapper
    // itself is run on. This lets a sequence on one node include changes to another.
    m_pAction->startWithTarget(m_pForcedTarget);
}

void CCTargetedAction::stop(void)
{
    m_pAction->stop();
}

void CCTargetedAction::update(float time)
{
    m_pAction->update(time);
}

CCNode* CCTargetedAction::getForcedTarget(void) const
{
    return m_pForcedTarget;
}

// Changes the node used at the next start; an inner action that is already running keeps the
// target it was started with.
void CCTargetedAction::setForcedTarget(CCNode* pTarget)
{
    if (m_pForcedTarget != pTarget)
    {
        // The new node is retained before the old one is released, in case the old one holds the
        // last reference to it, as a parent may for its child.
        CC_SAFE_RETAIN(pTarget);
        CC_SAFE_RELEASE(m_pForcedTarget);
        m_pForcedTarget = pTarget;
    }
}

NS_CC_END
