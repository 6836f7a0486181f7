/*
 * Time-based actions that change a node gradually, alone or combined. CCActionManager::addAction()
 * retains an action and calls startWithTarget(), where start values are taken from the node; each
 * later pass calls step(), which feeds a progress of 0..1 to update(). When isDone() then returns
 * true, the manager calls stop() and drops the action. Containers such as CCSequence, CCSpawn and
 * CCRepeat are actions themselves: the manager sees just the outer one, which must pass start,
 * progress and stop on to what it holds. The "To" classes mostly turn an absolute goal into a
 * difference at start, so they depend on startWithTarget() coming before update().
 */
#ifndef __ACTION_CCINTERVAL_ACTION_H__
#define __ACTION_CCINTERVAL_ACTION_H__

#include <cstdarg>

#include "actions/CCAction.h"
#include "ccTypes.h"

NS_CC_BEGIN

class CCArray;

/** An action that runs over a duration: step() turns elapsed time into a progress 0..1 for update(). */
class CC_DLL CCActionInterval : public CCFiniteTimeAction
{
public:
    // Sets up the clock only; the length of the action comes from initWithDuration(), which has to
    // run before the action is started.
    CCActionInterval() : m_elapsed(0.0f), m_bFirstTick(true) {}

    // Gives the accumulated time as a plain read, not the 0..1 progress that update() receives.
    inline float getElapsed(void) { return m_elapsed; }

    bool initWithDuration(float d);

    // The manager asks this right after step() in the same pass, unless the action was removed
    // during that step. A true result leads to stop() and then removal.
    virtual bool isDone(void);
    // Each class below overrides this. A new subclass that leaves it out would be copied by its
    // parent's version, which knows nothing of the subclass's type or fields.
    virtual CCObject* copyWithZone(CCZone* pZone);
    // dt is the time since the last pass, the same for all actions stepped in it. Actions of a
    // paused target are not stepped, so their clock stands still. An action may remove itself from
    // here: the manager holds an extra reference until the step returns.
    virtual void step(float dt);
    // The manager calls this last in addAction(), when the action is already retained and listed.
    // An action added to the target now being stepped gets its first step in that same pass.
    virtual void startWithTarget(CCNode* pTarget);
    // CCRotateTo, CCSkewTo, CCScaleTo, CCFadeTo, CCTintTo and CCTargetedAction do not override
    // this and so end up in this base version.
    virtual CCActionInterval* reverse(void);

    // As is usual for create() in cocos2d-x, the result is autoreleased: retain it to keep it, or
    // hand it to addAction(), which retains it.
    static CCActionInterval* create(float d);

    // used by grid actions only
    virtual void setAmplitudeRate(float amp);
    virtual float getAmplitudeRate(void);

protected:
    float m_elapsed;
    // Lets step() tell the first tick after a start from the later ones.
    bool m_bFirstTick;
};

/** Runs two actions one after the other; longer lists nest pairwise from the left. */
class CC_DLL CCSequence : public CCActionInterval
{
public:
    // The slots are NULL until init fills them, so a sequence destroyed before that holds no
    // garbage pointers. The -1 in m_last matches neither index, meaning that no part has run yet.
    CCSequence() : m_split(0.0f), m_last(-1) { m_pActions[0] = m_pActions[1] = NULL; }
    virtual ~CCSequence(void);

    bool initWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    // Must reach the inner action that is running, because the manager calls stop() on the
    // sequence alone.
    virtual void stop(void);
    virtual void update(float t);
    virtual CCActionInterval* reverse(void);

    //! the list ends with NULL
    static CCSequence* create(CCFiniteTimeAction* pAction1, ...);
    static CCSequence* create(CCArray* arrayOfActions);
    // Reads args up to the closing NULL; without one it would run past the arguments. va_start and
    // va_end remain the business of the caller.
    static CCSequence* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* pActionOne, CCFiniteTimeAction* pActionTwo);

