/*
 * Owns a shop's goods list: the array is retained for the shop's lifetime and released with it.
 */
#include "ZR_ShopInfo.h"

#include "cocoa/CCArray.h"

ZR_ShopInfo::ZR_ShopInfo()
    : m_ShopID(0), m_pShopGoodsArray(cocos2d::CCArray::create())
{
    m_pShopGoodsArray->retain();
}

ZR_ShopInfo::~ZR_ShopInfo()
{
    CC_SAFE_RELEASE(m_pShopGoodsArray);
}

ZR_ShopInfo* ZR_ShopInfo::create()
{
    ZR_ShopInfo* shop = new ZR_ShopInfo();
    shop->autorelease();
    return shop;
}
