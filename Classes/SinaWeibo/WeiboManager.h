#ifndef __WEIBOMANAGER_H__
#define __WEIBOMANAGER_H__

#include <string>

#include "ZR_Format.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;
class SinaWeiboSession;
class TencentWeiboEngine;
class WeiboViewController;
class ZR_LayerWindow;

// The bridge to the Sina and Tencent microblogs and the SMS composer: the
// services' sessions, the microblog bound to the game account on this
// device, the share texts, the one-time binding reward and the notices of
// login, logout and share results. Main thread only.
class WeiboManager : public cocos2d::CCObject
{
public:
    // Made on first use; lives for the process.
    static WeiboManager* getInstance();
    // True once the bridge has been made.
    static bool isAlive() { return m_pSharedManager != nullptr; }

    // The window told of login and logout results; not owned.
    void setDelegate(ZR_LayerWindow* delegate) { m_pDelegate = delegate; }
    ZR_LayerWindow* getDelegate() const { return m_pDelegate; }

    // After every successful account login: keeps the binding for the same
    // account, logs the bound service out for another one. The account (for a
    // channel login its session text) is kept in the credential store as
    // "LastLogin".
    void lastUserCheck(const char* account);
    // Moves a "LastLogin" an earlier installation left in the plain user
    // defaults into the credential store (unless the store holds a newer one)
    // and removes the plain copy; it stays when the store can't be written.
    static void migratePlainLastLogin();
    // The microblog kind bound on this device: 0 none, 1 Sina, 2 Tencent.
    int getWeiboType();
    // The kind of the login being started (1 Sina, 2 Tencent); a successful
    // login binds it. The login entry points set it.
    void setLoginWeiboType(int type) { m_nWeiboType = type; }
    int getLoginWeiboType() const { return m_nWeiboType; }

    // Share text `number` of "xml/role_weibo.xml" for a service (0 Sina, 1
    // Tencent), read afresh on every call; " " when the file, the set or the
    // text is missing. The text is a template for ZR_Format::fill, never a
    // printf format; it stays valid until the next call.
    const char* getRandmessage(int number, int service);
    // The same text filled with `args` (ZR_Format::fill), cut to maxBytes.
    std::string getShareText(int number, int service, std::initializer_list<ZR_FormatArg> args,
                             size_t maxBytes = std::string::npos);

    // Opens the SMS composer with `body`, or tells that the device can't send texts.
    void postSMS(const char* body);

    // New sessions of the services (an earlier one is dropped).
    void initSina();
    void initTC();
    SinaWeiboSession* getWeiboOc() { return m_pSinaSession; }
    TencentWeiboEngine* getTCWeiBoOc() { return m_pTCEngine; }
    // Logs in, logs out and posts on both services.
    WeiboViewController* getViewController() { return m_pViewController; }

    const char* getSinaAppKey() { return m_strSinaAppKey.c_str(); }
    const char* getSinaName() { return m_strSinaName.c_str(); }
    const char* getTcName() { return m_strTcName.c_str(); }

    void onLoginSuccess();
    void onLoginFail();
    void onLogOutSuccess();
    void onLogOutFail();
    // 11810 -> 11811: the binding reward, sent by mail.
    void cs_invite_bind_weibo();
    void sc_invite_bind_weibo(SerBuffer* buffer);
    void onShareSuccess();
    void onShareFail(const char* text);
    void onShareFail();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

private:
    WeiboManager();
    virtual ~WeiboManager();
    // The services' client settings: the accounts' names from
    // "xml/weiboconfig.xml", keys, secrets and redirect addresses from the
    // settings (the file's values when a setting is empty).
    void loadConfig();

    SinaWeiboSession* m_pSinaSession;
    TencentWeiboEngine* m_pTCEngine;
    WeiboViewController* m_pViewController;
    std::string m_strMessage;
    ZR_LayerWindow* m_pDelegate;
    int m_nWeiboType;
    std::string m_strSinaAppKey;
    std::string m_strSinaSecret;
    std::string m_strSinaUrl;
    std::string m_strSinaName;
    std::string m_strTcAppKey;
    std::string m_strTcSecret;
    std::string m_strTcUrl;
    std::string m_strTcName;
    int m_nPlatformID;
    static WeiboManager* m_pSharedManager;
};

#endif
