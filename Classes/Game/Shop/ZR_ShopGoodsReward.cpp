/*
 * Builds autoreleased reward objects, which a caller must retain to keep.
 */
#include "ZR_ShopGoodsReward.h"

ZR_ShopGoodsReward* ZR_ShopGoodsReward::create()
{
    ZR_ShopGoodsReward* reward = new ZR_ShopGoodsReward();
    reward->autorelease();
    return reward;
}
