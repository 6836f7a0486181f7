#ifndef __ZR_SHOPGOODSREWARD_H__
#define __ZR_SHOPGOODSREWARD_H__

#include "cocoa/CCObject.h"

// One reward of a goods row: what one purchase grants.
class ZR_ShopGoodsReward : public cocos2d::CCObject
{
public:
    ZR_ShopGoodsReward() : m_RewardType(0), m_RewardValue(0), m_BuyNumOnce(0), m_Level(0), m_Ranking(0) {}
    // An autoreleased reward with every field 0.
    static ZR_ShopGoodsReward* create();

    // 0 a general, any other value an item.
    CC_SYNTHESIZE(unsigned char, m_RewardType, RewardType);
    // General type id or item template id.
    CC_SYNTHESIZE(unsigned int, m_RewardValue, RewardValue);
    // Amount granted by one purchase.
    CC_SYNTHESIZE(int, m_BuyNumOnce, BuyNumOnce);
    CC_SYNTHESIZE(int, m_Level, Level);
    CC_SYNTHESIZE(int, m_Ranking, Ranking);
};

#endif
