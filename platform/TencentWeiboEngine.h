#ifndef __ZR_TENCENT_WEIBO_ENGINE_H__
#define __ZR_TENCENT_WEIBO_ENGINE_H__

#include <string>
#include <vector>

// Told of the end of the engine's authorisation view.
class TencentWeiboLoginDelegate
{
public:
    virtual ~TencentWeiboLoginDelegate() {}
    virtual void onSuccessLogin() = 0;
    virtual void onFailureLogin() = 0;
};

// Told of a broadcast sent through the engine's posting view; the reply is
// the service's JSON text.
class TencentWeiboPostDelegate
{
public:
    virtual ~TencentWeiboPostDelegate() {}
    virtual void onPostStart() = 0;
    virtual void onPostSuccess(const std::string& reply) = 0;
    virtual void onPostFailure() = 0;
};

// Stand-in for the Tencent microblog SDK's engine: records what it is asked
// (calls(), posts()) and answers when the test plays the service or the
// player (finishLogIn, succeedPost, ...).
class TencentWeiboEngine
{
public:
    struct Post
    {
        std::string text;
        std::string imageName;  // "" without an image
    };

    TencentWeiboEngine(const std::string& appKey, const std::string& appSecret, const std::string& redirectURI);

    const std::string& appKey() const { return m_appKey; }
    const std::string& appSecret() const { return m_appSecret; }
    const std::string& redirectURI() const { return m_redirectURI; }

    // The view controller the engine presents its views on.
    void setRootViewController();
    bool hasRootViewController() const { return m_bRootView; }

    // The authorisation state (set by the tests).
    bool loggedIn;
    bool authorizeExpired;
    bool isLoggedIn() const { return loggedIn; }
    bool isAuthorizeExpired() const { return authorizeExpired; }

    // Opens the authorisation view.
    void logIn(TencentWeiboLoginDelegate* delegate);
    // False when the engine refuses (setLogOutAccepted).
    bool logOut();
    void addFriend(const std::string& names, const std::string& format);
    void postText(const std::string& text, const std::string& imageName, TencentWeiboPostDelegate* delegate);

    // "setRootViewController", "logIn", "logOut", "addFriend <names> <format>", "post".
    const std::vector<std::string>& calls() const { return m_calls; }
    const std::vector<Post>& posts() const { return m_posts; }

    // The service and the player (tests).
    void setLogOutAccepted(bool accepted) { m_bLogOutAccepted = accepted; }
    void finishLogIn();
    void failLogIn();
    bool startPost(size_t index);
    bool succeedPost(size_t index, const std::string& reply);
    bool failPost(size_t index);

private:
    std::string m_appKey;
    std::string m_appSecret;
    std::string m_redirectURI;
    bool m_bRootView;
    bool m_bLogOutAccepted;
    TencentWeiboLoginDelegate* m_pLoginDelegate;
    std::vector<std::string> m_calls;
    std::vector<Post> m_posts;
    std::vector<TencentWeiboPostDelegate*> m_postDelegates;
};

#endif
