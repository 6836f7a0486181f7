#include "ZR_NotificationManager.h"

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

void ZR_NotificationManager::removeTips()
{
    // No reminder is recorded yet, so there is nothing to cancel.
}
