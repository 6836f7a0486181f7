#include "ZR_UnionShopData.h"

#include "SocketRequest.h"

USING_NS_CC_EXT;

ZR_UnionShopData* ZR_UnionShopData::s_pInstance = nullptr;

ZR_UnionShopData* ZR_UnionShopData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionShopData();
    return s_pInstance;
}

void ZR_UnionShopData::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_UnionShopData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionShopData::ZR_UnionShopData()
{
}

ZR_UnionShopData::~ZR_UnionShopData()
{
}

void ZR_UnionShopData::cs_shop_family_info()
{
    SocketRequest::sendEmpty(10706, 10707);
}
