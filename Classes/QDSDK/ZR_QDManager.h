#ifndef __ZR_QDMANAGER_H__
#define __ZR_QDMANAGER_H__

#include "cocoa/CCObject.h"

#include <string>

// Bridge to the QD channel's platform SDK: its login view, user centre and
// payment, and the login hand-over and log-off that the SDK delivers.
class ZR_QDManager : public cocos2d::CCObject
{
public:
    static ZR_QDManager* getInstance();

    void goLogin();
    void goLogout();
    void goRegist();
    // The object told of a channel login; whoever registers last holds it.
    void registDelegate(cocos2d::CCObject* delegate);
    // Clears the delegate only when `delegate` is the one registered.
    void unregistDelegate(cocos2d::CCObject* delegate);
    // The channel's login callback: hands the token to the login window, or
    // returns to the login root scene when none waits.
    void login(const char* token);
    // The channel's log-off: back to the login root scene; nothing without a login.
    void logout();
    // A recharge of the offer whose id is the decimal text.
    void setPay(const char* offerId);
    void openBBS();
    void openQD();

    // Drops the role, server-list and socket state and shows a new login root scene.
    void returnToLoginRoot();

    cocos2d::CCObject* getDelegate() const { return m_pDelegate; }
    // The channel session token of the current login; empty when logged off.
    const std::string& getToken() const { return m_szToken; }

private:
    ZR_QDManager();
    ~ZR_QDManager();
    // The styled JSON text {"arg1": token} handed to the login window.
    static std::string loginText(const std::string& token);
    void handToLoginWindow(const std::string& text);

    cocos2d::CCObject* m_pDelegate;
    std::string m_szToken;
    static ZR_QDManager* s_pInstance;
};

#endif
