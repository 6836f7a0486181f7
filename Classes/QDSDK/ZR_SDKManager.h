#ifndef __ZR_SDKMANAGER_H__
#define __ZR_SDKMANAGER_H__

#include "ZR_SDKPlatform.h"

// The QD channel's platform implementation (kind 11).
class ZR_SDKManager : public ZR_SDKPlatform
{
public:
    ZR_SDKManager();

    virtual void login(cocos2d::CCString* session);
    virtual const char* getPayInfo(int price);
    // Appends "loginqd?sessionID=" and the login text's "arg1" (percent-encoded)
    // to the URL; leaves it as it was when the text is not a JSON object.
    virtual const char* getLoginInfo(const char* loginText, std::string& url);
    virtual const char* getBackGround();
    virtual const char* getRMBName();
    virtual const char* getNodeSetting();
    // Writes the price with two decimals (at most 15 bytes with the terminator).
    virtual void setShowStr(char* buffer, int price);
    virtual void EnterBackGroud();
    virtual void EnterFront();
    virtual void sendRoleInfo();
    virtual void createRole();
    virtual bool hasShare();
    virtual bool hasGuestAccount();
    virtual bool hasLogoutAccess();
    virtual bool hasNodeSetting();
    virtual bool hasFAQAccess();
    virtual bool hasAutoUpdate();
    virtual bool hasSkipAccess();

    using ZR_SDKPlatform::onLoginSuccess;
    // The account server's reply to a channel login; nothing of it is kept.
    void onLoginSuccess(const char* reply);

    // RFC 3986 percent-encoding of a URL query value.
    static std::string percentEncode(const std::string& text);
};

#endif
