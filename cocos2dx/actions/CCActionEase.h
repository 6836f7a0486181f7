/*
 * Reshapes the progress of an interval action by holding it inside another interval action that
 * runs in its place. CCActionEase keeps the inner action and alone declares starting, stopping and
 * access to it, while the curve classes below replace update(), where the progress value arrives.
 * Three intermediate bases add what a family shares: a rate, a period, or the bounceTime() helper.
 * They declare no update() of their own, so used directly they run CCActionEase's. An ease has to
 * be given its inner action through create() or initWithAction() before it is started.
 */
#ifndef __ACTION_CCEASE_ACTION_H__
#define __ACTION_CCEASE_ACTION_H__

#include "actions/CCActionInterval.h"

NS_CC_BEGIN

/** Wraps an interval action and changes how its progress runs over time. */
class CC_DLL CCActionEase : public CCActionInterval
{
public:
    // NULL marks an ease that has no inner action yet, the state between construction and
    // initWithAction().
    CCActionEase() : m_pInner(NULL) {}
    virtual ~CCActionEase(void);

    // Not virtual, so the static type of the pointer picks the initializer. Called through a
    // CCActionEase pointer on a rate or elastic ease, this version runs and does not receive the
    // rate or period, which stay as the constructor set them unless a setter is called.
    bool initWithAction(CCActionInterval* pAction);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    virtual void update(float time);
    // Returns CCActionInterval rather than the wider CCFiniteTimeAction, so the result can be
    // passed straight to another ease's create() without a cast.
    virtual CCActionInterval* reverse(void);
    virtual CCActionInterval* getInnerAction();

    static CCActionEase* create(CCActionInterval* pAction);

protected:
    CCActionInterval* m_pInner;
};

/** An ease with a rate. */
class CC_DLL CCEaseRateAction : public CCActionEase
{
public:
    // A rate of 1 is neutral for a power curve: t to the power 1 is t, and so is t to the power
    // 1/1.
    CCEaseRateAction() : m_fRate(1.0f) {}
    virtual ~CCEaseRateAction(void) {}

    inline void setRate(float rate) { m_fRate = rate; }
    inline float getRate(void) { return m_fRate; }

    // Hides the one-argument initWithAction() of CCActionEase, so code holding a CCEaseRateAction
    // has to supply a rate.
    bool initWithAction(CCActionInterval* pAction, float fRate);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual CCActionInterval* reverse(void);

    static CCEaseRateAction* create(CCActionInterval* pAction, float fRate);

protected:
    // Shared by the power curves. setRate() stores the number as given, so the caller must keep it
    // nonzero where 1/rate is the exponent.
    float m_fRate;
};

/** T to the power rate. */
class CC_DLL CCEaseIn : public CCEaseRateAction
{
public:
    // With rate 2, progress 0.5 maps to 0.25, so the inner action lags at first and catches up at
    // the end.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseIn* create(CCActionInterval* pAction, float fRate);
};

/** T to the power 1/rate. */
class CC_DLL CCEaseOut : public CCEaseRateAction
{
public:
    // With rate 2 the exponent is 0.5, so progress 0.25 maps to 0.5 and the inner action runs
    // ahead early on.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseOut* create(CCActionInterval* pAction, float fRate);
};

/** Ease in for the first half, out for the second. */
class CC_DLL CCEaseInOut : public CCEaseRateAction
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseInOut* create(CCActionInterval* pAction, float fRate);
};

// Has no rate, unlike CCEaseIn: the class alone fixes the curve, so create() needs just the inner
// action.
class CC_DLL CCEaseExponentialIn : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseExponentialIn* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseExponentialOut : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseExponentialOut* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseExponentialInOut : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseExponentialInOut* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseSineIn : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseSineIn* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseSineOut : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseSineOut* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseSineInOut : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseSineInOut* create(CCActionInterval* pAction);
};

/** Elastic eases; the period defaults to 0.3. */
class CC_DLL CCEaseElastic : public CCActionEase
{
public:
    // Repeats the default of initWithAction() and has to change together with it, or the period
    // would depend on which initializer was called.
    CCEaseElastic() : m_fPeriod(0.3f) {}

    inline float getPeriod(void) { return m_fPeriod; }
    inline void setPeriod(float fPeriod) { m_fPeriod = fPeriod; }

    // The default argument lets a one-argument call on an elastic ease land here instead of in
    // CCActionEase, whose version this one hides.
    bool initWithAction(CCActionInterval* pAction, float fPeriod = 0.3f);

    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseElastic* create(CCActionInterval* pAction, float fPeriod);
    static CCEaseElastic* create(CCActionInterval* pAction);

protected:
    float m_fPeriod;
};

class CC_DLL CCEaseElasticIn : public CCEaseElastic
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    // Both overloads are declared again in each elastic curve class, because a create() declared
    // here hides all those of CCEaseElastic, and those return the base type.
    static CCEaseElasticIn* create(CCActionInterval* pAction, float fPeriod);
    static CCEaseElasticIn* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseElasticOut : public CCEaseElastic
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseElasticOut* create(CCActionInterval* pAction, float fPeriod);
    static CCEaseElasticOut* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseElasticInOut : public CCEaseElastic
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseElasticInOut* create(CCActionInterval* pAction, float fPeriod);
    static CCEaseElasticInOut* create(CCActionInterval* pAction);
};

/** Base of the bounce eases. */
class CC_DLL CCEaseBounce : public CCActionEase
{
public:
    // Takes a progress value and returns another without being virtual, so a curve class inherits
    // one common bounce shape and cannot swap it behind a CCEaseBounce pointer.
    float bounceTime(float time);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseBounce* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseBounceIn : public CCEaseBounce
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseBounceIn* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseBounceOut : public CCEaseBounce
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseBounceOut* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseBounceInOut : public CCEaseBounce
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseBounceInOut* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseBackIn : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseBackIn* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseBackOut : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseBackOut* create(CCActionInterval* pAction);
};

class CC_DLL CCEaseBackInOut : public CCActionEase
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    // A copy requested through a base pointer reaches this type only by this override. A new curve
    // class that left it out would fall back to the copy code of its base.
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCEaseBackInOut* create(CCActionInterval* pAction);
};

NS_CC_END

#endif // __ACTION_CCEASE_ACTION_H__
