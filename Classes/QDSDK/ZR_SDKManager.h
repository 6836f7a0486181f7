#ifndef __ZR_SDKMANAGER_H__
#define __ZR_SDKMANAGER_H__

#include "ZR_SDKPlatform.h"

// The QD channel's platform implementation (kind 11).
class ZR_SDKManager : public ZR_SDKPlatform
{
public:
    ZR_SDKManager();

    virtual const char* getBackGround();
    virtual const char* getRMBName();
    virtual const char* getNodeSetting();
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
};

#endif
