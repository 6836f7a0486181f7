#ifndef __ZR_SINA_WEIBO_SESSION_H__
#define __ZR_SINA_WEIBO_SESSION_H__

#include <ctime>
#include <string>
#include <utility>
#include <vector>

class SinaWeiboSession;

// Told of the session's login and logout.
class SinaWeiboSessionDelegate
{
public:
    virtual ~SinaWeiboSessionDelegate() {}
    virtual void sinaweiboDidLogIn(SinaWeiboSession* session) = 0;
    virtual void sinaweiboDidLogOut(SinaWeiboSession* session) = 0;
    virtual void sinaweiboLogInDidCancel(SinaWeiboSession* session) = 0;
    virtual void sinaweiboLogInDidFail(SinaWeiboSession* session) = 0;
    virtual void sinaweiboAccessTokenInvalidOrExpired(SinaWeiboSession* session) = 0;
};

// One call to the service's open interface.
struct SinaWeiboRequest
{
    std::string path;    // e.g. "statuses/update.json"
    std::string method;  // "GET" or "POST"
    std::vector<std::pair<std::string, std::string> > params;
    // The value of a parameter, "" when absent.
    std::string param(const std::string& name) const;
};

// Told of a request's result; the result is the service's JSON text.
class SinaWeiboRequestDelegate
{
public:
    virtual ~SinaWeiboRequestDelegate() {}
    virtual void requestDidFinish(const SinaWeiboRequest& request, const std::string& result) = 0;
    virtual void requestDidFail(const SinaWeiboRequest& request) = 0;
};

// Stand-in for the Sina microblog SDK's session: it keeps the authorisation,
// records what it is asked (calls(), requests()) and answers when the test
// plays the service or the player (finishLogIn, finishRequest, ...).
class SinaWeiboSession
{
public:
    SinaWeiboSession(const std::string& appKey, const std::string& appSecret, const std::string& redirectURI,
                     SinaWeiboSessionDelegate* delegate);

    const std::string& appKey() const { return m_appKey; }
    const std::string& appSecret() const { return m_appSecret; }
    const std::string& redirectURI() const { return m_redirectURI; }
    SinaWeiboSessionDelegate* delegate() const { return m_pDelegate; }

    // The authorisation.
    std::string accessToken;
    std::string userID;
    std::string refreshToken;
    time_t expirationDate;

    // A token and a user id are held.
    bool isLoggedIn() const;
    // The expiry date is past (DeviceClock).
    bool isAuthorizeExpired() const;
    // Logged in and not expired.
    bool isAuthValid() const;

    // Opens the service's login view.
    void logIn();
    // Drops the authorisation and tells the delegate at once.
    void logOut();
    void requestWithURL(const std::string& path, const std::vector<std::pair<std::string, std::string> >& params,
                        const std::string& method, SinaWeiboRequestDelegate* delegate);

    // What the session was asked, in order: "logIn", "logOut", "request <path>".
    const std::vector<std::string>& calls() const { return m_calls; }
    const std::vector<SinaWeiboRequest>& requests() const { return m_requests; }

    // The service and the player (tests).
    void finishLogIn(const std::string& token, time_t expiry, const std::string& uid,
                     const std::string& refresh = "");
    void cancelLogIn();
    void failLogIn();
    void invalidateToken();
    // Answers request `index` (of requests()); false when there is no such request.
    bool finishRequest(size_t index, const std::string& result);
    bool failRequest(size_t index);

private:
    std::string m_appKey;
    std::string m_appSecret;
    std::string m_redirectURI;
    SinaWeiboSessionDelegate* m_pDelegate;
    std::vector<std::string> m_calls;
    std::vector<SinaWeiboRequest> m_requests;
    std::vector<SinaWeiboRequestDelegate*> m_requestDelegates;
};

#endif
