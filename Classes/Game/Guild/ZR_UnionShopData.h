#ifndef __ZR_UNIONSHOPDATA_H__
#define __ZR_UNIONSHOPDATA_H__

#include "cocoa/CCObject.h"

// The guild shop.
class ZR_UnionShopData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionShopData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 10706 (the shop's goods), answered by 10707.
    void cs_shop_family_info();

protected:
    ZR_UnionShopData();
    virtual ~ZR_UnionShopData();

private:
    static ZR_UnionShopData* s_pInstance;
};

#endif
