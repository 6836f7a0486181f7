/*
 * Calls objects back as time passes, either once per update in priority order or through timers
 * that fire a selector at intervals, after a delay, or a limited number of times. Scheduling files
 * a target under one or both of two tables, and the entry in each retains the target until it is
 * unscheduled. An update pass first resumes targets queued by other threads, then runs the
 * per-update entries, then steps the timers of each target that is not paused. Callbacks may
 * schedule and unschedule freely during a pass, so removals made then are only marked and are
 * swept when the outermost pass ends. Only the queue of targets to resume is guarded by a mutex;
 * the other tables have no lock.
 */
#include "CCScheduler.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "CCDirector.h"
#include "ccMacros.h"
#include "actions/CCActionManager.h"
#include "platform/CCRenderWindow.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCSet.h"

NS_CC_BEGIN

// ---- CCTimer -------------------------------------------------------------

CCTimer::CCTimer()
    : m_pTarget(NULL)
    , m_fElapsed(-1)
    , m_bRunForever(false)
    , m_bUseDelay(false)
    , m_uTimesExecuted(0)
    , m_uRepeat(0)
    , m_fDelay(0.0f)
    , m_fInterval(0.0f)
    , m_pfnSelector(NULL)
    , m_pScheduler(NULL)
{
}

// The result is autoreleased and repeats forever. With an interval of 0 it fires on each update
// after the one that starts it.
CCTimer* CCTimer::timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector)
{
    CCTimer* pTimer = new CCTimer();
    pTimer->initWithTarget(pTarget, pfnSelector, 0.0f, kCCRepeatForever, 0.0f);
    pTimer->autorelease();
    return pTimer;
}

CCTimer* CCTimer::timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds)
{
    CCTimer* pTimer = new CCTimer();
    pTimer->initWithTarget(pTarget, pfnSelector, fSeconds, kCCRepeatForever, 0.0f);
    pTimer->autorelease();
    return pTimer;
}

bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector)
{
    return initWithTarget(pTarget, pfnSelector, 0, kCCRepeatForever, 0.0f);
}

// The target is stored without a retain; for timers made by scheduleSelector, the scheduler's
// entry for the target holds that reference. nRepeat counts the calls after the first one, so 0
// gives one call and 2 gives three.
bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds, unsigned int nRepeat, float fDelay)
{
    m_pTarget = pTarget;
    m_pfnSelector = pfnSelector;
    m_fElapsed = -1;
    m_fInterval = fSeconds;
    m_fDelay = fDelay;
    // A zero or negative delay skips the delay phase, and the first call then waits for a full
    // interval.
    m_bUseDelay = (fDelay > 0.0f);
    m_uRepeat = nRepeat;
    m_bRunForever = (nRepeat == kCCRepeatForever);
    return true;
}

float CCTimer::getInterval() const
{
    return m_fInterval;
}

void CCTimer::setInterval(float fInterval)
{
    m_fInterval = fInterval;
}

SEL_SCHEDULE CCTimer::getSelector() const
{
    return m_pfnSelector;
}

