/*
 * Records composer calls and passes the player's answer to the delegate given to present. That
 * delegate pointer also marks the composer as open, and dismiss clears it.
 */
#include "SmsComposer.h"

SmsComposer* SmsComposer::shared()
{
    static SmsComposer composer;
    return &composer;
}

SmsComposer::SmsComposer()
    : m_bAvailable(true)
    , m_bCanSend(true)
    , m_pDelegate(nullptr)
{
}

void SmsComposer::present(const std::string& body, SmsComposerDelegate* delegate, bool animated)
{
    m_calls.push_back("present " + body + (animated ? " animated" : ""));
    m_pDelegate = delegate;
}

void SmsComposer::dismiss(bool animated)
{
    m_calls.push_back(std::string("dismiss") + (animated ? " animated" : ""));
    m_pDelegate = nullptr;
}

bool SmsComposer::finish(int result)
{
    SmsComposerDelegate* delegate = m_pDelegate;
    if (!delegate)
        return false;
    // The pointer is left set, so the composer still counts as presented until the delegate or
    // another caller dismisses it.
    delegate->smsComposerDidFinish(result);
    return true;
}

void SmsComposer::reset()
{
    m_bAvailable = true;
    m_bCanSend = true;
    m_pDelegate = nullptr;
    m_calls.clear();
}
