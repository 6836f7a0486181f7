/*
 * Records the calls made to it and plays a login answer back to the delegate later instead of
 * inside showLoginView(). That call stores the scripted token as pending and has a small scheduler
 * target call deliverPending() on a following tick. deliverPending() can also be called directly;
 * the tick then finds nothing waiting. The delegate must be set before delivery, or the token is
 * dropped.
 */
#include "ChannelSdk.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "cocoa/CCObject.h"

namespace {

// Delivers the pending login answer on the next frame.
class PendingPump : public cocos2d::CCObject
{
public:
    void tick(float)
    {
        // A scheduled selector repeats, so it takes itself off after one run.
        cocos2d::CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(PendingPump::tick), this);
        // Cleared before delivery, so a delegate that opens the login view again can schedule a
        // new tick.
        m_scheduled = false;
        ChannelSdk::shared()->deliverPending();
    }
    bool m_scheduled = false;
};

PendingPump* pump()
{
    static PendingPump* s_pump = new PendingPump();
    return s_pump;
}

}  // namespace

ChannelSdk* ChannelSdk::shared()
{
    static ChannelSdk s_instance;
    return &s_instance;
}

void ChannelSdk::configure(const Config& config)
{
    m_calls.push_back("configure");
    m_config = config;
    m_configured = true;
}

void ChannelSdk::startUpdateCheck()
{
    m_calls.push_back("startUpdateCheck");
}

void ChannelSdk::showLoginView()
{
    m_calls.push_back("showLoginView");
    if (m_loginToken.empty()) return;
    m_pending = true;
    // A second login view before delivery replaces the token, so one answer arrives.
    m_pendingToken = m_loginToken;
    schedulePending();
}

void ChannelSdk::logout()
{
    m_calls.push_back("logout");
}

void ChannelSdk::showUserCenter()
{
    m_calls.push_back("showUserCenter");
}

void ChannelSdk::exchangeGoods(int amount, const std::string& billNumber, const std::string& billTitle,
                               const std::string& roleText, int zone)
{
    m_calls.push_back("exchangeGoods");
    Exchange e;
    e.amount = amount;
    e.billNumber = billNumber;
    e.billTitle = billTitle;
    e.roleText = roleText;
    e.zone = zone;
    m_exchanges.push_back(e);
}

bool ChannelSdk::deliverPending()
{
    if (!m_pending) return false;
    // Emptied before the delegate runs, so a login view it opens stays pending.
    m_pending = false;
    std::string token = m_pendingToken;
    m_pendingToken.clear();
    if (m_delegate) m_delegate->channelSdkDidLogin(token);
    return true;
}

void ChannelSdk::deliverLogOff()
{
    if (m_delegate) m_delegate->channelSdkDidLogOff();
}

bool ChannelSdk::handlePaymentResultURL(const std::string& url)
{
    m_calls.push_back("handlePaymentResultURL");
    m_paymentURLs.push_back(url);
    return true;
}

void ChannelSdk::reset()
{
    m_delegate = nullptr;
    m_config = Config();
    m_configured = false;
    m_loginToken.clear();
    m_pending = false;
    m_pendingToken.clear();
    m_calls.clear();
    m_exchanges.clear();
    m_paymentURLs.clear();
}

void ChannelSdk::schedulePending()
{
    PendingPump* p = pump();
    if (p->m_scheduled) return;
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Without a scheduler the answer stays pending for a direct deliverPending().
    if (!director || !director->getScheduler()) return;
    director->getScheduler()->scheduleSelector(schedule_selector(PendingPump::tick), p, 0.0f, false);
    p->m_scheduled = true;
}
