#ifndef __ZR_NOTIFICATIONMANAGER_H__
#define __ZR_NOTIFICATIONMANAGER_H__

// The list of named local reminders handed to the system when the app goes to
// the background. One instance at a time.
class ZR_NotificationManager
{
public:
    // The instance, made with an empty list on first use.
    static ZR_NotificationManager* getInstence();
    // Destroys the instance; the next getInstence makes a new one.
    static void purgeData();

    // Cancels every listed reminder and empties the list.
    void removeTips();

private:
    ZR_NotificationManager() {}
    ~ZR_NotificationManager() {}

    static ZR_NotificationManager* s_pInstance;
};

#endif
