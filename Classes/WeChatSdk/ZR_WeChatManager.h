#ifndef __ZR_WECHATMANAGER_H__
#define __ZR_WECHATMANAGER_H__

#include <string>

#include "WeChatApi.h"
#include "cocoa/CCObject.h"

// The bridge to WeChat: texts and the invitation picture to a chat (scene 0)
// or the moments timeline (scene 1), and WeChat's answers turned into the
// share dialog's result or a notice and a report to the game server. Main
// thread only.
class ZR_WeChatManager : public cocos2d::CCObject, public WeChatApiDelegate
{
public:
    // Made on first use; lives for the process.
    static ZR_WeChatManager* getInstance();

    // The object told of share results (the share dialog while it is open); not owned.
    void setDelegate(cocos2d::CCObject* delegate) { m_pDelegate = delegate; }
    cocos2d::CCObject* getDelegate() const { return m_pDelegate; }
    // Scene of the last picture share; -1 when none is pending.
    int getShareScene() const { return m_nShareScene; }

    // A text message; false when WeChat is missing, too old or refuses it.
    bool sendText(const char* text, int scene);
    // The invitation picture with `inviteCode`, titled and described by `text`.
    void sendTextAndImage(const char* text, const char* inviteCode, int scene);
    void onSendSuccess();
    void onFail();

    // Registers the application with WeChat for a channel platform kind
    // (settings "wechat.app_id.<kind>" and "wechat.description.<kind>");
    // false for kinds without an application id.
    bool registerApp(int platformKind);
    // The WeChat application id configured for a platform kind ("" when none).
    static std::string appIdForKind(int platformKind);
    // A URL handed to the application: given to WeChat, whose answer to a sent
    // message comes back to onSendSuccess or onFail. True when WeChat took it.
    bool handleOpenURL(const std::string& url);
    // A URL opened by another application: for the kinds with an application
    // id only "<app id>://platformId=wechat" goes to WeChat; for the others
    // every URL does.
    bool openURL(const std::string& url, int platformKind);

    // WeChatApiDelegate
    virtual void onWeChatResp(int kind, int errCode);

private:
    ZR_WeChatManager();
    virtual ~ZR_WeChatManager();
    bool checkWeChat();

    int m_nShareScene;
    cocos2d::CCObject* m_pDelegate;
    static ZR_WeChatManager* m_pSharedManager;
};

#endif
