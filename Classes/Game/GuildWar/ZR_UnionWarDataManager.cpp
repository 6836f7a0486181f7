#include "ZR_UnionWarDataManager.h"

ZR_UnionWarDataManager* ZR_UnionWarDataManager::s_pInstance = nullptr;

ZR_UnionWarDataManager* ZR_UnionWarDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionWarDataManager();
    return s_pInstance;
}

void ZR_UnionWarDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_UnionWarDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionWarDataManager::ZR_UnionWarDataManager()
{
}

ZR_UnionWarDataManager::~ZR_UnionWarDataManager()
{
}
