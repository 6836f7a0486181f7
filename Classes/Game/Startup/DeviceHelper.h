#ifndef __DEVICEHELPER_H__
#define __DEVICEHELPER_H__

#include <string>

namespace cocos2d { class CCNode; }

// Operating-system services the engine does not wrap; all static.
class DeviceHelper
{
public:
    // Makes sure the directory part of `path` exists; false when it already
    // existed as a directory (Util::createFileWithPath, which it calls).
    static bool createFileWithPath(const char* path);
    static bool isconnectWIFI();
    static bool isconnect3G();
    // Schedules one local notification `seconds` from now named `name`;
    // false when the night mute suppressed it.
    static bool setLocalTips(const char* text, float seconds, const char* name);
    static void cancelLocalTips(const char* name);
    static void removeAllMessage();
    static void setLockSceen(bool keepAwake);
    // Stretches a view laid out for a 480-point-high window, in a layout centred on the
    // window, to the real height: it keeps its distances to the window's top and bottom.
    static void convertScollerViewSuitable(cocos2d::CCNode* view);
    // The application's version string.
    static const char* getVervion();
    // Background reminders on leaving; all cancelled on return once loaded.
    static void EnterBackGroud();
    static void EnterFront();
    static const char* getUniString();
    static void setDeviceTocken(const char* token);
    static const char* getDeviceTocken();
    static const char* getProjectID();
    static const char* getProjectName();
    static void goUpdate(const char* url);
    static void addView();
    // Starts the intro video "video/startvideo.mp4".
    static void playVideo();
    // True when every character of the UTF-8 text lies in the allowed ranges.
    static bool safeContentChect(const char* text);

private:
    static std::string m_strUniString;
    static std::string m_strDeviceTocken;
    static std::string m_strProjectID;
};

#endif
