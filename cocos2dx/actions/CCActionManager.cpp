#include "actions/CCActionManager.h"

#include <climits>
#include <unordered_map>
#include <vector>

#include "base_nodes/CCNode.h"
#include "cocoa/CCSet.h"
#include "ccMacros.h"

NS_CC_BEGIN

// The actions of one target. Elements form a list in the order their targets got a first action.
struct _hashElement
{
    std::vector<CCAction*> actions;   // retained
    CCObject* target;                  // retained
    unsigned int actionIndex;
    CCAction* currentAction;
    bool currentActionSalvaged;
    bool paused;
    _hashElement* prev;
    _hashElement* next;
};

struct CCActionManager::Impl
{
    std::unordered_map<CCObject*, _hashElement*> byTarget;
    _hashElement* tail;
    // releases owed from removals made during a pass; paid once the pass is over, so that no object
    // (a target, an action, what an action retains) is destroyed while the pass walks the list
    std::vector<CCObject*> pendingReleases;
    bool inUpdate;

    Impl() : tail(NULL), inUpdate(false) {}
};

CCActionManager::CCActionManager(void)
    : m_pImpl(new Impl())
    , m_pTargets(NULL)
    , m_pCurrentTarget(NULL)
    , m_bCurrentTargetSalvaged(false)
{
}

CCActionManager::~CCActionManager(void)
{
    removeAllActions();
    for (size_t i = 0; i < m_pImpl->pendingReleases.size(); ++i)
    {
        m_pImpl->pendingReleases[i]->release();
    }
    delete m_pImpl;
}

// private

namespace {

// The elements lie scattered on the heap: while one target's actions step, the
// elements ahead are fetched stage by stage (each stage reads only what the stage
// before fetched): the element three ahead, the action list two ahead, the actions
// of the next one.
inline void prefetchAhead(const _hashElement* elt)
{
#if defined(__GNUC__)
    const _hashElement* e1 = elt->next;
    if (!e1) return;
    for (size_t i = 0; i < e1->actions.size() && i < 4; ++i)
    {
        __builtin_prefetch(e1->actions[i]);
        __builtin_prefetch(reinterpret_cast<const char*>(e1->actions[i]) + 64);
    }
    const _hashElement* e2 = e1->next;
    if (!e2) return;
    if (!e2->actions.empty()) __builtin_prefetch(e2->actions.data());
    if (e2->next) __builtin_prefetch(e2->next);
#else
    (void)elt;
#endif
}

}  // namespace

_hashElement* CCActionManager::findElement(CCObject* pTarget)
{
    if (!pTarget)
    {
        return NULL;
    }
    std::unordered_map<CCObject*, _hashElement*>::const_iterator it = m_pImpl->byTarget.find(pTarget);
    return it == m_pImpl->byTarget.end() ? NULL : it->second;
}

void CCActionManager::releaseLater(CCObject* pObject)
{
    if (m_pImpl->inUpdate)
    {
        m_pImpl->pendingReleases.push_back(pObject);
    }
    else
    {
        pObject->release();
    }
}

void CCActionManager::deleteHashElement(_hashElement* pElement)
{
    // unlink first: releasing the target may call back into the manager
    if (pElement->prev)
    {
        pElement->prev->next = pElement->next;
    }
    else
    {
        m_pTargets = pElement->next;
    }
    if (pElement->next)
    {
        pElement->next->prev = pElement->prev;
    }
    else
    {
        m_pImpl->tail = pElement->prev;
    }
    m_pImpl->byTarget.erase(pElement->target);

    std::vector<CCAction*> actions;
    actions.swap(pElement->actions);
    CCObject* pTarget = pElement->target;
    delete pElement;

    for (size_t i = 0; i < actions.size(); ++i)
    {
        releaseLater(actions[i]);
    }
    releaseLater(pTarget);
}

void CCActionManager::actionAllocWithHashElement(_hashElement* pElement)
{
    // the usual target runs a handful of actions
    if (pElement->actions.capacity() == 0)
    {
        pElement->actions.reserve(4);
    }
}

