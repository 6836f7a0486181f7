#include "ZR_GodDataManager.h"

ZR_GodDataManager* ZR_GodDataManager::s_pInstance = nullptr;

ZR_GodDataManager* ZR_GodDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_GodDataManager();
    return s_pInstance;
}

void ZR_GodDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_GodDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_GodDataManager::ZR_GodDataManager()
{
}

ZR_GodDataManager::~ZR_GodDataManager()
{
}
