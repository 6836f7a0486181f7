#ifndef __ZR_SHOPGOODSITEM_H__
#define __ZR_SHOPGOODSITEM_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One row of the goods table with its bought count.
class ZR_ShopGoodsItem : public cocos2d::CCObject
{
public:
    ZR_ShopGoodsItem();
    virtual ~ZR_ShopGoodsItem();
    // An autoreleased row with every field 0 and no rewards.
    static ZR_ShopGoodsItem* create();

    CC_SYNTHESIZE(unsigned short, m_GoodsID, GoodsID);
    // Purchase limit; -1 for none.
    CC_SYNTHESIZE(int, m_BuyNum, BuyNum);
    // Purchases made (the bought count).
    CC_SYNTHESIZE(int, m_RealBuyNum, RealBuyNum);
    CC_SYNTHESIZE(int, m_Price, Price);
    CC_SYNTHESIZE(int, m_Star, Star);
    // Row id of the price's currency in "currency.xml".
    CC_SYNTHESIZE(unsigned char, m_CoinType, CoinType);
    // Lowest VIP level that may buy the row.
    CC_SYNTHESIZE(signed char, m_VipLimit, VipLimit);
    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_Icon, Icon);
    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_Desc, Desc);
    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_Name, Name);

    // The rewards of one purchase (ZR_ShopGoodsReward), in file order; owned by the row.
    cocos2d::CCArray* getRewardArray() const { return m_pRewardArray; }

private:
    cocos2d::CCArray* m_pRewardArray;
};

#endif