// Adds dt to the elapsed time and makes at most one call per step, however large dt is. For
// example, with interval 1.0, repeat 2, delay 0.5 and steps of 0.5, step 1 starts the timer, step
// 2 makes the delayed call, steps 4 and 6 make the interval calls, and the count of 3 then exceeds
// 2, so the timer unschedules itself.
void CCTimer::update(float dt)
{
    if (m_fElapsed == -1) {
        // the first tick only starts the timer
        m_fElapsed = 0;
        // initWithTarget leaves this count alone, so it is reset here, when the timer starts.
        m_uTimesExecuted = 0;
        return;
    }

    // An endless timer needs no count of its calls. One with a delay goes through the code below
    // until its delayed call has been made, and from then on takes this branch.
    if (m_bRunForever && !m_bUseDelay) {
        m_fElapsed += dt;
        if (m_fElapsed >= m_fInterval) {
            if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
            // The overshoot is dropped, not carried over. With interval 1.0 and steps of 0.4 the
            // selector fires at 1.2, is given 1.2, and fires again 1.2 later.
            m_fElapsed = 0;
        }
        return;
    }

    m_fElapsed += dt;
    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
            // Here the overshoot is kept, unlike after an interval: a delay of 0.5 reached at 0.75
            // leaves 0.25 already counted towards the first interval.
            m_fElapsed = m_fElapsed - m_fDelay;
            m_uTimesExecuted += 1;
            m_bUseDelay = false;
        }
    } else {
        if (m_fElapsed >= m_fInterval) {
            if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
            m_fElapsed = 0;
            m_uTimesExecuted += 1;
        }
    }

    // The comparison is strict because the first call is not a repeat: with m_uRepeat at 0, the
    // first call makes the count 1 and ends the timer.
    if (!m_bRunForever && m_uTimesExecuted > m_uRepeat) {
        CCScheduler* scheduler = m_pScheduler ? m_pScheduler : CCDirector::sharedDirector()->getScheduler();
        // This drops the array's reference to this very timer. unscheduleSelector retains a
        // running timer first, and CCScheduler::update releases it after this method has returned.
        scheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
    }
}

// Measured in the timer's own time, before any time scale. A timer not yet started reports 0
// because it needs a step to begin; one with interval 1.0 and 0.25 elapsed reports 0.75.
float CCTimer::getTimeToNextCall() const
{
    if (m_fElapsed == -1) return 0;
    const float left = (m_bUseDelay ? m_fDelay : m_fInterval) - m_fElapsed;
    return left > 0 ? left : 0;
}

// ---- CCScheduler ---------------------------------------------------------

struct CCScheduler::TimerTarget {
    CCObject* target;           // retained while the entry is live; NULL once removed
    // Retained by the entry, with at most one timer per selector.
    CCArray* timers;
    // Shared by all timers of the target; there is no pause for a single selector.
    bool paused;
    unsigned int timerIndex;    // position of the running timer during an update
    // Set only for the length of that timer's step, and NULL otherwise.
    CCTimer* currentTimer;
    // True once the running timer has been taken out of the array and given an extra retain, which
    // update must then release.
    bool currentTimerSalvaged;
};

// One entry per target, found through updateIndex and kept sorted by priority in updates.
struct CCScheduler::UpdateEntry {
    CCObject* target;           // retained
    int priority;
    unsigned long long sequence;
    bool paused;
    // Set in place of freeing the entry while a pass is running. Scheduling the target again
    // before the sweep clears it.
    bool markedForDeletion;
};

// The vectors give the order of calls and the maps give lookup by target, so both must change
// together. The one exception is a timer entry removed during a pass: it leaves the map at once
// but stays in the vector, with a NULL target, until the sweep.
struct CCScheduler::Tables {
    std::vector<TimerTarget*> timerTargets;
    std::unordered_map<CCObject*, TimerTarget*> timerIndex;
    std::vector<UpdateEntry*> updates;
    std::unordered_map<const CCObject*, UpdateEntry*> updateIndex;
    // targets to resume at the next update, put there by other threads
    std::mutex wokenMutex;
    // These pointers are not retained. They serve only as lookup keys, and unscheduleAllForTarget
    // takes a target out of the list.
    std::vector<CCObject*> woken;
    // woken is not empty: looked at before each timer target's turn
    std::atomic<bool> anyWoken{false};
};

CCScheduler::CCScheduler(void)
    : m_fTimeScale(1.0f)
    , m_pTables(new Tables())
    , m_pCurrentTarget(NULL)
    , m_bCurrentTargetSalvaged(false)
    , m_uUpdateSequence(0)
    , m_bUpdateHashLocked(false)
    , m_nUpdateDepth(0)
{
}

CCScheduler::~CCScheduler(void)
{
    unscheduleAll();
    // Entries removed outside a pass have already been freed; this takes care of those still
    // listed.
    for (size_t i = 0; i < m_pTables->timerTargets.size(); ++i) delete m_pTables->timerTargets[i];
    m_pTables->timerTargets.clear();
    delete m_pTables;
}

