#ifndef __ZR_SHOPINFO_H__
#define __ZR_SHOPINFO_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One shop of the shops table: its goods are the goods table's own rows.
class ZR_ShopInfo : public cocos2d::CCObject
{
public:
    ZR_ShopInfo();
    virtual ~ZR_ShopInfo();
    // An autoreleased shop with id 0, no name and no goods.
    static ZR_ShopInfo* create();

    CC_SYNTHESIZE(int, m_ShopID, ShopID);
    CC_SYNTHESIZE_PASS_BY_REF(std::string, m_ShopName, ShopName);

    // The shop's goods (ZR_ShopGoodsItem), shared with the goods table, in file order.
    cocos2d::CCArray* getShopGoodsArray() const { return m_pShopGoodsArray; }

private:
    cocos2d::CCArray* m_pShopGoodsArray;
};

#endif
