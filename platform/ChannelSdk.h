#ifndef __ZR_CHANNEL_SDK_H__
#define __ZR_CHANNEL_SDK_H__

#include <string>
#include <vector>

// Callbacks of the channel platform SDK to the application.
class ChannelSdkDelegate
{
public:
    virtual ~ChannelSdkDelegate() {}
    virtual void channelSdkDidLogin(const std::string& token) = 0;
    virtual void channelSdkDidLogOff() = 0;
    virtual void channelSdkPaymentResult(int code) { (void)code; }
    virtual void channelSdkUpdateChecked(int result) { (void)result; }
    virtual void channelSdkWebViewClosed() {}
    virtual void channelSdkPageClosed() {}
};

// Stand-in of the channel platform SDK's shared instance: it records the
// configuration and the URLs it is handed, and sends the callbacks it is told
// to (deliverLogin, deliverLogOff).
class ChannelSdk
{
public:
    static ChannelSdk* sharedInstance();
    // Forgets everything recorded (tests).
    static void purge();

    void setAppIdAndKey(const std::string& appId, const std::string& appKey);
    void setLogEnabled(bool on) { m_logEnabled = on; }
    void setRechargeAmount(int amount) { m_rechargeAmount = amount; }
    void setLongComet(bool on) { m_longComet = on; }
    void setReturnToLoginViewAfterLogout(bool on) { m_returnToLoginView = on; }
    void setRechargeEnabled(bool on) { m_rechargeEnabled = on; }
    void setRechargeClosedText(const std::string& text) { m_rechargeClosedText = text; }
    void setOrientations(bool portrait, bool upsideDown, bool landscapeLeft, bool landscapeRight);
    void checkGameUpdate() { ++m_updateChecks; }
    void setDelegate(ChannelSdkDelegate* delegate) { m_delegate = delegate; }
    // A payment-result URL from another application; true when taken.
    bool handlePaymentResultURL(const std::string& url);

    void deliverLogin(const std::string& token);
    void deliverLogOff();

    const std::string& appId() const { return m_appId; }
    const std::string& appKey() const { return m_appKey; }
    int configureCount() const { return m_configureCount; }
    bool logEnabled() const { return m_logEnabled; }
    int rechargeAmount() const { return m_rechargeAmount; }
    bool longComet() const { return m_longComet; }
    bool returnToLoginViewAfterLogout() const { return m_returnToLoginView; }
    bool rechargeEnabled() const { return m_rechargeEnabled; }
    const std::string& rechargeClosedText() const { return m_rechargeClosedText; }
    // Portrait, upside down, landscape left, landscape right.
    const std::vector<bool>& orientations() const { return m_orientations; }
    int updateChecks() const { return m_updateChecks; }
    ChannelSdkDelegate* delegate() const { return m_delegate; }
    const std::vector<std::string>& paymentResultURLs() const { return m_paymentURLs; }

private:
    ChannelSdk();

    std::string m_appId;
    std::string m_appKey;
    int m_configureCount;
    bool m_logEnabled;
    int m_rechargeAmount;
    bool m_longComet;
    bool m_returnToLoginView;
    bool m_rechargeEnabled;
    std::string m_rechargeClosedText;
    std::vector<bool> m_orientations;
    int m_updateChecks;
    ChannelSdkDelegate* m_delegate;
    std::vector<std::string> m_paymentURLs;

    static ChannelSdk* s_pInstance;
};

#endif
