#ifndef __ZR_SYSTEM_APP_H__
#define __ZR_SYSTEM_APP_H__

#include <string>
#include <vector>

// Stand-in for the running application's system services: the system version,
// the idle-timer switch and opening URLs in other apps. Records what it is asked.
class SystemApp
{
public:
    static SystemApp* shared();

    // "major.minor" of the device's system.
    const std::string& systemVersion() const { return m_systemVersion; }
    void setSystemVersion(const std::string& v) { m_systemVersion = v; }
    // The system version's major number (0 when it has none).
    int systemMajorVersion() const;

    bool idleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool disabled) { m_idleTimerDisabled = disabled; }

    // Records the URL and logs that it was handed on.
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return m_urls; }
    void clearOpenedURLs() { m_urls.clear(); }

private:
    std::string m_systemVersion = "7.0";
    bool m_idleTimerDisabled = false;
    std::vector<std::string> m_urls;
};

#endif
