/*
 * Passes a back or menu key press to each registered delegate through a copy of the handler array,
 * so delegates may register or leave from inside their own callback. m_bLocked is true while a
 * dispatch runs: addDelegate and removeDelegate then only change the queues, and the outermost
 * dispatch applies these once its loop is done. Outside a dispatch both act at once through the
 * force methods.
 */
#include "keypad_dispatcher/CCKeypadDispatcher.h"

#include <algorithm>

#include "ccMacros.h"
#include "cocoa/CCArray.h"

NS_CC_BEGIN

CCKeypadDispatcher::CCKeypadDispatcher()
    : m_pDelegates(NULL)
    , m_bLocked(false)
    , m_bToAdd(false)
    , m_bToRemove(false)
{
    m_pDelegates = CCArray::create();
    m_pDelegates->retain();
}

CCKeypadDispatcher::~CCKeypadDispatcher()
{
    CC_SAFE_RELEASE(m_pDelegates);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* pDelegate)
{
    if (!pDelegate) return;
    if (!m_bLocked) {
        forceRemoveDelegate(pDelegate);
    } else {
        std::vector<CCKeypadDelegate*>::iterator queued = std::find(m_handlersToAdd.begin(), m_handlersToAdd.end(), pDelegate);
        if (queued != m_handlersToAdd.end()) {
            m_handlersToAdd.erase(queued);
            return;
        }
        m_handlersToRemove.push_back(pDelegate);
        m_bToRemove = true;
    }
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* pDelegate)
{
    if (!pDelegate) return;
    if (!m_bLocked) {
        forceAddDelegate(pDelegate);
    } else {
        // Cancels a waiting removal instead of queueing an add, so a remove followed by an add
        // keeps the handler's old place in the order.
        std::vector<CCKeypadDelegate*>::iterator queued = std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), pDelegate);
        if (queued != m_handlersToRemove.end()) {
            m_handlersToRemove.erase(queued);
            return;
        }
        m_handlersToAdd.push_back(pDelegate);
        m_bToAdd = true;
    }
}

void CCKeypadDispatcher::forceAddDelegate(CCKeypadDelegate* pDelegate)
{
    // One handler per delegate: a repeated add is ignored, which is why forceRemoveDelegate can
    // stop at its first match.
    for (unsigned int i = 0; i < m_pDelegates->data->num; ++i) {
        if (static_cast<CCKeypadHandler*>(m_pDelegates->data->arr[i])->getDelegate() == pDelegate) return;
    }
    CCKeypadHandler* pHandler = CCKeypadHandler::handlerWithDelegate(pDelegate);
    if (pHandler) m_pDelegates->addObject(pHandler);
}

void CCKeypadDispatcher::forceRemoveDelegate(CCKeypadDelegate* pDelegate)
{
    for (unsigned int i = 0; i < m_pDelegates->data->num; ++i) {
        CCKeypadHandler* pHandler = static_cast<CCKeypadHandler*>(m_pDelegates->data->arr[i]);
        if (pHandler && pHandler->getDelegate() == pDelegate) {
            m_pDelegates->removeObjectAtIndex(i);
            break;
        }
    }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType nMsgType)
{
    // A callback may drop the last outside reference to the dispatcher; this one keeps the members
    // valid until release() below.
    retain();
    // A callback may dispatch again. The nested call saves true here and restores it, so the
    // queues wait for the outer loop.
    const bool outerLocked = m_bLocked;
    m_bLocked = true;

    // handlers retain their delegates; the copy keeps the handlers alive
    CCArray* handlers = CCArray::createWithArray(m_pDelegates);
    // A delegate removed during this loop is still in the copy and gets the press; one added has
    // to wait for a later dispatch.
    for (unsigned int i = 0; i < handlers->data->num; ++i) {
        CCKeypadDelegate* pDelegate = static_cast<CCKeypadHandler*>(handlers->data->arr[i])->getDelegate();
        switch (nMsgType) {
        case kTypeBackClicked:
            pDelegate->keyBackClicked();
            break;
        case kTypeMenuClicked:
            pDelegate->keyMenuClicked();
            break;
        default:
            break;
        }
    }

    m_bLocked = outerLocked;
    if (!m_bLocked) {
        if (m_bToRemove) {
            m_bToRemove = false;
            std::vector<CCKeypadDelegate*> toRemove;
            toRemove.swap(m_handlersToRemove);
            for (size_t i = 0; i < toRemove.size(); ++i) forceRemoveDelegate(toRemove[i]);
        }
        if (m_bToAdd) {
            m_bToAdd = false;
            std::vector<CCKeypadDelegate*> toAdd;
            toAdd.swap(m_handlersToAdd);
            for (size_t i = 0; i < toAdd.size(); ++i) forceAddDelegate(toAdd[i]);
        }
    }
    release();
    return true;
}

NS_CC_END