protected:
    CCFiniteTimeAction* m_pActions[2];
    // Share of the total duration taken by the first action. With 1 s followed by 3 s the total is
    // 4 s and the split 0.25; at progress 0.5 the second action is at (0.5 - 0.25) / 0.75, about
    // 0.33.
    float m_split;
    // Index of the part updated last. It reveals the changeover, including a long frame that jumps
    // over the split, where the first action still has to be brought to its end before the second
    // one starts.
    int m_last;
};

/** Repeats an action a number of times. */
class CC_DLL CCRepeat : public CCActionInterval
{
public:
    CCRepeat()
        : m_uTimes(0), m_uTotal(0), m_fNextDt(0.0f), m_bActionInstant(false), m_pInnerAction(NULL) {}
    virtual ~CCRepeat(void);

    bool initWithAction(CCFiniteTimeAction* pAction, unsigned int times);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    // Despite its name, dt is the progress 0..1 over all repeats together, not a frame time.
    virtual void update(float dt);
    // Overridden because the end depends on the number of finished runs, m_uTotal against
    // m_uTimes.
    virtual bool isDone(void);
    virtual CCActionInterval* reverse(void);

    // Retains the new action before releasing the old one, since the old one may hold the last
    // reference to the new. NULL is accepted and clears the slot. This swaps the pointer only: the
    // new action is not started and the duration stays as it was.
    inline void setInnerAction(CCFiniteTimeAction* pAction)
    {
        if (m_pInnerAction != pAction)
        {
            CC_SAFE_RETAIN(pAction);
            CC_SAFE_RELEASE(m_pInnerAction);
            m_pInnerAction = pAction;
        }
    }
    // The pointer is borrowed; no reference is added for the caller.
    inline CCFiniteTimeAction* getInnerAction() { return m_pInnerAction; }

    static CCRepeat* create(CCFiniteTimeAction* pAction, unsigned int times);

protected:
    unsigned int m_uTimes;
    unsigned int m_uTotal;
    // Overall progress at which the current run ends. With 4 repeats it moves through 0.25, 0.5,
    // 0.75 and 1.
    float m_fNextDt;
    bool m_bActionInstant;
    CCFiniteTimeAction* m_pInnerAction;
};

/** Repeats an action for ever; never done. */
class CC_DLL CCRepeatForever : public CCActionInterval
{
public:
    CCRepeatForever() : m_pInnerAction(NULL) {}
    virtual ~CCRepeatForever();

    bool initWithAction(CCActionInterval* pAction);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    // Replaces step() rather than update(): without an end there is no overall progress to
    // compute, so the time goes to the inner action itself.
    virtual void step(float dt);
    // Being never done, the action gets no stop() from the manager's pass; it runs until one of
    // the manager's remove calls drops it.
    virtual bool isDone(void);
    virtual CCActionInterval* reverse(void);

    inline void setInnerAction(CCActionInterval* pAction)
    {
        if (m_pInnerAction != pAction)
        {
            CC_SAFE_RETAIN(pAction);
            CC_SAFE_RELEASE(m_pInnerAction);
            m_pInnerAction = pAction;
        }
    }
    inline CCActionInterval* getInnerAction() { return m_pInnerAction; }

    static CCRepeatForever* create(CCActionInterval* pAction);

protected:
    // Narrower than the type CCRepeat holds, because the inner action is driven by its own clock,
    // which CCActionInterval provides.
    CCActionInterval* m_pInnerAction;
};

/** Runs two actions at the same time; the shorter one is padded with a delay. */
class CC_DLL CCSpawn : public CCActionInterval
{
public:
    CCSpawn() : m_pOne(NULL), m_pTwo(NULL) {}
    virtual ~CCSpawn(void);

    bool initWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    // Both halves get the same progress, which works because padding has made them equally long.
    // With 1 s beside 3 s, the shorter becomes a sequence with a 2 s delay and a split of 1/3; at
    // progress 0.5 its real action is already finished.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);

    //! the list ends with NULL
    static CCSpawn* create(CCFiniteTimeAction* pAction1, ...);
    static CCSpawn* createWithVariableList(CCFiniteTimeAction* pAction1, va_list args);
    static CCSpawn* create(CCArray* arrayOfActions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* pAction1, CCFiniteTimeAction* pAction2);

protected:
    // Either slot may hold a sequence of action and delay instead of the action that was passed
    // in.
    CCFiniteTimeAction* m_pOne;
    CCFiniteTimeAction* m_pTwo;
};

