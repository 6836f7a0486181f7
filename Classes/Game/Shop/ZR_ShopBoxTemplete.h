#ifndef __ZR_SHOPBOXTEMPLETE_H__
#define __ZR_SHOPBOXTEMPLETE_H__

#include "cocoa/CCObject.h"

// One general-box offer.
class ZR_ShopBoxTemplete : public cocos2d::CCObject
{
public:
    ZR_ShopBoxTemplete() : m_ID(0), m_Cost1(0), m_Cost10(0), m_OldValue(0), m_EndTime(0) {}
    // An autoreleased offer with every field 0.
    static ZR_ShopBoxTemplete* create();

    // Sent back in the draw request.
    CC_SYNTHESIZE(unsigned short, m_ID, ID);
    // Discounted gold prices of one and of ten draws.
    CC_SYNTHESIZE(int, m_Cost1, Cost1);
    CC_SYNTHESIZE(int, m_Cost10, Cost10);
    // Regular price of one draw.
    CC_SYNTHESIZE(int, m_OldValue, OldValue);
    // Server second at which the discount ends; 0 for none.
    CC_SYNTHESIZE(int, m_EndTime, EndTime);
};

#endif
