#include "ChannelSdk.h"

ChannelSdk* ChannelSdk::s_pInstance = nullptr;

ChannelSdk* ChannelSdk::sharedInstance()
{
    if (!s_pInstance) s_pInstance = new ChannelSdk();
    return s_pInstance;
}

void ChannelSdk::purge()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

ChannelSdk::ChannelSdk()
    : m_configureCount(0)
    , m_logEnabled(true)
    , m_rechargeAmount(0)
    , m_longComet(false)
    , m_returnToLoginView(true)
    , m_rechargeEnabled(false)
    , m_orientations(4, true)
    , m_updateChecks(0)
    , m_delegate(nullptr)
{
}

void ChannelSdk::setAppIdAndKey(const std::string& appId, const std::string& appKey)
{
    m_appId = appId;
    m_appKey = appKey;
    ++m_configureCount;
}

void ChannelSdk::setOrientations(bool portrait, bool upsideDown, bool landscapeLeft, bool landscapeRight)
{
    m_orientations = {portrait, upsideDown, landscapeLeft, landscapeRight};
}

bool ChannelSdk::handlePaymentResultURL(const std::string& url)
{
    m_paymentURLs.push_back(url);
    return true;
}

void ChannelSdk::deliverLogin(const std::string& token)
{
    if (m_delegate) m_delegate->channelSdkDidLogin(token);
}

void ChannelSdk::deliverLogOff()
{
    if (m_delegate) m_delegate->channelSdkDidLogOff();
}
