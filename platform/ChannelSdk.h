#ifndef __ZR_CHANNEL_SDK_H__
#define __ZR_CHANNEL_SDK_H__

#include <string>
#include <vector>

// Receiver of the channel SDK's callbacks (the application controller).
class ChannelSdkDelegate
{
public:
    virtual ~ChannelSdkDelegate() {}
    virtual void channelSdkDidLogin(const std::string& token) = 0;
    virtual void channelSdkDidLogOff() = 0;
    virtual void channelSdkPaymentResult(int /*code*/) {}
    virtual void channelSdkUpdateChecked(int /*result*/) {}
    virtual void channelSdkWebViewClosed() {}
    virtual void channelSdkPageClosed() {}
};

// Stand-in for the channel platform SDK. Records every call; a login view
// answers with the login token of its script (settings or tests), delivered
// to the delegate by deliverPending() or by the director's scheduler on the
// frames that follow. deliverLogOff() plays the SDK's log-off notice.
class ChannelSdk
{
public:
    struct Config {
        std::string appId;
        std::string appKey;
        bool logOutput = false;
        int rechargeAmount = 0;
        bool longComet = false;
        bool loginViewAfterLogout = false;
        bool rechargeOpen = false;
        std::string rechargeClosedText;
        bool portrait = false;
        bool portraitUpsideDown = false;
        bool landscapeLeft = false;
        bool landscapeRight = false;
    };
    struct Exchange {
        int amount = 0;
        std::string billNumber;
        std::string billTitle;
        std::string roleText;
        int zone = 0;
    };

    static ChannelSdk* shared();

    void configure(const Config& config);
    void startUpdateCheck();
    void setDelegate(ChannelSdkDelegate* delegate) { m_delegate = delegate; }
    ChannelSdkDelegate* delegate() const { return m_delegate; }

    void showLoginView();
    void logout();
    void showUserCenter();
    void exchangeGoods(int amount, const std::string& billNumber, const std::string& billTitle,
                       const std::string& roleText, int zone);

    // A payment-result URL from another application; true when taken.
    bool handlePaymentResultURL(const std::string& url);

    // Script: the token a login view answers with; "" answers nothing.
    void setLoginToken(const std::string& token) { m_loginToken = token; }
    // Hands a pending login answer to the delegate; false when none waited.
    bool deliverPending();
    // Sends the log-off notice to the delegate.
    void deliverLogOff();

    // Records.
    const std::vector<std::string>& calls() const { return m_calls; }
    const Config& config() const { return m_config; }
    bool isConfigured() const { return m_configured; }
    const std::vector<Exchange>& exchanges() const { return m_exchanges; }
    bool hasPending() const { return m_pending; }
    const std::vector<std::string>& paymentResultURLs() const { return m_paymentURLs; }
    void reset();

private:
    void schedulePending();

    ChannelSdkDelegate* m_delegate = nullptr;
    Config m_config;
    bool m_configured = false;
    std::string m_loginToken;
    bool m_pending = false;
    std::string m_pendingToken;
    std::vector<std::string> m_calls;
    std::vector<Exchange> m_exchanges;
    std::vector<std::string> m_paymentURLs;
};

#endif