// Takes the entry out of the map and clears its target before anything is released, so code run by
// those releases no longer finds it, and a second call on a dead entry returns at once.
void CCScheduler::removeTimerTarget(TimerTarget* element)
{
    if (element->target == NULL) return;
    CCObject* target = element->target;
    m_pTables->timerIndex.erase(target);
    element->target = NULL;
    CC_SAFE_RELEASE_NULL(element->timers);

    // A running pass walks this list by index, and erasing an element would shift the ones behind
    // it, so the entry is erased and freed only outside a pass.
    if (m_nUpdateDepth == 0) {
        std::vector<TimerTarget*>::iterator it = std::find(m_pTables->timerTargets.begin(), m_pTables->timerTargets.end(), element);
        if (it != m_pTables->timerTargets.end()) m_pTables->timerTargets.erase(it);
        delete element;
    }
    // during an update the dead entry stays in the list and is swept at the end

    // last: releasing the target may run its destructor, which may call back in here
    target->release();
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused)
{
    scheduleSelector(pfnSelector, pTarget, fInterval, kCCRepeatForever, 0.0f, bPaused);
}

// Finds or creates the target's entry, then adds a timer to it. For a selector already scheduled,
// the repeat count, the delay and the time elapsed so far stay as they were.
void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, unsigned int repeat, float delay, bool bPaused)
{
    CCAssert(pfnSelector, "Argument selector must be non-NULL");
    CCAssert(pTarget, "Argument target must be non-NULL");
    if (!pfnSelector || !pTarget) return;

    TimerTarget* element = NULL;
    std::unordered_map<CCObject*, TimerTarget*>::iterator found = m_pTables->timerIndex.find(pTarget);
    if (found == m_pTables->timerIndex.end()) {
        element = new TimerTarget();
        element->target = pTarget;
        element->timers = NULL;
        element->paused = bPaused;  // the first timer sets the pause state of all of them
        element->timerIndex = 0;
        element->currentTimer = NULL;
        element->currentTimerSalvaged = false;
        // The timers hold only a bare pointer, so this reference is what keeps the target alive
        // until removeTimerTarget gives it back.
        pTarget->retain();
        m_pTables->timerTargets.push_back(element);
        m_pTables->timerIndex[pTarget] = element;
    } else {
        element = found->second;
        CCAssert(element->paused == bPaused, "CCScheduler#scheduleSelector. the target's paused state differs");
    }

    if (element->timers == NULL) {
        element->timers = CCArray::createWithCapacity(4);
        element->timers->retain();
    } else {
        for (unsigned int i = 0; i < element->timers->data->num; ++i) {
            CCTimer* timer = static_cast<CCTimer*>(element->timers->data->arr[i]);
            if (pfnSelector == timer->getSelector()) {
                // already scheduled: only the interval changes
                timer->setInterval(fInterval);
                return;
            }
        }
    }

    CCTimer* pTimer = new CCTimer();
    pTimer->initWithTarget(pTarget, pfnSelector, fInterval, repeat, delay);
    // Lets a timer with limited repeats unschedule itself from this scheduler; without it,
    // CCTimer::update falls back to the director's.
    pTimer->setScheduler(this);
    element->timers->addObject(pTimer);
    // The array now holds the reference, so taking the timer out of it frees the timer unless it
    // is running and was retained.
    pTimer->release();
}