/** Rotates to an angle the shortest way round. */
class CC_DLL CCRotateTo : public CCActionInterval
{
public:
    CCRotateTo()
        : m_fDstAngleX(0), m_fStartAngleX(0), m_fDiffAngleX(0)
        , m_fDstAngleY(0), m_fStartAngleY(0), m_fDiffAngleY(0) {}

    // Here fDeltaAngle is the angle to end at, not an amount to turn by.
    static CCRotateTo* create(float fDuration, float fDeltaAngle);
    static CCRotateTo* create(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    bool initWithDuration(float fDuration, float fDeltaAngle);
    bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);

protected:
    float m_fDstAngleX;
    float m_fStartAngleX;
    // Signed turn from start to destination, brought to at most half a circle. From 350 to 10 the
    // plain difference is -340, which becomes +20.
    float m_fDiffAngleX;
    float m_fDstAngleY;
    float m_fStartAngleY;
    float m_fDiffAngleY;
};

/** Rotates by an angle (positive is clockwise). */
class CC_DLL CCRotateBy : public CCActionInterval
{
public:
    CCRotateBy() : m_fAngleX(0), m_fStartAngleX(0), m_fAngleY(0), m_fStartAngleY(0) {}

    static CCRotateBy* create(float fDuration, float fDeltaAngle);
    static CCRotateBy* create(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    bool initWithDuration(float fDuration, float fDeltaAngle);
    bool initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);

protected:
    float m_fAngleX;
    // Angle of the node at the start. Each update works from this value and the progress, so
    // rounding errors do not build up from frame to frame.
    float m_fStartAngleX;
    float m_fAngleY;
    float m_fStartAngleY;
};

/** Moves by a delta; position changes made by others during the move are kept. */
class CC_DLL CCMoveBy : public CCActionInterval
{
public:
    // Not virtual: the static type of the pointer picks the version, and through a CCMoveBy
    // pointer a CCMoveTo would take its position for a delta.
    bool initWithDuration(float duration, const CCPoint& deltaPosition);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCActionInterval* reverse(void);
    virtual void update(float time);

    static CCMoveBy* create(float duration, const CCPoint& deltaPosition);

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    // Position this move set last. Any difference from the node's present position was made by
    // others and is shifted into m_startPosition. Example: start 0, delta 100, progress 0.5 sets
    // 50; someone adds 10, giving 60; the start becomes 10, and progress 0.6 sets 70.
    CCPoint m_previousPosition;
};

/** Moves to a position (the delta is taken when the action starts). */
class CC_DLL CCMoveTo : public CCMoveBy
{
public:
    bool initWithDuration(float duration, const CCPoint& position);

    virtual CCObject* copyWithZone(CCZone* pZone);
    // Fills the inherited m_positionDelta from m_endPosition and the node's position at this
    // moment; the inherited update() then does the moving.
    virtual void startWithTarget(CCNode* pTarget);

    static CCMoveTo* create(float duration, const CCPoint& position);

protected:
    CCPoint m_endPosition;
};

/** Skews to the given angles. */
class CC_DLL CCSkewTo : public CCActionInterval
{
public:
    CCSkewTo();
    // Virtual, unlike the same method in most other classes here, so CCSkewBy's version is reached
    // through a CCSkewTo pointer as well.
    virtual bool initWithDuration(float t, float sx, float sy);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);

    static CCSkewTo* create(float t, float sx, float sy);

protected:
    float m_fSkewX;
    float m_fSkewY;
    float m_fStartSkewX;
    float m_fStartSkewY;
    float m_fEndSkewX;
    float m_fEndSkewY;
    float m_fDeltaX;
    float m_fDeltaY;
};

/** Skews by the given angles. */
class CC_DLL CCSkewBy : public CCSkewTo
{
public:
    virtual bool initWithDuration(float t, float sx, float sy);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCActionInterval* reverse(void);

    static CCSkewBy* create(float t, float deltaSkewX, float deltaSkewY);
};

