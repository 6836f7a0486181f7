#ifndef __ACTION_CCACTION_MANAGER_H__
#define __ACTION_CCACTION_MANAGER_H__

#include "actions/CCAction.h"

NS_CC_BEGIN

class CCSet;
struct _hashElement;

/** Runs the actions of every target once per scheduler tick.

    Targets are stepped in the order they got their first action, each target's actions in the order
    they were added. Targets and actions are retained while an action runs. Actions may be added or
    removed from inside a step; actions added to the current or a later target run in the same pass.
*/
class CC_DLL CCActionManager : public CCObject
{
public:
    CCActionManager(void);
    ~CCActionManager(void);

    /** Adds an action and starts it on the target. `paused` only applies when the target has no
        actions yet; later actions share its paused state. */
    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);

    void removeAllActions(void);

    //! removes every action of a target (without stopping them)
    void removeAllActionsFromTarget(CCObject* pTarget);

    void removeAction(CCAction* pAction);

    //! removes the first action of the target with the tag
    void removeActionByTag(unsigned int tag, CCObject* pTarget);

    //! the first action of the target with the tag, or NULL
    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget);

    //! actions of the target, including those not started yet (those in a sequence count as one)
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);

    //! whether a target that is not paused has an action, i.e. the next update steps one
    bool hasRunningActions();

    //! pauses every running target and returns them (autoreleased set)
    CCSet* pauseAllRunningActions();

    void resumeTargets(CCSet* targetsToResume);

    //! one pass over all targets; scheduled by the director at system priority
    virtual void update(float dt);

protected:
    void removeActionAtIndex(unsigned int uIndex, struct _hashElement* pElement);
    void deleteHashElement(struct _hashElement* pElement);
    void actionAllocWithHashElement(struct _hashElement* pElement);
    struct _hashElement* findElement(CCObject* pTarget);
    void releaseLater(CCObject* pObject);

protected:
    struct Impl;
    Impl* m_pImpl;
    struct _hashElement* m_pTargets;
    struct _hashElement* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
};

NS_CC_END

#endif // __ACTION_CCACTION_MANAGER_H__
