/*
 * Creates blank offers that a caller must retain to keep.
 */
#include "ZR_ShopBoxTemplete.h"

ZR_ShopBoxTemplete* ZR_ShopBoxTemplete::create()
{
    ZR_ShopBoxTemplete* offer = new ZR_ShopBoxTemplete();
    offer->autorelease();
    return offer;
}