/** Parabolic jumps by a delta. */
class CC_DLL CCJumpBy : public CCActionInterval
{
public:
    CCJumpBy() : m_height(0), m_nJumps(0) {}

    bool initWithDuration(float duration, const CCPoint& position, float height, unsigned int jumps);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    // Adds a parabola for each jump to the straight way along m_delta. With 2 jumps of height 40,
    // progress 0.25 is the middle of the first jump, so the node is 40 above the straight line; at
    // 0.5 it is back on it.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);

    static CCJumpBy* create(float duration, const CCPoint& position, float height, unsigned int jumps);

protected:
    CCPoint m_startPosition;
    CCPoint m_delta;
    float m_height;
    unsigned int m_nJumps;
    CCPoint m_previousPos;
};

/** Parabolic jumps to a position. */
class CC_DLL CCJumpTo : public CCJumpBy
{
public:
    // The class has no field for its goal: the position travels in the inherited m_delta until the
    // start makes it relative to the node.
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCJumpTo* create(float duration, const CCPoint& position, float height, int jumps);
};

/** Control points of a cubic Bezier curve. */
typedef struct _ccBezierConfig {
    //! end position of the bezier
    CCPoint endPosition;
    //! bezier control point 1
    CCPoint controlPoint_1;
    //! bezier control point 2
    CCPoint controlPoint_2;
} ccBezierConfig;

/** Moves along a cubic Bezier curve relative to the start position. */
class CC_DLL CCBezierBy : public CCActionInterval
{
public:
    bool initWithDuration(float t, const ccBezierConfig& c);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    // The curve begins at (0,0) relative to the start, so its first term drops out. At progress
    // 0.5 the control points weigh 0.375 each and the end 0.125: with points (0,40) and (80,40)
    // and end (80,0) the offset is (40,30).
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);

    static CCBezierBy* create(float t, const ccBezierConfig& c);

protected:
    ccBezierConfig m_sConfig;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

/** Moves along a cubic Bezier curve given in absolute points. */
class CC_DLL CCBezierTo : public CCBezierBy
{
public:
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCBezierTo* create(float t, const ccBezierConfig& c);
    bool initWithDuration(float t, const ccBezierConfig& c);

protected:
    // The absolute points as given. They are kept apart from the relative m_sConfig, which is
    // worked out from them at the start.
    ccBezierConfig m_sToConfig;
};

/** Scales to a factor. */
class CC_DLL CCScaleTo : public CCActionInterval
{
public:
    CCScaleTo()
        : m_fScaleX(1), m_fScaleY(1), m_fStartScaleX(1), m_fStartScaleY(1)
        , m_fEndScaleX(1), m_fEndScaleY(1), m_fDeltaX(0), m_fDeltaY(0) {}

    bool initWithDuration(float duration, float s);
    bool initWithDuration(float duration, float sx, float sy);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);

    static CCScaleTo* create(float duration, float s);
    static CCScaleTo* create(float duration, float sx, float sy);

protected:
    float m_fScaleX;
    float m_fScaleY;
    float m_fStartScaleX;
    float m_fStartScaleY;
    float m_fEndScaleX;
    float m_fEndScaleY;
    // End scale minus start scale, so that update() needs just start + delta * progress.
    float m_fDeltaX;
    float m_fDeltaY;
};

/** Multiplies the scale by a factor. */
class CC_DLL CCScaleBy : public CCScaleTo
{
public:
    // Turns the factor into an end scale for the inherited update(). A factor of 2 on a node
    // scaled 1.5 gives an end of 3 and a delta of 1.5.
    virtual void startWithTarget(CCNode* pTarget);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCScaleBy* create(float duration, float s);
    static CCScaleBy* create(float duration, float sx, float sy);
};

/** Blinks by toggling visibility; restores the visibility it started with when stopped. */
class CC_DLL CCBlink : public CCActionInterval
{
public:
    CCBlink() : m_nTimes(0), m_bOriginalState(false) {}

    bool initWithDuration(float duration, unsigned int uBlinks);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual void startWithTarget(CCNode* pTarget);
    // Puts m_bOriginalState back. The manager calls stop() only for an action that is done; its
    // remove calls drop an action without it.
    virtual void stop();

