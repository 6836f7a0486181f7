/*
 * Holds the login state and a log of requests, and stays passive until the caller plays the
 * service's part. logIn and requestWithURL only record; the finish, fail and cancel methods later
 * call the delegates directly. State is changed before a delegate is told, so a callback sees the
 * new login state.
 */
#include "SinaWeiboSession.h"

#include "DeviceClock.h"

std::string SinaWeiboRequest::param(const std::string& name) const
{
    // The first match wins when a name occurs twice.
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].first == name)
            return params[i].second;
    return "";
}

SinaWeiboSession::SinaWeiboSession(const std::string& appKey, const std::string& appSecret,
                                   const std::string& redirectURI, SinaWeiboSessionDelegate* delegate)
    : expirationDate(0)
    , m_appKey(appKey)
    , m_appSecret(appSecret)
    , m_redirectURI(redirectURI)
    , m_pDelegate(delegate)
{
}

bool SinaWeiboSession::isLoggedIn() const
{
    return !accessToken.empty() && !userID.empty();
}

bool SinaWeiboSession::isAuthorizeExpired() const
{
    // The expiry second itself counts as expired, and the initial date of 0 reads as expired under
    // any clock time from the epoch on.
    return DeviceClock::now() >= expirationDate;
}

bool SinaWeiboSession::isAuthValid() const
{
    return isLoggedIn() && !isAuthorizeExpired();
}

void SinaWeiboSession::logIn()
{
    m_calls.push_back("logIn");
}

void SinaWeiboSession::logOut()
{
    m_calls.push_back("logOut");
    accessToken.clear();
    userID.clear();
    refreshToken.clear();
    expirationDate = 0;
    if (m_pDelegate)
        m_pDelegate->sinaweiboDidLogOut(this);
}

void SinaWeiboSession::requestWithURL(const std::string& path,
                                      const std::vector<std::pair<std::string, std::string> >& params,
                                      const std::string& method, SinaWeiboRequestDelegate* delegate)
{
    m_calls.push_back("request " + path);
    SinaWeiboRequest request;
    request.path = path;
    request.method = method;
    request.params = params;
    // Both lists grow together, so one index finds a request and its delegate. A null delegate is
    // stored too, to keep them aligned.
    m_requests.push_back(request);
    m_requestDelegates.push_back(delegate);
}

void SinaWeiboSession::finishLogIn(const std::string& token, time_t expiry, const std::string& uid,
                                   const std::string& refresh)
{
    accessToken = token;
    expirationDate = expiry;
    userID = uid;
    refreshToken = refresh;
    if (m_pDelegate)
        m_pDelegate->sinaweiboDidLogIn(this);
}

void SinaWeiboSession::cancelLogIn()
{
    if (m_pDelegate)
        m_pDelegate->sinaweiboLogInDidCancel(this);
}

void SinaWeiboSession::failLogIn()
{
    if (m_pDelegate)
        m_pDelegate->sinaweiboLogInDidFail(this);
}

void SinaWeiboSession::invalidateToken()
{
    // Only tells the delegate: the token and date are kept, so isAuthValid() is unchanged unless
    // the delegate logs out.
    if (m_pDelegate)
        m_pDelegate->sinaweiboAccessTokenInvalidOrExpired(this);
}

bool SinaWeiboSession::finishRequest(size_t index, const std::string& result)
{
    // Answered requests stay in the list, so indexes remain stable and the same request can be
    // answered again.
    if (index >= m_requests.size())
        return false;
    // The delegate may start other requests.
    SinaWeiboRequest request = m_requests[index];
    if (SinaWeiboRequestDelegate* delegate = m_requestDelegates[index])
        delegate->requestDidFinish(request, result);
    return true;
}

bool SinaWeiboSession::failRequest(size_t index)
{
    if (index >= m_requests.size())
        return false;
    // Copied because a delegate that calls requestWithURL may make m_requests reallocate, which
    // would leave a reference into it dangling.
    SinaWeiboRequest request = m_requests[index];
    if (SinaWeiboRequestDelegate* delegate = m_requestDelegates[index])
        delegate->requestDidFail(request);
    return true;
}
