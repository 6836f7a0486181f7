/*
 * Routes touch events to registered delegates, held as handlers in two arrays sorted by priority:
 * targeted handlers get one touch at a time and may claim it, standard handlers get the set of
 * touches left over. The touchesBegan/Moved/Ended/Cancelled entry points check one switch and hand
 * their phase index to touches(), which walks both arrays. During the walk m_bLocked sends adds
 * and removals to queues, so no element enters or leaves an array under the loop; the outermost
 * touches() call applies the queues before it returns. The arrays own the handlers, and the
 * handlers own a reference to their delegates.
 */
#include "touch_dispatcher/CCTouchDispatcher.h"

#include <algorithm>

#include "ccMacros.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCSet.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchHandler.h"

NS_CC_BEGIN

static bool lessPriority(CCObject* p1, CCObject* p2)
{
    // The comparison is strict, so handlers of equal priority count as equivalent, which std::sort
    // requires of its predicate.
    return static_cast<CCTouchHandler*>(p1)->getPriority() < static_cast<CCTouchHandler*>(p2)->getPriority();
}

CCTouchDispatcher::CCTouchDispatcher()
    : m_pTargetedHandlers(NULL)
    , m_pStandardHandlers(NULL)
    , m_bLocked(false)
    , m_bToAdd(false)
    , m_bToRemove(false)
    , m_pHandlersToAdd(NULL)
    , m_bToQuit(false)
    , m_bDispatchEvents(true)
    , m_pFilter(NULL)
{
    // Makes the type stored at index i equal to i, so the entry for CCTOUCHENDED, index 2, holds
    // type 2.
    for (int i = 0; i < ccTouchMax; ++i) m_sHandlerHelperData[i].m_type = i;
}

bool CCTouchDispatcher::init(void)
{
    // The targeted array doubles as the sign that setup is done. The add methods and touches()
    // call init() each time, so a repeated call must stop here or it would replace the arrays and
    // lose the registered handlers.
    if (m_pTargetedHandlers) return true;
    m_bDispatchEvents = true;
    m_pTargetedHandlers = CCArray::createWithCapacity(8);
    // createWithCapacity() returns an autoreleased array. This retain, like the two below, keeps
    // it past the current pool and is balanced in the destructor.
    m_pTargetedHandlers->retain();
    m_pStandardHandlers = CCArray::createWithCapacity(4);
    m_pStandardHandlers->retain();
    m_pHandlersToAdd = CCArray::createWithCapacity(8);
    m_pHandlersToAdd->retain();
    m_handlersToRemove.clear();
    m_bToRemove = false;
    m_bToAdd = false;
    m_bToQuit = false;
    m_bLocked = false;
    for (int i = 0; i < ccTouchMax; ++i) m_sHandlerHelperData[i].m_type = i;
    return true;
}

CCTouchDispatcher::~CCTouchDispatcher(void)
{
    CC_SAFE_RELEASE(m_pTargetedHandlers);
    CC_SAFE_RELEASE(m_pStandardHandlers);
    CC_SAFE_RELEASE(m_pHandlersToAdd);
}

bool CCTouchDispatcher::isDispatchEvents(void)
{
    return m_bDispatchEvents;
}

void CCTouchDispatcher::setDispatchEvents(bool bDispatchEvents)
{
    // The touchesBegan/Moved/Ended/Cancelled methods test this on entry, so switching it off
    // inside a callback does not stop the event already under way.
    m_bDispatchEvents = bDispatchEvents;
}

void CCTouchDispatcher::setTouchFilter(CCTouchFilter* pFilter)
{
    m_pFilter = pFilter;
}

// Inserted after every handler of strictly smaller priority: before its equals.
void CCTouchDispatcher::forceAddHandler(CCTouchHandler* pHandler, CCArray* pArray)
{
    // Counts the handlers of smaller priority, which in a sorted array is also the insertion
    // index. With priorities -1, 0, 0, 5 and a new handler of 0, u ends at 1 and the newcomer goes
    // in front of both zeros.
    unsigned int u = 0;
    for (unsigned int i = 0; i < pArray->data->num; ++i) {
        CCTouchHandler* h = static_cast<CCTouchHandler*>(pArray->data->arr[i]);
        if (h->getPriority() < pHandler->getPriority()) ++u;
        // The scan covers the whole array, not just the part before the insertion point, because
        // the delegate may already be there under another priority. If asserts are compiled out,
        // the duplicate is dropped and the first registration stands.
        if (h->getDelegate() == pHandler->getDelegate()) {
            CCAssert(0, "CCTouchDispatcher: the delegate is already added");
            return;
        }
    }
    pArray->insertObject(pHandler, u);
}