// Removes one timer, and the whole entry with it when that was the last. An unknown target or
// selector is ignored.
void CCScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget)
{
    if (pTarget == NULL || pfnSelector == NULL) return;

    std::unordered_map<CCObject*, TimerTarget*>::iterator found = m_pTables->timerIndex.find(pTarget);
    if (found == m_pTables->timerIndex.end()) return;
    TimerTarget* element = found->second;

    for (unsigned int i = 0; i < element->timers->data->num; ++i) {
        CCTimer* timer = static_cast<CCTimer*>(element->timers->data->arr[i]);
        if (pfnSelector != timer->getSelector()) continue;

        // The retain must come before the removal below, which releases the array's reference
        // while the timer's update may still be on the call stack. The flag prevents a second
        // retain.
        if (timer == element->currentTimer && !element->currentTimerSalvaged) {
            // it is running: keep it alive until its update returns
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        // With timers A, B, C and B running at index 1, removing B moves C to index 1; the index
        // drops to 0 and the loop's increment brings it back to 1, so C is not skipped. Removing C
        // instead leaves the index alone.
        element->timers->removeObjectAtIndex(i, true);

        // keep the update loop's position on the next timer (wraps to -1 before its ++)
        if (element->timerIndex >= i) element->timerIndex--;

        if (element->timers->count() == 0) {
            // The update loop is still using this entry, so it is only flagged here and update
            // removes it after the target's turn.
            if (m_pCurrentTarget == element)
                m_bCurrentTargetSalvaged = true;
            else
                removeTimerTarget(element);
        }
        return;
    }
}

// Retains the target and inserts the entry so that equal priorities run in the order they were
// scheduled. Adding priority 0 to a list of 0, 0, 5 puts it at index 2, before the 5.
void CCScheduler::appendUpdateEntry(CCObject* target, int priority, bool paused)
{
    UpdateEntry* entry = new UpdateEntry();
    entry->target = target;
    entry->priority = priority;
    entry->sequence = m_uUpdateSequence++;
    entry->paused = paused;
    entry->markedForDeletion = false;
    target->retain();

    // after every entry of lower or equal priority
    std::vector<UpdateEntry*>::iterator pos = m_pTables->updates.begin();
    while (pos != m_pTables->updates.end() && (*pos)->priority <= priority) ++pos;
    m_pTables->updates.insert(pos, entry);
    m_pTables->updateIndex[target] = entry;
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused)
{
    if (pTarget == NULL) return;
    std::unordered_map<const CCObject*, UpdateEntry*>::iterator found = m_pTables->updateIndex.find(pTarget);
    if (found != m_pTables->updateIndex.end()) {
        // unscheduled during this update and scheduled again: it simply stays
        CCAssert(found->second->markedForDeletion, "CCScheduler: the target's update is already scheduled");
        // The entry keeps its old position, priority and pause state; the arguments of this call
        // are not applied to it.
        found->second->markedForDeletion = false;
        return;
    }
    appendUpdateEntry(pTarget, nPriority, bPaused);
}

// The target is released last, when the entry is already gone from both tables, because the
// release may run a destructor that calls the scheduler again.
void CCScheduler::removeUpdateEntry(UpdateEntry* entry)
{
    m_pTables->updateIndex.erase(entry->target);
    std::vector<UpdateEntry*>::iterator it = std::find(m_pTables->updates.begin(), m_pTables->updates.end(), entry);
    if (it != m_pTables->updates.end()) m_pTables->updates.erase(it);
    CCObject* target = entry->target;
    delete entry;
    target->release();
}

// While a pass is running the entry is only marked, since the pass works on a copied list of entry
// pointers and would otherwise reach a freed one.
void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget)
{
    if (pTarget == NULL) return;
    std::unordered_map<const CCObject*, UpdateEntry*>::iterator found = m_pTables->updateIndex.find(pTarget);
    if (found == m_pTables->updateIndex.end()) return;
    if (m_bUpdateHashLocked)
        found->second->markedForDeletion = true;
    else
        removeUpdateEntry(found->second);
}

