/*
 * One shared object records registrations, requests and opened URLs, and replies from flags and a
 * queue filled beforehand. An answer reaches a delegate only through handleOpenURL(), after a
 * registerApp() whose id matches the URL's scheme. Queued answers go out first in, first out, one
 * per matching URL.
 */
#include "WeChatApi.h"

WeChatApi* WeChatApi::shared()
{
    static WeChatApi api;
    return &api;
}

WeChatApi::WeChatApi()
    : m_bInstalled(true)
    , m_bSupported(true)
    , m_bAccepts(true)
{
}

bool WeChatApi::registerApp(const std::string& appId, const std::string& description)
{
    if (appId.empty())
        return false;
    Registration registration;
    registration.appId = appId;
    registration.description = description;
    m_registrations.push_back(registration);
    return true;
}

bool WeChatApi::sendReq(const WeChatMessageRequest& request)
{
    // Recorded even when the request is then refused.
    m_requests.push_back(request);
    return m_bAccepts;
}

bool WeChatApi::handleOpenURL(const std::string& url, WeChatApiDelegate* delegate)
{
    m_urls.push_back(url);
    if (m_registrations.empty())
        return false;
    const std::string scheme = m_registrations.back().appId + "://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return false;
    if (!m_responses.empty())
    {
        std::pair<int, int> response = m_responses.front();
        // Taken off the queue before the callback, and used up even without a delegate.
        m_responses.erase(m_responses.begin());
        if (delegate)
            delegate->onWeChatResp(response.first, response.second);
    }
    return true;
}

void WeChatApi::queueResponse(int kind, int errCode)
{
    m_responses.push_back(std::make_pair(kind, errCode));
}

void WeChatApi::reset()
{
    m_bInstalled = true;
    m_bSupported = true;
    m_bAccepts = true;
    m_registrations.clear();
    m_requests.clear();
    m_urls.clear();
    m_responses.clear();
}