// Adds pHandler to pArray now, or after the event being dispatched; a removal of the same
// delegate queued during this event is cancelled instead.
void CCTouchDispatcher::addHandler(CCTouchHandler* pHandler, CCArray* pArray)
{
    if (!m_bLocked) {
        forceAddHandler(pHandler, pArray);
    } else {
        std::vector<CCTouchDelegate*>::iterator queued = std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), pHandler->getDelegate());
        if (queued != m_handlersToRemove.end()) {
            m_handlersToRemove.erase(queued);
            return;
        }
        // The destination array is not stored with the handler; touches() later works it out from
        // the handler's class. The queue's reference keeps the autoreleased handler alive until
        // then.
        m_pHandlersToAdd->addObject(pHandler);
        m_bToAdd = true;
    }
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* pDelegate, int nPriority)
{
    if (!init() || pDelegate == NULL) return;
    CCTouchHandler* pHandler = CCStandardTouchHandler::handlerWithDelegate(pDelegate, nPriority);
    if (pHandler == NULL) return;
    addHandler(pHandler, m_pStandardHandlers);
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* pDelegate, int nPriority, bool bSwallowsTouches)
{
    if (!init() || pDelegate == NULL) return;
    // The handler comes back autoreleased, and the array or queue it is put into takes the lasting
    // reference.
    CCTouchHandler* pHandler = CCTargetedTouchHandler::handlerWithDelegate(pDelegate, nPriority, bSwallowsTouches);
    if (pHandler == NULL) return;
    addHandler(pHandler, m_pTargetedHandlers);
}

void CCTouchDispatcher::forceRemoveDelegate(CCTouchDelegate* pDelegate)
{
    // the handler may hold the last reference to the delegate: keep it until both lists are done
    CCObject* keep = dynamic_cast<CCObject*>(pDelegate);
    bool kept = false;

    // A delegate may be registered once as standard and once as targeted, so both arrays are
    // searched.
    CCArray* lists[] = { m_pStandardHandlers, m_pTargetedHandlers };
    for (CCArray* pArray : lists) {
        for (unsigned int i = 0; i < pArray->data->num; ++i) {
            CCTouchHandler* pHandler = static_cast<CCTouchHandler*>(pArray->data->arr[i]);
            if (pHandler->getDelegate() == pDelegate) {
                if (keep && !kept) { keep->retain(); kept = true; }
                pArray->removeObjectAtIndex(i);
                // forceAddHandler() admits a delegate once per array, so the first match is the
                // only one.
                break;
            }
        }
    }
    if (kept) keep->release();
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* pDelegate)
{
    if (pDelegate == NULL || m_pTargetedHandlers == NULL) return;
    if (!m_bLocked) {
        forceRemoveDelegate(pDelegate);
    } else {
        // an add queued during this event is cancelled instead
        CCTouchHandler* pHandler = findHandler(m_pHandlersToAdd, pDelegate);
        if (pHandler) {
            m_pHandlersToAdd->removeObject(pHandler);
            return;
        }
        // A delegate is queued at most once, so addHandler() can cancel its removal by erasing a
        // single entry.
        if (std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), pDelegate) == m_handlersToRemove.end())
            m_handlersToRemove.push_back(pDelegate);
        m_bToRemove = true;
    }
}

void CCTouchDispatcher::forceRemoveAllDelegates(void)
{
    m_pStandardHandlers->removeAllObjects();
    m_pTargetedHandlers->removeAllObjects();
}

void CCTouchDispatcher::removeAllDelegates(void)
{
    if (m_pTargetedHandlers == NULL) return;
    // During an event only a flag is set, because touches() is still indexing both arrays.
    if (!m_bLocked)
        forceRemoveAllDelegates();
    else
        m_bToQuit = true;
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCTouchDelegate* pDelegate)
{
    if (m_pTargetedHandlers == NULL) return NULL;
    // The targeted handler wins when a delegate is in both arrays. A handler still waiting in the
    // add queue is not found here.
    CCTouchHandler* handler = findHandler(m_pTargetedHandlers, pDelegate);
    if (handler) return handler;
    return findHandler(m_pStandardHandlers, pDelegate);
}

