/*
 * Keeps pending notifications in one process-wide list and hands back those that are due when a
 * caller passes in a time. No timer runs here, so nothing falls due until fireDue is called. Keys
 * may repeat, and lookups and cancels act on the earliest match.
 */
#include "LocalNotifications.h"

#include "platform/CCCommon.h"

LocalNotifications* LocalNotifications::shared()
{
    static LocalNotifications s_instance;
    return &s_instance;
}

void LocalNotifications::schedule(const Notification& n)
{
    m_scheduled.push_back(n);
}

bool LocalNotifications::cancel(const std::string& key)
{
    // Recorded before the search, so a key that matches nothing still shows in cancelledKeys().
    m_cancelled.push_back(key);
    for (std::vector<Notification>::iterator it = m_scheduled.begin(); it != m_scheduled.end(); ++it) {
        if (it->key == key) {
            m_scheduled.erase(it);
            return true;
        }
    }
    return false;
}

void LocalNotifications::cancelAll()
{
    ++m_cancelAllCount;
    m_scheduled.clear();
}

const LocalNotifications::Notification* LocalNotifications::find(const std::string& key) const
{
    for (const Notification& n : m_scheduled)
        if (n.key == key) return &n;
    return nullptr;
}

std::vector<LocalNotifications::Notification> LocalNotifications::fireDue(time_t now)
{
    std::vector<Notification> due;
    std::vector<Notification> ahead;
    for (const Notification& n : m_scheduled) {
        // A date equal to now is due: dates 10, 30, 20 with now 20 return 10 and 20 and keep 30.
        if (n.fireDate <= now) due.push_back(n);
        else ahead.push_back(n);
    }
    m_scheduled.swap(ahead);
    for (const Notification& n : due)
        cocos2d::CCLog("zr_log_ local notification due: %s", n.key.c_str());
    return due;
}

void LocalNotifications::reset()
{
    m_scheduled.clear();
    m_cancelled.clear();
    m_cancelAllCount = 0;
}
