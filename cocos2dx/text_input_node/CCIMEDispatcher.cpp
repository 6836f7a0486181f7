/*
 * Keeps the list of registered delegates and the single one that holds the keyboard. Delegates add
 * themselves on construction and must be in the list before they can attach. Text, deletions and
 * content queries go to the attached delegate alone, while keyboard show and hide notifications go
 * to the whole list. Both kinds of state live in Impl and hold plain pointers that the dispatcher
 * doesn't own.
 */
#include "CCIMEDispatcher.h"

#include <algorithm>
#include <vector>

NS_CC_BEGIN

CCIMEDelegate::CCIMEDelegate()
{
    CCIMEDispatcher::sharedDispatcher()->addDelegate(this);
}

CCIMEDelegate::~CCIMEDelegate()
{
    CCIMEDispatcher::sharedDispatcher()->removeDelegate(this);
}

bool CCIMEDelegate::attachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this);
}

bool CCIMEDelegate::detachWithIME()
{
    return CCIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this);
}

class CCIMEDispatcher::Impl
{
public:
    std::vector<CCIMEDelegate*> delegates;
    // Either NULL or a pointer that is also in delegates; removeDelegate clears it so that it
    // can't outlive its entry.
    CCIMEDelegate* attached = NULL;
};

CCIMEDispatcher::CCIMEDispatcher() : m_pImpl(new Impl)
{
}

CCIMEDispatcher::~CCIMEDispatcher()
{
    delete m_pImpl;
}

CCIMEDispatcher* CCIMEDispatcher::sharedDispatcher()
{
    // Built on first use. The delegate constructor calls this, so the dispatcher is complete
    // before any static delegate is, and is therefore destroyed after it.
    static CCIMEDispatcher s_instance;
    return &s_instance;
}

void CCIMEDispatcher::addDelegate(CCIMEDelegate* pDelegate)
{
    if (!pDelegate) return;
    if (std::find(m_pImpl->delegates.begin(), m_pImpl->delegates.end(), pDelegate) == m_pImpl->delegates.end())
        m_pImpl->delegates.push_back(pDelegate);
}

bool CCIMEDispatcher::attachDelegateWithIME(CCIMEDelegate* pDelegate)
{
    if (!pDelegate) return false;
    if (std::find(m_pImpl->delegates.begin(), m_pImpl->delegates.end(), pDelegate) == m_pImpl->delegates.end()) return false;
    // Attaching again succeeds without asking or notifying the delegate a second time.
    if (m_pImpl->attached == pDelegate) return true;
    if (m_pImpl->attached)
    {
        // Both sides are asked before any state changes, so a refusal from either leaves the old
        // delegate attached. If the old one refuses, the new one isn't asked.
        if (!m_pImpl->attached->canDetachWithIME() || !pDelegate->canAttachWithIME()) return false;
        CCIMEDelegate* old = m_pImpl->attached;
        // Cleared before the callback, so hasAttachedDelegate already reports false inside
        // didDetachWithIME.
        m_pImpl->attached = NULL;
        old->didDetachWithIME();
    }
    else if (!pDelegate->canAttachWithIME())
    {
        return false;
    }
    m_pImpl->attached = pDelegate;
    pDelegate->didAttachWithIME();
    return true;
}

bool CCIMEDispatcher::detachDelegateWithIME(CCIMEDelegate* pDelegate)
{
    if (!pDelegate || m_pImpl->attached != pDelegate) return false;
    if (!pDelegate->canDetachWithIME()) return false;
    m_pImpl->attached = NULL;
    pDelegate->didDetachWithIME();
    return true;
}

void CCIMEDispatcher::removeDelegate(CCIMEDelegate* pDelegate)
{
    if (!pDelegate) return;
    // Drops the focus without canDetachWithIME or didDetachWithIME: the call comes from the base
    // destructor, where a subclass's overrides can no longer run.
    if (m_pImpl->attached == pDelegate) m_pImpl->attached = NULL;
    m_pImpl->delegates.erase(std::remove(m_pImpl->delegates.begin(), m_pImpl->delegates.end(), pDelegate), m_pImpl->delegates.end());
}

bool CCIMEDispatcher::hasAttachedDelegate() const
{
    return m_pImpl->attached != NULL;
}

void CCIMEDispatcher::dispatchInsertText(const char* pText, int nLen)
{
    if (m_pImpl->attached && pText && nLen > 0) m_pImpl->attached->insertText(pText, nLen);
}

void CCIMEDispatcher::dispatchDeleteBackward()
{
    if (m_pImpl->attached) m_pImpl->attached->deleteBackward();
}

const char* CCIMEDispatcher::getContentText()
{
    const char* text = m_pImpl->attached ? m_pImpl->attached->getContentText() : NULL;
    // Callers get an empty string, not NULL, when nothing is attached or the delegate has no text.
    return text ? text : "";
}

// Loops over a copy because a handler may create a delegate, which would grow the list and could
// move its storage. The newcomer hears only later notifications.
#define ZR_IME_BROADCAST(method) \
    do { \
        std::vector<CCIMEDelegate*> copy = m_pImpl->delegates; \
        for (size_t i = 0; i < copy.size(); ++i) copy[i]->method(info); \
    } while (0)

void CCIMEDispatcher::dispatchKeyboardWillShow(CCIMEKeyboardNotificationInfo& info) { ZR_IME_BROADCAST(keyboardWillShow); }
void CCIMEDispatcher::dispatchKeyboardDidShow(CCIMEKeyboardNotificationInfo& info) { ZR_IME_BROADCAST(keyboardDidShow); }
void CCIMEDispatcher::dispatchKeyboardWillHide(CCIMEKeyboardNotificationInfo& info) { ZR_IME_BROADCAST(keyboardWillHide); }
void CCIMEDispatcher::dispatchKeyboardDidHide(CCIMEKeyboardNotificationInfo& info) { ZR_IME_BROADCAST(keyboardDidHide); }

#undef ZR_IME_BROADCAST

NS_CC_END
