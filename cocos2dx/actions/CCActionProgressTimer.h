/*
 * Declares two interval actions that drive a progress timer, one starting from whatever the node
 * shows and one from a fixed value.
 */
#ifndef __ACTION_CCPROGRESS_TIMER_H__
#define __ACTION_CCPROGRESS_TIMER_H__

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

// Moves a CCProgressTimer's percentage from its current value to a target.
class CC_DLL CCProgressTo : public CCActionInterval
{
public:
    bool initWithDuration(float duration, float fPercent);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);

    static CCProgressTo* create(float duration, float fPercent);

protected:
    float m_fTo;
    // Captured in startWithTarget, so an action that is started again begins at the percentage
    // shown at that moment.
    float m_fFrom;
};

// Moves a CCProgressTimer's percentage between two given values.
class CC_DLL CCProgressFromTo : public CCActionInterval
{
public:
    bool initWithDuration(float duration, float fFromPercentage, float fToPercentage);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual CCActionInterval* reverse(void);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);

    static CCProgressFromTo* create(float duration, float fFromPercentage, float fToPercentage);

protected:
    float m_fTo;
    // Set by initWithDuration and left alone when the action starts, which is what lets reverse
    // swap the ends.
    float m_fFrom;
};

NS_CC_END

#endif