CCTouchHandler* CCTouchDispatcher::findHandler(CCArray* pArray, CCTouchDelegate* pDelegate)
{
    CCAssert(pArray != NULL && pDelegate != NULL, "");
    if (pArray == NULL || pDelegate == NULL) return NULL;
    for (unsigned int i = 0; i < pArray->data->num; ++i) {
        CCTouchHandler* handler = static_cast<CCTouchHandler*>(pArray->data->arr[i]);
        if (handler->getDelegate() == pDelegate) return handler;
    }
    return NULL;
}

void CCTouchDispatcher::rearrangeHandlers(CCArray* pArray)
{
    // Sorts the array's raw storage in place. Only pointers move, so no reference count changes.
    std::sort(pArray->data->arr, pArray->data->arr + pArray->data->num, lessPriority);
}

void CCTouchDispatcher::setPriority(int nPriority, CCTouchDelegate* pDelegate)
{
    CCAssert(pDelegate != NULL, "");
    CCTouchHandler* handler = pDelegate ? findHandler(pDelegate) : NULL;
    CCAssert(handler != NULL, "CCTouchDispatcher::setPriority: the delegate is not registered");
    if (handler == NULL) return;

    if (handler->getPriority() != nPriority) {
        handler->setPriority(nPriority);
        // Both arrays are sorted because findHandler() does not tell which one the handler came
        // from.
        rearrangeHandlers(m_pTargetedHandlers);
        rearrangeHandlers(m_pStandardHandlers);
    }
}

