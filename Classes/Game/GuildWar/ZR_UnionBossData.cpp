#include "ZR_UnionBossData.h"

ZR_UnionBossData* ZR_UnionBossData::s_pInstance = nullptr;

ZR_UnionBossData* ZR_UnionBossData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionBossData();
    return s_pInstance;
}

void ZR_UnionBossData::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_UnionBossData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionBossData::ZR_UnionBossData()
{
}

ZR_UnionBossData::~ZR_UnionBossData()
{
}