    static CCBlink* create(float duration, unsigned int uBlinks);

protected:
    unsigned int m_nTimes;
    bool m_bOriginalState;
};

/** Fades a CCRGBAProtocol target from opacity 0 to 255. */
class CC_DLL CCFadeIn : public CCActionInterval
{
public:
    // Computes opacity from progress alone, whatever it was before: 0.5 gives 127.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCFadeIn* create(float d);
};

/** Fades a CCRGBAProtocol target from opacity 255 to 0. */
class CC_DLL CCFadeOut : public CCActionInterval
{
public:
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCFadeOut* create(float d);
};

/** Fades a CCRGBAProtocol target from its current opacity to a given one. */
class CC_DLL CCFadeTo : public CCActionInterval
{
public:
    CCFadeTo() : m_toOpacity(0), m_fromOpacity(0) {}

    bool initWithDuration(float duration, GLubyte opacity);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    // The difference must be signed, as fades go both ways: from 200 to 100 it is -100, so
    // progress 0.5 gives 150.
    virtual void update(float time);

    static CCFadeTo* create(float duration, GLubyte opacity);

protected:
    GLubyte m_toOpacity;
    GLubyte m_fromOpacity;
};

/** Tints a CCRGBAProtocol target to a colour. */
class CC_DLL CCTintTo : public CCActionInterval
{
public:
    bool initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void update(float time);

    static CCTintTo* create(float duration, GLubyte red, GLubyte green, GLubyte blue);

protected:
    ccColor3B m_to;
    ccColor3B m_from;
};

/** Tints a CCRGBAProtocol target by colour deltas. */
class CC_DLL CCTintBy : public CCActionInterval
{
public:
    CCTintBy() : m_deltaR(0), m_deltaG(0), m_deltaB(0), m_fromR(0), m_fromG(0), m_fromB(0) {}

    bool initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    // Start plus delta should stay within 0..255 for each channel, since ccColor3B stores bytes.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);

    static CCTintBy* create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

protected:
    // A signed short because a delta can be negative and may span -255..255, which GLubyte cannot
    // hold.
    GLshort m_deltaR;
    GLshort m_deltaG;
    GLshort m_deltaB;

    GLshort m_fromR;
    GLshort m_fromG;
    GLshort m_fromB;
};

/** Does nothing for a while. */
class CC_DLL CCDelayTime : public CCActionInterval
{
public:
    // Has nothing to change; the duration alone does the work, which makes this class the padding
    // in CCSpawn.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCDelayTime* create(float d);
};

/** Runs an action backwards in time. */
class CC_DLL CCReverseTime : public CCActionInterval
{
public:
    CCReverseTime() : m_pOther(NULL) {}
    virtual ~CCReverseTime(void);

    bool initWithAction(CCFiniteTimeAction* pAction);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    // Hands the inner action 1 - time, so progress 0.25 here is 0.75 there.
    virtual void update(float time);
    virtual CCActionInterval* reverse(void);

    static CCReverseTime* create(CCFiniteTimeAction* pAction);

protected:
    CCFiniteTimeAction* m_pOther;
};

/** Runs an action on another target than the node that runs this one. */
class CC_DLL CCTargetedAction : public CCActionInterval
{
public:
    CCTargetedAction();
    virtual ~CCTargetedAction();

    static CCTargetedAction* create(CCNode* pTarget, CCFiniteTimeAction* pAction);

    bool initWithTarget(CCNode* pTarget, CCFiniteTimeAction* pAction);

    virtual CCObject* copyWithZone(CCZone* pZone);
    // Starts the inner action on m_pForcedTarget. The manager files this action under the node
    // that runs it, so pausing or removing goes by that node and not by the forced target.
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop(void);
    virtual void update(float time);

    CCNode* getForcedTarget(void) const;
    void setForcedTarget(CCNode* pTarget);

protected:
    CCFiniteTimeAction* m_pAction;
    // Needs a reference of its own, because the manager retains just the node that runs this
    // action.
    CCNode* m_pForcedTarget;
};

NS_CC_END

#endif // __ACTION_CCINTERVAL_ACTION_H__
