#ifndef __ACTIONS_CCACTION_H__
#define __ACTIONS_CCACTION_H__

#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCNode;
class CCZone;
class CCActionInterval;

enum {
    //! Default tag of an action
    kCCActionTagInvalid = -1,
};

/** Base class of every action: something a node runs over time. */
class CC_DLL CCAction : public CCObject
{
public:
    CCAction(void);
    virtual ~CCAction(void);

    const char* description();

    virtual CCObject* copyWithZone(CCZone* pZone);

    //! true when the action has finished
    virtual bool isDone(void);

    //! called before the action starts; sets the target
    virtual void startWithTarget(CCNode* pTarget);

    //! called after the action has finished; clears the target
    virtual void stop(void);

    //! called once per frame with the seconds since the last frame
    virtual void step(float dt);

    //! called with the progress 0..1 (may overshoot for some eases)
    virtual void update(float time);

    inline CCNode* getTarget(void) { return m_pTarget; }
    inline void setTarget(CCNode* pTarget) { m_pTarget = pTarget; }

    inline CCNode* getOriginalTarget(void) { return m_pOriginalTarget; }
    inline void setOriginalTarget(CCNode* pOriginalTarget) { m_pOriginalTarget = pOriginalTarget; }

    inline int getTag(void) { return m_nTag; }
    inline void setTag(int nTag) { m_nTag = nTag; }

    static CCAction* create();

protected:
    CCNode* m_pOriginalTarget;
    CCNode* m_pTarget;
    int m_nTag;
};

/** An action with a duration. */
class CC_DLL CCFiniteTimeAction : public CCAction
{
public:
    CCFiniteTimeAction() : m_fDuration(0) {}
    virtual ~CCFiniteTimeAction() {}

    inline float getDuration(void) { return m_fDuration; }
    inline void setDuration(float duration) { m_fDuration = duration; }

    //! the action that runs this one backwards (NULL when there is none)
    virtual CCFiniteTimeAction* reverse(void);

protected:
    float m_fDuration;
};

/** Runs an interval action at a different speed. */
class CC_DLL CCSpeed : public CCAction
{
public:
    CCSpeed() : m_fSpeed(0.0f), m_pInnerAction(NULL) {}
    virtual ~CCSpeed(void);

    inline float getSpeed(void) { return m_fSpeed; }
    inline void setSpeed(float fSpeed) { m_fSpeed = fSpeed; }

    bool initWithAction(CCActionInterval* pAction, float fSpeed);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void startWithTarget(CCNode* pTarget);
    virtual void stop();
    virtual void step(float dt);
    virtual bool isDone(void);
    virtual CCSpeed* reverse(void);

    void setInnerAction(CCActionInterval* pAction);
    inline CCActionInterval* getInnerAction() { return m_pInnerAction; }

    static CCSpeed* create(CCActionInterval* pAction, float fSpeed);

protected:
    float m_fSpeed;
    CCActionInterval* m_pInnerAction;
};

/** Keeps its target positioned so that the followed node stays at the centre of the screen. */
class CC_DLL CCFollow : public CCAction
{
public:
    CCFollow()
        : m_pobFollowedNode(NULL)
        , m_bBoundarySet(false)
        , m_bBoundaryFullyCovered(false)
        , m_fLeftBoundary(0.0f)
        , m_fRightBoundary(0.0f)
        , m_fTopBoundary(0.0f)
        , m_fBottomBoundary(0.0f)
    {}
    virtual ~CCFollow(void);

    inline bool isBoundarySet(void) { return m_bBoundarySet; }
    inline void setBoudarySet(bool bValue) { m_bBoundarySet = bValue; }

    bool initWithTarget(CCNode* pFollowedNode, const CCRect& rect = CCRectZero);

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void step(float dt);
    virtual bool isDone(void);
    virtual void stop(void);

    static CCFollow* create(CCNode* pFollowedNode, const CCRect& rect = CCRectZero);

protected:
    CCNode* m_pobFollowedNode;
    bool m_bBoundarySet;
    bool m_bBoundaryFullyCovered;
    CCPoint m_obHalfScreenSize;
    CCPoint m_obFullScreenSize;
    float m_fLeftBoundary;
    float m_fRightBoundary;
    float m_fTopBoundary;
    float m_fBottomBoundary;
};

NS_CC_END

#endif // __ACTIONS_CCACTION_H__