void CCTouchDispatcher::touches(CCSet* pTouches, CCEvent* pEvent, unsigned int uIndex)
{
    CCAssert(uIndex < 4, "");
    if (pTouches == NULL || uIndex >= 4 || !init()) return;

    // the dispatcher may lose its last owner inside a callback
    retain();
    // A callback may feed in another event and so re-enter this method. The outer call saves false
    // and the inner one saves true; the inner one then restores true and skips the queues, leaving
    // them to the outermost call.
    const bool outerLocked = m_bLocked;
    m_bLocked = true;

    const unsigned int uTargetedHandlersCount = m_pTargetedHandlers->count();
    const unsigned int uStandardHandlersCount = m_pStandardHandlers->count();
    // A copy is needed only when a targeted handler could swallow a touch that standard handlers
    // would otherwise get. With one kind of handler the caller's set is used directly.
    const bool bNeedsMutableSet = (uTargetedHandlersCount && uStandardHandlersCount);
    CCSet* pMutableTouches = (bNeedsMutableSet ? pTouches->mutableCopy() : pTouches);
    const struct ccTouchHandlerHelperData sHelper = m_sHandlerHelperData[uIndex];

    // targeted handlers first, one touch at a time
    if (uTargetedHandlersCount > 0) {
        // Iterates over the caller's set, not the copy, because swallowed touches are taken out of
        // the copy while this iterator is live.
        for (CCSetIterator setIter = pTouches->begin(); setIter != pTouches->end(); ++setIter) {
            CCTouch* pTouch = static_cast<CCTouch*>(*setIter);
            for (unsigned int i = 0; i < m_pTargetedHandlers->data->num; ++i) {
                CCTargetedTouchHandler* pHandler = static_cast<CCTargetedTouchHandler*>(m_pTargetedHandlers->data->arr[i]);
                if (!pHandler) break;

                bool bClaimed = false;
                if (uIndex == CCTOUCHBEGAN) {
                    // A refused touch skips both the claim and the swallow test and goes on to the
                    // next handler.
                    if (m_pFilter && !m_pFilter->acceptsTouch(pHandler->getDelegate(), pTouch)) continue;
                    bClaimed = pHandler->getDelegate()->ccTouchBegan(pTouch, pEvent);
                    // The claim links the phases: moves, the end and a cancel reach this delegate
                    // only for touches recorded here.
                    if (bClaimed) pHandler->getClaimedTouches()->addObject(pTouch);
                } else if (pHandler->getClaimedTouches()->containsObject(pTouch)) {
                    // moved, ended, cancelled
                    bClaimed = true;
                    switch (sHelper.m_type) {
                    case CCTOUCHMOVED:
                        pHandler->getDelegate()->ccTouchMoved(pTouch, pEvent);
                        break;
                    case CCTOUCHENDED:
                        pHandler->getDelegate()->ccTouchEnded(pTouch, pEvent);
                        pHandler->getClaimedTouches()->removeObject(pTouch);
                        break;
                    case CCTOUCHCANCELLED:
                        pHandler->getDelegate()->ccTouchCancelled(pTouch, pEvent);
                        pHandler->getClaimedTouches()->removeObject(pTouch);
                        break;
                    }
                }

                if (bClaimed && pHandler->isSwallowsTouches()) {
                    // Done in each phase, not just at the beginning, because every event brings
                    // its own set and the swallowed touch would otherwise show up again for
                    // standard handlers on its next move.
                    if (bNeedsMutableSet) pMutableTouches->removeObject(pTouch);
                    // Ends the handler loop for this touch alone; the next touch starts again from
                    // the first handler.
                    break;
                }
            }
        }
    }

    // then standard handlers, with the touches nobody swallowed
    if (uStandardHandlersCount > 0 && pMutableTouches->count() > 0) {
        for (unsigned int i = 0; i < m_pStandardHandlers->data->num; ++i) {
            CCStandardTouchHandler* pHandler = static_cast<CCStandardTouchHandler*>(m_pStandardHandlers->data->arr[i]);
            if (!pHandler) break;
            CCSet* pGiven = pMutableTouches;
            CCSet accepted;
            if (m_pFilter) {
                for (CCSetIterator it = pMutableTouches->begin(); it != pMutableTouches->end(); ++it)
                    if (m_pFilter->acceptsTouch(pHandler->getDelegate(), static_cast<CCTouch*>(*it))) accepted.addObject(*it);
                if (accepted.count() == 0) continue;
                // With 3 touches and 2 accepted the delegate gets the smaller set; with all 3
                // accepted it gets the shared one.
                if (accepted.count() != pMutableTouches->count()) pGiven = &accepted;
            }
            switch (sHelper.m_type) {
            case CCTOUCHBEGAN:
                pHandler->getDelegate()->ccTouchesBegan(pGiven, pEvent);
                break;
            case CCTOUCHMOVED:
                pHandler->getDelegate()->ccTouchesMoved(pGiven, pEvent);
                break;
            case CCTOUCHENDED:
                pHandler->getDelegate()->ccTouchesEnded(pGiven, pEvent);
                break;
            case CCTOUCHCANCELLED:
                pHandler->getDelegate()->ccTouchesCancelled(pGiven, pEvent);
                break;
            }
        }
    }

    // mutableCopy() gave this method a reference of its own. Without a copy the set belongs to the
    // caller and must not be released here.
    if (bNeedsMutableSet) pMutableTouches->release();

    m_bLocked = outerLocked;
    if (!m_bLocked) {
        // what was queued during the event: removals first, then additions
        if (m_bToRemove) {
            m_bToRemove = false;
            std::vector<CCTouchDelegate*> toRemove;
            // The queue is emptied before any removal runs, since releasing a delegate can run its
            // destructor, which may call back into the dispatcher.
            toRemove.swap(m_handlersToRemove);
            for (size_t i = 0; i < toRemove.size(); ++i) forceRemoveDelegate(toRemove[i]);
        }

        if (m_bToAdd) {
            m_bToAdd = false;
            CCArray* toAdd = CCArray::createWithArray(m_pHandlersToAdd);
            m_pHandlersToAdd->removeAllObjects();
            for (unsigned int i = 0; i < toAdd->data->num; ++i) {
                CCTouchHandler* pHandler = static_cast<CCTouchHandler*>(toAdd->data->arr[i]);
                if (dynamic_cast<CCTargetedTouchHandler*>(pHandler) != NULL)
                    forceAddHandler(pHandler, m_pTargetedHandlers);
                else
                    forceAddHandler(pHandler, m_pStandardHandlers);
            }
        }

        if (m_bToQuit) {
            m_bToQuit = false;
            // Runs last, so handlers just added from the queue are cleared as well.
            forceRemoveAllDelegates();
        }
    }
    // Balances the retain() at the top and may destroy the dispatcher, so no member may be used
    // after it.
    release();
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* pEvent)
{
    // With dispatching off the event is dropped, not kept for later. The this-> is needed because
    // the parameter hides the method of the same name.
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHBEGAN);
}

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHMOVED);
}

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHENDED);
}

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* pEvent)
{
    if (m_bDispatchEvents) this->touches(touches, pEvent, CCTOUCHCANCELLED);
}

NS_CC_END
