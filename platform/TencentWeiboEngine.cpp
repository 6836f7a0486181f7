/*
 * Records logins and posts, then waits for the caller to play the service and trigger the
 * delegates. The login delegate is held for one answer, while post delegates are kept beside their
 * posts and can be called repeatedly by index. A typical post runs through postText, startPost,
 * then succeedPost or failPost, though that order is not enforced.
 */
#include "TencentWeiboEngine.h"

TencentWeiboEngine::TencentWeiboEngine(const std::string& appKey, const std::string& appSecret,
                                       const std::string& redirectURI)
    : loggedIn(false)
    , authorizeExpired(true)
    , m_appKey(appKey)
    , m_appSecret(appSecret)
    , m_redirectURI(redirectURI)
    , m_bRootView(false)
    , m_bLogOutAccepted(true)
    , m_pLoginDelegate(nullptr)
{
}

void TencentWeiboEngine::setRootViewController()
{
    m_calls.push_back("setRootViewController");
    m_bRootView = true;
}

void TencentWeiboEngine::logIn(TencentWeiboLoginDelegate* delegate)
{
    m_calls.push_back("logIn");
    m_pLoginDelegate = delegate;
}

bool TencentWeiboEngine::logOut()
{
    m_calls.push_back("logOut");
    // A refused logout is still recorded, but the login flags keep their values.
    if (!m_bLogOutAccepted)
        return false;
    loggedIn = false;
    authorizeExpired = true;
    return true;
}

void TencentWeiboEngine::addFriend(const std::string& names, const std::string& format)
{
    m_calls.push_back("addFriend " + names + " " + format);
}

void TencentWeiboEngine::postText(const std::string& text, const std::string& imageName,
                                  TencentWeiboPostDelegate* delegate)
{
    m_calls.push_back("post");
    Post post;
    post.text = text;
    post.imageName = imageName;
    m_posts.push_back(post);
    // Pushed even when null, so that delegates and posts share the same index.
    m_postDelegates.push_back(delegate);
}

void TencentWeiboEngine::finishLogIn()
{
    loggedIn = true;
    authorizeExpired = false;
    TencentWeiboLoginDelegate* delegate = m_pLoginDelegate;
    // Cleared before the call, so a delegate that starts a new login from its callback keeps its
    // new registration, and a second answer without a new logIn reaches nobody.
    m_pLoginDelegate = nullptr;
    if (delegate)
        delegate->onSuccessLogin();
}

void TencentWeiboEngine::failLogIn()
{
    // The login flags are left alone, so a failed attempt does not end a login already held.
    TencentWeiboLoginDelegate* delegate = m_pLoginDelegate;
    m_pLoginDelegate = nullptr;
    if (delegate)
        delegate->onFailureLogin();
}

bool TencentWeiboEngine::startPost(size_t index)
{
    if (index >= m_posts.size())
        return false;
    if (TencentWeiboPostDelegate* delegate = m_postDelegates[index])
        delegate->onPostStart();
    // True means the post exists, even when it has no delegate to tell.
    return true;
}

bool TencentWeiboEngine::succeedPost(size_t index, const std::string& reply)
{
    if (index >= m_posts.size())
        return false;
    if (TencentWeiboPostDelegate* delegate = m_postDelegates[index])
        delegate->onPostSuccess(reply);
    return true;
}

bool TencentWeiboEngine::failPost(size_t index)
{
    if (index >= m_posts.size())
        return false;
    if (TencentWeiboPostDelegate* delegate = m_postDelegates[index])
        delegate->onPostFailure();
    return true;
}