void CCActionManager::removeActionAtIndex(unsigned int uIndex, _hashElement* pElement)
{
    CCAction* pAction = pElement->actions[uIndex];

    if (pAction == pElement->currentAction && (!pElement->currentActionSalvaged))
    {
        // the action is in its step: keep it alive until the step returns
        pElement->currentAction->retain();
        pElement->currentActionSalvaged = true;
    }

    pElement->actions.erase(pElement->actions.begin() + uIndex);
    releaseLater(pAction);

    // keep the pass over this target's actions on the next one
    if (pElement->actionIndex >= uIndex)
    {
        pElement->actionIndex--;
    }

    if (pElement->actions.empty())
    {
        if (m_pCurrentTarget == pElement)
        {
            m_bCurrentTargetSalvaged = true;
        }
        else
        {
            deleteHashElement(pElement);
        }
    }
}

// pausing

void CCActionManager::pauseTarget(CCObject* pTarget)
{
    _hashElement* pElement = findElement(pTarget);
    if (pElement)
    {
        pElement->paused = true;
    }
}

void CCActionManager::resumeTarget(CCObject* pTarget)
{
    _hashElement* pElement = findElement(pTarget);
    if (pElement)
    {
        pElement->paused = false;
    }
}

bool CCActionManager::hasRunningActions()
{
    for (_hashElement* element = m_pTargets; element != NULL; element = element->next)
    {
        if (element->paused) continue;
        for (size_t i = 0; i < element->actions.size(); ++i)
        {
            if (element->actions[i]) return true;
        }
    }
    return false;
}

CCSet* CCActionManager::pauseAllRunningActions()
{
    CCSet* idsWithActions = new CCSet();
    idsWithActions->autorelease();

    for (_hashElement* element = m_pTargets; element != NULL; element = element->next)
    {
        if (!element->paused)
        {
            element->paused = true;
            idsWithActions->addObject(element->target);
        }
    }
    return idsWithActions;
}

void CCActionManager::resumeTargets(CCSet* targetsToResume)
{
    if (!targetsToResume)
    {
        return;
    }
    for (CCSetIterator it = targetsToResume->begin(); it != targetsToResume->end(); ++it)
    {
        resumeTarget(*it);
    }
}

// run

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused)
{
    CCAssert(pAction != NULL, "addAction: no action");
    CCAssert(pTarget != NULL, "addAction: no target");
    if (!pAction || !pTarget)
    {
        return;
    }

    CCObject* pKey = pTarget;
    _hashElement* pElement = findElement(pKey);
    if (!pElement)
    {
        pElement = new _hashElement();
        pElement->target = pKey;
        pElement->actionIndex = 0;
        pElement->currentAction = NULL;
        pElement->currentActionSalvaged = false;
        pElement->paused = paused;
        pElement->prev = m_pImpl->tail;
        pElement->next = NULL;
        pTarget->retain();
        if (m_pImpl->tail)
        {
            m_pImpl->tail->next = pElement;
        }
        else
        {
            m_pTargets = pElement;
        }
        m_pImpl->tail = pElement;
        m_pImpl->byTarget[pKey] = pElement;
    }

    actionAllocWithHashElement(pElement);

    for (size_t i = 0; i < pElement->actions.size(); ++i)
    {
        if (pElement->actions[i] == pAction)
        {
            CCAssert(false, "addAction: the action is already running");
            return;
        }
    }
    pAction->retain();
    pElement->actions.push_back(pAction);

    pAction->startWithTarget(pTarget);
}

// remove

void CCActionManager::removeAllActions(void)
{
    for (_hashElement* pElement = m_pTargets; pElement != NULL;)
    {
        CCObject* pTarget = pElement->target;
        pElement = pElement->next;
        removeAllActionsFromTarget(pTarget);
    }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget)
{
    _hashElement* pElement = findElement(pTarget);
    if (!pElement)
    {
        return;
    }

    if (pElement->currentAction && !pElement->currentActionSalvaged)
    {
        for (size_t i = 0; i < pElement->actions.size(); ++i)
        {
            if (pElement->actions[i] == pElement->currentAction)
            {
                pElement->currentAction->retain();
                pElement->currentActionSalvaged = true;
                break;
            }
        }
    }

    if (m_pCurrentTarget == pElement)
    {
        std::vector<CCAction*> actions;
        actions.swap(pElement->actions);
        for (size_t i = 0; i < actions.size(); ++i)
        {
            releaseLater(actions[i]);
        }
        m_bCurrentTargetSalvaged = true;
    }
    else
    {
        deleteHashElement(pElement);
    }
}

