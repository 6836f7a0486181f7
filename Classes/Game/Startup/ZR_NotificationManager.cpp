/*
 * Keeps named reminders in memory and passes them to the system through DeviceHelper. Recording a
 * reminder touches the list alone; loadTips later works out how much time each has left and does
 * the scheduling, and removeTips cancels by name and empties the list. The name is the key
 * throughout, both in the list and towards DeviceHelper.
 */
#include "ZR_NotificationManager.h"

#include "DeviceHelper.h"

#include "DeviceClock.h"

#include "cocoa/CCArray.h"
#include "support/user_default/CCUserDefault.h"

#include <climits>
#include <cmath>
#include <cstring>

USING_NS_CC;

namespace {

// Drops the fraction, so 90.7 gives 90. Converting a NaN or an out-of-range float to int is
// undefined, so these are caught first; (float)INT_MAX rounds up to 2147483648, hence >= and not
// >.
int wholeSeconds(float seconds)
{
    if (std::isnan(seconds)) return 0;
    if (seconds >= (float)INT_MAX) return INT_MAX;
    if (seconds <= (float)INT_MIN) return INT_MIN;
    return (int)seconds;
}

}  // namespace

ZR_NotificationManager* ZR_NotificationManager::s_pInstance = nullptr;

ZR_NotificationManager* ZR_NotificationManager::getInstence()
{
    if (!s_pInstance)
        s_pInstance = new ZR_NotificationManager();
    return s_pInstance;
}

void ZR_NotificationManager::purgeData()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

ZR_NotificationManager::ZR_NotificationManager()
    : m_pTips(new CCArray())
{
    m_pTips->init();
}

ZR_NotificationManager::~ZR_NotificationManager()
{
    m_pTips->removeAllObjects();
    m_pTips->release();
}

bool ZR_NotificationManager::setLocalTips(const char* message, float seconds, const char* name, int type)
{
    // A null name counts as "", so a second unnamed reminder is refused as a duplicate.
    const char* key = name ? name : "";
    for (unsigned int i = 0; i < m_pTips->count(); ++i) {
        ZR_NotificationData* tip = (ZR_NotificationData*)m_pTips->objectAtIndex(i);
        if (strcmp(tip->getMessageName(), key) == 0) return false;
    }
    ZR_NotificationData* tip = new ZR_NotificationData();
    tip->setMessage(message);
    tip->setMessageName(key);
    tip->setTime(wholeSeconds(seconds));
    tip->setRecordTime((long long)DeviceClock::now());
    tip->setType(type);
    m_pTips->addObject(tip);
    // The array holds its own reference, so the one from new is given up here.
    tip->release();
    return true;
}

void ZR_NotificationManager::removeTipsByName(const char* name)
{
    const char* key = name ? name : "";
    for (unsigned int i = 0; i < m_pTips->count(); ++i) {
        ZR_NotificationData* tip = (ZR_NotificationData*)m_pTips->objectAtIndex(i);
        if (strcmp(tip->getMessageName(), key) == 0) {
            m_pTips->removeObjectAtIndex(i);
            return;
        }
    }
}

void ZR_NotificationManager::loadTips()
{
    long long now = (long long)DeviceClock::now();
    bool adventure = CCUserDefault::sharedUserDefault()->getBoolForKey("adventure", false);
    CCArray* due = CCArray::create();
    for (unsigned int i = 0; i < m_pTips->count(); ++i) {
        ZR_NotificationData* tip = (ZR_NotificationData*)m_pTips->objectAtIndex(i);
        // A reminder of 600 s recorded at 1000 has 600 + 1000 - 1200 = 400 s left at 1200.
        double remaining = (double)tip->getTime() + (double)tip->getRecordTime() - (double)now;
        if (remaining <= 0) {
            // Due reminders are collected and removed after the loop, because removing one here
            // would shift the next into index i and skip it.
            due->addObject(tip);
        } else if (tip->getType() == 0 && adventure) {
            DeviceHelper::setLocalTips(tip->getMessage(), (float)remaining, tip->getMessageName());
        }
    }
    m_pTips->removeObjectsInArray(due);
}

void ZR_NotificationManager::removeTips()
{
    for (unsigned int i = 0; i < m_pTips->count(); ++i) {
        ZR_NotificationData* tip = (ZR_NotificationData*)m_pTips->objectAtIndex(i);
        // Cancelling needs the names, so it comes before the list is emptied.
        DeviceHelper::cancelLocalTips(tip->getMessageName());
    }
    m_pTips->removeAllObjects();
}
