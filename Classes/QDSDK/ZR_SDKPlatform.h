/*
 * Sets out the calls that screens make on a channel, virtual and with a body in the base except
 * for the plain flag reader hasSkip(). Subclasses work on the protected fields directly.
 */
#ifndef __ZR_SDKPLATFORM_H__
#define __ZR_SDKPLATFORM_H__

#include "cocoa/CCObject.h"

#include <string>

namespace cocos2d { class CCString; }

typedef int TYPE_PLATFRORM;

// The door to the distribution channel: account login and logout, the user
// centre, recharge, and the switches that tell screens which channel
// features exist. Obtain it from ZR_SDKFactory each time it is needed.
class ZR_SDKPlatform : public cocos2d::CCObject
{
public:
    ZR_SDKPlatform();
    // Virtual so that deleting through a base pointer, as CCObject's release does, also runs the
    // subclass's destructor.
    virtual ~ZR_SDKPlatform();

    virtual void goLogin();
    virtual void goLogout();
    virtual void goRegist();
    virtual void logout();
    virtual bool isLogined();
    virtual bool isAutoLogin();
    virtual void onGuestToNormal();
    virtual void showFloatWindow();
    virtual void hideFloatWindow();
    virtual void registDelegate(cocos2d::CCObject* delegate);
    virtual void unregistDelegate(cocos2d::CCObject* delegate);
    // Takes the offer's id as decimal text, not its price.
    virtual void setPay(const char* offerId);
    virtual int getCurrentLoginState();
    virtual void login(cocos2d::CCString* session);
    virtual const char* getPayInfo(int price);
    virtual const char* getLoginInfo(const char* loginText, std::string& url);
    virtual const char* getProductID();
    virtual void sendsid();
    virtual void setCanTouch();
    virtual const char* getBackGround();
    virtual const char* getRMBName();
    // ZR_SDKManager may write up to 15 bytes, terminator included, so the buffer has to hold that
    // many.
    virtual void setShowStr(char* buffer, int price);
    virtual void onBuyFail();
    virtual void onBuyCancle();
    virtual void EnterBackGroud();
    virtual void EnterFront();
    // A subclass overload with another parameter type hides this one unless a using declaration
    // brings it back, as ZR_SDKManager does.
    virtual void onLoginSuccess(cocos2d::CCString* reply);
    virtual void sendRoleInfo();
    virtual const char* getNodeSetting();
    virtual void openCenter();
    virtual void openBBS();
    virtual void openFAQ();
    virtual void openGameShop();
    virtual void createRole();
    virtual bool hasShare();
    virtual bool hasGuestAccount();
    virtual bool hasLogoutAccess();
    virtual bool hasNodeSetting();
    virtual bool hasFAQAccess();
    virtual bool hasAutoUpdate();
    virtual bool hasSkipAccess();
    virtual void setNotifyURL(const char* url);
    virtual void onLoginInfoReceivd(const char* a, const char* b, const char* c, const char* d);
    virtual void setPlatformType(TYPE_PLATFRORM type);
    virtual TYPE_PLATFRORM getPlatForm();

    // Reads a flag of the current state; hasSkipAccess() is a separate question, whether the
    // channel offers the feature.
    bool hasSkip() const { return m_bSkip; }

protected:
    // 1 from the base constructor, 11 from ZR_SDKManager's.
    TYPE_PLATFRORM m_platformType;
    std::string m_strSession;
    std::string m_strNotifyURL;
    std::string m_strProductID;
    // A member, so that the pointer getRMBName() returns stays valid after the call.
    std::string m_strRMBName;
    // Starts as null, and while it is null ZR_SDKManager::login() goes back to the login root
    // scene.
    cocos2d::CCObject* m_pLoginLayer;
    // Cleared at the end of ZR_SDKManager::login().
    bool m_bSkip;
};

#endif