void CCActionManager::removeAction(CCAction* pAction)
{
    if (!pAction)
    {
        return;
    }

    _hashElement* pElement = findElement(pAction->getOriginalTarget());
    if (pElement)
    {
        for (size_t i = 0; i < pElement->actions.size(); ++i)
        {
            if (pElement->actions[i] == pAction)
            {
                removeActionAtIndex((unsigned int)i, pElement);
                break;
            }
        }
    }
    else
    {
        CCLOG("cocos2d: removeAction: Target not found");
    }
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert((int)tag != kCCActionTagInvalid, "removeActionByTag: invalid tag");
    CCAssert(pTarget != NULL, "removeActionByTag: no target");

    _hashElement* pElement = findElement(pTarget);
    if (!pElement)
    {
        return;
    }
    for (size_t i = 0; i < pElement->actions.size(); ++i)
    {
        CCAction* pAction = pElement->actions[i];
        if (pAction->getTag() == (int)tag && pAction->getOriginalTarget() == pTarget)
        {
            removeActionAtIndex((unsigned int)i, pElement);
            break;
        }
    }
}

// get

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget)
{
    CCAssert((int)tag != kCCActionTagInvalid, "getActionByTag: invalid tag");

    _hashElement* pElement = findElement(pTarget);
    if (pElement)
    {
        for (size_t i = 0; i < pElement->actions.size(); ++i)
        {
            CCAction* pAction = pElement->actions[i];
            if (pAction->getTag() == (int)tag)
            {
                return pAction;
            }
        }
        CCLOG("cocos2d : getActionByTag(tag = %d): Action not found", tag);
    }
    return NULL;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget)
{
    _hashElement* pElement = findElement(pTarget);
    return pElement ? (unsigned int)pElement->actions.size() : 0;
}

// main loop

void CCActionManager::update(float dt)
{
    // a pass started from inside a pass (an action driving the manager) would corrupt the walk
    if (m_pImpl->inUpdate)
    {
        CCLOG("cocos2d: CCActionManager::update called from inside an action");
        return;
    }
    m_pImpl->inUpdate = true;

    for (_hashElement* elt = m_pTargets; elt != NULL;)
    {
        prefetchAhead(elt);
        m_pCurrentTarget = elt;
        m_bCurrentTargetSalvaged = false;

        if (!m_pCurrentTarget->paused)
        {
            // the list may change while stepping: actions added here are stepped in this pass
            for (m_pCurrentTarget->actionIndex = 0;
                 m_pCurrentTarget->actionIndex < m_pCurrentTarget->actions.size();
                 m_pCurrentTarget->actionIndex++)
            {
                m_pCurrentTarget->currentAction = m_pCurrentTarget->actions[m_pCurrentTarget->actionIndex];
                if (m_pCurrentTarget->currentAction == NULL)
                {
                    continue;
                }

                m_pCurrentTarget->currentActionSalvaged = false;

                m_pCurrentTarget->currentAction->step(dt);

                if (m_pCurrentTarget->currentActionSalvaged)
                {
                    // removed during its own step and kept alive until now
                    releaseLater(m_pCurrentTarget->currentAction);
                }
                else if (m_pCurrentTarget->currentAction->isDone())
                {
                    m_pCurrentTarget->currentAction->stop();

                    CCAction* pAction = m_pCurrentTarget->currentAction;
                    // not the current action any more, so removal does not salvage it
                    m_pCurrentTarget->currentAction = NULL;
                    removeAction(pAction);
                }

                m_pCurrentTarget->currentAction = NULL;
            }
        }

        elt = elt->next;

        // only now that the target's pass is over may its element go, unless actions arrived meanwhile
        if (m_bCurrentTargetSalvaged && m_pCurrentTarget->actions.empty())
        {
            deleteHashElement(m_pCurrentTarget);
        }
    }

    m_pCurrentTarget = NULL;
    m_pImpl->inUpdate = false;

    // pay the releases owed; they may run destructors that call back into the manager
    if (!m_pImpl->pendingReleases.empty())
    {
        std::vector<CCObject*> releases;
        releases.swap(m_pImpl->pendingReleases);
        // held while the releases run: a node let go of may hold the last reference to the manager
        retain();
        for (size_t i = 0; i < releases.size(); ++i)
        {
            releases[i]->release();
        }
        // the list's room is kept for the next pass rather than allocated anew
        releases.clear();
        if (m_pImpl->pendingReleases.empty()) m_pImpl->pendingReleases.swap(releases);
        release();
    }
}

NS_CC_END
