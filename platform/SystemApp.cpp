/*
 * Keeps system settings in memory and records opened URLs without launching anything.
 */
#include "SystemApp.h"

#include "platform/CCCommon.h"

#include <cstdlib>

SystemApp* SystemApp::shared()
{
    static SystemApp s_instance;
    return &s_instance;
}

int SystemApp::systemMajorVersion() const
{
    // atoi stops at the dot, so "7.0" gives 7.
    return atoi(m_systemVersion.c_str());
}

void SystemApp::openURL(const std::string& url)
{
    m_urls.push_back(url);
    cocos2d::CCLog("zr_log_ open url: %s", url.c_str());
}