void CCScheduler::unscheduleAllForTarget(CCObject* pTarget)
{
    if (pTarget == NULL) return;
    {
        // A target queued by another thread must leave the queue too, or its unretained pointer
        // would stay there after the target is gone.
        std::lock_guard<std::mutex> lock(m_pTables->wokenMutex);
        std::vector<CCObject*>& woken = m_pTables->woken;
        woken.erase(std::remove(woken.begin(), woken.end(), pTarget), woken.end());
    }

    std::unordered_map<CCObject*, TimerTarget*>::iterator found = m_pTables->timerIndex.find(pTarget);
    if (found != m_pTables->timerIndex.end()) {
        TimerTarget* element = found->second;
        if (element->currentTimer && !element->currentTimerSalvaged &&
            element->timers->containsObject(element->currentTimer)) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        element->timers->removeAllObjects();
        if (m_pCurrentTarget == element)
            m_bCurrentTargetSalvaged = true;
        else
            removeTimerTarget(element);
    }

    // The removal above may have released the target. If it has an update entry, that entry's own
    // reference has kept it alive; if not, the pointer is used only as a lookup key.
    unscheduleUpdateForTarget(pTarget);
}

void CCScheduler::unscheduleAll(void)
{
    unscheduleAllWithMinPriority(kCCPrioritySystem);
}

// Timers have no priority, so all of them are removed whatever the minimum; the limit applies to
// the update entries alone.
void CCScheduler::unscheduleAllWithMinPriority(int nMinPriority)
{
    // Iterates over a copy because unscheduling outside a pass erases from the list itself.
    std::vector<TimerTarget*> targets(m_pTables->timerTargets);
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i]->target) unscheduleAllForTarget(targets[i]->target);
    }

    std::vector<UpdateEntry*> updates(m_pTables->updates);
    for (size_t i = 0; i < updates.size(); ++i) {
        if (updates[i]->priority >= nMinPriority) unscheduleUpdateForTarget(updates[i]->target);
    }
}

// Paused timers count as scheduled too.
bool CCScheduler::isScheduled(SEL_SCHEDULE pfnSelector, CCObject* pTarget)
{
    std::unordered_map<CCObject*, TimerTarget*>::iterator found = m_pTables->timerIndex.find(pTarget);
    if (found == m_pTables->timerIndex.end() || found->second->timers == NULL) return false;
    CCArray* timers = found->second->timers;
    for (unsigned int i = 0; i < timers->data->num; ++i) {
        if (static_cast<CCTimer*>(timers->data->arr[i])->getSelector() == pfnSelector) return true;
    }
    return false;
}

void CCScheduler::resumeTarget(CCObject* pTarget)
{
    if (pTarget == NULL) return;
    std::unordered_map<CCObject*, TimerTarget*>::iterator found = m_pTables->timerIndex.find(pTarget);
    if (found != m_pTables->timerIndex.end()) found->second->paused = false;
    std::unordered_map<const CCObject*, UpdateEntry*>::iterator update = m_pTables->updateIndex.find(pTarget);
    if (update != m_pTables->updateIndex.end()) update->second->paused = false;
}

// Only sets flags: the timers keep their elapsed time and go on from there once resumed.
void CCScheduler::pauseTarget(CCObject* pTarget)
{
    if (pTarget == NULL) return;
    std::unordered_map<CCObject*, TimerTarget*>::iterator found = m_pTables->timerIndex.find(pTarget);
    if (found != m_pTables->timerIndex.end()) found->second->paused = true;
    std::unordered_map<const CCObject*, UpdateEntry*>::iterator update = m_pTables->updateIndex.find(pTarget);
    if (update != m_pTables->updateIndex.end()) update->second->paused = true;
}

// The timer entry decides when the target is in both tables. A target in neither is reported as
// not paused.
bool CCScheduler::isTargetPaused(CCObject* pTarget)
{
    CCAssert(pTarget != NULL, "target must be non nil");
    std::unordered_map<CCObject*, TimerTarget*>::iterator found = m_pTables->timerIndex.find(pTarget);
    if (found != m_pTables->timerIndex.end()) return found->second->paused;
    std::unordered_map<const CCObject*, UpdateEntry*>::iterator update = m_pTables->updateIndex.find(pTarget);
    if (update != m_pTables->updateIndex.end()) return update->second->paused;
    return false;
}

CCSet* CCScheduler::pauseAllTargets()
{
    return pauseAllTargetsWithMinPriority(kCCPrioritySystem);
}

