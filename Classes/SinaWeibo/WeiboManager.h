#ifndef __WEIBOMANAGER_H__
#define __WEIBOMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

class ZR_LayerWindow;

// The sharing bridge: share texts and the microblog kind bound on this device.
class WeiboManager : public cocos2d::CCObject
{
public:
    // Made on first use; lives for the process.
    static WeiboManager* getInstance();

    // The window told of login results; not owned.
    void setDelegate(ZR_LayerWindow* delegate) { m_pDelegate = delegate; }
    // After every successful account login: remembers the account; another
    // account than the last one loses the microblog binding.
    void lastUserCheck(const char* account);
    // The microblog kind bound on this device: 0 none, 1 Sina, 2 Tencent.
    int getWeiboType();
    // Share text `number` of "xml/role_weibo.xml" for a service (0 Sina, 1
    // Tencent), read afresh on every call; " " when the file, the set or the
    // text is missing. The text is a template for ZR_Format::fill, never a
    // printf format; it stays valid until the next call.
    const char* getRandmessage(int number, int service);

private:
    WeiboManager();
    virtual ~WeiboManager();

    std::string m_strMessage;
    ZR_LayerWindow* m_pDelegate;
    int m_nWeiboType;
    int m_nPlatformID;
    static WeiboManager* m_pSharedManager;
};

#endif
