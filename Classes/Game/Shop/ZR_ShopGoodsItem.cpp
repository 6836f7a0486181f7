/*
 * Ties a reward array to its goods row, so the array exists from the row's construction to its
 * destruction.
 */
#include "ZR_ShopGoodsItem.h"

#include "cocoa/CCArray.h"

ZR_ShopGoodsItem::ZR_ShopGoodsItem()
    : m_GoodsID(0), m_BuyNum(0), m_RealBuyNum(0), m_Price(0), m_Star(0), m_CoinType(0), m_VipLimit(0),
      m_pRewardArray(cocos2d::CCArray::create())
{
    // The array arrives autoreleased; this reference keeps it.
    m_pRewardArray->retain();
}

ZR_ShopGoodsItem::~ZR_ShopGoodsItem()
{
    CC_SAFE_RELEASE(m_pRewardArray);
}

ZR_ShopGoodsItem* ZR_ShopGoodsItem::create()
{
    ZR_ShopGoodsItem* item = new ZR_ShopGoodsItem();
    item->autorelease();
    return item;
}
