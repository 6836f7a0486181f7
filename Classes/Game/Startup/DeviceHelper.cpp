#include "DeviceHelper.h"

#include "AppController.h"

namespace {

const char kAppVersion[] = "1.0.0";

}  // namespace

std::string DeviceHelper::m_strUniString;
std::string DeviceHelper::m_strDeviceTocken;
std::string DeviceHelper::m_strProjectID;

const char* DeviceHelper::getVervion()
{
    return kAppVersion;
}

bool DeviceHelper::createFileWithPath(const char*) { return true; }
bool DeviceHelper::isconnectWIFI() { return true; }
bool DeviceHelper::isconnect3G() { return true; }
bool DeviceHelper::setLocalTips(const char*, float, const char*) { return true; }
void DeviceHelper::cancelLocalTips(const char*) {}
void DeviceHelper::removeAllMessage() {}
void DeviceHelper::setLockSceen(bool) {}
void DeviceHelper::convertScollerViewSuitable(cocos2d::CCNode*) {}
void DeviceHelper::EnterBackGroud() {}
void DeviceHelper::EnterFront() {}
const char* DeviceHelper::getUniString() { return m_strUniString.c_str(); }
void DeviceHelper::setDeviceTocken(const char* token) { m_strDeviceTocken = token ? token : ""; }
const char* DeviceHelper::getDeviceTocken() { return m_strDeviceTocken.c_str(); }
const char* DeviceHelper::getProjectID()
{
    m_strProjectID = "0";
    return m_strProjectID.c_str();
}
const char* DeviceHelper::getProjectName() { return ""; }
void DeviceHelper::goUpdate(const char*) {}
void DeviceHelper::addView()
{
    if (AppController* app = AppController::sharedController()) app->addBanner();
}

void DeviceHelper::playVideo()
{
    if (AppController* app = AppController::sharedController()) app->playVideo("video/startvideo.mp4");
}
bool DeviceHelper::safeContentChect(const char*) { return true; }
