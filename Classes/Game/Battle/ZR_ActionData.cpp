#include "ZR_ActionData.h"

ZR_ActionData* ZR_ActionData::s_pInstance = nullptr;

ZR_ActionData* ZR_ActionData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ActionData();
    return s_pInstance;
}

ZR_ActionData::ZR_ActionData()
{
}

ZR_ActionData::~ZR_ActionData()
{
}
