#include "ZR_UnionBossData.h"

#include "SocketRequest.h"

USING_NS_CC_EXT;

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

void ZR_UnionBossData::cs_familyBoss_base_info()
{
    SocketRequest::sendEmpty(14301, 14302);
}
