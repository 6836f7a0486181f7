#ifndef __CCSCHEDULER_H__
#define __CCSCHEDULER_H__

#include <climits>

#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCScheduler;
class CCSet;

/** One scheduled selector of a target: interval, repeat count and delay.
 * The first update only starts the timer; later updates add dt and call the
 * selector with the time accumulated since the last call. */
class CC_DLL CCTimer : public CCObject
{
public:
    CCTimer(void);

    float getInterval(void) const;
    void setInterval(float fInterval);
    SEL_SCHEDULE getSelector() const;

    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector);
    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds, unsigned int nRepeat, float fDelay);

    /** Steps the timer by dt; a finished repeat/once timer unschedules itself. */
    virtual void update(float dt);
    /** The dt the timer still needs before its selector runs; 0 when its next update
        does something (a timer not started yet only starts at its first update). */
    float getTimeToNextCall() const;

    static CCTimer* timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector);
    static CCTimer* timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds);

    /** The scheduler that removes this timer when it is finished (the director's when unset). */
    void setScheduler(CCScheduler* scheduler) { m_pScheduler = scheduler; }
    CCObject* getTarget() const { return m_pTarget; }

protected:
    CCObject* m_pTarget;
    float m_fElapsed;
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted;
    unsigned int m_uRepeat;
    float m_fDelay;
    float m_fInterval;
    SEL_SCHEDULE m_pfnSelector;
    CCScheduler* m_pScheduler;
};

enum {
    /** Priority of the engine's own update entries (the action manager). */
    kCCPrioritySystem = INT_MIN,
    /** Lowest priority a game entry should use. */
    kCCPriorityNonSystemMin = kCCPrioritySystem + 1,
};

/** Drives timers and per-frame update() calls.
 *
 * Order of one update(dt): update entries with priority < 0 (ascending), then
 * priority 0, then priority > 0 (ties in registration order); then the custom
 * selectors, target by target in first-scheduled order. Scheduling and
 * unscheduling from inside a callback is safe. Scheduled targets are retained. */
class CC_DLL CCScheduler : public CCObject
{
public:
    CCScheduler();
    ~CCScheduler(void);

    inline float getTimeScale(void) { return m_fTimeScale; }
    /** Scales every dt handed to timers and updates (1 = normal). */
    inline void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    /** One tick; called by the director once per frame. */
    virtual void update(float dt);

    /** Seconds until the next callback is due: 0 when the next update has one to
     * run (an update entry, other than an action manager with no running action;
     * a timer not started yet or out of time; a target resumed from another
     * thread), the shortest time a timer still needs otherwise (scaled back by the
     * time scale), FLT_MAX when nothing is scheduled. Paused targets do not count. */
    float getTimeToNextDue();
    /** Any thread: the target is resumed at the start of the next update (or, woken
     * during an update before its turn among the timers, at its turn), and the
     * main loop's wait for the next frame ends at once. For a target that pauses
     * itself while it has nothing to do and gets its work from another thread. */
    void resumeTargetFromAnyThread(CCObject* pTarget);

    /** Schedules (or, if already scheduled, only re-sets the interval of) a selector.
     * repeat = kCCRepeatForever for ever; otherwise the selector runs repeat + 1 times.
     * bPaused applies only when the target has no timer yet (all timers of a target share it). */
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, unsigned int repeat, float delay, bool bPaused);
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused);
    /** target->update(dt) every frame; lower priority values run first. */
    void scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused);

    void unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget);
    void unscheduleUpdateForTarget(const CCObject* pTarget);
    void unscheduleAllForTarget(CCObject* pTarget);
    void unscheduleAll(void);
    void unscheduleAllWithMinPriority(int nMinPriority);

    // older names
    CC_DEPRECATED_ATTRIBUTE void unscheduleAllSelectors(void) { unscheduleAll(); }
    CC_DEPRECATED_ATTRIBUTE void unscheduleAllSelectorsWithMinPriority(int nMinPriority) { unscheduleAllWithMinPriority(nMinPriority); }
    CC_DEPRECATED_ATTRIBUTE void unscheduleAllSelectorsForTarget(CCObject* pTarget) { unscheduleAllForTarget(pTarget); }

    bool isScheduled(SEL_SCHEDULE pfnSelector, CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    bool isTargetPaused(CCObject* pTarget);

    /** Pauses every target and returns them (an autoreleased set). */
    CCSet* pauseAllTargets();
    CCSet* pauseAllTargetsWithMinPriority(int nMinPriority);
    void resumeTargets(CCSet* targetsToResume);

private:
    struct TimerTarget;
    struct UpdateEntry;
    struct Tables;

    void removeTimerTarget(TimerTarget* element);
    void resumeTargetsWokenFromThreads();
    void removeUpdateEntry(UpdateEntry* entry);
    void appendUpdateEntry(CCObject* target, int priority, bool paused);

    float m_fTimeScale;
    // timer targets in first-scheduled order, update entries by (priority, registration), their indexes
    Tables* m_pTables;
    TimerTarget* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
    unsigned long long m_uUpdateSequence;
    bool m_bUpdateHashLocked;
    int m_nUpdateDepth;
};

NS_CC_END

#endif // __CCSCHEDULER_H__
