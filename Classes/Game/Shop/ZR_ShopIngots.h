#ifndef __ZR_SHOPINGOTS_H__
#define __ZR_SHOPINGOTS_H__

#include "Game/Shop/ZR_ShopBase.h"

// The ingot shop tab: every goods row of the shop of row 1 of "shop_setting.xml".
class ZR_ShopIngots : public ZR_ShopBase
{
public:
    // Autoreleased; null when the shop is not configured or the tab cannot be built.
    static ZR_ShopIngots* create();
};

#endif
