#ifndef __WEIBOVIEWCONTROLLER_H__
#define __WEIBOVIEWCONTROLLER_H__

#include <string>

#include "SinaWeiboSession.h"
#include "SmsComposer.h"
#include "TencentWeiboEngine.h"

// Performs login, logout and posting on both microblog services for
// WeiboManager, and hears the services' and the SMS composer's answers.
class WeiboViewController : public SinaWeiboSessionDelegate,
                            public SinaWeiboRequestDelegate,
                            public TencentWeiboLoginDelegate,
                            public TencentWeiboPostDelegate,
                            public SmsComposerDelegate
{
public:
    WeiboViewController();
    virtual ~WeiboViewController();

    // Sina.
    void sinaLogin();
    void loginButtonPressed();
    void sinaLogout();
    void logoutButtonPressed();
    // Posts `text` (with the resource image `imagePath` when not null);
    // logs in first when the authorisation is not valid.
    void postString(const char* text, const char* imagePath);
    void storeAuthData();
    void removeAuthData();
    void userInfoButtonPressed();
    void timelineButtonPressed();

    // Tencent.
    void tcLogin();
    void tcLogout();
    void postStringTC(const char* text, const char* imagePath);

    // The last profile and timeline fetched (JSON text), and the post that
    // waits for a login or is being sent.
    const std::string& getUserInfo() const { return userInfo; }
    const std::string& getStatuses() const { return statuses; }
    const std::string& getPostText() const { return postText; }
    bool hasPostText() const { return m_bHasPost; }

    // SinaWeiboSessionDelegate
    virtual void sinaweiboDidLogIn(SinaWeiboSession* session);
    virtual void sinaweiboDidLogOut(SinaWeiboSession* session);
    virtual void sinaweiboLogInDidCancel(SinaWeiboSession* session);
    virtual void sinaweiboLogInDidFail(SinaWeiboSession* session);
    virtual void sinaweiboAccessTokenInvalidOrExpired(SinaWeiboSession* session);
    // SinaWeiboRequestDelegate
    virtual void requestDidFinish(const SinaWeiboRequest& request, const std::string& result);
    virtual void requestDidFail(const SinaWeiboRequest& request);
    // TencentWeiboLoginDelegate
    virtual void onSuccessLogin();
    virtual void onFailureLogin();
    // TencentWeiboPostDelegate
    virtual void onPostStart();
    virtual void onPostSuccess(const std::string& reply);
    virtual void onPostFailure();
    // SmsComposerDelegate
    virtual void smsComposerDidFinish(int result);

private:
    void startSinaLogin();
    void dropPost();

    std::string userInfo;
    std::string statuses;
    std::string postText;
    std::string postIamgePath;
    bool m_bHasPost;
};

#endif