// As with unscheduling, the minimum priority limits only the update entries, while every live
// timer target is paused. The returned set can be given to resumeTargets; it also includes targets
// that were already paused before this call.
CCSet* CCScheduler::pauseAllTargetsWithMinPriority(int nMinPriority)
{
    CCSet* idsWithSelectors = CCSet::create();

    for (size_t i = 0; i < m_pTables->timerTargets.size(); ++i) {
        TimerTarget* element = m_pTables->timerTargets[i];
        if (element->target == NULL) continue;
        element->paused = true;
        idsWithSelectors->addObject(element->target);
    }
    for (size_t i = 0; i < m_pTables->updates.size(); ++i) {
        UpdateEntry* entry = m_pTables->updates[i];
        if (entry->priority >= nMinPriority) {
            entry->paused = true;
            idsWithSelectors->addObject(entry->target);
        }
    }
    return idsWithSelectors;
}

void CCScheduler::resumeTargets(CCSet* pTargetsToResume)
{
    if (pTargetsToResume == NULL) return;
    for (CCSetIterator it = pTargetsToResume->begin(); it != pTargetsToResume->end(); ++it) resumeTarget(*it);
}

// Touches nothing but the locked queue, leaving the pause flags to the thread that runs update.
// The main loop is woken after the lock is released, so that a sleeping loop gets to the queue.
void CCScheduler::resumeTargetFromAnyThread(CCObject* pTarget)
{
    if (pTarget == NULL) return;
    {
        std::lock_guard<std::mutex> lock(m_pTables->wokenMutex);
        if (std::find(m_pTables->woken.begin(), m_pTables->woken.end(), pTarget) == m_pTables->woken.end())
            m_pTables->woken.push_back(pTarget);
        m_pTables->anyWoken = true;
    }
    ccMainLoopWake();
}

void CCScheduler::resumeTargetsWokenFromThreads()
{
    std::vector<CCObject*> woken;
    {
        std::lock_guard<std::mutex> lock(m_pTables->wokenMutex);
        if (m_pTables->woken.empty()) return;
        // Swapping empties the queue in one step, so the lock is not held while the targets are
        // looked up and resumed.
        woken.swap(m_pTables->woken);
        m_pTables->anyWoken = false;
    }
    // only looked up: a target unscheduled meanwhile is not found
    for (size_t i = 0; i < woken.size(); ++i) resumeTarget(woken[i]);
}

// Tells how long the main loop may sleep, in real seconds. The result is 0 when a wake is queued,
// an update entry needs each frame, or a timer is due; it is FLT_MAX when nothing is waiting.
float CCScheduler::getTimeToNextDue()
{
    {
        std::lock_guard<std::mutex> lock(m_pTables->wokenMutex);
        if (!m_pTables->woken.empty()) return 0;
    }
    for (size_t i = 0; i < m_pTables->updates.size(); ++i) {
        UpdateEntry* entry = m_pTables->updates[i];
        if (entry->paused || entry->markedForDeletion) continue;
        // An action manager is scheduled for each update but has nothing to do without running
        // actions, so an idle one does not keep the loop awake.
        CCActionManager* actions = dynamic_cast<CCActionManager*>(entry->target);
        if (actions == NULL || actions->hasRunningActions()) return 0;
    }
    float soonest = FLT_MAX;
    for (size_t t = 0; t < m_pTables->timerTargets.size(); ++t) {
        TimerTarget* element = m_pTables->timerTargets[t];
        if (element->target == NULL || element->paused || element->timers == NULL) continue;
        for (unsigned int i = 0; i < element->timers->data->num; ++i) {
            const float left = static_cast<CCTimer*>(element->timers->data->arr[i])->getTimeToNextCall();
            if (left <= 0) return 0;
            if (left < soonest) soonest = left;
        }
    }
    if (soonest == FLT_MAX) return FLT_MAX;
    // timers step by the scaled dt
    if (!(m_fTimeScale > 0)) return FLT_MAX;
    // Converts timer time to real time: at a scale of 2, a timer with 1.0 left is due in 0.5
    // seconds.
    return m_fTimeScale == 1.0f ? soonest : soonest / m_fTimeScale;
}

