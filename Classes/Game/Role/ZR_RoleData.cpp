#include "ZR_RoleData.h"

ZR_RoleData* ZR_RoleData::s_pInstance = nullptr;

ZR_RoleData* ZR_RoleData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_RoleData();
    return s_pInstance;
}

void ZR_RoleData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_RoleData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_RoleData::ZR_RoleData()
    : m_Level(0)
{
}

ZR_RoleData::~ZR_RoleData()
{
}

unsigned short ZR_RoleData::getLevel()
{
    return m_Level;
}

void ZR_RoleData::setLevel(unsigned short level)
{
    m_Level = level;
}
