#ifndef __ZR_NOTIFICATIONMANAGER_H__
#define __ZR_NOTIFICATIONMANAGER_H__

#include "cocoa/CCObject.h"

#include <string>

namespace cocos2d { class CCArray; }

// One named reminder, due Time seconds after RecordTime.
class ZR_NotificationData : public cocos2d::CCObject
{
public:
    ZR_NotificationData() : m_iTime(0), m_lRecordTime(0), m_iType(0) {}

    const char* getMessage() const { return m_strMessage.c_str(); }
    void setMessage(const char* message) { m_strMessage = message ? message : ""; }
    const char* getMessageName() const { return m_strMessageName.c_str(); }
    void setMessageName(const char* name) { m_strMessageName = name ? name : ""; }

    virtual int getTime() const { return m_iTime; }
    virtual void setTime(int seconds) { m_iTime = seconds; }
    // Device time (seconds since 1970) of recording.
    virtual long long getRecordTime() const { return m_lRecordTime; }
    virtual void setRecordTime(long long seconds) { m_lRecordTime = seconds; }
    // 0: an exploration reminder, the only kind that is scheduled.
    virtual int getType() const { return m_iType; }
    virtual void setType(int type) { m_iType = type; }

private:
    std::string m_strMessage;
    std::string m_strMessageName;
    int m_iTime;
    long long m_lRecordTime;
    int m_iType;
};

// The list of named local reminders handed to the system when the app goes to
// the background. One instance at a time; in memory only.
class ZR_NotificationManager
{
public:
    // The instance, made with an empty list on first use.
    static ZR_NotificationManager* getInstence();
    // Destroys the instance; the next getInstence makes a new one.
    static void purgeData();

    // Records a reminder due `seconds` from now; false when one of that name
    // is already listed (it keeps its message and times).
    bool setLocalTips(const char* message, float seconds, const char* name, int type);
    // Removes the first listed reminder of that name; the system notification stays.
    void removeTipsByName(const char* name);
    // Schedules the listed reminders still ahead and drops those already due.
    void loadTips();
    // Cancels every listed reminder and empties the list.
    void removeTips();

    // The listed reminders, in the order recorded.
    cocos2d::CCArray* getTips() { return m_pTips; }

private:
    ZR_NotificationManager();
    ~ZR_NotificationManager();

    cocos2d::CCArray* m_pTips;
    static ZR_NotificationManager* s_pInstance;
};

#endif
