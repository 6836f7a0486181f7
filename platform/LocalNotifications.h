#ifndef __ZR_LOCAL_NOTIFICATIONS_H__
#define __ZR_LOCAL_NOTIFICATIONS_H__

#include <ctime>
#include <string>
#include <vector>

// Stand-in for the system's local notifications: keeps the scheduled ones in
// fire order of scheduling, cancels by the user-info "key", and logs each one
// when it falls due (fireDue).
class LocalNotifications
{
public:
    struct Notification {
        time_t fireDate = 0;
        std::string timeZone;      // "" is the device's default zone
        bool repeats = false;
        std::string sound;         // "default" is the system's default sound
        std::string alertBody;
        int badgeNumber = 0;
        std::string key;           // the user-info entry "key"
    };

    static LocalNotifications* shared();

    void schedule(const Notification& n);
    // Cancels the first scheduled notification whose key equals `key`; false when none.
    bool cancel(const std::string& key);
    void cancelAll();

    const std::vector<Notification>& scheduled() const { return m_scheduled; }
    // The first scheduled notification with `key`, or null.
    const Notification* find(const std::string& key) const;
    // Removes and logs every notification due at `now`; returns them.
    std::vector<Notification> fireDue(time_t now);

    // What was asked, for tests.
    int cancelAllCount() const { return m_cancelAllCount; }
    const std::vector<std::string>& cancelledKeys() const { return m_cancelled; }
    // Forgets everything (tests).
    void reset();

private:
    std::vector<Notification> m_scheduled;
    std::vector<std::string> m_cancelled;
    int m_cancelAllCount = 0;
};

#endif
