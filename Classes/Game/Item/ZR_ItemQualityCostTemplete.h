#ifndef __ZR_ITEMQUALITYCOSTTEMPLETE_H__
#define __ZR_ITEMQUALITYCOSTTEMPLETE_H__

#include "cocoa/CCObject.h"

// One equipment rank-up cost row: the silver a star and rank cost.
class ZR_ItemQualityCostTemplete : public cocos2d::CCObject
{
public:
    ZR_ItemQualityCostTemplete() : m_Star(0), m_Quality(0), m_Coin(0) {}
    CC_SYNTHESIZE(unsigned char, m_Star, Star);
    CC_SYNTHESIZE(unsigned short, m_Quality, Quality);
    CC_SYNTHESIZE(long long, m_Coin, Coin);
};

#endif
