#ifndef __ZR_SMS_COMPOSER_H__
#define __ZR_SMS_COMPOSER_H__

#include <string>
#include <vector>

// Told when the player leaves the composer.
class SmsComposerDelegate
{
public:
    virtual ~SmsComposerDelegate() {}
    // One of SmsComposer's results.
    virtual void smsComposerDidFinish(int result) = 0;
};

// Stand-in for the device's SMS composer: whether it exists and may send,
// the composers presented, and the player's answer (finish).
class SmsComposer
{
public:
    enum Result { kResultCancelled = 0, kResultSent = 1, kResultFailed = 2 };

    static SmsComposer* shared();

    // The composer class exists on this system.
    bool isAvailable() const { return m_bAvailable; }
    // The device can send text messages.
    bool canSendText() const { return m_bCanSend; }

    // Shows a composer holding `body` on the root view.
    void present(const std::string& body, SmsComposerDelegate* delegate, bool animated);
    void dismiss(bool animated);
    bool isPresented() const { return m_pDelegate != nullptr; }

    // "present <body>", "dismiss", with " animated" when animated.
    const std::vector<std::string>& calls() const { return m_calls; }

    // The device and the player (tests).
    void setAvailable(bool available) { m_bAvailable = available; }
    void setCanSendText(bool canSend) { m_bCanSend = canSend; }
    // The player leaves the open composer with `result`; false when none is open.
    bool finish(int result);
    // Back to a device that can send, nothing recorded.
    void reset();

private:
    SmsComposer();

    bool m_bAvailable;
    bool m_bCanSend;
    SmsComposerDelegate* m_pDelegate;
    std::vector<std::string> m_calls;
};

#endif
