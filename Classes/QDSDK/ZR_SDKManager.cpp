#include "ZR_SDKManager.h"

#include "Game/Startup/DeviceHelper.h"

#include <cstdio>

ZR_SDKManager::ZR_SDKManager()
{
    m_platformType = 11;
}

const char* ZR_SDKManager::getBackGround() { return "ccbfiles/gui_login_main.ccbi"; }

const char* ZR_SDKManager::getRMBName()
{
    m_strRMBName = "QD币";
    return m_strRMBName.c_str();
}

const char* ZR_SDKManager::getNodeSetting() { return "ccbfiles/obj_setting_unit04_4.ccbi"; }

void ZR_SDKManager::setShowStr(char* buffer, int price)
{
    if (buffer) sprintf(buffer, "%.2f", (float)price);
}

void ZR_SDKManager::EnterBackGroud() { DeviceHelper::EnterBackGroud(); }
void ZR_SDKManager::EnterFront() { DeviceHelper::EnterFront(); }
void ZR_SDKManager::sendRoleInfo() {}
void ZR_SDKManager::createRole() {}
bool ZR_SDKManager::hasShare() { return false; }
bool ZR_SDKManager::hasGuestAccount() { return false; }
bool ZR_SDKManager::hasLogoutAccess() { return true; }
bool ZR_SDKManager::hasNodeSetting() { return true; }
bool ZR_SDKManager::hasFAQAccess() { return false; }
bool ZR_SDKManager::hasAutoUpdate() { return true; }
bool ZR_SDKManager::hasSkipAccess() { return false; }
