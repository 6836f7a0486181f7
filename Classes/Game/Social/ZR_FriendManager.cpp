#include "ZR_FriendManager.h"

ZR_FriendManager* ZR_FriendManager::s_pInstance = nullptr;

ZR_FriendManager* ZR_FriendManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_FriendManager();
    return s_pInstance;
}

void ZR_FriendManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_FriendManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_FriendManager::ZR_FriendManager()
{
}

ZR_FriendManager::~ZR_FriendManager()
{
}