void CCScheduler::update(float dt)
{
    resumeTargetsWokenFromThreads();

    // The old value is saved because a callback may call update again; the inner pass must not
    // lift the lock while the outer one is still running.
    const bool outerLocked = m_bUpdateHashLocked;
    m_bUpdateHashLocked = true;
    ++m_nUpdateDepth;

    // The scaled step is used for both the update entries and the timers.
    if (m_fTimeScale != 1.0f) dt *= m_fTimeScale;

    // update entries, by priority; entries are only freed at the end, so the
    // snapshot stays valid whatever the callbacks do
    std::vector<UpdateEntry*> updates(m_pTables->updates);
    // Flags are read at each entry's turn, so one paused or unscheduled by an earlier callback is
    // skipped. Entries added during the pass are not in the copy and start with the next update.
    for (size_t i = 0; i < updates.size(); ++i) {
        UpdateEntry* entry = updates[i];
        if (!entry->paused && !entry->markedForDeletion) entry->target->update(dt);
    }

    // custom selectors; targets added meanwhile are reached in this pass
    TimerTarget* outerTarget = m_pCurrentTarget;
    const bool outerSalvaged = m_bCurrentTargetSalvaged;
    // Uses an index and reads the size again each time, because callbacks may append targets and
    // so reallocate the vector.
    for (size_t t = 0; t < m_pTables->timerTargets.size(); ++t) {
        TimerTarget* element = m_pTables->timerTargets[t];
        if (element->target == NULL) continue;

        // Marks this entry as in use, so that unscheduling its last timer sets the salvaged flag
        // and does not free the entry under this loop.
        m_pCurrentTarget = element;
        m_bCurrentTargetSalvaged = false;

        // a target woken from another thread during this pass, before its turn,
        // runs at its turn
        if (m_pTables->anyWoken.load()) resumeTargetsWokenFromThreads();

        // Read once per target: if one of its timers pauses the target, its remaining timers still
        // run in this pass.
        if (!element->paused) {
            // the timers array may change while inside this loop
            for (element->timerIndex = 0; element->timers && element->timerIndex < element->timers->data->num; ++(element->timerIndex)) {
                element->currentTimer = static_cast<CCTimer*>(element->timers->data->arr[element->timerIndex]);
                element->currentTimerSalvaged = false;

                element->currentTimer->update(dt);

                if (element->currentTimerSalvaged) {
                    // it removed itself; it was kept alive for the length of its step
                    element->currentTimer->release();
                }
                element->currentTimer = NULL;
            }
        }

        m_pCurrentTarget = NULL;
        // The count is checked again because a callback may have removed the last timer and then
        // scheduled a new one, in which case the entry must stay.
        if (m_bCurrentTargetSalvaged && element->timers && element->timers->count() == 0) removeTimerTarget(element);
    }
    m_pCurrentTarget = outerTarget;
    m_bCurrentTargetSalvaged = outerSalvaged;

    --m_nUpdateDepth;
    m_bUpdateHashLocked = outerLocked;

    // Only the outermost pass frees entries, since an outer pass may still hold pointers to them
    // in its copy.
    if (m_nUpdateDepth == 0) {
        // sweep what was removed during the pass
        for (size_t i = 0; i < m_pTables->updates.size();) {
            // Removal moves the next entry to index i, so i advances only when nothing was
            // removed.
            if (m_pTables->updates[i]->markedForDeletion)
                removeUpdateEntry(m_pTables->updates[i]);
            else
                ++i;
        }
        for (size_t i = 0; i < m_pTables->timerTargets.size();) {
            if (m_pTables->timerTargets[i]->target == NULL) {
                delete m_pTables->timerTargets[i];
                m_pTables->timerTargets.erase(m_pTables->timerTargets.begin() + i);
            } else {
                ++i;
            }
        }
    }
}

NS_CC_END
